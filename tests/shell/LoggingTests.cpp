#include "shell/AppLogger.h"
#include "shell/LogFiles.h"

#include "TestCaseNames.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

unsigned mode(const fs::path& path)
{
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_mode & 0777;
}

class LoggingTest : public ::testing::Test {
protected:
    fs::path root() const { return fs::path(temporary.path().toStdString()); }
    QTemporaryDir temporary;
};

TEST_F(LoggingTest, HistoryKeepsTheLast33Lines)
{
    AppLogger logger(std::nullopt);
    for (int i = 1; i <= 34; ++i)
        logger.debug("message " + std::to_string(i));
    const auto history = logger.history();
    ASSERT_EQ(history.size(), 33u);
    EXPECT_TRUE(std::regex_match(history.front(), std::regex(R"(\d\d:\d\d:\d\d: message 2)"))) << history.front();
    EXPECT_TRUE(std::regex_match(history.back(), std::regex(R"(\d\d:\d\d:\d\d: message 34)"))) << history.back();
}

TEST_F(LoggingTest, FileLinesHaveDateLevelAndMessage)
{
    AppLogger logger(root());
    logger.debug("opened");
    logger.warning("slow");
    logger.error("failed");
    const auto file = logger.currentFile();
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::regex_match(file->filename().string(), std::regex(R"(coravelle_\d{4}-\d\d-\d\d\.log)")));
    const auto written = lines(readFile(*file));
    ASSERT_EQ(written.size(), 3u);
    const std::string stamp = R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} )";
    EXPECT_TRUE(std::regex_match(written[0], std::regex(stamp + "DEBUG - opened"))) << written[0];
    EXPECT_TRUE(std::regex_match(written[1], std::regex(stamp + "WARNING - slow"))) << written[1];
    EXPECT_TRUE(std::regex_match(written[2], std::regex(stamp + "ERROR - failed"))) << written[2];
}

TEST_F(LoggingTest, VerboseLinesStayOutOfTheFile)
{
    AppLogger logger(root());
    logger.verbose("chatter");
    logger.info("news");
    const std::string text = readFile(*logger.currentFile());
    EXPECT_EQ(text.find("chatter"), std::string::npos);
    EXPECT_NE(text.find("INFO - news"), std::string::npos);
    ASSERT_EQ(logger.history().size(), 2u);
    EXPECT_NE(logger.history()[0].find("chatter"), std::string::npos);
}

TEST_F(LoggingTest, MessagesAreLoggedAsTheyStand)
{
    AppLogger logger(root());
    const std::string cell = "{} {0} {:>10} %s %n {{";
    logger.debug(cell);
    EXPECT_NE(readFile(*logger.currentFile()).find("DEBUG - " + cell + "\n"), std::string::npos);
    EXPECT_EQ(logger.history().back().substr(10), cell);
}

struct ForgedLineCase {
    const char* name;
    std::string message;
    std::string written;
};

class LoggedControlsTest : public ::testing::TestWithParam<ForgedLineCase> {
protected:
    QTemporaryDir temporary;
};

// A file name from outside cannot add a line of its own to the log, in the file or in memory.
TEST_P(LoggedControlsTest, StayOnTheMessagesLine)
{
    AppLogger logger(fs::path(temporary.path().toStdString()));
    logger.debug("Reading from " + GetParam().message);
    const auto written = lines(readFile(*logger.currentFile()));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_TRUE(written[0].ends_with("DEBUG - Reading from " + GetParam().written)) << written[0];
    ASSERT_EQ(logger.history().size(), 1u);
    EXPECT_EQ(logger.history()[0].substr(10), "Reading from " + GetParam().written);
}

const ForgedLineCase forgedLineCases[] = {
    {"lineFeed", "/tmp/x\n2026-12-14 10:00:00.000 ERROR - FORGED LOG LINE\n.md",
     "/tmp/x\\n2026-12-14 10:00:00.000 ERROR - FORGED LOG LINE\\n.md"},
    {"carriageReturnAndTab", "/tmp/a\r\tb.csv", "/tmp/a\\r\\tb.csv"},
    {"escapeSequence", "/tmp/\x1B[2Jx.md", "/tmp/\\x1B[2Jx.md"},
    {"nextLineAndSeparators", "/tmp/a\u0085b\u2028c\u2029d", "/tmp/a\\u{85}b\\u{2028}c\\u{2029}d"},
    {"notUtf8", "/tmp/\xFFz", "/tmp/\\xFFz"},
    {"plainTextUnchanged", "/tmp/Sal\u00e9s \\ 2026.md", "/tmp/Sal\u00e9s \\ 2026.md"},
};

