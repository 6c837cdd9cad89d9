// A cell or a heading of many megabytes costs a key and a paint no more than a short one: what
// the grid paints and what its model hands out is read in place, as much as fits in the cell.
#include "WindowTestSupport.h"
#include "window/GridHeaderView.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>

// Present when the program runs with a sanitizer runtime, whose allocator tells every
// allocation to the hooks installed.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*)) __attribute__((weak));

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocatedBytes{0};

void countAllocation(const volatile void*, std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocatedBytes.fetch_add(size, std::memory_order_relaxed);
}
void ignoreFree(const volatile void*) {}

bool allocationsCounted()
{
    // Hooks cannot be removed again: installed once, counting only while asked to.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks != nullptr &&
                                  __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree) != 0;
    return installed;
}

// The bytes allocated, on any thread, while `step` runs.
template <typename Step>
std::size_t bytesAllocatedBy(Step step)
{
    allocatedBytes = 0;
    counting = true;
    step();
    counting = false;
    return allocatedBytes;
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

constexpr std::size_t hugeCellBytes = std::size_t(16) << 20;

// A window on a table of three columns whose middle one holds the huge text.
struct HugeTextWindow : WindowFixture {
    explicit HugeTextWindow(Table table) : WindowFixture(singleTableDocument(std::move(table)))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
        select(1, 1);
        settle();
    }
    GridView& grid() const { return controller->parts()->grid(); }
    QHeaderView& headings() const { return *grid().horizontalHeader(); }
    void press(Qt::Key key)
    {
        QTest::keyClick(controller->window().windowHandle(), key);
        settle();
        grid().viewport()->repaint();
        headings().viewport()->repaint();
    }
};

struct HugeCellWindow : HugeTextWindow {
    HugeCellWindow()
        : HugeTextWindow(makeTable({"left", "huge", "right"},
                                   {{CellData::text("l"), CellData::text(std::string(hugeCellBytes, 'x')), CellData::text("r")}}))
    {
    }
};

TEST(HugeCellTest, AKeyOntoOrOffAHugeCellAndTheRepaintCopyNoneOfIt)
{
    if (!allocationsCounted())
        GTEST_SKIP() << "allocations are counted through the sanitizer runtime's hooks";
    HugeCellWindow window;
    struct Step {
        Qt::Key key;
        std::uint64_t column;
    };
    for (const Step step : {Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 3}, Step{Qt::Key_Left, 2}, Step{Qt::Key_Left, 1}}) {
        SCOPED_TRACE(step.column);
        const std::size_t allocated = bytesAllocatedBy([&] { window.press(step.key); });
        EXPECT_EQ(window.controller->parts()->selectionSource().selection()->cellSelection,
                  CellSelection(Index(step.column), Index(1)));
        // A paint of the window's few cells needs kilobytes; one copy of the cell is megabytes.
        EXPECT_LT(allocated, hugeCellBytes / 16);
    }
}

TEST(HugeCellTest, TheGridShowsTheStartOfTheCellAndEditingGetsAllOfIt)
{
    HugeCellWindow window;
    const QModelIndex huge = window.grid().model()->index(0, 1);
    EXPECT_EQ(huge.data(Qt::DisplayRole).toString(), QString(GridModel::shownCharacters, QLatin1Char('x')));
    EXPECT_EQ(huge.data(Qt::EditRole).toString().size(), qsizetype(hugeCellBytes));
    EXPECT_EQ(huge.data(GridModel::TemporaryCellRole).toBool(), false);
    EXPECT_EQ(huge.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignVCenter);
}

// A file whose first line is a megabyte long gives a heading as long: of letters, or of NUL
// bytes when the file holds nothing else.
constexpr std::size_t hugeHeadingBytes = std::size_t(1) << 20;
const std::string headingStart = "Heading start";

std::string hugeHeading(char filling) { return headingStart + std::string(hugeHeadingBytes - headingStart.size(), filling); }

struct HugeHeadingWindow : HugeTextWindow {
    explicit HugeHeadingWindow(const std::string& heading)
        : HugeTextWindow(makeTable({"left", heading, "right"}, {{CellData::text("l"), CellData::text("h"), CellData::text("r")}}))
    {
    }
};

class HugeHeadingTest : public testing::TestWithParam<char> {};

INSTANTIATE_TEST_SUITE_P(Fillings, HugeHeadingTest, testing::Values('x', '\0'),
                         [](const testing::TestParamInfo<char>& info) { return info.param == 'x' ? "letters" : "nulBytes"; });

// The bytes allocated while keys move the selection across the headings and the window is
// repainted, and while the header is measured.
std::size_t bytesAllocatedByKeysAndRepaints(HugeHeadingWindow& window)
{
    std::size_t allocated = 0;
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left})
        allocated += bytesAllocatedBy([&] { window.press(key); });
    return allocated + bytesAllocatedBy([&] { window.headings().sizeHint(); });
}

TEST_P(HugeHeadingTest, KeysAndRepaintsCostNoMoreThanWithTheHeadingsStartAlone)
{
    if (!allocationsCounted())
        GTEST_SKIP() << "allocations are counted through the sanitizer runtime's hooks";
    const std::string heading = hugeHeading(GetParam());
    HugeHeadingWindow start(heading.substr(0, GridModel::shownCharacters));
    const std::size_t startAlone = bytesAllocatedByKeysAndRepaints(start);
    HugeHeadingWindow huge(heading);
    const std::size_t withHugeHeading = bytesAllocatedByKeysAndRepaints(huge);
    // Copying or laying out the whole heading takes megabytes each time.
    EXPECT_LT(withHugeHeading, startAlone + hugeHeadingBytes / 4);
}

TEST_P(HugeHeadingTest, TheHeadingShowsItsStartAndItsTitleIsKeptWhole)
{
    const std::string heading = hugeHeading(GetParam());
    HugeHeadingWindow window(heading);
    const QString shown = window.headings().model()->headerData(1, Qt::Horizontal).toString();
    EXPECT_EQ(shown, QString::fromStdString(heading.substr(0, GridModel::shownCharacters)));
    EXPECT_EQ(window.selectedTable().heading(Index(2)).string(), heading);
}

// The heading is painted as a heading of its start alone: cut at the column's end the same way.
TEST(HugeHeadingPaintingTest, TheHeadingIsPaintedAsItsStart)
{
    const auto paintedHeading = [](const std::string& heading) {
        HugeHeadingWindow window(heading);
        QHeaderView& headings = window.headings();
        const QRect section(headings.sectionViewportPosition(1), 0, headings.sectionSize(1), headings.height());
        return headings.viewport()->grab(section).toImage();
    };
    const std::string huge = hugeHeading('x');
    const QImage whole = paintedHeading(huge);
    const QImage start = paintedHeading(huge.substr(0, GridModel::shownCharacters));
    ASSERT_EQ(whole.size(), start.size());
    EXPECT_TRUE(whole == start);
    // And the title is painted there: ink on the heading's background.
    int ink = 0;
    for (int y = 0; y < whole.height() / 2; ++y)
        for (int x = 0; x < whole.width() / 2; ++x)
            ink += whole.pixel(x, y) != whole.pixel(1, 1);
    EXPECT_GT(ink, 0);

}

} // namespace
