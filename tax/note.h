#pragma once

// A teaching note of FAQ_DIDATTICHE as a page shows it where the folder cannot be opened (the
// browser): its bytes decoded as the engine decodes every text file (UTF-16LE with its
// byte-order mark, else UTF-8), its lines kept, and within each line what shows nothing of its
// own, or reorders the text after it, written as its code, "<U+202E>"; tabs are kept.

#include <optional>
#include <string>
#include <string_view>

namespace tax {

// The note's text in UTF-8, lines ending at CR, LF or CRLF joined by "\n"; empty when the bytes
// are no text (a NUL in them: a PDF, a picture, a word processor's file).
std::optional<std::string> noteText(std::string_view bytes);

} // namespace tax