INSTANTIATE_TEST_SUITE_P(Messages, LoggedControlsTest, ::testing::ValuesIn(forgedLineCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(LoggingTest, FilesAreReadableByTheUserAlone)
{
    AppLogger logger(root());
    logger.debug("opened");
    ASSERT_TRUE(logger.currentFile());
    EXPECT_EQ(mode(*logger.currentFile()), 0600u);
}

TEST_F(LoggingTest, StartingKeepsTheNewestFiveDayFiles)
{
    const auto today = logfiles::fileOfDay(root(), std::chrono::system_clock::now()).filename().string();
    const std::vector<std::string> old = {"coravelle_2020-01-01.log", "coravelle_2020-01-02.log",
                                          "coravelle_2020-01-05.log", "coravelle_2020-02-01.log",
                                          "coravelle_2021-01-01.log", "coravelle_2021-03-04.log"};
    const std::vector<std::string> unrelated = {"coravelle.log", "notes_2020-01-01.log", "coravelle_2020-01-01.txt"};
    for (const auto& name : old)
        std::ofstream(root() / name) << "old\n";
    for (const auto& name : unrelated)
        std::ofstream(root() / name) << "keep\n";
    {
        AppLogger logger(root());
        logger.debug("started");
    }
    std::set<std::string> remaining;
    for (const auto& entry : fs::directory_iterator(root()))
        remaining.insert(entry.path().filename().string());
    std::set<std::string> expected = {today, "coravelle_2020-02-01.log", "coravelle_2021-01-01.log",
                                      "coravelle_2021-03-04.log", "coravelle_2020-01-05.log"};
    expected.insert(unrelated.begin(), unrelated.end());
    EXPECT_EQ(remaining, expected);
}

TEST_F(LoggingTest, TodaysFileIsKeptAndAppendedTo)
{
    const fs::path today = logfiles::fileOfDay(root(), std::chrono::system_clock::now());
    std::ofstream(today) << "earlier run\n";
    for (const char* name : {"coravelle_2020-01-01.log", "coravelle_2020-01-02.log", "coravelle_2020-01-03.log",
                             "coravelle_2020-01-04.log", "coravelle_2020-01-05.log"})
        std::ofstream(root() / name) << "old\n";
    {
        AppLogger logger(root());
        logger.debug("later run");
    }
    EXPECT_FALSE(fs::exists(root() / "coravelle_2020-01-01.log"));
    EXPECT_TRUE(fs::exists(root() / "coravelle_2020-01-02.log"));
    const std::string text = readFile(today);
    EXPECT_EQ(text.rfind("earlier run\n", 0), 0u);
    EXPECT_NE(text.find("later run"), std::string::npos);
}

// Which folder the log goes to, from the environment and what stands in the way.
struct FolderCase {
    const char* name;
    std::map<std::string, std::string> environment; // "@" stands for the test's folder
    std::vector<std::string> files;                  // plain files planted first
    std::vector<std::pair<std::string, std::string>> links;
    std::optional<std::string> expected;
};

const FolderCase folderCases[] = {
    {"state home", {{"HOME", "@/home"}, {"XDG_STATE_HOME", "@/state"}, {"XDG_RUNTIME_DIR", "@/run"}}, {}, {},
     "@/state/coravelle/log"},
    {"no state home falls back to home",
     {{"HOME", "@/home"}, {"XDG_RUNTIME_DIR", "@/run"}}, {}, {}, "@/home/.local/state/coravelle/log"},
    {"relative state home is ignored",
     {{"HOME", "@/home"}, {"XDG_STATE_HOME", "state"}}, {}, {}, "@/home/.local/state/coravelle/log"},
    {"unusable state home falls back to the runtime folder",
     {{"HOME", "@/home"}, {"XDG_STATE_HOME", "@/blocked"}, {"XDG_RUNTIME_DIR", "@/run"}}, {"blocked"}, {},
     "@/run/coravelle"},
    {"a planted link is not followed",
     {{"HOME", "@/home"}, {"XDG_STATE_HOME", "@/state"}, {"XDG_RUNTIME_DIR", "@/run"}}, {},
     {{"@/elsewhere", "@/state/coravelle/log"}}, "@/run/coravelle"},
    {"nothing usable logs to console and memory only",
     {{"HOME", "@/home"}, {"XDG_STATE_HOME", "@/blocked"}}, {"blocked"}, {}, std::nullopt},
};

class LogFolderTest : public LoggingTest, public ::testing::WithParamInterface<FolderCase> {
protected:
    std::string resolve(const std::string& text) const
    {
        return text.empty() || text[0] != '@' ? text : root().string() + text.substr(1);
    }
};

TEST_P(LogFolderTest, ChoosesAPrivateFolder)
{
    const FolderCase& c = GetParam();
    for (const auto& name : c.files)
        std::ofstream(root() / name) << "x";
    for (const auto& [target, link] : c.links) {
        fs::create_directories(resolve(target));
        fs::create_directories(fs::path(resolve(link)).parent_path());
        fs::create_directory_symlink(resolve(target), resolve(link));
    }
    const auto variables = c.environment;
    const Environment environment = [&](const std::string& name) -> std::optional<std::string> {
        auto it = variables.find(name);
        return it == variables.end() ? std::nullopt : std::optional(resolve(it->second));
    };
    const auto folder = logfiles::chooseFolder(environment);
    if (!c.expected) {
        EXPECT_FALSE(folder);
        return;
    }
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, fs::path(resolve(*c.expected)));
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(*folder)));
    EXPECT_EQ(mode(*folder), 0700u);
}

INSTANTIATE_TEST_SUITE_P(Cases, LogFolderTest, ::testing::ValuesIn(folderCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(LoggingTest, AnExistingOpenFolderIsMadePrivate)
{
    const fs::path folder = root() / "log";
    fs::create_directory(folder);
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(makePrivateFolder(folder), 0);
    EXPECT_EQ(mode(folder), 0700u);
}

} // namespace
