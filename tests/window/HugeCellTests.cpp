// A cell of many megabytes costs a key and a paint no more than a short one: what the grid
// paints and what its view model hands out is read in place, as much as fits in the cell.
#include "WindowTestSupport.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QApplication>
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

struct HugeCellWindow : WindowFixture {
    HugeCellWindow()
        : WindowFixture(singleTableDocument(makeTable(
              {"left", "huge", "right"},
              {{CellData::text("l"), CellData::text(std::string(hugeCellBytes, 'x')), CellData::text("r")}})))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        grid().setFocus();
        select(1, 1);
        settle();
    }
    GridView& grid() const { return controller->parts()->grid(); }
    void press(Qt::Key key)
    {
        QTest::keyClick(controller->window().windowHandle(), key);
        settle();
        grid().viewport()->repaint();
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

} // namespace
