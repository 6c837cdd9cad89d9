// The store and the undo manager together, the way a document uses them: an
// undo middleware registers an entry whose undo dispatches the inverse back
// into the store (re-entering the chain at the top) and registers the way back.
#include "state/Store.h"
#include "state/UndoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

struct Add { int amount; };
struct Quietly { Add wrapped; }; // applied without an undo entry
using Action = std::variant<StoreInitialAction, Add, Quietly>;
using SumStore = Store<int, Action>;

struct Entry {
    std::function<void()> undo;
    std::optional<std::function<void()>> redo;
};

void perform(UndoManager& manager, const Entry& entry) {
    entry.undo();
    if (entry.redo) manager.registerUndo([&manager, back = Entry{*entry.redo, entry.undo}] { perform(manager, back); });
}

SumStore::Middleware undoMiddleware(UndoManager& manager, std::vector<std::string>& log) {
    return [&manager, &log](SumStore::Dispatch dispatch, SumStore::GetState getState) {
        return [&manager, &log, dispatch, getState](SumStore::Dispatch next) {
            return [&manager, &log, dispatch, getState, next](const Action& action) {
                if (const auto* quiet = std::get_if<Quietly>(&action)) {
                    log.push_back("quietly " + std::to_string(quiet->wrapped.amount));
                    next(quiet->wrapped);
                } else if (const auto* add = std::get_if<Add>(&action); add && getState()) {
                    const Add inverse{-add->amount};
                    const Add again = *add;
                    const Entry entry{[dispatch, inverse] { dispatch(Quietly{inverse}); },
                                      [dispatch, again] { dispatch(Quietly{again}); }};
                    manager.registerUndo([&manager, entry] { perform(manager, entry); });
                    if (!manager.isUndoing()) manager.setActionName("Add " + std::to_string(add->amount));
                }
                next(action);
            };
        };
    };
}

TEST(StoreUndoTest, UndoAndRedoDispatchThroughTheStoreWithoutNewEntries) {
    UndoManager manager;
    std::vector<std::string> log;
    SumStore store(
        [](const Action& action, const int* state) {
            const auto* add = std::get_if<Add>(&action);
            return (state ? *state : 0) + (add ? add->amount : 0);
        },
        std::nullopt, {undoMiddleware(manager, log)}, true);

    store.dispatch(Add{3});
    manager.endEventGroup();
    EXPECT_EQ(*store.state(), 3);
    EXPECT_EQ(manager.undoActionName(), "Add 3");

    for (int round = 0; round < 2; ++round) {
        manager.undo();
        EXPECT_EQ(*store.state(), 0);
        EXPECT_EQ(manager.undoCount(), 0u);
        EXPECT_EQ(manager.redoActionName(), "Add 3");

        manager.redo();
        EXPECT_EQ(*store.state(), 3);
        EXPECT_EQ(manager.redoCount(), 0u);
        EXPECT_EQ(manager.undoActionName(), "Add 3");
    }
    EXPECT_EQ(log, (std::vector<std::string>{"quietly -3", "quietly 3", "quietly -3", "quietly 3"}));
}

} // namespace
