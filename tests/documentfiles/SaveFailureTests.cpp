#include "DocumentFilesTestSupport.h"
#include "FatMount.h"
#include "TestCaseNames.h"
#include "documentfiles/FileFailures.h"
#include "documents/FileError.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"

#include <atomic>
#include <cstring>
#include <sys/mount.h>

namespace {

namespace fs = std::filesystem;

const std::string savedTitle(const std::string& name)
{
    return "The document \u201C" + name + "\u201D couldn\u2019t be saved.";
}

// A document of a file whose folder is then removed: every save of it fails the same way.
class SaveFailure : public DocumentFilesTest {
protected:
    std::unique_ptr<TableDocument> documentWithoutFolder()
    {
        fs::create_directory(folder() / "gone");
        const fs::path path = folder() / "gone" / "sales.csv";
        writeBytes(path, "item,qty\npens,3\n");
        auto document = openedDocument(path, "public.csv");
        fs::remove_all(folder() / "gone");
        changeCell(*document, 2, 1, "4");
        settle();
        return document;
    }
};

TEST_F(SaveFailure, AFailedSaveIsShownOnceAndNotAgainByTheAutosave)
{
    auto document = documentWithoutFolder();
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_FALSE(autosavedAtOnce(*document));
    changeCell(*document, 2, 1, "5");
    settle();
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{savedTitle("sales.csv")});
    EXPECT_NE(asks.alerts[0].informativeText.find("no longer exists"), std::string::npos);
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    // Asked again, the user hears it again.
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), 2u);
}

TEST_F(SaveFailure, TheAutosaveWaitsWhileAQuestionOfTheDocumentIsUp)
{
    const fs::path path = file("stock.csv", "item,qty\npens,3\n");
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    bool savedMeanwhile = true;
    asks.whileAsked = [&](const DocumentAlert&) {
        savedMeanwhile = autosavedAtOnce(*document);
        EXPECT_EQ(fileBytes(path), "item,qty\npens,3\n");
    };
    asks.answers = {1}; // "Continue Without Saving"
    document->openFileWithDefaultEditor();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"File Has Unsaved Changes"});
    EXPECT_FALSE(savedMeanwhile);
    EXPECT_EQ(fileBytes(path), "item,qty\npens,3\n");
    // Once it is answered the held autosave comes again after the quiet spell.
    EXPECT_TRUE(document->autosaveScheduled());
    asks.whileAsked = nullptr;
    EXPECT_TRUE(autosavedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), "item,qty\npens,4\n");
}

TEST_F(SaveFailure, AFailureDuringTheErrorAlertIsNotStackedOnIt)
{
    auto document = documentWithoutFolder();
    asks.whileAsked = [&](const DocumentAlert&) { EXPECT_FALSE(autosavedAtOnce(*document)); };
    EXPECT_FALSE(savedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), 1u);
}

TEST_F(SaveFailure, AFullDiskSaysThereIsNotEnoughSpace)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=128k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path path = small / "notes.csv";
    writeBytes(path, "a\n1\n");
    {
        auto document = openedDocument(path, "public.csv");
        changeCell(*document, 1, 1, std::string(256 << 10, 'x'));
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
    }
    EXPECT_EQ(fileBytes(path), "a\n1\n");
    EXPECT_EQ(folderEntries(small), std::vector<std::string>{"notes.csv"});
    ::umount2(small.c_str(), MNT_DETACH);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{savedTitle("notes.csv")});
    EXPECT_NE(asks.alerts[0].informativeText.find("not enough space"), std::string::npos);
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(SaveFailure, SavingKeepsEveryHardLinkOwnerAndGroup)
{
    const fs::path path = file("shared.csv", "item,qty\npens,3\n");
    fs::create_hard_link(path, folder() / "linked.csv");
    const bool asSuperuser = ::geteuid() == 0;
    if (asSuperuser)
        ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    EXPECT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), "item,qty\npens,4\n");
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_nlink, 2u);
    if (asSuperuser) {
        EXPECT_EQ(status.st_uid, 65534u);
        EXPECT_EQ(status.st_gid, 65534u);
    }
    EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"linked.csv", "shared.csv"}));
}

