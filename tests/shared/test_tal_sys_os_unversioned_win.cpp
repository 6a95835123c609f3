#include "tal_sys.h"

#include <gtest/gtest.h>

// This program file is built without a version resource.
TEST(AppVersion, IsUnknownWithoutAVersionResource) {
    EXPECT_EQ(GetAppVersion(), "Version unknown");
}
