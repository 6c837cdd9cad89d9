#include "documents/EncodedTextOutput.h"

#include "documents/FileError.h"
#include "formats/SourceCopies.h"

void writeEncoded(TextEncoding encoding, const ExportsDocument::ByteSink& sink,
                  const std::function<void(TextOutput& out)>& writeText)
{
    TextEncoder encoder(encoding);
    // The cells of a document are UTF-8 already: such text goes on as it is.
    TextOutput out(encoding == TextEncoding::utf8 ? std::function<void(std::string_view)>(sink)
                                                  : [&](std::string_view piece) { sink(encoder.encode(piece)); });
    try {
        writeText(out);
        out.finish();
        // Bytes copied from a source land after the byte-order mark; in another encoding they
        // are not copies any more.
        if (SourceCopies* copies = SourceCopies::current())
            copies->outputShifted(byteOrderMark(encoding).size(),
                                  encoding == TextEncoding::utf8 || encoding == TextEncoding::utf8WithByteOrderMark);
    } catch (const TextEncodingError&) {
        throw FileError::serializationFailure();
    }
}
