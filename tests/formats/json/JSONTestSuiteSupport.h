#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>

// The files of the JSON test suite and what this format is expected to make of them: y_ files
// are valid JSON, n_ files invalid, i_ files left to the implementation.
namespace json::testing_support {

// Every file of the suite's parsing folder by name, with its bytes.
inline std::map<std::string, std::string> readSuiteFiles()
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> files;
    const fs::path folder = fs::path(CONFORMANCE_DIR) / "json-test-suite" / "test_parsing";
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    return files;
}

inline constexpr std::size_t suiteFileCount = 318;

// Valid files that hold no array of flat objects, with the reason they are refused: "not an
// array", "an element is not an object" or "refused: expected ...".
inline std::map<std::string, std::string> refusedValidFiles()
{
    std::map<std::string, std::string> reasons;
    std::ifstream list(std::filesystem::path(TEST_DATA_DIR) / "formats" / "json" / "json-test-suite-refused-valid.tsv");
    std::string line;
    while (std::getline(list, line)) {
        const std::size_t tab = line.find('\t');
        if (!line.starts_with('#') && tab != std::string::npos)
            reasons[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return reasons;
}

// Valid files that are arrays of flat objects (both without objects).
inline const std::set<std::string> acceptedValidFiles = {"y_array_empty.json", "y_structure_whitespace_array.json"};

// Invalid files that this format reads on purpose.
inline const std::set<std::string> acceptedInvalidFiles = {
    "n_array_just_comma.json",              // "[,]": a comma may follow the opening bracket
    "n_structure_double_array.json",        // "[][]": text after the closing bracket is not read
    "n_structure_whitespace_formfeed.json", // "[\f]": form feed counts as whitespace
};

// Whether the format is expected to read the file; i_ files have no expectation.
inline std::optional<bool> expectedAcceptance(const std::string& name)
{
    if (name.starts_with("y_"))
        return acceptedValidFiles.contains(name);
    if (name.starts_with("n_"))
        return acceptedInvalidFiles.contains(name);
    return std::nullopt;
}

} // namespace json::testing_support
