// Splitting a command's words into options and their values.
#include "foundation/command_words.h"

namespace kav {

std::string CommandWords::next() {
  std::string word = args_.at(next_++);
  inline_.reset();
  const std::size_t equals = word.find('=');
  if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
    inline_ = word.substr(equals + 1);
    word.resize(equals);
  }
  option_ = word;
  return word;
}

std::string CommandWords::value() {
  std::string v;
  if (inline_) {
    v = *inline_;
    inline_.reset();
  } else {
    if (done()) throw UsageError(option_ + " needs a value");
    v = args_[next_++];
  }
  if (v.empty()) throw UsageError(option_ + " needs a value");
  return v;
}

long CommandWords::number(long low, long high) {
  const std::string v = value();
  // Digits only; more than nine of them are out of any range here.
  if (v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError(option_ + " takes a whole number, not \"" + v + "\"");
  const long n = std::stol(v);
  if (n < low || n > high)
    throw UsageError(option_ + " takes a number from " + std::to_string(low) + " to " + std::to_string(high));
  return n;
}

}  // namespace kav
