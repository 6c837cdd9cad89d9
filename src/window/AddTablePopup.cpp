#include "window/AddTablePopup.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

AddTablePopup::AddTablePopup(std::function<void()> openFileExternally, QWidget* parent)
    : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("To add a table, write it into the file below the others, like this:"), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    sample_ = new QPlainTextEdit(QStringLiteral("| Name | Amount |\n| ---- | -----: |\n| Tea  |      3 |"), this);
    sample_->setReadOnly(true);
    sample_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sample_->setLineWrapMode(QPlainTextEdit::NoWrap);
    sample_->setMaximumHeight(sample_->fontMetrics().lineSpacing() * 5);
    layout->addWidget(sample_);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton(tr("Copy"), this);
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(clipboardText()); });
    buttons->addWidget(copy);
    auto* open = new QPushButton(tr("Open in Default Editor"), this);
    open->setEnabled(static_cast<bool>(openFileExternally));
    connect(open, &QPushButton::clicked, this, [this, openFileExternally] {
        hide();
        if (openFileExternally)
            openFileExternally();
    });
    buttons->addWidget(open);
    layout->addLayout(buttons);
    setMaximumWidth(360);
}

QString AddTablePopup::clipboardText() const { return QStringLiteral("\n") + sample_->toPlainText() + QStringLiteral("\n\n"); }

void AddTablePopup::popUpBelow(QWidget& button)
{
    adjustSize();
    move(button.mapToGlobal(QPoint(button.width() - width(), button.height())));
    show();
    sample_->selectAll();
    sample_->setFocus(Qt::PopupFocusReason);
}
