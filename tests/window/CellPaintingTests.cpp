#include "window/Appearance.h"
#include "window/CellPainting.h"
#include "window/GridModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

namespace {

// A 60 x 20 cell painted alone, in the application's palette.
struct PaintedCell {
    explicit PaintedCell(bool temporary, const QString& text = {}, Qt::Alignment alignment = Qt::AlignLeft)
        : image(60, 20, QImage::Format_RGB32)
    {
        model.setItem(0, 0, new QStandardItem(text));
        model.setData(model.index(0, 0), temporary, GridModel::TemporaryCellRole);
        model.setData(model.index(0, 0), QVariant::fromValue(alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
        image.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = QApplication::palette();
        option.font = QApplication::font();
        QPainter painter(&image);
        paintGridCell(painter, option, model.index(0, 0));
    }
    // As the image holds it: 8 bits a channel.
    QRgb at(int x, int y) const { return image.pixel(x, y); }
    // Columns of the cell that hold some ink other than the background, between x0 and x1.
    bool inkBetween(int x0, int x1, QRgb background) const
    {
        for (int x = x0; x < x1; ++x)
            for (int y = 2; y < 17; ++y)
                if (at(x, y) != background)
                    return true;
        return false;
    }

    QStandardItemModel model;
    QImage image;
};

TEST(CellPaintingTest, TemporaryCellsHaveTheirOwnBackgroundAndDashedLines)
{
    const PaintedCell temporary(true);
    const PaintedCell table(false);
    EXPECT_EQ(temporary.at(30, 10), windowcolors::temporaryCellBackground(QApplication::palette()).rgb());
    EXPECT_EQ(table.at(30, 10), windowcolors::cellBackground(QApplication::palette()).rgb());
    const QRgb line = windowcolors::gridLine(QApplication::palette()).rgb();
    int solid = 0;
    int dashed = 0;
    for (int y = 0; y < 20; ++y) {
        solid += table.at(59, y) == line;
        dashed += temporary.at(59, y) == line;
    }
    EXPECT_EQ(solid, 20);
    EXPECT_GT(dashed, 0);
    EXPECT_LT(dashed, 20);
}

TEST(CellPaintingTest, TextFollowsTheAlignmentTheModelAnswers)
{
    const QRgb background = windowcolors::cellBackground(QApplication::palette()).rgb();
    const PaintedCell left(false, "7", Qt::AlignLeft);
    const PaintedCell right(false, "7", Qt::AlignRight);
    EXPECT_TRUE(left.inkBetween(0, 20, background));
    EXPECT_FALSE(left.inkBetween(40, 58, background));
    EXPECT_TRUE(right.inkBetween(40, 58, background));
    EXPECT_FALSE(right.inkBetween(0, 20, background));
}

} // namespace
