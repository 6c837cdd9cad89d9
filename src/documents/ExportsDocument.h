#pragma once

#include "documents/SerializerConfiguration.h"
#include "documents/SerializerRenderOptions.h"
#include "files/writing/ByteSink.h"
#include "state/DocumentState.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Writes the files of one document type.
class ExportsDocument {
public:
    using ByteSink = ::ByteSink;

    virtual ~ExportsDocument() = default;

    // The bytes of the file, handed to the sink block by block as the text is made, so a large
    // file is never held whole. Throws SerializerRenderOptions::Error for options of another
    // format (before anything is written) and FileError::serializationFailure for text that the
    // encoding cannot hold (the blocks before it may have been handed on).
    virtual void write(const DocumentState& state, const SerializerConfiguration& configuration,
                       const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const = 0;

    // The bytes of the file, whole.
    std::string data(const DocumentState& state, const SerializerConfiguration& configuration,
                     const std::optional<SerializerRenderOptions>& renderOptions) const;
};
