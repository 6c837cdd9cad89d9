#pragma once

#include "documents/DocumentPresenter.h"
#include "state/DocumentStore.h"

#include <cstdint>
#include <optional>

// The one way a window's controls change the document: table actions are aimed at the table
// the window shows (the document presenter tells which), everything else reaches the store as
// it stands. The aim is taken when an action is dispatched, not when it was made.
class DispatchInterfaceEvents : public DisplaysTableDocument {
public:
    void setStore(DocumentStore* store) { store_ = store; }
    DocumentStore* store() const { return store_; }

    // The shown table's position; none while the document is not a sequence of tables.
    const std::optional<std::int64_t>& selectedTable() const { return selectedTable_; }

    void display(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex) override;

    // Dispatching without a store is a programming error (std::logic_error).
    void dispatch(const StoreAction& action);
    void dispatch(const TableAction& action);

    // What `dispatch` hands the store for the action.
    StoreAction wrapped(const StoreAction& action) const;

private:
    DocumentStore* store_ = nullptr;
    std::optional<std::int64_t> selectedTable_;
};
