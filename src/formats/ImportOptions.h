#pragma once

#include "formats/ImportControl.h"

class AppSettings;

// Everything an import is told besides its text. The readers read no settings themselves: the
// caller takes a copy of what they need before the import starts, so an import on another
// thread never meets a setting that changes under it.
struct ImportOptions {
    // Cell (1, 1) of a table read is selected (the setting "AutoselectFirstCell"), unless the
    // table is 0 x 0.
    bool autoselectFirstCell = false;
    ImportControl control;

    // The options the settings give now, without control.
    static ImportOptions fromSettings(const AppSettings& settings);
};
