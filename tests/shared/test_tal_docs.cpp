#include "tal_docs.h"

#include "isolated_env.h"
#include "tal_os.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(FindDocument, TakesTheFirstFolderThatHoldsIt) {
    std::string empty = FreshFolder("docs-empty");
    std::string first = FreshFolder("docs-first");
    std::string second = FreshFolder("docs-second");
    TouchFile(first + "/Guide.pdf");
    TouchFile(second + "/Guide.pdf");
    EXPECT_EQ(FindDocument("Guide.pdf", {empty, first, second}),
              tal_os::FromPath(tal_os::ToPath(first) / "Guide.pdf"));
    EXPECT_EQ(FindDocument("Guide.pdf", {empty, second, first}),
              tal_os::FromPath(tal_os::ToPath(second) / "Guide.pdf"));
}

TEST(FindDocument, PassesOverAFolderOfThatNameAndMissingFolders) {
    std::string shadow = FreshFolder("docs-shadow");
    fs::create_directory(tal_os::ToPath(shadow + "/Guide.pdf"));
    std::string real = FreshFolder("docs-real");
    TouchFile(real + "/Guide.pdf");
    EXPECT_EQ(FindDocument("Guide.pdf", {shadow + "/gone", shadow, real}),
              tal_os::FromPath(tal_os::ToPath(real) / "Guide.pdf"));
    EXPECT_EQ(FindDocument("Guide.pdf", {shadow}), std::nullopt);
    EXPECT_EQ(FindDocument("Guide.pdf", {}), std::nullopt);
}

TEST(DocumentFolders, LookInTheWorkingFolderThenBesideTheProgram) {
    std::string working = FreshFolder("docs-working");
    fs::path before = fs::current_path();
    fs::current_path(tal_os::ToPath(working));
    std::vector<std::string> folders = DocumentFolders();
    fs::current_path(before);

    ASSERT_EQ(folders.size(), 4u);
    fs::path program = tal_os::ToPath(tal_os::ExecutablePath()).parent_path();
    EXPECT_TRUE(fs::equivalent(tal_os::ToPath(folders[0]), tal_os::ToPath(working)));
    EXPECT_TRUE(fs::equivalent(tal_os::ToPath(folders[1]), program));
    EXPECT_EQ(tal_os::ToPath(folders[2]), program / ".." / "share" / "trayloft");
    EXPECT_FALSE(folders[3].empty());
}

} // namespace
