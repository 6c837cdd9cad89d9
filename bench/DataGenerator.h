#pragma once

#include <cstdint>
#include <string>

// Deterministic test data for the benchmarks and for whole-process timing: the same seed
// always gives the same bytes.
namespace benchdata {

// rows x 10 columns with a heading line: words, integers, decimals, empty fields, non-ASCII
// text and emoji; about a fifth of the fields need quotes (delimiters, doubled quotes, line breaks).
std::string delimitedText(std::size_t rows, char delimiter, std::uint64_t seed = 1);
// An array of flat objects with string, integer, double, boolean and null values.
std::string jsonArray(std::size_t objects, bool pretty = false, std::uint64_t seed = 1);
// Paragraphs around a pipe table of `rows` rows with alignments and escaped pipes.
std::string markdownDocument(std::size_t rows, std::uint64_t seed = 1);

} // namespace benchdata
