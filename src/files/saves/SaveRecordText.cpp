#include "files/saves/SaveRecordText.h"

#include "files/PositionedRead.h"
#include "files/saves/SaveRecordsFolder.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

#include <sys/stat.h>

using namespace saverecords;

namespace {

std::string birthText(const std::optional<FileBirth>& birth)
{
    return birth ? std::to_string(birth->seconds) + "." + std::to_string(birth->nanoseconds) : "-";
}

// A number written in full, and nothing else.
template <typename Number> std::optional<Number> numberFromText(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<std::optional<FileBirth>> birthFromText(std::string_view text)
{
    if (text == "-")
        return std::optional<FileBirth>();
    const auto point = text.find('.');
    if (point == std::string_view::npos)
        return std::nullopt;
    const auto seconds = numberFromText<std::int64_t>(text.substr(0, point));
    const auto nanoseconds = numberFromText<std::uint32_t>(text.substr(point + 1));
    if (!seconds || !nanoseconds || *nanoseconds >= 1'000'000'000)
        return std::nullopt;
    return std::optional<FileBirth>(FileBirth{*seconds, *nanoseconds});
}

std::vector<std::string_view> fieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t space = line.find(' ', start);
        fields.push_back(line.substr(start, space - start));
        if (space == std::string_view::npos)
            return fields;
        start = space + 1;
    }
}

} // namespace

std::optional<InPlaceSave> readRecord(const std::filesystem::path& record)
{
    constexpr std::size_t longestFirstLine = 160;
    const FileDescriptor file = openedRecordsFile(record);
    struct stat status {};
    if (!file.valid() || ::fstat(file.get(), &status) != 0)
        return std::nullopt;
    const std::uint64_t recordSize = std::uint64_t(status.st_size);
    std::string start(std::size_t(std::min<std::uint64_t>(recordSize, longestFirstLine)), '\0');
    if (!readFully(file.get(), start.data(), start.size(), 0))
        return std::nullopt;
    const std::size_t lineEnd = start.find('\n');
    if (lineEnd == std::string::npos)
        return std::nullopt;
    const std::vector<std::string_view> fields = fieldsOf(std::string_view(start).substr(0, lineEnd));
    const std::string_view version = fields.front();
    const std::size_t fieldCount = version == "1" ? 5 : version == "2" || version == "3" ? 6 : 0;
    if (fields.size() != fieldCount)
        return std::nullopt;
    InPlaceSave save;
    const auto device = numberFromText<std::uint64_t>(fields[1]);
    const auto inode = numberFromText<std::uint64_t>(fields[2]);
    const auto newSize = numberFromText<std::uint64_t>(fields[3]);
    const auto newDigest = numberFromText<std::uint64_t>(fields[4]);
    const auto birth = fieldCount == 6 ? birthFromText(fields[5]) : std::optional(std::optional<FileBirth>());
    if (!device || !inode || !newSize || !newDigest || !birth)
        return std::nullopt;
    save.newSize = *newSize;
    save.newDigest = *newDigest;
    save.birth = *birth;
    if (const FileIdentity identity{*device, *inode}; identity != FileIdentity{})
        save.identity = identity;
    // The page digests and the path are all that follows the first line: a record that tells more
    // pages than it holds is refused before anything is made of them.
    const std::uint64_t pages = version == "3" ? *newSize / newPageBytes + (*newSize % newPageBytes != 0) : 0;
    const std::uint64_t rest = recordSize - lineEnd - 1;
    if (rest / 8 < pages || rest - pages * 8 == 0 || rest - pages * 8 > PATH_MAX)
        return std::nullopt;
    std::string text(std::size_t(rest), '\0');
    if (!readFully(file.get(), text.data(), text.size(), lineEnd + 1))
        return std::nullopt;
    if (version == "3") {
        std::vector<std::uint64_t> digests(std::size_t(pages), 0);
        for (std::size_t page = 0; page < digests.size(); ++page)
            for (int byte = 7; byte >= 0; --byte)
                digests[page] = digests[page] << 8 | static_cast<unsigned char>(text[page * 8 + std::size_t(byte)]);
        save.newPageDigests = std::move(digests);
    }
    const std::string_view path = std::string_view(text).substr(std::size_t(pages) * 8);
    if (path.front() != '/' || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    save.file = std::string(path);
    save.record = record;
    save.backup = record;
    save.backup.replace_extension(backupEnding);
    return save;
}

std::string recordText(const InPlaceSave& save, const NewPageDigests& newPages)
{
    std::ostringstream text;
    text << "3 " << save.identity->device << ' ' << save.identity->inode << ' ' << save.newSize << ' ' << save.newDigest
         << ' ' << birthText(save.birth) << '\n'
         << newPages.recorded() << save.file.native();
    return text.str();
}
