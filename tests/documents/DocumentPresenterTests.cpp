#include "documents/DocumentPresenter.h"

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

} // namespace
