#include "documents/DocumentPresenter.h"
#include "state/ChangeCell.h"
#include "state/DocumentStateReducer.h"
#include "state/SelectionAction.h"

#include "TableBuilders.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

Document sequenceOf(std::vector<std::optional<std::string>> captions, std::int64_t selected)
{
    std::vector<MarkdownPart> parts;
    for (auto& caption : captions) {
        Table table = tableOf({{"a"}});
        if (caption)
            table = captioned(std::move(table), *caption);
        parts.push_back(MarkdownTable(MarkdownTableVariant::bothPipes(), VersionableTable(std::move(table))));
        parts.push_back(MarkdownPart::Lines{"text between"});
    }
    MarkdownContents contents(std::move(parts));
    contents.selectTable(selected);
    return Document::tableSequence(TableSequence(std::move(contents)));
}

struct TitlesCase {
    const char* name;
    Document document;
    std::optional<std::vector<std::string>> titles;
    std::int64_t selectedTableIndex;
};

const TitlesCase titlesCases[] = {
    {"numbers count captioned tables too", sequenceOf({"Sales", std::nullopt, std::nullopt}, 0),
     std::vector<std::string>{"Sales", "Table 2", "Table 3"}, 0},
    {"an empty caption is an empty title", sequenceOf({std::nullopt, "", std::nullopt}, 0),
     std::vector<std::string>{"Table 1", "", "Table 3"}, 0},
    {"the selected table's index", sequenceOf({std::nullopt, std::nullopt, std::nullopt}, 2),
     std::vector<std::string>{"Table 1", "Table 2", "Table 3"}, 2},
    {"a single table has no titles", Document::singleTable(EditableTable(tableOf({{"a"}}))), std::nullopt, 0},
    {"a document without tables has no titles", Document::noTable(TableSequence()), std::nullopt, 0},
};

class DocumentTitles : public testing::TestWithParam<TitlesCase> {};

struct RecordingView : DisplaysTableDocument {
    void display(const std::optional<std::vector<std::string>>& titles, std::int64_t index) override
    {
        shown.push_back({titles, index});
    }
    std::vector<std::pair<std::optional<std::vector<std::string>>, std::int64_t>> shown;
};

TEST_P(DocumentTitles, areShownOncePerState)
{
    const TitlesCase& c = GetParam();
    auto view = std::make_shared<RecordingView>();
    DocumentPresenter presenter(view);
    presenter.receiveState(DocumentState(c.document));
    ASSERT_EQ(view->shown.size(), 1u);
    EXPECT_EQ(view->shown[0].first, c.titles);
    if (c.titles)
        EXPECT_EQ(view->shown[0].second, c.selectedTableIndex);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentTitles, testing::ValuesIn(titlesCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// What the view hears after a first state of three tables (the second captioned Sales and
// selected) and then one action: only a change of a title or of the selected table reaches it,
// so that a keystroke in one table of a document of many costs the view nothing.
struct FollowingCase {
    const char* name;
    StoreAction action;
    // Nothing when the view hears nothing.
    std::optional<std::pair<std::optional<std::vector<std::string>>, std::int64_t>> shown;
};

const std::vector<std::string> threeTitles{"Table 1", "Sales", "Table 3"};

TableTargetingAction cellEdit(std::int64_t table)
{
    return TableTargetingAction{ChangeCell{Coordinates::first(), CellData::text("new")}, Locator{table}};
}

const FollowingCase followingCases[] = {
    {"a cell edit tells nothing", cellEdit(1), std::nullopt},
    {"a selection move tells nothing",
     TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(1), Index(1))), Locator{1}}, std::nullopt},
    {"an edit of another table selects it", cellEdit(2), std::pair{std::optional{threeTitles}, std::int64_t(2)}},
    {"another table selected", DocumentAction::SelectTable{Locator{0}}, std::pair{std::optional{threeTitles}, std::int64_t(0)}},
    {"the selected table selected again tells nothing", DocumentAction::SelectTable{Locator{1}}, std::nullopt},
    {"a renamed table", DocumentAction::RenameTable{Locator{2}, DocumentAction::ChangeTableCaption::rename("Costs")},
     std::pair{std::optional{std::vector<std::string>{"Table 1", "Sales", "Costs"}}, std::int64_t(1)}},
    {"a removed caption numbers the table", DocumentAction::RenameTable{Locator{1}, DocumentAction::ChangeTableCaption::remove()},
     std::pair{std::optional{std::vector<std::string>{"Table 1", "Table 2", "Table 3"}}, std::int64_t(1)}},
    {"a caption renamed to what it was tells nothing",
     DocumentAction::RenameTable{Locator{1}, DocumentAction::ChangeTableCaption::rename("Sales")}, std::nullopt},
    {"a single table replacing the document has no titles",
     DocumentAction::Replace{Document::singleTable(EditableTable(tableOf({{"a"}})))},
     std::pair{std::optional<std::vector<std::string>>(), std::int64_t(0)}},
    {"a document of two tables", DocumentAction::Replace{sequenceOf({std::nullopt, "Sales"}, 1)},
     std::pair{std::optional{std::vector<std::string>{"Table 1", "Sales"}}, std::int64_t(1)}},
    {"a new document of the same titles tells nothing", DocumentAction::Replace{sequenceOf({std::nullopt, "Sales", std::nullopt}, 1)},
     std::nullopt},
};

