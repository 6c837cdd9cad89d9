#include "TempFolder.h"

#include "files/restore/CopyRestore.h"
#include "files/saves/InPlaceSaves.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "PipeReaderWatch.h"
#include "SmallDisk.h"
#include "StoppedWrites.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeContents(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::string> entries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Longer than a block of the copy, so that a stop midway leaves parts of both.
const std::string before = std::string(3 << 20, 'o');
const std::string after = std::string((2 << 20) + 5, 'n');

// A hard-linked file (so it is rewritten in place) and the records of its saves.
class InPlaceSaves : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeContents(path, before);
        fs::create_hard_link(path, linked);
    }

    // A save of the new contents (or of those given), with its records in the test's folder (or in
    // the one given), that stops at the step, as when the program is killed there.
    void saveStoppedAt(WriterStep stop, const std::string& bytes = after, const fs::path& recordsFolder = {})
    {
        ASSERT_TRUE(writeStoppedAt(stop, path, bytes,
                                   {.nonRegular = NonRegularFiles::refuse,
                                    .recordsFolder = recordsFolder.empty() ? records.path() : recordsFolder}))
            << "the writer never reached the step";
    }

    // A save of the new contents, with its records in the folder, that fails: its error.
    std::optional<FileWriteError> failedSave(const fs::path& recordsFolder)
    {
        try {
            writeFileReplacing(path, [](const ByteSink& sink) { sink(after); },
                               {.nonRegular = NonRegularFiles::refuse, .recordsFolder = recordsFolder});
        } catch (const FileWriteError& writeError) {
            return writeError;
        }
        return std::nullopt;
    }

    InPlaceSave theSave()
    {
        const std::vector<InPlaceSave> saves = unfinishedSaves(records.path());
        EXPECT_EQ(saves.size(), 1u);
        return saves.empty() ? InPlaceSave{} : saves.front();
    }

    TempFolder folder;
    TempFolder records;
    const fs::path path = folder.path() / "table.csv";
    const fs::path linked = folder.path() / "linked.csv";
};

// The record's first line rewritten, as an older version of the program wrote it: without the
// digests of the new contents' pages, which came after the first line.
void rewriteFirstLine(const fs::path& record, const std::function<std::string(std::istringstream& fields)>& rewrite)
{
    const std::string text = contents(record);
    const auto end = text.find('\n');
    std::istringstream counted(text.substr(0, end));
    std::string version, device, inode, size;
    counted >> version >> device >> inode >> size;
    const std::size_t pages = version == "3" ? (std::stoull(size) + newPageBytes - 1) / newPageBytes : 0;
    std::istringstream fields(text.substr(0, end));
    writeContents(record, rewrite(fields) + "\n" + text.substr(end + 1 + pages * 8));
}

// "2 device inode size digest birth": the record of a version that kept no digests of pages.
void withoutPageDigests(const fs::path& record)
{
    rewriteFirstLine(record, [](std::istringstream& fields) {
        std::string version, device, inode, size, digest, birth;
        fields >> version >> device >> inode >> size >> digest >> birth;
        return "2 " + device + " " + inode + " " + size + " " + digest + " " + birth;
    });
}

// "1 device inode size digest": the record of a version that kept no birth.
void withoutBirth(const fs::path& record)
{
    rewriteFirstLine(record, [](std::istringstream& fields) {
        std::string version, device, inode, size, digest;
        fields >> version >> device >> inode >> size >> digest;
        return "1 " + device + " " + inode + " " + size + " " + digest;
    });
}

// "1 0 0 size digest": a record that does not tell which file it was made for.
void withoutIdentity(const fs::path& record)
{
    rewriteFirstLine(record, [](std::istringstream& fields) {
        std::string version, device, inode, size, digest;
        fields >> version >> device >> inode >> size >> digest;
        return "1 0 0 " + size + " " + digest;
    });
}

