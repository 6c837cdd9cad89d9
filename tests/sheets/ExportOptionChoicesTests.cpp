#include "sheets/ExportOptionChoices.h"

#include "export/HTMLExportDefaults.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct HTMLCase {
    const char* name;
    HTMLOptionsChoice choice;
    std::int64_t bits;
};

class HTMLChoiceTest : public ::testing::TestWithParam<HTMLCase> {};

TEST_P(HTMLChoiceTest, GivesTheTickedOptionsAndThePrefixAsTyped)
{
    const HTMLRenderOptions options = renderOptions(GetParam().choice);
    EXPECT_EQ(options.rawValue, GetParam().bits);
    EXPECT_EQ(options.customColumnPrefix, GetParam().choice.customHeaderPrefix);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, HTMLChoiceTest,
    ::testing::Values(HTMLCase{"everythingOff", {false, false, false, "", false}, 0},
                      HTMLCase{"prefixOffKeepsTheText", {false, false, false, "tbl", false}, 0},
                      HTMLCase{"prefixOnWithAnEmptyField", {false, false, true, "", false}, 4},
                      HTMLCase{"blanksAreKept", {false, false, true, "  ", false}, 4},
                      HTMLCase{"headOnly", {false, true, false, "", false}, 1},
                      HTMLCase{"captionOnly", {true, false, false, "", false}, 2},
                      HTMLCase{"rowStylesOnly", {false, false, false, "", true}, 8},
                      HTMLCase{"everythingOn", {true, true, true, "x", true}, 15}),
    [](const auto& info) { return std::string(info.param.name); });

struct LatexCase {
    const char* name;
    LatexOptionsChoice choice;
    std::int64_t bits;
};

class LatexChoiceTest : public ::testing::TestWithParam<LatexCase> {};

TEST_P(LatexChoiceTest, GivesTheTickedOptions)
{
    EXPECT_EQ(renderOptions(GetParam().choice).rawValue, GetParam().bits);
}

