// The words of a command beside the program (`kavelto export`, `check`,
// `prices`, `backup`, `restore`): options as "--name VALUE" or
// "--name=VALUE", and plain words.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kav {

// A command line the user can mend: the message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

class CommandWords {
 public:
  explicit CommandWords(std::vector<std::string> args) : args_(std::move(args)) {}

  bool done() const { return next_ >= args_.size(); }
  // The next word; of "--name=VALUE" only "--name", its value kept for value().
  std::string next();
  // The word next() took last as it was given, "=VALUE" and all.
  const std::string& given() const { return given_; }
  // The next word as it stands, never split: a plain word after "--".
  std::string nextAsGiven();
  // The value of the option just taken, inline or the following word.
  std::string value();
  // value() that may be empty, for an option that says itself what an
  // empty one lacks.
  std::string anyValue();
  // value() read as a whole number from `low` to `high`.
  long number(long low, long high);

 private:
  std::vector<std::string> args_;
  std::size_t next_ = 0;
  std::string given_;
  std::string option_;
  std::optional<std::string> inline_;
};

}  // namespace kav
