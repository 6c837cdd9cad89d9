#include "utilities/Localized.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalizedTest, GivesTheEnglishWording)
{
    EXPECT_EQ(localized("toolbar.removeRow", "Remove Row"), "Remove Row");
    EXPECT_EQ(localized("x", "Insert Row After #2"), "Insert Row After #2");
    EXPECT_EQ(localized("", ""), "");
}

} // namespace
