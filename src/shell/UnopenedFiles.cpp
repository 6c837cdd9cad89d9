#include "shell/UnopenedFiles.h"

#include "files/ProcessPaths.h"
#include "utilities/VisibleText.h"

namespace {

const char* const processPathAdvice =
    "A path in /dev/fd or /proc names a file that only the program which passed it on can read. Open the file by its "
    "own name instead.";

} // namespace

std::optional<UnopenedFiles::Reason> UnopenedFiles::reasonFor(const std::filesystem::path& file)
{
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status))
        return Reason::missing;
    if (!std::filesystem::is_regular_file(status))
        return Reason::notRegularFile;
    return std::nullopt;
}

std::optional<UnopenedFiles::Reason> UnopenedFiles::reasonForPassedOn(const std::filesystem::path& file)
{
    if (leadsIntoProcessFiles(file))
        return Reason::processPath;
    return reasonFor(file);
}

void UnopenedFiles::add(const std::filesystem::path& file, Reason reason)
{
    if (count_ == 0)
        firstReason_ = reason;
    ++count_;
    anyProcessPath_ = anyProcessPath_ || reason == Reason::processPath;
    if (names_.size() < namesShown)
        // A path into the process file system says nothing by its last part ("3").
        names_.push_back("\u201C"
                         + (reason == Reason::processPath ? visibletext::shownPath(file) : visibletext::shownFileName(file))
                         + "\u201D");
}

UnopenedFiles::Message UnopenedFiles::takeMessage()
{
    Message message;
    if (count_ == 1) {
        message.title = "The file " + names_[0] + " couldn\u2019t be opened.";
        switch (firstReason_) {
        case Reason::missing:
            message.detail = "It doesn\u2019t exist or can\u2019t be read. Check its name and folder, and that you may "
                             "read it, then open it again.";
            break;
        case Reason::notRegularFile:
            message.detail = "It is not a regular file but a folder, a pipe or a device. Open a file instead.";
            break;
        case Reason::processPath:
            message.detail = processPathAdvice;
            break;
        }
    } else if (count_ > 1) {
        message.title = std::to_string(count_) + " files couldn\u2019t be opened.";
        const std::size_t more = count_ - names_.size();
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (i > 0)
                message.detail += i + 1 == names_.size() && more == 0 ? " and " : ", ";
            message.detail += names_[i];
        }
        if (more > 0)
            message.detail += " and " + std::to_string(more) + " more";
        message.detail += " don\u2019t exist, can\u2019t be read or are not regular files. Check their names and "
                          "folders, and that you may read them, then open them again.";
        if (anyProcessPath_)
            message.detail += std::string(" ") + processPathAdvice;
    }
    *this = UnopenedFiles();
    return message;
}
