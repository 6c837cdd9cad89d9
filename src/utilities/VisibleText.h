#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Text that comes from outside - file names, URLs, arguments of other programs - made safe to
// show in an alert or write to a log: it stays on one line and cannot pose as the program's own
// words or lines.
namespace visibletext {

// Control characters spelled out: "\n", "\r", "\t", "\x1B" for the other C0 characters and DEL,
// "\u{85}" for C1 controls, the line and paragraph separators and the bidirectional marks,
// overrides and isolates; a byte that is not UTF-8 as "\xFF". Everything else, backslashes too, as it is.
std::string withVisibleControls(std::string_view text);

// At most `maxScalars` Unicode scalars: a longer text keeps its start and its end with "…"
// between them. Never cuts a scalar in two.
std::string elidedInMiddle(std::string_view text, std::size_t maxScalars);

// How a path is shown to the user: absolute and normalised ("a/../b" resolved as text, links
// left alone), controls made visible, and elided to `maxScalars`.
inline constexpr std::size_t shownPathLength = 160;
std::string shownPath(const std::filesystem::path& path, std::size_t maxScalars = shownPathLength);
// The last component of the path as shownPath shows it, elided to `maxScalars`.
inline constexpr std::size_t shownFileNameLength = 80;
std::string shownFileName(const std::filesystem::path& path, std::size_t maxScalars = shownFileNameLength);
// A name that is no path - a document's name, a file's name already taken from its path - with
// controls made visible and elided like a file name.
std::string shownName(std::string_view name, std::size_t maxScalars = shownFileNameLength);

// The normalised absolute form shownPath shows, without elision or escaping.
std::filesystem::path normalisedAbsolute(const std::filesystem::path& path);

} // namespace visibletext
