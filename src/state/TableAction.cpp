#include "state/TableAction.h"

bool TableAction::isUndoable() const
{
    return std::visit([](const auto& action) { return action.isUndoable(); }, value_);
}

void TableAction::apply(EditableTable& table) const
{
    std::visit([&](const auto& action) { action.apply(table); }, value_);
}

TableAction TableAction::inverse(const AppActionContext& context) const
{
    return std::visit([&](const auto& action) { return action.inverse(context); }, value_);
}

std::string TableAction::undoTitle() const
{
    return std::visit([](const auto& action) { return action.undoTitle(); }, value_);
}

std::string TableAction::text() const
{
    return std::visit([](const auto& action) { return action.text(); }, value_);
}
