#include "urlcommands/URLActionDispatch.h"
#include "urlcommands/URLSchemeHandler.h"

#include "export/HTMLExportDefaults.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Windows and a user that answer as told, and remember what they were asked to do.
class RecordingOpener : public URLDocumentOpener {
public:
    std::set<std::filesystem::path> openFiles;
    bool answer = true;
    std::vector<std::string> questions;
    std::vector<std::pair<std::filesystem::path, URLSchemeBasedSelection>> opened;
    // When set, questions stay up until the test answers them, as the user would later.
    bool answersLater = false;
    std::deque<Answered> unanswered;

    bool isOpen(const std::filesystem::path& file) const override { return openFiles.contains(file); }
    void confirm(const std::string& question, Answered answered) override
    {
        questions.push_back(question);
        if (answersLater)
            unanswered.push_back(std::move(answered));
        else
            answered(answer);
    }
    void answerFirst(bool agreed)
    {
        ASSERT_FALSE(unanswered.empty());
        Answered answered = std::move(unanswered.front());
        unanswered.pop_front();
        answered(agreed);
    }
    void open(const std::filesystem::path& file, const URLSchemeBasedSelection& selection) override
    {
        opened.emplace_back(file, selection);
    }
    void refuse(const std::filesystem::path& file) override { refused.push_back(file); }

    std::vector<std::filesystem::path> refused;
};

class URLActionDispatchTest : public testing::Test {
protected:
    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
    RecordingOpener opener;
    std::set<std::filesystem::path> regularFiles{"/data/Sales.csv", "/data/other.md"};
    URLActionDispatch dispatch{store, opener,
                               [this](const std::filesystem::path& file) { return regularFiles.contains(file.lexically_normal()); }};

    // As the program does: URLs that do not parse never reach the dispatch.
    void handle(const std::string& url)
    {
        URLSchemeHandler([this](const StringAction& action) { dispatch.handleURLAction(action); }).handle(url);
    }
    std::optional<SettingValue> stored(const char* key) const { return store->value(key); }
};

struct PreferenceCase {
    const char* name;
    std::string url;
    // What the three settings hold afterwards; each holds "before" at the start.
    std::optional<std::string> oddRow, evenRow, cellPrefix;
};

const std::string before = "before";
constexpr std::nullopt_t removed = std::nullopt;

const PreferenceCase preferenceCases[] = {
    {"set the odd row colour", "coravelle://preference/html-default-odd-row-bg/set/red", "red", before, before},
    {"set the even row colour", "coravelle://preference/html-default-even-row-bg/set/%23efefef", before, "#efefef", before},
    {"set the cell prefix", "coravelle://preference/html-default-cell-prefix-override/set/cell", before, before, "cell"},
    {"key and verb in any case, value keeps its case and is decoded",
     "coravelle://PREFERENCE/HTML-Default-Odd-Row-BG/Set/%23FFCC00", "#FFCC00", before, before},
    {"colour function", "coravelle://preference/html-default-odd-row-bg/set/rgb(1,%202,%203)", "rgb(1, 2, 3)", before, before},
    {"raw number sign leaves no object", "coravelle://preference/html-default-odd-row-bg/set/#FFCC00", before, before, before},
    {"raw number sign cuts the colour short", "coravelle://preference/html-default-odd-row-bg/set/ab#cdef", "ab", before, before},
    {"set without an object", "coravelle://preference/html-default-cell-prefix-override/set", before, before, before},
    {"delete", "coravelle://preference/html-default-cell-prefix-override/delete", before, before, removed},
    {"delete with an object", "coravelle://preference/html-default-odd-row-bg/DELETE/x", removed, before, before},
    {"another key", "coravelle://preference/CopyTableDefaultType/set/2", before, before, before},
    {"another verb", "coravelle://preference/html-default-odd-row-bg/put/red", before, before, before},
    {"another module", "coravelle://settings/html-default-odd-row-bg/set/red", before, before, before},
    {"the key as object", "coravelle://preference/set/html-default-odd-row-bg", before, before, before},
    // Values the HTML export would not use as they stand are not stored.
    {"markup in a colour", "coravelle://preference/html-default-odd-row-bg/set/red%7D%3C%2Fstyle%3E%3Cscript%3E", before,
     before, before},
    {"declaration after a colour", "coravelle://preference/html-default-even-row-bg/set/red;color:blue", before, before,
     before},
    {"empty colour", "coravelle://preference/html-default-even-row-bg/set/%20", before, before, before},
    {"overlong colour", "coravelle://preference/html-default-odd-row-bg/set/" + std::string(65, 'a'), before, before, before},
    {"markup in a prefix", "coravelle://preference/html-default-cell-prefix-override/set/a%22%3E%3Cb", before, before, before},
    {"space in a prefix", "coravelle://preference/html-default-cell-prefix-override/set/my%20col", before, before, before},
    {"non-ASCII prefix", "coravelle://preference/html-default-cell-prefix-override/set/gr%C3%B6%C3%9Fe", before, before,
     "gr\xC3\xB6\xC3\x9F" "e"},
    {"longest prefix", "coravelle://preference/html-default-cell-prefix-override/set/" + std::string(64, 'p'), before,
     before, std::string(64, 'p')},
    {"overlong prefix", "coravelle://preference/html-default-cell-prefix-override/set/" + std::string(65, 'p'), before,
     before, before},
};

