#include "documentfiles/AtomicFileWriting.h"

#include "documents/DocumentFileWriting.h"

FileStatus writeFileAtomically(const std::filesystem::path& path,
                               const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                               const RecordsFolder& recordsFolder, std::optional<FileStatus> readFile,
                               std::optional<SeenOnDisk> seen)
{
    return writeDocumentFile(
        path, write,
        {.nonRegular = NonRegularFiles::refuse, .readFile = readFile, .recordsFolder = recordsFolder, .seen = seen});
}
