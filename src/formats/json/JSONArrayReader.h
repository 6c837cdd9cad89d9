#pragma once

#include "formats/json/JSONObjectView.h"
#include "formats/json/JSONParseError.h"
#include "formats/json/JSONTextPool.h"

#include <cstddef>
#include <string_view>

namespace json {

// Reads a document's array of flat objects one object at a time, so that an
// import can move each row into its columns without a tree of the whole
// document. The document text is not copied: it must outlive the reader.
//
//     JSONArrayReader reader(text);
//     while (const JSONObjectView* row = reader.next())
//         for (const JSONMemberView& member : *row) ...
//
// A byte-order mark and whitespace before "[" are skipped. Whitespace may stand
// around every element and comma; one comma after the last object is accepted,
// and so is "[,]" (but not "[ ,]"). Reading stops after "]": whatever follows
// is left to the caller (see endOffset). The reader holds no recursion, so no
// nesting depth can exhaust the stack; a nested array or object is refused
// where it starts.
class JSONArrayReader {
public:
    // Throws JSONParseError when the document does not open with "[".
    explicit JSONArrayReader(std::string_view document);
    // Reads on from the element at elementOffset, in the middle of the array, as though the
    // elements before it and the comma behind them had been read: a reader of one part of a
    // long array starts there.
    JSONArrayReader(std::string_view document, std::size_t elementOffset);

    // The next object, or null once the closing "]" has been read. The object
    // and the texts it refers to stay valid until the next call. Throws
    // JSONParseError, positioned in the document, on malformed text.
    const JSONObjectView* next();

    // The offset just past "]", once next() has returned null.
    std::size_t endOffset() const { return document_.size() - rest_.size(); }

private:
    enum class State { firstElement, element, terminator, done };

    void readTerminator();

    std::string_view document_;
    std::string_view rest_;   // where reading goes on
    std::string_view resume_; // after the last element, before any comma behind it
    State state_ = State::firstElement;
    JSONObjectView object_;
    // The object's texts come from one pool while the previous object's stay
    // in the other, as the object view compares each object with the one
    // before.
    JSONTextPool pools_[2];
    bool secondPool_ = false;
    JSONFailure failure_;
};

} // namespace json
