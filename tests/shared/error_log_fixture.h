#pragma once

#include "tal_error.h"
#include "tal_files.h"
#include "tal_msgbox.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test logs for an application name of its own, so each has its own file.
class ErrorLog : public testing::Test {
protected:
    void SetUp() override {
        SetAppName(testing::UnitTest::GetInstance()->current_test_info()->name());
        ErrLog.clear();
        ErrFileName.clear();
        SetMessageBoxHandler([this](BoxKind, const std::string& caption, const std::string& text) {
            shown.push_back(caption + "|" + text);
        });
    }
    void TearDown() override { SetMessageBoxHandler(nullptr); }

    std::string FileContent() { return ReadWholeFile(ErrLogPath()).value_or("<missing>"); }

    std::vector<std::string> shown;
};
