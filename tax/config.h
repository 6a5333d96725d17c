#pragma once

// The bracket table's optional file config.ini, read once at start-up.

#include "tax/engine.h"

#include <filesystem>
#include <string>

namespace tax {

enum class ConfigOutcome { Read, Missing, Failed };

struct ConfigResult
{
    ConfigOutcome outcome = ConfigOutcome::Read;
    std::string message; // the Message box text; empty when the file was read
};

// Reads <programFolder>/config.ini into state.LimitiScaglioni and state.Aliquote.
ConfigResult CaricaConfigurazione(ModuleState& state, const std::filesystem::path& programFolder,
                                  const Locale& locale);

} // namespace tax
