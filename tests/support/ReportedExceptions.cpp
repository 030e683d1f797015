#include "tests/support/ReportedExceptions.h"

#include <exception>

namespace kanpyon::support {

namespace {

// Only exceptions of the standard library's family are thrown; others carry no text.
std::string MessageOf(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "";
  }
}

}  // namespace

ReportedExceptions::ReportedExceptions(platform::Platform& platform) : platform_(platform) {
  platform_.SetExceptionHandler([this](std::exception_ptr error) { messages.push_back(MessageOf(error)); });
}

ReportedExceptions::~ReportedExceptions() { platform_.SetExceptionHandler(nullptr); }

void ShowReportedExceptions(platform::Platform& platform) {
  platform.SetExceptionHandler([&platform](std::exception_ptr error) { platform.ShowErrorBox(MessageOf(error)); });
}

}  // namespace kanpyon::support
