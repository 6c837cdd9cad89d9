#include "window/TableWindowController.h"

#include "window/TableCellFontSizeController.h"
#include "window/TableWindowParts.h"

#include <QMainWindow>
#include <QTimer>

namespace {
std::int64_t lastWindowNumber = 0;
}

TableWindowController::TableWindowController() : TableWindowController(TableCellFontSizeController::shared()) {}

TableWindowController::TableWindowController(TableCellFontSizeController& fontSize)
    : windowID_{++lastWindowNumber}, fontSize_(fontSize)
{
}

TableWindowController::~TableWindowController() = default;

void TableWindowController::setStore(DocumentStore* store) { store_ = store; }

void TableWindowController::setDelegate(TableWindowControllerDelegate* delegate)
{
    delegate_ = delegate;
    if (windowAlreadyLoaded_ && delegate_)
        delegate_->tableWindowDidLoad(*this);
}

void TableWindowController::setEventHandler(HandlesUserInterfaceEvents* handler) { eventHandler_ = handler; }

QMainWindow& TableWindowController::window()
{
    if (!parts_)
        loadWindow();
    return parts_->window();
}

void TableWindowController::showWindow() { window().show(); }

void TableWindowController::loadWindow()
{
    parts_ = std::make_unique<TableWindowParts>([this] { windowWillClose(); });
    windowDidLoad();
}

void TableWindowController::windowDidLoad()
{
    if (windowAlreadyLoaded_)
        return;
    windowAlreadyLoaded_ = true;
    if (delegate_)
        delegate_->tableWindowDidLoad(*this);
}

void TableWindowController::windowWillClose()
{
    if (delegate_)
        delegate_->tableWindowWillClose(*this);
}

void TableWindowController::display(const std::optional<std::vector<std::string>>&, std::int64_t) {}
void TableWindowController::display(const TableContentViewModel&, const TableContentChanges&) {}
void TableWindowController::display(const SelectionViewModel&) {}
void TableWindowController::display(const std::string&) {}

void TableWindowController::commitEditing() {}
void TableWindowController::cancelEditing() {}

void TableWindowController::commitEditingThen(std::function<void()> next)
{
    commitEditing();
    QTimer::singleShot(0, &window(), std::move(next));
}

void TableWindowController::showNextTab() {}
void TableWindowController::showPreviousTab() {}
void TableWindowController::startRenamingTable() {}

void TableWindowController::toggleRowNumbers()
{
    showRowNumbers_ = !showRowNumbers_;
    applyShowRowNumbers();
}

void TableWindowController::applyShowRowNumbers() {}

void TableWindowController::increaseTextSize() { changeTextSize(fontSize_.pointSize() + TableCellFontSizeController::sizeStep); }
void TableWindowController::decreaseTextSize() { changeTextSize(fontSize_.pointSize() - TableCellFontSizeController::sizeStep); }
void TableWindowController::resetTextSize() { changeTextSize(TableCellFontSizeController::defaultPointSize()); }

void TableWindowController::changeTextSize(double pointSize)
{
    commitEditing();
    fontSize_.setPointSize(pointSize);
}