// The record of a file of the same device and inode made at another time: the inode number of the
// file removed, handed to a file made since.
void withAnotherBirth(const fs::path& record)
{
    const std::string text = contents(record);
    const auto end = text.find('\n');
    std::istringstream fields(text.substr(0, end));
    std::string version, device, inode, size, digest;
    fields >> version >> device >> inode >> size >> digest;
    writeContents(record, version + " " + device + " " + inode + " " + size + " " + digest + " 1000000000.5" + text.substr(end));
}

// Written over in place by another program, as `cp` does: the same file, cut and written anew.
void writeOver(const fs::path& path, const std::string& bytes)
{
    writeContents(path, bytes);
}

// Another file under the name: made beside it and renamed over it, as a restore or a checkout does.
void putAnotherFile(const fs::path& path, const std::string& bytes)
{
    const fs::path made = path.string() + ".made";
    writeContents(made, bytes);
    fs::rename(made, path);
}

struct RecordCase {
    const char* name;
    WriterStep stop;
    // What happened to the file after the program stopped.
    std::function<void(const fs::path& path, const fs::path& linked)> since;
    // An older record's form, where it is one.
    std::function<void(const fs::path& record)> recordForm;
    RecordedFile expected;
};

const auto nothing = [](const fs::path&, const fs::path&) {};

const RecordCase recordCases[] = {
    {"left half written", WriterStep::overwriting, nothing, {}, RecordedFile::unfinished},
    {"stopped before its first byte", WriterStep::recorded, nothing, {}, RecordedFile::unfinished},
    {"wholly written", WriterStep::overwritten, nothing, {}, RecordedFile::finished},
    {"replaced by a small file", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { putAnotherFile(path, "fresh,29 bytes\nof a,new file\n"); }, {},
     RecordedFile::replaced},
    {"replaced by a file of the same length", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { putAnotherFile(path, contents(path)); }, {}, RecordedFile::replaced},
    {"replaced by the new contents", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { putAnotherFile(path, after); }, {}, RecordedFile::replaced},
    {"removed and made anew", WriterStep::overwriting,
     [](const fs::path& path, const fs::path& linked) {
         const std::string left = contents(path);
         fs::remove(path);
         fs::remove(linked);
         writeContents(path, left);
     },
     {}, RecordedFile::replaced},
    {"the same inode, born at another time", WriterStep::overwriting, nothing, withAnotherBirth, RecordedFile::replaced},
    {"grown beyond both versions", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { std::ofstream(path, std::ios::binary | std::ios::app) << "appended\n"; },
     {}, RecordedFile::replaced},
    {"removed", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { fs::remove(path); }, {}, RecordedFile::replaced},
    {"a folder in its place", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) {
         fs::remove(path);
         fs::create_directory(path);
     },
     {}, RecordedFile::replaced},
    {"written over by another program, to the same length", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { writeOver(path, std::string(contents(path).size(), 'x')); }, {},
     RecordedFile::replaced},
    {"written over by another program, to the new contents' length", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { writeOver(path, std::string(after.size(), 'x')); }, {},
     RecordedFile::replaced},
    {"one byte of the old contents changed since", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) {
         std::string bytes = contents(path);
         bytes[bytes.size() - 10] = 'x';
         writeOver(path, bytes);
     },
     {}, RecordedFile::replaced},
    {"one byte of the new contents changed since", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) {
         std::string bytes = contents(path);
         bytes[10] = 'x';
         writeOver(path, bytes);
     },
     {}, RecordedFile::replaced},
    {"written over with the new contents and the old ones after a page not on a boundary", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { writeOver(path, after.substr(0, 5000) + before.substr(5000)); }, {},
     RecordedFile::replaced},
    {"holding the new contents up to another page boundary", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { writeOver(path, after.substr(0, 3 * newPageBytes) + before.substr(3 * newPageBytes)); },
     {}, RecordedFile::unfinished},
    // As restores of the copy stopped midway leave it: the copy's contents written over its start.
    {"holding the copy up to a page boundary, then what the save left", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) {
         writeOver(path, before.substr(0, 2 * newPageBytes) + contents(path).substr(2 * newPageBytes));
     },
     {}, RecordedFile::unfinished},
    {"record without page digests, holding the copy", WriterStep::recorded, nothing, withoutPageDigests,
     RecordedFile::unfinished},
    {"record without page digests, left half written", WriterStep::overwriting, nothing, withoutPageDigests,
     RecordedFile::unfinished},
    {"record without birth, left half written", WriterStep::overwriting, nothing, withoutBirth, RecordedFile::unfinished},
    {"record without birth, replaced", WriterStep::overwriting,
     [](const fs::path& path, const fs::path&) { putAnotherFile(path, "fresh\n"); }, withoutBirth, RecordedFile::replaced},
    {"record without identity, left half written", WriterStep::overwriting, nothing, withoutIdentity,
     RecordedFile::replaced},
    {"record without identity, holding the copy", WriterStep::recorded, nothing, withoutIdentity,
     RecordedFile::unfinished},
    {"record without identity, wholly written", WriterStep::overwritten, nothing, withoutIdentity,
     RecordedFile::finished},
};

