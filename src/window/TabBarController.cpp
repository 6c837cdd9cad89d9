#include "window/TabBarController.h"

#include "window/DispatchInterfaceEvents.h"
#include "window/DocumentTabBar.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Ends a rename when the line edit is left: Escape cancels, Return and leaving commit.
class RenameKeys : public QObject {
public:
    RenameKeys(QObject* parent, std::function<void(bool)> finish) : QObject(parent), finish_(std::move(finish)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
                finish_(key != Qt::Key_Escape);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            finish_(true);
        }
        return false;
    }

private:
    std::function<void(bool)> finish_;
};

} // namespace

TabBarController::TabBarController(QWidget& strip, DocumentTabBar& tabBar, DispatchInterfaceEvents& dispatcher, QObject* parent)
    : QObject(parent), strip_(strip), tabBar_(tabBar), dispatcher_(dispatcher)
{
    connect(&tabBar_, &DocumentTabBar::currentChanged, this, &TabBarController::tabChosen);
    connect(&tabBar_, &DocumentTabBar::tabBarDoubleClicked, this, &TabBarController::startRenaming);
    connect(&tabBar_, &DocumentTabBar::tabsMoved, this, &TabBarController::followRenamedTab);
}

void TabBarController::display(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex)
{
    if (!tableTitles) {
        strip_.hide();
        return;
    }
    // The titles are set again only when one of them changed.
    if (*tableTitles == *titles_) {
        displaySelectedTable(tableTitles, selectedTableIndex);
        return;
    }
    selectedIndex_ = selectedTableIndex;
    titles_ = std::make_shared<const std::vector<std::string>>(*tableTitles);
    tabBar_.setTitles(titles_, static_cast<int>(selectedTableIndex));
    tabBar_.show();
    strip_.show();
}

void TabBarController::displaySelectedTable(const std::optional<std::vector<std::string>>& sameTitles, std::int64_t selectedTableIndex)
{
    // Titles of another count cannot be the ones kept.
    if (!sameTitles || sameTitles->size() != titles_->size()) {
        display(sameTitles, selectedTableIndex);
        return;
    }
    selectedIndex_ = selectedTableIndex;
    // The tab bar's report of its new current tab finds it selected already: nothing is dispatched.
    if (tabBar_.currentIndex() != selectedTableIndex)
        tabBar_.setCurrentIndex(static_cast<int>(selectedTableIndex));
    tabBar_.show();
    strip_.show();
}

int TabBarController::tabCount() const { return strip_.isHidden() ? 0 : tabBar_.count(); }

void TabBarController::tabChosen(int index)
{
    if (index < 0 || (selectedIndex_ && *selectedIndex_ == index))
        return;
    select(index);
}

bool TabBarController::editingEnded()
{
    choiceRefused_ = false;
    Q_EMIT editingEndRequested();
    return !std::exchange(choiceRefused_, false);
}

void TabBarController::select(std::int64_t index)
{
    if (!editingEnded()) {
        if (selectedIndex_)
            tabBar_.setCurrentIndex(static_cast<int>(*selectedIndex_));
        return;
    }
    // Until then, a key for this window (one read together with the key that chose, and
    // handed on before this turn comes) dispatches the choice before it is handled. An
    // application-wide filter, as this leans on Qt (6.4): every key for a window passes the
    // application's filters before any widget or shortcut sees it, first as the ShortcutOverride
    // sent before the window's shortcuts are tried, then as the press. A Qt that delivered keys or
    // shortcuts past the application's filters would let them act on the table shown before:
    // ManyTablesTests' WaitingKeysTest (ActOnTheTableChosen) and the journey
    // journey_keys_right_after_a_tab_switch_act_on_the_table_switched_to then fail.
    if (chosenTabs_.empty())
        QCoreApplication::instance()->installEventFilter(this);
    chosenTabs_.push_back(index);
    // Next turn: the tab bar finishes the press or key that chose the tab (it emits
    // currentChanged from inside its event handler) before the new state redraws the window
    // and moves the focus to the grid.
    QTimer::singleShot(0, this, [this] { dispatchChosenTabs(); });
}

void TabBarController::dispatchChosenTabs()
{
    if (chosenTabs_.empty())
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    for (const std::int64_t index : std::exchange(chosenTabs_, {}))
        if (dispatcher_.store())
            dispatcher_.dispatch(DocumentAction::SelectTable{Locator{index}});
}

