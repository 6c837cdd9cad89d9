#pragma once

#include <functional>

class QPainter;
class QWidget;

// Paints `widget` with `paint` instead of its own painting, for widgets that the window does
// not make itself (a table's corner) or that need no class of their own (the tab strip). The
// painter draws on the widget. It ends with the widget.
void replacePainting(QWidget& widget, std::function<void(QPainter&, const QWidget&)> paint);
