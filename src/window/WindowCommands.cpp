#include "window/WindowCommands.h"

#include "presenters/ActionItemValidationSource.h"
#include "settings/AppSettings.h"
#include "shell/EditMenuItemTitle.h"
#include "window/DispatchInterfaceEvents.h"
#include "window/ToolbarIcons.h"
#include "window/WindowAction.h"

#include <QAction>
#include <QMainWindow>

namespace {

// The commands the window controller carries out itself; every other has an action here.
bool isWindowsOwnCommand(TableCommand command)
{
    return command == TableCommand::toggleEditingSelectedCell || command == TableCommand::toggleRowNumbers
        || command == TableCommand::print;
}

QList<QKeySequence> shortcutsOf(TableCommand command)
{
    switch (command) {
    case TableCommand::clearSelectedCells: return {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)};
    case TableCommand::insertColumnBefore: return {QKeySequence(Qt::ALT | Qt::Key_Left)};
    case TableCommand::insertColumnAfter: return {QKeySequence(Qt::ALT | Qt::Key_Right)};
    case TableCommand::insertRowAbove: return {QKeySequence(Qt::ALT | Qt::Key_Up)};
    case TableCommand::insertRowBelow: return {QKeySequence(Qt::ALT | Qt::Key_Down)};
    default: return {};
    }
}

} // namespace

CommandTitles commandTitles(TableCommand command)
{
    switch (command) {
    case TableCommand::appendColumn: return {"Append Column", "End"};
    case TableCommand::prependColumn: return {"Prepend Column", "Start"};
    case TableCommand::insertColumnBefore: return {"Add Column Before", "Before"};
    case TableCommand::insertColumnAfter: return {"Add Column After", "After"};
    case TableCommand::removeColumn: return {"Remove Column", "Remove Col"};
    case TableCommand::appendRow: return {"Append Row", "Bottom"};
    case TableCommand::prependRow: return {"Prepend Row", "Top"};
    case TableCommand::insertRowAbove: return {"Add Row Above", "Above"};
    case TableCommand::insertRowBelow: return {"Add Row Below", "Below"};
    case TableCommand::removeRow: return {"Remove Row", "Remove Row"};
    case TableCommand::removeColumnAlignment: return {"Remove Alignment", "None"};
    case TableCommand::alignColumnLeft: return {"Align Left", "Left"};
    case TableCommand::alignColumnCenter: return {"Center", "Center"};
    case TableCommand::alignColumnRight: return {"Align Right", "Right"};
    case TableCommand::prune: return {"Prune", "Prune"};
    case TableCommand::clearSelectedCells: return {"Clear", "Clear"};
    case TableCommand::clearSelectedRow: return {"Clear Row", "Clear Row"};
    case TableCommand::clearSelectedColumn: return {"Clear Column", "Clear Column"};
    case TableCommand::toggleEditingSelectedCell: return {"Edit Selected Cell", "Edit"};
    case TableCommand::toggleRowNumbers: return {"Show/Hide Row Numbers", "Row Numbers"};
    case TableCommand::print: return {"Print", "Print"};
    }
    return {"", ""};
}

WindowCommands::WindowCommands(QMainWindow& window, DispatchInterfaceEvents& dispatcher, const SelectionSource& selection,
                               std::function<bool()> focusTable)
    : dispatcher_(dispatcher), selection_(selection),
      interaction_(*this, selection, viewModelSource_, [this] { return navigationSettings(AppSettings(settings_)); }),
      contextMenuCommands_(*this, viewModelSource_), focusTable_(std::move(focusTable))
{
    interaction_.setEventHandler(&forwarder_);
    interaction_.setFocusTable(focusTable_);
    contextMenuCommands_.setEventHandler(&forwarder_);
    makeTableActions(window);
    makeClipboardActions(window);
    updateEnabled();
}

// The parts the rule reads may be gone by now: only the observer goes.
WindowCommands::~WindowCommands()
{
    if (undoManager_ && undoObserver_)
        undoManager_->removeObserver(*undoObserver_);
}

void WindowCommands::setUndoManager(UndoManager* undoManager)
{
    if (undoManager_ && undoObserver_)
        undoManager_->removeObserver(*undoObserver_);
    undoObserver_.reset();
    undoManager_ = undoManager;
    if (undoManager_)
        undoObserver_ = undoManager_->addObserver([this](UndoManager::Change) { updateEnabled(); });
    updateEnabled();
}

void WindowCommands::step(bool back)
{
    // An open edit ends first: its change is the step Undo takes back.
    if (focusTable_ && !focusTable_())
        return;
    if (!undoManager_)
        return;
    if (back && undoManager_->canUndo())
        undoManager_->undo();
    else if (!back && undoManager_->canRedo())
        undoManager_->redo();
}

void WindowCommands::makeTableActions(QMainWindow& window)
{
    for (const TableCommand command : allTableCommands) {
        if (isWindowsOwnCommand(command))
            continue;
        const CommandTitles titles = commandTitles(command);
        // Every trigger goes through perform, which asks the rule again: a key binding obeys
        // its item's rule even where Qt would deliver a shortcut.
        QAction* action = addWindowAction(window, QObject::tr(titles.menuTitle), shortcutsOf(command),
                                    [this, command] {
                                        interaction_.perform(command);
                                        // A refused or changeless command brings no new state:
                                        // the alignment buttons show the column's again.
                                        updateEnabled();
                                    });
        action->setIconText(QObject::tr(titles.toolbarLabel));
        action->setToolTip(QObject::tr(titles.menuTitle));
        action->setIcon(toolbarIcon(command));
        action->setObjectName(QString::fromLatin1(commandName(command)));
        actions_[command] = action;
    }
    for (const TableCommand alignment : {TableCommand::alignColumnLeft, TableCommand::alignColumnCenter,
                                         TableCommand::alignColumnRight, TableCommand::removeColumnAlignment})
        actions_[alignment]->setCheckable(true);
}

