// Why a backup or a restore could not be made, in words for the user.
#pragma once

#include <stdexcept>
#include <string>

namespace kav {

class BackupError : public std::runtime_error {
 public:
  explicit BackupError(const std::string& message, int errorNumber = 0)
      : std::runtime_error(message), errorNumber_(errorNumber) {}
  int errorNumber() const { return errorNumber_; }

 private:
  int errorNumber_;
};

}  // namespace kav
