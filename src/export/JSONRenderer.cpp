#include "export/JSONRenderer.h"

JSONExportBuilder JSONRenderer::makeBuilder() const
{
    return JSONExportBuilder{{JSONTableBody{table_, options_}.text()}};
}

std::vector<std::string> JSONRenderer::render() const
{
    return {renderedText()};
}

std::string JSONRenderer::renderedText() const
{
    return JSONTableBody{table_, options_}.text();
}
