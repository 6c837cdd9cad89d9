#pragma once

#include "files/FileReadError.h"
#include "formats/TextDecoding.h"

#include <filesystem>
#include <string>

// The whole contents of the file. Throws FileReadError.
std::string readFileBytes(const std::filesystem::path& path);
// The file's text, its encoding detected as decodeText does. Throws FileReadError and TextDecodingError.
DecodedText readTextFile(const std::filesystem::path& path);
