#include "files/restore/CopyRestore.h"

#include "files/FileDescriptor.h"
#include "files/PositionedRead.h"
#include "files/saves/RecordedFile.h"
#include "files/saves/SaveRecordsFolder.h"
#include "files/saves/UnfinishedSaves.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "utilities/VisibleText.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

using namespace saverecords;

namespace {

[[noreturn]] void failRestore(const std::string& message, WriteProblem problem = WriteProblem::other)
{
    throw FileWriteError(problem, message);
}

[[noreturn]] void failCopyUnread(const InPlaceSave& save)
{
    failRestore("The copy of the file from before the save cannot be read: " + save.backup.string());
}

} // namespace

void restoreOldContents(const InPlaceSave& save)
{
    // The file looked at is held open until the copy is back in it: the write goes to that file
    // alone (no other one can take its inode meanwhile), or nowhere. It may be what an earlier
    // restore stopped midway left (see RecordedFile::unfinished).
    const std::optional<OpenedFile> file = recordedFileOpened(save);
    if (!file || recordedFileOpen(save, file->descriptor()) != RecordedFile::unfinished)
        failRestore("The file " + visibletext::shownPath(save.file)
                        + " is not the file the copy from before the save was made of: nothing was written",
                    WriteProblem::changedWhileSaving);
    const FileDescriptor copy = openedRecordsFile(save.backup);
    if (!copy.valid())
        failCopyUnread(save);
    // The save's record and copy, which stay until the copy is back, cover its rewrite in place:
    // stopped anywhere, it leaves a file that is still the save's to restore. It takes no copy of
    // what the save left, and no room in the records folder.
    const FileWriteOptions options{.nonRegular = NonRegularFiles::refuse,
                                   .readFile = file->status(),
                                   .recordsFolder = save.record.parent_path(),
                                   .onlyTheFileRead = true,
                                   .coveredByEarlierRecord = true,
                                   .seen = {}};
    struct stat copyStatus {};
    if (::fstat(copy.get(), &copyStatus) != 0)
        failCopyUnread(save);
    const std::uint64_t copySize = std::uint64_t(copyStatus.st_size);
    writeFileReplacing(save.file, [&](const ByteSink& sink) {
        std::vector<char> block(std::size_t(1) << 20);
        for (std::uint64_t offset = 0; offset < copySize;) {
            const std::size_t count = std::size_t(std::min<std::uint64_t>(block.size(), copySize - offset));
            if (!readFully(copy.get(), block.data(), count, offset))
                failCopyUnread(save);
            sink(std::string_view(block.data(), count));
            offset += count;
        }
    }, options);
    forgetSave(save);
}
