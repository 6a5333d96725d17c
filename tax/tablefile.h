#pragma once

// Bracket table files of 1 to 10 brackets (the year tables in tabelle/, or any a teacher
// writes), read by config.ini's reader and number rules:
//   [Tabella]    Nome=IRPEF 2021              the name shown; the file's name when missing
//   [Scaglioni]  Limite1=15000 .. LimiteN     euros, rising; LimiteN closes the top bracket
//   [Aliquote]   Aliquota1=23E-2 .. AliquotaN fractions from 0 to 1 (0,23 = 23 %)
// Unlike config.ini, whose missing keys keep the built-in values, a table file must give every
// key: a file that is not a whole table is not used, with a notice saying why.

#include "tax/brackets.h"
#include "tax/numbers.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tax {

struct NamedTable
{
    std::string name; // UTF-8, as shown
    BracketTable table;
};

struct TableFileResult
{
    std::optional<NamedTable> table; // empty when the file is not used
    std::string notice;              // why it is not used, naming the file and the key; else empty
};

// A missing or empty value, a gap in the numbering, more than 10 brackets, a value that is not
// a number under `locale`, limits that do not rise from above 0, a rate outside 0..1, or a file
// that is gone or cannot be read: no table and the notice, in Italian ("Tabella "/a/b.ini" non
// usata: file o cartella non trovati.").
TableFileResult readTableFile(const std::filesystem::path& path, const Locale& locale);

// The same for a file's bytes handed over without a path (the browser's file picker): the
// notice names the file by `name` alone, as its owner knows it. Bytes over kMaxTextFileBytes
// (tax/textfile.h) are refused as a file that large is.
TableFileResult readTableText(std::string_view bytes, const std::filesystem::path& name,
                              const Locale& locale);

// The *.ini files (any letter case) in folder, in year order: by the first four-digit number in
// the file's name, those without one last, then by name. Empty when the folder cannot be read.
std::vector<std::filesystem::path> listTableFiles(const std::filesystem::path& folder);

} // namespace tax
