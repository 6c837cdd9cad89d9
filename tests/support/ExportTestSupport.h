#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

// Gives every test a fresh, empty settings store as the standard store.
class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override { setStandardSettingsStore(store); }
    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
};
