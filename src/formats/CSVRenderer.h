#pragma once

#include "formats/CSVQuoting.h"
#include "formats/LineEnds.h"
#include "formats/Renderer.h"
#include "formats/TextOutput.h"
#include "model/Table.h"

#include <string>
#include <string_view>
#include <vector>

class TableRowReader;

// Writes a table as delimited text: a heading line (always, also when no column has a heading),
// then one line per row. Headings and cells are written as they read, unescaped (a heading as its
// text, empty for a column without one; a cell as its display text), and quoted wherever reading
// the text back would otherwise change them, so a written file reads back into the same cells.
// The lines end as `lineEnds` say: a file is written back with the line ends it was read with.
class CSVRenderer : public Renderer {
public:
    // Keeps its own copy of the table, which shares the table's storage.
    CSVRenderer(Table table, char cellDelimiter, LineEnds lineEnds = {});

    std::vector<std::string> lines() const;
    std::string headerLine() const;
    std::vector<std::string> quotedCells(const std::vector<std::string>& texts, CSVLine line = CSVLine::row) const;
    std::string quotedCell(std::string_view text, CSVLine line = CSVLine::row) const;

    std::vector<std::string> render() const override { return lines(); }
    // The lines joined with the line end, with one after the last when the line ends say so: a
    // saved file's text, built without a string per line.
    std::string text() const;
    // The same text, appended to out a block of rows at a time (rendered on several threads), so
    // it can be written to a file as it grows.
    void write(TextOutput& out) const;
    // Saving the file the table was read from: writes the same text, but the heading line and the
    // rows the user did not change as they were read (spacing, quoting and line end), taken from
    // the file. False, with nothing written, when the table has no such source, or it is of another
    // format or delimiter, or the file changed since it was read.
    bool writeKeepingSource(TextOutput& out) const;

    const Table& table() const { return table_; }
    char cellDelimiter() const { return delimiter_; }

private:
    // Writes the line of the reader's current row (after a line end when asked) into out at
    // `used` and returns where it ends; out may be longer than that. `cellText` is scratch space.
    std::size_t writeRowLine(std::string& out, std::size_t used, bool lineEndFirst, const TableRowReader& rows,
                             std::string& cellText) const;

    Table table_;
    char delimiter_;
    LineEnds lineEnds_;
    CSVQuoting quoting_;
};