bool TabBarController::isInWindow(QObject* watched) const
{
    const QWidget* window = tabBar_.window();
    if (watched->isWidgetType())
        return static_cast<QWidget*>(watched)->window() == window;
    return watched->isWindowType() && watched == window->windowHandle();
}

bool TabBarController::eventFilter(QObject* watched, QEvent* event)
{
    // A key goes first to the window as a shortcut, then as a press: whichever comes first.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && isInWindow(watched))
        dispatchChosenTabs();
    return false;
}

void TabBarController::showNextTab()
{
    const std::int64_t count = tabCount();
    if (count < 2)
        return;
    select(selectedIndex_ && *selectedIndex_ < count - 1 ? *selectedIndex_ + 1 : 0);
}

void TabBarController::showPreviousTab()
{
    const std::int64_t count = tabCount();
    if (count < 2)
        return;
    select(selectedIndex_ && *selectedIndex_ > 0 ? *selectedIndex_ - 1 : count - 1);
}

void TabBarController::startRenamingSelectedTab()
{
    if (selectedIndex_ && !strip_.isHidden())
        startRenaming(static_cast<int>(*selectedIndex_));
}

void TabBarController::startRenaming(int index)
{
    if (index < 0 || index >= tabBar_.count() || static_cast<std::size_t>(index) >= titles_->size())
        return;
    if (!editingEnded())
        return;
    finishRenaming(false);
    renamedIndex_ = index;
    auto* editor = new QLineEdit(&tabBar_);
    editor->setMaxLength(std::numeric_limits<int>::max());
    editor->setAlignment(Qt::AlignCenter);
    editor->setText(QString::fromStdString((*titles_)[static_cast<std::size_t>(index)]));
    editor->selectAll();
    tabBar_.showTab(index);
    editor->setGeometry(editorGeometry(index));
    editor->installEventFilter(new RenameKeys(editor, [this](bool commit) { finishRenaming(commit); }));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    renameEditor_ = editor;
}

QRect TabBarController::editorGeometry(int index) const { return tabBar_.tabRect(index).adjusted(4, 6, -5, -6); }

void TabBarController::followRenamedTab()
{
    if (!renameEditor_)
        return;
    // The editor stays over its tab; when the tab leaves the view, the rename ends as it
    // does when the user clicks elsewhere.
    if (tabBar_.showsWhole(renamedIndex_))
        renameEditor_->setGeometry(editorGeometry(renamedIndex_));
    else
        finishRenaming(true);
}

void TabBarController::finishRenaming(bool commit)
{
    QLineEdit* editor = renameEditor_;
    if (!editor)
        return;
    renameEditor_ = nullptr;
    const std::string text = editor->text().toStdString();
    const int index = renamedIndex_;
    // Hidden with the keyboard, the editor would hand it on to the next widget of the window (the
    // add-tab button). The grid takes it instead, also when the window's commit took it away from
    // the editor (none has it) or when the window lost it to another window.
    const QWidget* focus = editor->window()->focusWidget();
    if (!focus || focus == editor)
        Q_EMIT renameLeavesKeyboard();
    editor->hide();
    editor->deleteLater();
    if (!commit || !isRename(index, text))
        return;
    // Next turn: this runs inside the rename editor's key or focus-out event, and the renamed
    // state sets the tab bar's titles and moves the focus to the grid, which Qt does not
    // allow from inside a focus change.
    QTimer::singleShot(0, this, [this, index, text] { dispatchRename(index, text); });
}

void TabBarController::commitRenamingNow()
{
    QLineEdit* editor = renameEditor_;
    if (!editor)
        return;
    const std::string text = editor->text().toStdString();
    const int index = renamedIndex_;
    // The editor goes without a rename of its own: the rename is dispatched here, at once.
    finishRenaming(false);
    if (isRename(index, text))
        dispatchRename(index, text);
}

bool TabBarController::isRename(int index, const std::string& text) const
{
    return index >= 0 && static_cast<std::size_t>(index) < titles_->size() && text != (*titles_)[static_cast<std::size_t>(index)];
}

void TabBarController::dispatchRename(int index, const std::string& text)
{
    if (!dispatcher_.store())
        return;
    const auto change = text.empty() ? DocumentAction::ChangeTableCaption::remove() : DocumentAction::ChangeTableCaption::rename(text);
    dispatcher_.dispatch(DocumentAction::RenameTable{Locator{index}, change});
}
