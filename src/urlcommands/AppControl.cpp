#include "urlcommands/AppControl.h"

AppControlAction AppControlParser::parse(const StringAction& action) const
{
    const StringAction lowered = action.lowercased(false);
    if (lowered.module() != Module::app() || lowered.subject() != "control" || lowered.verb() != "terminate")
        throw ActionParsingError::failed();
    return AppControlAction(AppControlAction::Command::terminate);
}
