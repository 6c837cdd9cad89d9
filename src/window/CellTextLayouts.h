#pragma once

#include <QCache>
#include <QFont>
#include <QString>
#include <QTextLayout>

class QPainter;

// A cell's text on one line, laid out: drawn where and as a painter's drawText draws it, but
// without laying it out again.
class CellTextLayout {
public:
    CellTextLayout(const QString& text, const QFont& font, Qt::LayoutDirection direction);

    qreal width() const { return width_; }
    // Draws the text in `rect`, aligned in it as `alignment` says and centred from top to bottom.
    void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment) const;
    // Where the baseline of the text that draw puts in `rect` lies, before it stands on a pixel.
    qreal baseline(const QRectF& rect) const { return rect.y() + (rect.height() - height_) / 2 + ascent_; }
    // The ascent of the text's line: of its tallest font, a fallback font's included.
    qreal ascent() const { return ascent_; }

private:
    QTextLayout layout_;
    qreal width_ = 0;
    qreal height_ = 0;
    qreal ascent_ = 0;
};

// Cell texts laid out once and kept between paints. Laying a text out is most of what a cell's
// paint costs (a colour emoji's advance is even read from its image each time), and a step
// through the grid repaints mostly cells that were painted just before: the rows it leaves and
// enters, or the rows a scroll keeps. Entries are keyed by text and width and dropped when the
// font or the text direction changes; the least recently used go once there are more than a
// few screens of cells.
class CellTextLayouts {
public:
    // The text on one line as it shows in `width` pixels: whole, or cut with an ellipsis at the
    // end, line breaks and tabs shown as spaces.
    const CellTextLayout& fitted(const QString& text, int width, const QFont& font, Qt::LayoutDirection direction);

private:
    struct Key {
        QString text;
        // -1 for the whole text, whatever the width.
        int width;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept { return qHashMulti(seed, key.text, key.width); }
    };

    // The layout kept for `key`, made from `shown` when none is.
    const CellTextLayout& laidOut(const Key& key, const QString& shown);

    QCache<Key, CellTextLayout> layouts_{4096};
    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
};
