#pragma once

#include "presenters/TableCommand.h"

#include <QIcon>

// The window's own toolbar and menu icons, drawn rather than loaded: a small grid with the row
// or column a command adds or removes marked, lines for the alignments. Drawn in the palette's
// text colour so they read in light and dark appearances. A null icon for commands without one.
QIcon toolbarIcon(TableCommand command);
// The mark of a toolbar too narrow for its buttons, which opens a menu of the hidden ones: the
// style's own is drawn for light backgrounds and all but vanishes on dark ones.
QIcon toolbarOverflowIcon();
