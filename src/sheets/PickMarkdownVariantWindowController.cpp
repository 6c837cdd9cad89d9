#include "sheets/PickMarkdownVariantWindowController.h"

#include "sheets/CheckBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

PickMarkdownVariantWindowController::PickMarkdownVariantWindowController(QWidget* window, AppSettings settings)
    : OptionsSheet(window, tr("Markdown Options")), settings_(std::move(settings))
{
    variantPopupButton_ = new QComboBox(this);
    variantPopupButton_->addItem(tr("| A | B |  (leading and trailing pipes)"), int(MarkdownPipeStyle::surroundingPipes));
    variantPopupButton_->addItem(tr("| A | B  (leading pipe)"), int(MarkdownPipeStyle::leadingPipe));
    variantPopupButton_->addItem(tr("A | B |  (trailing pipe)"), int(MarkdownPipeStyle::trailingPipe));
    variantPopupButton_->addItem(tr("A | B  (no outer pipes)"), int(MarkdownPipeStyle::noPipes));
    includeCaptionCheckbox_ = new CheckBox(tr("Include the caption"), this);
    includePaddingCheckbox_ = new CheckBox(tr("Pad cells so that the pipes line up"), this);

    auto* form = new QFormLayout;
    form->addRow(tr("Table style:"), variantPopupButton_);
    controls().addLayout(form);
    controls().addWidget(includeCaptionCheckbox_);
    controls().addWidget(includePaddingCheckbox_);
}

void PickMarkdownVariantWindowController::preset(MarkdownPipeStyle variant)
{
    variantPopupButton_->setCurrentIndex(variantPopupButton_->findData(int(variant)));
    includeCaptionCheckbox_->setChecked(true);
    includePaddingCheckbox_->setChecked(settings_.boolForKey(settingkeys::alignPipesMarkdown));
}

std::optional<MarkdownVariantChoice> PickMarkdownVariantWindowController::choice() const
{
    const QVariant tag = variantPopupButton_->currentData();
    if (!tag.isValid())
        return std::nullopt;
    const auto variant = variantOfPipeStyleTag(tag.toInt());
    if (!variant)
        return std::nullopt;
    return MarkdownVariantChoice{*variant, includeCaptionCheckbox_->isChecked(), includePaddingCheckbox_->isChecked()};
}
