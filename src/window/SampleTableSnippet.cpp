#include "window/SampleTableSnippet.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
    // As large as the sample and no larger, so that it shows whole without scroll bars.
    sample_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sample_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFontMetrics metrics(sample_->font());
    const QStringList lines = sample_->toPlainText().split(QLatin1Char('\n'));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margins = 2 * (sample_->frameWidth() + static_cast<int>(std::ceil(sample_->document()->documentMargin())));
    sample_->setFixedWidth(widest + margins + sample_->cursorWidth() + 1);
    double textHeight = 0;
    for (QTextBlock block = sample_->document()->begin(); block.isValid(); block = block.next())
        textHeight += sample_->document()->documentLayout()->blockBoundingRect(block).height();
    sample_->setFixedHeight(static_cast<int>(std::ceil(textHeight)) + margins + 1);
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
