#include "window/SampleTableSnippet.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SampleTableSnippet::SampleTableSnippet(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sample_ = new QPlainTextEdit(QStringLiteral("| Name | Amount |\n"
                                                "| ---- | -----: |\n"
                                                "| Tea  |      3 |\n"
                                                "| Rice |     12 |"),
                                 this);
    sample_->setReadOnly(true);
    sample_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sample_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sample_->setMaximumHeight(sample_->fontMetrics().lineSpacing() * 6);
    layout->addWidget(sample_);
    buttons_ = new QHBoxLayout;
    auto* copy = new QPushButton(tr("Copy"), this);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(clipboardText()); });
    buttons_->addWidget(copy);
    layout->addLayout(buttons_);
}

QString SampleTableSnippet::clipboardText() const
{
    return QStringLiteral("\n") + sample_->toPlainText() + QStringLiteral("\n\n");
}

void SampleTableSnippet::selectAll() { sample_->selectAll(); }
