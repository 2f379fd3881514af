// The end menu of the rate-of-return section, also reached by F1 from
// anywhere in a run.
#pragma once

#include "core/context.h"
#include "core/places.h"

namespace kav {

// Place::RateOfReturnEndMenu: key 1 a new run, key 2 the introductory
// menu; any other key is refused and the menu comes again.
Place runRateOfReturnEndMenu(Context& ctx);

}  // namespace kav
