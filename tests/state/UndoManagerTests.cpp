#include "state/UndoManager.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One undoable step the way the document's undo entries are made: undoing
// runs `undo` and then registers the swapped step, which lands on the redo
// stack, so that redo runs `redo` and registers the way back again.
struct Step {
    std::function<void()> undo;
    std::function<void()> redo;
};

void registerStep(UndoManager& manager, const Step& step) {
    manager.registerUndo([&manager, step] {
        step.undo();
        registerStep(manager, Step{step.redo, step.undo});
    });
}

class UndoManagerTest : public ::testing::Test {
protected:
    UndoManager manager;
    int value = 0;

    // Sets the value as an edit of one event, named like a menu item.
    void edit(int newValue, const std::string& name) {
        const int oldValue = value;
        value = newValue;
        registerStep(manager, Step{[this, oldValue] { value = oldValue; }, [this, newValue] { value = newValue; }});
        manager.setActionName(name);
        manager.endEventGroup();
    }
};

TEST_F(UndoManagerTest, StartsEmpty) {
    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoActionName(), "");
    EXPECT_EQ(manager.redoActionName(), "");
    manager.undo();
    manager.redo();
    EXPECT_EQ(manager.groupingLevel(), 0u);
}

TEST_F(UndoManagerTest, UndoAndRedoAlternateWithTheNameOnBothSides) {
    edit(6, "Insert Row At End");

    for (int round = 0; round < 3; ++round) {
        manager.undo();
        EXPECT_EQ(value, 0);
        EXPECT_FALSE(manager.canUndo());
        EXPECT_TRUE(manager.canRedo());
        EXPECT_EQ(manager.redoActionName(), "Insert Row At End");

        manager.redo();
        EXPECT_EQ(value, 6);
        EXPECT_TRUE(manager.canUndo());
        EXPECT_FALSE(manager.canRedo());
        EXPECT_EQ(manager.undoActionName(), "Insert Row At End");
    }
}

TEST_F(UndoManagerTest, StepsUndoAndRedoInStackOrder) {
    edit(1, "One");
    edit(2, "Two");
    edit(3, "Three");

    manager.undo();
    manager.undo();
    EXPECT_EQ(value, 1);
    EXPECT_EQ(manager.undoActionName(), "One");
    EXPECT_EQ(manager.redoActionName(), "Two");

    // Registration while redoing goes to the undo stack and leaves the rest
    // of the redo stack alone.
    manager.redo();
    EXPECT_EQ(value, 2);
    EXPECT_EQ(manager.undoCount(), 2u);
    EXPECT_EQ(manager.redoCount(), 1u);
    EXPECT_EQ(manager.redoActionName(), "Three");
}

TEST_F(UndoManagerTest, NewRegistrationClearsTheRedoStack) {
    edit(1, "One");
    edit(2, "Two");
    manager.undo();

    edit(5, "Five");

    EXPECT_FALSE(manager.canRedo());
    manager.undo();
    manager.undo();
    EXPECT_EQ(value, 0);
}

TEST_F(UndoManagerTest, ReportsWhetherItIsUndoingOrRedoing) {
    std::vector<std::pair<bool, bool>> seen;
    const auto look = [&] { seen.emplace_back(manager.isUndoing(), manager.isRedoing()); };
    registerStep(manager, Step{look, look});
    manager.endEventGroup();

    look();
    manager.undo();
    manager.redo();
    look();

    using Flags = std::pair<bool, bool>;
    EXPECT_EQ(seen, (std::vector<Flags>{{false, false}, {true, false}, {false, true}, {false, false}}));
}

TEST_F(UndoManagerTest, ActionNameSetWhileUndoingNamesTheRedoStep) {
    manager.registerUndo([this] {
        manager.registerUndo([] {});
        manager.setActionName("Renamed While Undoing");
    });
    manager.setActionName("Original");
    manager.endEventGroup();

    manager.undo();

    EXPECT_EQ(manager.redoActionName(), "Renamed While Undoing");
}

