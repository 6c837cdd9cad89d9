#include "DocumentsTestSupport.h"

#include "documents/DocumentImporter.h"
#include "files/FileReadError.h"
#include "NameSwapper.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr uid_t nobody = 65534;

struct stat statusOf(const fs::path& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status;
}

// The file was read from the file of this status, as the reader reports it.
bool readFrom(const ImportedDocument& imported, const struct stat& file)
{
    return imported.fileRead && imported.fileRead->device == std::uint64_t(file.st_dev)
        && imported.fileRead->inode == std::uint64_t(file.st_ino);
}

struct TypeCase {
    const char* name;
    DocumentType type;
    // The file's text, whose one cell is the marker.
    std::string (*text)(const std::string& marker);
};

const TypeCase typeCases[] = {
    {"csv", DocumentType::csv, [](const std::string& marker) { return "a\n" + marker + "\n"; }},
    {"markdown", DocumentType::markdown, [](const std::string& marker) { return "| a |\n| - |\n| " + marker + " |\n"; }},
    {"json", DocumentType::json, [](const std::string& marker) { return "[{\"a\": \"" + marker + "\"}]"; }},
};

// The one cell's text of a document read.
std::string cellOf(const ImportedDocument& imported)
{
    const auto table = imported.document.selectedTable();
    return table ? table->table().cellData(Index(1), Index(1)).displayText() : std::string();
}

// The user's private file, the shared folder another user may write, and the shared file in it.
class LinkedFiles : public ::testing::TestWithParam<TypeCase> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the superuser can make a link that another user owns";
        secret = home.path() / "private";
        std::ofstream(secret) << GetParam().text("secret");
        ::chmod(secret.c_str(), 0600);
        table = shared.path() / "data";
        std::ofstream(table) << GetParam().text("shared");
        ASSERT_EQ(::chown(shared.path().c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(table.c_str(), nobody, nobody), 0);
    }

    ImportedDocument read(const fs::path& path) const { return DocumentImporter().importDocument(path, GetParam().type); }

    // A link in the shared folder, made by the other user.
    fs::path othersLink(const std::string& name, const fs::path& target) const
    {
        const fs::path link = shared.path() / name;
        fs::create_symlink(target, link);
        EXPECT_EQ(::lchown(link.c_str(), nobody, nobody), 0);
        return link;
    }

    TempFolder home;
    TempFolder shared;
    fs::path secret;
    fs::path table;
};

// A link that the user (or the system) made is followed: the file it leads to is the one read,
// and the one reported.
TEST_P(LinkedFiles, aLinkTheUserMadeIsFollowed)
{
    const fs::path link = home.path() / "link";
    fs::create_symlink(table, link);
    const ImportedDocument imported = read(link);
    EXPECT_EQ(cellOf(imported), "shared");
    EXPECT_TRUE(readFrom(imported, statusOf(table)));
}

// A link another user made, at the end of the path or on the way to it, is not followed: what the
// user would see is a file of their own, under a name that another user chose.
TEST_P(LinkedFiles, aLinkAnotherUserMadeIsNotFollowed)
{
    fs::create_directory(home.path() / "folder");
    std::ofstream(home.path() / "folder" / "data") << GetParam().text("secret");
    for (const fs::path& path : {othersLink("at-the-end", secret), othersLink("folder", home.path() / "folder") / "data"}) {
        try {
            const ImportedDocument imported = read(path);
            ADD_FAILURE() << path << " was read: " << cellOf(imported);
        } catch (const FileReadError& error) {
            EXPECT_NE(std::string(error.what()).find("a link that another user made"), std::string::npos) << error.what();
        }
    }
}

// Another user swapping the shared file's name and a link to the user's private file back and forth,
// as fast as the system lets them: every read reads the shared file and says so, or fails; none
// reads the private file. Reads go on until both a read and a refusal were seen.
TEST_P(LinkedFiles, aNameSwappedWithALinkWhileItIsReadNeverLeadsToTheLinksFile)
{
    constexpr int reads = 300, mostReads = 3000;
    const fs::path link = othersLink(".link", secret);
    const struct stat sharedFile = statusOf(table);
    int attempts = 0, shown = 0, refused = 0, secretShown = 0;
    NameSwapper swapper(table, link);
    for (; attempts < reads || (attempts < mostReads && (shown == 0 || refused == 0)); ++attempts) {
        try {
            const ImportedDocument imported = read(table);
            if (cellOf(imported) == "secret") {
                ++secretShown;
            } else {
                ++shown;
                EXPECT_EQ(cellOf(imported), "shared");
                EXPECT_TRUE(readFrom(imported, sharedFile)) << "the file read is the one reported";
            }
        } catch (const FileReadError&) {
            ++refused;
        }
        swapper.tried();
    }
    const long swaps = swapper.stopNow();
    std::cout << "[ swaps    ] " << GetParam().name << ": " << attempts << " reads against " << swaps
              << " swaps: " << shown << " read the shared file, " << refused << " refused the link, " << secretShown
              << " read the private file\n";
    EXPECT_EQ(secretShown, 0);
    EXPECT_GT(shown, 0);
    EXPECT_GT(refused, 0) << "no read met the link";
}

INSTANTIATE_TEST_SUITE_P(Types, LinkedFiles, ::testing::ValuesIn(typeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A file named by the process's own descriptor (/proc/self/fd/N, /dev/fd/N) is read: the link
// names no path to look up, and the kernel leads to the file the descriptor holds, here one with
// no name at all.
TEST(ProcessLinks, aFileNamedByItsDescriptorIsRead)
{
    const int descriptor = ::memfd_create("table", MFD_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    const std::string text = "a\nmarker\n";
    ASSERT_EQ(::write(descriptor, text.data(), text.size()), ssize_t(text.size()));
    for (const std::string folder : {"/proc/self/fd/", "/dev/fd/"}) {
        const ImportedDocument imported = DocumentImporter().importDocument(fs::path(folder + std::to_string(descriptor)), DocumentType::csv);
        EXPECT_EQ(cellOf(imported), "marker") << folder;
    }
    ::close(descriptor);
}

} // namespace
