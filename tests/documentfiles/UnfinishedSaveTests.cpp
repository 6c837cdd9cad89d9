#include "DocumentFilesTestSupport.h"

#include "HeldToFileModes.h"

#include "documentfiles/DocumentController.h"
#include "files/saves/InPlaceSaves.h"
#include "files/writing/FileWriting.h"
#include "PipeReaderWatch.h"
#include "RunningApplication.h"
#include "shell/AppDelegate.h"
#include "StoppedWrites.h"
#include "TestCaseNames.h"
#include "utilities/VisibleText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

const std::string oldTable = "item,qty\n" + std::string(3 << 20, 'o') + ",1\n";
const std::string newTable = "item,qty\n" + std::string(3 << 20, 'n') + ",2\n";

// Saves in place keep their records in a state folder of the test's own.
class UnfinishedSaves : public DocumentFilesTest {
protected:
    void SetUp() override
    {
        path = file("shared.csv", oldTable);
        fs::create_hard_link(path, folder() / "linked.csv");
    }

    // A save in place of the new table that stops at the step, as when the program is killed there.
    void saveStoppedAt(WriterStep stop, const fs::path& file = {})
    {
        ASSERT_TRUE(writeStoppedAt(stop, file.empty() ? path : file, newTable, {.recordsFolder = saveRecordsFolder()}))
            << "the writer never reached the step";
    }

    fs::path path;
};

const std::string unfinishedTitle = "The file \u201Cshared.csv\u201D was not saved completely.";

TEST_F(UnfinishedSaves, OpeningAFileLeftHalfWrittenOffersTheCopyFromBeforeTheSave)
{
    saveStoppedAt(WriterStep::overwriting);
    ASSERT_NE(fileBytes(path), oldTable);
    asks.answers = {0}; // "Restore Copy"
    documents().openDocument(path, "public.csv");
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    EXPECT_EQ(asks.alerts[0].buttons, (std::vector<std::string>{"Restore Copy", "Keep File As It Is"}));
    // Opened once the copy is back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    TableDocument* document = documents().documentForFile(path);
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), oldTable) << "restored into the same file";
    EXPECT_EQ(document->store().state()->selectedTable()->table().cellData(Index(2), Index(1)), CellData::text("1"));
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
}

// The file may hold parts of two versions: the copy from before the save is the only whole one,
// so keeping the file keeps the copy too, where the question said.
TEST_F(UnfinishedSaves, KeepingTheFileAsItIsKeepsTheCopyAside)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::string halfWritten = fileBytes(path);
    asks.answers = {1}; // "Keep File As It Is"
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    const fs::path kept = saveRecordsFolder() / "kept";
    EXPECT_EQ(asks.alerts[0].informativeText,
              "The program stopped while it wrote the file over itself, so the file may hold parts of two versions. "
              "A copy from before the save was kept. Do you want to restore that copy? If you keep the file as it "
              "is, the copy is kept in the folder \u201C"
                  + visibletext::withVisibleControls(kept.native()) + "\u201D.");
    EXPECT_EQ(fileBytes(path), halfWritten);
    EXPECT_EQ(fileBytes(kept / "shared.csv"), oldTable);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"});
    EXPECT_EQ(asks.alerts.size(), 1u);
}

TEST_F(UnfinishedSaves, AFileThatHoldsAllOfItsNewContentsOpensWithoutAQuestion)
{
    saveStoppedAt(WriterStep::overwritten);
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    EXPECT_TRUE(asks.titles().empty());
    EXPECT_EQ(fileBytes(path), newTable);
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

TEST_F(UnfinishedSaves, TheStartOpensEachFileLeftHalfWrittenWithItsQuestion)
{
    saveStoppedAt(WriterStep::recorded);
    asks.answers = {0};
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    EXPECT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(path), oldTable);
}

// Restore Copy puts the copy back on a worker: the event loop turns while the file is written
// (the write waits for a turn of it), and the file opens once the copy is back.
TEST_F(UnfinishedSaves, RestoreCopyWritesWhileTheEventLoopTurns)
{
    saveStoppedAt(WriterStep::overwriting);
    std::atomic<bool> writing = false, turned = false, sawATurn = false;
    setWriterStepHook([&](WriterStep step) {
        if (step != WriterStep::rendered)
            return;
        writing = true;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!turned && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sawATurn = turned.load();
    });
    const std::shared_ptr<void> unhook(nullptr, [](void*) { setWriterStepHook({}); });
    asks.answers = {0}; // "Restore Copy"
    documents().openDocument(path, "public.csv");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            turned = writing.load();
            return documents().documentForFile(path) != nullptr;
        },
        60'000));
    EXPECT_TRUE(sawATurn) << "the window's event loop stood still while the copy was written";
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_EQ(cellText(*documents().documentForFile(path), 2, 1), "1");
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

// A record of a size no file has, as a damaged disk or another program may leave it: the start
// keeps it aside with its copy and says where, at this start only; the file opens as it is.
TEST_F(UnfinishedSaves, TheStartKeepsARecordThatDoesNotReadAside)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::string halfWritten = fileBytes(path);
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u);
    const InPlaceSave save = saves[0];
    // Its first line with that size, and the path after it.
    std::string record = fileBytes(save.record);
    const std::size_t sizeStart = record.find(' ', record.find(' ', record.find(' ') + 1) + 1) + 1;
    record.replace(sizeStart, record.find(' ', sizeStart) - sizeStart, "18446744073709551615");
    record = record.substr(0, record.find('\n') + 1) + path.native();
    writeBytes(save.record, record);

    documents().reopenUnfinishedSaves();
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"A record of a save that did not end cannot be read."});
    const fs::path kept = saveRecordsFolder() / "kept";
    EXPECT_NE(asks.alerts[0].informativeText.find("\u201C" + visibletext::withVisibleControls(kept.native()) + "\u201D"),
              std::string::npos)
        << asks.alerts[0].informativeText;
    EXPECT_EQ(fileBytes(kept / save.record.filename()), record);
    EXPECT_EQ(fileBytes(kept / save.backup.filename()), oldTable);
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"});
    EXPECT_EQ(documents().documentForFile(path), nullptr) << "no save to open it for";
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    EXPECT_EQ(fileBytes(path), halfWritten);
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.alerts.size(), 1u) << "told once";
}

