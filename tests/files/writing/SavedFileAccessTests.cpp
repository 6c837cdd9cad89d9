#include "TempFolder.h"

#include "AccessLists.h"
#include "TestCaseNames.h"
#include "files/writing/FileWriting.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void save(const fs::path& path, const std::string& text, const FileWriteOptions& options)
{
    writeFileReplacing(
        path, [&](const ByteSink& sink) { sink(text); }, options);
}

// What the file holds besides its bytes that says who may read it.
struct AccessCase {
    const char* name;
    mode_t mode;
    // Set after the mode, so an access list sets the group bits to its mask.
    std::map<std::string, std::string> attributes;
    // The access list the folder gives the files made in it, set once the file is made.
    std::string folderDefault = {};
};

const AccessCase accessCases[] = {
    {"an access list and an attribute",
     0644,
     {{accessListName, accessList({{userObject, 6}, {namedUser, 6, nobody}, {groupObject, 4}, {mask, 6}, {other, 4}})},
      {"user.tag", "blue"}}},
    {"an access list that shuts the group out",
     0640,
     {{accessListName,
       accessList({{userObject, 6}, {namedUser, 4, nobody}, {groupObject, 0}, {mask, 4}, {other, 0}})}}},
    {"attributes only", 0600, {{"user.tag", "blue"}, {"user.checksum", std::string("\0\1\2", 3)}}},
    {"none, in a folder that gives new files an access list",
     0640,
     {},
     accessList({{userObject, 6}, {namedUser, 6, nobody}, {groupObject, 4}, {mask, 6}, {other, 0}})},
};

class SavingAFileWithAccessRules : public ::testing::TestWithParam<AccessCase> {};

