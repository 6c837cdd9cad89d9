#pragma once

#include <functional>

// A document window's row-number column as the menus see it: whether it is shown, a way to
// show or hide it, and a handler told the new value whenever it is shown or hidden. The
// window implements it; the shell knows windows only through it.
class ShowsRowNumbers {
public:
    virtual ~ShowsRowNumbers() = default;
    virtual bool showRowNumbers() const = 0;
    virtual void setShowRowNumbers(bool show) = 0;
    // At most one handler; an empty function removes it.
    virtual void setShowsRowNumbersHandler(std::function<void(bool)> handler) = 0;
};
