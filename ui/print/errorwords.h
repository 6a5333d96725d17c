#pragma once

// The printing layer's failures as the added pages tell them: in Italian, by their cause. The
// summary's "STAMPA" shows the layer's own message instead (Error::what()).

#include "ui/print/reportprinter.h"

#include <QString>

namespace print {

// A sentence ending with a full stop. A failure of no known cause is told as "Stampa non
// riuscita: " followed by the layer's own message.
QString italianText(const Error& error);

} // namespace print