const std::string copyGoneTitle = "The copy of the file \u201Cshared.csv\u201D from before its last save is gone.";

// What was put in place of the copy from before the save since the program stopped.
struct GoneCopyCase {
    const char* name;
    std::function<void(const fs::path& copy)> since;
};

const GoneCopyCase goneCopyCases[] = {
    // By the user, or a cleaner of old files.
    {"removed", [](const fs::path& copy) { fs::remove(copy); }},
    {"a pipe", [](const fs::path& copy) {
         fs::remove(copy);
         ASSERT_EQ(::mkfifo(copy.c_str(), 0600), 0);
     }},
    {"a folder", [](const fs::path& copy) {
         fs::remove(copy);
         fs::create_directory(copy);
     }},
};

// A save stopped midway whose copy is gone since: nothing is left to restore or keep aside, so the
// start says so once, forgets the save and opens the file as it is, without a look inside what
// stands in the copy's place (a pipe there would be waited on for ever).
class CopyGoneSinceTheSave : public UnfinishedSaves, public ::testing::WithParamInterface<GoneCopyCase> {
protected:
    void SetUp() override
    {
        UnfinishedSaves::SetUp();
        saveStoppedAt(WriterStep::overwriting);
        halfWritten = fileBytes(path);
        const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
        ASSERT_EQ(saves.size(), 1u);
        save = saves[0];
        GetParam().since(save.backup);
        if (fs::is_fifo(save.backup))
            pipeWatch.emplace(save.backup);
    }

    void expectToldOnceAndTheFileOpenAsItIs()
    {
        ASSERT_EQ(asks.titles(), std::vector<std::string>{copyGoneTitle});
        EXPECT_EQ(asks.alerts[0].informativeText,
                  "The program stopped while it wrote the file over itself, and the copy it kept from before that save "
                  "has been removed since, so it cannot be restored. Nothing was written to the file: it is left as it "
                  "is, and may hold parts of two versions.");
        EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
        EXPECT_EQ(fileBytes(path), halfWritten);
        EXPECT_EQ(fileBytes(folder() / "linked.csv"), halfWritten);
        EXPECT_NE(documents().documentForFile(path), nullptr);
        EXPECT_FALSE(fs::exists(save.record));
        EXPECT_FALSE(fs::exists(saveRecordsFolder() / "kept")) << "no copy to keep";
        documents().reopenUnfinishedSaves();
        EXPECT_EQ(asks.alerts.size(), 1u) << "told once";
        EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
        if (pipeWatch)
            EXPECT_FALSE(pipeWatch->sawAReader()) << "the pipe in the copy's place was opened";
    }

    std::string halfWritten;
    InPlaceSave save;
    std::optional<PipeReaderWatch> pipeWatch;
};

TEST_P(CopyGoneSinceTheSave, TheStartSaysSoOnce)
{
    documents().reopenUnfinishedSaves();
    expectToldOnceAndTheFileOpenAsItIs();
}

TEST_P(CopyGoneSinceTheSave, OpeningTheFileSaysSoOnce)
{
    EXPECT_NE(documents().openDocument(path, "public.csv"), nullptr);
    expectToldOnceAndTheFileOpenAsItIs();
}

INSTANTIATE_TEST_SUITE_P(Cases, CopyGoneSinceTheSave, ::testing::ValuesIn(goneCopyCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The file is gone as well: the start still says so once, and the file cannot be opened.
TEST_F(UnfinishedSaves, ACopyGoneWithItsFileIsToldOnce)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u);
    fs::remove(saves[0].backup);
    fs::remove(path);
    documents().reopenUnfinishedSaves();
    ASSERT_FALSE(asks.alerts.empty());
    EXPECT_EQ(asks.titles().front(), copyGoneTitle);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_TRUE(documents().documents().empty());
    const std::size_t told = asks.alerts.size();
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.alerts.size(), told) << "told once";
}

const std::string removedTitle = "The file \u201Cshared.csv\u201D was removed since it was last saved.";

// What stands under the file's name since the program stopped, where no file does.
struct GoneFileCase {
    const char* name;
    std::function<void(const fs::path& file)> since;
};

const GoneFileCase goneFileCases[] = {
    {"removed", [](const fs::path& file) { fs::remove(file); }},
    {"a folder", [](const fs::path& file) {
         fs::remove(file);
         fs::create_directory(file);
     }},
    {"a pipe", [](const fs::path& file) {
         fs::remove(file);
         ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
     }},
    {"a link to nothing", [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink(file.parent_path() / "nothing.csv", file);
     }},
};

// A save stopped midway whose file is gone since while its copy is intact: the copy is the only
// version left, so it is kept aside like every other kept copy, the user is told once where (with
// Open Copy), and the record goes: no later start asks again, or says the file cannot be opened.
class FileGoneSinceTheSave : public UnfinishedSaves, public ::testing::WithParamInterface<GoneFileCase> {
protected:
    void SetUp() override
    {
        UnfinishedSaves::SetUp();
        saveStoppedAt(WriterStep::overwriting);
        GetParam().since(path);
        if (fs::is_fifo(path))
            pipeWatch.emplace(path);
    }

