#pragma once

// The user's regional settings, as every page reads numbers and writes money.

#include "tax/numbers.h"

namespace ui {

// The decimal and thousands separators of the system, read afresh at each call so that a change
// of the settings applies to the next action.
tax::Locale localeSettings();

} // namespace ui
