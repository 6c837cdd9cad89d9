#include "documentfiles/AtomicFileWriting.h"

#include "documents/FileWriting.h"

void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const ExportsDocument::ByteSink& sink)>& write)
{
    writeFileReplacing(path, write, NonRegularFiles::refuse);
}
