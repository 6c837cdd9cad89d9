#pragma once

#include <QToolButton>

// The strip of a document's tabs: the tab bar and the add-tab button on one background, with
// the strip's lower line under both, in the tab style's colours.

// Paints `strip` (the widget that holds the tab bar and the button) as the tabs' strip.
void paintAsTabStrip(QWidget& strip);

// The "+" beside the tabs: a flat button on the strip that draws the strip's lower line over
// whatever its own look paints.
class AddTabButton : public QToolButton {
    Q_OBJECT
public:
    explicit AddTabButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
