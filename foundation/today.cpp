// Today's date.
#include "foundation/today.h"

#include <cstdio>
#include <ctime>

namespace kav {

std::string localDateText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900: 0, 5 and 124 print as 01-05-2024.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", local.tm_mon + 1, local.tm_mday,
                local.tm_year + 1900);
  return text;
}

bool isDateText(std::string_view t) {
  if (t.size() != 10 || t[2] != '-' || t[5] != '-') return false;
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
    if (t[i] < '0' || t[i] > '9') return false;
  const int month = (t[0] - '0') * 10 + (t[1] - '0');
  const int day = (t[3] - '0') * 10 + (t[4] - '0');
  // The day limit is the same for every month, so 02-31-2024 passes while 13-01-2024 does not.
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

}  // namespace kav
