#include "sheets/PickHTMLOptionsWindowController.h"

#include "sheets/CheckBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PickHTMLOptionsWindowController::PickHTMLOptionsWindowController(QWidget* window, AppSettings settings)
    : OptionsSheet(window, tr("HTML Options")), settings_(std::move(settings))
{
    includeCaptionCheckbox_ = new CheckBox(tr("Include the caption"), this);
    includeCaptionCheckbox_->setChecked(true);
    includeHeaderCheckbox_ = new CheckBox(tr("Include the table head with the column headings"), this);
    includeHeaderCheckbox_->setChecked(true);
    useCustomColumnPrefixCheckbox_ = new CheckBox(tr("Give data cells a class after their column"), this);
    prefixClassLabel_ = new QLabel(tr("Class prefix:"), this);
    customHeaderPrefix_ = new QLineEdit(this);
    customHeaderPrefix_->setPlaceholderText(tr("stored default"));
    prefixClassLabel_->setBuddy(customHeaderPrefix_);
    // The example is markup shown as it stands, never rendered.
    prefixExampleLabel_ = new QLabel(this);
    prefixExampleLabel_->setTextFormat(Qt::PlainText);
    includeAlternatingRowStyles_ = new CheckBox(tr("Include alternating row backgrounds"), this);

    auto* prefixRow = new QHBoxLayout;
    prefixRow->addSpacing(20);
    prefixRow->addWidget(prefixClassLabel_);
    prefixRow->addWidget(customHeaderPrefix_, 1);
    controls().addWidget(includeCaptionCheckbox_);
    controls().addWidget(includeHeaderCheckbox_);
    controls().addWidget(useCustomColumnPrefixCheckbox_);
    controls().addLayout(prefixRow);
    auto* exampleRow = new QHBoxLayout;
    exampleRow->addSpacing(20);
    exampleRow->addWidget(prefixExampleLabel_, 1);
    controls().addLayout(exampleRow);
    controls().addWidget(includeAlternatingRowStyles_);

    connect(useCustomColumnPrefixCheckbox_, &QCheckBox::stateChanged, this, [this] { updatePrefixControls(); });
    connect(customHeaderPrefix_, &QLineEdit::textChanged, this, [this] { updatePrefixControls(); });
}

void PickHTMLOptionsWindowController::updatePrefixControls()
{
    const bool custom = useCustomColumnPrefixCheckbox_->isChecked();
    customHeaderPrefix_->setEnabled(custom);
    // Dimmed while the prefix is off, in the palette's colour for that.
    prefixClassLabel_->setEnabled(custom);
    prefixExampleLabel_->setText(
        QString::fromStdString(prefixExample(custom, customHeaderPrefix_->text().toStdString(), settings_)));
}

HTMLOptionsChoice PickHTMLOptionsWindowController::choice() const
{
    return {
        includeCaptionCheckbox_->isChecked(),
        includeHeaderCheckbox_->isChecked(),
        useCustomColumnPrefixCheckbox_->isChecked(),
        customHeaderPrefix_->text().toStdString(),
        includeAlternatingRowStyles_->isChecked(),
    };
}
