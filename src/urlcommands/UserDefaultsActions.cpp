#include "urlcommands/UserDefaultsActions.h"

DeleteDefaults DeleteDefaultsParser::parse(const StringAction& action) const
{
    const StringAction lowered = action.lowercased(false);
    if (lowered.module() != Module::preference() || lowered.verb() != "delete")
        throw ActionParsingError::failed();
    return DeleteDefaults(lowered.subject());
}
