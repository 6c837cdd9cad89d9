#pragma once

#include "window/CellEditing.h"

#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Refuses a key or a text and says why: the beep, and since the desktop's beep is often muted,
// a brief note in the widget's window just below the area of the widget (its whole rectangle
// when the area is empty). The note is the window's own label rather than a tooltip: a tooltip
// goes at the next click or focus change, and a refused edit often comes with both.
void refuseInput(QWidget& widget, const QString& reason, QRect area = {});
// The window's note while it shows, else none.
const QLabel* shownRefusal(const QWidget& window);

// What a cell of the configuration takes, as the note of a refused key says it.
QString whatTheCellTakes(EditingConfiguration configuration);
// Why an edited or pasted text that does not read as the cell's kind cannot be stored.
QString whyTheTextDoesNotRead(EditingConfiguration configuration, const QString& text);
