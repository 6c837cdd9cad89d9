#include "documentfiles/AtomicFileWriting.h"

#include "documents/DocumentFileWriting.h"

FileStatus writeFileAtomically(const std::filesystem::path& path,
                                 const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                                 const std::filesystem::path& recordsFolder, std::optional<FileStatus> readFile)
{
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.readFile = readFile;
    options.recordsFolder = recordsFolder;
    return writeDocumentFile(path, write, options);
}
