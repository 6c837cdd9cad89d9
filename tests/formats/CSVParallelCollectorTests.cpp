#include "formats/CSVParallelCollector.h"

#include "TempFile.h"
#include "formats/CSVImporter.h"
#include "formats/CSVReader.h"
#include "formats/ImportProgress.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

bool hasThreads() { return std::thread::hardware_concurrency() > 1; }

// Records of every shape the reader knows: quoted fields holding line ends, delimiters and
// doubled quotes; blank lines; records longer than the heading line; CR LF line ends; a record
// that starts with U+FEFF, which a reader starting there would drop.
std::string mixedText(int records)
{
    std::string text = "id,name,note\n";
    for (int r = 1; r <= records; ++r) {
        const std::string id = std::to_string(r);
        switch (r % 7) {
        case 0: text += id + ",\"two\nlines\",\"say \"\"hi\"\"\"\n"; break;
        case 1: text += id + ",caf\xC3\xA9,x\r\n"; break;
        case 2: text += "\n"; break;
        case 3: text += id + ",a,b,extra," + id + "\n"; break;
        case 4: text += "\xEF\xBB\xBF" + id + ",bom,\"a,b\"\n"; break;
        case 5: text += id + ",\"\r\n\",\n"; break;
        default: text += id + ",  spaced ,\"\"\n"; break;
        }
    }
    return text;
}

TEST(CSVParallelCollector, GivesTheTableOfOnePassWhereverTheCutsFall)
{
    if (!hasThreads())
        GTEST_SKIP() << "one thread only";
    TempFile file;
    const std::string text = mixedText(3000);
    for (std::size_t partLength : {std::size_t(300), std::size_t(4099), text.size() / 2}) {
        SCOPED_TRACE("part length " + std::to_string(partLength));
        FileBuffer buffer(file.write(text));
        ImportProgress progress(ImportControl(), text.size());
        bool handedBack = true;
        auto columns = CSVParallelCollector::collect(buffer.bytes(), ',', buffer, progress, handedBack, partLength);
        ASSERT_TRUE(columns.has_value());
        EXPECT_FALSE(handedBack); // too short to hand pages back
        const Table table = TableFactory().makeTable(std::move(*columns), ImportOptions());
        EXPECT_TRUE(tableContentsEqual(table, CSVImporter().parse(text, TableFactory(), ImportOptions()).table));
    }
}

TEST(CSVParallelCollector, RefusesTextWithAFault)
{
    TempFile file;
    const std::string good = mixedText(3000);
    for (const std::string& text : {good + "1,\"a\"b\n" + good.substr(13), good + "1,\"never closed\n"}) {
        FileBuffer buffer(file.write(text));
        ImportProgress progress(ImportControl(), text.size());
        bool handedBack = true;
        EXPECT_FALSE(CSVParallelCollector::collect(buffer.bytes(), ',', buffer, progress, handedBack, 300).has_value());
    }
}

// A file long enough to be read in parts: the same table as one pass, and a fault near its end
// named on its line, though the parts have handed the file's pages back by then.
TEST(CSVParallelCollector, ReadsLongFilesAsOnePassAndNamesTheLineOfAFault)
{
    TempFile file;
    // Mostly long fields, so that few cells make many bytes.
    std::string records = mixedText(300).substr(13);
    for (int r = 0; r < 100; ++r)
        records += std::to_string(r) + ",\"" + std::string(600, 'x') + "\"\n";
    std::string text = "id,name,note\n";
    while (text.size() < 2 * CSVParallelCollector::partSize + (std::size_t(1) << 20))
        text += records;
    const Table table = CSVImporter().importFile(file.write(text), TableFactory(), ImportOptions()).table;
    EXPECT_TRUE(tableContentsEqual(table, CSVImporter().parse(text, TableFactory(), ImportOptions()).table));

    const std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
    text += "1,\"a\"b\n";
    try {
        CSVImporter().importFile(file.write(text), TableFactory(), ImportOptions());
        ADD_FAILURE() << "no error";
    } catch (const CSVParseError& error) {
        EXPECT_EQ(error.line(), lines + 1);
        EXPECT_EQ(error.what(), "Can't have non-quote here: b (line " + std::to_string(lines + 1) + ", field 2)");
    }
}

} // namespace
