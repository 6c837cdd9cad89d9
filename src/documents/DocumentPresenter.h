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
    // Another table selected among the same titles as told last, so that a view which keeps
    // them need not compare them again; told as display() unless the view does better.
    virtual void displaySelectedTable(const std::optional<std::vector<std::string>>& sameTitles, std::int64_t selectedTableIndex)
    {
        display(sameTitles, selectedTableIndex);
    }
};

// The titles of a document's tables and the selected one: for a sequence of tables, each
// table's caption (an empty one too), else "Table " and its 1-based position among all the
// tables; no titles and index 0 for a single table or a document without tables.
struct TableTitles {
    std::optional<std::vector<std::string>> titles;
    std::int64_t selectedTableIndex = 0;

    static TableTitles of(const DocumentState& state);
};

// Tells its view the tables of each new state: the titles and the selected table, whenever
// either differs from what the view was told last (a cell edit or a selection move in a table
// tells it nothing). The titles are made again only for the tables a state changed, so a state
// of a document of many tables costs a look at the identity of each chunk of its parts and of
// each table in the chunks it changed, not a title per table.
class DocumentPresenter : public StoreSubscriber<DocumentState> {
public:
    explicit DocumentPresenter(std::shared_ptr<DisplaysTableDocument> view) : view_(std::move(view)) {}

    void receiveState(const DocumentState& state) override;
    const std::shared_ptr<DisplaysTableDocument>& view() const { return view_; }

private:
    // Brings shown_ to the titles of the state; true when they differ from those shown.
    bool followTitles(const DocumentState& state);

    std::shared_ptr<DisplaysTableDocument> view_;
    // What the view was told last; none before the first state.
    std::optional<TableTitles> shown_;
    // The parts the shown titles were made of, held so that an unchanged table (and a chunk of
    // unchanged parts) is known by its identity.
    MarkdownParts titledParts_;
};
