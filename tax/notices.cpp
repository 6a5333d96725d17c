#include "tax/notices.h"

#include "tax/visible.h"

namespace tax {

std::string notANumber(std::string_view what, std::string_view typed)
{
    return std::string(what) + " \"" + visibleText(typed) +
           "\" non è un numero: scrivere solo cifre, senza punti delle migliaia.";
}

} // namespace tax
