#include "DocumentsTestSupport.h"
#include "RandomTables.h"
#include "TestCaseNames.h"

#include "documents/ImportingDocuments.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Edit = std::function<void(Table&)>;

struct Saved {
    std::string before;
    std::string after;
    // The edited document written as an export writes it, in full.
    std::string rendered;
    Document edited;
};

// Reads the bytes from a file of the type, makes the edit on the table (the one at `tableIndex` of
// a Markdown document) and saves the document as a save does, from the file read.
Saved savedAfter(DocumentType type, const std::string& bytes, const Edit& edit, std::optional<std::int64_t> tableIndex = {},
                 bool alignPipes = false, std::optional<SerializerRenderOptions> fullRendering = std::nullopt)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "file";
    std::ofstream(path, std::ios::binary) << bytes;
    const ImportedDocument imported = DocumentImporter().importDocument(path, type);
    const Document edited = imported.document.updatingTable(tableIndex, [&](EditableTable table) {
        table.applyMutation(edit);
        return table;
    });
    const DocumentExporter exporter(testSettings(alignPipes));
    return {bytes, exporter.data(type, DocumentState(edited), configurationOf(imported), std::nullopt),
            fullRendering ? exporter.data(type, DocumentState(edited), configurationOf(imported), fullRendering) : "", edited};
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
Edit insertRowOf(std::uint64_t before, std::vector<CellData> values)
{
    return [=](Table& table) {
        std::map<Index, CellData> cells;
        for (std::size_t c = 0; c < values.size(); ++c)
            if (!values[c].isEmpty())
                cells[Index(c + 1)] = values[c];
        table.insertRowBefore(Index(before), RowContents::filled(Row(cells)));
    };
}
Edit insertRow(std::uint64_t before, std::vector<std::string> texts)
{
    std::vector<CellData> values;
    for (const std::string& text : texts)
        values.push_back(text.empty() ? CellData() : CellData::text(text));
    return insertRowOf(before, values);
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

// Four spaces, objects missing keys, one with its keys in another order.
const std::string fourSpaceJSON = "[\n"
                                  "    {\n        \"id\": 1,\n        \"name\": \"Ann\",\n        \"city\": \"Oslo\"\n    },\n"
                                  "    {\n        \"id\": 2,\n        \"name\": \"Bo\"\n    },\n"
                                  "    {\n        \"city\": \"Pune\",\n        \"id\": 3,\n        \"name\": \"Cy\"\n    }\n"
                                  "]\n";
// An object a line, indented with a tab, with a space after colons and commas.
const std::string tabJSON = "[\n\t{\"a\": 1, \"b\": \"x\"},\n\t{\"a\": 2},\n\t{\"b\": \"z\", \"a\": 3.50}\n]";
const std::string crlfJSON = "[\r\n  {\r\n    \"k\": \"v\",\r\n    \"n\": null\r\n  },\r\n  {\r\n    \"k\": \"w\"\r\n  }\r\n]\r\n";

const std::string readme = "# Tool\n\nIntro text.\n\n|a|b|\n|---|:---:|\n|1|2|\n|3|4|\n\nMore | text.\n";
const std::string padded = "Fruit:\r\n\r\n| Name  | Qty |\r\n| ----- | --: |\r\n| Apple |   3 |\r\n| Fig   |  12 |\r\n";
const std::string listItem = "- Item one\n\n  | k | v |\n  | - | - |\n  | a | 1 |\n  | b | 2 |\n- Item two\n";
const std::string twoTables = "a | b\n--|--\n1 | 2\n\n|x|\n|-|\n|y|\n";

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
    {"csv a column added rewrites the heading line and the rows", DocumentType::csv, "a,b\n1,2\n",
     [](Table& t) { t.appendColumn(ColumnContents::empty()); }, {"-a,b\n", "-1,2\n", "+a,b,\n", "+1,2,\n"}},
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
    // A row taken out with where it came from, as the undo of a removal takes it, keeps its line.
    {"csv a removal undone keeps the row", DocumentType::csv, registry,
     [](Table& t) {
         const RowContents removed = RowContents::of(t, Index(2));
         t.removeRow(Index(2));
         t.insertRowBefore(Index(2), removed);
     },
     {}},
    {"csv rows moved keep their bytes", DocumentType::csv, registry,
     [](Table& t) {
         const RowContents moved = RowContents::of(t, Index(1));
         t.removeRow(Index(1));
         t.insertRowAfter(Index(2), moved);
     },
     {"-1, Ann, Oslo\n", "-2, \"Lee, Bo\", Rome\n", "-3, Kim, Pune\n", "+2, \"Lee, Bo\", Rome\n", "+3, Kim, Pune\n",
      "+1, Ann, Oslo\n"}},
    {"csv a row pasted without an origin is written anew", DocumentType::csv, registry,
     [](Table& t) {
         const Row copied = t.row(Index(1));
         t.insertRowAfter(Index(3), RowContents::filled(copied));
     },
     {"+1,Ann,Oslo\n"}},
    {"json four spaces, one cell", DocumentType::json, fourSpaceJSON, changeCell(2, 2, "Bob"),
     {"-        \"name\": \"Bo\"\n", "+        \"name\": \"Bob\"\n"}},
    {"json four spaces, a cell of an object with its own key order", DocumentType::json, fourSpaceJSON,
     changeCell(3, 3, "Lima"), {"-        \"city\": \"Pune\",\n", "+        \"city\": \"Lima\",\n"}},
    {"json four spaces, a missing key filled goes last", DocumentType::json, fourSpaceJSON, changeCell(3, 2, "Rome"),
     {"-        \"name\": \"Bo\"\n", "+        \"name\": \"Bo\",\n", "+        \"city\": \"Rome\"\n"}},
    {"json four spaces, an object inserted", DocumentType::json, fourSpaceJSON,
     insertRowOf(2, {CellData::integer(9), CellData::text("Zed")}),
     {"+        \"id\": 9,\n", "+        \"name\": \"Zed\"\n", "+    },\n", "+    {\n"}},
    {"json four spaces, an object removed", DocumentType::json, fourSpaceJSON, removeRow(2),
     {"-        \"id\": 2,\n", "-        \"name\": \"Bo\"\n", "-    },\n", "-    {\n"}},
    {"json four spaces, the last object removed", DocumentType::json, fourSpaceJSON, removeRow(3),
     {"-    },\n", "-    {\n", "-        \"city\": \"Pune\",\n", "-        \"id\": 3,\n", "-        \"name\": \"Cy\"\n"}},
    {"json a tab and an object a line, one cell", DocumentType::json, tabJSON, changeCell(1, 2, "q"),
     {"-\t{\"a\": 2},\n", "+\t{\"a\": \"q\"},\n"}},
    {"json a tab and an object a line, an object appended", DocumentType::json, tabJSON,
     insertRowOf(4, {CellData::integer(4), CellData::text("y")}),
     {"-\t{\"b\": \"z\", \"a\": 3.50}\n", "+\t{\"b\": \"z\", \"a\": 3.50},\n", "+\t{\"a\": 4, \"b\": \"y\"}\n"}},
    {"json a tab and an object a line, an object removed", DocumentType::json, tabJSON, removeRow(2), {"-\t{\"a\": 2},\n"}},
    {"json CR LF, an object inserted", DocumentType::json, crlfJSON, insertRow(1, {"u"}),
     {"+    \"k\": \"u\"\r\n", "+  },\r\n", "+  {\r\n"}},
    {"json number written its own way stays beside an edit", DocumentType::json, tabJSON, changeCell(2, 1, "y"),
     {"-\t{\"a\": 1, \"b\": \"x\"},\n", "+\t{\"a\": 1, \"b\": \"y\"},\n"}},
    {"json CR LF, one cell", DocumentType::json, crlfJSON, changeCell(1, 2, "x"),
     {"-    \"k\": \"w\"\r\n", "+    \"k\": \"x\"\r\n"}},
    {"json edit undone keeps the object", DocumentType::json, tabJSON,
     [](Table& t) {
         changeCell(2, 3, "x")(t);
         changeCell(2, 3, "z")(t);
     },
     {}},
    {"markdown unpadded, one cell", DocumentType::markdown, readme, changeCell(2, 1, "x"), {"-|1|2|\n", "+|1|x|\n"}},
    {"markdown unpadded, a row inserted", DocumentType::markdown, readme, insertRow(2, {"5", "6"}), {"+|5|6|\n"}},
    {"markdown unpadded, a row removed", DocumentType::markdown, readme, removeRow(2), {"-|3|4|\n"}},
    {"markdown unpadded, a heading renamed", DocumentType::markdown, readme,
     [](Table& t) { t.renameColumn(Index(1), ColumnHeading::text("A")); }, {"-|a|b|\n", "+|A|b|\n"}},
    {"markdown unpadded, an alignment changed", DocumentType::markdown, readme,
     [](Table& t) { t.alignColumn(Index(1), Alignment::right); }, {"-|---|:---:|\n", "+|--:|:---:|\n"}},
    {"markdown padded with CR LF, one cell", DocumentType::markdown, padded, changeCell(2, 2, "7"),
     {"-| Fig   |  12 |\r\n", "+| Fig   |   7 |\r\n"}},
    {"markdown padded, a row inserted", DocumentType::markdown, padded, insertRow(2, {"Kiwi", "5"}), {"+| Kiwi  |   5 |\r\n"}},
    {"markdown padded, a row removed", DocumentType::markdown, padded, removeRow(1), {"-| Apple |   3 |\r\n"}},
    {"markdown padded, a cell that fits its column", DocumentType::markdown, padded, changeCell(1, 2, "Figs"),
     {"-| Fig   |  12 |\r\n", "+| Figs  |  12 |\r\n"}},
    {"markdown padded, a wider cell pads the table anew", DocumentType::markdown, padded, changeCell(1, 2, "Dragonfruit"),
     {"-| Name  | Qty |\r\n", "-| ----- | --: |\r\n", "-| Apple |   3 |\r\n", "-| Fig   |  12 |\r\n",
      "+| Name        | Qty |\r\n", "+| ----------- | --: |\r\n", "+| Apple       |   3 |\r\n", "+| Dragonfruit |  12 |\r\n"}},
    {"markdown table in a list item, one cell", DocumentType::markdown, listItem, changeCell(2, 2, "9"),
     {"-  | b | 2 |\n", "+  | b | 9 |\n"}},
    {"markdown table in a list item, a row inserted", DocumentType::markdown, listItem, insertRow(1, {"z", "0"}),
     {"+  | z | 0 |\n"}},
    {"markdown table in a list item, a row removed", DocumentType::markdown, listItem, removeRow(1), {"-  | a | 1 |\n"}},
    {"markdown second table, one cell", DocumentType::markdown, twoTables, changeCell(1, 1, "z"), {"-|y|\n", "+|z|\n"}, 1},
    {"markdown without pipes, one cell", DocumentType::markdown, twoTables, changeCell(1, 1, "0"), {"-1 | 2\n", "+0 | 2\n"}, 0},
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

// Another program changes the file between the read and the save. The save copies nothing but
// the bytes that were read: it writes the table as the user has it, whatever the file holds by now.
struct ChangedSource {
    const char* name;
    std::function<void(const std::filesystem::path&, const std::string& bytes)> change;
};

const ChangedSource changedSources[] = {
    {"rewritten to the same size and time",
     [](const std::filesystem::path& path, const std::string& bytes) {
         struct stat before {};
         ::stat(path.c_str(), &before);
         std::string other = bytes;
         other.replace(other.find("Ann"), 3, "Eve");
         std::ofstream(path, std::ios::binary) << other;
         const timespec times[2] = {before.st_atim, before.st_mtim};
         ::utimensat(AT_FDCWD, path.c_str(), times, 0);
     }},
    {"cut short", [](const std::filesystem::path& path, const std::string& bytes) {
         std::filesystem::resize_file(path, bytes.size() / 2);
     }},
    {"emptied", [](const std::filesystem::path& path, const std::string&) { std::filesystem::resize_file(path, 0); }},
    {"replaced by another file under its name",
     [](const std::filesystem::path& path, const std::string&) {
         const std::filesystem::path other = path.string() + ".other";
         std::ofstream(other, std::ios::binary) << "x\n";
         std::filesystem::rename(other, path);
     }},
};

struct SourceFile {
    DocumentType type;
    std::string bytes;
};

const SourceFile sourceFiles[] = {
    {DocumentType::csv, registry},
    {DocumentType::json, "[\n  {\"id\": 1, \"name\": \"Ann\"},\n  {\"id\": 2, \"name\": \"Bo\"},\n  {\"id\": 3, \"name\": \"Cy\"}\n]\n"},
    {DocumentType::markdown, "Text.\n\n| id | name |\n|--|--|\n| 1 | Ann |\n| 2 | Bo |\n| 3 | Cy |\n\nMore text.\n"},
};

TEST(KeptRowsSource, aFileChangedBeforeTheSaveIsWrittenAsTheUserHasIt)
{
    for (const SourceFile& file : sourceFiles) {
        for (const ChangedSource& change : changedSources) {
            SCOPED_TRACE(std::string(documentTypeIdentifier(file.type)) + ", " + change.name);
            TempFolder folder;
            const std::filesystem::path path = folder.path() / "file";
            std::ofstream(path, std::ios::binary) << file.bytes;
            const ImportedDocument imported = DocumentImporter().importDocument(path, file.type);
            const Document edited = imported.document.updatingTable(std::nullopt, [](EditableTable table) {
                table.applyMutation(changeCell(2, 3, "Zed"));
                return table;
            });
            change.change(path, file.bytes);
            const std::string saved = DocumentExporter(testSettings()).data(file.type, DocumentState(edited),
                                                                            configurationOf(imported), std::nullopt);
            const ImportedDocument reread = DocumentImporter().importDocument(saved, file.type);
            ASSERT_TRUE(reread.document.selectedTable());
            EXPECT_TRUE(tableContentsEqual(reread.document.selectedTable()->table(), edited.selectedTable()->table()))
                << saved;
        }
    }
}

// The 0-based lines of `before` that `after` has otherwise, `after` lacking the line `removed`.
std::vector<std::size_t> linesChangedBesides(const std::string& before, const std::string& after, std::size_t removed)
{
    const std::vector<std::string> a = linesOf(before), b = linesOf(after);
    EXPECT_EQ(b.size() + 1, a.size());
    std::vector<std::size_t> changed;
    for (std::size_t i = 0, j = 0; i < a.size() && j < b.size(); ++i) {
        if (i == removed)
            continue;
        if (a[i] != b[j])
            changed.push_back(i);
        ++j;
    }
    return changed;
}

// Rows are written in blocks on several threads: edits at and beside a block's edge change their
// lines alone, the last line without a line end included.
TEST(KeptRowsSource, longFilesKeepRowsAcrossBlocks)
{
    std::string text = "n, v\r\n";
    for (int row = 1; row <= 10000; ++row)
        text += std::to_string(row) + ", x" + (row == 10000 ? "" : row % 2 ? "\r\n" : "\n");
    const Saved saved = savedAfter(DocumentType::csv, text, [](Table& t) {
        t.changeCell(NewCell{{Index(2), Index(4096)}, CellData::text("y")});
        t.removeRow(Index(4097));
        // The last row now: the file's last line, which has no line end.
        t.changeCell(NewCell{{Index(2), Index(9999)}, CellData::text("z")});
    });
    const std::vector<std::string> after = linesOf(saved.after);
    EXPECT_EQ(linesChangedBesides(text, saved.after, 4097), (std::vector<std::size_t>{4096, 10000}));
    EXPECT_EQ(after[4096], "4096,y\r\n");
    EXPECT_EQ(after[9999], "10000,z");
}

TEST(KeptRowsSource, longJSONFilesKeepObjectsAcrossBlocks)
{
    std::string text = "[\n";
    for (int row = 1; row <= 10000; ++row)
        text += "  {\"n\": " + std::to_string(row) + ",  \"v\": \"x\"}" + (row == 10000 ? "\n]\n" : ",\n");
    const Saved saved = savedAfter(DocumentType::json, text, [](Table& t) {
        t.changeCell(NewCell{{Index(2), Index(4096)}, CellData::text("y")});
        t.removeRow(Index(4097));
        t.changeCell(NewCell{{Index(2), Index(9999)}, CellData::text("z")});
    });
    const std::vector<std::string> after = linesOf(saved.after);
    EXPECT_EQ(linesChangedBesides(text, saved.after, 4097), (std::vector<std::size_t>{4096, 10000}));
    EXPECT_EQ(after[4096], "  {\"n\": 4096,  \"v\": \"y\"},\n");
    EXPECT_EQ(after[9999], "  {\"n\": 10000,  \"v\": \"z\"}\n");
}

// Saved as another format, or with another delimiter, nothing is copied from the file.
TEST(KeptRowsSource, anotherFormatRendersInFull)
{
    TempFolder folder;
    const std::filesystem::path path = folder.path() / "file.csv";
    std::ofstream(path, std::ios::binary) << registry;
    const ImportedDocument imported = DocumentImporter().importDocument(path, DocumentType::csv);
    const DocumentExporter exporter(testSettings());
    const DocumentState state(imported.document);
    EXPECT_EQ(exporter.data(DocumentType::json, state, configurationOf(imported), std::nullopt),
              "[{\"id\":\"1\",\"name\":\"Ann\",\"city\":\"Oslo\"},{\"id\":\"2\",\"name\":\"Lee, Bo\",\"city\":\"Rome\"},"
              "{\"id\":\"3\",\"name\":\"Kim\",\"city\":\"Pune\"}]\n");
    SerializerConfiguration tabs = configurationOf(imported);
    tabs.csvDelimiterCharacter = '\t';
    EXPECT_EQ(exporter.data(DocumentType::csv, state, tabs, std::nullopt), "id\tname\tcity\n1\tAnn\tOslo\n2\tLee, Bo\tRome\n3\tKim\tPune\n");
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

// Files the writers wrote, read from disk, edited at random and saved: the rows kept as they
// were read are what the writers would write for them, so the save is the full rendering of the
// edited table, whatever the edits, encoding and line ends.
CellData randomCell(std::mt19937& random, bool json)
{
    switch (json ? random() % 5 : 0) {
    case 0: {
        std::string text = randomText(random);
        return text.empty() ? CellData() : CellData::text(text);
    }
    case 1: return CellData::integer(std::int64_t(random() % 100));
    case 2: return CellData::boolean(random() % 2 == 0);
    case 3: return CellData::null();
    default: return CellData();
    }
}

void editAtRandom(Table& table, std::mt19937& random, bool json)
{
    const std::uint64_t columns = table.tableSize().columns.value;
    const std::uint64_t rows = table.tableSize().rows.value;
    const auto anyRow = [&] { return Index(1 + random() % rows); };
    switch (rows == 0 ? 1 : random() % 5) {
    case 0:
        table.changeCell(NewCell{{Index(1 + random() % columns), anyRow()}, randomCell(random, json)});
        break;
    case 1: {
        std::map<Index, CellData> cells;
        for (std::uint64_t c = 1; c <= columns; ++c)
            if (CellData cell = randomCell(random, json); !cell.isEmpty())
                cells[Index(c)] = cell;
        table.insertRowBefore(Index(1 + random() % (rows + 1)), RowContents::filled(Row(cells)));
        break;
    }
    case 2: table.removeRow(anyRow()); break;
    case 3: {
        const Index from = anyRow();
        const Row moved = table.row(from);
        table.removeRow(from);
        table.insertRowBefore(Index(1 + random() % rows), RowContents::filled(moved));
        break;
    }
    default: {
        const NewCell was{{Index(1 + random() % columns), anyRow()}, CellData()};
        const CellData value = table.cellData(was.column(), was.row());
        table.changeCell(NewCell{was.coordinates, randomCell(random, json)});
        table.changeCell(NewCell{was.coordinates, value});
        break;
    }
    }
}

TEST(KeptRowsSweep, editedWriterMadeFilesSaveAsTheFullRendering)
{
    const TextEncoding encodings[] = {TextEncoding::utf8, TextEncoding::utf8WithByteOrderMark, TextEncoding::utf16LittleEndian};
    std::mt19937 random(20261214);
    for (int round = 0; round < 300; ++round) {
        const bool json = round % 2 == 1;
        const DocumentType type = json ? DocumentType::json : DocumentType::csv;
        const SerializerConfiguration configuration = randomConfiguration(random, encodings);
        const SerializerRenderOptions fullRendering =
            json ? SerializerRenderOptions::json(JSONTraits{random() % 2 == 0}) : SerializerRenderOptions::csv();
        const Table table = randomTable(random, json);
        if (table.tableSize().rows.value == 0)
            continue;
        const DocumentExporter exporter(testSettings());
        const std::string written =
            exporter.data(type, DocumentState(Document::singleTable(EditableTable(table))), configuration, fullRendering);
        const int edits = 1 + int(random() % 4);
        const Saved saved = savedAfter(
            type, written,
            [&](Table& t) {
                for (int e = 0; e < edits; ++e)
                    editAtRandom(t, random, json);
            },
            std::nullopt, false, fullRendering);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + testing::PrintToString(written));
        EXPECT_EQ(saved.after, saved.rendered);
    }
}

// Markdown files the writer wrote, padded or not, around text, edited at random and saved: they
// read back as the edited table, whatever lines of it were kept.
TEST(KeptRowsSweep, editedWriterMadeMarkdownReadsBackAsEdited)
{
    const std::vector<std::string> words = {"a", "Zed", "7", "\xC3\xA9t\xC3\xA9", "x|y", "[b]", "-", "long word here", ""};
    const Alignment alignments[] = {Alignment::unspecified, Alignment::left, Alignment::right, Alignment::center};
    std::mt19937 random(1214);
    for (int round = 0; round < 150; ++round) {
        const std::size_t columns = 1 + random() % 3, rows = 1 + random() % 4;
        Headings headings;
        for (std::size_t c = 0; c < columns; ++c)
            headings.push_back("h" + std::to_string(c) + words[random() % 4]);
        CellRows cells(rows, std::vector<CellData>(columns));
        for (auto& row : cells)
            for (CellData& cell : row)
                if (const std::string& word = words[random() % words.size()]; !word.empty())
                    cell = CellData::text(word);
        const MarkdownTableVariant variants[] = {MarkdownTableVariant::bothPipes(), MarkdownTableVariant::leadingPipe(),
                                                 MarkdownTableVariant::noPipes()};
        const SerializerRenderOptions options =
            SerializerRenderOptions::markdown(variants[random() % 3], random() % 2 == 0, random() % 2 == 0);
        const std::string table = DocumentExporter(testSettings()).data(
            DocumentType::markdown, DocumentState(Document::singleTable(EditableTable(makeTable(headings, cells)))),
            {}, options);
        const std::string written = "Text before.\n\n" + table + "\n\nText after.\n";
        const int edits = 1 + int(random() % 4);
        const Saved saved = savedAfter(
            DocumentType::markdown, written,
            [&](Table& t) {
                for (int e = 0; e < edits; ++e) {
                    if (random() % 4 == 0)
                        t.alignColumn(Index(1 + random() % columns), alignments[random() % std::size(alignments)]);
                    else
                        editAtRandom(t, random, false);
                }
            },
            std::nullopt, false, options);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + testing::PrintToString(written) + " saved as "
                     + testing::PrintToString(saved.after));
        // What the cells read back as, written in full, is what they must read back as here.
        const ImportedDocument reread = DocumentImporter().importDocument(saved.after, DocumentType::markdown);
        const ImportedDocument rendered = DocumentImporter().importDocument(saved.rendered, DocumentType::markdown);
        ASSERT_TRUE(reread.document.selectedTable() && rendered.document.selectedTable());
        EXPECT_TRUE(tableContentsEqual(reread.document.selectedTable()->table(), rendered.document.selectedTable()->table()));
    }
}

} // namespace
