#include "DocumentsTestSupport.h"
#include "TestCaseNames.h"

#include "documents/ImportingDocuments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

using Edit = std::function<void(Table&)>;

struct Saved {
    std::string before;
    std::string after;
};

// Reads the bytes from a file of the type, makes the edit on the table (the one at `tableIndex` of
// a Markdown document) and saves the document as a save does, from the file read.
Saved savedAfter(DocumentType type, const std::string& bytes, const Edit& edit, std::optional<std::int64_t> tableIndex = {},
                 bool alignPipes = false)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "file";
    std::ofstream(path, std::ios::binary) << bytes;
    const ImportedDocument imported = DocumentImporter().importDocument(path, type);
    const Document edited = imported.document.updatingTable(tableIndex, [&](EditableTable table) {
        table.applyMutation(edit);
        return table;
    });
    return {bytes, DocumentExporter(testSettings(alignPipes)).data(type, DocumentState(edited), configurationOf(imported), std::nullopt)};
}

// The lines of the text, each with the line end it has.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) {
            lines.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The lines that differ between the texts, after their common first and last lines: "-" and the
// line before, "+" and the line after, line ends included.
std::vector<std::string> changedLines(const std::string& before, const std::string& after)
{
    const std::vector<std::string> a = linesOf(before), b = linesOf(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    std::vector<std::string> changed;
    for (std::size_t i = head; i < a.size() - tail; ++i)
        changed.push_back("-" + a[i]);
    for (std::size_t i = head; i < b.size() - tail; ++i)
        changed.push_back("+" + b[i]);
    return changed;
}

Edit changeCell(std::uint64_t column, std::uint64_t row, std::string text)
{
    return [=](Table& table) { table.changeCell(NewCell{{Index(column), Index(row)}, CellData::text(text)}); };
}
Edit insertRow(std::uint64_t before, std::vector<std::string> texts)
{
    return [=](Table& table) {
        std::map<Index, CellData> cells;
        for (std::size_t c = 0; c < texts.size(); ++c)
            if (!texts[c].empty())
                cells[Index(c + 1)] = CellData::text(texts[c]);
        table.insertRowBefore(Index(before), RowContents::filled(Row(cells)));
    };
}
Edit removeRow(std::uint64_t row)
{
    return [=](Table& table) { table.removeRow(Index(row)); };
}

// One edit of a real-shaped file changes exactly the lines it touches.
struct KeptRowsCase {
    const char* name;
    DocumentType type;
    std::string bytes;
    Edit edit;
    std::vector<std::string> changed;
    std::optional<std::int64_t> tableIndex = std::nullopt;
};

const std::string registry = "id, name, city\n1, Ann, Oslo\n2, \"Lee, Bo\", Rome\n3, Kim, Pune\n";
const std::string crlfRegistry = "id;name\r\n1;\"Ann \"\"A\"\"\"\r\n2;Bo\r\n3;Cy\r\n";

const KeptRowsCase keptRowsCases[] = {
    {"csv spaces after commas, one cell", DocumentType::csv, registry, changeCell(3, 3, "Lima"),
     {"-3, Kim, Pune\n", "+3,Kim,Lima\n"}},
    {"csv spaces after commas, a row inserted", DocumentType::csv, registry, insertRow(2, {"9", "Zed", "Bern"}),
     {"+9,Zed,Bern\n"}},
    {"csv spaces after commas, a row removed", DocumentType::csv, registry, removeRow(2), {"-2, \"Lee, Bo\", Rome\n"}},
    {"csv quoted field keeps its quotes beside an edit", DocumentType::csv, registry, changeCell(2, 1, "Anne"),
     {"-1, Ann, Oslo\n", "+1,Anne,Oslo\n"}},
    {"csv heading renamed", DocumentType::csv, registry, [](Table& t) { t.renameColumn(Index(3), ColumnHeading::text("town")); },
     {"-id, name, city\n", "+id,name,town\n"}},
    {"csv CR LF with doubled quotes, one cell", DocumentType::csv, crlfRegistry, changeCell(2, 2, "Bob"),
     {"-2;Bo\r\n", "+2;Bob\r\n"}},
    {"csv CR LF, a row appended", DocumentType::csv, crlfRegistry, insertRow(4, {"4", "Di"}), {"+4;Di\r\n"}},
    {"csv CR LF, the last row removed", DocumentType::csv, crlfRegistry, removeRow(3), {"-3;Cy\r\n"}},
    {"csv edit undone keeps the row", DocumentType::csv, registry,
     [](Table& t) {
         changeCell(2, 1, "x")(t);
         changeCell(2, 1, "Ann")(t);
     },
     {}},
    {"csv rows moved keep their bytes", DocumentType::csv, registry,
     [](Table& t) {
         const Row moved = t.row(Index(1));
         t.removeRow(Index(1));
         t.insertRowAfter(Index(2), RowContents::filled(moved));
     },
     {"-1, Ann, Oslo\n", "-2, \"Lee, Bo\", Rome\n", "-3, Kim, Pune\n", "+2, \"Lee, Bo\", Rome\n", "+3, Kim, Pune\n",
      "+1,Ann,Oslo\n"}},
    {"tab-separated without a last line end", DocumentType::csv, "a\tb\n 1\t2\n3\t4", changeCell(1, 2, "5"),
     {"-3\t4", "+5\t4"}},
};

class KeptRows : public testing::TestWithParam<KeptRowsCase> {};

TEST_P(KeptRows, changeOnlyTheLinesTheEditTouches)
{
    const KeptRowsCase& c = GetParam();
    const Saved saved = savedAfter(c.type, c.bytes, c.edit, c.tableIndex);
    SCOPED_TRACE(saved.after);
    EXPECT_EQ(changedLines(saved.before, saved.after), c.changed);
}

INSTANTIATE_TEST_SUITE_P(Files, KeptRows, testing::ValuesIn(keptRowsCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(KeptRowsSource, aFileChangedOnDiskIsWrittenInFull)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "file.csv";
    std::ofstream(path, std::ios::binary) << registry;
    const ImportedDocument imported = DocumentImporter().importDocument(path, DocumentType::csv);
    std::ofstream(path, std::ios::binary | std::ios::app) << "4, Max, Kyiv\n";
    const std::string saved = DocumentExporter(testSettings()).data(DocumentType::csv, DocumentState(imported.document),
                                                                    configurationOf(imported), std::nullopt);
    EXPECT_EQ(saved, "id,name,city\n1,Ann,Oslo\n2,\"Lee, Bo\",Rome\n3,Kim,Pune\n");
}

TEST(KeptRowsSource, anExportRendersInFull)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "file.csv";
    std::ofstream(path, std::ios::binary) << registry;
    const ImportedDocument imported = DocumentImporter().importDocument(path, DocumentType::csv);
    const std::string exported = DocumentExporter(testSettings()).data(DocumentType::csv, DocumentState(imported.document),
                                                                       configurationOf(imported), SerializerRenderOptions::csv());
    EXPECT_EQ(exported, "id,name,city\n1,Ann,Oslo\n2,\"Lee, Bo\",Rome\n3,Kim,Pune\n");
}

} // namespace
