#pragma once

#include <QObject>

// A document window's row-number column as the menus see it: whether it is shown, a way to
// show or hide it, and a signal whenever it is shown or hidden. The window implements it; the
// shell knows windows only through it.
class ShowsRowNumbers : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual bool showRowNumbers() const = 0;
    virtual void setShowRowNumbers(bool show) = 0;

Q_SIGNALS:
    // After every setShowRowNumbers, changed or not.
    void showRowNumbersChanged(bool show);
};