// A FAT file system mounted through FUSE keeps no modes and refuses every change of one: a file
// on it saves again and again, and nothing is asked.
TEST_F(SaveFailure, AFileOnAFileSystemWithoutModesSavesAgainAndAgain)
{
    const FatMount fat(folder());
    if (!fat.mounted())
        GTEST_SKIP() << "no FAT file system can be mounted through FUSE here: " << fat.whyNot();
    const fs::path path = fat.path() / "sales.csv";
    writeBytes(path, "item,qty\npens,3\n");
    {
        auto document = openedDocument(path, "public.csv");
        for (const std::string qty : {"4", "5"}) {
            changeCell(*document, 2, 1, qty);
            settle();
            EXPECT_TRUE(savedAtOnce(*document));
            EXPECT_EQ(fileBytes(path), "item,qty\npens," + qty + "\n");
        }
    }
    EXPECT_TRUE(asks.alerts.empty()) << asks.alerts[0].informativeText;
    EXPECT_TRUE(alerts.alerts.empty()) << alerts.alerts[0].title << " " << alerts.alerts[0].informativeText;
}

// Where such a file system would let others into the new file, the save says so in the
// document's own alert, not as an unexpected error.
TEST(SaveFailureAlert, SaysThatTheDiskWouldLetOthersIn)
{
    const auto failure = std::make_exception_ptr(FileError::writeFailure(std::make_exception_ptr(
        FileWriteError(WriteProblem::othersNotKeptOut, "The file /fat/sales.csv cannot be written"))));
    const std::optional<DocumentAlert> alert = fileFailureAlert(failure, FileOperation::saving, "/fat/sales.csv");
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->messageText, savedTitle("sales.csv"));
    EXPECT_NE(alert->informativeText.find("sets no permissions"), std::string::npos) << alert->informativeText;
    EXPECT_EQ(alert->buttons, std::vector<std::string>{"OK"});
}

// The advice after a failed write points at the command that was given: Save after a Save As
// would write the document's own file, and an export is made again with Export, never Save As.
struct AdviceCase {
    const char* name;
    FileOperation operation;
    WriteProblem problem;
    std::string expected;
};

const std::string keptCopy = "/home/u/.local/state/coravelle/saves/kept/out.csv";
const std::string changedWhileOverwritingText =
    "While it was being written over, another program changed it or put something else under its name: it may "
    "hold neither version now, and it was not saved. What it held before the save is kept in \u201C"
    + keptCopy + "\u201D. ";

const AdviceCase adviceCases[] = {
    {"save as, name taken meanwhile", FileOperation::savingAs, WriteProblem::changedWhileSaving,
     "While it was being saved, another program put something else under its name, so it was not saved there. Use "
     "Save As again to replace it, or choose another name."},
    {"save as, changed while written over", FileOperation::savingAs, WriteProblem::changedWhileOverwriting,
     changedWhileOverwritingText + "Look at the file, then use Save As again, or choose another name."},
    {"save as, full disk", FileOperation::savingAs, WriteProblem::noSpace,
     "There is not enough space on the disk. Free some space, or use Save As to save it on another disk."},
    {"save, name taken meanwhile", FileOperation::saving, WriteProblem::changedWhileSaving,
     "While it was being saved, another program put something else under its name, so it was not saved there. "
     "Save again, or use Save As to save it under another name."},
    {"export, full disk", FileOperation::exporting, WriteProblem::noSpace,
     "There is not enough space on the disk. Free some space, or export it to another disk."},
    {"export, read-only file", FileOperation::exporting, WriteProblem::readOnlyFile,
     "You don\u2019t have permission to change this file. Export it under another name."},
    {"export, folder without write permission", FileOperation::exporting, WriteProblem::readOnlyFolder,
     "The folder it is in doesn\u2019t let you add or replace files. Export it to another folder."},
    {"export, read-only disk", FileOperation::exporting, WriteProblem::readOnlyDisk,
     "The disk it is on can only be read. Export it to another disk."},
    {"export, folder gone", FileOperation::exporting, WriteProblem::missingFolder,
     "The folder it was in no longer exists. Export it somewhere else."},
    {"export, no file under the name", FileOperation::exporting, WriteProblem::notRegularFile,
     "Something other than a file, such as a folder, now stands under its name. Export it somewhere else."},
    {"export, changed while written over", FileOperation::exporting, WriteProblem::changedWhileOverwriting,
     changedWhileOverwritingText + "Look at the file, then export again, or choose another name."},
    {"export, another user's link", FileOperation::exporting, WriteProblem::othersLink,
     "The way to it leads through a link that another user made, which is not followed when saving. Export it "
     "somewhere else."},
    {"export, disk without permissions", FileOperation::exporting, WriteProblem::othersNotKeptOut,
     "The disk it is on sets no permissions, and a new file there would let in other users whom the file now under "
     "its name keeps out. Export it to another disk."},
};

void PrintTo(const AdviceCase& c, std::ostream* out) { *out << c.name; }

class FailureAdvice : public ::testing::TestWithParam<AdviceCase> {};

