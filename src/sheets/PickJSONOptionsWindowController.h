#pragma once

#include "sheets/ExportOptionChoices.h"
#include "sheets/OptionsSheet.h"

class CheckBox;

// The JSON sheet: pretty printing.
class PickJSONOptionsWindowController : public OptionsSheet {
public:
    explicit PickJSONOptionsWindowController(QWidget* window);

    JSONOptionsChoice choice() const;
    CheckBox* prettyPrinted() const { return prettyPrinted_; }

private:
    CheckBox* prettyPrinted_;
};
