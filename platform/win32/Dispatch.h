// The exception boundary of every window and dialog procedure, hook and timer: an exception must
// never unwind through Windows' own frames, so each handler runs inside Guarded and what it
// throws goes to the application's error handler instead.
#pragma once

#include <windows.h>

#include <exception>
#include <type_traits>
#include <utility>

namespace kanpyon::win32 {

// Where an escaped exception goes: the handler installed with SetExceptionHandler (a plain error
// box when none is installed yet).
class ExceptionReporter {
 public:
  // Never throws.
  virtual void ReportException(std::exception_ptr error) noexcept = 0;

 protected:
  ~ExceptionReporter() = default;
};

// Runs the handler; when it throws, reports the exception and gives onError instead. A handler
// returning void gives 0.
template <class F>
LRESULT Guarded(ExceptionReporter& reporter, F&& handler, LRESULT onError = 0) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      std::forward<F>(handler)();
      return 0;
    } else {
      return static_cast<LRESULT>(std::forward<F>(handler)());
    }
  } catch (...) {
    reporter.ReportException(std::current_exception());
    return onError;
  }
}

}  // namespace kanpyon::win32
