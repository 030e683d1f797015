// What a test's platform hands its exception handler, kept as text to compare.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

namespace kanpyon::support {

// Sets the platform's exception handler to keep each message; the handler goes with the
// collector, so declare it after the platform.
class ReportedExceptions {
 public:
  explicit ReportedExceptions(platform::Platform& platform);
  ~ReportedExceptions();
  ReportedExceptions(const ReportedExceptions&) = delete;
  ReportedExceptions& operator=(const ReportedExceptions&) = delete;

  std::vector<std::string> messages;

 private:
  platform::Platform& platform_;
};

// Sets the handler the program itself sets: each message in an error box.
void ShowReportedExceptions(platform::Platform& platform);

}  // namespace kanpyon::support
