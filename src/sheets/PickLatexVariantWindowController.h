#pragma once

#include "sheets/ExportOptionChoices.h"
#include "sheets/OptionsSheet.h"

class CheckBox;

// The LaTeX sheet: caption, label, centring, bold headings.
class PickLatexVariantWindowController : public OptionsSheet {
public:
    explicit PickLatexVariantWindowController(QWidget* window);

    LatexOptionsChoice choice() const;
    CheckBox* includeCaptionCheckbox() const { return includeCaptionCheckbox_; }
    CheckBox* includeLabelCheckbox() const { return includeLabelCheckbox_; }
    CheckBox* centerTableCheckbox() const { return centerTableCheckbox_; }
    CheckBox* boldHeadersCheckbox() const { return boldHeadersCheckbox_; }

private:
    CheckBox* includeCaptionCheckbox_;
    CheckBox* includeLabelCheckbox_;
    CheckBox* centerTableCheckbox_;
    CheckBox* boldHeadersCheckbox_;
};
