#include "formats/CSVRecords.h"

#include "formats/CSVWhiteSpace.h"

#include <cstring>

CSVLeadingBlankLines csvLeadingBlankLines(std::string_view text, char delimiter)
{
    CSVLeadingBlankLines blank;
    if (text.starts_with("\xEF\xBB\xBF"))
        blank.length = 3;
    for (;;) {
        const std::size_t pos = skipCSVWhiteSpace(text, blank.length, delimiter);
        const std::string_view rest = text.substr(pos);
        const std::size_t lineEnd = rest.starts_with("\r\n") ? 2 : rest.starts_with('\r') || rest.starts_with('\n') ? 1 : 0;
        // White space up to the end is a blank last line: there is no heading line at all.
        if (lineEnd == 0 && rest.empty())
            return {text.size(), blank.lineCount};
        if (lineEnd == 0)
            return blank;
        blank.length = pos + lineEnd;
        ++blank.lineCount;
    }
}

CSVRecords::CSVRecords(std::string_view text, char delimiter, const std::function<void(std::string_view)>& passed)
    : text_(text), leading_(csvLeadingBlankLines(text, delimiter).length)
{
    constexpr std::size_t passStep = std::size_t(8) << 20;
    std::size_t passedTo = 0;
    const char* const data = text.data();
    const std::size_t size = text.size();
    bool quoted = false;
    std::size_t pos = leading_;
    while (pos < size) {
        if (passed && pos >= passedTo + passStep) {
            passed(text.substr(passedTo, pos - passedTo));
            passedTo = pos;
        }
        begins_.push_back(pos);
        for (;;) {
            // The next double quote, CR or LF.
            std::size_t stop = pos;
            while (stop < size && data[stop] != '"' && data[stop] != '\r' && data[stop] != '\n')
                ++stop;
            if (stop == size) {
                pos = size;
                break;
            }
            if (data[stop] == '"') {
                quoted = !quoted;
                pos = stop + 1;
                continue;
            }
            pos = stop + 1;
            if (quoted)
                continue;
            if (data[stop] == '\r' && pos < size && data[pos] == '\n')
                ++pos;
            break;
        }
    }
    if (passed)
        passed(text.substr(passedTo));
}

std::string_view CSVRecords::content(std::size_t k) const
{
    const std::string_view record = text_.substr(std::size_t(begins_[k]), end(k) - std::size_t(begins_[k]));
    return record.substr(0, record.size() - lineEnd(k).size());
}

std::string_view CSVRecords::lineEnd(std::size_t k) const
{
    const std::string_view record = text_.substr(std::size_t(begins_[k]), end(k) - std::size_t(begins_[k]));
    if (record.ends_with("\r\n"))
        return record.substr(record.size() - 2);
    if (record.ends_with('\n') || record.ends_with('\r'))
        return record.substr(record.size() - 1);
    return {};
}
