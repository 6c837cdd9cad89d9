#include "sheets/PickLatexVariantWindowController.h"

#include "sheets/CheckBox.h"

#include <QVBoxLayout>

PickLatexVariantWindowController::PickLatexVariantWindowController(QWidget* window)
    : OptionsSheet(window, tr("LaTeX Options"))
{
    const auto add = [this](const QString& title) {
        auto* box = new CheckBox(title, this);
        box->setChecked(true);
        controls().addWidget(box);
        return box;
    };
    includeCaptionCheckbox_ = add(tr("Include the caption"));
    includeLabelCheckbox_ = add(tr("Include a label"));
    centerTableCheckbox_ = add(tr("Center the table"));
    boldHeadersCheckbox_ = add(tr("Bold column headings"));
}

LatexOptionsChoice PickLatexVariantWindowController::choice() const
{
    return {
        includeCaptionCheckbox_->isChecked(),
        includeLabelCheckbox_->isChecked(),
        centerTableCheckbox_->isChecked(),
        boldHeadersCheckbox_->isChecked(),
    };
}
