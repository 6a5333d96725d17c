#pragma once

// The bracket table's optional file config.ini, read once at start-up.

#include "tax/engine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tax {

enum class ConfigOutcome
{
    Read,
    Missing,
    Failed
};

struct ConfigResult
{
    ConfigOutcome outcome = ConfigOutcome::Read;
    std::string message; // the Message box text; empty when the file was read
};

inline constexpr std::string_view kConfigNotFound =
    "File di configurazione \"config.ini\" non trovato. Verranno usati i valori predefiniti.";
inline constexpr std::string_view kConfigErrorPrefix =
    "Errore nel caricamento del file di configurazione: ";

// Reads <programFolder>/config.ini into the three brackets of state.TabellaScaglioni. Missing when
// nothing stands there (a dangling link included) or a folder does; Failed when something else
// that is not a regular file stands there (a pipe, a device), when its status cannot be taken,
// or when the file cannot be opened or read: the message names the file and the cause.
ConfigResult CaricaConfigurazione(ModuleState& state, const std::filesystem::path& programFolder,
                                  const Locale& locale);

// Reads a bracket table from the INI file at `path` by the same rules: Missing (with no message)
// when no regular file or a folder stands there, Failed with the message of config.ini's error
// box. CaricaConfigurazione is this for <programFolder>/config.ini.
ConfigResult LeggiFileTabella(ModuleState& state, const std::filesystem::path& path,
                              const Locale& locale);

// The value text of a key, empty when the section or key is missing; throws when reading fails.
using ConfigReader = std::function<std::string(std::string_view section, std::string_view key)>;

// Reads the six keys in table order through `read`, storing each before the next is read. An
// empty or unparsable text keeps the entry's value; an error thrown by `read` stops the reading
// (Failed), and the entries stored before keep what they got. The state's table has three
// brackets (std::logic_error otherwise: a fault of the program).
ConfigResult LeggiTabella(ModuleState& state, const ConfigReader& read, const Locale& locale);

} // namespace tax
