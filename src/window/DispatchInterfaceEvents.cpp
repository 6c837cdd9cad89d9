#include "window/DispatchInterfaceEvents.h"

#include <stdexcept>

void DispatchInterfaceEvents::display(const std::optional<std::vector<std::string>>& tableTitles,
                                      std::int64_t selectedTableIndex)
{
    selectedTable_ = tableTitles ? std::optional(selectedTableIndex) : std::nullopt;
}

StoreAction DispatchInterfaceEvents::wrapped(const StoreAction& action) const
{
    const auto* tableAction = action.get<TableAction>();
    if (!tableAction)
        return action;
    // Selection changes are aimed like every table action; the store never registers them for undo.
    std::optional<Locator> locator;
    if (selectedTable_)
        locator = Locator{*selectedTable_};
    return TableTargetingAction{*tableAction, locator};
}

void DispatchInterfaceEvents::dispatch(const StoreAction& action)
{
    if (!store_)
        throw std::logic_error("The window's dispatcher has no store");
    store_->dispatch(wrapped(action));
}

void DispatchInterfaceEvents::dispatch(const TableAction& action) { dispatch(StoreAction(action)); }