class RecordMatching : public InPlaceSaves, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordMatching, offersTheCopyBackOnlyToTheFileItWasMadeFor)
{
    const RecordCase& c = GetParam();
    saveStoppedAt(c.stop);
    if (c.recordForm)
        c.recordForm(theSave().record);
    c.since(path, linked);
    const std::string standing = fs::is_regular_file(path) ? contents(path) : std::string();
    const InPlaceSave save = theSave();
    ASSERT_EQ(recordedFileNow(save), c.expected);
    EXPECT_EQ(unfinishedSaveOf(records.path(), path).has_value(), true) << "found by the file's name";

    switch (c.expected) {
    case RecordedFile::finished:
        EXPECT_TRUE(holdsNewContents(save));
        EXPECT_EQ(contents(path), after);
        break;
    case RecordedFile::unfinished:
        restoreOldContents(save);
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(contents(linked), before) << "put back into the same file";
        EXPECT_EQ(entries(records.path()), std::vector<std::string>{});
        break;
    case RecordedFile::replaced: {
        EXPECT_THROW(restoreOldContents(save), FileWriteError);
        if (fs::is_regular_file(path))
            EXPECT_EQ(contents(path), standing) << "the file standing there is left alone";
        const fs::path kept = keepCopy(save);
        EXPECT_EQ(kept, records.path() / "kept" / "table.csv");
        EXPECT_EQ(contents(kept), before);
        EXPECT_EQ(entries(records.path()), std::vector<std::string>{"kept"}) << "the save is forgotten";
        EXPECT_TRUE(unfinishedSaves(records.path()).empty());
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordMatching, ::testing::ValuesIn(recordCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The records folder on a disk with room for the save's copy and none for another: the restore
// needs none there, and puts the copy back.
TEST_F(InPlaceSaves, aRestoreNeedsNoRoomInTheRecordsFolder)
{
    const SmallDisk disk(records.path() / "small", "4m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const fs::path saves = disk.path() / "saves";
    saveStoppedAt(WriterStep::overwriting, after, saves);
    const std::vector<InPlaceSave> found = unfinishedSaves(saves);
    ASSERT_EQ(found.size(), 1u);
    struct statvfs room {};
    ASSERT_EQ(::statvfs(disk.path().c_str(), &room), 0);
    ASSERT_LT(room.f_bavail * room.f_frsize, before.size()) << "the disk has room for another copy";
    restoreOldContents(found.front());
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(contents(linked), before) << "put back into the same file";
    EXPECT_EQ(entries(saves), std::vector<std::string>{});
}

// A restore stopped once it had written the whole copy, before it cut the file to the copy's
// length, over a save of longer contents that had written them past that length: the file is
// still the save's to restore, though the rest of the page the copy ends in cannot be told from
// its digest.
TEST_F(InPlaceSaves, aRestoreStoppedBeforeItCutTheFileIsTakenUpAgain)
{
    const std::string shorter = before.substr(0, (1 << 20) + 5);
    const std::string longer(3 << 20, 'n');
    writeContents(path, shorter);
    saveStoppedAt(WriterStep::recorded, longer);
    std::string left = longer.substr(0, 2 << 20);
    left.replace(0, shorter.size(), shorter);
    writeOver(path, left);
    const InPlaceSave save = theSave();
    ASSERT_EQ(recordedFileNow(save), RecordedFile::unfinished);
    restoreOldContents(save);
    EXPECT_EQ(contents(path), shorter);
    EXPECT_EQ(contents(linked), shorter);
}

TEST_F(InPlaceSaves, aRecordIsFoundUnderAnotherNameOfTheSameFileOnly)
{
    saveStoppedAt(WriterStep::overwriting);
    EXPECT_TRUE(unfinishedSaveOf(records.path(), linked).has_value());
    const fs::path other = folder.path() / "other.csv";
    writeContents(other, "other\n");
    EXPECT_FALSE(unfinishedSaveOf(records.path(), other).has_value());
}

TEST_F(InPlaceSaves, copiesKeptOfFilesOfTheSameNameAreNumbered)
{
    for (const char* expected : {"table.csv", "table 2.csv"}) {
        saveStoppedAt(WriterStep::overwriting);
        putAnotherFile(path, before);
        EXPECT_EQ(keepCopy(theSave()).filename(), expected);
        // Linked again, so that the next save rewrites it in place too.
        fs::remove(linked);
        fs::create_hard_link(path, linked);
    }
    EXPECT_EQ(entries(records.path() / "kept"), (std::vector<std::string>{"table 2.csv", "table.csv"}));
}

// What a program stopped before the rewrite began leaves: a copy without a record, and a record
// written but never given its name; and the mark of a failed save whose record went (the program
// stopped as it forgot the save). They go at the next look; what a running program holds stays.
TEST(InPlaceSaveLeftovers, areClearedUnlessARunningProgramHoldsThem)
{
    TempFolder records;
    const fs::path folder = records.path();
    writeContents(folder / "1-a.backup", before);
    writeContents(folder / "1-a.record.new", "2 1 2 3 4 -\n/tmp/table.csv");
    writeContents(folder / "2-b.record.new", "2 1 2 3 4 -");
    writeContents(folder / "3-c.record.new", "2 1 2 3 4 -\n/tmp/held.csv");
    writeContents(folder / "4-d.failed", "");
    // A lock belongs to the file opened, so the look, which opens the file again, meets it.
    const int held = ::open((folder / "3-c.record.new").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_TRUE(unfinishedSaves(folder).empty());
    EXPECT_EQ(entries(folder), std::vector<std::string>{"3-c.record.new"});
    ::close(held);
    EXPECT_TRUE(unfinishedSaves(folder).empty());
    EXPECT_EQ(entries(folder), std::vector<std::string>{});
}

// A records folder that cannot take the copy: the error names that folder, not the file's own,
// and the file is left as it was.
struct RecordsFolderCase {
    const char* name;
    unsigned long mountFlags;
    const char* mountOptions;
    WriteProblem expected;
};

const RecordsFolderCase recordsFolderCases[] = {
    {"read-only", MS_RDONLY, "", WriteProblem::recordsFolderReadOnly},
    {"full", 0, "size=256k", WriteProblem::recordsFolderFull},
};

class RecordsFolderUnwritable : public InPlaceSaves, public ::testing::WithParamInterface<RecordsFolderCase> {
protected:
    void SetUp() override
    {
        InPlaceSaves::SetUp();
        state = records.path() / "state";
        fs::create_directory(state);
        if (::mount("tmpfs", state.c_str(), "tmpfs", GetParam().mountFlags, GetParam().mountOptions) != 0)
            GTEST_SKIP() << "cannot mount a file system here: " << std::strerror(errno);
        mounted = true;
    }
    void TearDown() override
    {
        if (mounted)
            ::umount2(state.c_str(), MNT_DETACH);
    }

    fs::path state;
    bool mounted = false;
};

TEST_P(RecordsFolderUnwritable, namesTheRecordsFolder)
{
    const fs::path saves = state / "coravelle" / "saves";
    const std::optional<FileWriteError> writeError = failedSave(saves);
    ASSERT_TRUE(writeError) << "written";
    EXPECT_EQ(writeError->problem(), GetParam().expected);
    EXPECT_EQ(writeError->folder(), saves);
    EXPECT_NE(std::string(writeError->what()).find(saves.string()), std::string::npos) << writeError->what();
    EXPECT_EQ(contents(path), before);
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"linked.csv", "table.csv"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsFolderUnwritable, ::testing::ValuesIn(recordsFolderCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// What stands where the records folder, or a folder on the way to it, should be.
struct BlockedRecordsFolderCase {
    const char* name;
    // Under the state folder.
    const char* inTheWay;
    std::function<void(const fs::path&)> put;
    fs::file_type type;
};

const BlockedRecordsFolderCase blockedRecordsFolderCases[] = {
    {"a file for the folder", "coravelle/saves", [](const fs::path& at) { writeContents(at, "notes"); }, fs::file_type::regular},
    {"a file for a folder on the way", "coravelle", [](const fs::path& at) { writeContents(at, "notes"); }, fs::file_type::regular},
    {"a link for the folder", "coravelle/saves", [](const fs::path& at) { fs::create_directory_symlink(at.parent_path(), at); },
     fs::file_type::symlink},
};

class RecordsFolderBlocked : public InPlaceSaves, public ::testing::WithParamInterface<BlockedRecordsFolderCase> {};

// The rewrite fails naming what stands in the way, for the user to move, and the file is left as it was.
TEST_P(RecordsFolderBlocked, namesWhatStandsInTheWay)
{
    const fs::path state = records.path() / "state";
    fs::create_directories(state / "coravelle");
    if (fs::path(GetParam().inTheWay) == "coravelle")
        fs::remove(state / "coravelle");
    const fs::path inTheWay = state / GetParam().inTheWay;
    GetParam().put(inTheWay);
    const fs::path saves = state / "coravelle" / "saves";
    const std::optional<FileWriteError> writeError = failedSave(saves);
    ASSERT_TRUE(writeError) << "written";
    EXPECT_EQ(writeError->problem(), WriteProblem::recordsFolderBlocked) << writeError->what();
    EXPECT_EQ(writeError->folder(), saves);
    ASSERT_TRUE(writeError->inTheWay());
    EXPECT_EQ(writeError->inTheWay()->path, inTheWay);
    EXPECT_EQ(writeError->inTheWay()->type, GetParam().type);
    EXPECT_EQ(contents(path), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordsFolderBlocked, ::testing::ValuesIn(blockedRecordsFolderCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The records folder is named from the root, or refused as the value is made: never found empty at
// the first rewrite in place.
TEST(RecordsFolders, aFolderNotNamedFromTheRootIsRefusedAsItIsMade)
{
    for (const char* folder : {"", "state/saves"})
        EXPECT_THROW(RecordsFolder{fs::path(folder)}, std::invalid_argument) << "\"" << folder << "\"";
    EXPECT_EQ(RecordsFolder("/home/user/.local/state/saves").path(), fs::path("/home/user/.local/state/saves"));
}


// A record as a save wrote it: its first line, the digests of the new contents' pages, the path.
struct RecordText {
    std::string firstLine;
    std::string pageDigests;
    std::string path;

    static RecordText of(const fs::path& record)
    {
        const std::string text = contents(record);
        const auto end = text.find('\n');
        std::istringstream fields(text.substr(0, end));
        std::string version, device, inode, size;
        fields >> version >> device >> inode >> size;
        const std::size_t digests = (std::stoull(size) + newPageBytes - 1) / newPageBytes * 8;
        return {text.substr(0, end), text.substr(end + 1, digests), text.substr(end + 1 + digests)};
    }
    // The first line with one field (0 the version, 3 the new size) written otherwise.
    RecordText withField(std::size_t field, const std::string& value) const
    {
        std::istringstream in(firstLine);
        std::vector<std::string> fields{std::istream_iterator<std::string>(in), {}};
        fields.at(field) = value;
        RecordText changed = *this;
        changed.firstLine.clear();
        for (const std::string& each : fields)
            changed.firstLine += (changed.firstLine.empty() ? "" : " ") + each;
        return changed;
    }
    std::string text() const { return firstLine + "\n" + pageDigests + path; }
};

struct DamagedRecordCase {
    const char* name;
    std::function<std::string(const RecordText& record)> damaged;
};

const DamagedRecordCase damagedRecordCases[] = {
    {"a new size of 2^64-1", [](const RecordText& r) { return r.withField(3, "18446744073709551615").text(); }},
    {"a new size of 2^64-1, no page digests", [](const RecordText& r) {
         return r.withField(3, "18446744073709551615").firstLine + "\n" + r.path;
     }},
    {"a new size of 2^64-4096", [](const RecordText& r) { return r.withField(3, "18446744073709547520").text(); }},
    {"a new size beyond 2^64", [](const RecordText& r) { return r.withField(3, "18446744073709551616").text(); }},
    {"a negative new size", [](const RecordText& r) { return r.withField(3, "-1").text(); }},
    {"more pages than digests", [](const RecordText& r) { return r.withField(3, "1000000000").text(); }},
    {"a page digest too many", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests + std::string(8, '\x01') + r.path; }},
    {"cut short in its page digests", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests.substr(0, 100); }},
    {"cut short in its first line", [](const RecordText& r) { return r.firstLine.substr(0, 9); }},
    {"without a path", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests; }},
    {"a relative path", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests + r.path.substr(1); }},
    {"a NUL byte in the path", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests + r.path + std::string(1, '\0') + "x"; }},
    {"a path longer than any", [](const RecordText& r) { return r.firstLine + "\n" + r.pageDigests + "/" + std::string(1 << 20, 'p'); }},
    {"an unknown version", [](const RecordText& r) { return r.withField(0, "9").text(); }},
    {"a field too many", [](const RecordText& r) { return r.withField(0, "3 3").text(); }},
    {"a device beyond 64 bits", [](const RecordText& r) { return r.withField(1, "99999999999999999999999").text(); }},
    {"a birth of no time", [](const RecordText& r) { return r.withField(5, "12.3000000000").text(); }},
    {"a first line of a megabyte", [](const RecordText&) { return std::string(1 << 20, '7'); }},
    {"empty", [](const RecordText&) { return std::string(); }},
    {"bytes of no record", [](const RecordText&) {
         std::string bytes(5000, '\0');
         for (std::size_t at = 0; at < bytes.size(); ++at)
             bytes[at] = char(at * 7919 % 251);
         return bytes;
     }},
};

class DamagedRecords : public InPlaceSaves, public ::testing::WithParamInterface<DamagedRecordCase> {};

// A record that does not read is no save: nothing is made of it, and it is kept aside with its
// copy (the file itself stays as it is).
TEST_P(DamagedRecords, areKeptAsideWithTheirCopy)
{
    // Small, and more than a page, so that the record tells some page digests.
    const std::string small = "item,qty\n" + std::string(5000, 'o') + ",1\n";
    writeContents(path, small);
    ASSERT_TRUE(writeStoppedAt(WriterStep::overwriting, path, "item,qty\n" + std::string(9000, 'n') + ",2\n",
                               {.nonRegular = NonRegularFiles::refuse, .recordsFolder = records.path()}));
    const InPlaceSave save = theSave();
    const std::string halfWritten = contents(path);
    const std::string damaged = GetParam().damaged(RecordText::of(save.record));
    writeContents(save.record, damaged);

    EXPECT_TRUE(unfinishedSaves(records.path()).empty());
    EXPECT_FALSE(unfinishedSaveOf(records.path(), path).has_value());
    const std::vector<UnreadRecord> kept = keepUnreadRecordsAside(records.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].record, records.path() / "kept" / save.record.filename());
    EXPECT_EQ(kept[0].copy, records.path() / "kept" / save.backup.filename());
    EXPECT_EQ(contents(kept[0].record), damaged);
    EXPECT_EQ(contents(kept[0].copy), small);
    EXPECT_EQ(entries(records.path()), std::vector<std::string>{"kept"});
    EXPECT_EQ(contents(path), halfWritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedRecords, ::testing::ValuesIn(damagedRecordCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Anyone may put a pipe in the records folder under a copy's or a record's name. An open of a pipe
// to read waits for a writer, for ever where none comes: the records are looked through, matched
// with their files and restored without ever opening one.
struct PipeCase {
    const char* name;
    // The record's form, where it is an older one: each looks at the copy its own way.
    std::function<void(const fs::path& record)> recordForm;
};

const PipeCase pipeCases[] = {
    {"in place of the copy", {}},
    {"in place of the copy of a record without page digests", withoutPageDigests},
    {"in place of the copy of a record without identity", withoutIdentity},
};

class PipesInTheRecordsFolder : public InPlaceSaves, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(PipesInTheRecordsFolder, areNeverOpened)
{
    saveStoppedAt(WriterStep::overwriting);
    if (GetParam().recordForm)
        GetParam().recordForm(theSave().record);
    const InPlaceSave save = theSave();
    const std::string halfWritten = contents(path);
    fs::remove(save.backup);
    ASSERT_EQ(::mkfifo(save.backup.c_str(), 0600), 0);
    {
        PipeReaderWatch watch(save.backup);
        EXPECT_EQ(unfinishedSaves(records.path()).size(), 1u);
        EXPECT_TRUE(unfinishedSaveOf(records.path(), path).has_value());
        EXPECT_TRUE(keepUnreadRecordsAside(records.path()).empty());
        EXPECT_NE(recordedFileNow(save), RecordedFile::finished);
        EXPECT_THROW(restoreOldContents(save), FileWriteError);
        EXPECT_FALSE(watch.sawAReader()) << "the pipe in the copy's place was opened";
    }
    EXPECT_EQ(contents(path), halfWritten);
    EXPECT_EQ(contents(linked), halfWritten);
}

INSTANTIATE_TEST_SUITE_P(Cases, PipesInTheRecordsFolder, ::testing::ValuesIn(pipeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(InPlaceSaves, aPipeInPlaceOfARecordIsNeverOpenedAndKeptAside)
{
    const fs::path record = records.path() / "1-pipe.record";
    ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
    PipeReaderWatch watch(record);
    EXPECT_TRUE(unfinishedSaves(records.path()).empty());
    const std::vector<UnreadRecord> kept = keepUnreadRecordsAside(records.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].record, records.path() / "kept" / "1-pipe.record");
    EXPECT_FALSE(watch.sawAReader()) << "the pipe in the record's place was opened";
}

// Records that read, and those a running program is writing, stay where they are.
TEST_F(InPlaceSaves, onlyRecordsThatDoNotReadAreKeptAside)
{
    saveStoppedAt(WriterStep::overwriting);
    const fs::path held = records.path() / "9-held.record";
    writeContents(held, "not yet whole");
    const int descriptor = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(descriptor, LOCK_EX), 0);
    EXPECT_TRUE(keepUnreadRecordsAside(records.path()).empty());
    ::close(descriptor);
    EXPECT_EQ(unfinishedSaves(records.path()).size(), 1u);
}

} // namespace
