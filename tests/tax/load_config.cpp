// Loads config.ini from the folder given and prints the outcome and the table:
// "Read|Missing|Failed <limits> <rates>", then the message on a line of its own when there is one.
// Usage: load_config <folder>

#include "tax/config.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: load_config <folder>\n");
        return 2;
    }
    tax::ModuleState state;
    const tax::ConfigResult result = tax::CaricaConfigurazione(state, argv[1], tax::kItalian);
    const char* outcome = result.outcome == tax::ConfigOutcome::Read      ? "Read"
                          : result.outcome == tax::ConfigOutcome::Missing ? "Missing"
                                                                          : "Failed";
    std::printf("%s", outcome);
    for (const double v : state.LimitiScaglioni()) {
        std::printf(" %.17g", v);
    }
    for (const double v : state.Aliquote()) {
        std::printf(" %.17g", v);
    }
    std::printf("\n");
    if (!result.message.empty()) {
        std::printf("%s\n", result.message.c_str());
    }
    return 0;
}
