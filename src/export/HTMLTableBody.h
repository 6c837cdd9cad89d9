#pragma once

#include "export/HTMLEscaping.h"
#include "export/HTMLRenderOptions.h"
#include "export/HTMLTable.h"
#include "model/Table.h"
#include "settings/AppSettings.h"

#include <cstdint>
#include <string>
#include <vector>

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

    // The attribute text of each column's data cells, as the body gives them.
    std::vector<std::string> columnAttributes() const;
    // The row elements of rows first ... last (1-based) as the body holds them, appended to out,
    // each "<tr>", its cells and "</tr>" on lines of their own with a line feed after the last;
    // `attributes` are those of columnAttributes. Reads only the table: rows of one body may be
    // written on several threads at once.
    void appendRows(std::uint64_t first, std::uint64_t last, const std::vector<std::string>& attributes,
                    std::string& out) const;
};
