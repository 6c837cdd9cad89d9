#pragma once

#include <string>
#include <vector>

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action { openFiles, showHelp, showVersion, usageError };

    Action action = Action::openFiles;
    std::vector<std::string> files;
    // For a usage error: what was wrong.
    std::string problem;
};

// Options: --help (-h), --version; "--" ends the options. Every other argument names a file.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

std::string usageLine(const std::string& program);
std::string helpText(const std::string& program);
std::string versionText();