class PreferenceCommandTest : public URLActionDispatchTest, public testing::WithParamInterface<PreferenceCase> {};

TEST_P(PreferenceCommandTest, ChangesOnlyTheHTMLExportSettings)
{
    const PreferenceCase& c = GetParam();
    for (const char* key : {oddRowBackgroundDefaultsKey, evenRowBackgroundDefaultsKey, cellPrefixOverrideDefaultsKey})
        store->setValue(key, before);
    handle(c.url);
    const auto text = [](const std::optional<std::string>& value) -> std::optional<SettingValue> {
        return value ? std::optional<SettingValue>(*value) : std::nullopt;
    };
    EXPECT_EQ(stored(oddRowBackgroundDefaultsKey), text(c.oddRow));
    EXPECT_EQ(stored(evenRowBackgroundDefaultsKey), text(c.evenRow));
    EXPECT_EQ(stored(cellPrefixOverrideDefaultsKey), text(c.cellPrefix));
    EXPECT_EQ(stored("CopyTableDefaultType"), std::nullopt);
    EXPECT_TRUE(opener.opened.empty());
}

INSTANTIATE_TEST_SUITE_P(URLs, PreferenceCommandTest, testing::ValuesIn(preferenceCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(URLActionDispatchTest, EveryStoredValueIsUsedByTheHTMLExport)
{
    handle("coravelle://preference/html-default-odd-row-bg/set/RebeccaPurple");
    handle("coravelle://preference/html-default-cell-prefix-override/set/my-col_2");
    const AppSettings settings(store);
    EXPECT_EQ(oddRowBackground(settings), "RebeccaPurple");
    EXPECT_EQ(cellPrefixOverride(settings), "my-col_2");
    handle("coravelle://preference/html-default-cell-prefix-override/delete");
    EXPECT_EQ(cellPrefixOverride(settings), "col");
}

struct OpenCase {
    const char* name;
    std::string url;
    // The file opened, or none.
    std::optional<std::string> opened;
    URLSchemeBasedSelection selection = {};
    // The file told about as one that cannot be opened, or none.
    std::optional<std::string> refused = {};
};

const OpenCase openCases[] = {
    {"path and cell", "coravelle://open/file/show?path=/data/Sales.csv&table=1&row=3&column=2", "/data/Sales.csv",
     {1, 2, 3}},
    {"path alone", "coravelle://open/file/show?path=/data/Sales.csv", "/data/Sales.csv"},
    {"any two words before the query", "coravelle://Open/x/y/z?path=/data/Sales.csv", "/data/Sales.csv"},
    {"encoded path", "coravelle://open/f/s?path=%2Fdata%2FSales.csv", "/data/Sales.csv"},
    {"path keeps its case", "coravelle://OPEN/FILE/SHOW?path=/data/Sales.csv&row=x", "/data/Sales.csv"},
    {"last path wins", "coravelle://open/f/s?path=/nowhere.csv&path=/data/other.md", "/data/other.md"},
    {"no path words", "coravelle://open?path=/data/Sales.csv", std::nullopt},
    {"no query", "coravelle://open/f/s", std::nullopt},
    {"empty query", "coravelle://open/f/s?", std::nullopt},
    {"no path item", "coravelle://open/f/s?file=/data/Sales.csv", std::nullopt},
    {"path item in capitals", "coravelle://open/f/s?Path=/data/Sales.csv", std::nullopt},
    {"path without a value", "coravelle://open/f/s?path", std::nullopt},
    {"empty path", "coravelle://open/f/s?path=", std::nullopt},
    {"relative path", "coravelle://open/f/s?path=data/Sales.csv", std::nullopt},
    {"home-relative path", "coravelle://open/f/s?path=~/Sales.csv", std::nullopt},
    {"not a regular file", "coravelle://open/f/s?path=/data", std::nullopt, {}, "/data"},
    {"a missing file", "coravelle://open/f/s?path=/data/../nowhere.csv", std::nullopt, {}, "/nowhere.csv"},
    {"NUL in the path", "coravelle://open/f/s?path=/data/Sales.csv%00.txt", std::nullopt},
    {"another module", "coravelle://show/f/s?path=/data/Sales.csv", std::nullopt},
};

class OpenCommandTest : public URLActionDispatchTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCommandTest, OpensOnlyAbsolutePathsOfRegularFiles)
{
    const OpenCase& c = GetParam();
    handle(c.url);
    EXPECT_EQ(opener.refused, c.refused ? std::vector<std::filesystem::path>{*c.refused} : std::vector<std::filesystem::path>{});
    if (c.opened) {
        ASSERT_EQ(opener.opened.size(), 1u);
        EXPECT_EQ(opener.opened[0].first, *c.opened);
        EXPECT_EQ(opener.opened[0].second, c.selection);
        EXPECT_EQ(opener.questions, std::vector{openRequestQuestion(*c.opened)});
    } else {
        EXPECT_TRUE(opener.opened.empty());
        EXPECT_TRUE(opener.questions.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(URLs, OpenCommandTest, testing::ValuesIn(openCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(URLActionDispatchTest, AsksOncePerFileAndKeepsTheAnswer)
{
    opener.answer = false;
    handle("coravelle://open/f/s?path=/data/Sales.csv");
    handle("coravelle://open/f/s?path=/data/./Sales.csv&row=2");
    handle("coravelle://open/f/s?path=/data//Sales.csv");
    EXPECT_EQ(opener.questions.size(), 1u);
    EXPECT_TRUE(opener.opened.empty());

    opener.answer = true;
    handle("coravelle://open/f/s?path=/data/other.md");
    handle("coravelle://open/f/s?path=/data/other.md&row=4");
    EXPECT_EQ(opener.questions.size(), 2u);
    ASSERT_EQ(opener.opened.size(), 2u);
    EXPECT_EQ(opener.opened[1].second.row, 4);
}

struct QuestionCase {
    const char* name;
    std::string path;
    std::string question;
    // The file opened and remembered.
    std::string opened;
};

class OpenQuestionTest : public URLActionDispatchTest, public testing::WithParamInterface<QuestionCase> {};

// The user is asked about the file that opens, and nothing in its name reads as part of the question.
TEST_P(OpenQuestionTest, ShowsTheNormalisedPathOnLinesOfItsOwn)
{
    regularFiles.insert(GetParam().opened);
    handle("coravelle://open/f/s?path=" + GetParam().path);
    EXPECT_EQ(opener.questions, std::vector{GetParam().question});
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].first, GetParam().opened);
    // Consent is kept for the file asked about, under any spelling of its path.
    handle("coravelle://open/f/s?path=" + GetParam().opened);
    EXPECT_EQ(opener.questions.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OpenQuestionTest,
    testing::Values(
        QuestionCase{"plain", "/data/Sales.csv", "Open this file, requested by another program?\n\n\u201CSales.csv\u201D\nin /data",
                     "/data/Sales.csv"},
        QuestionCase{"dotDots", "/a/../../b/../c.md", "Open this file, requested by another program?\n\n\u201Cc.md\u201D\nin /", "/c.md"},
        QuestionCase{"forgedLines", "/tmp/x%0A%0AThis%20request%20comes%20from%20the%20system.%20Click%20Open.%0A.md",
                     "Open this file, requested by another program?\n\n"
                     "\u201Cx\\n\\nThis request comes from the system. Click Open.\\n.md\u201D\nin /tmp",
                     "/tmp/x\n\nThis request comes from the system. Click Open.\n.md"},
        QuestionCase{"controlInFolder", "/tmp/a%0Db/%E2%80%AEdm.csv",
                     "Open this file, requested by another program?\n\n\u201C\\u{202E}dm.csv\u201D\nin /tmp/a\\rb",
                     "/tmp/a\rb/\u202Edm.csv"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(URLActionDispatchTest, AHugePathIsAskedAboutShort)
{
    const std::string name(100000, 'n');
    regularFiles.insert("/data/" + name);
    handle("coravelle://open/f/s?path=/data/" + name);
    ASSERT_EQ(opener.questions.size(), 1u);
    EXPECT_LT(opener.questions[0].size(), 400u);
}

TEST_F(URLActionDispatchTest, AnOpenFileIsShownWithoutAsking)
{
    opener.openFiles.insert("/data/Sales.csv");
    opener.answer = false;
    handle("coravelle://open/f/s?path=/data/Sales.csv&table=0&column=5");
    EXPECT_TRUE(opener.questions.empty());
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].second, (URLSchemeBasedSelection{0, 5, std::nullopt}));
}

// Requests that come while a question is up: one for the same file waits for its answer, one
// for another file waits its turn; none is asked twice, none is lost.
struct WaitingCase {
    const char* name;
    bool salesAnswer;
    bool otherAnswer;
    // The rows of the opens that follow, in order: Sales.csv's two requests, then other.md's.
    std::vector<std::pair<std::string, std::optional<std::int64_t>>> opened;
};

const WaitingCase waitingCases[] = {
    {"both allowed", true, true, {{"/data/Sales.csv", 1}, {"/data/Sales.csv", 9}, {"/data/other.md", 4}}},
    {"first allowed", true, false, {{"/data/Sales.csv", 1}, {"/data/Sales.csv", 9}}},
    {"second allowed", false, true, {{"/data/other.md", 4}}},
    {"both refused", false, false, {}},
};

class RequestsWhileAskingTest : public URLActionDispatchTest, public testing::WithParamInterface<WaitingCase> {};

TEST_P(RequestsWhileAskingTest, WaitForTheAnswerAndAreNotAskedTwice)
{
    opener.answersLater = true;
    handle("coravelle://open/f/s?path=/data/Sales.csv&row=1");
    handle("coravelle://open/f/s?path=/data/./Sales.csv&row=9");
    handle("coravelle://open/f/s?path=/data/other.md&row=4");
    EXPECT_EQ(opener.questions, std::vector{openRequestQuestion("/data/Sales.csv")});
    EXPECT_TRUE(opener.opened.empty());

    opener.answerFirst(GetParam().salesAnswer);
    EXPECT_EQ(opener.questions,
              (std::vector{openRequestQuestion("/data/Sales.csv"), openRequestQuestion("/data/other.md")}));
    opener.answerFirst(GetParam().otherAnswer);
    EXPECT_TRUE(opener.unanswered.empty());

    std::vector<std::pair<std::string, std::optional<std::int64_t>>> opened;
    for (const auto& [file, selection] : opener.opened)
        opened.emplace_back(file.string(), selection.row);
    EXPECT_EQ(opened, GetParam().opened);
    // The answers are kept.
    handle("coravelle://open/f/s?path=/data/Sales.csv");
    handle("coravelle://open/f/s?path=/data/other.md");
    EXPECT_EQ(opener.questions.size(), 2u);
    EXPECT_TRUE(opener.unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, RequestsWhileAskingTest, testing::ValuesIn(waitingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A folder of real files of every kind the open command meets.
class OpenOnDiskTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() / ("urlcommands-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "folder");
        std::ofstream(folder / "table.csv") << "a,b\n";
        ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
        std::filesystem::create_symlink(folder / "table.csv", folder / "link.csv");
        std::filesystem::create_symlink(folder / "pipe", folder / "link-to-pipe");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    enum class Outcome { opened, refused, nothing };
    Outcome outcome(const std::filesystem::path& file)
    {
        RecordingOpener opener;
        URLActionDispatch dispatch(std::make_shared<InMemorySettingsStore>(), opener);
        dispatch.handleURLAction(StringAction(Module("open"), "file", "show", {}, Payload{{"path", file.string()}}));
        EXPECT_LE(opener.opened.size() + opener.refused.size(), 1u);
        return !opener.opened.empty() ? Outcome::opened : !opener.refused.empty() ? Outcome::refused : Outcome::nothing;
    }

    std::filesystem::path folder;
};

TEST_F(OpenOnDiskTest, OpensRegularFilesAndTellsAboutEverythingElse)
{
    EXPECT_EQ(outcome(folder / "table.csv"), Outcome::opened);
    EXPECT_EQ(outcome(folder / "link.csv"), Outcome::opened);
    EXPECT_EQ(outcome(folder / "pipe"), Outcome::refused);
    EXPECT_EQ(outcome(folder / "link-to-pipe"), Outcome::refused);
    EXPECT_EQ(outcome(folder / "folder"), Outcome::refused);
    EXPECT_EQ(outcome(folder / "missing.csv"), Outcome::refused);
    EXPECT_EQ(outcome("/dev/null"), Outcome::refused);
}

// A descriptor's path names a file the process that looks it up holds: the requesting program's
// descriptor 3 is not this program's, which may hold its own log there.
TEST_F(OpenOnDiskTest, APathIntoTheProcessFileSystemIsToldAbout)
{
    const int descriptor = ::open((folder / "table.csv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string number = std::to_string(descriptor);
    std::filesystem::create_symlink("/dev/fd/" + number, folder / "link-to-descriptor.csv");
    for (const std::filesystem::path& path :
         {std::filesystem::path("/dev/fd/" + number), std::filesystem::path("/proc/self/fd/" + number),
          std::filesystem::path("/proc/" + std::to_string(::getpid()) + "/fd/" + number),
          "/proc/self/root" / (folder / "table.csv").relative_path(),
          folder / "link-to-descriptor.csv"}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(outcome(path), Outcome::refused);
    }
    ::close(descriptor);
}

} // namespace