    const fs::path kept() const { return saveRecordsFolder() / "kept" / "shared.csv"; }

    std::optional<PipeReaderWatch> pipeWatch;
};

TEST_P(FileGoneSinceTheSave, TheStartSaysOnceWhereTheCopyIsKept)
{
    documents().reopenUnfinishedSaves();
    ASSERT_EQ(asks.titles(), std::vector<std::string>{removedTitle});
    EXPECT_EQ(asks.alerts[0].informativeText,
              "The program stopped while it wrote the file over itself, and the file is no longer there. The copy "
              "from before the save is kept at \u201C"
                  + visibletext::withVisibleControls(kept().native()) + "\u201D.");
    EXPECT_EQ(asks.alerts[0].buttons, (std::vector<std::string>{"OK", "Open Copy"}));
    EXPECT_EQ(asks.alerts[0].escapeButton, 0u);
    EXPECT_EQ(fileBytes(kept()), oldTable);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"});
    EXPECT_TRUE(documents().documents().empty());
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.alerts.size(), 1u) << "told once";
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    if (pipeWatch)
        EXPECT_FALSE(pipeWatch->sawAReader()) << "the pipe in the file's place was opened";
}

INSTANTIATE_TEST_SUITE_P(Cases, FileGoneSinceTheSave, ::testing::ValuesIn(goneFileCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(UnfinishedSaves, OpenCopyOpensTheCopyOfAFileRemovedSinceTheSave)
{
    saveStoppedAt(WriterStep::overwriting);
    fs::remove(path);
    asks.answers = {1}; // "Open Copy"
    documents().reopenUnfinishedSaves();
    ASSERT_EQ(asks.titles(), std::vector<std::string>{removedTitle});
    TableDocument* copy = documents().documentForFile(saveRecordsFolder() / "kept" / "shared.csv");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cellText(*copy, 2, 1), "1");
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_FALSE(fs::exists(path));
}

// The copy removed while the question is up: Restore Copy says it is gone, as the start would
// have, and the file opens as it is.
TEST_F(UnfinishedSaves, RestoringACopyRemovedWhileTheQuestionWasUpSaysItIsGone)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::string halfWritten = fileBytes(path);
    asks.answerLater = true;
    documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u);
    fs::remove(saves[0].backup);
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks.alerts.size() > 1 || !alerts.alerts.empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    EXPECT_EQ(asks.titles(), (std::vector<std::string>{unfinishedTitle, copyGoneTitle}));
    asks.answer(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(path), halfWritten);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(asks.alerts.size(), 2u);
}

// Restore Copy answered, and another file put under the name before the copy went back (by a
// checkout, or another program): nothing is written, the copy is kept aside and the user is told
// where in a question of its own; what waited for the answer goes on once that is answered.
TEST_F(UnfinishedSaves, ARestoreRefusedForAnotherFileUnderTheNameSaysWhereTheCopyIsKept)
{
    saveStoppedAt(WriterStep::overwriting);
    asks.answerLater = true;
    documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    const std::string freshTable = "item,qty\nfresh,29\n";
    writeBytes(folder() / "made.csv", freshTable);
    fs::rename(folder() / "made.csv", path);
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks.alerts.size() > 1 || !alerts.alerts.empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    const fs::path kept = saveRecordsFolder() / "kept" / "shared.csv";
    ASSERT_EQ(asks.titles(), (std::vector<std::string>{unfinishedTitle, "The file \u201Cshared.csv\u201D wasn\u2019t restored."}));
    EXPECT_EQ(asks.alerts[1].informativeText,
              "Its name now leads to another file, put there since the save stopped, so nothing was written: that "
              "file is left as it is. The copy from before the save is kept at \u201C"
                  + visibletext::withVisibleControls(kept.native()) + "\u201D.");
    EXPECT_EQ(asks.alerts[1].buttons, (std::vector<std::string>{"OK", "Open Copy"}));
    EXPECT_EQ(asks.alerts[1].escapeButton, 0u);
    EXPECT_EQ(fileBytes(path), freshTable);
    EXPECT_EQ(fileBytes(kept), oldTable);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(documents().documentForFile(path), nullptr) << "the open waits for the answer";
    asks.answer(1); // "Open Copy"
    QCoreApplication::processEvents();
    EXPECT_EQ(asks.alerts.size(), 2u) << "nothing more to ask";
    TableDocument* document = documents().documentForFile(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 1, 1), "fresh");
    TableDocument* copy = documents().documentForFile(kept);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(cellText(*copy, 2, 1), "1");
    EXPECT_TRUE(alerts.alerts.empty());
}

// Restore Copy answered on a disk that has filled up since: the restore says why it failed, as a
// save that fails does, keeps the copy and its record, and asks again; once there is room, the
// copy goes back.
TEST_F(UnfinishedSaves, ARestoreOnAFullDiskSaysWhyAndKeepsTheCopy)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const std::shared_ptr<void> unmount(nullptr, [&](void*) { ::umount2(small.c_str(), MNT_DETACH); });
    const fs::path shared = small / "shared.csv";
    const std::string& before = oldTable;
    writeBytes(shared, before);
    fs::create_hard_link(shared, small / "linked.csv");
    saveStoppedAt(WriterStep::overwriting, shared);
    // The rest of the disk filled.
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        const std::string block(64 << 10, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())))
            filler.flush();
    }
    const std::string halfWritten = fileBytes(shared);
    asks.answerLater = true;
    documents().openDocument(shared, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks.alerts.size() > 1 || !alerts.alerts.empty(); }, 60'000));
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    ASSERT_EQ(asks.titles(), (std::vector<std::string>{unfinishedTitle, "The file \u201Cshared.csv\u201D wasn\u2019t restored."}));
    EXPECT_EQ(asks.alerts[1].informativeText,
              "There is not enough space on the disk. The copy from before the save is kept, and you are asked again "
              "whether to restore it.");
    EXPECT_EQ(asks.alerts[1].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(fileBytes(shared), halfWritten);
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u) << "the record stays";
    EXPECT_EQ(fileBytes(saves[0].backup), before) << "the copy stays";
    EXPECT_EQ(documents().documentForFile(shared), nullptr) << "the open waits for the answer";

    fs::remove(small / "filler");
    asks.answer(0); // OK: the question comes again
    ASSERT_EQ(asks.titles().size(), 3u);
    EXPECT_EQ(asks.titles()[2], unfinishedTitle);
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(shared) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(shared), before);
    EXPECT_EQ(fileBytes(small / "linked.csv"), before);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(asks.alerts.size(), 3u);
    EXPECT_TRUE(alerts.alerts.empty());
}

