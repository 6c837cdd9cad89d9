#pragma once

#include "model/Index.h"
#include "state/InsertionPosition.h"

class AppActionContext;
class TableAction;

// Rows and columns are inserted and removed alike, so the actions that undo their insertion
// and removal are worked out once, for either of the two.
enum class TableLine { row, column };

// Removes the row or column inserted at the position again; where the insertion left a gap
// (a position further than one past the last), brings back the earlier table instead.
TableAction insertionInverse(const AppActionContext& context, TableLine line, const InsertionPosition& position);

// Inserts the row or column at the index back with its contents. Throws a
// TableActionInversionError for an index outside the table.
TableAction removalInverse(const AppActionContext& context, TableLine line, Index index);
