#include "DocumentFilesTestSupport.h"

#include "AccessLists.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace fs = std::filesystem;

namespace {

// A file with an access list (a named user may write it, its own group only read it) in a shared
// folder (whose group new files take) is edited; another program removes it before the save.
struct RemovedCase {
    const char* name;
    mode_t fileModeMask;
    // Saved once before it is removed: what the document knows of it is then what it wrote.
    bool savedBefore;
};

const RemovedCase removedCases[] = {
    {"removed after it was read, umask 002", 002, false},
    {"removed after it was read, umask 022", 022, false},
    {"removed after it was read, umask 000", 0, false},
    {"removed after a save, umask 002", 002, true},
};

class SavingAFileRemovedMeanwhile : public DocumentFilesTest, public ::testing::WithParamInterface<RemovedCase> {};

TEST_P(SavingAFileRemovedMeanwhile, LetsNobodyDoMoreThanWithTheFileRead)
{
    const RemovedCase& c = GetParam();
    const FileModeMask fileModeMask(c.fileModeMask);
    if (const std::string lacked = lackedSupport(folder()); !lacked.empty())
        GTEST_SKIP() << "the file system of " << folder() << " takes no " << lacked;
    ASSERT_EQ(::chmod(folder().c_str(), 02775), 0);
    const fs::path path = file("t.csv", "a\n1\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const std::string list =
        accessList({{userObject, 6}, {namedUser, 6, nobody}, {groupObject, 4}, {mask, 6}, {other, 0}});
    ASSERT_EQ(::setxattr(path.c_str(), accessListName, list.data(), list.size(), 0), 0) << std::strerror(errno);
    const Access before = accessTo(path);
    auto document = openedDocument(path, "public.csv");
    if (c.savedBefore) {
        changeCell(*document, 1, 1, "2");
        ASSERT_TRUE(savedAtOnce(*document));
        expectNoMoreThan(accessTo(path), before);
    }
    changeCell(*document, 1, 1, "3");
    settle();
    fs::remove(path);

    ASSERT_TRUE(savedAtOnce(*document));

    EXPECT_EQ(fileBytes(path), "a\n3\n");
    expectNoMoreThan(accessTo(path), before);
    EXPECT_EQ(accessTo(path).owner, 06u) << "the user may read and write it";
}

INSTANTIATE_TEST_SUITE_P(Cases, SavingAFileRemovedMeanwhile, ::testing::ValuesIn(removedCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
