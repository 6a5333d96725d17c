#include "tax/engine.h"
#include "tax/recording.h"

#include <gtest/gtest.h>

TEST(Smoke, Run30000)
{
    tax::ModuleState state;
    tax::RecordingSink sink;
    tax::RunInput input{.reddito = "30000", .detrazioni = {}, .deduzioni = {}};
    const auto outcome = tax::Calcola(state, input, tax::kItalian, sink);
    EXPECT_TRUE(outcome.complete()) << outcome.message;
    tax::Screen screen;
    screen.apply(sink.effects);
    for (const auto& l : screen.report) {
        std::cout << l << "\n";
    }
    for (const auto& l : screen.labels) {
        std::cout << "[" << l << "]\n";
    }
}