TEST_F(UndoManagerTest, OneEventMakesOneGroupUndoneNewestFirst) {
    std::vector<int> order;
    for (int i = 1; i <= 3; ++i) manager.registerUndo([&order, i] { order.push_back(i); });
    manager.setActionName("Paste");

    EXPECT_TRUE(manager.canUndo());
    EXPECT_EQ(manager.undoActionName(), "Paste");
    manager.endEventGroup();
    manager.registerUndo([&order] { order.push_back(4); });
    manager.endEventGroup();

    EXPECT_EQ(manager.undoCount(), 2u);
    manager.undo();
    manager.undo();
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(UndoManagerTest, UndoClosesTheOpenEventGroupFirst) {
    edit(1, "One");
    value = 2;
    registerStep(manager, Step{[this] { value = 1; }, [this] { value = 2; }});
    manager.setActionName("Two");

    manager.undo();

    EXPECT_EQ(value, 1);
    EXPECT_EQ(manager.redoActionName(), "Two");
    EXPECT_EQ(manager.groupingLevel(), 0u);
}

TEST_F(UndoManagerTest, ExplicitGroupsNestInsideTheEventGroup) {
    manager.beginGroup();
    EXPECT_EQ(manager.groupingLevel(), 2u);
    manager.registerUndo([] {});
    EXPECT_THROW(manager.undo(), std::logic_error);
    manager.endGroup();
    manager.registerUndo([] {});
    manager.endEventGroup();

    EXPECT_EQ(manager.undoCount(), 1u);
}

TEST_F(UndoManagerTest, WithoutEventGroupingEachLoneRegistrationIsAStep) {
    manager.setGroupsByEvent(false);
    manager.registerUndo([] {});
    manager.setActionName("First");
    manager.beginGroup();
    manager.registerUndo([] {});
    manager.registerUndo([] {});
    manager.setActionName("Both");
    manager.endGroup();
    manager.endEventGroup(); // nothing to close

    EXPECT_EQ(manager.groupingLevel(), 0u);
    EXPECT_EQ(manager.undoCount(), 2u);
    EXPECT_EQ(manager.undoActionName(), "Both");
    manager.undo();
    EXPECT_EQ(manager.undoActionName(), "First");
}

TEST_F(UndoManagerTest, EmptyGroupsLeaveNoStep) {
    manager.beginGroup();
    manager.endGroup();
    manager.endEventGroup();

    EXPECT_FALSE(manager.canUndo());
    EXPECT_EQ(manager.undoCount(), 0u);
}

TEST_F(UndoManagerTest, RemoveAllActionsForgetsBothStacks) {
    edit(1, "One");
    edit(2, "Two");
    manager.undo();

    manager.removeAllActions();

    EXPECT_FALSE(manager.canUndo());
    EXPECT_FALSE(manager.canRedo());
    EXPECT_EQ(manager.undoActionName(), "");
}

TEST_F(UndoManagerTest, ObserversHearEachChangeOnceAndNotDuringUndo) {
    using Change = UndoManager::Change;
    std::vector<Change> changes;
    const auto token = manager.addObserver([&](Change c) { changes.push_back(c); });

    edit(1, "One");
    manager.undo();
    manager.redo();
    manager.removeAllActions();
    manager.removeObserver(token);
    edit(2, "Two");

    EXPECT_EQ(changes, (std::vector<Change>{Change::registered, Change::named, Change::grouped, Change::undone,
                                            Change::redone, Change::cleared}));
}

TEST_F(UndoManagerTest, MisuseIsAProgrammingError) {
    EXPECT_THROW(manager.endGroup(), std::logic_error);

    manager.registerUndo([this] { manager.undo(); });
    manager.endEventGroup();
    EXPECT_THROW(manager.undo(), std::logic_error);
    EXPECT_FALSE(manager.isUndoing());
    EXPECT_EQ(manager.groupingLevel(), 0u);

    manager.registerUndo([this] { manager.endGroup(); });
    manager.endEventGroup();
    EXPECT_THROW(manager.undo(), std::logic_error);
}

TEST_F(UndoManagerTest, CallbackThatThrowsLeavesTheManagerUsable) {
    edit(1, "One");
    manager.registerUndo([] { throw std::runtime_error("failed"); });
    manager.endEventGroup();

    EXPECT_THROW(manager.undo(), std::runtime_error);
    EXPECT_FALSE(manager.isUndoing());
    manager.undo();
    EXPECT_EQ(value, 0);
}

// ---- The saved position: a script of steps, each followed by whether the document is at the
// position it was last saved at (that is, unedited).
//   e: an edit of one event      o: an edit whose event group is still open
//   u: undo                      r: redo
//   s: save (mark the position)  c: forget the history
struct SavedPositionCase {
    const char* name;
    std::string steps;
    std::vector<bool> atSavedPosition; // after each step
};

const SavedPositionCase savedPositionCases[] = {
    {"a new history is at its saved position", "", {}},
    {"an edit leaves it and its undo returns", "eu", {false, true}},
    {"redo leaves it again", "eur", {false, true, false}},
    {"saving after edits marks the newest", "eesuurr", {false, false, true, false, false, false, true}},
    {"saved after an undo, redo leaves it", "eusr", {false, true, true, false}},
    {"a group still open counts as an edit", "so", {true, false}},
    {"an edit that drops the saved step from the redo stack stays edited", "esuee", {false, true, false, false, false}},
    {"... and undoing all of it does not reach the saved contents", "esueuuu", {false, true, false, false, false, false, false}},
    {"saving again makes it unedited", "esuesu", {false, true, false, false, true, false}},
    {"forgetting an unedited history stays unedited", "esc", {false, true, true}},
    {"forgetting an edited history stays edited until saved", "esecs", {false, true, false, false, true}},
    {"forgetting an edited history, then an edit and its undo", "seceu", {true, false, false, false, false}},
};

class UndoManagerSavedPositionTest : public UndoManagerTest, public ::testing::WithParamInterface<SavedPositionCase> {};

TEST_P(UndoManagerSavedPositionTest, EditedExactlyAwayFromTheSavedPosition) {
    const SavedPositionCase& c = GetParam();
    ASSERT_EQ(c.steps.size(), c.atSavedPosition.size());
    EXPECT_TRUE(manager.isAtSavedPosition());
    int next = 0;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        switch (c.steps[i]) {
        case 'e': edit(++next, "Edit"); break;
        case 'o':
            registerStep(manager, Step{[] {}, [] {}});
            break;
        case 'u': manager.undo(); break;
        case 'r': manager.redo(); break;
        case 's': manager.markSavedPosition(); break;
        case 'c': manager.removeAllActions(); break;
        }
        EXPECT_EQ(manager.isAtSavedPosition(), c.atSavedPosition[i]) << "after step " << i + 1 << " of " << c.steps;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, UndoManagerSavedPositionTest, ::testing::ValuesIn(savedPositionCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A save that ends after later edits marks the position it wrote, not the one reached since.
TEST_F(UndoManagerTest, APositionTakenEarlierCanBeMarkedAsSaved) {
    edit(1, "Edit");
    const UndoManager::Position written = manager.position();
    edit(2, "Edit");
    manager.markSavedPosition(written);
    EXPECT_FALSE(manager.isAtSavedPosition());
    manager.undo();
    EXPECT_TRUE(manager.isAtSavedPosition());
    manager.redo();
    EXPECT_FALSE(manager.isAtSavedPosition());
}

TEST_F(UndoManagerTest, MarkingTheSavedPositionIsTold) {
    std::vector<UndoManager::Change> changes;
    manager.addObserver([&](UndoManager::Change change) { changes.push_back(change); });
    manager.markSavedPosition();
    EXPECT_EQ(changes, (std::vector<UndoManager::Change>{UndoManager::Change::savedPositionMarked}));
}

} // namespace
