#include "state/AlignColumn.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "state/TableAction.h"
#include "utilities/Localized.h"

void AlignColumn::apply(EditableTable& table) const { table.alignColumn(index, alignment); }

TableAction AlignColumn::inverse(const AppActionContext& context) const
{
    if (!context.tableSize().containsColumn(index))
        return ReplaceTable::restoring(context);
    return AlignColumn{index, context.alignment(index)};
}

std::string AlignColumn::undoTitle() const
{
    return localized("action.AlignColumn.undoTitle", "Align Column " + index.text());
}

std::string AlignColumn::text() const
{
    return actiontext::record("AlignColumn", {{"index", index.text()}, {"alignment", debugText(alignment)}});
}

std::string alignmentUndoTitle(Alignment alignment)
{
    switch (alignment) {
    case Alignment::left: return localized("action.Align.left.undoTitle", "Align Left");
    case Alignment::right: return localized("action.Align.right.undoTitle", "Align Right");
    case Alignment::center: return localized("action.Align.center.undoTitle", "Center");
    case Alignment::unspecified: break;
    }
    return localized("action.Align.unspecified.undoTitle", "Remove Alignment");
}
