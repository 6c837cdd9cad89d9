#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>

// Gives every test a fresh, empty settings store of its own, to hand to what it renders: the
// tests of a program share one process, and what a test stores must not reach the next.
class FreshSettings : public ::testing::Test {
protected:
    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
    AppSettings settings{store};
};
