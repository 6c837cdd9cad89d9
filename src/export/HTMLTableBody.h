#pragma once

#include "export/HTMLEscaping.h"
#include "export/HTMLRenderOptions.h"
#include "export/HTMLTable.h"
#include "model/Table.h"
#include "settings/AppSettings.h"

#include <string>

// The rows and header cells of a table as HTML, texts escaped through the escaping strategy.
// Of the options only the column prefix is read here; the settings give the stored prefix.
struct HTMLTableBody {
    Table table;
    HTMLEscaping escapingStrategy;
    HTMLRenderOptions options;
    const AppSettings& settings;

    // One row element per table row holding one data cell per column. With
    // useCustomColumnPrefix every data cell carries the class prefix + "-" + the slug of its
    // unescaped heading; the prefix is the options' one, or else the stored override.
    HTMLTable::Body body() const;
    // One header cell per column with the escaped heading (empty without heading), all on
    // one line; never with attributes.
    std::string headerCells() const;
};
