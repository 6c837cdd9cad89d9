#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The formats the converter reads and writes.
enum class FileFormat { markdown, csv, tsv, json, html, latex, htmlTable, latexTable };

std::optional<FileFormat> formatFromName(const std::string& name);
// From a file name's extension; none when it says nothing.
std::optional<FileFormat> formatFromPath(const std::string& path);

// A command-line mistake: the message is shown with the usage.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ConvertOptions {
    std::optional<FileFormat> from;
    std::optional<FileFormat> to;
    std::optional<std::int64_t> variant;
    std::optional<bool> padding;
    std::optional<bool> caption;
    std::optional<bool> pretty;
    std::optional<std::int64_t> renderOptions;
    std::map<std::string, std::string> settings;
    std::string input;  // empty: standard input
    std::string output; // empty: standard output
    bool stats = false;
    bool readOnly = false; // read and check the input, write nothing
};

// Parses the arguments after "convert". Throws UsageError.
ConvertOptions parseConvertOptions(const std::vector<std::string>& arguments);

extern const char* const usageText;
