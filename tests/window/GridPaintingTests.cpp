// What the window paints, read back from the pixels: row numbers, headings, outlines, the
// empty-state view and the tabs.
#include "WindowTestSupport.h"
#include "state/AlignColumn.h"
#include "window/ColumnSizing.h"
#include "window/Appearance.h"
#include "window/CellLineEdit.h"
#include "window/DocumentTabBar.h"
#include "window/GridHeaderView.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/NoContentView.h"
#include "window/RowNumberColumn.h"
#include "window/SelectionOverlay.h"
#include "window/TabStyle.h"
#include "window/TableWindowParts.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

QImage painted(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The columns of `area` that hold a pixel other than `background`: first and last, or none.
std::optional<std::pair<int, int>> inkColumns(const QImage& image, const QRect& area, QRgb background)
{
    std::optional<std::pair<int, int>> ink;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != background) {
                ink = ink ? std::pair{ink->first, x} : std::pair{x, x};
                break;
            }
    return ink;
}

// What a see-through colour gives over an opaque one, painted as the window paints it.
QRgb over(const QColor& top, const QColor& beneath)
{
    QImage pixel(1, 1, QImage::Format_RGB32);
    pixel.fill(beneath);
    QPainter(&pixel).fillRect(0, 0, 1, 1, top);
    return pixel.pixel(0, 0);
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(32, 32, 32));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Mid, QColor(60, 60, 60));
    dark.setColor(QPalette::Dark, QColor(33, 33, 33));
    return dark;
}

struct ShownWindow : WindowFixture {
    explicit ShownWindow(Document document) : WindowFixture(std::move(document))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
        settle();
    }
    GridView& grid() const { return controller->parts()->grid(); }
    QHeaderView& rowNumbers() const { return *grid().verticalHeader(); }
    QHeaderView& headings() const { return *grid().horizontalHeader(); }
};

// ---- row numbers ----

struct RowNumberCase {
    const char* name;
    std::uint64_t rows;
    bool largestText;
};

std::ostream& operator<<(std::ostream& out, const RowNumberCase& c) { return out << c.name; }

class RowNumberPaintingTest : public ::testing::TestWithParam<RowNumberCase> {};

TEST_P(RowNumberPaintingTest, EveryVisibleNumberIsDrawnWhole)
{
    const RowNumberCase& c = GetParam();
    ShownWindow window(singleTableDocument(tableOf(TableSize{Dimension(2), Dimension(c.rows)}, {{1, 1, CellData::text("x")}})));
    if (c.largestText)
        ASSERT_TRUE(window.fontSize.setPointSize(TableCellFontSizeController::maximumPointSize));
    window.controller->rowNumbers()->setShowRowNumbers(true);
    window.grid().scrollToBottom();
    settle();
    QHeaderView& header = window.rowNumbers();
    ASSERT_EQ(header.count(), static_cast<int>(c.rows));

    const QFont font = header.font();
    const QFontMetrics metrics(font);
    const QString largest = QString::number(c.rows);
    EXPECT_EQ(header.width(), GridHeaderView::rowNumberWidth(font, header.count()));
    EXPECT_GE(header.width(), metrics.horizontalAdvance(largest) + 2 * GridHeaderView::numberMargin);

    const QImage image = painted(*header.viewport());
    const QPalette& palette = header.palette();
    const QRgb background = windowcolors::cellBackground(palette).rgb();
    const int first = header.visualIndexAt(0);
    int last = header.visualIndexAt(header.viewport()->height() - 1);
    if (last < 0)
        last = header.count() - 1;
    ASSERT_GE(first, 0);
    int checked = 0;
    for (int section = first; section <= last; ++section) {
        const int top = header.sectionViewportPosition(section);
        const int height = header.sectionSize(section);
        if (top < 0 || top + height > image.height())
            continue; // partly scrolled out
        // Inside the grid line below and the separator at the right.
        const QRect inside(0, top, image.width() - GridHeaderView::separatorWidth, height - 1);
        const auto ink = inkColumns(image, inside, background);
        const QString number = QString::number(section + 1);
        ASSERT_TRUE(ink.has_value()) << "no digits in row " << number.toStdString();
        const int inkWidth = ink->second - ink->first + 1;
        EXPECT_GE(inkWidth, metrics.boundingRect(number).width() - 2) << "row " << number.toStdString() << " is cut";
        EXPECT_GE(ink->first, GridHeaderView::numberMargin - 1) << "row " << number.toStdString() << " runs into the edge";
        // The line between the numbers and the first column.
        EXPECT_EQ(image.pixel(image.width() - 1, top + height / 2), windowcolors::headerBorder(palette).rgb());
        ++checked;
    }
    EXPECT_GE(checked, std::min<int>(static_cast<int>(c.rows), 2));
}

