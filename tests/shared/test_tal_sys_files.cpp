/*
 * Tests file listing. ListFolderFiles and GetFileList return plain files matching ;-separated
 * wildcard masks, without folder or last extension, in the folder's own order, and can leave
 * read-only files out. GetFileList also splits its folder argument at ; and replaces the caller's
 * list. The tests also cover IsFlagSet and FormatAppVersion.
 */
#include "isolated_env.h"
#include "tal_os.h"
#include "tal_sys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

void MakeFolder(const std::string& path) {
    fs::create_directories(tal_os::ToPath(path));
}

// Clears the write bits for owner, group and others.
void MakeReadOnly(const std::string& path) {
    fs::permissions(tal_os::ToPath(path),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// The names of the folder's entries, in the order the system lists them.
std::vector<std::string> EntriesOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tal_os::ToPath(folder)))
        names.push_back(tal_os::FromPath(entry.path().filename()));
    return names;
}

// Makes a fresh folder with one empty file per name and returns its path.
std::string FolderOf(const std::string& name, std::initializer_list<const char*> files) {
    std::string folder = FreshFolder(name);
    for (const char* file : files)
        TouchFile(folder + "/" + file);
    return folder;
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

using Names = std::vector<std::string>;

} // namespace

TEST(GetFileList, ListsTheMatchingFilesInTheOrderOfTheFolder) {
    std::string folder = FolderOf("projects", {"b.dat", "a.dat", "c.txt", "r.dat"});
    MakeReadOnly(folder + "/r.dat");
    MakeFolder(folder + "/sub");
    TouchFile(folder + "/sub/d.dat");
    MakeFolder(folder + "/e.dat");

    Names listed;
    GetFileList(folder, "*.dat", listed, true);
    EXPECT_EQ(Sorted(listed), (Names{"a", "b"}));

    Names inFolderOrder;
    for (const std::string& name : EntriesOf(folder)) {
        if (name == "a.dat" || name == "b.dat")
            inFolderOrder.push_back(name.substr(0, 1));
    }
    EXPECT_EQ(listed, inFolderOrder);

    // The same list is refilled: the result is a, b and r, not added to the first call's names.
    GetFileList(folder, "*.dat", listed, false);
    EXPECT_EQ(Sorted(listed), (Names{"a", "b", "r"}));
}

// Files are made from n15 down to n0, so the folder's order and name order can differ, and a
// sorted result would show up.
TEST(GetFileList, KeepsTheOrderOfTheFolder) {
    std::string folder = FreshFolder("order");
    for (int i = 15; i >= 0; --i)
        TouchFile(folder + "/n" + std::to_string(i) + ".dat");

    Names inFolderOrder;
    for (const std::string& name : EntriesOf(folder))
        inFolderOrder.push_back(WithoutLastExtension(name));
    EXPECT_EQ(ListFolderFiles(folder, "*.dat", true), inFolderOrder);
}

TEST(GetFileList, ReadOnlyFilesAreLeftOutOnlyWhenSkipped) {
    std::string folder = FolderOf("readonly", {"x.dat"});
    std::string path = folder + "/x.dat";
    EXPECT_FALSE(IsReadOnlyFile(path));
    MakeReadOnly(path);
    EXPECT_TRUE(IsReadOnlyFile(path));

    EXPECT_EQ(ListFolderFiles(folder, "*.dat", true), Names{});
    EXPECT_EQ(ListFolderFiles(folder, "*.dat", false), Names{"x"});
    // A missing file is not reported as read-only.
    EXPECT_FALSE(IsReadOnlyFile(folder + "/missing.dat"));
}

// Only the text after the last dot is cut, and a name with no dot stays whole and matches "*".
TEST(GetFileList, NamesLoseTheFolderAndTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.b.dat", "a.b"},
        {"x.dat.dat", "x.dat"},
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9.dat", "\xC3\xA9t\xC3\xA9"}};
    for (const auto& [file, name] : cases)
        EXPECT_EQ(ListFolderFiles(FolderOf("names", {file}), "*", false), Names{name}) << file;
}

