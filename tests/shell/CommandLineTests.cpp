#include "shell/CommandLine.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

using Action = CommandLine::Action;

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> files;
};

const CommandLineCase commandLineCases[] = {
    {"no argument opens a new document", {}, Action::openFiles, {}},
    {"files in their order", {"a.md", "b.csv"}, Action::openFiles, {"a.md", "b.csv"}},
    {"help", {"--help"}, Action::showHelp, {}},
    {"short help", {"-h"}, Action::showHelp, {}},
    {"version", {"--version"}, Action::showVersion, {}},
    {"help after a file", {"a.md", "--help"}, Action::showHelp, {}},
    {"unknown long option", {"--frobnicate"}, Action::usageError, {}},
    {"unknown short option", {"-x", "a.md"}, Action::usageError, {}},
    {"qt option is not ours", {"-platform", "xcb"}, Action::usageError, {}},
    {"double dash ends the options", {"--", "--help", "-x"}, Action::openFiles, {"--help", "-x"}},
    {"single dash is a file name", {"-"}, Action::openFiles, {"-"}},
    {"empty argument is a file name", {""}, Action::openFiles, {""}},
    {"longest argument is a file name", {std::string(32768, 'a')}, Action::openFiles, {std::string(32768, 'a')}},
    {"longer argument is refused", {"a.md", std::string(32769, 'a')}, Action::usageError, {}},
    {"a megabyte argument is refused", {std::string(1 << 20, 'a')}, Action::usageError, {}},
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, ParsesTheArguments)
{
    const CommandLineCase& c = GetParam();
    const CommandLine parsed = parseCommandLine(c.arguments);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.files, c.files);
    EXPECT_EQ(parsed.problem.empty(), c.action != Action::usageError);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(commandLineCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(CommandLineText, UsageLineNamesTheOptionsAndFiles)
{
    EXPECT_EQ(usageLine("coravelle"), "Usage: coravelle [--help] [--version] [FILE...]");
    EXPECT_EQ(helpText("coravelle").rfind(usageLine("coravelle"), 0), 0u);
}

TEST(CommandLineText, VersionTextHasNameVersionAndBuild)
{
    EXPECT_EQ(versionText(), "Coravelle 0.1.0 (build 1)");
}

} // namespace