INSTANTIATE_TEST_SUITE_P(Cases, RowNumberPaintingTest,
                         ::testing::Values(RowNumberCase{"one_row", 1, false}, RowNumberCase{"fourteen_rows", 14, false},
                                           RowNumberCase{"a_million_rows", 1'000'000, false},
                                           RowNumberCase{"fourteen_rows_largest_text", 14, true},
                                           RowNumberCase{"a_million_rows_largest_text", 1'000'000, true}));

TEST(RowNumberPaintingTest, ColumnWidensWithTheRowsAndTheText)
{
    ShownWindow window(singleTableDocument(tableOf(TableSize{Dimension(1), Dimension(9)}, {})));
    window.controller->rowNumbers()->setShowRowNumbers(true);
    settle();
    const int nineRows = window.rowNumbers().width();
    window.store->dispatch(DocumentAction::Replace{singleTableDocument(tableOf(TableSize{Dimension(1), Dimension(10)}, {}))});
    settle();
    const int tenRows = window.rowNumbers().width();
    EXPECT_GT(tenRows, nineRows);
    EXPECT_EQ(tenRows, GridHeaderView::rowNumberWidth(window.rowNumbers().font(), 10));
    ASSERT_TRUE(window.fontSize.setPointSize(window.fontSize.pointSize() * 2));
    settle();
    EXPECT_EQ(window.rowNumbers().width(), GridHeaderView::rowNumberWidth(window.fontSize.cellFont(), 10));
    EXPECT_GT(window.rowNumbers().width(), tenRows);
}

// ---- headings ----

Table alignedTable()
{
    const std::string wide = "a cell far wider than its heading";
    return makeTable({"L", "C", "R"}, {textRows({{wide, wide, wide}})[0]},
                     {Alignment::left, Alignment::center, Alignment::right});
}

TEST(HeadingPaintingTest, HeadingsTakeTheirColumnsAlignment)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    QHeaderView& header = window.headings();
    const QImage image = painted(*header.viewport());
    const QRgb background = windowcolors::headerBackground(header.palette()).rgb();
    // Left, centred and right: where the title's ink lies in each heading.
    for (int column = 0; column < 3; ++column) {
        const int left = header.sectionViewportPosition(column);
        const int width = header.sectionSize(column);
        // Above the lower border, inside the separator.
        const QRect inside(left, 0, width - 1, header.height() - 3);
        const auto ink = inkColumns(image, inside, background);
        ASSERT_TRUE(ink.has_value()) << "column " << column;
        const int titleWidth = header.fontMetrics().horizontalAdvance(header.model()->headerData(column, Qt::Horizontal).toString());
        ASSERT_LT(titleWidth * 3, width) << "the column must be wider than its heading";
        const int inkCentre = (ink->first + ink->second) / 2 - left;
        switch (column) {
        case 0: EXPECT_LT(inkCentre, width / 4); break;
        case 1: EXPECT_NEAR(inkCentre, width / 2, titleWidth / 2 + 2); break;
        case 2: EXPECT_GT(inkCentre, width * 3 / 4); break;
        }
    }
}

