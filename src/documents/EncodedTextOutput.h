#pragma once

#include "documents/ExportsDocument.h"
#include "formats/TextEncoding.h"
#include "formats/TextOutput.h"

#include <functional>

// Runs a writer on a text output whose blocks are encoded as they are handed on (the byte-order
// mark once, at the start) and passed to the sink. Text the encoding cannot hold fails with
// FileError::serializationFailure.
void writeEncoded(TextEncoding encoding, const ExportsDocument::ByteSink& sink,
                  const std::function<void(TextOutput& out)>& writeText);