// A restore of the copy stopped at a step of its write, as when the program is killed there.
struct StoppedRestoreCase {
    const char* name;
    WriterStep step;
};

const StoppedRestoreCase stoppedRestoreCases[] = {
    {"before the file is copied", WriterStep::rendered},
    {"once the file is copied", WriterStep::copied},
    {"once the restore is recorded", WriterStep::recorded},
    {"partly written", WriterStep::overwriting},
    {"wholly written", WriterStep::overwritten},
};

// Restore Copy answered, and the program stopped while it put the copy back: the next start takes
// the restore up again from the copy from before the save, with one question, and the file the
// save left half-written is never offered as the copy to restore.
class RestoreStoppedMidway : public UnfinishedSaves, public ::testing::WithParamInterface<StoppedRestoreCase> {
protected:
    void SetUp() override
    {
        UnfinishedSaves::SetUp();
        saveStoppedAt(WriterStep::overwriting);
        // Two blocks of the new contents written, as a save stopped later in its write leaves it: a
        // restore stopped after its first block then leaves the old contents, the new, and the old.
        const std::string written = newTable.substr(0, 2 << 20);
        std::fstream(path, std::ios::in | std::ios::out | std::ios::binary).write(written.data(), std::streamsize(written.size()));
        ASSERT_EQ(fileBytes(path), written + oldTable.substr(written.size()));
        ASSERT_TRUE(restoreStoppedAt(GetParam().step, saveRecordsFolder())) << "the restore never reached the step";
        leftByTheRestore = fileBytes(path);
    }

    std::string leftByTheRestore;
};

TEST_P(RestoreStoppedMidway, TheNextStartAsksOnceAndRestoresTheCopyFromBeforeTheSave)
{
    asks.answers = {0}; // "Restore Copy"
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), oldTable) << "restored into the same file";
    EXPECT_EQ(cellText(*documents().documentForFile(path), 2, 1), "1");
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
}

TEST_P(RestoreStoppedMidway, KeepingTheFileKeepsTheCopyFromBeforeTheSaveAside)
{
    asks.answers = {1}; // "Keep File As It Is"
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    const fs::path kept = saveRecordsFolder() / "kept";
    EXPECT_EQ(folderEntries(kept), std::vector<std::string>{"shared.csv"});
    EXPECT_EQ(fileBytes(kept / "shared.csv"), oldTable);
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"});
    EXPECT_EQ(fileBytes(path), leftByTheRestore);
    EXPECT_NE(documents().documentForFile(path), nullptr);
}

// Taken up again and stopped again at the same step: still restored from the copy from before the save.
TEST_P(RestoreStoppedMidway, StoppedTwiceItIsStillRestoredFromTheCopyFromBeforeTheSave)
{
    ASSERT_TRUE(restoreStoppedAt(GetParam().step, saveRecordsFolder())) << "the restore was not taken up again";
    asks.answers = {0}; // "Restore Copy"
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreStoppedMidway, ::testing::ValuesIn(stoppedRestoreCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The file the save was made for is there but cannot be read: what it holds cannot be told, so
// nothing is written or moved; the user is told so, and asked once the file can be read.
TEST_F(UnfinishedSaves, AFileThatCannotBeReadIsToldOfAndAskedAboutOnceItCanBe)
{
    saveStoppedAt(WriterStep::overwriting);
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u);
    fs::permissions(path, fs::perms::none);
    {
        const HeldToFileModes held;
        documents().reopenUnfinishedSaves();
    }
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"The file \u201Cshared.csv\u201D can\u2019t be read."});
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(fileBytes(saves[0].backup), oldTable) << "the copy stays where it is";
    EXPECT_TRUE(fs::exists(saves[0].record)) << "the record stays";
    EXPECT_FALSE(fs::exists(saveRecordsFolder() / "kept"));
    EXPECT_TRUE(documents().documents().empty());
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    asks.answers = {0}; // "Restore Copy"
    documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles().size(), 2u);
    EXPECT_EQ(asks.titles()[1], unfinishedTitle);
    ASSERT_TRUE(QTest::qWaitFor([&] { return documents().documentForFile(path) != nullptr; }, 60'000));
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

// Which of a start's two alerts is answered first: that the file named couldn't be opened, or
// that it was removed since its save stopped.
struct AnswerOrderCase {
    const char* name;
    std::vector<std::string> titles;
};

const std::string notOpenedTitle = "The file \u201Cshared.csv\u201D couldn\u2019t be opened.";

const AnswerOrderCase answerOrderCases[] = {
    {"the record's first", {removedTitle, notOpenedTitle}},
    {"the file's first", {notOpenedTitle, removedTitle}},
};

// Started on a file removed since its save stopped, with no window of its own: the program runs
// on while either alert is up, and ends once the last one is answered, whichever that is.
class StartOnAFileRemovedSinceTheSave : public RunningApplication,
                                        public ::testing::WithParamInterface<AnswerOrderCase> {
protected:
    static QMessageBox* shownAlert(const std::string& title)
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible() && box->text().toStdString() == title)
                return box;
        return nullptr;
    }
};

