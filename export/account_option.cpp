// Reading an account number from a command line.
#include "export/account_option.h"

namespace kav {

int accountNumber(CommandWords& words) {
  const std::string text = words.anyValue();
  // Digits only; more than six of them name no account either way.
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError("--account takes an account number, not \"" + text + "\"");
  return std::stoi(text);
}

}  // namespace kav