// A file replaced by its own save keeps its access list and its other attributes, as a copy
// made by `cp -a` would: nobody may read it who could not before, and nobody loses access.
TEST_P(SavingAFileWithAccessRules, keepsItsAccessListAttributesAndMode)
{
    const AccessCase& c = GetParam();
    TempFolder folder;
    TempFolder records;
    if (const std::string lacked = lackedSupport(folder.path()); !lacked.empty())
        GTEST_SKIP() << "the file system of " << folder.path() << " takes no " << lacked;
    const fs::path path = folder.path() / "table.md";
    std::ofstream(path) << "| a |\n| - |\n| 1 |\n";
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    for (const auto& [name, value] : c.attributes)
        ASSERT_EQ(::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0), 0)
            << name << ": " << std::strerror(errno);
    if (!c.folderDefault.empty())
        ASSERT_EQ(::setxattr(folder.path().c_str(), "system.posix_acl_default", c.folderDefault.data(),
                             c.folderDefault.size(), 0),
                  0)
            << std::strerror(errno);
    const std::map<std::string, std::string> before = attributesOf(path);
    const mode_t modeBefore = statusOf(path).st_mode & 07777;
    const mode_t groupBefore = owningGroupMay(path);

    save(path, "| a |\n| - |\n| 2 |\n",
         {.nonRegular = NonRegularFiles::refuse, .readFile = FileStatus::at(path), .recordsFolder = records.path()});

    EXPECT_EQ(contents(path), "| a |\n| - |\n| 2 |\n");
    EXPECT_EQ(owningGroupMay(path), groupBefore)
        << std::oct << "the file's group may do 0" << owningGroupMay(path) << " where it could do 0" << groupBefore;
    EXPECT_EQ(statusOf(path).st_mode & 07777, modeBefore);
    const std::map<std::string, std::string> after = attributesOf(path);
    for (const auto& [name, value] : before) {
        ASSERT_TRUE(after.contains(name)) << name << " is gone";
        EXPECT_EQ(after.at(name), value) << name;
    }
    for (const auto& [name, value] : after)
        EXPECT_TRUE(before.contains(name)) << name << " is new";
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path()))
        ++files;
    EXPECT_EQ(files, 1u) << "nothing of the writer's is left beside the file";
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingAFileWithAccessRules, ::testing::ValuesIn(accessCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Another program put a file of its own under the name after the file was read. The save gives
// the name a new file, readable by nobody who could not read the file it replaces.
struct ReplacedCase {
    const char* name;
    mode_t readMode;
    mode_t replacedMode;
    bool hardLinked;
};

const ReplacedCase replacedCases[] = {
    {"replaced by a private file", 0644, 0600, false},
    {"replaced by a private file, the file read hard-linked", 0644, 0600, true},
    {"replaced by a file the group may read", 0666, 0640, false},
    {"replaced by a file anyone may read", 0600, 0644, false},
};

class SavingOverAFileAnotherProgramPutThere : public ::testing::TestWithParam<ReplacedCase> {};

TEST_P(SavingOverAFileAnotherProgramPutThere, widensNothing)
{
    const ReplacedCase& c = GetParam();
    const FileModeMask mask(022);
    TempFolder folder;
    TempFolder records;
    const fs::path path = folder.path() / "table.csv";
    std::ofstream(path) << "a\n1\n";
    ::chmod(path.c_str(), c.readMode);
    if (c.hardLinked)
        fs::create_hard_link(path, folder.path() / "linked.csv");
    const std::optional<FileStatus> read = FileStatus::at(path);
    const fs::path theirs = folder.path() / "table.csv.theirs";
    std::ofstream(theirs) << "a\n9\n";
    ::chmod(theirs.c_str(), c.replacedMode);
    fs::rename(theirs, path);

    save(path, "a\n2\n", {.nonRegular = NonRegularFiles::refuse, .readFile = read, .recordsFolder = records.path()});

    EXPECT_EQ(contents(path), "a\n2\n");
    const mode_t saved = statusOf(path).st_mode & 07777;
    EXPECT_EQ(saved & 0077 & ~c.replacedMode, 0u)
        << std::oct << "saved 0" << saved << " over a file of 0" << c.replacedMode;
    EXPECT_EQ(saved & 0600, 0600u) << std::oct << "saved 0" << saved << ": the user may read and write it";
    EXPECT_EQ(saved, 0666 & ~mode_t(022) & (c.replacedMode | 0600)) << std::oct << "saved 0" << saved;
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingOverAFileAnotherProgramPutThere, ::testing::ValuesIn(replacedCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The file read is gone when the save comes: removed, or a link put under its name. The new file
// lets nobody in whom the file read kept out.
struct GoneCase {
    const char* name;
    mode_t readMode;
    bool linkPutThere;
};

const GoneCase goneCases[] = {
    {"a private file removed", 0600, false},
    {"a file the group may read removed", 0640, false},
    {"a private file replaced by a link", 0600, true},
    {"a file anyone may read removed", 0644, false},
};

class SavingWhereTheFileReadIsGone : public ::testing::TestWithParam<GoneCase> {};

TEST_P(SavingWhereTheFileReadIsGone, widensNothing)
{
    const GoneCase& c = GetParam();
    const FileModeMask mask(022);
    TempFolder folder;
    TempFolder records;
    const fs::path path = folder.path() / "table.csv";
    std::ofstream(path) << "a\n1\n";
    ::chmod(path.c_str(), c.readMode);
    const std::optional<FileStatus> read = FileStatus::at(path);
    // Made while the file read still stands, so that it cannot take its inode.
    std::ofstream(folder.path() / "elsewhere.csv") << "a\n9\n";
    fs::remove(path);
    if (c.linkPutThere)
        fs::create_symlink(folder.path() / "elsewhere.csv", path);

    save(path, "a\n2\n", {.nonRegular = NonRegularFiles::refuse, .readFile = read, .recordsFolder = records.path()});

    EXPECT_EQ(contents(path), "a\n2\n");
    EXPECT_FALSE(fs::is_symlink(path));
    const mode_t saved = statusOf(path).st_mode & 07777;
    EXPECT_EQ(saved, 0666 & ~mode_t(022) & (c.readMode | 0600)) << std::oct << "saved 0" << saved << " after a file of 0" << c.readMode;
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingWhereTheFileReadIsGone, ::testing::ValuesIn(goneCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The file read had an access list, so its mode's group bits were the list's mask: what a named
// user may do, more than the file's own group may. It is removed before the save, in a folder
// whose group the new file takes (a shared folder), under any file mode mask.
class SavingWhereAFileWithAnAccessListIsGone : public ::testing::TestWithParam<mode_t> {};

TEST_P(SavingWhereAFileWithAnAccessListIsGone, letsNobodyDoMore)
{
    const FileModeMask fileModeMask(GetParam());
    TempFolder folder;
    TempFolder records;
    if (const std::string lacked = lackedSupport(folder.path()); !lacked.empty())
        GTEST_SKIP() << "the file system of " << folder.path() << " takes no " << lacked;
    ASSERT_EQ(::chmod(folder.path().c_str(), 02775), 0);
    const fs::path path = folder.path() / "table.csv";
    std::ofstream(path) << "a\n1\n";
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string list =
        accessList({{userObject, 6}, {namedUser, 6, nobody}, {groupObject, 4}, {mask, 6}, {other, 0}});
    ASSERT_EQ(::setxattr(path.c_str(), accessListName, list.data(), list.size(), 0), 0) << std::strerror(errno);
    const Access before = accessTo(path);
    const std::optional<FileStatus> read = FileStatus::at(path);
    fs::remove(path);

    save(path, "a\n2\n", {.nonRegular = NonRegularFiles::refuse, .readFile = read, .recordsFolder = records.path()});

    EXPECT_EQ(contents(path), "a\n2\n");
    expectNoMoreThan(accessTo(path), before);
    EXPECT_EQ(accessTo(path).owner, 06u) << "the user may read and write it";
}

INSTANTIATE_TEST_SUITE_P(FileModeMasks, SavingWhereAFileWithAnAccessListIsGone, ::testing::Values(mode_t(002), mode_t(022), mode_t(0)),
                         [](const auto& info) { return "umask_0" + std::to_string(info.param >> 3) + std::to_string(info.param & 07); });

} // namespace
