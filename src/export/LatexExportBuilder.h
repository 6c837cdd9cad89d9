#pragma once

#include "model/ColumnMetadata.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LatexTableBody;

// Collects the parts of one LaTeX table environment; each setter changes the builder and
// returns it. The order of the output lines is fixed by `lines`, not by the order of the calls.
struct LatexExportBuilder {
    bool centering = false;
    std::optional<std::string> caption;    // "\caption{...}"
    std::optional<std::string> label;      // "\label{...}"
    std::optional<std::string> alignments; // the column specification, "|l|c|r|"
    std::optional<std::string> body;       // the rows of the tabular

    LatexExportBuilder& centered();
    // Nothing for an absent or empty text.
    LatexExportBuilder& captioned(const std::optional<std::string>& text);
    LatexExportBuilder& labelled(const std::optional<std::string>& text);
    // "l" for unspecified and left, "r" for right, "c" for center, joined by "|" with "|" at both
    // ends; none for no columns.
    LatexExportBuilder& aligned(const std::vector<Alignment>& columnAlignments);
    // The rendered body; none for an empty one.
    LatexExportBuilder& withBody(const LatexTableBody& tableBody);
    LatexExportBuilder& withBodyText(std::string text);

    // "\begin{table}[]", the centring, caption and label lines, "\begin{tabular}{spec}",
    // "\hline", the body, "\end{tabular}" and "\end{table}", with every empty line dropped,
    // also blank lines that line breaks inside a caption or cell would leave.
    std::vector<std::string> lines() const;
    // The lines before the body ("\begin{table}[]" ... "\hline") and after it.
    std::vector<std::string> openingLines() const;
    static constexpr std::string_view closingLines[] = {"\\end{tabular}", "\\end{table}"};

    friend bool operator==(const LatexExportBuilder&, const LatexExportBuilder&) = default;
};
