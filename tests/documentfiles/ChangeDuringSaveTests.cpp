#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "files/writing/FileWriting.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Another program puts its own version under the file's name while a save of the window's is
// under way: after the window looked at the file on disk and before its new contents take the
// file's place, at each step of the write. Their version is never written over: it is asked
// about as a change seen before the save is. A file removed meanwhile is written anew, as one
// removed before the save is.
namespace {

enum class TheirChange {
    renamedOver,
    rewrittenInPlace,
    linkPutInItsPlace,
    removed,
    // A row added to the end of the file.
    appended,
    // The file's status alone: its contents stay the version the window saw.
    modeSetToItsOwn,
    modeNarrowed,
    attributeAdded,
};
// The file has one name (the save replaces it with a new file) or a second link too (the save
// writes it over itself).
enum class Links { one, two };
enum class Size { small, onAWorker };

struct ChangeDuringSaveCase {
    std::string name;
    TheirChange change;
    Links links;
    Size size;
    WriterStep step;
    // Ctrl+S, or the save after a quiet spell.
    bool autosave;
};

const std::string original = "item,qty\npens,3\n";
const std::string theirs = "item,qty\ntheir pens,30\nnibs,1\n";
const std::string mine = "item,qty\nmine,3\n";

std::vector<ChangeDuringSaveCase> changeDuringSaveCases()
{
    const std::pair<TheirChange, const char*> changes[] = {{TheirChange::renamedOver, "renamed over"},
                                                           {TheirChange::rewrittenInPlace, "rewritten in place"},
                                                           {TheirChange::linkPutInItsPlace, "a link put in its place"},
                                                           {TheirChange::removed, "removed"}};
    const std::pair<WriterStep, const char*> replacingSteps[] = {
        {WriterStep::started, "at the start"}, {WriterStep::replacementWritten, "once the new file is written"}};
    const std::pair<WriterStep, const char*> inPlaceSteps[] = {{WriterStep::started, "at the start"},
                                                               {WriterStep::rendered, "once the new bytes are made"},
                                                               {WriterStep::copied, "once the old ones are copied"},
                                                               {WriterStep::recorded, "once the rewrite is recorded"},
                                                               {WriterStep::overwriting, "while it is written over"}};
    // Their status-only changes at the start, and once the new file is written or the rewrite
    // recorded: the moments before the writer looks at the file again.
    const std::pair<WriterStep, const char*> inPlaceStatusSteps[] = {
        {WriterStep::started, "at the start"}, {WriterStep::recorded, "once the rewrite is recorded"}};
    const std::pair<WriterStep, const char*> overwritingStep[] = {
        {WriterStep::overwriting, "while it is written over"}};
    std::vector<ChangeDuringSaveCase> cases;
    const auto addFor = [&](const std::pair<TheirChange, const char*>& change,
                            std::span<const std::pair<WriterStep, const char*>> replacing,
                            std::span<const std::pair<WriterStep, const char*>> inPlace) {
        for (const Size size : {Size::small, Size::onAWorker})
            for (const Links links : {Links::one, Links::two}) {
                const auto addAt = [&](const std::pair<WriterStep, const char*>& step) {
                    const bool autosave = cases.size() % 2 == 1;
                    cases.push_back({std::string(change.second) + ", "
                                         + (links == Links::one ? "replacing" : "in place") + ", "
                                         + (size == Size::small ? "small" : "on a worker") + ", " + step.second
                                         + (autosave ? ", autosave" : ", save"),
                                     change.first, links, size, step.first, autosave});
                };
                if (links == Links::one)
                    std::for_each(replacing.begin(), replacing.end(), addAt);
                else
                    std::for_each(inPlace.begin(), inPlace.end(), addAt);
            }
    };
    for (const auto& change : changes)
        addFor(change, replacingSteps, inPlaceSteps);
    addFor({TheirChange::appended, "a row appended"}, {}, overwritingStep);
    for (const auto& change : std::initializer_list<std::pair<TheirChange, const char*>>{
             {TheirChange::modeSetToItsOwn, "its mode set to its own"},
             {TheirChange::modeNarrowed, "its mode narrowed"},
             {TheirChange::attributeAdded, "an attribute added"}})
        addFor(change, replacingSteps, inPlaceStatusSteps);
    return cases;
}

bool changesStatusAlone(TheirChange change)
{
    return change == TheirChange::modeSetToItsOwn || change == TheirChange::modeNarrowed
        || change == TheirChange::attributeAdded;
}

const char* const attributeName = "user.tag";
const std::string attributeValue = "theirs";
constexpr mode_t narrowedMode = 0600;

// A window on a small CSV file with one edit, and another program that acts once, on the
// thread that writes, when a write reaches a step.
class EditedWhileAnotherProgramWaits : public DocumentFilesTest {
protected:
    explicit EditedWhileAnotherProgramWaits(Size size)
    {
        if (size == Size::onAWorker)
            backgroundWriteCells = 0;
    }
    ~EditedWhileAnotherProgramWaits() override { setWriterStepHook({}); }

