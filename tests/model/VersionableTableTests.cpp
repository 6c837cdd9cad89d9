#include "ModelTestSupport.h"

#include "model/MarkdownTable.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using modeltest::TableBuilder;
using modeltest::text;
using T = TableBuilder;

NewCell cellAt(std::uint64_t column, std::uint64_t row, CellData value) { return {{Index(column), Index(row)}, std::move(value)}; }

struct Mutation {
    std::string name;
    std::function<void(VersionableTable&)> apply;
};

// Every mutation counts one revision, also when it changes nothing.
const Mutation mutations[] = {
    {"changeCell", [](VersionableTable& t) { t.changeCell(cellAt(1, 1, text("x"))); }},
    {"appendRow", [](VersionableTable& t) { t.appendRow(RowContents::empty()); }},
    {"removeRow beyond", [](VersionableTable& t) { t.removeRow(Index(9)); }},
    {"insertRowAfter", [](VersionableTable& t) { t.insertRowAfter(Index(2), RowContents::empty()); }},
    {"insertRowBefore", [](VersionableTable& t) { t.insertRowBefore(Index(1), RowContents::empty()); }},
    {"changeRow beyond", [](VersionableTable& t) { t.changeRow(Index(9), RowContents::empty()); }},
    {"appendColumn", [](VersionableTable& t) { t.appendColumn(ColumnContents::empty()); }},
    {"removeColumn beyond", [](VersionableTable& t) { t.removeColumn(Index(9)); }},
    {"insertColumnAfter", [](VersionableTable& t) { t.insertColumnAfter(Index(1), ColumnContents::empty()); }},
    {"insertColumnBefore", [](VersionableTable& t) { t.insertColumnBefore(Index(1), ColumnContents::empty()); }},
    {"changeColumn", [](VersionableTable& t) { t.changeColumn(Index(1), ColumnContents::empty()); }},
    {"cutout outside", [](VersionableTable& t) { t.cutout(modeltest::area(1, 1, 9, 9)); }},
    {"pad nothing", [](VersionableTable& t) { t.pad(Padding{}); }},
    {"resize to nothing", [](VersionableTable& t) { t.resize(TableSize(0, 0)); }},
    {"insertTableContents", [](VersionableTable& t) { t.insertTableContents(Table(), Coordinates::first(), std::nullopt); }},
    {"renameColumn", [](VersionableTable& t) { t.renameColumn(Index(1), ColumnHeading::text("H")); }},
    {"alignColumn", [](VersionableTable& t) { t.alignColumn(Index(1), Alignment::left); }},
};

TEST(VersionableTable, EveryMutationIsOneRevision)
{
    for (const Mutation& mutation : mutations) {
        VersionableTable table(T(3, 3));
        const Version before = table.tableVersion();
        mutation.apply(table);
        EXPECT_EQ(table.tableVersion().revision(), 1) << mutation.name;
        EXPECT_EQ(table.tableVersion().identifier(), before.identifier()) << mutation.name;
        EXPECT_NE(table.tableVersion(), before) << mutation.name;
    }
}

TEST(VersionableTable, MutationsChangeTheTableAsTheTableWould)
{
    VersionableTable wrapped(T(2, 3, {{1, 1, text("a")}, {1, 3, text("c")}}));
    Table plain = wrapped.table();
    for (int i = 0; i < 4; ++i)
        wrapped.appendColumn(ColumnContents::empty());
    EXPECT_EQ(wrapped.tableVersion().revision(), 4);
    wrapped.changeCell(cellAt(2, 2, text("b")));
    EXPECT_EQ(wrapped.tableVersion().revision(), 5);

    wrapped.insertRowAfter(Index(2), RowContents::filled(Row({{Index(1), text("new")}})));
    plain.insertRowBefore(Index(3), RowContents::filled(Row({{Index(1), text("new")}})));
    EXPECT_EQ(wrapped.tableVersion().revision(), 6);
    EXPECT_EQ(wrapped.cellData(Index(1), Index(3)), text("new"));
    EXPECT_EQ(wrapped.cellData(Index(1), Index(4)), text("c"));
    EXPECT_EQ(plain.cellData(Index(1), Index(4)), text("c"));
}