// Collects the areas a widget is asked to paint.
struct PaintedAreas : QObject {
    explicit PaintedAreas(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            areas += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion areas;
};

TEST(HeadingPaintingTest, NewAlignmentRepaintsTheShownCellsAndHeading)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    const QRect cell = window.grid().visualRect(window.grid().gridModel().index(0, 0));
    const QRect heading(window.headings().sectionViewportPosition(0), 0, window.headings().sectionSize(0), window.headings().height());
    PaintedAreas cells(*window.grid().viewport());
    PaintedAreas headings(*window.headings().viewport());
    window.store->dispatch(TableTargetingAction{AlignColumn{Index(1), Alignment::right}, std::nullopt});
    settle();
    EXPECT_TRUE(cells.areas.contains(cell)) << "the cell is painted in its new alignment";
    EXPECT_TRUE(headings.areas.contains(heading)) << "the heading is painted in its new alignment";
    EXPECT_EQ(window.headings().model()->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>()
                  & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

struct AppearanceCase {
    const char* name;
    bool dark;
};

std::ostream& operator<<(std::ostream& out, const AppearanceCase& c) { return out << c.name; }

class HeaderColoursTest : public ::testing::TestWithParam<AppearanceCase> {};

TEST_P(HeaderColoursTest, HeadingsAndRowNumbersUseTheWindowsColours)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    if (GetParam().dark)
        window.grid().setPalette(darkPalette());
    window.controller->rowNumbers()->setShowRowNumbers(true);
    settle();
    QHeaderView& header = window.headings();
    const QPalette palette = header.palette();
    ASSERT_EQ(isDarkAppearance(palette), GetParam().dark);
    const QImage headings = painted(*header.viewport());
    const int left = header.sectionViewportPosition(0);
    const int bottom = header.height() - 1;
    EXPECT_EQ(headings.pixel(left + 1, 2), windowcolors::headerBackground(palette).rgb());
    EXPECT_EQ(headings.pixel(left + 1, bottom), windowcolors::headerBorder(palette).rgb());
    EXPECT_EQ(headings.pixel(left + 1, bottom - 1), windowcolors::headerBorder(palette).rgb());
    EXPECT_EQ(headings.pixel(left + header.sectionSize(0) - 1, header.height() / 2), windowcolors::gridLine(palette).rgb());
    // Left of the title, where nothing is written.
    const QImage numbers = painted(*window.rowNumbers().viewport());
    EXPECT_EQ(numbers.pixel(1, window.rowNumbers().sectionViewportPosition(0) + 1), windowcolors::cellBackground(palette).rgb());
    EXPECT_EQ(numbers.pixel(1, numbers.height() - 2), windowcolors::rowTableBackground(palette).rgb())
        << "below the last row the row table's background shows";
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderColoursTest,
                         ::testing::Values(AppearanceCase{"light", false}, AppearanceCase{"dark", true}));

class HeadingEditorColoursTest : public ::testing::TestWithParam<AppearanceCase> {};

TEST_P(HeadingEditorColoursTest, TheEditedHeadingIsWrittenInTheHeadingColourOnTheTextBackground)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    if (GetParam().dark)
        window.grid().setPalette(darkPalette());
    settle();
    const QPalette palette = window.headings().palette();
    ASSERT_EQ(isDarkAppearance(palette), GetParam().dark);
    window.controller->interaction()->headingEditor().start(0, std::string("WWW"));
    QLineEdit* editor = window.controller->interaction()->headingEditor().editor();
    ASSERT_NE(editor, nullptr);
    settle();
    const QImage image = painted(*editor);
    const QRgb background = windowcolors::textBackground(palette).rgb();
    EXPECT_EQ(image.pixel(1, 1), background);
    EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2), background);
    // The text's strongest ink is the heading colour: the pixel that lies farthest from the
    // background, left of the caret at the text's end (the last two columns with ink).
    const QColor text = windowcolors::headerText(palette);
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const auto ink = inkColumns(image, image.rect(), background);
    ASSERT_TRUE(ink);
    QRgb strongest = background;
    for (int y = 0; y < image.height(); ++y)
        for (int x = ink->first; x < ink->second - 1; ++x)
            if (distance(image.pixel(x, y), background) > distance(strongest, background))
                strongest = image.pixel(x, y);
    EXPECT_LE(distance(strongest, text.rgb()), 6) << "ink " << QColor(strongest).name().toStdString() << ", heading colour "
                                                   << text.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, HeadingEditorColoursTest,
                         ::testing::Values(AppearanceCase{"light", false}, AppearanceCase{"dark", true}));

// The outline's colour is see-through: it is found over what lies beneath it.
bool isOutline(QRgb pixel) { return qBlue(pixel) - qRed(pixel) > 100; }

TEST(HeadingPaintingTest, SelectedHeadingIsOutlinedOnScreen)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    window.select(2, 1);
    settle();
    QTest::keyClick(window.controller->window().windowHandle(), Qt::Key_Up);
    settle();
    const std::optional<Selection> selection = window.controller->parts()->selectionSource().selection();
    ASSERT_TRUE(selection && !selection->cellSelection.row()) << "the heading is selected";
    QHeaderView& header = window.headings();
    const QImage image = painted(*header.viewport());
    const QRgb outline = over(windowcolors::selectionOutline(header.palette()), windowcolors::headerBackground(header.palette()));
    for (int column = 0; column < 3; ++column) {
        const int left = header.sectionViewportPosition(column);
        const int right = left + header.sectionSize(column) - 1;
        const int middle = header.height() / 2;
        const bool selected = column == 1;
        for (const QPoint edge : {QPoint(left, middle), QPoint(left + 1, middle), QPoint(right - 1, middle),
                                  QPoint((left + right) / 2, 0), QPoint((left + right) / 2, 1)})
            EXPECT_EQ(image.pixel(edge) == outline, selected) << "column " << column << " at " << edge.x() << "," << edge.y();
    }
    EXPECT_FALSE(window.grid().viewport()->findChild<SelectionOverlay*>()->isVisible()) << "no cell is outlined";
}

