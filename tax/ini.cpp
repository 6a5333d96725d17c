#include "tax/ini.h"

#include "tax/utf.h"

#include <algorithm>
#include <cstdint>

namespace tax {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s)
{
    while (!s.empty() && isBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && isBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lower(x) == lower(y); });
}

// The end of the line that starts the text: its first CR or LF, or the text's end.
std::size_t lineEnd(std::string_view text)
{
    return std::min(text.find_first_of("\r\n"), text.size());
}

// At most kMaxValueUnits UTF-16 units, never splitting a UTF-8 sequence.
std::string_view cutValue(std::string_view v)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < v.size()) {
        const auto b = static_cast<unsigned char>(v[i]);
        std::size_t len = 1;
        std::size_t width = 1;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            width = 2; // a surrogate pair
        }
        if (units + width > kMaxValueUnits) {
            break;
        }
        units += width;
        i = std::min(i + len, v.size());
    }
    return v.substr(0, i);
}

std::string_view unquote(std::string_view v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

} // namespace

IniDocument IniDocument::parse(std::string_view bytes, std::span<const IniKey> wanted)
{
    IniDocument doc;
    for (const IniKey& w : wanted) {
        doc.entries_.push_back({std::string(w.section), std::string(w.key), {}});
    }
    // UTF-8 is read where it lies; only UTF-16 needs a decoded copy.
    std::string decoded;
    std::string_view rest = textOfFile(bytes, decoded);
    // The first section of a name wins: a later one of a name seen before reads nothing, so the
    // names seen are kept, but only those of wanted sections.
    std::vector<std::string> sectionsSeen;
    std::vector<Entry*> pending; // wanted in the section being read and not found yet
    while (!rest.empty()) {
        const std::size_t eol = lineEnd(rest);
        std::string_view line = trim(rest.substr(0, eol));
        if (eol == rest.size()) {
            rest = {};
        } else {
            const bool crlf = rest[eol] == '\r' && eol + 1 < rest.size() && rest[eol + 1] == '\n';
            rest.remove_prefix(eol + (crlf ? 2 : 1));
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos) {
                const std::string_view section = trim(line.substr(1, close - 1));
                pending.clear();
                if (std::none_of(
                        sectionsSeen.begin(), sectionsSeen.end(),
                        [section](std::string_view name) { return sameName(name, section); })) {
                    for (Entry& e : doc.entries_) {
                        if (sameName(e.section, section)) {
                            pending.push_back(&e);
                        }
                    }
                    if (!pending.empty()) {
                        sectionsSeen.emplace_back(section);
                    }
                }
                continue;
            }
        }
        if (pending.empty()) {
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        const std::string_view key = trim(line.substr(0, eq));
        for (auto it = pending.begin(); it != pending.end();) {
            if (sameName((*it)->key, key)) {
                (*it)->value = cutValue(unquote(trim(line.substr(eq + 1))));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    return doc;
}

std::string IniDocument::value(std::string_view section, std::string_view key) const
{
    for (const Entry& e : entries_) {
        if (sameName(e.section, section) && sameName(e.key, key)) {
            return e.value;
        }
    }
    return {};
}

} // namespace tax
