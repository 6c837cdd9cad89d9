#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

// The in-memory store behaves as the settings file does: a key is also a group of keys.
TEST(InMemorySettingsStoreTest, KeysUnderAGroupAreListedAndRemovedWithIt)
{
    InMemorySettingsStore store;
    store.setValue("Group", std::string("own value"));
    store.setValue("Group/b", std::int64_t{2});
    store.setValue("Group/a", std::int64_t{1});
    store.setValue("Group-other", true);
    store.setValue("Other/c", 3.0);
    EXPECT_EQ(store.keysUnder("Group"), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(store.keysUnder("Missing").empty());

    store.removeValue("Group");
    EXPECT_EQ(store.value("Group"), std::nullopt);
    EXPECT_TRUE(store.keysUnder("Group").empty());
    EXPECT_EQ(store.value("Group-other"), SettingValue(true));
    EXPECT_EQ(store.keysUnder("Other"), (std::vector<std::string>{"c"}));
}

} // namespace
