#include "state/DocumentAction.h"

#include "state/ActionText.h"
#include "state/AppActionContext.h"
#include "utilities/Localized.h"

namespace DocumentAction {

Replace Replace::inverse(const AppActionContext& context) const { return Replace{context.document()}; }

std::string Replace::undoTitle() const { return localized("action.Replace.undoTitle", "Replace Table"); }

std::string Replace::text() const { return actiontext::record("Replace", {{"document", document.text()}}); }

std::string SelectTable::text() const
{
    return actiontext::record("SelectTable", {{"locator", actiontext::locator(locator)}});
}

std::string ChangeTableCaption::text() const { return caption_ ? "rename(\"" + *caption_ + "\")" : "remove"; }

DocumentState RenameTable::apply(const DocumentState& state) const
{
    // Only the table at the locator changes (the single table whatever the locator); a
    // locator that names no table of a sequence changes nothing.
    return state.updatingTable(locator.rawValue, [&](EditableTable table) {
        table.setCaption(changeCaption.caption());
        return table;
    });
}

RenameTable RenameTable::inverse(const AppActionContext& context) const
{
    std::optional<std::string> caption = context.tableCaption(locator);
    if (!caption || caption->empty())
        return RenameTable{locator, ChangeTableCaption::remove()};
    return RenameTable{locator, ChangeTableCaption::rename(std::move(*caption))};
}

std::string RenameTable::undoTitle() const
{
    return localized("action.RenameTable.undoTitle", "Change Table Caption");
}

std::string RenameTable::text() const
{
    return actiontext::record("RenameTable",
                              {{"locator", actiontext::locator(locator)}, {"changeCaption", changeCaption.text()}});
}

} // namespace DocumentAction
