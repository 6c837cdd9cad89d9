#include "formats/ImportControl.h"

#include "TempFile.h"
#include "TestCaseNames.h"
#include "formats/CSVImporter.h"
#include "formats/CSVParallelCollector.h"
#include "formats/ImportProgress.h"
#include "formats/MarkdownImporter.h"
#include "formats/TabularImporter.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONParallelCollector.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Texts of many blocks of rows, so that a reader reports several times before it ends.
constexpr std::size_t rowCount = 5 * ImportProgress::blockRows;

std::string csvText(std::string_view lineEnd)
{
    std::string text = "n,word,quoted";
    for (std::size_t n = 1; n <= rowCount; ++n)
        text.append(lineEnd).append(std::to_string(n)).append(",caf\xC3\xA9,\"a,\"\"b\"\"\"");
    return text;
}

std::string jsonText()
{
    std::string text = "[\n";
    for (std::size_t n = 1; n <= rowCount; ++n)
        text.append(n > 1 ? ",\n" : "").append(R"({"n":)").append(std::to_string(n)).append(R"(,"w":"x"})");
    return text + "\n]\n";
}

std::string markdownText()
{
    // Long enough for the table's rows to be read in parts on several threads.
    std::string text = "# Title\n\n| n | w |\n|---|:-:|\n";
    for (std::size_t n = 1; n <= 8 * ImportProgress::blockRows + 1; ++n)
        text.append("| ").append(std::to_string(n)).append(" | x |\n");
    for (std::size_t n = 1; n <= rowCount; ++n)
        text.append("A line of text ").append(std::to_string(n)).append("\n");
    return text;
}

std::string tabularText()
{
    std::string text;
    for (std::size_t n = 1; n <= rowCount; ++n)
        text.append(std::to_string(n)).append("\tx\r\n");
    return text;
}

struct ControlCase {
    const char* description;
    // Reads a text of many blocks with the options; true when it ran as the case means (on
    // several threads where it says so).
    std::function<bool(const ImportOptions& options)> import;
};

bool hasThreads() { return std::thread::hardware_concurrency() > 1; }

// The same texts read by the collectors themselves in two parts, on two threads.
bool csvInParts(const ImportOptions& options)
{
    TempFile file;
    static const std::string text = csvText("\n");
    FileBuffer buffer(file.write(text));
    ImportProgress progress(options.control, text.size());
    bool handedBack = false;
    if (!CSVParallelCollector::collect(buffer.bytes(), ',', buffer, progress, handedBack, text.size() / 2))
        return false;
    progress.finish();
    return true;
}

bool jsonInParts(const ImportOptions& options)
{
    static const std::string text = jsonText();
    ImportProgress progress(options.control, text.size());
    if (!json::JSONParallelCollector::collect(text, progress, true, text.size() / 2))
        return false;
    progress.finish();
    return true;
}

const ControlCase controlCases[] = {
    {"CSV text", [](const ImportOptions& options) {
         static const std::string text = csvText("\r\n");
         CSVImporter().parse(text, TableFactory(), options);
         return true;
     }},
    {"CSV bytes", [](const ImportOptions& options) {
         CSVImporter().importBytes(csvText("\r"), TableFactory(), options);
         return true;
     }},
    {"CSV file", [](const ImportOptions& options) {
         TempFile file;
         CSVImporter().importFile(file.write(csvText("\n")), TableFactory(), options);
         return true;
     }},
    {"CSV file of another encoding", [](const ImportOptions& options) {
         TempFile file;
         CSVImporter().importFile(file.write("\xE9" + csvText("\n")), TableFactory(), options);
         return true;
     }},
    {"CSV in parts", csvInParts},
    {"JSON text", [](const ImportOptions& options) {
         static const std::string text = jsonText();
         json::JSONImporter().importTable(text, TableFactory(), options);
         return true;
     }},
    {"JSON file", [](const ImportOptions& options) {
         TempFile file;
         json::JSONImporter().importFile(file.write(jsonText()), TableFactory(), options);
         return true;
     }},
    {"JSON in parts", jsonInParts},
    {"Markdown", [](const ImportOptions& options) {
         static const std::string text = markdownText();
         MarkdownImporter().importContents(text, TableFactory(), options);
         return true;
     }},
    {"pasted text", [](const ImportOptions& options) {
         static const std::string text = tabularText();
         TabularImporter().importTable(text, TableFactory(), options);
         return true;
     }},
};

