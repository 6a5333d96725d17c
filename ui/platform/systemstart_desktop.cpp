#include "ui/platform/systemstart.h"

namespace ui {

void systemStarted() {}

} // namespace ui
