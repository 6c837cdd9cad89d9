#include "export/HTMLRenderOptions.h"
#include "export/JSONRenderOptions.h"
#include "export/LatexRenderOptions.h"

#include <gtest/gtest.h>

namespace {

TEST(RenderOptionsTests, LatexMembersAndSetOperations)
{
    using O = LatexRenderOptions;
    EXPECT_EQ(O::of({O::includeLabel, O::includeCaption, O::centering, O::boldHeaders}).rawValue, 15);
    EXPECT_EQ(O::all, O(15));
    O options = O::of({O::includeCaption, O::boldHeaders});
    EXPECT_TRUE(options.contains(O::includeCaption));
    EXPECT_FALSE(options.contains(O::of({O::includeCaption, O::centering})));
    EXPECT_TRUE(options.contains(O()));
    EXPECT_TRUE(O::all.isSuperset(options));
    EXPECT_EQ(options.united(O::centering).rawValue, 14);
    EXPECT_EQ(options.intersection(O(3)).rawValue, 2);
    EXPECT_EQ(options.symmetricDifference(O(3)).rawValue, 9);
    EXPECT_EQ(options.subtracting(O::boldHeaders).rawValue, 2);
    EXPECT_TRUE(O().isEmpty());
    EXPECT_TRUE(O::centering.isDisjoint(options));
}

TEST(RenderOptionsTests, InsertRemoveUpdate)
{
    using O = LatexRenderOptions;
    O options = O::includeLabel;
    auto [inserted, member] = options.insert(O::centering);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(member, O::centering);
    EXPECT_EQ(options.rawValue, 5);
    EXPECT_FALSE(options.insert(O::centering).first);
    EXPECT_EQ(options.remove(O(6)), O::centering);
    EXPECT_EQ(options.rawValue, 1);
    EXPECT_EQ(options.remove(O::boldHeaders), std::nullopt);
    EXPECT_EQ(options.update(O(9)), O::includeLabel);
    EXPECT_EQ(options.rawValue, 9);
    EXPECT_EQ(options.update(O::centering), std::nullopt);
    EXPECT_EQ(options.rawValue, 13);
}

TEST(RenderOptionsTests, JSONPrettyPrinted)
{
    EXPECT_EQ(JSONRenderOptions::prettyPrinted.rawValue, 1);
    EXPECT_TRUE(JSONRenderOptions(3).contains(JSONRenderOptions::prettyPrinted));
    EXPECT_FALSE(JSONRenderOptions(2).contains(JSONRenderOptions::prettyPrinted));
}

TEST(RenderOptionsTests, HTMLPrefixSurvivesOnlyUncombined)
{
    using O = HTMLRenderOptions;
    EXPECT_EQ(O::includeHead().rawValue, 1);
    EXPECT_EQ(O::includeCaption().rawValue, 2);
    EXPECT_EQ(O::useCustomColumnPrefix().rawValue, 4);
    EXPECT_EQ(O::alternatingRowStyles().rawValue, 8);

    O prefixed = O::useCustomColumnPrefix("c");
    EXPECT_EQ(prefixed.customColumnPrefix, "c");
    EXPECT_EQ(O(4, "x"), O(4, "y"));
    EXPECT_EQ(prefixed.united(O::includeHead()).customColumnPrefix, "");
    EXPECT_EQ(O::of({prefixed, O::includeHead()}).customColumnPrefix, "");

    O kept = prefixed;
    EXPECT_FALSE(kept.insert(O::useCustomColumnPrefix()).first);
    EXPECT_EQ(kept.remove(O::includeHead()), std::nullopt);
    EXPECT_EQ(kept.customColumnPrefix, "c");

    O changed = prefixed;
    changed.insert(O::includeHead());
    EXPECT_EQ(changed.customColumnPrefix, "");
    changed = prefixed;
    changed.update(O::useCustomColumnPrefix());
    EXPECT_EQ(changed.customColumnPrefix, "");
}

} // namespace