class DocumentTitlesFollowing : public testing::TestWithParam<FollowingCase> {};

TEST_P(DocumentTitlesFollowing, reachTheViewOnlyWhenTheyChange)
{
    const FollowingCase& c = GetParam();
    auto view = std::make_shared<RecordingView>();
    DocumentPresenter presenter(view);
    const DocumentState first(sequenceOf({std::nullopt, "Sales", std::nullopt}, 1));
    presenter.receiveState(first);
    const DocumentState next = DocumentStateReducer().reduce(c.action, &first);
    presenter.receiveState(next);
    ASSERT_EQ(view->shown.size(), c.shown ? 2u : 1u);
    if (c.shown) {
        EXPECT_EQ(view->shown[1].first, c.shown->first);
        EXPECT_EQ(view->shown[1].second, c.shown->second);
        EXPECT_EQ(view->shown[1].first, TableTitles::of(next).titles) << "the titles of the state, made afresh";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentTitlesFollowing, testing::ValuesIn(followingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A view that keeps the titles hears of a change of the selected table alone apart, so that it
// need not compare every title again on a tab switch.
struct SelectionTellingView : DisplaysTableDocument {
    void display(const std::optional<std::vector<std::string>>&, std::int64_t) override { told.push_back("titles"); }
    void displaySelectedTable(const std::optional<std::vector<std::string>>& titles, std::int64_t index) override
    {
        told.push_back("selected " + std::to_string(index) + " of " + std::to_string(titles ? titles->size() : 0));
    }
    std::vector<std::string> told;
};

TEST(DocumentTitlesFollowing, tellAChangeOfTheSelectedTableAloneApart)
{
    const std::pair<StoreAction, std::vector<std::string>> cases[] = {
        {DocumentAction::SelectTable{Locator{0}}, {"titles", "selected 0 of 3"}},
        {cellEdit(2), {"titles", "selected 2 of 3"}},
        {DocumentAction::RenameTable{Locator{2}, DocumentAction::ChangeTableCaption::rename("Costs")}, {"titles", "titles"}},
        {DocumentAction::Replace{sequenceOf({std::nullopt, "Sales"}, 0)}, {"titles", "titles"}},
        {cellEdit(1), {"titles"}},
    };
    const DocumentState first(sequenceOf({std::nullopt, "Sales", std::nullopt}, 1));
    for (const auto& [action, told] : cases) {
        auto view = std::make_shared<SelectionTellingView>();
        DocumentPresenter presenter(view);
        presenter.receiveState(first);
        presenter.receiveState(DocumentStateReducer().reduce(action, &first));
        EXPECT_EQ(view->told, told) << told.back();
    }
}

// In a document whose parts fill several shared chunks, a renamed table is found in its chunk
// and titled at its own position, wherever the chunk starts.
TEST(DocumentTitlesFollowing, findTheRenamedTableInAnyChunk)
{
    const std::size_t tables = MarkdownParts::chunkSize + 3;
    const DocumentState first(sequenceOf(std::vector<std::optional<std::string>>(tables), 0));
    for (std::size_t renamed : {std::size_t(0), MarkdownParts::chunkSize / 2 - 1, MarkdownParts::chunkSize / 2, tables - 1}) {
        auto view = std::make_shared<RecordingView>();
        DocumentPresenter presenter(view);
        presenter.receiveState(first);
        const DocumentState next = DocumentStateReducer().reduce(
            DocumentAction::RenameTable{Locator{std::int64_t(renamed)}, DocumentAction::ChangeTableCaption::rename("Costs")}, &first);
        presenter.receiveState(next);
        ASSERT_EQ(view->shown.size(), 2u) << renamed;
        ASSERT_TRUE(view->shown[1].first) << renamed;
        EXPECT_EQ(view->shown[1].first, TableTitles::of(next).titles) << renamed;
        EXPECT_EQ((*view->shown[1].first)[renamed], "Costs");
    }
}

} // namespace
