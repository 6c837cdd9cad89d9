#pragma once

#include <string_view>

// How the program reads an argument it was started with, or was handed by a later start: a
// URL command of its own scheme, a "file:" URL (what desktops hand over for %U), or else the
// name of a file.
enum class ArgumentKind { urlCommand, fileURL, fileName };

ArgumentKind argumentKind(std::string_view argument);
