#include "utilities/Localized.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class LocalizedTest : public testing::Test {
protected:
    void TearDown() override { setLocalizedLookup(nullptr); }
};

TEST_F(LocalizedTest, WithoutTranslationsGivesTheEnglishWording)
{
    EXPECT_EQ(localized("toolbar.removeRow", "Remove Row"), "Remove Row");
    EXPECT_EQ(localized("", ""), "");
}

TEST_F(LocalizedTest, AnInstalledLookupTranslatesByTheEnglishWording)
{
    // A string table keyed by the English wording, as the application's tables are.
    const std::map<std::string, std::string> table{{"Remove Row", "Zeile entfernen"}, {"toolbar.addRow", "never found"}};
    std::vector<std::string> identifiers;
    setLocalizedLookup([&](const std::string& identifier, const std::string& wording) {
        identifiers.push_back(identifier);
        auto it = table.find(wording);
        return it == table.end() ? std::string() : it->second;
    });
    EXPECT_EQ(localized("toolbar.removeRow", "Remove Row"), "Zeile entfernen");
    EXPECT_EQ(localized("toolbar.addRow", "Add Row"), "Add Row");
    EXPECT_EQ(localized("x", "Insert Row After #2"), "Insert Row After #2");
    EXPECT_EQ(identifiers, (std::vector<std::string>{"toolbar.removeRow", "toolbar.addRow", "x"}));

    setLocalizedLookup(nullptr);
    EXPECT_EQ(localized("toolbar.removeRow", "Remove Row"), "Remove Row");
}

} // namespace