TEST_P(StartOnAFileRemovedSinceTheSave, EndsOnceTheLastAlertIsAnswered)
{
    const fs::path path = file("shared.csv", oldTable);
    fs::create_hard_link(path, folder() / "linked.csv");
    ASSERT_TRUE(writeStoppedAt(WriterStep::overwriting, path, newTable, {.recordsFolder = saveRecordsFolder()}));
    fs::remove(path);
    ASSERT_TRUE(QGuiApplication::quitOnLastWindowClosed());

    // As the program starts: once its event loop runs, the files named, then the saves left.
    QTimer::singleShot(0, [&] {
        delegate.openArguments({path.string()});
        delegate.documents().reopenUnfinishedSaves();
    });
    std::size_t answered = 0;
    bool ranOnAfterTheFirst = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (answered == 2 || (answered == 0 && !(shownAlert(GetParam().titles[0]) && shownAlert(GetParam().titles[1]))))
            return;
        if (answered == 1 && !ranOnAfterTheFirst) {
            // A turn of the event loop after the first answer: the program runs on.
            ranOnAfterTheFirst = true;
            return;
        }
        QMessageBox* box = shownAlert(GetParam().titles[answered]);
        if (!box)
            return;
        QApplication::setActiveWindow(box);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        ++answered;
    });
    answering.start(50);
    QTimer::singleShot(60'000, [] { QCoreApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0) << "the program ran on without a window";
    EXPECT_EQ(answered, 2u) << "the program ended while an alert was up";
    EXPECT_TRUE(ranOnAfterTheFirst);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartOnAFileRemovedSinceTheSave, ::testing::ValuesIn(answerOrderCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The program started on the file, as `coravelle shared.csv` starts it: the files named on the
// command line open first, then the start looks for the saves that never ended. Its unexpected
// errors are the fixture's recorded alerts.
class StartOnAFileLeftHalfWritten : public UnfinishedSaves {
protected:
    StartOnAFileLeftHalfWritten()
    {
        delegate.setMakeDocuments([this](const ShellServices&, std::function<void(QMainWindow&)> prepareWindow)
                                      -> std::unique_ptr<OpensDocuments> {
            return std::make_unique<DocumentController>(
                DocumentEnvironment{environment().shell, asks, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells},
                std::move(prepareWindow));
        });
        delegate.applicationWillFinishLaunching();
    }

    void startOn(const fs::path& file)
    {
        delegate.openArguments({file.string()});
        delegate.documents().reopenUnfinishedSaves();
    }
    TableDocument* documentOf(const fs::path& file)
    {
        return dynamic_cast<DocumentController&>(delegate.documents()).documentForFile(file);
    }

    AppDelegate delegate{temporaryHome()};
};

// The start that names the file, the start's own look for unfinished saves and a later start
// handing the file over while the question is up ask one question between them; its answer holds
// for all of them.
TEST_F(StartOnAFileLeftHalfWritten, AsksOneQuestionWhoeverOpensTheFile)
{
    saveStoppedAt(WriterStep::overwriting);
    asks.answerLater = true;
    startOn(path);
    delegate.openArguments({(folder() / "linked.csv").string()}); // a later start, by the other name
    delegate.openArguments({path.string()});
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return documentOf(path) && !documentOf(path)->isReading(); }, 60'000));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    EXPECT_TRUE(alerts.alerts.empty()) << "the question's answer holds for every open that waited for it";
    EXPECT_EQ(fileBytes(path), oldTable);
    EXPECT_EQ(cellText(*documentOf(path), 2, 1), "1");
    EXPECT_EQ(dynamic_cast<DocumentController&>(delegate.documents()).documents().size(), 1u);
    EXPECT_TRUE(folderEntries(saveRecordsFolder()).empty());
}

const std::string replacedTitle = "The file \u201Cshared.csv\u201D was replaced since it was last saved.";
// A file of its own put under the name after the save stopped, as a restore from a backup or a
// checkout does.
const std::string freshTable = "item,qty\nfresh,29\n";

class ReplacedSinceTheSave : public UnfinishedSaves {
protected:
    void SetUp() override
    {
        UnfinishedSaves::SetUp();
        saveStoppedAt(WriterStep::overwriting);
        const fs::path made = folder() / "made.csv";
        writeBytes(made, freshTable);
        fs::rename(made, path);
    }

    const fs::path kept() const { return saveRecordsFolder() / "kept" / "shared.csv"; }
};

TEST_F(ReplacedSinceTheSave, OpeningItKeepsTheFileAndSaysWhereTheCopyIs)
{
    // Unanswered: the question's default.
    TableDocument* document = documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{replacedTitle});
    const DocumentAlert& alert = asks.alerts[0];
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Keep File As It Is", "Open Copy"}));
    EXPECT_EQ(alert.escapeButton, 0u);
    EXPECT_NE(alert.informativeText.find("\u201C" + visibletext::withVisibleControls(kept().native()) + "\u201D"), std::string::npos)
        << alert.informativeText;
    EXPECT_EQ(fileBytes(path), freshTable);
    EXPECT_EQ(fileBytes(kept()), oldTable);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 1, 1), "fresh");
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"});
}

