#pragma once

#include "formats/TextEncoding.h"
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
    // converts the text to the document's encoding.
    std::string serialize(const Document& document, TextEncoding encoding = TextEncoding::utf8) const;

private:
    JSONTraits traits_;
};

} // namespace json
