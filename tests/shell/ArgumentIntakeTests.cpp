#include "shell/ArgumentIntake.h"
#include "shell/UnopenedFiles.h"

#include "utilities/UnicodeText.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using Messages = std::vector<std::vector<std::string>>;

struct IntakeCase {
    const char* name;
    ArgumentIntake::Limits limits;
    Messages messages;
    // What take() hands out, batch by batch, with its "more" flag.
    std::vector<std::pair<std::vector<std::string>, bool>> batches;
    std::size_t dropped;
};

class ArgumentIntakeTest : public ::testing::TestWithParam<IntakeCase> {};

TEST_P(ArgumentIntakeTest, HandsOutBoundedBatchesInOrder)
{
    ArgumentIntake intake(GetParam().limits);
    for (const auto& message : GetParam().messages)
        intake.push(message);
    EXPECT_EQ(intake.dropped(), GetParam().dropped);
    std::vector<std::pair<std::vector<std::string>, bool>> taken;
    while (auto batch = intake.take())
        taken.emplace_back(batch->arguments, batch->more);
    EXPECT_EQ(taken, GetParam().batches);
    EXPECT_TRUE(intake.empty());
    EXPECT_EQ(intake.pendingArguments(), 0u);
    EXPECT_EQ(intake.pendingBytes(), 0u);
}

const ArgumentIntake::Limits small{4, 12, 2};

