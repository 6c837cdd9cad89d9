#include "shell/CommandLine.h"

#include "shell/AppInfo.h"
#include "shell/InstanceMessage.h"

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine result;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (argument.size() > instancemessage::longestArgument) {
            return {CommandLine::Action::usageError, {},
                    "an argument of " + std::to_string(argument.size()) + " bytes is too long for a file name or URL"};
        } else if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            result.files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            return {CommandLine::Action::showHelp, {}, {}};
        } else if (argument == "--version") {
            return {CommandLine::Action::showVersion, {}, {}};
        } else {
            return {CommandLine::Action::usageError, {}, "unknown option " + argument};
        }
    }
    return result;
}

std::string usageLine(const std::string& program) { return "Usage: " + program + " [--help] [--version] [FILE...]"; }

std::string helpText(const std::string& program)
{
    return usageLine(program) + "\n\n" + applicationInfo().name +
           " edits the tables of Markdown, CSV/TSV and JSON files. It opens each FILE in a window of its own,\n"
           "or a new untitled document when no file is given.\n\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n";
}

std::string versionText()
{
    const AppInfo& info = applicationInfo();
    return info.name + " " + info.version + " (build " + info.build + ")";
}
