#include "window/AddTablePopup.h"

#include "window/SampleTableSnippet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AddTablePopup::AddTablePopup(QWidget* parent) : QFrame(parent, Qt::Popup)
{
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(tr("To add a table, write it into the file below the others, like this:"), this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    layout->addWidget(text);
    sample_ = new SampleTableSnippet(this);
    layout->addWidget(sample_);
    auto* buttons = &sample_->buttons();
    auto* open = new QPushButton(tr("Open in Default Editor"), this);
    connect(open, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT openFileExternallyRequested();
    });
    buttons->addWidget(open);
    setMaximumWidth(360);
}

QString AddTablePopup::clipboardText() const { return sample_->clipboardText(); }

void AddTablePopup::popUpBelow(QWidget& button)
{
    adjustSize();
    move(button.mapToGlobal(QPoint(button.width() - width(), button.height())));
    show();
    sample_->selectAll();
}