TEST(VersionableTable, SideAspectsAreNoRevisions)
{
    VersionableTable table(T(2, 2));
    table.setCaption("Caption");
    table.setSelectedCells(TableSelections::firstCell());
    table.select(CellSelection(Index(2), Index(2)));
    table.deselectAll();
    table.setMetadata(modeltest::inferring(true, false));
    EXPECT_EQ(table.tableVersion().revision(), 0);
    EXPECT_EQ(table.caption(), "Caption");
    EXPECT_NE(table.metadata(), nullptr);
}

TEST(VersionableTable, ReadsWhatTheTableGives)
{
    const Table plain = T(3, 2, {{2, 1, text("x")}}).heading(2, "H", Alignment::right).select(2, 1);
    const VersionableTable table(plain);
    EXPECT_EQ(table.tableSize(), plain.tableSize());
    EXPECT_EQ(table.alignments(), plain.alignments());
    EXPECT_EQ(table.heading(Index(2)), plain.heading(Index(2)));
    EXPECT_EQ(table.hasHeadings(), plain.hasHeadings());
    EXPECT_EQ(table.row(Index(1)), plain.row(Index(1)));
    EXPECT_EQ(table.contentArea(), plain.contentArea());
    EXPECT_EQ(table.cell(Index(2), Index(1)), plain.cell(Index(2), Index(1)));
    EXPECT_EQ(table.debugText(), plain.debugText());
    EXPECT_EQ(table.markdownVariant(), MarkdownTableVariant::unspecified());
    EXPECT_EQ(table.columns().count(), 3u);
    EXPECT_TRUE(tableContentsEqual(table.table(), plain));
}

TEST(Version, NewVersionsDifferAndCountFromZero)
{
    const Version first, second;
    EXPECT_EQ(first.revision(), 0);
    EXPECT_NE(first.identifier(), second.identifier());
    EXPECT_NE(first, second);
    EXPECT_NE(VersionableTable(Table()).tableVersion(), VersionableTable(Table()).tableVersion());

    Version three = first, four = first;
    three.setRevision(3);
    four.setRevision(4);
    EXPECT_NE(three, four);
    four.setRevision(3);
    EXPECT_EQ(three, four);
    four.advance();
    EXPECT_EQ(four.revision(), 4);
}

// Tables are made on reading threads while the main thread edits: every thread gets new
// identifiers of its own, none repeated.
TEST(Version, VersionsMadeOnSeveralThreadsAtOnceAreAllNew)
{
    constexpr int threadCount = 8;
    constexpr int perThread = 20000;
    std::vector<std::vector<Version::Identifier>> made(threadCount);
    {
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < threadCount; ++thread)
            threads.emplace_back([&made, thread] {
                for (int version = 0; version < perThread; ++version)
                    made[thread].push_back(Version().identifier());
            });
    }
    std::set<Version::Identifier> all;
    for (const auto& identifiers : made)
        all.insert(identifiers.begin(), identifiers.end());
    EXPECT_EQ(all.size(), std::size_t(threadCount) * perThread);
}

TEST(Version, IdentifierTextIsARandomUUID)
{
    const std::string text = Version().identifierText();
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[8], '-');
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
}

TEST(MarkdownTable, ForwardsEverythingToItsVersionedTable)
{
    MarkdownTable table(MarkdownTableVariant::leadingPipe(), VersionableTable(T(2, 2)));
    EXPECT_EQ(table.markdownVariant(), MarkdownTableVariant::leadingPipe());
    table.changeCell(cellAt(1, 2, text("x")));
    EXPECT_EQ(table.implementation().tableVersion().revision(), 1);
    EXPECT_EQ(table.tableVersion().revision(), 1);
    EXPECT_EQ(table.implementation().cellData(Index(1), Index(2)), text("x"));
    table.setCaption("Cap");
    table.select(CellSelection(Index(1), Index(1)));
    EXPECT_EQ(table.implementation().caption(), "Cap");
    EXPECT_TRUE(table.implementation().selectedCells().contains(CellSelection(Index(1), Index(1))));
    EXPECT_EQ(table.tableVersion().revision(), 1);

    const MarkdownTable copy = table;
    table.changeCell(cellAt(1, 2, text("y")));
    EXPECT_EQ(copy.cellData(Index(1), Index(2)), text("x"));
    EXPECT_EQ(copy.tableVersion().revision(), 1);
}

} // namespace
