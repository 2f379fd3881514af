// The CHART OF RISK PERCENTAGES on the screen: the listed portfolio's spread
// over the seven risk grades, in dollars and percent, with the weighted
// average risk and a bar per grade, drawn on the 640 x 200 canvas in pixels
// or, without graphics, in block characters.
#pragma once

#include "core/context.h"
#include "core/places.h"
#include "portfolio/portfolio_rows.h"
#include "portfolio/risk_percentages.h"
#include "terminal/canvas.h"

namespace kav {

// Shows the chart of the report's totals and waits for Enter. Ends at the
// master menu in text mode, in the colours of the menus, also when F1
// abandons it.
Place showRiskChart(Context& ctx, const PortfolioTotals& totals);

// The pixel bars: for each grade, four rows from x = 150 to
// x = 150 + 2.5 x its percentage (leftwards for a negative one), inside the
// text row of its grade and clipped to the canvas. A grade of 0 % draws
// nothing.
void drawRiskBars(PixelCanvas& canvas, const RiskPercentages& percentages);

// The block characters of a grade's bar without graphics: one per 3.2 %,
// rounded; none for a percentage of zero or less.
int characterBarLength(double percent);

}  // namespace kav