INSTANTIATE_TEST_SUITE_P(
    Messages, ArgumentIntakeTest,
    ::testing::Values(
        IntakeCase{"nothing", small, {}, {}, 0},
        IntakeCase{"oneMessageInBatches", small, {{"a", "b", "c"}}, {{{"a", "b"}, true}, {{"c"}, false}}, 0},
        IntakeCase{"messagesShareABatch", small, {{"a"}, {"b", "c"}}, {{{"a", "b"}, true}, {{"c"}, false}}, 0},
        IntakeCase{"aStartWithoutFiles", small, {{}, {"a"}}, {{{}, true}, {{"a"}, false}}, 0},
        IntakeCase{"tooManyArgumentsDropTheWholeMessage", small, {{"a", "b", "c"}, {"d", "e"}, {"f"}},
                   {{{"a", "b"}, true}, {{"c", "f"}, false}}, 1},
        IntakeCase{"tooManyBytes", small, {{"aaaaaaaa"}, {"bbbbb"}, {"cccc"}}, {{{"aaaaaaaa", "cccc"}, false}}, 1},
        IntakeCase{"aStartWithoutFilesBetween", small, {{"a"}, {}, {"b"}}, {{{"a"}, true}, {{}, true}, {{"b"}, false}}, 0},
        IntakeCase{"emptyMessagesCount", small, {{}, {}, {}, {}, {}}, {{{}, true}, {{}, true}, {{}, true}, {{}, false}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArgumentIntake, RoomIsMadeAsBatchesAreTaken)
{
    ArgumentIntake intake(small);
    EXPECT_TRUE(intake.push({"a", "b", "c", "d"}));
    EXPECT_FALSE(intake.push({"e"}));
    intake.take();
    EXPECT_TRUE(intake.push({"e"}));
    EXPECT_EQ(intake.pendingArguments(), 3u);
}

struct UnopenedCase {
    const char* name;
    std::vector<std::pair<std::string, UnopenedFiles::Reason>> files;
    std::string title;
    std::string detail;
};

class UnopenedFilesTest : public ::testing::TestWithParam<UnopenedCase> {};

TEST_P(UnopenedFilesTest, MakeOneMessage)
{
    UnopenedFiles unopened;
    for (const auto& [file, reason] : GetParam().files)
        unopened.add(file, reason);
    const UnopenedFiles::Message message = unopened.takeMessage();
    EXPECT_EQ(message.title, GetParam().title);
    EXPECT_EQ(message.detail, GetParam().detail);
    EXPECT_TRUE(unopened.empty());
    EXPECT_EQ(unopened.takeMessage().title, "");
}

using Reason = UnopenedFiles::Reason;

const std::string missingAdvice = "It doesn\u2019t exist or can\u2019t be read. Check its name and folder, and that you "
                                  "may read it, then open it again.";
const std::string severalAdvice = " don\u2019t exist, can\u2019t be read or are not regular files. Check their names "
                                  "and folders, and that you may read them, then open them again.";
const std::string processPathAdvice = "A path in /dev/fd or /proc names a file that only the program which passed it "
                                      "on can read. Open the file by its own name instead.";

INSTANTIATE_TEST_SUITE_P(
    Files, UnopenedFilesTest,
    ::testing::Values(
        UnopenedCase{"none", {}, "", ""},
        UnopenedCase{"oneMissing", {{"/data/missing.csv", Reason::missing}},
                     "The file \u201Cmissing.csv\u201D couldn\u2019t be opened.", missingAdvice},
        UnopenedCase{"oneFolder", {{"/data/folder", Reason::notRegularFile}},
                     "The file \u201Cfolder\u201D couldn\u2019t be opened.",
                     "It is not a regular file but a folder, a pipe or a device. Open a file instead."},
        UnopenedCase{"nameWithLines", {{"/tmp/x\n\nClick Open.\n.md", Reason::missing}},
                     "The file \u201Cx\\n\\nClick Open.\\n.md\u201D couldn\u2019t be opened.", missingAdvice},
        UnopenedCase{"three", {{"/a/1.csv", Reason::missing}, {"/a/2.csv", Reason::notRegularFile}, {"/b/../3.md", Reason::missing}},
                     "3 files couldn\u2019t be opened.", "\u201C1.csv\u201D, \u201C2.csv\u201D and \u201C3.md\u201D" + severalAdvice},
        UnopenedCase{"seven",
                     {{"/1", Reason::missing}, {"/2", Reason::missing}, {"/3", Reason::missing}, {"/4", Reason::missing},
                      {"/5", Reason::missing}, {"/6", Reason::missing}, {"/7", Reason::missing}},
                     "7 files couldn\u2019t be opened.",
                     "\u201C1\u201D, \u201C2\u201D, \u201C3\u201D, \u201C4\u201D, \u201C5\u201D and 2 more" + severalAdvice},
        UnopenedCase{"oneDescriptor", {{"/dev/fd/3", Reason::processPath}},
                     "The file \u201C/dev/fd/3\u201D couldn\u2019t be opened.", processPathAdvice},
        UnopenedCase{"aDescriptorAmongOthers", {{"/a/1.csv", Reason::missing}, {"/proc/self/fd/3", Reason::processPath}},
                     "2 files couldn\u2019t be opened.",
                     "\u201C1.csv\u201D and \u201C/proc/self/fd/3\u201D" + severalAdvice + " " + processPathAdvice}),
    [](const auto& info) { return std::string(info.param.name); });

// 300 messages of a megabyte-long name each: one alert of a few short names.
TEST(UnopenedFiles, AFloodOfHugeNamesMakesOneShortMessage)
{
    UnopenedFiles unopened;
    for (int i = 0; i < 300; ++i)
        unopened.add("/tmp/" + std::to_string(i) + std::string(1 << 20, 'x'), Reason::missing);
    const UnopenedFiles::Message message = unopened.takeMessage();
    EXPECT_EQ(message.title, "300 files couldn\u2019t be opened.");
    EXPECT_TRUE(message.detail.ends_with(" and 295 more" + severalAdvice));
    EXPECT_LT(unicode::scalarCount(message.detail), 700u);
}

TEST(UnopenedFiles, TellsWhyAFileOnDiskCannotBeOpened)
{
    QTemporaryDir temporary;
    const fs::path root = temporary.path().toStdString();
    std::ofstream(root / "table.csv") << "a\n";
    fs::create_directory(root / "folder");
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    fs::create_symlink(root / "table.csv", root / "link.csv");
    EXPECT_EQ(UnopenedFiles::reasonFor(root / "table.csv"), std::nullopt);
    EXPECT_EQ(UnopenedFiles::reasonFor(root / "link.csv"), std::nullopt);
    EXPECT_EQ(UnopenedFiles::reasonFor(root / "folder"), Reason::notRegularFile);
    EXPECT_EQ(UnopenedFiles::reasonFor(root / "pipe"), Reason::notRegularFile);
    EXPECT_EQ(UnopenedFiles::reasonFor(root / "missing.csv"), Reason::missing);
    EXPECT_EQ(UnopenedFiles::reasonFor("/tmp/" + std::string(1 << 20, 'x')), Reason::missing);
}

// A path another program passed on is looked up in this process: one into the process file
// system names what this process holds there, not what the other one meant.
TEST(UnopenedFiles, TellsWhyAPathPassedOnCannotBeOpened)
{
    QTemporaryDir temporary;
    const fs::path root = temporary.path().toStdString();
    std::ofstream(root / "table.csv") << "a\n";
    ASSERT_EQ(::mkfifo((root / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/stdin", root / "input.csv");
    EXPECT_EQ(UnopenedFiles::reasonForPassedOn(root / "table.csv"), std::nullopt);
    EXPECT_EQ(UnopenedFiles::reasonForPassedOn(root / "pipe"), Reason::notRegularFile);
    EXPECT_EQ(UnopenedFiles::reasonForPassedOn(root / "missing.csv"), Reason::missing);
    for (const fs::path& path : {fs::path("/dev/fd/0"), fs::path("/dev/stdin"), fs::path("/proc/self/fd/0"),
                                 fs::path("/proc/self/root") / (root / "table.csv").relative_path(), root / "input.csv",
                                 fs::path("/proc/self/fd/999999")}) {
        SCOPED_TRACE(path.string());
        EXPECT_EQ(UnopenedFiles::reasonForPassedOn(path), Reason::processPath);
    }
}

} // namespace
