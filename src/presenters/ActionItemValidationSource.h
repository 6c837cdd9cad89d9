#pragma once

#include "model/ColumnMetadata.h"
#include "presenters/ActionItem.h"
#include "presenters/SelectionSource.h"
#include "presenters/TableViewModelSource.h"

// Answers what the enabling rule asks of a window, from its selection source and the view
// model its grid shows. A table is shown exactly while the grid holds a table view model.
class ActionItemValidationSource {
public:
    ActionItemValidationSource(const SelectionSource& selection, const TableViewModelSource& grid)
        : selection_(selection), grid_(grid) {}

    bool showsContents() const { return grid_.tableViewModel() != nullptr; }
    // A selection whose far corner lies within the selectable limit.
    bool hasContentSelection() const;
    bool hasHeaderCellSelection() const;
    // The grid's visible counts; 0 without a table.
    std::uint64_t columnCount() const;
    std::uint64_t rowCount() const;
    // The alignment of the selection's origin column; unspecified when there is no selection
    // or no table to read it from.
    Alignment alignmentValue() const;
    // A selection inside the table, not on the heading row, whose origin cell holds text.
    bool isAlignableContentSelected() const;

    SelectionKind selectionKind() const;
    ActionItemState currentState() const;
    bool isEnabled(ActionItem::Tag tag) const { return ::isEnabled(currentState(), tag); }

private:
    const SelectionSource& selection_;
    const TableViewModelSource& grid_;
};

// The segment of the alignment control that shows an alignment: left 0, center 1, right 2,
// unspecified 3.
int alignmentSegment(Alignment alignment);
