#include "export/JSONTableBody.h"

#include "formats/json/JSONTableText.h"

std::string JSONTableBody::text() const
{
    // The same writer as JSON files, so a copied table reads back as the saved one would.
    return json::tableText(table, JSONTraits{options.contains(JSONRenderOptions::prettyPrinted)});
}
