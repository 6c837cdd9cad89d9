#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

// Gives every test a fresh, empty settings store as the standard store, and puts the one before
// back afterwards: the tests of a program share one process, and what a test stores must not
// reach the next.
class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = standardSettingsStore();
        setStandardSettingsStore(store);
    }
    void TearDown() override { setStandardSettingsStore(previous_); }

    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();

private:
    std::shared_ptr<SettingsStore> previous_;
};
