// The words of a command: options with their values inline or following,
// the word as given, a plain word after "--", and values refused.
#include "foundation/command_words.h"

#include <gtest/gtest.h>

namespace kav {
namespace {

TEST(CommandWords, OptionsTheirValuesAndTheWordsAsGiven) {
  CommandWords words({"--to=a=b", "--keep", "--x=1", "--flag=yes", "--", "--odd=1", "plain", "--empty="});
  EXPECT_EQ(words.next(), "--to");
  EXPECT_EQ(words.given(), "--to=a=b");
  EXPECT_EQ(words.value(), "a=b");  // split at the first "="
  EXPECT_EQ(words.next(), "--keep");
  EXPECT_EQ(words.value(), "--x=1");  // the following word, whatever it looks like
  EXPECT_EQ(words.next(), "--flag");
  EXPECT_EQ(words.given(), "--flag=yes");
  EXPECT_EQ(words.next(), "--");
  EXPECT_EQ(words.nextAsGiven(), "--odd=1");
  EXPECT_EQ(words.next(), "plain");
  EXPECT_EQ(words.given(), "plain");
  EXPECT_EQ(words.next(), "--empty");
  EXPECT_EQ(words.anyValue(), "");
  EXPECT_TRUE(words.done());
}

TEST(CommandWords, ValuesThatAreRefused) {
  struct Case {
    std::vector<std::string> words;
    std::string says;
  };
  const std::vector<Case> kCases = {
      {{"--to"}, "--to needs a value"},
      {{"--to="}, "--to needs a value"},
      {{"--to", ""}, "--to needs a value"},
  };
  for (const Case& c : kCases) {
    CommandWords words(c.words);
    words.next();
    try {
      words.value();
      ADD_FAILURE() << c.says;
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()), c.says);
    }
  }
  // An empty value may be taken, a missing one never.
  CommandWords missing({"--to"});
  missing.next();
  EXPECT_THROW(missing.anyValue(), UsageError);
}

}  // namespace
}  // namespace kav
