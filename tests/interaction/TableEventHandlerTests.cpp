#include "InteractionTestSupport.h"
#include "TestCaseNames.h"

#include "export/HTMLRenderer.h"
#include "export/JSONRenderer.h"
#include "export/LatexRenderer.h"

using namespace interactiontest;

namespace {

// Headings N, Q; rows: ("x", 1), ("y", 2.5), ("", true).
Table mixedTable()
{
    return makeTable({"N", "Q"}, {{CellData::text("x"), CellData::integer(1)},
                                  {CellData::text("y"), CellData::real(2.5)},
                                  {CellData::empty(), CellData::boolean(true)}});
}

// ---- Copying parts of the table ----

struct CopyCase {
    std::string name;
    std::function<void(HandlesUserInterfaceEvents&)> command;
    std::string expected;
};

const CopyCase copyCases[] = {
    {"column without its heading", [](auto& h) { h.copyColumn(Index(2)); }, "1\n2.5\n\u2611\uFE0F true"},
    {"column beyond the table", [](auto& h) { h.copyColumn(Index(5)); }, ""},
    {"row with a tab between cells", [](auto& h) { h.copyRow(Index(2)); }, "y\t2.5"},
    {"row with an empty cell", [](auto& h) { h.copyRow(Index(3)); }, "\t\u2611\uFE0F true"},
    {"row beyond the table", [](auto& h) { h.copyRow(Index(4)); }, ""},
    {"cell", [](auto& h) { h.copySelection(cell(2, 1)); }, "1"},
    {"heading cell", [](auto& h) { h.copySelection(heading(1)); }, "N"},
    {"cell beyond the table", [](auto& h) { h.copySelection(cell(3, 1)); }, ""},
    {"cell below the table", [](auto& h) { h.copySelection(cell(1, 9)); }, ""},
};

class CopyTest : public testing::TestWithParam<CopyCase> {};

TEST_P(CopyTest, ReplacesTheClipboardWithOnePlainText)
{
    DocumentWindow window(mixedTable());
    window.setClipboard({{tabularType(), "old"}, {"text/html", "<b>old</b>"}});
    GetParam().command(window.handler);
    ASSERT_EQ(window.clipboard->items().size(), 1u);
    EXPECT_EQ(window.clipboard->items()[0], (InMemoryPasteboard::Item{{plainType(), GetParam().expected}}));
}

INSTANTIATE_TEST_SUITE_P(Parts, CopyTest, testing::ValuesIn(copyCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(CopyTest, HeadingCellOfAColumnWithoutHeadingCopiesAnEmptyText)
{
    DocumentWindow window(tableOf({{"a", "b"}}, {"A"}));
    window.handler.copySelection(heading(2));
    EXPECT_EQ(window.clipboardText(plainType()), "");
}

// ---- Copying the whole table ----

TEST(CopyTableTest, TabSeparatedTextGoesUnderBothTypes)
{
    DocumentWindow window(mixedTable());
    window.handler.copyTableAsTabular();
    const std::string expected = "N\tQ\nx\t1\ny\t2.5\n\t\u2611\uFE0F true";
    EXPECT_EQ(window.clipboardText(tabularType()), expected);
    EXPECT_EQ(window.clipboardText(plainType()), expected);
    EXPECT_EQ(window.dialogs.requests(), 0u);
}

struct DefaultCopyCase {
    std::string name;
    std::int64_t copyTableDefaultType;
    std::optional<std::string> expectedPlain; // none: a dialog is asked for instead
    std::size_t expectedDialogs;
};

const DefaultCopyCase defaultCopyCases[] = {
    {"tab separated by default", 0, "N\tQ\nx\t1", 0},
    {"Markdown without outer pipes, with padding, no dialog", 2, "N   | Q\n--- | -\nx   | 1", 0},
    {"LaTeX through its dialog", 3, std::nullopt, 1},
    {"HTML through its dialog", 4, std::nullopt, 1},
    {"JSON through its dialog", 5, std::nullopt, 1},
};

class DefaultCopyTest : public testing::TestWithParam<DefaultCopyCase> {};

TEST_P(DefaultCopyTest, FollowsTheSetting)
{
    DocumentWindow window(makeTable({"N", "Q"}, {{CellData::text("x"), CellData::integer(1)}}));
    window.settingsStore->setValue(settingkeys::copyTableDefaultType, GetParam().copyTableDefaultType);
    window.settingsStore->setValue(settingkeys::exportMarkdownDefaultVariant, std::int64_t(0));
    window.handler.copyTable();
    EXPECT_EQ(window.clipboardText(plainType()), GetParam().expectedPlain);
    EXPECT_EQ(window.dialogs.requests(), GetParam().expectedDialogs);
}

INSTANTIATE_TEST_SUITE_P(Settings, DefaultCopyTest, testing::ValuesIn(defaultCopyCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(CopyTableTest, MarkdownDialogPreselectsTheTablesStyleAndCopiesTheChoice)
{
    DocumentWindow window(markdownDocument({makeTable({"Name", "Q"}, {{CellData::text("x"), CellData::integer(1)}})}));
    window.handler.copyTableAsMarkdown();
    ASSERT_EQ(window.dialogs.markdown.size(), 1u);
    EXPECT_EQ(window.dialogs.markdownInitialVariants[0], MarkdownTableVariant::defaultVariant());
    window.dialogs.markdown[0](SerializerRenderOptions::Markdown{MarkdownTableVariant::noPipes(), false, false});
    EXPECT_EQ(window.clipboardText(plainType()), "Name | Q\n---- | -\nx | 1");
}

TEST(CopyTableTest, RenderedFormatsCopyTheTableAsItIsWhenTheDialogEnds)
{
    DocumentWindow window(mixedTable());
    window.handler.copyTableAsLatex();
    window.handler.copyTableAsHTML();
    window.handler.copyTableAsJSON();
    window.select(cell(1, 1));
    window.controller.perform(TableCommand::clearSelectedCells);
    const Table edited = window.table();

    window.dialogs.latex[0](LatexRenderOptions{});
    EXPECT_EQ(window.clipboardText(plainType()), LatexRenderer(edited, LatexRenderOptions{}).renderedText());
    window.dialogs.json[0](JSONRenderOptions::prettyPrinted);
    EXPECT_EQ(window.clipboardText(plainType()), JSONRenderer(edited, JSONRenderOptions::prettyPrinted).renderedText());
    window.dialogs.html[0](HTMLRenderOptions{});
    const std::string html = *window.clipboardText(plainType());
    EXPECT_NE(html.find("<table"), std::string::npos);
    EXPECT_EQ(html.find(">x<"), std::string::npos) << "the cleared cell is not copied";
}

TEST(CopyTableTest, CancelledDialogsLeaveTheClipboardAlone)
{
    DocumentWindow window(mixedTable());
    window.setClipboard({{plainType(), "kept"}});
    window.handler.copyTableAsLatex();
    window.handler.copyTableAsHTML();
    window.handler.copyTableAsJSON();
    window.handler.copyTableAsMarkdown();
    window.dialogs.latex[0](std::nullopt);
    window.dialogs.html[0](std::nullopt);
    window.dialogs.json[0](std::nullopt);
    window.dialogs.markdown[0](std::nullopt);
    EXPECT_EQ(window.clipboardText(plainType()), "kept");
}

TEST(CopyTableTest, DialogsEndingAfterTheHandlerIsGoneDoNothing)
{
    ScriptedDialogs dialogs;
    auto clipboard = std::make_shared<InMemoryPasteboard>();
    {
        DocumentWindow window(mixedTable());
        auto handler = std::make_unique<TableEventHandler>(
            *window.store, TableEventHandler::Services{dialogs, dialogs, clipboard, AppSettings(window.settingsStore), {}});
        window.store->subscribe(*handler);
        handler->copyTableAsJSON();
        handler->resizeTable();
        window.store->unsubscribe(*handler);
    }
    dialogs.json[0](JSONRenderOptions{});
    dialogs.size[0](TableSize(1, 1));
    EXPECT_EQ(clipboard->itemCount(), 0u);
}

// ---- Pasting ----

struct PasteCase {
    std::string name;
    InMemoryPasteboard::Item clipboard;
    CellSelection into;
    std::string expectedGrid;
    int expectedRefusals = 0;
};

const std::string unchanged = "[N,Q] x,1 / y,2.5 / ,\u2611\uFE0F true";

const PasteCase pasteCases[] = {
    {"block at a cell", {{tabularType(), "a\tb\nc\td"}}, cell(1, 2), "[N,Q] x,1 / a,b / c,d"},
    {"block growing the table", {{tabularType(), "a\tb"}}, cell(2, 3), "[N,Q,] x,1, / y,2.5, / ,a,b"},
    {"plain text holding tabs is a block", {{plainType(), "a\tb"}}, cell(1, 1), "[N,Q] a,b / y,2.5 / ,\u2611\uFE0F true"},
    {"tab separated text is preferred to plain text", {{tabularType(), "t"}, {plainType(), "p"}}, cell(1, 1),
     "[N,Q] t,1 / y,2.5 / ,\u2611\uFE0F true"},
    {"block at a heading: the first line names the columns", {{tabularType(), "H1\tH2\na\tb"}}, heading(1),
     "[H1,H2] a,b / y,2.5 / ,\u2611\uFE0F true"},
    {"plain text into a heading renames the column", {{plainType(), "Name"}}, heading(2),
     "[N,Name] x,1 / y,2.5 / ,\u2611\uFE0F true"},
    {"plain text into a text cell", {{plainType(), "z z"}}, cell(1, 1), "[N,Q] z z,1 / y,2.5 / ,\u2611\uFE0F true"},
    {"digits into an integer cell", {{plainType(), "-42"}}, cell(2, 1), "[N,Q] x,-42 / y,2.5 / ,\u2611\uFE0F true"},
    {"a number into a double cell", {{plainType(), "+1e3"}}, cell(2, 2), "[N,Q] x,1 / y,1000.0 / ,\u2611\uFE0F true"},
    {"true into a boolean cell", {{plainType(), "false"}}, cell(2, 3), "[N,Q] x,1 / y,2.5 / ,\u2B1C\uFE0F false"},
    {"text into an empty cell", {{plainType(), "w"}}, cell(1, 3), "[N,Q] x,1 / y,2.5 / w,\u2611\uFE0F true"},
    {"text into a cell beyond the table grows it", {{plainType(), "w"}}, cell(1, 4),
     "[N,Q] x,1 / y,2.5 / ,\u2611\uFE0F true / w,"},
    // Text that does not read as the cell's kind changes nothing and is refused.
    {"letters into an integer cell", {{plainType(), "abc"}}, cell(2, 1), unchanged, 1},
    {"an overflowing integer", {{plainType(), "99999999999999999999"}}, cell(2, 1), unchanged, 1},
    {"a decimal into an integer cell", {{plainType(), "1.5"}}, cell(2, 1), unchanged, 1},
    {"a decimal comma into a double cell", {{plainType(), "7,5"}}, cell(2, 2), "[N,Q] x,1 / y,7.5 / ,\u2611\uFE0F true"},
    {"letters into a double cell", {{plainType(), "1x5"}}, cell(2, 2), unchanged, 1},
    {"a comma and a point into a double cell", {{plainType(), "1,234.5"}}, cell(2, 2), unchanged, 1},
    {"a decimal comma into an integer cell", {{plainType(), "7,5"}}, cell(2, 1), unchanged, 1},
    {"a word into a boolean cell", {{plainType(), "yes"}}, cell(2, 3), unchanged, 1},
    {"blank text into an empty cell beyond the table", {{plainType(), " "}}, cell(3, 3), unchanged},
    {"nothing on the clipboard", {}, cell(1, 1), unchanged},
};

class PasteTest : public testing::TestWithParam<PasteCase> {};

TEST_P(PasteTest, StoresTheTextAsOneUndoStepOrNothing)
{
    const PasteCase& c = GetParam();
    DocumentWindow window(mixedTable());
    window.setClipboard(c.clipboard);
    window.handler.paste(c.into);
    EXPECT_EQ(gridText(window.table()), c.expectedGrid);
    ASSERT_EQ(window.refusedPastes.size(), static_cast<std::size_t>(c.expectedRefusals));
    if (c.expectedRefusals) {
        const Coordinates at = c.into.coordinates();
        EXPECT_EQ(window.refusedPastes[0], (RefusedPaste{at, mixedTable().cellData(at.column, at.row).kind(),
                                                          c.clipboard.at(plainType()).string()}));
    }
    EXPECT_EQ(window.undoManager.undoCount(), c.expectedGrid == unchanged ? 0u : 1u);
    window.undoManager.undo();
    EXPECT_EQ(gridText(window.table()), unchanged);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, PasteTest, testing::ValuesIn(pasteCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A single spreadsheet cell arrives with a line end; one line of one field is read like plain
// text, by the kind of the cell it lands in.
struct OneCellBlockCase {
    std::string name;
    InMemoryPasteboard::Item clipboard;
    CellSelection into;
    CellData expected;
    int expectedRefusals = 0;
};

const OneCellBlockCase oneCellBlockCases[] = {
    {"integer cell, line feed", {{plainType(), "88\n"}}, cell(2, 1), CellData::integer(88)},
    {"integer cell, no line end", {{tabularType(), "88"}}, cell(2, 1), CellData::integer(88)},
    {"integer cell, CR LF", {{plainType(), "88\r\n"}}, cell(2, 1), CellData::integer(88)},
    {"integer cell, tab separated type with line feed", {{tabularType(), "88\n"}}, cell(2, 1), CellData::integer(88)},
    {"integer cell, carriage return", {{plainType(), "-7\r"}}, cell(2, 1), CellData::integer(-7)},
    {"decimal cell", {{plainType(), "88\n"}}, cell(2, 2), CellData::real(88)},
    {"decimal cell, CR LF", {{plainType(), "0.25\r\n"}}, cell(2, 2), CellData::real(0.25)},
    {"decimal cell, decimal comma", {{plainType(), "7,5\n"}}, cell(2, 2), CellData::real(7.5)},
    {"text cell", {{plainType(), "88\n"}}, cell(1, 1), CellData::text("88")},
    {"boolean cell", {{plainType(), "false\n"}}, cell(2, 3), CellData::boolean(false)},
    {"empty cell takes the text", {{plainType(), "88\n"}}, cell(1, 3), CellData::text("88")},
    // Text that does not read as the cell's kind is refused and changes nothing, as plain text is.
    {"letters into an integer cell", {{plainType(), "x\n"}}, cell(2, 1), CellData::integer(1), 1},
    {"letters into a decimal cell", {{plainType(), "x\r\n"}}, cell(2, 2), CellData::real(2.5), 1},
    {"a word into a boolean cell", {{plainType(), "x\n"}}, cell(2, 3), CellData::boolean(true), 1},
    {"an empty spreadsheet cell into an integer cell", {{plainType(), "\n"}}, cell(2, 1), CellData::integer(1), 1},
};

class OneCellBlockPasteTest : public testing::TestWithParam<OneCellBlockCase> {};

TEST_P(OneCellBlockPasteTest, KeepsTheCellsKind)
{
    const OneCellBlockCase& c = GetParam();
    DocumentWindow window(mixedTable());
    window.setClipboard(c.clipboard);
    window.handler.paste(c.into);
    const Coordinates at = c.into.coordinates();
    EXPECT_EQ(window.table().cellData(at.column, at.row), c.expected);
    EXPECT_EQ(window.refusedPastes.size(), static_cast<std::size_t>(c.expectedRefusals));
    EXPECT_EQ(window.table().tableSize(), mixedTable().tableSize()) << "no row of empty cells below";
    EXPECT_EQ(window.undoManager.undoCount(), c.expectedRefusals == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, OneCellBlockPasteTest, testing::ValuesIn(oneCellBlockCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(PasteTest, OneCellBlockIntoAHeadingRenamesTheColumnOnly)
{
    DocumentWindow window(mixedTable());
    window.setClipboard({{plainType(), "Name\r\n"}});
    window.handler.paste(heading(2));
    EXPECT_EQ(gridText(window.table()), "[N,Name] x,1 / y,2.5 / ,\u2611\uFE0F true");
}

TEST(PasteTest, BlocksOfSeveralCellsStayBlocks)
{
    const struct {
        const char* text;
        std::string expectedGrid;
    } cases[] = {
        {"88\n99", "[N,Q] x,88 / y,99 / ,\u2611\uFE0F true"},
        {"88\t\n", "[N,Q] x,88 / y,2.5 / ,\u2611\uFE0F true"},
        {"88\n\n", "[N,Q] x,88 / y,2.5 / ,\u2611\uFE0F true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        DocumentWindow window(mixedTable());
        window.setClipboard({{plainType(), c.text}});
        window.handler.paste(cell(2, 1));
        EXPECT_EQ(gridText(window.table()), c.expectedGrid);
        EXPECT_EQ(window.table().cellData(Index(2), Index(1)), CellData::text("88")) << "a block is read as text";
    }
}

TEST(PasteTest, ReplacingTheTableTakesTheLinesAsRows)
{
    const struct {
        const char* name;
        InMemoryPasteboard::Item clipboard;
        std::string expectedGrid;
    } cases[] = {
        {"plain lines are one column", {{plainType(), "one\ntwo\nthree"}}, "one / two / three"},
        // What a spreadsheet copies ends every row with a line end, the last one too.
        {"a final line feed ends the last row", {{tabularType(), "X\tY\n1\t2\n"}}, "X,Y / 1,2"},
        {"a final CR LF ends the last row", {{plainType(), "X\tY\r\n1\t2\r\n"}}, "X,Y / 1,2"},
        {"an empty last line before it stays a row", {{plainType(), "X\tY\n\n"}}, "X,Y / ,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentWindow window(mixedTable());
        window.setClipboard(c.clipboard);
        window.handler.pasteToReplaceTable();
        EXPECT_EQ(gridText(window.table()), c.expectedGrid);
        EXPECT_EQ(window.undoManager.undoCount(), 1u);
    }
}

TEST(PasteTest, PastesGoToTheShownTableOfADocument)
{
    DocumentWindow window(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    window.setClipboard({{plainType(), "c"}});
    window.handler.paste(cell(1, 1));
    EXPECT_EQ(gridText(window.store->state()->document.targetTable(0)->table()), "a");
    EXPECT_EQ(gridText(window.table()), "c");
}

// ---- Resizing, pruning, opening ----

TEST(ResizeTest, AsksWithTheTablesSizeAndResizesToTheAnswer)
{
    DocumentWindow window(mixedTable());
    window.handler.resizeTable();
    window.handler.resizeTable();
    window.handler.resizeTable();
    EXPECT_EQ(window.dialogs.initialSizes[0], TableSize(2, 3));
    window.dialogs.size[0](std::nullopt);
    window.dialogs.size[1](TableSize(2, 3));
    EXPECT_EQ(window.undoManager.undoCount(), 0u) << "the same size leaves no undo step";
    window.dialogs.size[2](TableSize(1, 1));
    EXPECT_EQ(gridText(window.table()), "[N] x");
    EXPECT_EQ(window.undoManager.undoCount(), 1u);
}

struct PruneCase {
    std::string name;
    Table table;
    std::string expectedGrid;
};

const PruneCase pruneCases[] = {
    {"empty rows and columns around the content go", tableOf(TableSize(4, 5), {{2, 2, CellData::text("x")}, {3, 4, CellData::integer(7)}}),
     "x, / , / ,7"},
    {"a table without empty edges stays", tableOf({{"a", "b"}, {"c", "d"}}), "a,b / c,d"},
    {"an empty table shrinks to its first cell", tableOf(TableSize(3, 3), {}), ""},
    {"a table without rows stays", tableOf(TableSize(2, 0), {}), "(2x0)"},
};

class PruneTest : public testing::TestWithParam<PruneCase> {};

TEST_P(PruneTest, CutsToTheContentAndLeavesNoEmptyUndoStep)
{
    DocumentWindow window(GetParam().table);
    const std::string before = gridText(window.table());
    window.handler.prune();
    EXPECT_EQ(gridText(window.table()), GetParam().expectedGrid);
    EXPECT_EQ(window.undoManager.undoCount(), gridText(window.table()) == before ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Tables, PruneTest, testing::ValuesIn(pruneCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(OpenExternallyTest, GoesToTheDocument)
{
    DocumentWindow window(mixedTable());
    ForwardUserInterfaceEvents forwarder;
    forwarder.openFileWithDefaultEditor();
    forwarder.setHandler(&window.handler);
    forwarder.openFileWithDefaultEditor();
    forwarder.copyRow(Index(1));
    EXPECT_EQ(window.dialogs.openedExternally, 1);
    EXPECT_EQ(window.clipboardText(plainType()), "x\t1");
}

TEST(NoTableTest, CommandsDoNothingWithoutATable)
{
    DocumentWindow window(noTableDocument());
    window.setClipboard({{plainType(), "kept"}});
    window.handler.copyTableAsTabular();
    window.handler.copyTableAsMarkdown();
    window.handler.copyColumn(Index(1));
    window.handler.paste(cell(1, 1));
    window.handler.pasteToReplaceTable();
    window.handler.resizeTable();
    window.handler.prune();
    EXPECT_EQ(window.clipboardText(plainType()), "kept");
    EXPECT_EQ(window.dialogs.requests(), 0u);
    EXPECT_EQ(window.undoManager.undoCount(), 0u);
}

} // namespace
