#include "shell/UnopenedFiles.h"

#include "utilities/VisibleText.h"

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

void UnopenedFiles::add(const std::filesystem::path& file, Reason reason)
{
    if (count_ == 0)
        firstReason_ = reason;
    ++count_;
    if (names_.size() < namesShown)
        names_.push_back("\u201C" + visibletext::shownFileName(file) + "\u201D");
}

std::string UnopenedFiles::takeMessage()
{
    std::string message;
    if (count_ == 1) {
        message = "The file " + names_[0] + " couldn\u2019t be opened because " +
                  (firstReason_ == Reason::missing ? "it doesn\u2019t exist or can\u2019t be read."
                                                   : "it is not a regular file.");
    } else if (count_ > 1) {
        message = std::to_string(count_) +
                  " files couldn\u2019t be opened because they don\u2019t exist, can\u2019t be read or are not "
                  "regular files: ";
        const std::size_t more = count_ - names_.size();
        for (std::size_t i = 0; i < names_.size(); ++i) {
            if (i > 0)
                message += i + 1 == names_.size() && more == 0 ? " and " : ", ";
            message += names_[i];
        }
        message += more > 0 ? " and " + std::to_string(more) + " more." : ".";
    }
    *this = UnopenedFiles();
    return message;
}
