#pragma once

// Texts that a message shows as they are: nothing in them may hide, or pass for something else.

#include <filesystem>
#include <string>
#include <string_view>

namespace tax {

// A typed text (UTF-8) as a message shows it: every character that shows nothing of its own (a
// NUL or another control, a bidirectional mark, a zero-width or combining character, a space
// other than U+0020) is written as its code, "<U+200F>"; a byte that is not part of valid UTF-8
// as "\xE0". Everything else is kept.
std::string visibleText(std::string_view text);

// A file or folder name as the system gives it, in UTF-8: what does not decode (bytes that are
// not valid UTF-8 on Linux, unpaired surrogates on Windows) is written as "\xE0" or "\uD800";
// a control (a line break, a tab) and a bidirectional control or mark as its code, "<U+202E>",
// so the name stays on one line, in one field, in its own order; everything else, combining
// accents included, is kept.
std::string visibleName(const std::filesystem::path& name);

} // namespace tax
