// Splitting a command's words into options and their values.
#include "foundation/command_words.h"

namespace kav {

// Walks the words once from left to right, with next_ as the shared position. next() takes a word
// and parks any inline value in inline_; value(), anyValue() or number() then takes that value, or
// else the following word. Past the end at() throws, so done() is asked first.
std::string CommandWords::next() {
  given_ = args_.at(next_++);
  std::string word = given_;
  inline_.reset();
  const std::size_t equals = word.find('=');
  if (word.rfind("--", 0) == 0 && equals != std::string::npos) {
    inline_ = word.substr(equals + 1);
    word.resize(equals);
  }
  option_ = word;
  return word;
}

std::string CommandWords::nextAsGiven() {
  next();
  option_.clear();
  inline_.reset();
  return given_;
}

std::string CommandWords::anyValue() {
  // Used up here, so a second call takes the following word. "--name=" counts as an inline value
  // too, an empty one.
  if (inline_) {
    std::string v = std::move(*inline_);
    inline_.reset();
    return v;
  }
  if (done()) throw UsageError(option_ + " needs a value");
  return args_[next_++];
}

std::string CommandWords::value() {
  std::string v = anyValue();
  if (v.empty()) throw UsageError(option_ + " needs a value");
  return v;
}

long CommandWords::number(long low, long high) {
  const std::string v = value();
  // Digits only; more than nine of them are out of any range here.
  if (v.size() > 9 || v.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError(option_ + " takes a whole number, not \"" + v + "\"");
  // One to nine digits fit even a 32-bit long, so stol cannot throw.
  const long n = std::stol(v);
  if (n < low || n > high)
    throw UsageError(option_ + " takes a number from " + std::to_string(low) + " to " + std::to_string(high));
  return n;
}

}  // namespace kav
