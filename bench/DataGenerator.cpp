#include "DataGenerator.h"

#include <array>
#include <random>
#include <vector>

namespace benchdata {

namespace {

const std::array<const char*, 16> words = {
    "apple", "river", "stone", "Zürich", "naïve", "café", "mountain", "signal",
    "orbit", "Ærø", "garden", "pixel", "quartz", "東京", "harbor", "delta"};
const std::array<const char*, 6> emoji = {"🙂", "🚀", "👩‍💻", "🇩🇪", "✅", "🎉"};

class Cells {
public:
    explicit Cells(std::uint64_t seed) : random_(seed) {}

    std::size_t below(std::size_t n) { return std::size_t(random_() % n); }
    const char* word() { return words[below(words.size())]; }

    // The ten cells of one row, unquoted.
    std::array<std::string, 10> row(std::size_t index)
    {
        std::array<std::string, 10> cells;
        cells[0] = std::to_string(index + 1);
        cells[1] = word();
        cells[2] = std::to_string(below(100000)) + "." + std::to_string(below(100));
        cells[3] = below(5) == 0 ? std::string(word()) + ", " + word() + " " + word() : std::string(word()) + " " + word() + " " + word();
        cells[4] = below(4) == 0 ? "" : std::to_string(std::int64_t(below(2000000)) - 1000000);
        cells[5] = below(10) == 0 ? std::string("say \"") + word() + "\"" : word();
        cells[6] = below(3) == 0 ? std::string(emoji[below(emoji.size())]) + " " + word() : "";
        cells[7] = below(20) == 0 ? std::string(word()) + "\n" + word() : std::to_string(below(1000));
        cells[8] = below(2) == 0 ? "true" : "false";
        cells[9] = std::string(word()) + "-" + word() + "-" + std::to_string(below(100000000));
        return cells;
    }

private:
    std::mt19937_64 random_;
};

void appendField(std::string& out, const std::string& field, char delimiter)
{
    bool quote = field.find_first_of(std::string("\"\r\n") + delimiter) != std::string::npos
        || (!field.empty() && (field.front() == ' ' || field.front() == '\t'));
    if (!quote) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

void appendJsonString(std::string& out, const std::string& text)
{
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    out += '"';
}

} // namespace

std::string delimitedText(std::size_t rows, char delimiter, std::uint64_t seed)
{
    Cells cells(seed);
    std::string out;
    out.reserve(rows * 100 + 128);
    const std::array<const char*, 10> headings = {"id", "name", "price", "phrase", "delta", "quote", "emoji", "count", "flag", "code"};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        if (c)
            out += delimiter;
        out += headings[c];
    }
    out += '\n';
    for (std::size_t r = 0; r < rows; ++r) {
        auto row = cells.row(r);
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                out += delimiter;
            appendField(out, row[c], delimiter);
        }
        out += '\n';
    }
    return out;
}

std::string jsonArray(std::size_t objects, bool pretty, std::uint64_t seed)
{
    Cells cells(seed);
    std::string out;
    out.reserve(objects * 200 + 16);
    const char* open = pretty ? "[\n" : "[";
    out += open;
    for (std::size_t i = 0; i < objects; ++i) {
        auto row = cells.row(i);
        std::vector<std::pair<const char*, std::string>> fields;
        std::string name, phrase, quote;
        appendJsonString(name, row[1]);
        appendJsonString(phrase, row[3]);
        appendJsonString(quote, row[5]);
        fields.emplace_back("id", row[0]);
        fields.emplace_back("name", name);
        fields.emplace_back("price", row[2]);
        fields.emplace_back("phrase", phrase);
        fields.emplace_back("delta", row[4].empty() ? "null" : row[4]);
        fields.emplace_back("quote", quote);
        fields.emplace_back("flag", row[8]);
        fields.emplace_back("ratio", std::to_string(cells.below(1000)) + "e-3");
        std::string code, tag;
        appendJsonString(code, row[9]);
        appendJsonString(tag, std::string(cells.word()) + " " + cells.word() + " " + cells.word());
        fields.emplace_back("code", code);
        fields.emplace_back("count", row[7].find('\n') == std::string::npos ? row[7] : "0");
        fields.emplace_back("tag", tag);
        if (i)
            out += pretty ? ",\n" : ",";
        out += pretty ? "  {\n" : "{";
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f)
                out += pretty ? ",\n" : ",";
            if (pretty)
                out += "    ";
            out += '"';
            out += fields[f].first;
            out += pretty ? "\" : " : "\":";
            out += fields[f].second;
        }
        out += pretty ? "\n  }" : "}";
    }
    out += pretty ? "\n]" : "]";
    return out;
}

std::string markdownDocument(std::size_t rows, std::uint64_t seed)
{
    Cells cells(seed);
    std::string out;
    out.reserve(rows * 110 + 1024);
    out += "# Inventory\n\nThe table below lists every item we keep, with its price and a note.\n\n";
    out += "[Inventory of the season]\n";
    out += "| id | name | price | phrase | delta | code | note |\n";
    out += "|---:|:-----|------:|:------:|-------|------|------|\n";
    for (std::size_t r = 0; r < rows; ++r) {
        auto row = cells.row(r);
        std::string note = cells.below(10) == 0 ? std::string(cells.word()) + " \\| " + cells.word() : row[9];
        out += "| " + row[0] + " | " + row[1] + " | " + row[2] + " | " + row[3] + " | " + row[4] + " | " + row[9] + " | " + note + " |\n";
    }
    out += "\nThat is all for now. See also the notes below.\n\n- one\n- two\n";
    return out;
}

} // namespace benchdata
