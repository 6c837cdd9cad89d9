#pragma once

#include "settings/AppSettings.h"
#include "sheets/ExportOptionChoices.h"
#include "sheets/OptionsSheet.h"

#include <optional>

class CheckBox;
class QComboBox;

// The Markdown sheet: the pipe style (a pop-up whose items carry the style's tag as data),
// caption and padded cells. Writes no setting.
class PickMarkdownVariantWindowController : public OptionsSheet {
public:
    PickMarkdownVariantWindowController(QWidget* window, AppSettings settings);

    // Selects the style, turns the caption on and the padding as "AlignPipesMarkdown" says.
    void preset(MarkdownPipeStyle variant);
    // None while the pop-up shows no style.
    std::optional<MarkdownVariantChoice> choice() const;

    QComboBox* variantPopupButton() const { return variantPopupButton_; }
    CheckBox* includeCaptionCheckbox() const { return includeCaptionCheckbox_; }
    CheckBox* includePaddingCheckbox() const { return includePaddingCheckbox_; }

protected:
    bool canConfirm() const override { return choice().has_value(); }

private:
    AppSettings settings_;
    QComboBox* variantPopupButton_;
    CheckBox* includeCaptionCheckbox_;
    CheckBox* includePaddingCheckbox_;
};
