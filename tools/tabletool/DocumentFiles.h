#pragma once

#include "CommandLine.h"
#include "formats/LineEnding.h"
#include "formats/TextOutput.h"
#include "formats/TextEncoding.h"
#include "model/Document.h"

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

// Writes a document in the given format through the editor's serializers, as the text of a
// file in UTF-8, handed to out piece by piece. Throws when it cannot.
void writeDocument(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options, TextOutput& out);
