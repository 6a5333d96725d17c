#pragma once

// An INI file read the way teachers' files were written for: the Windows profile-file rules.
// Lines end at CR, LF or CRLF and are trimmed; "[name]" opens a section (up to the last ']');
// "key=value" splits at the first '='; ';' starts a comment line; names ignore letter case;
// the first of a repeated section or key wins; keys before the first section are not read;
// matching quotes around a value are dropped; a value keeps at most 2047 UTF-16 units.

#include <string>
#include <string_view>
#include <vector>

namespace tax {

inline constexpr std::size_t kMaxValueUnits = 2047;

// UTF-16LE with its byte-order mark, or UTF-8 with or without one, to UTF-8. Unpaired surrogates
// become U+FFFD; an odd last byte is dropped.
std::string decodeIniText(std::string_view bytes);

class IniDocument
{
public:
    // Any bytes are accepted; what does not fit the rules is ignored.
    static IniDocument parse(std::string_view bytes);

    // The value text of key in section, empty when either is missing.
    std::string value(std::string_view section, std::string_view key) const;

private:
    struct Entry
    {
        std::string key;
        std::string value;
    };
    struct Section
    {
        std::string name;
        std::vector<Entry> entries;
    };
    std::vector<Section> sections_;
};

} // namespace tax
