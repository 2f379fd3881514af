// The risk guidance chart shown by F2 at the risk-factor prompt: a stepped
// pyramid of investment kinds from risk 7 at the top to risk 1 at the base.
#pragma once

#include "terminal/console.h"

namespace kav {

// Clears the screen, shows the chart and waits for Enter; clears again.
void showRiskGuidanceChart(Console& con);

}  // namespace kav
