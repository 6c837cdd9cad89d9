#pragma once

#include "documents/DocumentPresenter.h"

#include <QObject>
#include <QLineEdit>
#include <QPointer>

#include <optional>
#include <string>

class DispatchInterfaceEvents;
class DocumentTabBar;

// Keeps the tab strip in step with the document's tables and turns the user's tab choices and
// renamings into document actions. A choice first ends any cell or heading edit
// (editingEndRequested, so the edit's change goes into the table it was made on), then changes
// nothing by itself: its action is dispatched on
// the next turn of the event loop, once the tab bar's signal or the rename editor's event has
// returned, and the tabs follow the state that comes back without being set again inside it.
// A key typed into the window before that turn comes (already waiting behind the key or click
// that chose) dispatches the choice first, so it acts on the table chosen.
class TabBarController : public QObject, public DisplaysTableDocument {
    Q_OBJECT
public:
    // `strip` holds the tab bar and is hidden for documents that are not sequences of tables.
    TabBarController(QWidget& strip, DocumentTabBar& tabBar, DispatchInterfaceEvents& dispatcher, QObject* parent = nullptr);

    void display(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex) override;
    void displaySelectedTable(const std::optional<std::vector<std::string>>& sameTitles, std::int64_t selectedTableIndex) override;

    // The tabs shown: none while the strip is hidden.
    int tabCount() const;
    const std::optional<std::int64_t>& selectedIndex() const { return selectedIndex_; }
    void showNextTab();
    void showPreviousTab();
    // A line edit over the selected tab, brought into view first; Return renames, Escape leaves
    // the title. The editor moves with its tab, and a tab that leaves the view ends it.
    void startRenamingSelectedTab();
    QLineEdit* renameEditor() const { return renameEditor_; }
    // Ends an open rename and dispatches the new title before returning, so that whoever asks
    // next (a close deciding whether the document holds edits) finds it in the store. Not from
    // inside a focus change or one of the tab bar's own signals.
    void commitRenamingNow();

    // Said by a receiver of editingEndRequested whose edit cannot end (its text does not
    // read): the choice or rename is dropped and the tab bar shows the selected tab again.
    void refuseChoice() { choiceRefused_ = true; }

Q_SIGNALS:
    // Before another tab is chosen or a rename starts: a cell or heading edit is to end first.
    void editingEndRequested();
    // A rename ends while its editor has the window's keyboard, or none has it: the grid is to
    // take it, before the editor goes.
    void renameLeavesKeyboard();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tabChosen(int index);
    void select(std::int64_t index);
    void dispatchChosenTabs();
    bool isInWindow(QObject* watched) const;
    void startRenaming(int index);
    void finishRenaming(bool commit);
    // Whether the text is a new title for the tab.
    bool isRename(int index, const std::string& text) const;
    void dispatchRename(int index, const std::string& text);
    void followRenamedTab();
    QRect editorGeometry(int index) const;
    // Asks for the end of a cell edit: false when it stays open.
    bool editingEnded();

    QWidget& strip_;
    DocumentTabBar& tabBar_;
    DispatchInterfaceEvents& dispatcher_;
    // Shared with the tab bar.
    std::shared_ptr<const std::vector<std::string>> titles_ = std::make_shared<const std::vector<std::string>>();
    std::optional<std::int64_t> selectedIndex_;
    QPointer<QLineEdit> renameEditor_;
    int renamedIndex_ = -1;
    bool choiceRefused_ = false;
    // Chosen tabs whose select-table actions wait for their turn, oldest first.
    std::vector<std::int64_t> chosenTabs_;
};