struct Report {
    std::uint64_t done;
    std::uint64_t total;
};

class ImportControlTest : public testing::TestWithParam<ControlCase> {
protected:
    void SetUp() override
    {
        if (std::string_view(GetParam().description).ends_with("in parts") && !hasThreads())
            GTEST_SKIP() << "one thread only";
    }
};

TEST_P(ImportControlTest, ReportsProgressThatGrowsBlockByBlockToTheTotal)
{
    std::vector<Report> reports;
    ImportOptions options;
    // Called one at a time, so the list needs no lock of its own.
    options.control.progress = [&](std::uint64_t done, std::uint64_t total) { reports.push_back({done, total}); };
    ASSERT_TRUE(GetParam().import(options));
    ASSERT_GE(reports.size(), 3u);
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].done, reports[i - 1].done) << i;
        EXPECT_EQ(reports[i].total, reports[0].total) << i;
    }
    EXPECT_EQ(reports.back().done, reports.back().total);
    EXPECT_LT(reports.front().done, reports.front().total);
}

TEST_P(ImportControlTest, AStopAskedForFromTheProgressEndsTheImportCancelled)
{
    std::stop_source stop;
    std::size_t reports = 0;
    ImportOptions options;
    options.control.stop = stop.get_token();
    options.control.progress = [&](std::uint64_t done, std::uint64_t total) {
        EXPECT_LT(done, total);
        ++reports;
        stop.request_stop();
    };
    EXPECT_THROW(GetParam().import(options), ImportCancelled);
    // Only threads that were telling of a block when the stop came may still do so.
    EXPECT_GE(reports, 1u);
    EXPECT_LE(reports, std::max(1u, std::thread::hardware_concurrency()));
}

TEST_P(ImportControlTest, AStopAskedForBeforehandReadsNothing)
{
    std::stop_source stop;
    stop.request_stop();
    bool reported = false;
    ImportOptions options;
    options.control.stop = stop.get_token();
    options.control.progress = [&](std::uint64_t, std::uint64_t) { reported = true; };
    EXPECT_THROW(GetParam().import(options), ImportCancelled);
    EXPECT_FALSE(reported);
}

INSTANTIATE_TEST_SUITE_P(Readers, ImportControlTest, testing::ValuesIn(controlCases),
                         [](const auto& info) { return testCaseName(info.param.description); });

TEST(ImportProgress, AddsTheBlocksOfEveryThreadAndTellsOnlyWhatIsNew)
{
    std::vector<Report> reports;
    ImportControl control;
    control.progress = [&](std::uint64_t done, std::uint64_t total) { reports.push_back({done, total}); };
    ImportProgress progress(control, 100);
    progress.advance(30);
    progress.advance(50);
    // A second pass over the text: nothing to tell until it passes what was told.
    progress.startOver();
    progress.advance(40);
    progress.advance(45);
    // Beyond the total (line ends counted generously) is the total.
    progress.advance(200);
    progress.finish();
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> expected = {{30, 100}, {80, 100}, {85, 100}, {100, 100}};
    ASSERT_EQ(reports.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(std::make_pair(reports[i].done, reports[i].total), expected[i]) << i;
}

TEST(ImportProgress, WithoutControlNeverStops)
{
    ImportProgress progress(ImportControl(), 10);
    EXPECT_NO_THROW(progress.advance(5));
    EXPECT_NO_THROW(progress.finish());
}

} // namespace
