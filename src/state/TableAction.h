#pragma once

#include "state/AlignColumn.h"
#include "state/ChangeCell.h"
#include "state/ChangeColumn.h"
#include "state/ChangeRow.h"
#include "state/CutoutTableArea.h"
#include "state/InsertColumn.h"
#include "state/InsertRow.h"
#include "state/InsertTableContents.h"
#include "state/PadTableContents.h"
#include "state/RemoveColumn.h"
#include "state/RemoveRow.h"
#include "state/RenameColumn.h"
#include "state/ReplaceTable.h"
#include "state/ResizeTable.h"
#include "state/SelectionAction.h"

#include <type_traits>
#include <variant>

// One of the fifteen edits of a single table. Each knows how to apply itself to a table,
// which action undoes it (worked out from the document before it runs), its undo title and
// whether it is put on the undo stack at all (every one but the selection change).
//
// Actions are values and copy cheaply: the tables and columns they carry share their cells.
class TableAction {
public:
    using Value = std::variant<SelectionAction, AlignColumn, ChangeCell, ChangeColumn, ChangeRow, CutoutTableArea,
                               InsertColumn, InsertRow, InsertTableContents, PadTableContents, RemoveColumn,
                               RemoveRow, RenameColumn, ReplaceTable, ResizeTable>;

    template <class A>
    static constexpr bool isAction = []<class... As>(std::variant<As...>*) {
        return (std::is_same_v<std::remove_cvref_t<A>, As> || ...);
    }(static_cast<Value*>(nullptr));

    template <class A>
        requires isAction<A>
    TableAction(A&& action) : value_(std::forward<A>(action)) {}

    const Value& value() const { return value_; }
    template <class A> const A* get() const { return std::get_if<A>(&value_); }
    template <class A> bool is() const { return std::holds_alternative<A>(value_); }

    bool isUndoable() const;
    void apply(EditableTable& table) const;
    // Throws a TableActionInversionError when the inverse cannot be formed.
    TableAction inverse(const AppActionContext& context) const;
    std::string undoTitle() const;
    std::string text() const;

    friend bool operator==(const TableAction&, const TableAction&) = default;

private:
    Value value_;
};