TEST(GetFileList, MasksUseWildcards) {
    std::string folder =
        FolderOf("masks", {"a.dat", "ab.dat", "abc.dat", "\xC3\xA9.dat", "b.txt", "readme"});
    const std::pair<const char*, Names> cases[] = {
        {"*.dat", {"a", "ab", "abc", "\xC3\xA9"}},
        {"?.dat", {"a", "\xC3\xA9"}},
        {"??.dat", {"ab"}},
        {"a*.dat", {"a", "ab", "abc"}},
        {"a?c.dat", {"abc"}},
        {"*b*", {"ab", "abc", "b"}},
        {"*c.*", {"abc"}},
        {"a.dat", {"a"}},
        {"*.da", {}},
        {"*", {"a", "ab", "abc", "b", "readme", "\xC3\xA9"}},
        {"", {}},
        {"*.dat;*.txt", {"a", "ab", "abc", "b", "\xC3\xA9"}},
        {"a.dat;a*;a?.dat", {"a", "ab", "abc"}},
    };
    for (const auto& [masks, names] : cases)
        EXPECT_EQ(Sorted(ListFolderFiles(folder, masks, false)), Sorted(names)) << masks;
}

// The stale entry is replaced. The missing folder and the empty part between ;; are skipped, and
// names come folder by folder in list order.
TEST(GetFileList, SearchesTheFoldersOfAListInTurn) {
    std::string first = FolderOf("first", {"a.dat"});
    std::string second = FolderOf("second", {"b.dat"});
    std::string missing = first + "/missing";

    Names listed = {"stale"};
    GetFileList(first + ";" + missing + ";;" + second, "*.dat", listed, true);
    EXPECT_EQ(listed, (Names{"a", "b"}));
    GetFileList(second + ";" + first, "*.dat", listed, true);
    EXPECT_EQ(listed, (Names{"b", "a"}));
}

TEST(GetFileList, AMissingFolderEmptiesTheList) {
    Names listed = {"stale"};
    GetFileList(FreshFolder("gone") + "/nothing", "*.dat", listed, true);
    EXPECT_TRUE(listed.empty());
}

// GetFileList splits the path at ;, so neither part names the folder, while ListFolderFiles takes
// the path whole.
TEST(GetFileList, AFolderNamedWithASemicolonIsSplitButCanBeListedAlone) {
    std::string folder = FreshFolder("semicolon") + "/x;y";
    MakeFolder(folder);
    TouchFile(folder + "/p.dat");

    EXPECT_EQ(ListFolderFiles(folder, "*.dat", true), Names{"p"});
    Names listed;
    GetFileList(folder, "*.dat", listed, true);
    EXPECT_TRUE(listed.empty());
}

// The result is true only when flags & mask equals mask, so a zero mask always counts as set and
// 0x80000001 fails without bit 31.
TEST(IsFlagSet, EveryBitOfTheMaskMustBeSet) {
    struct Case {
        uint32_t flags, mask;
        bool set;
    };
    const Case cases[] = {{0x21, 0x01, true},
                          {0x20, 0x01, false},
                          {0x03, 0x03, true},
                          {0x01, 0x03, false},
                          {0x00, 0x00, true},
                          {0xFFFFFFFF, 0x80000000, true},
                          {0x7FFFFFFF, 0x80000001, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsFlagSet(c.flags, c.mask), c.set) << std::hex << c.flags << " " << c.mask;
}

// The first two fields stay as written, and the next two are padded to four digits or cut to their
// last four (12345 gives 2345). Missing fields give 0000, extra fields are dropped, and "7" leaves
// the second field empty.
TEST(AppVersion, PadsTheLastTwoFields) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"4.26.206.1929", "4.26.0206.1929"},
        {"1.2", "1.2.0000.0000"},
        {"1.2.12345.7", "1.2.2345.0007"},
        {"", "0.0.0000.0000"},
        {" \t ", "0.0.0000.0000"},
        {"1.2.3.4.5", "1.2.0003.0004"},
        {"7", "7..0000.0000"},
        {std::nullopt, "Version unknown"},
    };
    for (const auto& [fileVersion, text] : cases)
        EXPECT_EQ(FormatAppVersion(fileVersion), text) << fileVersion.value_or("(unreadable)");
}

TEST(AppVersion, ShowsTheProgramsOwnVersion) {
    EXPECT_EQ(GetAppVersion(), "4.26.0206.1929");
}
