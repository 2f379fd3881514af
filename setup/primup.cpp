// The setup program (being built).
#include "setup/primup.h"

namespace kav {

int runPrimup(IoContext& io) {
  io.console.printLine("PRIMUP IS NOT AVAILABLE YET");
  return 0;
}

}  // namespace kav