// Where the copy cannot be moved out of its save, the question names it where it is, once.
TEST_F(ReplacedSinceTheSave, ACopyThatCannotBeMovedIsNamedWhereItIs)
{
    writeBytes(saveRecordsFolder() / "kept", "a file where the folder of kept copies goes");
    TableDocument* document = documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{replacedTitle});
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_NE(asks.alerts[0].informativeText.find(visibletext::withVisibleControls(saves[0].backup.native())),
              std::string::npos)
        << asks.alerts[0].informativeText;
    EXPECT_EQ(fileBytes(saves[0].backup), oldTable);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(fileBytes(path), freshTable);
}

// Through the dialog the user sees: Return takes its default, which keeps the file.
TEST_F(ReplacedSinceTheSave, ReturnOnTheShownQuestionKeepsTheFile)
{
    DialogsAskUser dialogs;
    const DocumentEnvironment recorded = environment();
    DocumentController shown(
        DocumentEnvironment{recorded.shell, dialogs, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells}, nullptr);
    EXPECT_EQ(shown.openDocument(path, "public.csv"), nullptr) << "opened once answered";
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), replacedTitle);
    std::vector<std::string> buttons;
    for (QAbstractButton* button : box->buttons())
        buttons.push_back(button->text().toStdString());
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (std::vector<std::string>{"Keep File As It Is", "Open Copy"}));
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text().toStdString(), "Keep File As It Is");
    QApplication::setActiveWindow(box);
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr);
    TableDocument* document = shown.documentForFile(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 1, 1), "fresh");
    EXPECT_EQ(shown.documents().size(), 1u);
    EXPECT_EQ(fileBytes(path), freshTable);
    EXPECT_EQ(fileBytes(kept()), oldTable);
}

TEST_F(ReplacedSinceTheSave, OpenCopyOpensTheKeptCopyBesideTheFile)
{
    asks.answers = {1}; // "Open Copy"
    TableDocument* document = documents().openDocument(path, "public.csv");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 1, 1), "fresh");
    TableDocument* copy = documents().documentForFile(kept());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->store().state()->selectedTable()->table().cellData(Index(2), Index(1)), CellData::text("1"));
    EXPECT_EQ(fileBytes(path), freshTable);
}

TEST_F(ReplacedSinceTheSave, TheStartTellsOfItAndLeavesItAsItIs)
{
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{replacedTitle});
    EXPECT_EQ(fileBytes(path), freshTable);
    EXPECT_EQ(fileBytes(kept()), oldTable);
    EXPECT_NE(documents().documentForFile(path), nullptr);
    // Told once.
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.alerts.size(), 1u);
}

// Another program wrote the file over after the save stopped, in the same file and to the same
// length, as `cp newer.csv shared.csv` does: the file holds neither what the save wrote nor what it
// left of the old contents, so it is kept as it is, like a file put under the name, and the copy
// is kept aside.
class WrittenOverSinceTheSave : public UnfinishedSaves {
protected:
    void SetUp() override
    {
        UnfinishedSaves::SetUp();
        saveStoppedAt(WriterStep::overwriting);
        const std::size_t length = fileBytes(path).size();
        newer = "item,qty\n" + std::string(length - std::string("item,qty\n,3\n").size(), 'w') + ",3\n";
        ASSERT_EQ(newer.size(), length);
        const struct stat before = statusOf(path);
        writeBytes(path, newer);
        ASSERT_EQ(statusOf(path).st_ino, before.st_ino) << "the same file";
    }

    static struct stat statusOf(const fs::path& file)
    {
        struct stat status {};
        ::stat(file.c_str(), &status);
        return status;
    }
    const fs::path kept() const { return saveRecordsFolder() / "kept" / "shared.csv"; }

    std::string newer;
};

TEST_F(WrittenOverSinceTheSave, OpeningItKeepsTheFileAndSaysWhereTheCopyIs)
{
    // Unanswered: the question's default.
    TableDocument* document = documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{replacedTitle});
    EXPECT_EQ(asks.alerts[0].escapeButton, 0u);
    EXPECT_EQ(fileBytes(path), newer);
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), newer);
    EXPECT_EQ(fileBytes(kept()), oldTable);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 2, 1), "3");
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
}

// Through the dialog the user sees: Return keeps the newer contents.
TEST_F(WrittenOverSinceTheSave, ReturnOnTheShownQuestionKeepsTheFile)
{
    DialogsAskUser dialogs;
    const DocumentEnvironment recorded = environment();
    DocumentController shown(
        DocumentEnvironment{recorded.shell, dialogs, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells}, nullptr);
    shown.openDocument(path, "public.csv");
    auto* box = shownDialog<QMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), replacedTitle);
    QApplication::setActiveWindow(box);
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownDialog<QMessageBox>(), nullptr);
    EXPECT_EQ(fileBytes(path), newer);
    EXPECT_EQ(fileBytes(kept()), oldTable);
    TableDocument* document = shown.documentForFile(path);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(cellText(*document, 2, 1), "3");
}

// A records folder that takes no copy of a file rewritten in place: the failure names that
// folder, not the file's own, which takes files.
TEST_F(UnfinishedSaves, ASavesFolderThatTakesNoCopyIsNamedInTheFailure)
{
    const fs::path state = stateFolder();
    if (::mount("tmpfs", state.c_str(), "tmpfs", MS_RDONLY, "") != 0)
        GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
    {
        auto document = openedDocument(path, "public.csv");
        changeCell(*document, 2, 1, "2");
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
    }
    ::umount2(state.c_str(), MNT_DETACH);
    EXPECT_EQ(fileBytes(path), oldTable);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Cshared.csv\u201D couldn\u2019t be saved."});
    EXPECT_EQ(asks.alerts[0].informativeText,
              "Before the file is written over itself, a copy of it is kept in the folder \u201C"
                  + visibletext::withVisibleControls(saveRecordsFolder().native())
                  + "\u201D, which doesn\u2019t let you add files. Make that folder writable for you, then save again.");
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
}

