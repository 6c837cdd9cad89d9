#pragma once

#include "formats/TextEncoding.h"

#include <string>
#include <string_view>

class ImportProgress;

// A file's text as UTF-8, with the encoding it was read in so that it can be written back the same way.
struct DecodedText {
    std::string text;
    TextEncoding encoding = TextEncoding::utf8;
};

// The bytes are not text in the encoding their byte-order mark names. The message names the
// byte and the line (counted in the text decoded before it) where the fault lies.
class TextDecodingError : public TextCodingError {
public:
    using TextCodingError::TextCodingError;
};

// Reads the bytes of a text file: a byte-order mark (UTF-8, UTF-16 or UTF-32, either byte order)
// decides the encoding; without one, valid UTF-8 is UTF-8 and anything else is Windows-1252.
// The byte-order mark is not part of the text. Throws TextDecodingError when the bytes do not
// follow the encoding their mark names.
DecodedText decodeText(std::string bytes);

// UTF-8 bytes as text: the bytes after a UTF-8 byte-order mark, which the encoding then names.
// The bytes are not checked.
struct Utf8TextView {
    std::string_view text;
    TextEncoding encoding = TextEncoding::utf8;
};
Utf8TextView utf8TextView(std::string_view bytes);

// A file's text as the readers take it, decoded as decodeText decodes it. Valid UTF-8, which
// nearly every file is, is lent where its bytes lie (without its byte-order mark) and costs one
// check; anything else is decoded into text of its own. Neither copied nor moved: the text may
// point into the object.
class FileText {
public:
    // The text may point into the bytes, which must then outlive it. A long text is checked on
    // several threads, which stop when the progress's caller asks (ImportCancelled). Throws
    // TextDecodingError.
    explicit FileText(std::string_view bytes, const ImportProgress* progress = nullptr);
    // Keeps the bytes, so that valid UTF-8 is not copied. Throws TextDecodingError.
    explicit FileText(std::string&& bytes);
    FileText(const FileText&) = delete;
    FileText& operator=(const FileText&) = delete;

    std::string_view text() const { return text_; }
    TextEncoding encoding() const { return encoding_; }
    // The text lies in the bytes the object was made from.
    bool isLent() const { return lent_; }

private:
    std::string storage_;
    std::string_view text_;
    TextEncoding encoding_ = TextEncoding::utf8;
    bool lent_ = false;
};
