#include "formats/json/JSONTraits.h"

#include "formats/json/JSONParseError.h"
#include "formats/json/JSONWhitespace.h"

namespace json {

JSONTraits traitsFromJSON(std::string_view json)
{
    std::string_view rest = json;
    skipDocumentLead(rest);
    if (!rest.starts_with('[') && !rest.starts_with('{'))
        throw JSONParseError(json, json.size() - rest.size(), "\"[\" at the start of the document");
    rest.remove_prefix(1);
    JSONTraits traits;
    traits.prettyPrinted = WhitespaceRun::atLeast(1).read(rest);
    if (rest.empty())
        throw JSONParseError(json, json.size(), "the document to go on after its opening bracket");
    return traits;
}

} // namespace json
