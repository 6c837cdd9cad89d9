#include "window/Appearance.h"
#include "window/CellPainting.h"
#include "window/CellTextLayouts.h"
#include "window/GridModel.h"

#include <QApplication>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A cell 20 pixels high, or higher for a larger font, and 60 wide unless asked, painted alone in
// the application's palette.
struct PaintedCell {
    explicit PaintedCell(bool temporary, const QString& text = {}, Qt::Alignment alignment = Qt::AlignLeft,
                         int width = 60, const QFont& font = QApplication::font(), CellTextLayouts* kept = nullptr)
        : image(width, std::max(20, QFontMetrics(font).height() + 4), QImage::Format_RGB32)
    {
        model.setItem(0, 0, new QStandardItem(text));
        model.setData(model.index(0, 0), temporary, GridModel::TemporaryCellRole);
        model.setData(model.index(0, 0), QVariant::fromValue(alignment | Qt::AlignVCenter), Qt::TextAlignmentRole);
        image.fill(Qt::magenta);
        QStyleOptionViewItem option;
        option.rect = image.rect();
        option.palette = QApplication::palette();
        option.font = font;
        QPainter painter(&image);
        CellTextLayouts layouts;
        paintGridCell(painter, option, model.index(0, 0), kept ? *kept : layouts);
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


// The cell as it was painted before layouts were kept: the text laid out on every paint,
// elided to fit and drawn on one line in the cell's alignment.
QImage drawnEachTime(const QString& text, Qt::Alignment alignment, int width, const QFont& font)
{
    const PaintedCell empty(false, {}, alignment, width, font);
    QImage image = empty.image;
    QPainter painter(&image);
    const QRect textRect = image.rect().adjusted(cellTextMargin, 0, -cellTextMargin - 1, -1);
    painter.setFont(font);
    painter.setPen(QApplication::palette().color(QPalette::Text));
    painter.setClipRect(image.rect());
    painter.drawText(textRect, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine),
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width(), Qt::TextSingleLine));
    return image;
}

struct KeptLayoutCase {
    const char* name;
    QString text;
};
std::ostream& operator<<(std::ostream& out, const KeptLayoutCase& c) { return out << c.name; }

class KeptLayoutTest : public ::testing::TestWithParam<KeptLayoutCase> {};

// Kept layouts paint what laying the text out each time painted, in every alignment and
// width, the first time and from what was kept, and follow a new font.
TEST_P(KeptLayoutTest, PaintsAsLayingTheTextOutEachTimeDid)
{
    const QString& text = GetParam().text;
    QFont larger = QApplication::font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    CellTextLayouts kept;
    for (const QFont& font : {QApplication::font(), larger})
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight})
            for (const int width : {36, 60, 400})
                for (const char* paint : {"first", "kept"}) {
                    const PaintedCell cell(false, text, alignment, width, font, &kept);
                    EXPECT_EQ(cell.image, drawnEachTime(text, alignment, width, font))
                        << paint << " paint, alignment " << int(alignment) << ", width " << width << ", "
                        << font.pointSizeF() << " pt";
                }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptLayoutTest,
    ::testing::Values(KeptLayoutCase{"digit", "7"}, KeptLayoutCase{"words", "naïve Ærø orbit"},
                      KeptLayoutCase{"longer_than_any_cell", "a text far longer than the widest of these cells, ending here"},
                      KeptLayoutCase{"line_breaks", "first line\nsecond\r\nthird"},
                      KeptLayoutCase{"tab", "before\tafter"},
                      KeptLayoutCase{"trailing_spaces", "spaced  "},
                      KeptLayoutCase{"right_to_left", QString::fromUtf8("שלום world")},
                      KeptLayoutCase{"emoji", QString::fromUtf8("🙂 harbor 👩‍💻 🇩🇪")},
                      KeptLayoutCase{"cjk", QString::fromUtf8("東京 apple")}));

} // namespace
