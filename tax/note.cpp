/*
 * Turns a note's bytes into displayable UTF-8 text, or nothing if they hold a NUL. noteText
 * decodes, checks, then splits the text into lines, and appendLine makes each one visible before
 * it is joined to the rest.
 */
#include "tax/note.h"

#include "tax/utf.h"
#include "tax/visible.h"

namespace tax {

namespace {

// A line as it shows: tabs stay tabs, the rest made visible.
void appendLine(std::string& out, std::string_view line)
{
    // Only the pieces between tabs go through visibleText, so it never receives a tab.
    for (std::size_t tab = line.find('\t'); tab != std::string_view::npos; tab = line.find('\t')) {
        out += visibleText(line.substr(0, tab));
        out += '\t';
        line.remove_prefix(tab + 1);
    }
    out += visibleText(line);
}

} // namespace

std::optional<std::string> noteText(std::string_view bytes)
{
    std::string decoded;
    std::string_view text = textOfFile(bytes, decoded);
    // Tested after decoding, since plain UTF-16 text is full of zero bytes.
    if (text.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const std::size_t end = text.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            appendLine(out, text);
            break;
        }
        appendLine(out, text.substr(0, end));
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
        // A final line end adds nothing: "a\r\nb\n" becomes "a\nb".
        if (!text.empty()) {
            out += '\n';
        }
    }
    return out;
}

} // namespace tax