TEST_P(FailureAdvice, PointsAtTheCommandThatWasGiven)
{
    const AdviceCase& c = GetParam();
    const auto failure = std::make_exception_ptr(FileError::writeFailure(std::make_exception_ptr(
        FileWriteError(c.problem, "The file /home/u/out.csv cannot be written", {}, std::nullopt,
                       c.problem == WriteProblem::changedWhileOverwriting ? fs::path(keptCopy) : fs::path()))));
    const std::optional<DocumentAlert> alert = fileFailureAlert(failure, c.operation, "/home/u/out.csv");
    ASSERT_TRUE(alert.has_value());
    EXPECT_EQ(alert->informativeText, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailureAdvice, ::testing::ValuesIn(adviceCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The same words where the document's own commands fail: a Save As is told as a Save As (the
// document is still its old file), an export as an export.
enum class Command { saveAs, exportCopy };
enum class Failure {
    // Another program puts its file under the chosen name as the write begins.
    nameTakenMeanwhile,
    // The chosen file has a second link, so it is written over itself; another program writes
    // into it meanwhile.
    writtenIntoMeanwhile,
    fullDisk,
};

struct CommandFailureCase {
    const char* name;
    Command command;
    Failure failure;
    // The advice that ends the alert's text.
    const char* advice;
};

const CommandFailureCase commandFailureCases[] = {
    {"save as, name taken meanwhile", Command::saveAs, Failure::nameTakenMeanwhile,
     "Use Save As again to replace it, or choose another name."},
    {"save as, written into meanwhile", Command::saveAs, Failure::writtenIntoMeanwhile,
     "Look at the file, then use Save As again, or choose another name."},
    {"export, written into meanwhile", Command::exportCopy, Failure::writtenIntoMeanwhile,
     "Look at the file, then export again, or choose another name."},
    {"export, full disk", Command::exportCopy, Failure::fullDisk, "Free some space, or export it to another disk."},
};

void PrintTo(const CommandFailureCase& c, std::ostream* out) { *out << c.name; }

class CommandFailure : public SaveFailure, public ::testing::WithParamInterface<CommandFailureCase> {
protected:
    ~CommandFailure() override
    {
        setWriterStepHook({});
        if (!small.empty())
            ::umount2(small.c_str(), MNT_DETACH);
    }

    fs::path small;
};

TEST_P(CommandFailure, AdvisesTheCommandThatWasGiven)
{
    const CommandFailureCase& c = GetParam();
    const std::string original = "item,qty\npens,3\n";
    const std::string theirs = "item,qty\ntheir pens,30\n";
    const fs::path path = file("stock.csv", original);
    fs::path target = folder() / "out.csv";
    switch (c.failure) {
    case Failure::nameTakenMeanwhile: break;
    case Failure::writtenIntoMeanwhile:
        writeBytes(target, "item,qty\nchosen over,1\n");
        fs::create_hard_link(target, folder() / "second link.csv");
        break;
    case Failure::fullDisk:
        small = folder() / "small";
        fs::create_directory(small);
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=128k") != 0) {
            small.clear();
            GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
        }
        target = small / "out.csv";
        break;
    }
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, c.failure == Failure::fullDisk ? std::string(256 << 10, 'x') : std::string("4"));
    settle();
    std::atomic<bool> acted = false;
    setWriterStepHook([&](WriterStep step) {
        if (c.failure == Failure::nameTakenMeanwhile && step == WriterStep::started && !acted.exchange(true)) {
            writeBytes(folder() / ".theirs", theirs);
            fs::rename(folder() / ".theirs", target);
        }
        if (c.failure == Failure::writtenIntoMeanwhile && step == WriterStep::overwriting && !acted.exchange(true))
            writeBytes(target, theirs);
    });
    const ChosenFile chosen{target, "public.csv"};
    EXPECT_FALSE(c.command == Command::saveAs ? savedAsAtOnce(*document, chosen)
                                              : exportedAtOnce(*document, chosen, SerializerRenderOptions::csv()));
    setWriterStepHook({});
    EXPECT_EQ(acted.load(), c.failure != Failure::fullDisk) << "the other program acted";

    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText,
              c.command == Command::saveAs ? savedTitle("out.csv")
                                           : "The table wasn\u2019t exported to \u201Cout.csv\u201D.");
    const std::string& text = asks.alerts[0].informativeText;
    EXPECT_TRUE(text.ends_with(std::string(" ") + c.advice)) << text;
    EXPECT_EQ(document->fileURL(), path) << "the document stays the file it was";
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandFailure, ::testing::ValuesIn(commandFailureCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
