// The setup program: graphics answer, printer code table and test line.
#pragma once

#include "io/io_context.h"

namespace kav {

// Runs the whole setup dialogue; returns the exit status.
int runPrimup(IoContext& io);

}  // namespace kav
