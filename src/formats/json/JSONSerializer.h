#pragma once

#include "formats/LineEnds.h"
#include "formats/TextEncoding.h"
#include "formats/TextOutput.h"
#include "formats/json/JSONTraits.h"
#include "model/Document.h"

#include <string>

namespace json {

// Writes the selected table of a document as a JSON file's text (see tableText), in the layout
// of its traits. Saving and exporting make one for each write, with the layout chosen for the
// export, else the one the table was read in, else compact.
class JSONSerializer {
public:
    explicit JSONSerializer(JSONTraits traits) : traits_(traits) {}

    const JSONTraits& traits() const { return traits_; }

    // The empty text for a document without tables. The encoding is the caller's business: it
    // converts the text to the encoding fileEncoding gives.
    std::string serialize(const Document& document, TextEncoding encoding = TextEncoding::utf8) const;
    // The same text with the line ends, appended to out a block of rows at a time.
    void write(const Document& document, LineEnds lineEnds, TextOutput& out) const;
    // The same, but the objects of the rows the user did not change are written as they were
    // read, where the table was read from a JSON file that is still on disk as it was (see
    // writeTableTextKeepingSource).
    void writeKeepingSource(const Document& document, LineEnds lineEnds, TextOutput& out) const;

    // The encoding a JSON file of the document is written in, given the encoding the document
    // was read in: UTF-8 without a byte-order mark, which every JSON reader takes, except that a
    // table read from JSON with a byte-order mark (UTF-8, UTF-16 or UTF-32) keeps its encoding.
    static TextEncoding fileEncoding(const Document& document, TextEncoding documentEncoding);

private:
    JSONTraits traits_;
};

} // namespace json
