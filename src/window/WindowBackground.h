#pragma once

class QWidget;

// Keeps a document window's background in the colour of the application's appearance: the
// dark grey in the dark appearance, the palette's window colour in the light one. Applied at
// once and again whenever the application's palette changes (the desktop switched its colour
// scheme). The follower is a child of the window and ends with it.
void followAppearanceWithWindowBackground(QWidget& window);
