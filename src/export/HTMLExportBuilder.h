#pragma once

#include "formats/TextOutput.h"
#include "model/ColumnMetadata.h"
#include "settings/AppSettings.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HTMLTableBody;

// Collects the parts of one HTML table and writes the table element. A value: every setter
// returns a changed copy and leaves the receiver as it was.
class HTMLExportBuilder {
public:
    struct Configuration {
        std::string oddRowBackground;
        std::string evenRowBackground;
    };
    struct Content {
        std::optional<std::string> caption;                 // escaped
        std::optional<std::vector<std::string>> alignments; // CSS values; absent without columns
        std::optional<std::string> body;
        std::optional<std::string> head;
        bool alternatingRowStyles = false;
        std::optional<std::string> tableID;                 // names the table's class
    };

    // Row backgrounds from the settings (their fallbacks where unset or unsafe); no parts.
    explicit HTMLExportBuilder(const AppSettings& settings);

    HTMLExportBuilder caption(std::optional<std::string> escapedCaption) const;
    HTMLExportBuilder includeHead(bool include) const;
    // The CSS values of the alignments; absent for no columns.
    HTMLExportBuilder alignments(const std::vector<Alignment>& columnAlignments) const;
    HTMLExportBuilder alternatingRowStyles(bool alternate) const;
    HTMLExportBuilder tableID(std::optional<std::string> id) const;
    // The body, and the head when the table has a text heading.
    HTMLExportBuilder tableBody(const HTMLTableBody& body) const;
    // The head alone, when the table has a text heading.
    HTMLExportBuilder tableHead(const HTMLTableBody& body) const;

    // The table element of class "table-" + id (a fresh random UUID on every call without an
    // id) holding the caption line, the style block (only with columns), the head (when
    // included and present) and the body.
    std::string table() const;
    // The same table element with the rows of `body` in place of this builder's body, appended
    // to out as they are rendered, a block of rows at a time (on several threads for a long
    // table), so that a file of it is written without the whole text being held.
    void writeTable(TextOutput& out, const HTMLTableBody& body) const;
    // The style rules for the alignment values and class name, with this builder's row
    // backgrounds when alternating rows are on.
    std::string styles(const std::vector<std::string>& columnAlignments, std::string_view className) const;

    const Configuration& configuration() const { return configuration_; }
    const Content& content() const { return content_; }
    bool includesHead() const { return includeHead_; }

private:
    // "table-" and the id, or a fresh random UUID without one.
    std::string className() const;
    // The style block (none without columns).
    std::string styleBlock(std::string_view className) const;

    Configuration configuration_;
    bool includeHead_ = false;
    Content content_;
};

// A random (version 4) UUID in its canonical upper-case form, 36 characters.
std::string randomUUIDText();