INSTANTIATE_TEST_SUITE_P(Choices, LatexChoiceTest,
                         ::testing::Values(LatexCase{"everythingOff", {false, false, false, false}, 0},
                                           LatexCase{"labelOnly", {false, true, false, false}, 1},
                                           LatexCase{"captionOnly", {true, false, false, false}, 2},
                                           LatexCase{"centerIsCentering", {false, false, true, false}, 4},
                                           LatexCase{"boldHeadersOnly", {false, false, false, true}, 8},
                                           LatexCase{"everythingOn", {true, true, true, true}, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(JSONChoiceTest, PrettyPrintingIsTheOnlyBit)
{
    EXPECT_EQ(renderOptions(JSONOptionsChoice{true}).rawValue, 1);
    EXPECT_EQ(renderOptions(JSONOptionsChoice{false}).rawValue, 0);
}

struct PresetCase {
    const char* name;
    std::int64_t initialVariant;
    MarkdownPipeStyle style;
};

class MarkdownPresetTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(MarkdownPresetTest, PreselectsTheTablesStyle)
{
    EXPECT_EQ(presetPipeStyle(MarkdownTableVariant{GetParam().initialVariant}), GetParam().style);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, MarkdownPresetTest,
    ::testing::Values(PresetCase{"bothPipes", 3, MarkdownPipeStyle::surroundingPipes},
                      PresetCase{"noVariantOfItsOwn", -99, MarkdownPipeStyle::surroundingPipes},
                      PresetCase{"leadingPipe", 1, MarkdownPipeStyle::leadingPipe},
                      PresetCase{"trailingPipe", 2, MarkdownPipeStyle::trailingPipe},
                      PresetCase{"noPipes", 0, MarkdownPipeStyle::noPipes},
                      PresetCase{"otherBitsBesideBothPipes", 7, MarkdownPipeStyle::surroundingPipes},
                      PresetCase{"otherBitsOnly", 4, MarkdownPipeStyle::noPipes}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MarkdownPresetTest, ThePresetStyleReportsTheVariantsPipes)
{
    std::mt19937_64 random(15);
    std::uniform_int_distribution<std::int64_t> raw(-1000, 1000);
    for (int i = 0; i < 2000; ++i) {
        const MarkdownTableVariant variant{raw(random)};
        if (variant == MarkdownTableVariant::unspecified())
            continue;
        const auto reported = variantOfPipeStyleTag(int(presetPipeStyle(variant)));
        ASSERT_TRUE(reported);
        EXPECT_EQ(reported->rawValue, variant.rawValue & 3) << variant.rawValue;
    }
}

TEST(MarkdownPipeStyleTest, EachTagReportsItsVariant)
{
    EXPECT_EQ(variantOfPipeStyleTag(1), MarkdownTableVariant::bothPipes());
    EXPECT_EQ(variantOfPipeStyleTag(2), MarkdownTableVariant::leadingPipe());
    EXPECT_EQ(variantOfPipeStyleTag(3), MarkdownTableVariant::trailingPipe());
    EXPECT_EQ(variantOfPipeStyleTag(4), MarkdownTableVariant::noPipes());
    EXPECT_FALSE(variantOfPipeStyleTag(0));
    EXPECT_FALSE(variantOfPipeStyleTag(5));
    EXPECT_FALSE(variantOfPipeStyleTag(-1));
}

TEST(ConfirmButtonTitleTest, NamesTheFormatAndTheAction)
{
    EXPECT_EQ(confirmButtonTitle(ExportFormat::html, ExportAction::copy), "Copy HTML");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::html, ExportAction::saveFile), "Save HTML File");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::json, ExportAction::copy), "Copy JSON");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::json, ExportAction::saveFile), "Save JSON File");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::latex, ExportAction::copy), "Copy LaTeX");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::latex, ExportAction::saveFile), "Save LaTeX file");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::markdown, ExportAction::copy), "Copy Markdown");
    EXPECT_EQ(confirmButtonTitle(ExportFormat::markdown, ExportAction::saveFile), "Save Markdown File");
}

struct ExampleCase {
    const char* name;
    bool useCustomPrefix;
    std::string typedPrefix;
    std::optional<std::string> storedPrefix;
    std::string example;
};

class PrefixExampleTest : public ::testing::TestWithParam<ExampleCase> {};

// The example is the cell tag the HTML renderer writes for a column headed "Header1".
TEST_P(PrefixExampleTest, ShowsTheTagTheRendererWrites)
{
    auto store = std::make_shared<InMemorySettingsStore>();
    if (GetParam().storedPrefix)
        store->setValue(cellPrefixOverrideDefaultsKey, *GetParam().storedPrefix);
    EXPECT_EQ(prefixExample(GetParam().useCustomPrefix, GetParam().typedPrefix, AppSettings(store)),
              GetParam().example);
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, PrefixExampleTest,
    ::testing::Values(ExampleCase{"prefixOff", false, "x", "stored", "Example: <td>"},
                      ExampleCase{"typedPrefix", true, "x", "stored", "Example: <td class=\"x-header1\">"},
                      ExampleCase{"blanksAsTyped", true, "  ", std::nullopt, "Example: <td class=\"  -header1\">"},
                      ExampleCase{"typedQuoteIsEscaped", true, "a\"b", std::nullopt,
                                  "Example: <td class=\"a&quot;b-header1\">"},
                      ExampleCase{"nothingStored", true, "", std::nullopt, "Example: <td class=\"col-header1\">"},
                      ExampleCase{"storedPrefix", true, "", "tbl", "Example: <td class=\"tbl-header1\">"},
                      ExampleCase{"storedPrefixFiltered", true, "", "my pre\"fix<b>", "Example: <td class=\"myprefixb-header1\">"},
                      ExampleCase{"storedEmpty", true, "", "", "Example: <td class=\"col-header1\">"},
                      ExampleCase{"storedWithoutClassCharacters", true, "", "<>\"", "Example: <td class=\"col-header1\">"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
