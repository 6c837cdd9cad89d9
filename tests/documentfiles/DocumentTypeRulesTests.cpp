#include "TestCaseNames.h"

#include "documentfiles/DocumentAlerts.h"
#include "documentfiles/DocumentTypeRules.h"

#include <gtest/gtest.h>

namespace {

struct AlertCase {
    const char* name;
    DocumentAlert alert;
    DocumentAlert::Style style;
    std::string messageText;
    std::string informativeText;
    std::vector<std::string> buttons;
    std::optional<std::size_t> escapeButton;
};

const AlertCase alertCases[] = {
    {"reload", reloadAlert(), DocumentAlert::Style::warning, "Reload changed file?",
     "While reloading you will lose unsaved changes. After ignoring the changes, saving the file may result in "
     "losing the changes on disk.",
     {"Ignore File Changes", "Reload File"}, std::nullopt},
    {"unsaved changes", unsavedChangesAlert(), DocumentAlert::Style::informational, "File Has Unsaved Changes",
     "Do you want to save so the external editor shows your current changes?",
     {"Save and Open", "Continue Without Saving"}, std::nullopt},
    {"not saved", notSavedAlert(), DocumentAlert::Style::informational, "File Not Saved",
     "You need to save the file first to open it with an external editor.", {"Save and Open", "Ignore"}, 1},
    {"table creation failed", tableCreationFailedAlert("Invalid row value: must be greater or equal 1."),
     DocumentAlert::Style::warning, "Table Creation Failed", "Invalid row value: must be greater or equal 1.", {"OK"}, 0},
    {"markdown table not found", markdownTableNotFoundAlert(), DocumentAlert::Style::warning, "Markdown Table Not Found",
     "Your clipboard does not seem to contain recognizable Markdown table syntax. ", {"Close"}, 0},
    {"save changes, name as it stands", saveChangesAlert("50% <b>off</b>.md"), DocumentAlert::Style::warning,
     "Do you want to save the changes made to the document \u201C50% <b>off</b>.md\u201D?",
     "Your changes will be lost if you don\u2019t save them.", {"Save", "Don\u2019t Save", "Cancel"}, 2},
};

class Alerts : public ::testing::TestWithParam<AlertCase> {};

TEST_P(Alerts, SayExactlyTheirTextsWithTheirButtonsInOrder)
{
    const AlertCase& c = GetParam();
    EXPECT_EQ(c.alert.style, c.style);
    EXPECT_EQ(c.alert.messageText, c.messageText);
    EXPECT_EQ(c.alert.informativeText, c.informativeText);
    EXPECT_EQ(c.alert.buttons, c.buttons);
    EXPECT_EQ(c.alert.escapeButton, c.escapeButton);
}

INSTANTIATE_TEST_SUITE_P(Each, Alerts, ::testing::ValuesIn(alertCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct DestinationCase {
    const char* name;
    ChosenFile chosen;
    std::vector<DocumentType> allowed;
    std::filesystem::path path;
    DocumentType type;
    // The document's delimiter.
    char delimiter = ',';
};

const std::vector<DocumentType> everyType = {DocumentType::markdown, DocumentType::csv, DocumentType::latex,
                                             DocumentType::html, DocumentType::json};

const DestinationCase destinationCases[] = {
    {"the extension decides over the filter", {"/f/out.md", "public.json"}, everyType, "/f/out.md", DocumentType::markdown},
    {"a tab-separated name is delimited text", {"/f/out.tsv", "public.json"}, everyType, "/f/out.tsv", DocumentType::csv},
    {"no extension takes the filter's", {"/f/out", "public.json"}, everyType, "/f/out.json", DocumentType::json},
    {"an unknown extension is kept and the filter's added", {"/f/out.data", "org.tug.tex"}, everyType,
     "/f/out.data.tex", DocumentType::latex},
    {"an upper-case extension is known", {"/f/Notes.MD", "public.html"}, everyType, "/f/Notes.MD", DocumentType::markdown},
    {"an upper-case TSV name is delimited text", {"/f/Sales.TSV", "public.json"}, everyType, "/f/Sales.TSV",
     DocumentType::csv},
    {"an extension of a type not offered", {"/f/out.csv", "net.daringfireball.markdown"}, {DocumentType::markdown},
     "/f/out.csv.md", DocumentType::markdown},
    {"a filter not offered falls back to the first offered", {"/f/out", "public.json"}, {DocumentType::markdown},
     "/f/out.md", DocumentType::markdown},
    {"tab-separated text under a bare name stays tsv", {"/f/out", "public.csv"}, everyType, "/f/out.tsv",
     DocumentType::csv, '\t'},
    {"semicolon-separated text under a bare name is csv", {"/f/out", "public.csv"}, everyType, "/f/out.csv",
     DocumentType::csv, ';'},
    {"a tab document exported as json gets json", {"/f/out", "public.json"}, everyType, "/f/out.json",
     DocumentType::json, '\t'},
    {"a csv name of a tab document is kept", {"/f/out.csv", "public.csv"}, everyType, "/f/out.csv", DocumentType::csv,
     '\t'},
};

class SaveDestinations : public ::testing::TestWithParam<DestinationCase> {};

TEST_P(SaveDestinations, NameAndTypeAgree)
{
    const DestinationCase& c = GetParam();
    const SaveDestination destination = saveDestination(c.chosen, c.allowed, c.delimiter);
    EXPECT_EQ(destination.path, c.path);
    EXPECT_EQ(destination.documentType, c.type);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveDestinations, ::testing::ValuesIn(destinationCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct OpeningCase {
    const char* name;
    // The Open dialog's filter, empty for a name handed over or chosen under "All Files".
    std::string filter;
    std::filesystem::path path;
    std::string typeName;
};

const std::string markdownType = "net.daringfireball.markdown";

// Names that do not exist: their extension or the filter decide, no content is looked at.
const OpeningCase openingCases[] = {
    {"a csv name under the markdown filter", markdownType, "/nowhere/rows.csv", "public.csv"},
    {"a markdown name under the delimited text filter", "public.csv", "/nowhere/note.md", markdownType},
    {"a json name under the delimited text filter", "public.csv", "/nowhere/list.json", "public.json"},
    {"a text name is markdown whatever the filter", "public.csv", "/nowhere/data.txt", markdownType},
    {"an upper-case tsv name under the json filter", "public.json", "/nowhere/Sales.TSV", "public.csv"},
    {"an html name is html under any filter", markdownType, "/nowhere/page.html", "public.html"},
    {"a name without an extension takes the filter's", "public.csv", "/nowhere/rows", "public.csv"},
    {"an unknown extension takes the filter's", "public.json", "/nowhere/rows.data", "public.json"},
    {"a csv name without a filter", "", "/nowhere/rows.csv", "public.csv"},
    {"a markdown name without a filter", "", "/nowhere/Notes.MD", markdownType},
};

class OpeningTypes : public ::testing::TestWithParam<OpeningCase> {};

TEST_P(OpeningTypes, TheNameDecidesAndTheFilterOnlyWhereItSaysNothing)
{
    const OpeningCase& c = GetParam();
    EXPECT_EQ(typeNameForOpening(c.path, c.filter), c.typeName);
}

INSTANTIATE_TEST_SUITE_P(Names, OpeningTypes, ::testing::ValuesIn(openingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(WritableTypes, SeveralTablesSaveAsMarkdownAloneButExportAnyType)
{
    const std::vector<std::string> markdown = {"net.multimarkdown.text", "net.daringfireball.markdown"};
    const std::vector<std::string> every = {"net.multimarkdown.text", "net.daringfireball.markdown", "public.csv",
                                            "org.tug.tex", "public.html", "public.json"};
    for (SaveOperation operation : {SaveOperation::save, SaveOperation::saveAs, SaveOperation::autosaveInPlace,
                                    SaveOperation::autosaveElsewhere, SaveOperation::autosaveAs}) {
        EXPECT_EQ(writableTypes(operation, false), markdown);
        EXPECT_EQ(writableTypes(operation, true), every);
    }
    EXPECT_EQ(writableTypes(SaveOperation::saveTo, false), every);
}

} // namespace
