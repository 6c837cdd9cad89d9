#pragma once

#include "model/Column.h"
#include "model/Locator.h"
#include "model/Row.h"
#include "model/Document.h"

#include <optional>
#include <string>

// A read-only view of the document just before an action runs, answering exactly what the
// actions ask when they work out their inverse. It always speaks of one table: the table
// the action is for.
class AppActionContext {
public:
    virtual ~AppActionContext() = default;

    virtual const Document& document() const = 0;
    // The table's position in a document of several tables; none for a single table.
    virtual std::optional<Locator> tableLocator() const = 0;
    virtual std::optional<std::string> tableCaption(Locator locator) const = 0;
    virtual const EditableTableRef& table() const = 0;
    virtual TableSize tableSize() const = 0;
    // The first selected cell, or none.
    virtual std::optional<CellSelection> selection() const = 0;
    // Empty where nothing is stored, also beyond the table's size.
    virtual CellData cellData(Coordinates coordinates) const = 0;
    // Always filled, with no cells for an empty row.
    virtual RowContents row(Index index) const = 0;
    // Always filled: the column's cells, heading and alignment.
    virtual ColumnContents column(Index index) const = 0;
    virtual ColumnHeading columnHeading(Index index) const = 0;
    virtual Alignment alignment(Index column) const = 0;
};
