#include "documentfiles/AtomicFileWriting.h"

#include "documents/DocumentFileWriting.h"

FileStatus writeFileAtomically(const std::filesystem::path& path,
                                 const std::function<void(const ExportsDocument::ByteSink& sink)>& write,
                                 std::optional<FileStatus> readFile)
{
    FileWriteOptions options;
    options.nonRegular = NonRegularFiles::refuse;
    options.readFile = readFile;
    return writeDocumentFile(path, write, options);
}
