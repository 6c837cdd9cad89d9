#include "ExportTestSupport.h"

#include "export/HTMLExportDefaults.h"
#include "export/HTMLRenderer.h"
#include "export/HTMLTableBody.h"

#include <gtest/gtest.h>

namespace {

using O = HTMLRenderOptions;

class HTMLTableBodyTests : public FreshSettings {};

std::string firstRow(const Table& table, const O& options, const AppSettings& settings)
{
    std::string body = HTMLTableBody{table, HTMLEscaping(), options, settings}.body().string;
    return body.substr(std::string("<tbody>\n<tr>\n").size(), body.find("\n</tr>") - std::string("<tbody>\n<tr>\n").size());
}

TEST_F(HTMLTableBodyTests, ColumnClassesFromUnescapedHeadings)
{
    struct Case {
        const char* description;
        std::vector<std::optional<std::string>> headings;
        O options;
        std::optional<std::string> storedPrefix;
        std::string row;
    } cases[] = {
        {"fallback prefix; column without heading ends in a hyphen", {"Name", std::nullopt}, O::useCustomColumnPrefix(),
         std::nullopt, "<td class=\"col-name\">a</td><td class=\"col-\">b</td>"},
        {"class from the unescaped heading", {"R&D"}, O::useCustomColumnPrefix(), std::nullopt,
         "<td class=\"col-r-d\">a</td>"},
        {"options prefix", {"Unit Price (\u20AC)"}, O::useCustomColumnPrefix("c"), std::nullopt,
         "<td class=\"c-unit-price\">a</td>"},
        {"options prefix wins over the stored one", {"A"}, O::useCustomColumnPrefix("c"), "stored",
         "<td class=\"c-a\">a</td>"},
        {"stored prefix", {"A"}, O::useCustomColumnPrefix(), "stored", "<td class=\"stored-a\">a</td>"},
        {"stored empty prefix gives the fallback", {"A"}, O::useCustomColumnPrefix(), "", "<td class=\"col-a\">a</td>"},
        {"combining loses the options prefix", {"A"}, O::useCustomColumnPrefix("c").united(O::includeHead()), "s",
         "<td class=\"s-a\">a</td>"},
        {"no classes without the option", {"A"}, O(3, "c"), "s", "<td>a</td>"},
        {"options prefix cannot close the attribute", {"A"}, O::useCustomColumnPrefix("x\"><script>"), std::nullopt,
         "<td class=\"x&quot;&gt;&lt;script&gt;-a\">a</td>"},
        {"stored prefix keeps only name characters", {"A"}, O::useCustomColumnPrefix(), "}</style><script>\"'",
         "<td class=\"stylescript-a\">a</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        if (c.storedPrefix)
            store->setValue(cellPrefixOverrideDefaultsKey, *c.storedPrefix);
        else
            store->removeValue(cellPrefixOverrideDefaultsKey);
        Table table = makeTable(c.headings, textRows({{"a", "b"}}));
        table.resize(TableSize(c.headings.size(), 1));
        EXPECT_EQ(firstRow(table, c.options, settings), c.row);
    }
}

TEST_F(HTMLTableBodyTests, HeaderCellsCarryNoClasses)
{
    Table table = makeTable({"R&D", std::nullopt}, {});
    EXPECT_EQ((HTMLTableBody{table, HTMLEscaping(), O::useCustomColumnPrefix("c"), settings}.headerCells()), "<th>R&amp;D</th><th></th>");
}

TEST_F(HTMLTableBodyTests, HostileSettingsNeverReachTheOutput)
{
    const std::string hostile[] = {"\"><script>alert(1)</script>", "white }</style><script>x</script>", "}</style><script>",
                                   "red\" onload=\"x", "'<>'"};
    Table table = makeTable({"A"}, textRows({{"x"}}), {}, "T");
    for (const auto& value : hostile) {
        SCOPED_TRACE(value);
        store->setValue(oddRowBackgroundDefaultsKey, value);
        store->setValue(evenRowBackgroundDefaultsKey, value);
        store->setValue(cellPrefixOverrideDefaultsKey, value);
        std::string text = HTMLRenderer(table, O(15), settings).renderedText();
        EXPECT_EQ(text.find("<script"), std::string::npos);
        EXPECT_EQ(text.find("</style><"), std::string::npos);
        EXPECT_EQ(text.find('\''), std::string::npos);
        EXPECT_NE(text.find(".table-t tr:nth-child(odd) { background: white }"), std::string::npos);
        EXPECT_NE(text.find(".table-t tr:nth-child(even) { background: #efefef }"), std::string::npos);
    }
}

TEST_F(HTMLTableBodyTests, StoredColoursAndPrefixAreRead)
{
    store->setValue(oddRowBackgroundDefaultsKey, std::string("#fff"));
    store->setValue(evenRowBackgroundDefaultsKey, std::string("rgb(0, 0, 0)"));
    store->setValue(cellPrefixOverrideDefaultsKey, std::string("cell"));
    Table table = makeTable({"A"}, textRows({{"x"}}), {}, "T");
    std::string text = HTMLRenderer(table, O(12), settings).renderedText();
    EXPECT_NE(text.find(".table-t tr:nth-child(odd) { background: #fff }"), std::string::npos);
    EXPECT_NE(text.find(".table-t tr:nth-child(even) { background: rgb(0, 0, 0) }"), std::string::npos);
    EXPECT_NE(text.find("<td class=\"cell-a\">x</td>"), std::string::npos);
}

} // namespace
