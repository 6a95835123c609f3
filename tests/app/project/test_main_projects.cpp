/*
 * Tests the rules for naming and deleting projects. It checks which device names are reserved,
 * which characters a name may be typed with, the order in which a new name's problems are found in
 * a project folder, and that deleting leaves a directory alone.
 */
#include "_common.h"
#include "isolated_env.h"
#include "u_main_projects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(ProjectNames, ReservedDeviceNamesInAnyCase) {
    // A name is reserved in any letter case, but only when it is the whole name: LPT10, "console"
    // and " con" are not.
    for (const char* name : {"con", "Lpt3", "COM9", "lpt5", "Con", "NUL", "aux"})
        EXPECT_TRUE(IsReservedName(name)) << name;
    for (const char* name : {"con1", "acon", "LPT10", "console", "COM", " con"})
        EXPECT_FALSE(IsReservedName(name)) << name;
}

TEST(ProjectNames, OnlyLettersDigitsUnderscoreAndHyphenAreTyped) {
    std::string kept;
    // The space, the dot and the backspace are dropped.
    for (char c : std::string("my proj.1\b"))
        if (IsProjectNameChar(c))
            kept += c;
    EXPECT_EQ(kept, "myproj1");
}

TEST(ProjectNames, ChecksInOrder) {
    std::string folder = FreshFolder("names");
    // This existing file makes both "shop" and "SHOP" taken, whatever their case.
    std::ofstream(folder + "/Shop.DAT") << "x";
    // "   " counts as blank. Sixty-five dots give TooLong rather than BadCharacters, so length is
    // checked before the characters.
    const std::pair<std::string, NameProblem> cases[] = {
        {"", NameProblem::Blank},
        {"   ", NameProblem::Blank},
        {"lpt5", NameProblem::Reserved},
        {"../escape", NameProblem::BadCharacters},
        {"a b", NameProblem::BadCharacters},
        {"shop", NameProblem::Exists},
        {"SHOP", NameProblem::Exists},
        {"garage-2", NameProblem::None},
        {std::string(kProjectNameLimit, 'W'), NameProblem::None},
        {std::string(kProjectNameLimit + 1, 'W'), NameProblem::TooLong},
        {std::string(kProjectNameLimit + 1, '.'), NameProblem::TooLong},
    };
    for (const auto& [name, problem] : cases)
        EXPECT_EQ(CheckNewProjectName(folder, name), problem) << name;
    EXPECT_EQ(NameProblemText(NameProblem::Reserved), "Reserved Name!");
    // kProjectNameLimit is 64, and the message names that number.
    EXPECT_EQ(NameProblemText(NameProblem::TooLong), "Project Name is longer than 64 characters");
}

TEST(ProjectFiles, DeleteRemovesOnlyAFile) {
    std::string folder = FreshFolder("delete-folder");
    fs::create_directory(ProjectFilePath(folder, "x"));
    // A directory at the project's file path is not deleted, and the call reports failure.
    EXPECT_FALSE(DeleteProjectFile(ProjectFilePath(folder, "x")));
    EXPECT_TRUE(fs::is_directory(ProjectFilePath(folder, "x")));
}

TEST(ProjectNames, OnlyNameCharacters) {
    EXPECT_TRUE(HasOnlyNameChars("shop_2-A"));
    // An empty name fails, so at least one character is needed.
    for (const char* name : {"", "../victim", "a b", "a.b", "x\\y"})
        EXPECT_FALSE(HasOnlyNameChars(name)) << name;
}
