#pragma once

#include "tal_reg.h"
#include "tal_regstore.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <string>

// Gives each test a settings store of its own: the application is named after the test.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        savedAppName_ = AppName();
        SetAppName(std::string("Settings_") +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        ForgetUnsavedSettings();
    }

    void TearDown() override {
        ForgetUnsavedSettings();
        SetSettingsFailureHandler(nullptr);
        SetAppName(savedAppName_);
    }

    static std::string KeyPath(const std::string& section) {
        return "Software\\Tallowmere\\" + AppName() + "\\" + section;
    }

    // The value as the store holds it.
    static tal_regstore::RegValue Stored(const std::string& section, const std::string& name) {
        auto key = tal_regstore::OpenKey(KeyPath(section), false);
        return key ? key->Read(name) : tal_regstore::RegValue{};
    }

    static void StoreDword(const std::string& section, const std::string& name, uint32_t value) {
        auto key = tal_regstore::OpenKey(KeyPath(section), true);
        ASSERT_TRUE(key) << KeyPath(section);
        key->WriteDword(name, value);
    }

    static void StoreString(const std::string& section, const std::string& name,
                            const std::string& value) {
        auto key = tal_regstore::OpenKey(KeyPath(section), true);
        ASSERT_TRUE(key) << KeyPath(section);
        key->WriteString(name, value);
    }

private:
    std::string savedAppName_;
};
