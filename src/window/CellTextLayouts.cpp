#include "window/CellTextLayouts.h"

#include <QFontMetrics>
#include <QTextOption>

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

const QStaticText& CellTextLayouts::fitted(const QString& text, int width, const QFont& font, Qt::LayoutDirection direction)
{
    if (font != font_ || direction != direction_) {
        layouts_.clear();
        font_ = font;
        direction_ = direction;
    }
    const QStaticText& whole = laidOut({text, -1}, text);
    if (whole.size().width() <= width)
        return whole;
    const Key elided{text, width};
    if (const QStaticText* kept = layouts_.object(elided))
        return *kept;
    return laidOut(elided, QFontMetrics(font_).elidedText(text, Qt::ElideRight, width, Qt::TextSingleLine));
}

const QStaticText& CellTextLayouts::laidOut(const Key& key, const QString& shown)
{
    if (const QStaticText* kept = layouts_.object(key))
        return *kept;
    auto* layout = new QStaticText(onOneLine(shown));
    layout->setTextFormat(Qt::PlainText);
    QTextOption option;
    option.setTextDirection(direction_);
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->prepare(QTransform(), font_);
    layouts_.insert(key, layout);
    return *layouts_.object(key);
}
