#pragma once

// Notices that several pages give, each in one wording.

#include <string>
#include <string_view>

namespace tax {

// A box that holds no number: `what` names it ("Il reddito più basso"), `typed` is its text as
// typed, shown with visibleText. "Il reddito "10.000" non è un numero: scrivere solo cifre,
// senza punti delle migliaia."
std::string notANumber(std::string_view what, std::string_view typed);

} // namespace tax
