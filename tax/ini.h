#pragma once

// An INI file read the way teachers' files were written for: the Windows profile-file rules.
// Lines end at CR, LF or CRLF and are trimmed; "[name]" opens a section (up to the last ']');
// "key=value" splits at the first '='; ';' starts a comment line; names ignore letter case;
// the first of a repeated section or key wins; keys before the first section are not read;
// matching quotes around a value are dropped; a value keeps at most 2047 UTF-16 units. The text
// is UTF-16LE with its byte-order mark, or UTF-8 with or without one; in UTF-16 unpaired
// surrogates read as U+FFFD and an odd last byte is dropped.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tax {

inline constexpr std::size_t kMaxValueUnits = 2047;

struct IniKey
{
    std::string_view section;
    std::string_view key;
};

// The value texts of a few wanted keys of a file: only those are kept, so what the file holds
// besides them costs nothing however many lines it has.
class IniDocument
{
public:
    // Any bytes are accepted; what does not fit the rules is ignored.
    static IniDocument parse(std::string_view bytes, std::span<const IniKey> wanted);

    // The value text of a wanted key, empty when its section or the key is missing or the key
    // was not wanted.
    std::string value(std::string_view section, std::string_view key) const;

private:
    struct Entry
    {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

} // namespace tax
