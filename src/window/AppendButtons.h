#pragma once

#include <QObject>

class QAction;
class QToolButton;
class QWidget;

// The two hint buttons of a document window shown while Alt is held: one at the grid's right
// edge that appends a column, one at its bottom edge that appends a row. They fade in and out
// over 0.3 seconds, start hidden, and hide when Alt is released (in any window or menu), a
// menu or other popup opens, or the window loses the keyboard. They never take the focus, so the grid keeps the keyboard. Children of the grid;
// they end with it.
class AppendButtons : public QObject {
    Q_OBJECT
public:
    AppendButtons(QWidget& window, QWidget& grid, QAction& appendColumn, QAction& appendRow);

    void setAppendButtonsVisible(bool show);
    QToolButton& appendColumnButton() const { return *appendColumnButton_; }
    QToolButton& appendRowButton() const { return *appendRowButton_; }
    bool altKeyDown() const { return altKeyDown_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setAltKeyDown(bool down);
    void place();
    void fade(QToolButton& button, bool show);

    QWidget& window_;
    QWidget& grid_;
    QToolButton* appendColumnButton_;
    QToolButton* appendRowButton_;
    bool altKeyDown_ = false;
};
