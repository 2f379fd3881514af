// Why an account cannot be exported, in words for the user: bad options, an
// account that does not exist, a missing or damaged file.
#pragma once

#include <stdexcept>
#include <string>

namespace kav {

class ExportError : public std::runtime_error {
 public:
  explicit ExportError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace kav
