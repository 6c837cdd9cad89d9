#include "window/InputRefusal.h"

#include "window/Beep.h"

#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int noteMilliseconds = 4000;
constexpr int longestQuotedText = 40;
// Between the note and the refused area, and the note and the window's edges.
constexpr int gap = 3;
const char* const noteName = "refusalNote";

QLabel& noteOf(QWidget& window)
{
    if (auto* note = window.findChild<QLabel*>(noteName, Qt::FindDirectChildrenOnly))
        return *note;
    auto* note = new QLabel(&window);
    note->setObjectName(noteName);
    note->setTextFormat(Qt::PlainText);
    note->setForegroundRole(QPalette::ToolTipText);
    note->setBackgroundRole(QPalette::ToolTipBase);
    note->setAutoFillBackground(true);
    note->setFrameShape(QFrame::Box);
    note->setMargin(4);
    note->setAttribute(Qt::WA_TransparentForMouseEvents);
    note->hide();
    auto* timer = new QTimer(note);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    return *note;
}

} // namespace

void refuseInput(QWidget& widget, const QString& reason, QRect area)
{
    beep();
    QWidget& window = *widget.window();
    QLabel& note = noteOf(window);
    note.setText(reason);
    // On one line when the window has room for it, else wrapped at words to the window's width.
    note.setWordWrap(false);
    const int width = std::min(note.sizeHint().width(), std::max(1, window.width() - 2 * gap));
    note.setWordWrap(true);
    note.resize(width, note.heightForWidth(width));
    if (area.isEmpty())
        area = widget.rect();
    const QRect inWindow(widget.mapTo(&window, area.topLeft()), area.size());
    // Below the area, or above it when there is no room below; always inside the window.
    int y = inWindow.bottom() + gap;
    if (y + note.height() > window.height())
        y = inWindow.top() - note.height() - gap;
    const int x = std::clamp(inWindow.left(), 0, std::max(0, window.width() - note.width()));
    note.move(x, std::max(0, y));
    note.show();
    note.raise();
    note.findChild<QTimer*>()->start(noteMilliseconds);
}

const QLabel* shownRefusal(const QWidget& window)
{
    const auto* note = window.findChild<QLabel*>(noteName, Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note : nullptr;
}

QString whatTheCellTakes(EditingConfiguration configuration)
{
    switch (configuration) {
    case EditingConfiguration::integer: return QStringLiteral("This cell takes a whole number, such as 42 or -7.");
    case EditingConfiguration::real: return QStringLiteral("This cell takes a number, such as 2.5, 2,5 or 1e3.");
    case EditingConfiguration::boolean: return QStringLiteral("This cell is true or false: Space switches it.");
    case EditingConfiguration::text:
    case EditingConfiguration::none: break;
    }
    return QStringLiteral("This cell takes no typing.");
}

QString whyTheTextDoesNotRead(EditingConfiguration configuration, const QString& text)
{
    QString quoted = text.size() > longestQuotedText ? text.first(longestQuotedText - 1) + QChar(0x2026) : text;
    // A pasted text may hold line breaks; the note quotes it on one line.
    quoted.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar lineBreak : {QLatin1Char('\r'), QLatin1Char('\n')})
        quoted.replace(lineBreak, QLatin1Char(' '));
    const QString value = configuration == EditingConfiguration::integer ? QStringLiteral("a whole number")
                          : configuration == EditingConfiguration::real  ? QStringLiteral("a number")
                                                                         : QStringLiteral("a value");
    return QStringLiteral("\u201C%1\u201D is not %2 this cell can hold. %3").arg(quoted, value, whatTheCellTakes(configuration));
}
