// The names ctest lists every test by carry the parameter as gtest prints
// it; a struct without a printer comes out as a dump of its bytes, which
// makes every line of the test output as long as the longest name.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace kav {
namespace {

TEST(TestNames, ParametersArePrintedReadably) {
  const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
  int parameterised = 0;
  for (int s = 0; s < unit.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *unit.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (!test.value_param()) continue;
      ++parameterised;
      const std::string shown = test.value_param();
      const std::string name = std::string(suite.name()) + "." + test.name();
      EXPECT_EQ(shown.find("-byte object"), std::string::npos) << name << ": " << shown;
      EXPECT_LE(shown.size(), 80u) << name << ": " << shown;
    }
  }
  EXPECT_GT(parameterised, 0);
}

}  // namespace
}  // namespace kav
