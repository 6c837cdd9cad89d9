#include "documents/ExportsDocument.h"

std::string ExportsDocument::data(const DocumentState& state, const SerializerConfiguration& configuration,
                                  const std::optional<SerializerRenderOptions>& renderOptions) const
{
    std::string bytes;
    write(state, configuration, renderOptions, [&](std::string_view block) { bytes.append(block); });
    return bytes;
}
