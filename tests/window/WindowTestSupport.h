#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"
#include "settings/SettingsStore.h"
#include "state/DocumentStore.h"
#include "state/SelectionAction.h"
#include "window/Beep.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowController.h"

#include <QMainWindow>

#include <memory>
#include <vector>

// Counts the window's beeps while it lives.
struct BeepCounter {
    int count = 0;
    BeepCounter() { setBeepHandler([this] { ++count; }); }
    ~BeepCounter() { setBeepHandler({}); }
};

// A document's store with a window wired as the document wires it: the presenters subscribe
// when the window has loaded and leave when it closes.
class WindowFixture : public TableWindowControllerDelegate {
public:
    explicit WindowFixture(Document document)
        : settings(std::make_shared<InMemorySettingsStore>()), fontSize(settings), store(makeDocumentStore(undo, StoreServices{{}, {}, notifications})),
          controller(std::make_shared<TableWindowController>(fontSize)), documentPresenter(controller),
          tablePresenter(*controller), selectionPresenter(*controller)
    {
        store->dispatch(NotUndoable(DocumentAction::Replace{std::move(document)}));
        controller->setStore(store.get());
        controller->setDelegate(this);
        controller->window().resize(640, 480);
    }
    ~WindowFixture() override { unsubscribe(); }

    void tableWindowDidLoad(TableWindowController&) override
    {
        ++loads;
        for (StoreSubscriber<DocumentState>* subscriber : subscribers())
            store->subscribe(*subscriber);
    }
    // As the document is asked: whether the window may close, once its open edit is in the store.
    bool tableWindowShouldClose(TableWindowController&) override
    {
        ++closeQuestions;
        return true;
    }
    void tableWindowWillClose(TableWindowController&) override
    {
        ++closes;
        unsubscribe();
    }
    // As the document subscribes them: the table presenter before the selection presenter.
    std::vector<StoreSubscriber<DocumentState>*> subscribers() { return {&documentPresenter, &tablePresenter, &selectionPresenter}; }
    void unsubscribe()
    {
        for (StoreSubscriber<DocumentState>* subscriber : subscribers())
            store->unsubscribe(*subscriber);
    }

    const Table& selectedTable() const { return store->state()->document.selectedTable()->table(); }
    CellData cell(std::uint64_t column, std::uint64_t row) const { return selectedTable().cellData(Index(column), Index(row)); }
    void select(std::uint64_t column, std::uint64_t row)
    {
        std::optional<Locator> locator;
        if (const auto index = store->state()->selectedTableIndex())
            locator = Locator{*index};
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Coordinates{Index(column), Index(row)})),
                                             locator});
    }

    std::shared_ptr<InMemorySettingsStore> settings;
    TableCellFontSizeController fontSize;
    NotificationCenter notifications;
    UndoManager undo;
    std::unique_ptr<DocumentStore> store;
    std::shared_ptr<TableWindowController> controller;
    DocumentPresenter documentPresenter;
    TablePresenter tablePresenter;
    SelectionPresenter selectionPresenter;
    int loads = 0;
    int closes = 0;
    int closeQuestions = 0;
};
