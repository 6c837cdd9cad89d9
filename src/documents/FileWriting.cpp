#include "documents/FileWriting.h"

#include "documents/FileError.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWriting(const std::filesystem::path& path, const char* what, int errorNumber)
{
    const std::string reason = "The file " + path.string() + " " + what + ": " + std::strerror(errorNumber);
    throw FileError::writeFailure(std::make_exception_ptr(std::runtime_error(reason)));
}

// Closes the file it holds and, unless kept, removes the file it was written to.
class NewFile {
public:
    NewFile(int descriptor, std::filesystem::path path) : descriptor_(descriptor), path_(std::move(path)) {}
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;
    ~NewFile()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!kept_ && !path_.empty())
            ::unlink(path_.c_str());
    }

    int descriptor() const { return descriptor_; }
    void put(std::string_view bytes, const std::filesystem::path& shownPath) const
    {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                failWriting(shownPath, "cannot be written", errno);
            bytes.remove_prefix(std::size_t(written));
        }
    }
    void close(const std::filesystem::path& shownPath)
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0)
            failWriting(shownPath, "cannot be written", errno);
    }
    void keep() { kept_ = true; }

private:
    int descriptor_;
    std::filesystem::path path_;
    bool kept_ = false;
};

void writeInPlace(const std::filesystem::path& path, const std::function<void(const ExportsDocument::ByteSink&)>& write)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0)
        failWriting(path, "cannot be opened", errno);
    NewFile file(descriptor, {});
    write([&](std::string_view bytes) { file.put(bytes, path); });
    file.close(path);
}

} // namespace

void writeFileReplacing(const std::filesystem::path& path,
                        const std::function<void(const ExportsDocument::ByteSink& sink)>& write)
{
    std::error_code error;
    // A link is followed: the file it names is the one replaced.
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path destination = error ? path : target;
    struct stat existing {};
    const bool exists = ::stat(destination.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return writeInPlace(destination, write);

    // A new file is made as any file is, with the process's file mode mask; a replaced one keeps its mode.
    std::random_device random;
    std::string newPath;
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < 100; ++attempt) {
        newPath = (destination.parent_path() / ("." + destination.filename().string() + "." + std::to_string(random()))).string();
        descriptor = ::open(newPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0)
        failWriting(destination, "cannot be created", errno);
    NewFile file(descriptor, newPath);
    if (exists && ::fchmod(file.descriptor(), existing.st_mode & 07777) != 0)
        failWriting(destination, "cannot be created", errno);
    write([&](std::string_view bytes) { file.put(bytes, destination); });
    file.close(destination);
    if (::rename(newPath.c_str(), destination.c_str()) != 0)
        failWriting(destination, "cannot be replaced", errno);
    file.keep();
}
