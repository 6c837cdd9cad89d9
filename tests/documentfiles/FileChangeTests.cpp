#include "DocumentFilesTestSupport.h"
#include "TempFolder.h"
#include "TestCaseNames.h"

#include "documentfiles/DocumentFileWatcher.h"
#include "files/writing/FileWriting.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

#include <future>
#include <thread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>

namespace fs = std::filesystem;

namespace {

// Sets the file's modification time, as cp -p or a restore from a backup does.
void setModificationTime(const fs::path& path, std::int64_t seconds)
{
    const timeval times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimes(path.c_str(), times);
}

class FileChanges : public DocumentFilesTest {
protected:
    void SetUp() override
    {
        path = file("t.csv", "a\n1\n");
        document = openedDocument(path, "public.csv");
        giveWindow(*document).showWindow();
    }

    fs::path path;
    std::unique_ptr<TableDocument> document;
};

TEST_F(FileChanges, AnUneditedDocumentReloadsAndTellsTheUser)
{
    writeBytes(path, "a\n2\n");
    document->checkFileOnDisk();
    EXPECT_EQ(cellText(*document, 1, 1), "2");
    EXPECT_TRUE(asks.alerts.empty());
    ASSERT_EQ(notifications.delivered.size(), 1u);
    EXPECT_EQ(notifications.delivered[0].title, "Table Updated");
    EXPECT_EQ(notifications.delivered[0].informativeText, "New contents in t.csv.");
    // The reload is an edit that can be undone, and the document is as on disk.
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(document->undoManager().undoActionName(), "Replace Table");
    document->undoManager().undo();
    EXPECT_EQ(cellText(*document, 1, 1), "1");
    EXPECT_TRUE(document->isDocumentEdited());
}

TEST_F(FileChanges, AChangeThatMovesTheModificationTimeBackStillReloads)
{
    setModificationTime(path, 2'000'000'000);
    document->checkFileOnDisk(); // the older copy of the same bytes
    writeBytes(path, "a\n3\n");
    setModificationTime(path, 1'000'000'000);
    document->checkFileOnDisk();
    EXPECT_EQ(cellText(*document, 1, 1), "3");
}

TEST_F(FileChanges, OurOwnSavesNeverReload)
{
    changeCell(*document, 1, 1, "5");
    ASSERT_TRUE(savedAtOnce(*document));
    document->checkFileOnDisk();
    EXPECT_TRUE(notifications.delivered.empty());
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_NE(document->undoManager().undoActionName(), "Replace Table");
}

TEST_F(FileChanges, AnEditedDocumentAsksOnceAndIgnoringAdoptsThatVersion)
{
    changeCell(*document, 1, 1, "mine");
    settle();
    writeBytes(path, "a\ntheirs\n");
    asks.answers = {0}; // "Ignore File Changes"
    document->checkFileOnDisk();
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    EXPECT_TRUE(document->isDocumentEdited());
    document->checkFileOnDisk();
    settle();
    EXPECT_EQ(asks.alerts.size(), 1u);

    writeBytes(path, "a\nnewer\n");
    asks.answers = {1}; // "Reload File"
    document->checkFileOnDisk();
    EXPECT_EQ(asks.alerts.size(), 2u);
    EXPECT_EQ(cellText(*document, 1, 1), "newer");
    EXPECT_FALSE(document->isDocumentEdited());
}

// The file changed again while the question was up: ignoring covers every change seen until
// the answer, and nothing is asked again until the next one.
TEST_F(FileChanges, IgnoringCoversTheChangesMadeWhileTheQuestionWasUp)
{
    changeCell(*document, 1, 1, "mine");
    settle();
    asks.answerLater = true;
    writeBytes(path, "a\ntheirs\n");
    document->checkFileOnDisk();
    ASSERT_EQ(asks.unanswered.size(), 1u);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeBytes(path, "a\ntheirs again\n");
    document->checkFileOnDisk();
    EXPECT_EQ(asks.unanswered.size(), 1u) << "one question at a time";
    asks.answer(0); // "Ignore File Changes"
    settle();
    EXPECT_TRUE(asks.unanswered.empty()) << "asked again at once";
    document->checkFileOnDisk();
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeBytes(path, "a\nnewer\n");
    document->checkFileOnDisk();
    EXPECT_EQ(asks.alerts.size(), 2u) << "a later change asks again";
}

TEST_F(FileChanges, TheReloadQuestionsReturnKeyIgnoresAndItsEscapeKeyNeitherIgnoresNorReloads)
{
    const DocumentAlert alert = reloadAlert();
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Ignore File Changes", "Reload File"}));
    EXPECT_EQ(alert.escapeButton, std::nullopt);
    EXPECT_TRUE(alert.escapeCloses);
}

TEST_F(FileChanges, AnAutosaveAsksInsteadOfOverwritingAChangedFile)
{
    changeCell(*document, 1, 1, "mine");
    settle();
    writeBytes(path, "a\ntheirs\n");
    asks.answers = {std::nullopt};
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(fileBytes(path), "a\ntheirs\n");
}

// The reload question closed without a choice (Escape), asked by the autosave or by the check of
// the file: the check that waited for the answer, and any later one, asks nothing more of that
// change, but a save still asks before it writes over it, and a later change is asked about.
enum class AskedBy { autosave, check };

class AChangeAskedAboutWithoutAnAnswer : public FileChanges, public ::testing::WithParamInterface<AskedBy> {};

TEST_P(AChangeAskedAboutWithoutAnAnswer, IsNotAskedAboutAgainNorWrittenOver)
{
    changeCell(*document, 1, 1, "mine");
    settle();
    writeBytes(path, "a\ntheirs\n");
    asks.answerLater = true;
    if (GetParam() == AskedBy::autosave)
        document->autosave();
    else
        document->checkFileOnDisk();
    ASSERT_EQ(asks.unanswered.size(), 1u);
    // What the watcher heard of the change meanwhile is looked at once the question is answered.
    document->checkFileOnDisk();
    asks.answer(std::nullopt);
    settle();
    document->checkFileOnDisk();
    settle();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"}) << "the same change asked about again";

    asks.answerLater = false;
    asks.answers = {std::nullopt};
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), 2u) << "the save asks before writing over the change";
    EXPECT_EQ(fileBytes(path), "a\ntheirs\n");

    writeBytes(path, "a\ntheirs, later\n");
    document->checkFileOnDisk();
    EXPECT_EQ(asks.alerts.size(), 3u) << "a later change is asked about";
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    EXPECT_EQ(fileBytes(path), "a\ntheirs, later\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, AChangeAskedAboutWithoutAnAnswer, ::testing::Values(AskedBy::autosave, AskedBy::check),
                         [](const auto& info) { return info.param == AskedBy::autosave ? "Autosave" : "Check"; });

TEST_F(DocumentFilesTest, AFailingAutosaveIsShownOnceUntilASaveSucceeds)
{
    const fs::path path = file("t.csv", windows1252File);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, checkMark);
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(document->isDocumentEdited());
    changeCell(*document, 1, 1, "ok");
    EXPECT_TRUE(autosavedAtOnce(*document));
    changeCell(*document, 1, 1, checkMark);
    EXPECT_FALSE(autosavedAtOnce(*document));
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(fileBytes(path), "name\r\nok\r\n");
}

TEST_F(FileChanges, AnEditStartsTheAutosaveOfADocumentWithAFile)
{
    EXPECT_FALSE(document->autosaveScheduled());
    changeCell(*document, 1, 1, "2");
    EXPECT_TRUE(document->autosaveScheduled());
}

// Let go (every other test holds it), the autosave writes the edit by itself once the quiet spell
// after it has passed, and not before: the timer may fire up to 5 % early.
TEST_F(FileChanges, AnEditIsSavedInPlaceAQuietSpellAfterIt)
{
    heldAutosaves.reset();
    // Started before the edit, which starts the autosave's timer: the time measured is never
    // shorter than the timer's.
    QElapsedTimer sinceTheEdit;
    sinceTheEdit.start();
    changeCell(*document, 1, 1, "2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return fileBytes(path) == "a\n2\n"; }, 60'000));
    EXPECT_GE(sinceTheEdit.elapsed(), TableDocument::autosaveDelayMilliseconds * 95 / 100);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(asks.alerts.empty());
}

struct StatusChangeCase {
    const char* name;
    // Changes the file on disk behind the document's back.
    std::function<void(const fs::path&)> change;
    bool asks;
};

const StatusChangeCase statusChangeCases[] = {
    {"permissions alone", [](const fs::path& file) { ::chmod(file.c_str(), 0600); }, false},
    {"a second link", [](const fs::path& file) { fs::create_hard_link(file, file.string() + ".link"); }, false},
    {"other contents of the same size and time",
     [](const fs::path& file) {
         struct stat before {};
         ::stat(file.c_str(), &before);
         writeBytes(file, "a\n9\n");
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, file.c_str(), times, 0);
     },
     true},
};

class StatusChanges : public FileChanges, public ::testing::WithParamInterface<StatusChangeCase> {};

TEST_P(StatusChanges, AskOnlyWhenTheContentsChanged)
{
    changeCell(*document, 1, 1, "2");
    settle();
    const std::optional<FileStamp> before = stampOnDisk(path);
    // The file system's clock ticks coarsely: a change made at once could keep every time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    GetParam().change(path);
    ASSERT_NE(stampOnDisk(path), before) << "the change is seen in the stamp";
    asks.answers = {0}; // "Ignore File Changes", where it asks
    document->checkFileOnDisk();
    // The contents are compared on a worker.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isComparingContents(); }, 10'000));
    EXPECT_EQ(asks.alerts.size(), GetParam().asks ? 1u : 0u);
    // Neither does the save in place ask about it.
    asks.answers = {0};
    EXPECT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(asks.alerts.size(), GetParam().asks ? 1u : 0u);
    EXPECT_EQ(fileBytes(path), "a\n2\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusChanges, ::testing::ValuesIn(statusChangeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Comma-separated text long enough to be read in parts, whose bytes are handed back as they are read.
std::string longText()
{
    std::string csv = "n,text\n";
    for (int row = 0; csv.size() < (std::size_t(20) << 20); ++row)
        csv += std::to_string(row) + ",a line of text that makes each row some seventy bytes long\n";
    return csv;
}

// What is done with the file once it is open.
enum class Then { nothing, save, saveWithACheckMarkAs };

struct KnownVersionCase {
    const char* name;
    const char* fileName;
    std::function<std::string()> bytes;
    Then then;
    // Read and written on workers.
    bool large = false;
};

const KnownVersionCase knownVersionCases[] = {
    {"CSV read", "t.csv", [] { return std::string("a,b\n1,2\n"); }, Then::nothing},
    {"CSV in Windows-1252 read", "t.csv", [] { return windows1252File; }, Then::nothing},
    {"CSV with a byte order mark read", "t.csv", [] { return std::string("\xEF\xBB\xBF" "a\n1\n"); }, Then::nothing},
    {"JSON read", "t.json", [] { return std::string("[{\"a\": 1, \"b\": \"x\"}]\n"); }, Then::nothing},
    {"Markdown read", "t.md", [] { return std::string("# Notes\n\n| a |\n|---|\n| 1 |\n"); }, Then::nothing},
    {"Markdown in Windows-1252 read", "t.md", [] { return std::string("| caf\xE9 |\n|---|\n| 1 |\n"); }, Then::nothing},
    {"a large CSV read in the background", "big.csv", longText, Then::nothing, true},
    {"CSV saved", "t.csv", [] { return std::string("a,b\n1,2\n"); }, Then::save},
    {"JSON saved", "t.json", [] { return std::string("[{\"a\": 1, \"b\": \"x\"}]\n"); }, Then::save},
    {"Markdown saved", "t.md", [] { return std::string("# Notes\n\n| a |\n|---|\n| 1 |\n"); }, Then::save},
    {"a large CSV saved in the background", "big.csv", longText, Then::save, true},
    {"Windows-1252 saved as UTF-8 under a new name", "t.csv", [] { return windows1252File; },
     Then::saveWithACheckMarkAs},
};

class KnownVersions : public DocumentFilesTest, public ::testing::WithParamInterface<KnownVersionCase> {};

// The version a read or a save leaves known is hashed over the very bytes of the file, whatever
// they were decoded from or written in: a change of the file's permissions alone is then no
// change, where a hash of anything else would reload the document.
TEST_P(KnownVersions, AreHashedAsTheFileIs)
{
    const KnownVersionCase& given = GetParam();
    if (given.large) {
        backgroundReadBytes = 0;
        backgroundWriteCells = 0;
    }
    fs::path path = file(given.fileName, given.bytes());
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    ASSERT_TRUE(alerts.alerts.empty() && asks.alerts.empty());
    std::optional<bool> written;
    const auto wrote = [&](bool done) { written = done; };
    switch (given.then) {
    case Then::nothing:
        break;
    case Then::save:
        changeCell(*document, 1, 1, "edited");
        settle();
        document->save(wrote);
        break;
    case Then::saveWithACheckMarkAs:
        changeCell(*document, 1, 1, checkMark);
        settle();
        path = folder() / "new.csv";
        document->saveAs(ChosenFile{path, "public.csv"}, wrote);
        break;
    }
    if (given.then != Then::nothing) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return written.has_value(); }, 60'000));
        ASSERT_TRUE(*written);
        ASSERT_EQ(document->isDocumentEdited(), false);
    }
    const std::optional<FileStamp> before = stampOnDisk(path);
    ASSERT_TRUE(before);
    // The file system's clock ticks coarsely: a change made at once could keep every time.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(stampOnDisk(path)->differsOnlyInStatusFrom(*before));
    document->checkFileOnDisk();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isComparingContents(); }, 10'000));
    // A reload of a large file would run on a worker.
    ASSERT_TRUE(readsEnded());
    EXPECT_TRUE(notifications.delivered.empty()) << "the document was reloaded";
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_EQ(alerts.alerts.size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, KnownVersions, ::testing::ValuesIn(knownVersionCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// What may take the file's place while it is open: reading one of them would wait, or run, for ever.
struct UnreadableReplacement {
    const char* name;
    std::function<void(const fs::path&)> replace;
};

const UnreadableReplacement unreadableReplacements[] = {
    {"a pipe",
     [](const fs::path& file) {
         fs::remove(file);
         ::mkfifo(file.c_str(), 0600);
     }},
    {"a link to an endless device",
     [](const fs::path& file) {
         fs::remove(file);
         fs::create_symlink("/dev/zero", file);
     }},
};

// The hash of a path, or none when it has not ended within the deadline (the thread it runs on
// is then left behind).
std::optional<std::optional<std::uint64_t>> hashWithinDeadline(const fs::path& path)
{
    auto result = std::make_shared<std::promise<std::optional<std::uint64_t>>>();
    std::future<std::optional<std::uint64_t>> hashed = result->get_future();
    std::thread([path, result] { result->set_value(contentsHashOf(path)); }).detach();
    if (hashed.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
        return std::nullopt;
    return hashed.get();
}

class UnreadableReplacements : public FileChanges, public ::testing::WithParamInterface<UnreadableReplacement> {
protected:
    // Every hash started on a worker has ended.
    static bool hashesEnded() { return QThreadPool::globalInstance()->waitForDone(10'000); }
};

TEST_P(UnreadableReplacements, AreNeverHashed)
{
    const std::optional<std::uint64_t> before = contentsHashOf(path);
    ASSERT_TRUE(before);
    GetParam().replace(path);
    const auto hashed = hashWithinDeadline(path);
    ASSERT_TRUE(hashed) << "the hash ends";
    EXPECT_EQ(*hashed, std::nullopt);
}

TEST_P(UnreadableReplacements, AFailedReloadLeavesTheDocumentAsItWas)
{
    GetParam().replace(path);
    document->checkFileOnDisk();
    EXPECT_TRUE(hashesEnded());
    EXPECT_EQ(cellText(*document, 1, 1), "1");
    EXPECT_TRUE(notifications.delivered.empty());
    // The read's failure is shown once, as a failed reload, and this version is not asked about
    // again.
    const auto shown = asks.alerts.size() + alerts.alerts.size();
    EXPECT_EQ(shown, 1u);
    if (!asks.alerts.empty())
        EXPECT_EQ(asks.titles().front(), "The file \u201Ct.csv\u201D couldn\u2019t be reloaded.");
    document->checkFileOnDisk();
    EXPECT_TRUE(hashesEnded());
    EXPECT_EQ(asks.alerts.size() + alerts.alerts.size(), shown);
}

TEST_P(UnreadableReplacements, IgnoringTheChangeKeepsTheEdits)
{
    changeCell(*document, 1, 1, "mine");
    settle();
    GetParam().replace(path);
    asks.answers = {0}; // "Ignore File Changes"
    document->checkFileOnDisk();
    EXPECT_TRUE(hashesEnded());
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(cellText(*document, 1, 1), "mine");
    document->checkFileOnDisk();
    EXPECT_TRUE(hashesEnded());
    EXPECT_EQ(asks.alerts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableReplacements, ::testing::ValuesIn(unreadableReplacements),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(FileChanges, AFileThatIsGoneIsNoChange)
{
    fs::remove(path);
    document->checkFileOnDisk();
    EXPECT_TRUE(notifications.delivered.empty());
    EXPECT_TRUE(asks.alerts.empty());
}

TEST_F(FileChanges, AFileReplacedByAnotherIsSeenByTheWatcher)
{
    // The controller watches the files of the documents it opened.
    TableDocument* watched = documents().openDocument(path, "public.csv");
    ASSERT_NE(watched, nullptr);
    // As editors and atomic saves do: a new file takes the old one's place.
    writeBytes(folder() / "t.csv.new", "a\nreplaced\n");
    fs::rename(folder() / "t.csv.new", path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notifications.delivered.empty(); }, 10'000));
    EXPECT_EQ(cellText(*watched, 1, 1), "replaced");
    // And again, on the watch set up anew.
    writeBytes(folder() / "t.csv.new", "a\nagain\n");
    fs::rename(folder() / "t.csv.new", path);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notifications.delivered.size() == 2; }, 10'000));
    EXPECT_EQ(cellText(*watched, 1, 1), "again");
}

TEST_F(FileChanges, TheWatcherFollowsAFileSavedUnderANewName)
{
    TableDocument* watched = documents().openDocument(path, "public.csv");
    ASSERT_NE(watched, nullptr);
    changeCell(*watched, 1, 1, "mine");
    asks.saveLocations = {ChosenFile{folder() / "new.csv", "public.csv"}};
    ASSERT_TRUE(savedAsAtOnce(*watched));
    writeBytes(folder() / "new.csv", "a\nelsewhere\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notifications.delivered.empty(); }, 10'000));
    EXPECT_EQ(cellText(*watched, 1, 1), "elsewhere");
    // A save of its own is no change: nothing is reloaded or told.
    changeCell(*watched, 1, 1, "again");
    ASSERT_TRUE(savedAtOnce(*watched));
    QTest::qWait(4 * DocumentFileWatcher::quietMilliseconds);
    EXPECT_EQ(notifications.delivered.size(), 1u);
    EXPECT_TRUE(asks.alerts.empty());
}

TEST(DocumentWithoutFile, IgnoresChangeChecks)
{
    RecordingLogger logger;
    RecordingAlertPresenter alerts;
    RecordingEmailer emailer;
    ErrorHandler errors{logger, alerts, emailer};
    RecordingNotificationCenter notifications;
    RecordingAsksUser asks;
    RecordingURLOpener urls;
    const auto settings = std::make_shared<InMemorySettingsStore>();
    TableCellFontSizeController cellFontSize(settings);
    const TempFolder records;
    TableDocument document(DocumentEnvironment{
        ShellServices{logger, errors, alerts, emailer, settings, notifications, records.path()}, asks, urls, cellFontSize});
    document.checkFileOnDisk();
    document.reloadFromDisk();
    EXPECT_TRUE(notifications.delivered.empty());
    EXPECT_TRUE(asks.alerts.empty());
}

} // namespace

namespace {

// Another user puts a link to one of the user's private files in place of the open file; the user
// ignores the change and the autosave writes: the name gets the user's table, the private file
// stays as it was.
TEST_F(FileChanges, IgnoringALinkPutInPlaceOfTheFileSavesToTheNameWithoutFollowingIt)
{
    const fs::path notes = file("notes.csv", "private\n");
    changeCell(*document, 1, 1, "mine");
    settle();
    fs::remove(path);
    fs::create_symlink(notes, path);
    asks.answers = {0}; // "Ignore File Changes", the default
    EXPECT_TRUE(autosavedAtOnce(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(fileBytes(notes), "private\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(fileBytes(path), "a\nmine\n");
    // Later saves write the file the name holds now.
    changeCell(*document, 1, 1, "again");
    settle();
    EXPECT_TRUE(autosavedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), "a\nagain\n");
    EXPECT_EQ(fileBytes(notes), "private\n");
}

// Another program saves the file as a new one that only the user may read; the user ignores the
// change and saves: the saved file is no more readable than the file it replaced.
TEST_F(FileChanges, IgnoringAPrivateFilePutInPlaceSavesAFileAsPrivate)
{
    ::chmod(path.c_str(), 0644);
    const fs::path theirs = file("t.csv.theirs", "a\ntheirs\n");
    ::chmod(theirs.c_str(), 0600);
    changeCell(*document, 1, 1, "mine");
    settle();
    fs::rename(theirs, path);
    asks.answers = {0}; // "Ignore File Changes", the default
    EXPECT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"});
    EXPECT_EQ(fileBytes(path), "a\nmine\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// The link is put in place of the file the moment a save has written it: the document keeps the
// file it wrote as the file read, not the one the name leads to just after, so the next save
// still follows no link.
TEST_F(FileChanges, ALinkPutInPlaceRightAfterASaveIsNotTakenForTheFileWritten)
{
    const fs::path notes = file("notes.csv", "private\n");
    // Hard-linked, so that the save writes the file over itself and reaches a step after writing it.
    fs::create_hard_link(path, folder() / "linked.csv");
    setWriterStepHook([&](WriterStep step) {
        if (step != WriterStep::overwritten)
            return;
        fs::remove(path);
        fs::create_symlink(notes, path);
    });
    changeCell(*document, 1, 1, "mine");
    settle();
    const bool saved = autosavedAtOnce(*document);
    setWriterStepHook({});
    EXPECT_TRUE(saved);
    EXPECT_EQ(fileBytes(folder() / "linked.csv"), "a\nmine\n");
    changeCell(*document, 1, 1, "again");
    settle();
    asks.answers = {0}; // "Ignore File Changes", the default
    EXPECT_TRUE(autosavedAtOnce(*document));
    EXPECT_EQ(fileBytes(notes), "private\n");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    EXPECT_EQ(fileBytes(path), "a\nagain\n");
}

} // namespace
