#include "sheets/PickJSONOptionsWindowController.h"

#include "sheets/CheckBox.h"

#include <QVBoxLayout>

PickJSONOptionsWindowController::PickJSONOptionsWindowController(QWidget* window)
    : OptionsSheet(window, tr("JSON Options"))
{
    prettyPrinted_ = new CheckBox(tr("Pretty-print (one key per line, indented)"), this);
    prettyPrinted_->setChecked(true);
    controls().addWidget(prettyPrinted_);
}

JSONOptionsChoice PickJSONOptionsWindowController::choice() const { return {prettyPrinted_->isChecked()}; }