// ---- the cell editor inside the outline ----

TEST(CellOutlineTest, OutlineStaysWholeAroundAnOpenEditor)
{
    ShownWindow window(singleTableDocument(alignedTable()));
    window.select(2, 1);
    settle();
    // Painting once delivers what a shown window has long had (the viewport's first resize,
    // which moves the outline anew).
    painted(*window.grid().viewport());
    QTest::keyClick(window.controller->window().windowHandle(), Qt::Key_X);
    settle();
    ASSERT_NE(window.grid().cellEditor(), nullptr);
    const auto* overlay = window.grid().viewport()->findChild<SelectionOverlay*>();
    ASSERT_TRUE(overlay && overlay->isVisible());
    const QRect outline = overlay->geometry();
    QWidget& editor = *window.grid().cellEditor();
    ASSERT_TRUE(outline.intersects(editor.geometry()));
    const QImage image = painted(*window.grid().viewport());
    // What the editor paints by itself, with the outline over it.
    const QImage alone = painted(editor);
    const QColor colour = windowcolors::selectionOutline(window.grid().palette());
    const QPoint centre = outline.center();
    for (const QPoint edge : {QPoint(outline.left(), centre.y()), QPoint(outline.left() + 1, centre.y()),
                              QPoint(centre.x(), outline.top()), QPoint(centre.x(), outline.top() + 1),
                              QPoint(outline.right(), centre.y()), QPoint(outline.right() - 1, centre.y()),
                              QPoint(centre.x(), outline.bottom()), QPoint(centre.x(), outline.bottom() - 1)}) {
        ASSERT_TRUE(editor.geometry().contains(edge));
        EXPECT_EQ(image.pixel(edge), over(colour, alone.pixel(edge - editor.pos()))) << "at " << edge.x() << "," << edge.y();
    }
    EXPECT_FALSE(isOutline(image.pixel(centre))) << "the editor shows inside the outline";
}

// ---- the cell editor's colour ----

struct EditorFillCase {
    const char* name;
    bool dark;
    // The palette changes while the editor is open.
    bool darkAfterOpening;
    // 1-based; the third lies beyond the table's edge, a temporary cell.
    std::uint64_t column;
};
std::ostream& operator<<(std::ostream& out, const EditorFillCase& c) { return out << c.name; }

class EditorFillTest : public ::testing::TestWithParam<EditorFillCase> {};

// The open editor is filled with its cell's colour: beside its text it shows what the cell below
// (of the same kind) shows at the same place.
TEST_P(EditorFillTest, TheOpenEditorHasItsCellsColour)
{
    const EditorFillCase& c = GetParam();
    ShownWindow window(singleTableDocument(
        makeTable({"Name", "Count"}, {{CellData::text("x"), CellData::integer(1)}, {CellData::text("y"), CellData::integer(2)}})));
    if (c.dark)
        window.grid().setPalette(darkPalette());
    window.select(c.column, 1);
    settle();
    painted(*window.grid().viewport());
    QTest::keyClick(window.controller->window().windowHandle(), Qt::Key_F2);
    settle();
    GridView& grid = window.grid();
    CellLineEdit* editor = grid.cellEditor();
    ASSERT_NE(editor, nullptr);
    if (c.darkAfterOpening)
        grid.setPalette(darkPalette());
    settle();
    const QPalette palette = grid.palette();
    ASSERT_EQ(isDarkAppearance(palette), c.dark || c.darkAfterOpening);
    const auto column = static_cast<int>(c.column) - 1;
    ASSERT_EQ(grid.gridModel().index(0, column).data(GridModel::TemporaryCellRole).toBool(), c.column == 3);
    const QRect cell = grid.visualRect(grid.gridModel().index(0, column));
    const QRect below = grid.visualRect(grid.gridModel().index(1, column));
    ASSERT_TRUE(editor->geometry().intersects(cell));
    const QImage image = painted(*grid.viewport());
    // Right of the short text and its caret, inside the outline.
    const int x = cell.right() - 5;
    const QRgb shown = image.pixel(x, cell.center().y());
    const QRgb cellColour = image.pixel(x, below.center().y());
    EXPECT_EQ(shown, cellColour) << "the editor " << QColor(shown).name().toStdString() << ", the cell "
                                 << QColor(cellColour).name().toStdString();
    EXPECT_EQ(cellColour, (c.column == 3 ? windowcolors::temporaryCellBackground(palette) : windowcolors::cellBackground(palette)).rgb());
}