    TableDocument* openEdited(const fs::path& path)
    {
        TableDocument* document = documents().openDocument(path, "");
        if (!document || !readsEnded())
            return nullptr;
        changeCell(*document, 1, 1, "mine");
        settle();
        return document;
    }
    // Once, or at every write that reaches the step (a save written again after a change, too),
    // as a program that keeps touching the file does.
    enum class Times { once, everyWrite };
    void actAt(WriterStep at, std::function<void()> act, Times times = Times::once)
    {
        setWriterStepHook([this, at, act = std::move(act), times](WriterStep step) {
            if (step == at && (!acted_.exchange(true) || times == Times::everyWrite))
                act();
        });
    }
    // Once the writes have ended (and the other program's hook is gone): whether it acted.
    bool actedOnceWritesEnded(TableDocument& document)
    {
        const bool ended = QTest::qWaitFor([&] { return !document.isBusy(); }, 60'000);
        setWriterStepHook({});
        return ended && acted_;
    }
    // Their file renamed over the path.
    void renameTheirsOver(const fs::path& path) const
    {
        writeBytes(folder() / ".theirs", theirs);
        fs::rename(folder() / ".theirs", path);
    }

private:
    std::atomic<bool> acted_ = false;
};

void PrintTo(const ChangeDuringSaveCase& c, std::ostream* out) { *out << c.name; }

class AChangeDuringASave : public EditedWhileAnotherProgramWaits,
                           public ::testing::WithParamInterface<ChangeDuringSaveCase> {
protected:
    AChangeDuringASave() : EditedWhileAnotherProgramWaits(GetParam().size) {}

    // What the other program does, once, on the thread that writes.
    void putTheirs(const fs::path& path) const
    {
        const fs::path own = folder() / ".theirs";
        switch (GetParam().change) {
        case TheirChange::renamedOver: renameTheirsOver(path); break;
        case TheirChange::rewrittenInPlace: writeBytes(path, theirs); break;
        case TheirChange::linkPutInItsPlace:
            writeBytes(folder() / "elsewhere.csv", theirs);
            fs::create_symlink("elsewhere.csv", own);
            fs::rename(own, path);
            break;
        case TheirChange::removed: fs::remove(path); break;
        case TheirChange::appended: std::ofstream(path, std::ios::app) << "their row,1\n"; break;
        case TheirChange::modeSetToItsOwn: ::chmod(path.c_str(), modeOf(path)); break;
        case TheirChange::modeNarrowed: ::chmod(path.c_str(), narrowedMode); break;
        case TheirChange::attributeAdded: {
            // Another value each time: setting the value it has may leave the file's status as it is.
            const std::string value = attributeValue + std::to_string(attributesSet_++ % 10);
            ::setxattr(path.c_str(), attributeName, value.data(), value.size(), 0);
            break;
        }
        }
    }
    static mode_t modeOf(const fs::path& path)
    {
        struct stat status {};
        return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    }
    mutable std::atomic<int> attributesSet_ = 0;
    // Whether the file's system takes the attributes that another program adds.
    bool takesAttributes() const
    {
        const fs::path probe = file("probe", "");
        const bool takes = ::setxattr(probe.c_str(), attributeName, "1", 1, 0) == 0;
        fs::remove(probe);
        return takes;
    }
};

TEST_P(AChangeDuringASave, NeverWritesOverTheirVersion)
{
    const ChangeDuringSaveCase& c = GetParam();
    const fs::path path = file("t.csv", original);
    const fs::path secondLink = folder() / "second link";
    if (c.links == Links::two)
        ASSERT_EQ(::link(path.c_str(), secondLink.c_str()), 0);
    if (c.change == TheirChange::attributeAdded && !takesAttributes())
        GTEST_SKIP() << "the file system of " << folder() << " takes no user attributes";
    TableDocument* document = openEdited(path);
    ASSERT_NE(document, nullptr);
    const mode_t modeAfterTheirs = c.change == TheirChange::modeNarrowed ? narrowedMode : modeOf(path);
    actAt(
        c.step, [this, path] { putTheirs(path); }, changesStatusAlone(c.change) ? Times::everyWrite : Times::once);
    if (c.autosave)
        document->autosave();
    else
        document->save();
    ASSERT_TRUE(actedOnceWritesEnded(*document)) << "the write reached the step";

    if (changesStatusAlone(c.change)) {
        // The file holds the version the window saw: the save goes on, unasked, and what they
        // changed of the file's status stays.
        EXPECT_EQ(fileBytes(path), mine);
        EXPECT_TRUE(asks.alerts.empty()) << asks.alerts.front().informativeText;
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_FALSE(document->isDocumentEdited());
        EXPECT_EQ(modeOf(path), modeAfterTheirs);
        if (c.change == TheirChange::attributeAdded) {
            std::string value(attributeValue.size() + 1, '\0');
            EXPECT_EQ(::getxattr(path.c_str(), attributeName, value.data(), value.size()), ssize_t(value.size()));
            EXPECT_TRUE(value.starts_with(attributeValue)) << value;
        }
        if (c.links == Links::two)
            EXPECT_EQ(fileBytes(secondLink), mine) << "the file is written over itself";
        const std::vector<std::string> entries = folderEntries(folder());
        EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                                 [](const std::string& name) { return name.starts_with(".t.csv"); }));
        EXPECT_TRUE(!fs::exists(saveRecordsFolder()) || fs::is_empty(saveRecordsFolder()))
            << "no record or copy is left";
        return;
    }
    if (c.step == WriterStep::overwriting) {
        // The file was being written over: what their change left cannot be kept from the
        // overwrite, but the save is not called done, and what the file held is kept aside.
        const fs::path kept = saveRecordsFolder() / "kept" / "t.csv";
        EXPECT_EQ(fileBytes(kept), original) << "the copy from before the save is kept";
        ASSERT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Ct.csv\u201D couldn\u2019t be saved."});
        EXPECT_NE(asks.alerts[0].informativeText.find("\u201C" + kept.string() + "\u201D"), std::string::npos)
            << asks.alerts[0].informativeText;
        EXPECT_TRUE(document->isDocumentEdited()) << "the edit is not saved";
        EXPECT_EQ(cellText(*document, 1, 1), "mine");
        if (c.change == TheirChange::removed)
            EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        else if (c.change == TheirChange::rewrittenInPlace || c.change == TheirChange::appended)
            EXPECT_NE(fileBytes(path), mine);
        else
            EXPECT_EQ(fileBytes(path), theirs) << "their version stays, byte for byte";
        EXPECT_TRUE(alerts.alerts.empty());
        EXPECT_EQ(folderEntries(saveRecordsFolder()), std::vector<std::string>{"kept"}) << "no record is left";
        if (c.change != TheirChange::removed) {
            // What the file holds now was told of: the next save asks before writing over it.
            const std::string left = fileBytes(path);
            document->save();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 60'000));
            EXPECT_EQ(asks.titles().back(), "Reload changed file?");
            EXPECT_EQ(fileBytes(path), left);
        }
        return;
    }
    if (c.change == TheirChange::removed) {
        // Nothing of theirs is there to keep: the name takes the edit, as it would had the file
        // gone before the save, and the second link keeps what the file held.
        EXPECT_EQ(fileBytes(path), mine);
        EXPECT_TRUE(asks.alerts.empty()) << asks.titles().front();
        EXPECT_FALSE(document->isDocumentEdited());
    } else {
        EXPECT_EQ(fileBytes(path), theirs) << "their version stays, byte for byte";
        EXPECT_EQ(fs::is_symlink(path), c.change == TheirChange::linkPutInItsPlace);
        EXPECT_EQ(asks.titles(), std::vector<std::string>{"Reload changed file?"}) << "the change is asked about";
        EXPECT_TRUE(document->isDocumentEdited()) << "the edit is not saved";
        EXPECT_EQ(cellText(*document, 1, 1), "mine");
    }
    if (c.links == Links::two && c.change != TheirChange::rewrittenInPlace)
        EXPECT_EQ(fileBytes(secondLink), original) << "the file under the second name is not written either";
    EXPECT_TRUE(alerts.alerts.empty());
    // The writer left nothing of its own behind: no new file, no copy kept.
    const std::vector<std::string> entries = folderEntries(folder());
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(),
                             [](const std::string& name) { return name.starts_with(".t.csv"); }));
    EXPECT_FALSE(fs::exists(saveRecordsFolder() / "kept"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AChangeDuringASave, ::testing::ValuesIn(changeDuringSaveCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Save As onto a name: what the user chose to replace there (a file, or nothing), and nothing
// that another program puts there after the choice.
struct SaveAsCase {
    const char* name;
    bool fileChosenOver;
    Size size;
};

const SaveAsCase saveAsCases[] = {
    {"a file chosen over, replaced meanwhile", true, Size::small},
    {"a file chosen over, replaced meanwhile, on a worker", true, Size::onAWorker},
    {"a free name, taken meanwhile", false, Size::small},
    {"a free name, taken meanwhile, on a worker", false, Size::onAWorker},
};

void PrintTo(const SaveAsCase& c, std::ostream* out) { *out << c.name; }

class SavingAsOntoANameTakenMeanwhile : public EditedWhileAnotherProgramWaits,
                                        public ::testing::WithParamInterface<SaveAsCase> {
protected:
    SavingAsOntoANameTakenMeanwhile() : EditedWhileAnotherProgramWaits(GetParam().size) {}
};

TEST_P(SavingAsOntoANameTakenMeanwhile, KeepsTheirFile)
{
    const SaveAsCase& c = GetParam();
    const fs::path path = file("t.csv", original);
    const fs::path chosen = folder() / "copy.csv";
    if (c.fileChosenOver)
        writeBytes(chosen, "item,qty\nchosen over,1\n");
    TableDocument* document = openEdited(path);
    ASSERT_NE(document, nullptr);
    actAt(WriterStep::started, [this, chosen] { renameTheirsOver(chosen); });
    document->saveAs(ChosenFile{chosen, "public.csv"});
    ASSERT_TRUE(actedOnceWritesEnded(*document));

    EXPECT_EQ(fileBytes(chosen), theirs);
    EXPECT_EQ(fileBytes(path), original);
    ASSERT_EQ(asks.alerts.size(), 1u) << "the failed save is told";
    EXPECT_NE(asks.alerts.front().informativeText.find("another program put something else"), std::string::npos)
        << asks.alerts.front().informativeText;
    EXPECT_EQ(document->fileURL(), path) << "the document stays the file it was";
    EXPECT_TRUE(document->isDocumentEdited());
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingAsOntoANameTakenMeanwhile, ::testing::ValuesIn(saveAsCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The save of a close or a quit: their version is asked about before the window goes; closing
// the questions without a choice keeps the window and its edit, and stops the quit.
class ClosingWhileAChangeLandsDuringItsSave : public EditedWhileAnotherProgramWaits,
                                              public ::testing::WithParamInterface<bool> {
protected:
    ClosingWhileAChangeLandsDuringItsSave() : EditedWhileAnotherProgramWaits(Size::small) {}
};

TEST_P(ClosingWhileAChangeLandsDuringItsSave, AsksAndKeepsTheWindow)
{
    const bool quits = GetParam();
    const fs::path path = file("t.csv", original);
    TableDocument* document = openEdited(path);
    ASSERT_NE(document, nullptr);
    auto* window = static_cast<QMainWindow*>(document->windowForSheet());
    ASSERT_NE(window, nullptr);
    actAt(WriterStep::started, [this, path] { renameTheirsOver(path); });
    std::vector<bool> quitsEnded;
    if (quits)
        documents().closeAllDocuments([&quitsEnded](bool allClosed) { quitsEnded.push_back(allClosed); });
    else
        window->windowHandle()->close();
    ASSERT_TRUE(actedOnceWritesEnded(*document));

    EXPECT_EQ(fileBytes(path), theirs);
    // Then, as for any save of a close that did not write, whether to save the edit: closed
    // without a choice too, it cancels.
    ASSERT_FALSE(asks.titles().empty());
    EXPECT_EQ(asks.titles().front(), "Reload changed file?");
    EXPECT_TRUE(window->isVisible()) << "the window waits for an answer, and stays";
    EXPECT_TRUE(document->isDocumentEdited());
    if (quits)
        EXPECT_TRUE(QTest::qWaitFor([&] { return quitsEnded == std::vector<bool>{false}; }, 10'000));
}

INSTANTIATE_TEST_SUITE_P(Cases, ClosingWhileAChangeLandsDuringItsSave, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "quit" : "close_key"); });

} // namespace
