#pragma once

#include "state/TableAction.h"

#include <functional>

// Where a window's commands send their table actions: the window's dispatcher, which aims
// them at the table the window shows.
class DispatchesTableActions {
public:
    virtual ~DispatchesTableActions() = default;
    virtual void dispatch(const TableAction& action) = 0;
};

// Tells the user that a command was refused (the desktop's beep; tests count the calls).
using BeepHook = std::function<void()>;
