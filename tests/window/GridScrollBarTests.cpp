#include "window/GridScrollBar.h"

#include <QApplication>
#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionSlider>

#include <gtest/gtest.h>

namespace {

struct CountedPaints : QObject {
    explicit CountedPaints(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

QRect handleOf(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    if (bar.orientation() == Qt::Horizontal)
        option.state |= QStyle::State_Horizontal;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

// Over a million rows a step of one row leaves the handle where it is: the bar is not
// painted again. A step that moves the handle, or reaches an end, is painted.
TEST(GridScrollBarTest, PaintsWhenTheHandleMovesOrAnEndIsReached)
{
    GridScrollBar bar(Qt::Vertical, nullptr);
    bar.setRange(0, 1'000'000);
    bar.setPageStep(20);
    bar.resize(16, 400);
    bar.show();
    settle();
    bar.setValue(1);
    settle();
    const CountedPaints paints(bar);

    const QRect before = handleOf(bar);
    bar.setValue(2);
    settle();
    ASSERT_EQ(handleOf(bar), before);
    EXPECT_EQ(paints.count, 0) << "a step that leaves the handle in place";

    bar.setValue(500'000);
    settle();
    EXPECT_NE(handleOf(bar), before);
    EXPECT_EQ(paints.count, 1) << "a step that moves the handle";

    bar.setValue(0);
    settle();
    bar.setValue(1);
    settle();
    EXPECT_EQ(paints.count, 3) << "the top reached and left: the up arrow is enabled again";
}

} // namespace
