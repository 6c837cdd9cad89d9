#pragma once

#include <QCache>
#include <QFont>
#include <QStaticText>
#include <QString>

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
    const QStaticText& fitted(const QString& text, int width, const QFont& font, Qt::LayoutDirection direction);

private:
    struct Key {
        QString text;
        // -1 for the whole text, whatever the width.
        int width;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) noexcept { return qHashMulti(seed, key.text, key.width); }
    };

    // The layout kept for `key`, made from `shown` when none is.
    const QStaticText& laidOut(const Key& key, const QString& shown);

    QCache<Key, QStaticText> layouts_{8192};
    QFont font_;
    Qt::LayoutDirection direction_ = Qt::LeftToRight;
};
