#pragma once

#include "state/DocumentState.h"
#include "state/Store.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The view of a document's tables: one tab per title, or no tabs when there are no titles.
class DisplaysTableDocument {
public:
    virtual ~DisplaysTableDocument() = default;
    // The index is the 0-based position of the selected table among the titles; it means
    // nothing without titles.
    virtual void display(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex) = 0;
};

// The titles of a document's tables and the selected one: for a sequence of tables, each
// table's caption (an empty one too), else "Table " and its 1-based position among all the
// tables; no titles and index 0 for a single table or a document without tables.
struct TableTitles {
    std::optional<std::vector<std::string>> titles;
    std::int64_t selectedTableIndex = 0;

    static TableTitles of(const DocumentState& state);
};

// Tells its view the tables of every new state; it keeps nothing between states.
class DocumentPresenter : public StoreSubscriber<DocumentState> {
public:
    explicit DocumentPresenter(std::shared_ptr<DisplaysTableDocument> view) : view_(std::move(view)) {}

    void receiveState(const DocumentState& state) override;
    const std::shared_ptr<DisplaysTableDocument>& view() const { return view_; }

private:
    std::shared_ptr<DisplaysTableDocument> view_;
};
