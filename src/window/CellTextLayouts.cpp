#include "window/CellTextLayouts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

#include <limits>

namespace {

// What drawing on one line makes of line breaks and tabs.
QString onOneLine(const QString& text)
{
    QString line = text;
    for (QChar& character : line)
        if (character == u'\n' || character == u'\r' || character == u'\t' || character == QChar::LineSeparator ||
            character == QChar::ParagraphSeparator)
            character = u' ';
    return line;
}

} // namespace

CellTextLayout::CellTextLayout(const QString& text, const QFont& font, Qt::LayoutDirection direction)
    : layout_(onOneLine(text), font)
{
    // As a painter lays out a text it draws on one line: trailing spaces take their room, and
    // the line stands on a whole pixel.
    QTextOption option;
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) {
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
        line.setPosition(QPointF(0, 0));
        width_ = line.horizontalAdvance();
        height_ = line.ascent() + line.descent();
        ascent_ = line.ascent();
    }
    layout_.endLayout();
}

void CellTextLayout::draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment) const
{
    qreal x = 0;
    if (alignment & Qt::AlignRight)
        x = rect.width() - width_;
    else if (alignment & Qt::AlignHCenter)
        x = (rect.width() - width_) / 2;
    const qreal y = (rect.height() - height_) / 2;
    layout_.draw(&painter, QPointF(rect.x() + x, rect.y() + y));
}

const CellTextLayout& CellTextLayouts::fitted(const QString& text, int width, const QFont& font, Qt::LayoutDirection direction)
{
    if (font != font_ || direction != direction_) {
        layouts_.clear();
        font_ = font;
        direction_ = direction;
    }
    const CellTextLayout& whole = laidOut({text, -1}, text);
    if (whole.width() <= width)
        return whole;
    const Key elided{text, width};
    if (const CellTextLayout* kept = layouts_.object(elided))
        return *kept;
    return laidOut(elided, QFontMetrics(font_).elidedText(text, Qt::ElideRight, width, Qt::TextSingleLine));
}

const CellTextLayout& CellTextLayouts::laidOut(const Key& key, const QString& shown)
{
    if (const CellTextLayout* kept = layouts_.object(key))
        return *kept;
    layouts_.insert(key, new CellTextLayout(shown, font_, direction_));
    return *layouts_.object(key);
}