// A file where the records folder should be: the failure says what stands there, for the user to
// move, rather than ask for a folder that cannot be made writable.
TEST_F(UnfinishedSaves, AFileWhereTheSavesFolderShouldBeIsNamedInTheFailure)
{
    fs::create_directories(saveRecordsFolder().parent_path());
    writeBytes(saveRecordsFolder(), "notes");
    {
        auto document = openedDocument(path, "public.csv");
        changeCell(*document, 2, 1, "2");
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
    }
    EXPECT_EQ(fileBytes(path), oldTable);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Cshared.csv\u201D couldn\u2019t be saved."});
    const std::string folder = visibletext::withVisibleControls(saveRecordsFolder().native());
    EXPECT_EQ(asks.alerts[0].informativeText,
              "Before the file is written over itself, a copy of it is kept in the folder \u201C" + folder
                  + "\u201D, but a file stands at \u201C" + folder + "\u201D, where a folder is needed. Move it away, "
                  "then save again.");
    EXPECT_EQ(fileBytes(saveRecordsFolder()), "notes");
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
}

// A failed save in place that put the file back is shown once; the file put back is no change
// on disk to ask about.
TEST_F(UnfinishedSaves, AFailedSaveInPlaceThatPutTheFileBackAsksNothingMore)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=256k") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const fs::path notes = small / "notes.csv";
    writeBytes(notes, "a\n1\n");
    fs::create_hard_link(notes, small / "linked.csv");
    {
        auto document = openedDocument(notes, "public.csv");
        changeCell(*document, 1, 1, std::string(150 << 10, 'x'));
        settle();
        EXPECT_FALSE(savedAtOnce(*document));
        EXPECT_EQ(fileBytes(notes), "a\n1\n");
        document->checkFileOnDisk();
        EXPECT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Cnotes.csv\u201D couldn\u2019t be saved."});
    }
    ::umount2(small.c_str(), MNT_DETACH);
}

// Restore Copy answered, and another program writes into the file, or puts another file under its
// name or takes it away, while the copy is written back over it: what it did cannot be kept from
// the restore, so the file may hold neither version. The restore says so, as a save met so does,
// and where the copy is kept; it never says that nothing was written.
enum class TheirWrite { rewrittenInPlace, renamedOver, removed };

struct RestoreMetCase {
    const char* name;
    TheirWrite write;
};

const RestoreMetCase restoreMetCases[] = {{"rewritten in place", TheirWrite::rewrittenInPlace},
                                          {"another file renamed over it", TheirWrite::renamedOver},
                                          {"removed", TheirWrite::removed}};

void PrintTo(const RestoreMetCase& c, std::ostream* out) { *out << c.name; }

class RestoreMetByAnotherProgram : public UnfinishedSaves, public ::testing::WithParamInterface<RestoreMetCase> {
protected:
    ~RestoreMetByAnotherProgram() override { setWriterStepHook({}); }
};

TEST_P(RestoreMetByAnotherProgram, SaysTheFileMayHoldNeitherVersionAndWhereTheCopyIs)
{
    const TheirWrite write = GetParam().write;
    saveStoppedAt(WriterStep::overwriting);
    const std::string theirs = "their 13 byte";
    std::atomic<bool> acted = false;
    setWriterStepHook([&](WriterStep step) {
        if (step != WriterStep::overwriting || acted.exchange(true))
            return;
        switch (write) {
        case TheirWrite::rewrittenInPlace: writeBytes(path, theirs); break;
        case TheirWrite::renamedOver:
            writeBytes(folder() / "made.csv", theirs);
            fs::rename(folder() / "made.csv", path);
            break;
        case TheirWrite::removed: fs::remove(path); break;
        }
    });
    asks.answerLater = true;
    documents().openDocument(path, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks.alerts.size() > 1 || !alerts.alerts.empty(); }, 60'000));
    setWriterStepHook({});
    EXPECT_TRUE(acted) << "the other program wrote while the copy was written back";
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    const fs::path kept = saveRecordsFolder() / "kept" / "shared.csv";
    ASSERT_EQ(asks.titles(),
              (std::vector<std::string>{unfinishedTitle, "The file \u201Cshared.csv\u201D wasn\u2019t restored."}));
    EXPECT_EQ(asks.alerts[1].informativeText,
              "While it was being written over, another program changed it or put something else under its name: "
              "it may hold neither version now, and it was not restored. The copy from before the save is kept at "
              "\u201C"
                  + visibletext::withVisibleControls(kept.native()) + "\u201D.");
    EXPECT_EQ(asks.alerts[1].buttons, (std::vector<std::string>{"OK", "Open Copy"}));
    EXPECT_EQ(asks.alerts[1].escapeButton, 0u);
    EXPECT_EQ(fileBytes(kept), oldTable);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
    switch (write) {
    case TheirWrite::rewrittenInPlace:
        // Their bytes, then what the restore went on to write after its first block.
        EXPECT_EQ(fileBytes(path).substr(0, theirs.size()), theirs);
        EXPECT_NE(fileBytes(path), oldTable);
        break;
    case TheirWrite::renamedOver: EXPECT_EQ(fileBytes(path), theirs) << "their file stays, byte for byte"; break;
    case TheirWrite::removed: EXPECT_FALSE(fs::exists(fs::symlink_status(path))); break;
    }
    asks.answer(0); // OK
    QCoreApplication::processEvents();
    EXPECT_EQ(asks.alerts.size(), 2u) << "nothing more to ask";
    EXPECT_EQ(documents().documentForFile(path) != nullptr, write != TheirWrite::removed)
        << "the file under the name opens as it is";
}

