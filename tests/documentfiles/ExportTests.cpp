#include "DocumentFilesTestSupport.h"
#include "HeldWrites.h"
#include "TestCaseNames.h"

#include "sheets/CheckBox.h"
#include "sheets/PickHTMLOptionsWindowController.h"
#include "sheets/PickJSONOptionsWindowController.h"
#include "sheets/PickLatexVariantWindowController.h"
#include "sheets/PickMarkdownVariantWindowController.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <thread>
#include <tuple>

#include <gtest/gtest.h>

#include <sys/xattr.h>

namespace fs = std::filesystem;

namespace {

const std::string stockCSV = "name,qty\nPens,3\n";

// The option sheet up on the document's window, or null.
OptionsSheet* shownSheet(TableDocument& document)
{
    for (OptionsSheet* sheet : document.windowForSheet()->findChildren<OptionsSheet*>())
        if (sheet->isVisible())
            return sheet;
    return nullptr;
}

// Confirms the sheet with its button; the file is written once the button has returned.
void confirm(OptionsSheet& sheet)
{
    QTest::mouseClick(sheet.confirmButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A document of a small CSV file, shown in its window.
class Export : public DocumentFilesTest {
protected:
    void SetUp() override { document = shownDocument("stock.csv", stockCSV, "public.csv"); }

    std::unique_ptr<TableDocument> shownDocument(const std::string& name, const std::string& bytes,
                                                 const std::string& typeName)
    {
        auto shown = openedDocument(file(name, bytes), typeName);
        giveWindow(*shown).showWindow();
        return shown;
    }

    std::unique_ptr<TableDocument> document;
};

// An export in one format: whether a sheet asks first, the choice made on it, the bytes written.
struct ExportCase {
    const char* name;
    std::string typeName;
    std::string fileName;
    // The sheet's confirming button; empty when no sheet is shown.
    std::string confirmTitle;
    std::function<void(OptionsSheet&)> choose;
    // The whole file, when not empty; else texts it holds and texts it lacks.
    std::string expected;
    std::vector<std::string> holds = {};
    std::vector<std::string> lacks = {};
};

template <class Sheet>
std::function<void(OptionsSheet&)> on(std::function<void(Sheet&)> choose)
{
    return [choose](OptionsSheet& sheet) {
        auto* typed = dynamic_cast<Sheet*>(&sheet);
        ASSERT_NE(typed, nullptr);
        choose(*typed);
    };
}

const auto keepDefaults = [](OptionsSheet&) {};

const ExportCase exportCases[] = {
    {"csv without a sheet", "public.csv", "out.csv", "", keepDefaults, stockCSV},
    {"json pretty-printed as preset", "public.json", "out.json", "Save JSON File", keepDefaults,
     "[\n  {\n    \"name\": \"Pens\",\n    \"qty\": \"3\"\n  }\n]\n"},
    {"json compact", "public.json", "out.json", "Save JSON File",
     on<PickJSONOptionsWindowController>([](auto& sheet) { sheet.prettyPrinted()->setChecked(false); }),
     "[{\"name\":\"Pens\",\"qty\":\"3\"}]\n"},
    {"markdown without outer pipes or padding", "net.daringfireball.markdown", "out.md", "Save Markdown File",
     on<PickMarkdownVariantWindowController>([](auto& sheet) {
         sheet.variantPopupButton()->setCurrentIndex(sheet.variantPopupButton()->findData(int(MarkdownPipeStyle::noPipes)));
         sheet.includePaddingCheckbox()->setChecked(false);
     }),
     "name | qty\n---- | ---\nPens | 3\n"},
    {"latex as preset", "org.tug.tex", "out.tex", "Save LaTeX file", keepDefaults, "", {"\\centering", "Pens"}},
    {"latex not centred", "org.tug.tex", "out.tex", "Save LaTeX file",
     on<PickLatexVariantWindowController>([](auto& sheet) { sheet.centerTableCheckbox()->setChecked(false); }), "",
     {"Pens"}, {"\\centering"}},
    {"html as preset", "public.html", "out.html", "Save HTML File", keepDefaults, "", {"<thead>", "Pens"}},
    {"html without the table head", "public.html", "out.html", "Save HTML File",
     on<PickHTMLOptionsWindowController>([](auto& sheet) { sheet.includeHeaderCheckbox()->setChecked(false); }), "",
     {"Pens"}, {"<thead>"}},
};

class ExportFormats : public Export, public ::testing::WithParamInterface<ExportCase> {};

TEST_P(ExportFormats, AskForTheOptionsOfTheFormatAndWriteWithThem)
{
    const ExportCase& c = GetParam();
    const fs::path target = folder() / c.fileName;
    document->exportTo(ChosenFile{target, c.typeName});
    OptionsSheet* sheet = shownSheet(*document);
    if (c.confirmTitle.empty()) {
        EXPECT_EQ(sheet, nullptr);
    } else {
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->confirmButton()->text().toStdString(), c.confirmTitle);
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_FALSE(fs::exists(target)) << "nothing is written before the sheet is confirmed";
        c.choose(*sheet);
        confirm(*sheet);
        EXPECT_EQ(shownSheet(*document), nullptr);
    }
    ASSERT_TRUE(fs::exists(target));
    const std::string written = fileBytes(target);
    if (!c.expected.empty()) {
        EXPECT_EQ(written, c.expected);
    }
    for (const std::string& text : c.holds)
        EXPECT_NE(written.find(text), std::string::npos) << text;
    for (const std::string& text : c.lacks)
        EXPECT_EQ(written.find(text), std::string::npos) << text;
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(document->fileURL(), folder() / "stock.csv");
    EXPECT_FALSE(document->isDocumentEdited());
}

INSTANTIATE_TEST_SUITE_P(Types, ExportFormats, ::testing::ValuesIn(exportCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Cancelling a sheet, by its button or by Escape, ends the export silently: nothing is written
// and a file already there keeps its bytes.
struct CancelCase {
    const char* name;
    std::string typeName;
    std::string fileName;
    bool byEscape;
};

const CancelCase cancelCases[] = {
    {"markdown by the button", "net.daringfireball.markdown", "old.md", false},
    {"html by escape", "public.html", "old.html", true},
    {"json by the button", "public.json", "old.json", false},
    {"latex by escape", "org.tug.tex", "old.tex", true},
};

class CancelledExport : public Export, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelledExport, WritesAndShowsNothing)
{
    const CancelCase& c = GetParam();
    const fs::path existing = file(c.fileName, "old bytes\n");
    const fs::path fresh = folder() / ("new-" + c.fileName);
    for (const fs::path& target : {existing, fresh}) {
        document->exportTo(ChosenFile{target, c.typeName});
        OptionsSheet* sheet = shownSheet(*document);
        ASSERT_NE(sheet, nullptr);
        if (c.byEscape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(shownSheet(*document), nullptr);
    }
    EXPECT_EQ(fileBytes(existing), "old bytes\n");
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{c.fileName, "stock.csv"}));
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_TRUE(asks.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Sheets, CancelledExport, ::testing::ValuesIn(cancelCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(Export, TheMarkdownSheetPresetsTheSelectedTablesPipeStyle)
{
    auto markdown = shownDocument("t.md", "| a |\n|---|\n| 1 |\n\nb |\n---|\n2 |\n", "net.daringfireball.markdown");
    markdown->store().dispatch(StoreAction(DocumentAction::SelectTable{Locator{1}}));
    markdown->exportTo(ChosenFile{folder() / "second.md", "net.daringfireball.markdown"});
    auto* sheet = dynamic_cast<PickMarkdownVariantWindowController*>(shownSheet(*markdown));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->variantPopupButton()->currentData().toInt(), int(MarkdownPipeStyle::trailingPipe));
    sheet->includePaddingCheckbox()->setChecked(false);
    confirm(*sheet);
    EXPECT_EQ(fileBytes(folder() / "second.md"), "b |\n--- |\n2 |\n");
}

TEST_F(Export, TheSheetComesAfterThePlaceBesideTheFileIsChosen)
{
    asks.saveLocations.push_back(ChosenFile{folder() / "chosen", "public.json"});
    document->exportCopy();
    ASSERT_EQ(asks.offeredFilters.size(), 1u);
    EXPECT_EQ(asks.suggestedPaths[0], folder() / "stock copy.csv") << "beside the file, not the file itself";
    OptionsSheet* sheet = shownSheet(*document);
    ASSERT_NE(sheet, nullptr);
    confirm(*sheet);
    EXPECT_EQ(fileBytes(folder() / "chosen.json").front(), '[');

    // Cancelling the file dialog shows no sheet.
    document->exportCopy();
    EXPECT_EQ(shownSheet(*document), nullptr);
}

TEST_F(Export, WithoutAWindowOnlyDelimitedTextIsWritten)
{
    auto hidden = openedDocument(file("hidden.csv", stockCSV), "public.csv");
    hidden->exportTo(ChosenFile{folder() / "out.json", "public.json"});
    hidden->exportTo(ChosenFile{folder() / "out.tsv", "public.csv"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(fs::exists(folder() / "out.json"));
    EXPECT_EQ(fileBytes(folder() / "out.tsv"), "name\tqty\nPens\t3\n") << "a tab-separated name gets tabs";
    EXPECT_TRUE(alerts.alerts.empty());
}

// The sheet of an export to out.json, set to write it compact; null when none shows.
PickJSONOptionsWindowController* compactJSONExportSheet(TableDocument& document, const std::filesystem::path& folder)
{
    document.exportTo(ChosenFile{folder / "out.json", "public.json"});
    auto* sheet = dynamic_cast<PickJSONOptionsWindowController*>(shownSheet(document));
    if (sheet)
        sheet->prettyPrinted()->setChecked(false);
    return sheet;
}

TEST_F(Export, AConfirmedExportOfALargeTableIsWrittenOnAWorker)
{
    backgroundWriteCells = 0;
    auto large = shownDocument("large.csv", stockCSV, "public.csv");
    PickJSONOptionsWindowController* sheet = compactJSONExportSheet(*large, folder());
    ASSERT_NE(sheet, nullptr);
    confirm(*sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder() / "out.json") && !large->isBusy(); }, 60'000));
    EXPECT_EQ(fileBytes(folder() / "out.json"), "[{\"name\":\"Pens\",\"qty\":\"3\"}]\n");
    EXPECT_FALSE(large->isBusy());
}

TEST_F(Export, AnExportConfirmedWhileASaveIsWrittenOnAWorkerIsWrittenAfterIt)
{
    backgroundWriteCells = 0;
    auto large = shownDocument("large.csv", stockCSV, "public.csv");
    PickJSONOptionsWindowController* sheet = compactJSONExportSheet(*large, folder());
    ASSERT_NE(sheet, nullptr);
    // The autosave of an edit starts while the sheet is up.
    changeCell(*large, 1, 1, "Pencils");
    large->autosave();
    ASSERT_TRUE(large->isBusy());
    confirm(*sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder() / "out.json") && !large->isBusy(); }, 60'000));
    EXPECT_EQ(fileBytes(folder() / "large.csv"), "name,qty\nPencils,3\n");
    EXPECT_EQ(fileBytes(folder() / "out.json"), "[{\"name\":\"Pencils\",\"qty\":\"3\"}]\n");
}

// A question that came up while the sheet was open (the file changed on disk under an edit)
// is answered before the export writes: the write never runs under a question.
TEST_F(Export, AnExportConfirmedWhileAQuestionIsUpIsWrittenOnceItIsAnswered)
{
    PickJSONOptionsWindowController* sheet = compactJSONExportSheet(*document, folder());
    ASSERT_NE(sheet, nullptr);
    changeCell(*document, 1, 1, "Pencils");
    asks.answerLater = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    writeBytes(folder() / "stock.csv", "name,qty\nPens,4\n");
    document->checkFileOnDisk();
    ASSERT_EQ(asks.unanswered.size(), 1u);
    confirm(*sheet);
    QCoreApplication::processEvents();
    EXPECT_FALSE(fs::exists(folder() / "out.json")) << "written under the question";
    EXPECT_FALSE(document->isBusy());
    asks.answer(0); // "Ignore File Changes"
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder() / "out.json") && !document->isBusy(); }, 60'000));
    EXPECT_EQ(fileBytes(folder() / "out.json"), "[{\"name\":\"Pencils\",\"qty\":\"3\"}]\n");
}

// The sheet cancelled under what came up while it was open: a save written on a worker, or a
// question. What runs over the sheet goes on, and ends into idle, the sheet gone.
struct OverTheSheet {
    const char* name;
    TableDocument::Activity activity;
};

const OverTheSheet overTheSheetCases[] = {
    {"a save written on a worker", TableDocument::Activity::writing},
    {"a question", TableDocument::Activity::asking},
};

class SheetCancelledUnder : public Export, public ::testing::WithParamInterface<OverTheSheet> {};

TEST_P(SheetCancelledUnder, WhatRunsOverItGoesOn)
{
    const OverTheSheet& c = GetParam();
    const bool writing = c.activity == TableDocument::Activity::writing;
    if (writing)
        backgroundWriteCells = 0;
    auto shown = shownDocument("shown.csv", stockCSV, "public.csv");
    PickJSONOptionsWindowController* sheet = compactJSONExportSheet(*shown, folder());
    ASSERT_NE(sheet, nullptr);
    changeCell(*shown, 1, 1, "Pencils");
    if (writing) {
        shown->autosave();
    } else {
        asks.answerLater = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        writeBytes(folder() / "shown.csv", "name,qty\nPens,4\n");
        shown->checkFileOnDisk();
    }
    ASSERT_EQ(shown->activity(), c.activity);
    // At once, before the worker's end can come in.
    sheet->reject();
    EXPECT_EQ(shown->activity(), c.activity) << "the sheet's end gave up what ran over it";
    if (!writing) {
        ASSERT_EQ(asks.unanswered.size(), 1u);
        asks.answer(0); // "Ignore File Changes"
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->activity() == TableDocument::Activity::idle; }, 60'000))
        << "the document did not come back to idle";
    EXPECT_EQ(shownSheet(*shown), nullptr);
    EXPECT_FALSE(fs::exists(folder() / "out.json"));
}

INSTANTIATE_TEST_SUITE_P(Activities, SheetCancelledUnder, ::testing::ValuesIn(overTheSheetCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(Export, AnErrorOfTheConfirmedWriteIsShown)
{
    fs::create_directory(folder() / "taken.json");
    document->exportTo(ChosenFile{folder() / "taken.json", "public.json"});
    confirm(*shownSheet(*document));
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"The table wasn\u2019t exported to \u201Ctaken.json\u201D."});
    EXPECT_TRUE(fs::is_empty(folder() / "taken.json"));
}

// What the other program does to the name meanwhile.
enum class TheirAct {
    // A file of theirs written there.
    fileWritten,
    // A folder made under the free name.
    folderMade,
    // The status alone of the file chosen over changed: it is still the file the user chose to
    // replace, and the export replaces it.
    modeSetToItsOwn,
    attributeAdded,
    // The file chosen over removed: nothing of theirs stands there, and the export is written.
    removed,
};

// The export replaces only what stood under the name as it was chosen - no file, or the file
// the user chose to replace - however long its sheet and what waits after it take: a file or a
// folder that another program puts there meanwhile is left as it is, and the user is told the
// export was not written. The file chosen over, changed in its status alone or removed, is no
// other program's file: the export is written.
struct NameTakenCase {
    std::string name;
    std::string typeName;
    std::string fileName;
    // A file stood under the name as it was chosen, and is changed meanwhile; else the name was
    // free, and a file is put there.
    bool fileChosenOver;
    // The other program acts while the sheet is up; else once the sheet is confirmed, while the
    // export waits for an autosave written on a worker.
    bool whileTheSheetIsUp;
    TheirAct act = TheirAct::fileWritten;
};

bool exportWrittenAfter(TheirAct act)
{
    return act == TheirAct::modeSetToItsOwn || act == TheirAct::attributeAdded || act == TheirAct::removed;
}

std::vector<NameTakenCase> nameTakenCases()
{
    const std::pair<const char*, const char*> kinds[] = {{"public.html", "out.html"},
                                                         {"org.tug.tex", "out.tex"},
                                                         {"public.json", "out.json"},
                                                         {"net.daringfireball.markdown", "out.md"}};
    std::vector<NameTakenCase> cases;
    for (const auto& [typeName, fileName] : kinds)
        for (const bool chosenOver : {false, true})
            for (const bool sheetUp : {true, false})
                cases.push_back({std::string(fileName) + (chosenOver ? ", a file chosen over changed" : ", a free name taken")
                                     + (sheetUp ? " while the sheet is up" : " while the write waits on an autosave"),
                                 typeName, fileName, chosenOver, sheetUp});
    const std::tuple<TheirAct, bool, const char*> acts[] = {
        {TheirAct::folderMade, false, "a folder made under a free name"},
        {TheirAct::modeSetToItsOwn, true, "the mode of a file chosen over set to its own"},
        {TheirAct::attributeAdded, true, "an attribute added to a file chosen over"},
        {TheirAct::removed, true, "a file chosen over removed"}};
    for (const auto& [act, chosenOver, name] : acts)
        for (const bool sheetUp : {true, false})
            cases.push_back({std::string("out.json, ") + name
                                 + (sheetUp ? " while the sheet is up" : " while the write waits on an autosave"),
                             "public.json", "out.json", chosenOver, sheetUp, act});
    return cases;
}

void PrintTo(const NameTakenCase& c, std::ostream* out) { *out << c.name; }

class ExportOntoANameTakenMeanwhile : public Export, public ::testing::WithParamInterface<NameTakenCase> {};

TEST_P(ExportOntoANameTakenMeanwhile, KeepsTheirFileAndTellsTheExportWasNotWritten)
{
    const NameTakenCase& c = GetParam();
    const std::string theirs = "theirs\n";
    const fs::path target = folder() / c.fileName;
    if (c.fileChosenOver)
        writeBytes(target, "chosen over\n");
    const char* const attribute = "user.tag";
    if (c.act == TheirAct::attributeAdded && ::setxattr(target.c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "the file system of " << folder() << " takes no user attributes";
    if (!c.whileTheSheetIsUp)
        backgroundWriteCells = 0;
    auto shown = shownDocument("shown.csv", stockCSV, "public.csv");
    // Chosen in the Export dialog.
    asks.saveLocations.push_back(ChosenFile{target, c.typeName});
    shown->exportCopy();
    OptionsSheet* sheet = shownSheet(*shown);
    ASSERT_NE(sheet, nullptr);
    const auto theyWrite = [&] {
        switch (c.act) {
        case TheirAct::fileWritten: writeBytes(target, theirs); break;
        case TheirAct::folderMade: fs::create_directory(target); break;
        case TheirAct::modeSetToItsOwn: fs::permissions(target, fs::status(target).permissions()); break;
        case TheirAct::attributeAdded: ::setxattr(target.c_str(), attribute, "theirs", 6, 0); break;
        case TheirAct::removed: fs::remove(target); break;
        }
    };
    if (c.whileTheSheetIsUp) {
        theyWrite();
        confirm(*sheet);
    } else {
        HeldWrites held;
        changeCell(*shown, 1, 1, "Pencils");
        shown->autosave();
        ASSERT_TRUE(QTest::qWaitFor([&] { return held.reached(); }, 60'000));
        confirm(*sheet);
        QCoreApplication::processEvents();
        ASSERT_TRUE(shown->isBusy()) << "the export waits for the autosave";
        theyWrite();
        held.letGo();
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shown->isBusy(); }, 60'000));

    if (exportWrittenAfter(c.act)) {
        EXPECT_NE(fileBytes(target).find("\"qty\": \"3\""), std::string::npos) << "the export is written";
        EXPECT_TRUE(asks.alerts.empty()) << asks.alerts.front().informativeText;
        if (c.act == TheirAct::attributeAdded) {
            char value[6] = {};
            EXPECT_EQ(::getxattr(target.c_str(), attribute, value, sizeof value), ssize_t(sizeof value));
            EXPECT_EQ(std::string(value, sizeof value), "theirs") << "what they added to the file stays";
        }
    } else {
        if (c.act == TheirAct::folderMade)
            EXPECT_TRUE(fs::is_directory(target)) << "their folder stays";
        else
            EXPECT_EQ(fileBytes(target), theirs) << "their file stays, byte for byte";
        ASSERT_EQ(asks.alerts.size(), 1u) << "the export that was not written is told";
        EXPECT_EQ(asks.alerts.front().messageText, "The table wasn\u2019t exported to \u201C" + c.fileName + "\u201D.");
        const std::string put = c.act == TheirAct::folderMade ? "a folder" : "a file";
        EXPECT_NE(asks.alerts.front().informativeText.find("another program put " + put
                                                           + " under it. The export was not written"),
                  std::string::npos)
            << asks.alerts.front().informativeText;
    }
    EXPECT_EQ(shown->fileURL(), folder() / "shown.csv");
    const std::vector<std::string> entries = folderEntries(folder());
    EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [&](const std::string& name) {
        return name.starts_with("." + c.fileName);
    })) << "the writer left none of its files";
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportOntoANameTakenMeanwhile, ::testing::ValuesIn(nameTakenCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The export asked for again once their file stands there is written over it: the user chose it.
TEST_F(Export, AnExportAskedForAgainReplacesTheFileItWasToldOf)
{
    const fs::path target = folder() / "out.json";
    document->exportTo(ChosenFile{target, "public.json"});
    writeBytes(target, "theirs\n");
    confirm(*shownSheet(*document));
    ASSERT_EQ(asks.alerts.size(), 1u);
    document->exportTo(ChosenFile{target, "public.json"});
    confirm(*shownSheet(*document));
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(fileBytes(target), "[\n  {\n    \"name\": \"Pens\",\n    \"qty\": \"3\"\n  }\n]\n");
}

// The document may go while its sheet is up, or between the confirmation and the write. (Its
// close waits for the sheet: it goes only as the program's own objects go.)
TEST_F(Export, ADocumentClosedAroundItsSheetWritesNothing)
{
    document->exportTo(ChosenFile{folder() / "up.json", "public.json"});
    QPointer<OptionsSheet> sheet = shownSheet(*document);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_FALSE(document->close()) << "the close waits for the sheet";
    document.reset();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sheet.isNull()) << "the sheet goes with its document";

    auto second = shownDocument("second.csv", stockCSV, "public.csv");
    second->exportTo(ChosenFile{folder() / "confirmed.json", "public.json"});
    QTest::mouseClick(shownSheet(*second)->confirmButton(), Qt::LeftButton);
    second.reset();
    QCoreApplication::processEvents();

    EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"second.csv", "stock.csv"}));
    EXPECT_TRUE(alerts.alerts.empty());
}

// A Markdown file of text and two tables: an export holds the selected table alone, so over the
// document's own file it would drop the text and the other table.
const std::string notesMarkdown = "# Plan\n\n| a |\n|---|\n| 1 |\n\nBetween the tables.\n\n| b |\n|---|\n| 2 |\n";

// The same file, however the user named it.
struct OwnFileCase {
    const char* name;
    std::string chosen;
    std::string typeName;
    // The name the alert gives.
    std::string named;
};

const OwnFileCase ownFileCases[] = {
    {"the name itself", "notes.md", "net.daringfireball.markdown", "notes.md"},
    {"the bare name with the markdown filter", "notes", "net.daringfireball.markdown", "notes.md"},
    {"another spelling of the folder", "sub/../notes.md", "public.json", "notes.md"},
    {"a link to it", "link.md", "public.html", "link.md"},
    {"a hard link to it", "hard.md", "public.csv", "hard.md"},
};

class ExportToTheOwnFile : public Export, public ::testing::WithParamInterface<OwnFileCase> {};

TEST_P(ExportToTheOwnFile, WritesNothingAndSaysWhy)
{
    auto notes = shownDocument("notes.md", notesMarkdown, "net.daringfireball.markdown");
    fs::create_directory(folder() / "sub");
    fs::create_symlink(folder() / "notes.md", folder() / "link.md");
    fs::create_hard_link(folder() / "notes.md", folder() / "hard.md");
    const ChosenFile chosen{folder() / GetParam().chosen, GetParam().typeName};
    notes->exportTo(chosen);
    EXPECT_EQ(shownSheet(*notes), nullptr) << "refused before any sheet";
    EXPECT_FALSE(exportedAtOnce(*notes, chosen, SerializerRenderOptions::csv()));
    QCoreApplication::processEvents();
    EXPECT_EQ(fileBytes(folder() / "notes.md"), notesMarkdown);
    EXPECT_TRUE(fs::is_symlink(folder() / "link.md"));
    ASSERT_EQ(asks.alerts.size(), 2u);
    const DocumentAlert& alert = asks.alerts[0];
    EXPECT_EQ(alert.messageText, "The table wasn\u2019t exported to \u201C" + GetParam().named + "\u201D.");
    EXPECT_NE(alert.informativeText.find("Save As"), std::string::npos);
    EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(alert.escapeButton, std::optional<std::size_t>(0));
    EXPECT_TRUE(alerts.alerts.empty()) << "not the error alert";
    EXPECT_EQ(notes->fileURL(), folder() / "notes.md");
    EXPECT_FALSE(notes->hasSingleTable()) << "the document keeps both tables";
}

INSTANTIATE_TEST_SUITE_P(Names, ExportToTheOwnFile, ::testing::ValuesIn(ownFileCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(Export, TheSuggestedNameIsNotTheOwnFileAndKeepsTheDocumentsTypeAndDelimiter)
{
    auto notes = shownDocument("notes.md", notesMarkdown, "net.daringfireball.markdown");
    auto tabs = shownDocument("data.tsv", "a\tb\n1\t2\n", "public.csv");
    notes->exportCopy();
    tabs->exportCopy();
    ASSERT_EQ(asks.suggestedPaths.size(), 2u);
    EXPECT_EQ(asks.suggestedPaths[0], folder() / "notes copy.md");
    EXPECT_EQ(asks.selectedTypeNames[0], "net.daringfireball.markdown");
    EXPECT_EQ(asks.suggestedPaths[1], folder() / "data copy.tsv");
    EXPECT_EQ(asks.selectedTypeNames[1], "public.csv");
}

// The first table selected, the suggested name taken as it is: the copy holds that table alone
// and the document's file keeps every byte.
TEST_F(Export, TheSuggestedExportLeavesTheDocumentsFileAlone)
{
    auto notes = shownDocument("notes.md", notesMarkdown, "net.daringfireball.markdown");
    notes->exportCopy();
    ASSERT_EQ(asks.suggestedPaths.size(), 1u);
    notes->exportTo(ChosenFile{asks.suggestedPaths[0], asks.selectedTypeNames[0]});
    OptionsSheet* sheet = shownSheet(*notes);
    ASSERT_NE(sheet, nullptr);
    confirm(*sheet);
    const std::string copy = fileBytes(folder() / "notes copy.md");
    EXPECT_TRUE(copy.starts_with("| a")) << copy;
    EXPECT_EQ(copy.find("Plan"), std::string::npos) << copy;
    EXPECT_EQ(copy.find("| b"), std::string::npos) << copy;
    EXPECT_EQ(fileBytes(folder() / "notes.md"), notesMarkdown);
    EXPECT_TRUE(asks.alerts.empty());
}

TEST_F(Export, ADocumentWithoutTablesHasNothingToExportAndSaysSo)
{
    auto text = shownDocument("text.md", "Just words, no table.\n", "net.daringfireball.markdown");
    ASSERT_FALSE(text->store().state()->selectedTable());
    text->exportCopy();
    text->exportTo(ChosenFile{folder() / "out.md", "net.daringfireball.markdown"});
    EXPECT_TRUE(asks.suggestedPaths.empty()) << "no file dialog";
    EXPECT_FALSE(fs::exists(folder() / "out.md"));
    ASSERT_EQ(asks.alerts.size(), 2u);
    for (const DocumentAlert& alert : asks.alerts) {
        EXPECT_EQ(alert.messageText, "There is no table to export.");
        EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
    }
    EXPECT_TRUE(alerts.alerts.empty()) << "not the error alert";
}

} // namespace
