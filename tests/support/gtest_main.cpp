/*
 * Runs every gtest test inside a freshly isolated environment, then removes the isolated registry
 * key and the test root folder.
 */
#include "isolated_env.h"

#include <gtest/gtest.h>

#include <filesystem>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string root = IsolateEnvironment();
    int result = RUN_ALL_TESTS();
    RemoveIsolatedRegistry();
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return result;
}
