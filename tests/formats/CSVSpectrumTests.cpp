// The public csv-spectrum cases: each CSV file must read as the rows its JSON file lists.

#include "CSVTestSupport.h"
#include "TestCaseNames.h"
#include "formats/CSVDelimiterGuess.h"
#include "formats/TextDecoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

const std::string spectrumDir = CONFORMANCE_DIR "/csv-spectrum";

std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Just enough JSON for the expectations: objects of strings, alone or in an array.
class ExpectationReader {
public:
    explicit ExpectationReader(std::string text) : text_(std::move(text)) {}

    // The keys of the first object as the header, then each object's values.
    CSVRecords records()
    {
        CSVRecords result;
        skipSpace();
        const bool array = text_[pos_] == '[';
        if (array)
            ++pos_;
        while (skipSpace(), text_[pos_] == '{') {
            auto [keys, values] = object();
            if (result.empty())
                result.push_back(keys);
            result.push_back(values);
            if (skipSpace(), text_[pos_] == ',')
                ++pos_;
        }
        return result;
    }

private:
    std::pair<std::vector<std::string>, std::vector<std::string>> object()
    {
        std::vector<std::string> keys, values;
        ++pos_;
        while (skipSpace(), text_[pos_] != '}') {
            keys.push_back(string());
            skipSpace();
            ++pos_; // the colon
            skipSpace();
            values.push_back(string());
            if (skipSpace(), text_[pos_] == ',')
                ++pos_;
        }
        ++pos_;
        return {keys, values};
    }

    std::string string()
    {
        std::string out;
        for (++pos_; text_[pos_] != '"'; ++pos_) {
            if (text_[pos_] != '\\') {
                out += text_[pos_];
                continue;
            }
            const char escaped = text_[++pos_];
            out += escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
        }
        ++pos_;
        return out;
    }

    void skipSpace()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    std::string text_;
    std::size_t pos_ = 0;
};

struct SpectrumCase {
    std::string name;
    // Set where this reader's rules differ from the expectation: the quotation error it reports.
    std::optional<std::string> expectedError = std::nullopt;
};

const SpectrumCase spectrumCases[] = {
    {"comma_in_quotes"},
    {"empty"},
    {"empty_crlf"},
    {"escaped_quotes"},
    {"json"},
    // Expected difference: a double quote inside an unquoted field (37.8"N) is a quotation error for
    // this reader, which refuses such a file rather than guess what the quote means. (The expectation
    // is also inconsistent with its input: a single object, and another phone number.)
    {"location_coordinates", "Can't have non-quote here: N (line 2, field 2)"},
    {"newlines"},
    {"newlines_crlf"},
    {"quotes_and_newlines"},
    {"simple"},
    {"simple_crlf"},
    {"utf8"},
};

class CSVSpectrumTest : public testing::TestWithParam<SpectrumCase> {};

TEST_P(CSVSpectrumTest, ReadsTheExpectedRows)
{
    const SpectrumCase& c = GetParam();
    std::string bytes = fileBytes(spectrumDir + "/csvs/" + c.name + ".csv");
    // The stored copies of the _crlf cases lost the CR LF line ends they are named for; restore them.
    if (c.name.ends_with("_crlf") && bytes.find('\r') == std::string::npos) {
        std::string restored;
        for (char ch : bytes)
            restored += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        bytes = restored;
    }
    const DecodedText decoded = decodeText(bytes);
    EXPECT_EQ(decoded.encoding, TextEncoding::utf8);
    const char delimiter = guessCSVDelimiter(decoded.text);
    EXPECT_EQ(delimiter, ',');

    if (c.expectedError) {
        try {
            readCSVRecords(decoded.text, delimiter);
            ADD_FAILURE() << "read without the expected error";
        } catch (const CSVParseError& error) {
            EXPECT_EQ(error.what(), *c.expectedError);
        }
        return;
    }
    const CSVRecords expected = ExpectationReader(fileBytes(spectrumDir + "/json/" + c.name + ".json")).records();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(readCSVRecords(decoded.text, delimiter), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CSVSpectrumTest, testing::ValuesIn(spectrumCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
