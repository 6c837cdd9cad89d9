#include "shell/LaunchArguments.h"

#include "urlcommands/URLComponentsParser.h"

#include <cctype>

ArgumentKind argumentKind(std::string_view argument)
{
    if (hasURLCommandScheme(argument))
        return ArgumentKind::urlCommand;
    constexpr std::string_view fileScheme = "file:";
    if (argument.size() >= fileScheme.size()) {
        bool matches = true;
        for (std::size_t i = 0; i < fileScheme.size(); ++i)
            matches = matches && std::tolower(static_cast<unsigned char>(argument[i])) == fileScheme[i];
        if (matches)
            return ArgumentKind::fileURL;
    }
    return ArgumentKind::fileName;
}
