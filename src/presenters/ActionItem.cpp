#include "presenters/ActionItem.h"

namespace {

bool has(ActionItem::Tag tag, ActionItem::Tag bits) { return (tag & bits) == bits; }

bool selectionConditionHolds(const ActionItemState& state, ActionItem::Tag tag)
{
    using enum ActionItem::Requirement;
    if (!has(tag, requiresSelection))
        return true;
    if (has(tag, requiresHeadingCell))
        return state.selectionKind == SelectionKind::headingCells;
    if (has(tag, requiresBodyCells))
        return state.selectionKind == SelectionKind::bodyCells;
    if (has(tag, requiresAlignableContent))
        return state.isAlignableContentSelected;
    return state.selectionKind != SelectionKind::none;
}

} // namespace

bool isEnabled(const ActionItemState& state, ActionItem::Tag tag)
{
    using enum ActionItem::Requirement;
    if (!state.showsContents)
        return false;
    if (!selectionConditionHolds(state, tag))
        return false;
    if (has(tag, requiresTwoColumns) && state.columnCount < 2)
        return false;
    if (has(tag, requiresTwoRows) && state.rowCount < 2)
        return false;
    return true;
}
