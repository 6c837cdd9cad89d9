#pragma once

#include "ModelTestSupport.h"
#include "StateTestSupport.h"
#include "presenters/DisplaysTable.h"
#include "state/DocumentStateReducer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace presentertest {

using modeltest::TableBuilder;

inline DocumentState stateOf(Table table) { return DocumentState(singleTableDocument(std::move(table))); }
inline DocumentState stateWithoutTable() { return DocumentState(noTableDocument()); }

// The state after the store's reducer applied a table action to the selected table.
inline DocumentState applying(const DocumentState& state, TableAction action)
{
    return DocumentStateReducer().reduce(StoreAction(TableTargetingAction{std::move(action), std::nullopt}), &state);
}

inline TableAction selectCell(std::uint64_t column, std::uint64_t row)
{
    return SelectionAction::selectCell(CellSelection(Index(column), Index(row)));
}
inline TableAction selectHeading(std::uint64_t column)
{
    return SelectionAction::selectCell(CellSelection(Index(column), RowSelection::heading()));
}

// The grid side of the table presenter: keeps what it was shown.
class RecordingTableView : public DisplaysTable {
public:
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) override
    {
        shown.push_back(viewModel);
        this->changes.push_back(changes);
    }
    const TableViewModel* last() const { return shown.back().tableViewModel(); }
    std::string lastChanges() const { return changes.back().text(); }

    std::vector<TableContentViewModel> shown;
    std::vector<TableContentChanges> changes;
};

// Applies the changes to a grid of `rows` rows the way a grid must take them: ranges inside
// the grid they apply to, the new visible row count at the end, cells inside the new visible
// size. Reports the first fault.
inline void expectChangesFitTheGrid(const TableContentChanges& changes, const TableSize& before, const TableSize& after)
{
    if (changes.isWholeTable())
        return;
    std::int64_t rows = std::int64_t(before.rows.value);
    for (const TableContentChanges::Change& change : changes.changes) {
        const std::string text = TableContentChanges::text(change);
        if (const auto* add = std::get_if<TableContentChanges::AddRows>(&change)) {
            EXPECT_TRUE(0 <= add->lower && add->lower < add->upper && add->lower <= rows) << text << " into " << rows << " rows";
            rows += add->upper - add->lower;
        } else if (const auto* remove = std::get_if<TableContentChanges::RemoveRows>(&change)) {
            EXPECT_TRUE(0 <= remove->lower && remove->lower < remove->upper && remove->upper <= rows)
                << text << " from " << rows << " rows";
            rows -= remove->upper - remove->lower;
        } else if (const auto* content = std::get_if<TableContentChanges::Content>(&change)) {
            EXPECT_TRUE(0 <= content->row && content->row < std::int64_t(after.rows.value) && 0 <= content->column
                        && content->column < std::int64_t(after.columns.value))
                << text << " in " << after.text();
        } else if (const auto* heading = std::get_if<TableContentChanges::Heading>(&change)) {
            EXPECT_TRUE(0 <= heading->column && heading->column < std::int64_t(after.columns.value)) << text;
        } else if (const auto* cells = std::get_if<TableContentChanges::ColumnCells>(&change)) {
            EXPECT_TRUE(0 <= cells->column && cells->column < std::int64_t(after.columns.value)) << text;
        } else {
            ADD_FAILURE() << "wholeTable among other changes: " << changes.text();
        }
    }
    EXPECT_EQ(rows, std::int64_t(after.rows.value)) << changes.text();
}

} // namespace presentertest

inline void PrintTo(const TableContentChanges& changes, std::ostream* os) { *os << changes.text(); }
inline void PrintTo(const ColumnViewModel& column, std::ostream* os)
{
    *os << "ColumnViewModel(" << column.identifier() << ", '" << column.title << "', " << int(column.alignment) << ", "
        << column.index.value << ")";
}
