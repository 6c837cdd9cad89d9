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

