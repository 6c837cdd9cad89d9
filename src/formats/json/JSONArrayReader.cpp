#include "formats/json/JSONArrayReader.h"

#include "formats/json/JSONFlatObjectParser.h"
#include "formats/json/JSONListEnd.h"
#include "formats/json/JSONWhitespace.h"

namespace json {

JSONArrayReader::JSONArrayReader(std::string_view document) : document_(document), rest_(document)
{
    skipDocumentLead(rest_);
    if (!rest_.starts_with('['))
        throw JSONParseError(document_, endOffset(), "\"[\" at the start of the document");
    rest_.remove_prefix(1);
    resume_ = rest_;
}

JSONArrayReader::JSONArrayReader(std::string_view document, std::size_t elementOffset)
    : document_(document), rest_(document.substr(elementOffset)), resume_(rest_), state_(State::element)
{
}

const JSONObjectView* JSONArrayReader::next()
{
    if (state_ == State::done)
        return nullptr;
    if (state_ != State::terminator) {
        std::string_view element = rest_;
        skipWhitespace(element);
        JSONTextPool& pool = pools_[secondPool_];
        secondPool_ = !secondPool_;
        pool.reset();
        if (!element.starts_with('{')) {
            failure_.note(element, state_ == State::firstElement ? "an object or \"]\"" : "an object");
        } else if (JSONFlatObjectParser::read(element, object_, pool, failure_)) {
            skipWhitespace(element);
            resume_ = element;
            if (element.starts_with(',')) {
                element.remove_prefix(1);
                state_ = State::element;
            } else {
                failure_.note(element, "\",\" or \"]\"");
                state_ = State::terminator;
            }
            rest_ = element;
            return &object_;
        }
    }
    readTerminator();
    return nullptr;
}

// Where an element was refused, the error names the refusal furthest into the
// text, which is the element's own when it got further than its first
// character.
void JSONArrayReader::readTerminator()
{
    std::string_view rest = resume_;
    if (!readListEnd(rest, ']')) {
        failure_.note(rest, "\"]\"");
        throw JSONParseError(document_, failure_);
    }
    rest_ = rest;
    state_ = State::done;
}

} // namespace json
