#pragma once

#include "CommandLine.h"
#include "formats/LineEnding.h"
#include "formats/TextEncoding.h"
#include "state/Document.h"

#include <string>

// A document as read from a file, with what writing it back the same way needs.
struct LoadedDocument {
    Document document = Document::noTable(TableSequence());
    TextEncoding encoding = TextEncoding::utf8;
    char delimiter = ',';
    LineEnding lineEnding = LineEnding::lf;
};

// Reads a file (or, for an empty path, standard input) in the given format through the
// editor's importers. Throws on bad input.
LoadedDocument readDocument(FileFormat format, const std::string& path);

// Writes a document in the given format through the editor's serializers, as the bytes of a
// file (in the encoding it was read in, where the format keeps it). Throws when it cannot.
std::string writeDocument(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options);