INSTANTIATE_TEST_SUITE_P(Cases, EditorFillTest,
                         ::testing::Values(EditorFillCase{"light", false, false, 1}, EditorFillCase{"dark", true, false, 1},
                                           EditorFillCase{"dark_once_open", false, true, 1},
                                           EditorFillCase{"light_temporary_cell", false, false, 3},
                                           EditorFillCase{"dark_temporary_cell", true, false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the outline as the view lays itself out anew ----

// Two wide columns of `rows` rows.
Table longTable(int rows)
{
    std::vector<std::vector<std::string>> cells;
    for (int row = 1; row <= rows; ++row)
        cells.push_back({"a cell far wider than its heading " + std::to_string(row), "and its neighbour, wide as well"});
    return makeTable({"A", "B"}, textRows(cells));
}

// Whether the outline shows along the left edge of `cell` exactly, from its top to its bottom.
void expectOutlinedRows(const QImage& image, const QRect& cell)
{
    ASSERT_FALSE(cell.isEmpty());
    const int x = cell.left();
    for (int y = 0; y < image.height(); ++y)
        EXPECT_EQ(isOutline(image.pixel(x, y)), y >= cell.top() && y <= cell.bottom())
            << "at " << x << "," << y << " of the cell " << cell.top() << " to " << cell.bottom();
}

struct RelayoutCase {
    const char* name;
    std::function<void(ShownWindow&)> before; // with the last row selected after it
    std::function<void(ShownWindow&)> change;
};
std::ostream& operator<<(std::ostream& out, const RelayoutCase& c) { return out << c.name; }

class OutlineRelayoutTest : public ::testing::TestWithParam<RelayoutCase> {};

TEST_P(OutlineRelayoutTest, TheOutlineStaysOnTheSelectedLastRow)
{
    const RelayoutCase& c = GetParam();
    ShownWindow window(singleTableDocument(longTable(60)));
    c.before(window);
    settle();
    window.select(1, 60);
    settle();
    painted(*window.grid().viewport());
    c.change(window);
    settle();
    GridView& grid = window.grid();
    const QRect cell = grid.visualRect(grid.gridModel().index(59, 0));
    ASSERT_TRUE(grid.viewport()->rect().contains(cell)) << "the selected cell shows";
    expectOutlinedRows(painted(*grid.viewport()), cell);
}

void resizeWindow(ShownWindow& window, int width) { window.controller->window().resize(width, 480); }

INSTANTIATE_TEST_SUITE_P(
    Cases, OutlineRelayoutTest,
    ::testing::Values(RelayoutCase{"horizontal_scroll_bar_goes", [](ShownWindow& w) { resizeWindow(w, 420); },
                                   [](ShownWindow& w) { resizeWindow(w, 1200); }},
                      RelayoutCase{"horizontal_scroll_bar_comes", [](ShownWindow& w) { resizeWindow(w, 1200); },
                                   [](ShownWindow& w) { resizeWindow(w, 420); }},
                      RelayoutCase{"actual_text_size_after_a_large_one",
                                   [](ShownWindow& w) {
                                       resizeWindow(w, 900);
                                       for (int step = 0; step < 10; ++step)
                                           w.controller->parts()->actions().increaseTextSize->trigger();
                                   },
                                   [](ShownWindow& w) { w.controller->parts()->actions().resetTextSize->trigger(); }},
                      RelayoutCase{"larger_text", [](ShownWindow& w) { resizeWindow(w, 900); },
                                   [](ShownWindow& w) {
                                       for (int step = 0; step < 10; ++step)
                                           w.controller->parts()->actions().increaseTextSize->trigger();
                                   }}));

TEST(OutlineRelayoutTest, ALargerTextKeepsTheSelectedCellInView)
{
    ShownWindow window(singleTableDocument(longTable(14)));
    window.select(2, 14);
    settle();
    for (int step = 0; step < 10; ++step)
        window.controller->parts()->actions().increaseTextSize->trigger();
    settle();
    GridView& grid = window.grid();
    const QRect cell = grid.visualRect(grid.gridModel().index(13, 1));
    EXPECT_TRUE(grid.viewport()->rect().intersects(cell)) << "row 14 shows";
    EXPECT_EQ(grid.viewport()->rect().intersected(cell).height(), cell.height()) << "row 14 shows whole";
}

// ---- the text inside its opening editor ----

// The box of the dark pixels (the text's ink on a light palette) inside `area`.
QRect inkBox(const QImage& image, const QRect& area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A text in the first row of a column, left-aligned unless a number; `wideColumn` makes the column
// as wide as columns get, with a long text below, so that it reaches beyond the window's right edge.
// A text is also tried in a right-aligned column when `rightAlignedToo`: not a text whose width
// holds a fraction of a pixel, whose end the line edit stands on a whole pixel where the cell
// keeps the fraction, so that its first column of ink may lie a pixel apart.
struct EditorTextCase {
    const char* name;
    CellData value;
    bool wideColumn = false;
    bool rightAlignedToo = true;
};
std::ostream& operator<<(std::ostream& out, const EditorTextCase& c) { return out << c.name; }

class EditorTextPositionTest : public ::testing::TestWithParam<EditorTextCase> {};

// F2 on the selected cell of the first row's `column`: its text's ink, inside the outline (2
// pixels wide) and inside the window, is where it was before the editor opened.
void expectTheTextToStayWhenTheEditorOpens(ShownWindow& window, int column)
{
    GridView& grid = window.grid();
    const QRect inside = grid.visualRect(grid.gridModel().index(0, column)).adjusted(3, 3, -3, -3).intersected(grid.viewport()->rect());
    const QRect painted_ = inkBox(painted(*grid.viewport()), inside);
    ASSERT_FALSE(painted_.isEmpty());
    QTest::keyClick(window.controller->window().windowHandle(), Qt::Key_F2);
    settle();
    CellLineEdit* editor = grid.cellEditor();
    ASSERT_NE(editor, nullptr);
    editor->setReadOnly(true); // no caret: only the text's ink
    settle();
    const QRect edited = inkBox(painted(*grid.viewport()), inside);
    EXPECT_EQ(edited, painted_) << "the text's ink lay at " << painted_.x() << "," << painted_.y() << " " << painted_.width()
                                << " x " << painted_.height() << " and lies at " << edited.x() << "," << edited.y() << " "
                                << edited.width() << " x " << edited.height();
}

TEST_P(EditorTextPositionTest, TheTextDoesNotMoveWhenTheEditorOpens)
{
    const EditorTextCase& c = GetParam();
    std::vector<std::vector<CellData>> rows{{c.value, CellData::integer(1)}};
    if (c.wideColumn) {
        // As wide as the widest column: its text alone would need more room than a column takes.
        const QFontMetricsF metrics(QApplication::font());
        QString wide;
        while (metrics.horizontalAdvance(wide) <= 2 * columnsizing::maximumWidth)
            wide += u'w';
        rows.push_back({CellData::text(wide.toStdString()), CellData::integer(2)});
    }
    ShownWindow window(singleTableDocument(makeTable({"Name", "Count"}, rows)));
    window.select(1, 1);
    settle();
    if (c.wideColumn)
        ASSERT_GT(window.grid().visualRect(window.grid().gridModel().index(0, 0)).right(),
                  window.grid().viewport()->rect().right())
            << "the column reaches beyond the window";
    expectTheTextToStayWhenTheEditorOpens(window, 0);
}

TEST_P(EditorTextPositionTest, TheTextDoesNotMoveWhenTheEditorOpensInARightAlignedColumn)
{
    const EditorTextCase& c = GetParam();
    if (!c.rightAlignedToo || c.wideColumn || !c.value.isText())
        GTEST_SKIP() << "a text tried in a left-aligned column only";
    ShownWindow window(singleTableDocument(makeTable({"Count", "Name"}, {{CellData::integer(1), c.value}})));
    window.store->dispatch(TableTargetingAction{AlignColumn{Index(2), Alignment::right}, std::nullopt});
    window.select(2, 1);
    settle();
    expectTheTextToStayWhenTheEditorOpens(window, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditorTextPositionTest,
    ::testing::Values(EditorTextCase{"left_aligned_text", CellData::text("Tea leaves")},
                      EditorTextCase{"right_aligned_number", CellData::integer(12345)},
                      EditorTextCase{"emoji", CellData::text("\xF0\x9F\x99\x82 harbor"), false, false},
                      EditorTextCase{"right_to_left", CellData::text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D")},
                      EditorTextCase{"right_to_left_in_the_widest_column",
                                     CellData::text("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"), true},
                      EditorTextCase{"tabs", CellData::text("a\tb\tc")},
                      EditorTextCase{"fallback_glyphs", CellData::text("\xE6\xBC\xA2\xE5\xAD\x97 kanji"), false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the empty-state view ----

// Whether the widget's area of the view holds both `background` and something else.
bool hasInkOn(const QImage& image, const QRect& area, QRgb background)
{
    bool sawBackground = false;
    bool sawInk = false;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            (image.pixel(x, y) == background ? sawBackground : sawInk) = true;
    return sawBackground && sawInk;
}

void expectEmptyViewPainted(TableWindowParts& parts)
{
    NoContentView& view = parts.noContentView();
    EXPECT_EQ(view.geometry(), parts.content().rect()) << "the view covers the content";
    const QImage image = painted(view);
    auto* sample = view.findChild<QPlainTextEdit*>();
    auto* explanation = view.findChild<QLabel*>();
    ASSERT_TRUE(sample && explanation);
    const QRect sampleArea(sample->viewport()->mapTo(&view, QPoint()), sample->viewport()->size());
    EXPECT_TRUE(hasInkOn(image, sampleArea, sample->viewport()->palette().color(QPalette::Base).rgb()))
        << "the sample's text shows";
    const QRect explanationArea(explanation->mapTo(&view, QPoint()), explanation->size());
    EXPECT_TRUE(hasInkOn(image, explanationArea, view.palette().color(QPalette::Window).rgb())) << "the explanation shows";
    const auto fullyInside = [&](const QRect& area) { return view.rect().contains(area); };
    EXPECT_TRUE(fullyInside(sampleArea));
    EXPECT_TRUE(fullyInside(explanationArea));
    EXPECT_GE(sample->viewport()->height(), sample->fontMetrics().lineSpacing() * 4) << "the whole sample shows";
}

TEST(EmptyViewPaintingTest, CoversTheContentWithItsTextAndSampleAfterShowingAndResizing)
{
    ShownWindow window(noTableDocument());
    TableWindowParts& parts = *window.controller->parts();
    NoContentView& view = parts.noContentView();
    ASSERT_TRUE(view.isVisible());
    EXPECT_EQ(view.geometry(), parts.content().rect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.contentOpacity() == 1.0; }, 3000));
    settle();
    expectEmptyViewPainted(parts);

    window.controller->window().resize(900, 700);
    settle();
    expectEmptyViewPainted(parts);
    window.controller->window().resize(500, 420);
    settle();
    expectEmptyViewPainted(parts);
}

// The sample's box is as wide as its widest line needs, and its Copy button lies below it,
// never over it, however small the window.
TEST(EmptyViewPaintingTest, TheSampleBoxFitsItsTextAndTheCopyButtonNeverCoversIt)
{
    ShownWindow window(noTableDocument());
    TableWindowParts& parts = *window.controller->parts();
    NoContentView& view = parts.noContentView();
    auto* sample = view.findChild<QPlainTextEdit*>();
    ASSERT_NE(sample, nullptr);
    QPushButton* copy = nullptr;
    for (QPushButton* button : view.findChildren<QPushButton*>())
        if (button->text() == "Copy")
            copy = button;
    ASSERT_NE(copy, nullptr);
    const QFontMetrics metrics(sample->font());
    int widest = 0;
    for (const QString& line : sample->toPlainText().split('\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int margins = 2 * (sample->frameWidth() + static_cast<int>(std::ceil(sample->document()->documentMargin())));
    for (const QSize size : {QSize(900, 700), QSize(640, 480), QSize(360, 260), QSize(240, 160)}) {
        window.controller->window().resize(size);
        settle();
        SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()));
        EXPECT_GE(sample->width(), widest + margins);
        EXPECT_LE(sample->width(), widest + margins + sample->cursorWidth() + 1) << "no room beyond the text";
        const QRect sampleArea(sample->mapTo(&view, QPoint()), sample->size());
        const QRect copyArea(copy->mapTo(&view, QPoint()), copy->size());
        EXPECT_FALSE(sampleArea.intersects(copyArea)) << "the Copy button covers the sample";
        EXPECT_GT(copyArea.top(), sampleArea.bottom());
    }
}

TEST(EmptyViewPaintingTest, CoversTheContentWhenTheTablesAreGone)
{
    ShownWindow window(markdownDocument({alignedTable(), alignedTable()}));
    window.controller->window().resize(700, 500);
    settle();
    window.store->dispatch(DocumentAction::Replace{noTableDocument()});
    TableWindowParts& parts = *window.controller->parts();
    NoContentView& view = parts.noContentView();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.contentOpacity() == 1.0; }, 3000));
    settle();
    expectEmptyViewPainted(parts);
}

TEST(EmptyViewPaintingTest, HidesItsContentsUntilTheFadeIn)
{
    ShownWindow window(noTableDocument());
    NoContentView& view = window.controller->parts()->noContentView();
    const QImage image = painted(view);
    const QRgb background = view.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            ASSERT_EQ(image.pixel(x, y), background) << "at " << x << "," << y;
}

// ---- tabs ----

struct TabCase {
    const char* name;
    bool dark;
    // The dark window's colour, when not the usual one.
    std::optional<QRgb> window;

    QPalette palette() const
    {
        QPalette palette = dark ? darkPalette() : QApplication::palette();
        if (window)
            palette.setColor(QPalette::Window, QColor(*window));
        return palette;
    }
};

std::ostream& operator<<(std::ostream& out, const TabCase& c) { return out << c.name; }

class TabContrastTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(TabContrastTest, SelectedTabStandsOutFromTheOthers)
{
    const QPalette palette = GetParam().palette();
    DocumentTabBar bar;
    bar.setPalette(palette);
    bar.setTitles({"One", "Two", "Three"}, 1);
    bar.resize(600, static_cast<int>(tabstyle::recommendedBarHeight));
    const QImage image = painted(bar);
    // Just inside each tab's left edge, clear of the title.
    const auto backgroundOf = [&](int index) { return image.pixel(bar.tabRect(index).topLeft() + QPoint(2, 2)); };
    EXPECT_EQ(backgroundOf(0), backgroundOf(2));
    const QColor selected(backgroundOf(1));
    const QColor other(backgroundOf(0));
    EXPECT_GE(windowcolors::contrastRatio(selected, other), 3.0) << "selected " << selected.name().toStdString() << ", others "
                                                                 << other.name().toStdString();
    EXPECT_EQ(selected, palette.color(QPalette::Window)) << "the selected tab has the window's colour";
    EXPECT_GE(windowcolors::contrastRatio(other, palette.color(QPalette::WindowText)), 4.0) << "titles stay readable";
}

// An arrow that cannot move the tabs further is fainter than the one that can, yet plain to see.
TEST_P(TabContrastTest, DisabledArrowStaysVisible)
{
    const QPalette palette = GetParam().palette();
    DocumentTabBar bar;
    bar.setPalette(palette);
    std::vector<QString> titles(100, QStringLiteral("Table"));
    bar.setTitles(titles, 0);
    bar.resize(600, static_cast<int>(tabstyle::recommendedBarHeight));
    bar.show();
    settle();
    const QImage image = painted(bar);
    // The ink of an arrow: its pixel furthest from the strip's background.
    const auto contrastOf = [&](Qt::ArrowType direction, bool enabled) {
        for (QToolButton* arrow : bar.findChildren<QToolButton*>()) {
            if (arrow->arrowType() != direction)
                continue;
            EXPECT_TRUE(arrow->isVisible());
            EXPECT_EQ(arrow->isEnabled(), enabled);
            const QRect area = arrow->geometry();
            const QColor background(image.pixel(area.topLeft() + QPoint(1, 1)));
            double most = 1;
            for (int y = area.top(); y < area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    most = std::max(most, windowcolors::contrastRatio(QColor(image.pixel(x, y)), background));
            return most;
        }
        ADD_FAILURE() << "no arrow";
        return 0.0;
    };
    const double disabled = contrastOf(Qt::LeftArrow, false);
    const double enabled = contrastOf(Qt::RightArrow, true);
    EXPECT_GE(disabled, 2.0);
    EXPECT_GE(enabled, 4.0);
    EXPECT_GE(enabled / disabled, 1.5) << "enabled " << enabled << ", disabled " << disabled;
}

INSTANTIATE_TEST_SUITE_P(Cases, TabContrastTest,
                         ::testing::Values(TabCase{"light", false, std::nullopt}, TabCase{"dark", true, std::nullopt},
                                           TabCase{"dark_grey_window", true, qRgb(53, 53, 53)},
                                           TabCase{"black_window", true, qRgb(0, 0, 0)}));

TEST(TabStripPaintingTest, AddButtonSitsOnTheStripAboveItsLowerLine)
{
    ShownWindow window(markdownDocument({alignedTable(), alignedTable()}));
    TableWindowParts& parts = *window.controller->parts();
    for (const QPalette& palette : {QApplication::palette(), darkPalette()}) {
        parts.tabStrip().setPalette(palette);
        settle();
        const QImage strip = painted(parts.tabStrip());
        const tabstyle::TabColors colours = tabstyle::barColors(palette);
        const QRect button = parts.addTabButton().geometry();
        EXPECT_EQ(strip.pixel(button.left() + 1, button.top() + 1), colours.background.rgb()) << "the button is on the strip";
        EXPECT_EQ(strip.pixel(button.center().x(), strip.height() - 1), colours.border.rgb()) << "the line runs under the button";
        EXPECT_EQ(strip.pixel(parts.tabBar().width() / 2, strip.height() - 1), colours.border.rgb());
    }
}

} // namespace