void WindowCommands::makeClipboardActions(QMainWindow& window)
{
    using Handler = HandlesUserInterfaceEvents;
    // The whole-table commands end an open edit first, and do nothing while it cannot end.
    auto forwarded = [this](void (Handler::*operation)()) {
        return [this, operation] {
            if (!focusTable_ || focusTable_())
                (forwarder_.*operation)();
        };
    };
    clipboard_.undo = addWindowAction(window, QObject::tr("Undo"), QKeySequence::keyBindings(QKeySequence::Undo), [this] { step(true); });
    clipboard_.redo = addWindowAction(window, QObject::tr("Redo"),
                                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                                      [this] { step(false); });
    clipboard_.copy = addWindowAction(window, QObject::tr("Copy"), QKeySequence::keyBindings(QKeySequence::Copy), [this] { interaction_.copy(); });
    clipboard_.cut = addWindowAction(window, QObject::tr("Cut"), QKeySequence::keyBindings(QKeySequence::Cut), [this] { interaction_.cut(); });
    clipboard_.paste = addWindowAction(window, QObject::tr("Paste"), QKeySequence::keyBindings(QKeySequence::Paste), [this] { interaction_.paste(); });
    clipboard_.pasteToReplaceTable = addWindowAction(window, QObject::tr("Paste to Replace Table"), {}, forwarded(&Handler::pasteToReplaceTable));
    clipboard_.copyTable = addWindowAction(window, QObject::tr("Copy Table"), {},
                                     forwarded(&Handler::copyTable));
    clipboard_.copyTableAsMarkdown = addWindowAction(window, QObject::tr("Markdown"), {}, forwarded(&Handler::copyTableAsMarkdown));
    clipboard_.copyTableAsTabular = addWindowAction(window, QObject::tr("Tab-Separated Values"), {}, forwarded(&Handler::copyTableAsTabular));
    clipboard_.copyTableAsHTML = addWindowAction(window, QObject::tr("HTML"), {}, forwarded(&Handler::copyTableAsHTML));
    clipboard_.copyTableAsLatex = addWindowAction(window, QObject::tr("LaTeX"), {}, forwarded(&Handler::copyTableAsLatex));
    clipboard_.copyTableAsJSON = addWindowAction(window, QObject::tr("JSON"), {}, forwarded(&Handler::copyTableAsJSON));
    clipboard_.resizeTable = addWindowAction(window, QObject::tr("Resize Table..."), {}, forwarded(&Handler::resizeTable));
    clipboard_.openFileWithDefaultEditor = addWindowAction(window, QObject::tr("Open in Default Editor"), {},
                                                     forwarded(&Handler::openFileWithDefaultEditor));
}

QAction* WindowCommands::action(TableCommand command) const
{
    const auto found = actions_.find(command);
    return found == actions_.end() ? nullptr : found->second;
}

void WindowCommands::updateEnabled()
{
    const ActionItemValidationSource validation(selection_, viewModelSource_);
    const ActionItemState state = validation.currentState();
    for (const auto& [command, action] : actions_)
        action->setEnabled(isEnabled(state, tagOf(command)));
    // With nothing selected "None" is checked.
    const int selectedSegment = alignmentSegment(validation.alignmentValue());
    const TableCommand segments[] = {TableCommand::alignColumnLeft, TableCommand::alignColumnCenter,
                                     TableCommand::alignColumnRight, TableCommand::removeColumnAlignment};
    for (int segment = 0; segment < 4; ++segment)
        actions_.at(segments[segment])->setChecked(segment == selectedSegment);

    clipboard_.undo->setEnabled(undoManager_ && undoManager_->canUndo());
    clipboard_.redo->setEnabled(undoManager_ && undoManager_->canRedo());
    clipboard_.undo->setText(undoMenuItemTitle(UndoDirection::undo, undoManager_ ? undoManager_->undoActionName() : ""));
    clipboard_.redo->setText(undoMenuItemTitle(UndoDirection::redo, undoManager_ ? undoManager_->redoActionName() : ""));
    const bool showsTable = state.showsContents;
    // Cut, Copy and Paste need a cell, also one beyond the table: pasting there grows the table.
    // Replacing the whole table is its own command.
    const bool selected = showsTable && selection_.hasSelection();
    clipboard_.copy->setEnabled(selected);
    clipboard_.cut->setEnabled(selected);
    clipboard_.paste->setEnabled(selected);
    for (QAction* wholeTable : {clipboard_.pasteToReplaceTable, clipboard_.copyTable, clipboard_.copyTableAsMarkdown,
                                clipboard_.copyTableAsTabular, clipboard_.copyTableAsHTML, clipboard_.copyTableAsLatex,
                                clipboard_.copyTableAsJSON, clipboard_.resizeTable})
        wholeTable->setEnabled(showsTable);
    for (const QPointer<QAction>& action : needTable_)
        if (action)
            action->setEnabled(showsTable);
}

void WindowCommands::enableWhileTableShown(QAction* action)
{
    needTable_.emplace_back(action);
    updateEnabled();
}

void WindowCommands::dispatch(const TableAction& action) { dispatcher_.dispatch(action); }
