#include "window/TableWindowParts.h"

#include "window/TableMainWindow.h"

TableWindowParts::TableWindowParts(std::function<void()> windowWillClose)
    : window_(std::make_unique<TableMainWindow>(std::move(windowWillClose)))
{
}

TableWindowParts::~TableWindowParts() = default;
