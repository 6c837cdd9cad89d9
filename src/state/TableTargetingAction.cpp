#include "state/TableTargetingAction.h"

#include "state/ActionText.h"

std::string TableTargetingAction::text() const
{
    return action.text() + " @ " + (locator ? actiontext::locator(*locator) : std::string("N/A"));
}