INSTANTIATE_TEST_SUITE_P(Cases, RestoreMetByAnotherProgram, ::testing::ValuesIn(restoreMetCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Restore Copy answered on a disk that has filled up since, while another program changes the
// file: the copy can no longer go back into it, and the restore says why it failed, without
// saying that another file took the name.
TEST_F(UnfinishedSaves, ARestoreThatFailsOnAFileChangedMeanwhileSaysWhy)
{
    const fs::path small = folder() / "small";
    fs::create_directory(small);
    if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=8m") != 0)
        GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    const std::shared_ptr<void> unmount(nullptr, [&](void*) { ::umount2(small.c_str(), MNT_DETACH); });
    const fs::path shared = small / "shared.csv";
    writeBytes(shared, oldTable);
    fs::create_hard_link(shared, small / "linked.csv");
    saveStoppedAt(WriterStep::overwriting, shared);
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        const std::string block(64 << 10, 'f');
        while (filler.write(block.data(), std::streamsize(block.size())))
            filler.flush();
    }
    const std::string theirs = "their 13 byte";
    std::atomic<bool> acted = false;
    setWriterStepHook([&](WriterStep step) {
        if (step != WriterStep::started || acted.exchange(true))
            return;
        // In place, over bytes the file has: no room is needed.
        std::fstream file(shared, std::ios::binary | std::ios::in | std::ios::out);
        file.write(theirs.data(), std::streamsize(theirs.size()));
    });
    const std::shared_ptr<void> unhook(nullptr, [](void*) { setWriterStepHook({}); });
    asks.answerLater = true;
    documents().openDocument(shared, "public.csv");
    ASSERT_EQ(asks.titles(), std::vector<std::string>{unfinishedTitle});
    asks.answer(0); // "Restore Copy"
    ASSERT_TRUE(QTest::qWaitFor([&] { return asks.alerts.size() > 1 || !alerts.alerts.empty(); }, 60'000));
    EXPECT_TRUE(acted);
    EXPECT_TRUE(alerts.alerts.empty()) << "not the report of an unexpected error";
    const fs::path kept = saveRecordsFolder() / "kept" / "shared.csv";
    ASSERT_EQ(asks.titles(),
              (std::vector<std::string>{unfinishedTitle, "The file \u201Cshared.csv\u201D wasn\u2019t restored."}));
    EXPECT_EQ(asks.alerts[1].informativeText,
              "There is not enough space on the disk. It is left as it is, and may hold parts of two versions. The "
              "copy from before the save is kept at \u201C"
                  + visibletext::withVisibleControls(kept.native()) + "\u201D.");
    EXPECT_EQ(asks.alerts[1].buttons, (std::vector<std::string>{"OK", "Open Copy"}));
    EXPECT_EQ(fileBytes(shared).substr(0, theirs.size()), theirs);
    EXPECT_EQ(fileBytes(kept), oldTable);
    EXPECT_TRUE(unfinishedSaves(saveRecordsFolder()).empty());
}

// A save in place that another program's write meets, where the folder of kept copies cannot be
// made: the failure is told as it happens, naming the copy where it stays. The next start tells
// of that copy as the copy of a save that failed, not as one of a save the program was stopped
// in, and moves it to the kept copies once it can.
TEST_F(UnfinishedSaves, TheCopyOfAFailedSaveLeftInTheSavesFolderIsToldOfAsSuch)
{
    fs::create_directories(saveRecordsFolder());
    writeBytes(saveRecordsFolder() / "kept", "a file where the folder of kept copies goes");
    const std::string theirs = "their 13 byte";
    {
        auto document = openedDocument(path, "public.csv");
        changeCell(*document, 2, 1, "2");
        settle();
        std::atomic<bool> acted = false;
        setWriterStepHook([&](WriterStep step) {
            if (step == WriterStep::overwriting && !acted.exchange(true))
                writeBytes(path, theirs);
        });
        EXPECT_FALSE(savedAtOnce(*document));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 60'000));
        setWriterStepHook({});
        ASSERT_TRUE(acted);
    }
    const std::string failedTitle = "The document \u201Cshared.csv\u201D couldn\u2019t be saved.";
    ASSERT_EQ(asks.titles(), std::vector<std::string>{failedTitle});
    const std::vector<InPlaceSave> saves = unfinishedSaves(saveRecordsFolder());
    ASSERT_EQ(saves.size(), 1u) << "the copy stays with its record";
    EXPECT_NE(asks.alerts[0].informativeText.find(visibletext::withVisibleControls(saves[0].backup.native())),
              std::string::npos)
        << asks.alerts[0].informativeText;
    const std::string left = fileBytes(path);

    fs::remove(saveRecordsFolder() / "kept");
    documents().reopenUnfinishedSaves();
    const fs::path kept = saveRecordsFolder() / "kept" / "shared.csv";
    ASSERT_EQ(asks.titles(),
              (std::vector<std::string>{
                  failedTitle, "The copy of the file \u201Cshared.csv\u201D from before a failed save is kept."}));
    EXPECT_EQ(asks.alerts[1].informativeText,
              "A save of the file failed, as you were told then, because another program changed it while it was "
              "being written over. The copy from before that save could not be put with the other kept copies then. "
              "It is kept at \u201C"
                  + visibletext::withVisibleControls(kept.native()) + "\u201D.");
    EXPECT_EQ(asks.alerts[1].buttons, (std::vector<std::string>{"OK", "Open Copy"}));
    EXPECT_EQ(fileBytes(kept), oldTable);
    EXPECT_EQ(fileBytes(path), left) << "the file is left as it is";
    EXPECT_NE(documents().documentForFile(path), nullptr);
    EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"}) << "nothing else is left";
    // Told once.
    documents().reopenUnfinishedSaves();
    EXPECT_EQ(asks.alerts.size(), 2u);
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
