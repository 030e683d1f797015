// The exception boundary of every window and dialog procedure: an exception must never unwind
// through Windows' own frames, so each handler runs inside Guarded and what it throws goes to
// the application's error handler instead.
#pragma once

#include <windows.h>

#include <exception>
#include <type_traits>
#include <utility>

namespace kanpyon::win32 {

// Passes an escaped exception to the handler installed with SetExceptionHandler (a plain error
// box when none is installed yet). Never throws.
void ReportException(std::exception_ptr error) noexcept;

// Runs the handler; when it throws, reports the exception and gives onError instead. A handler
// returning void gives 0.
template <class F>
LRESULT Guarded(F&& handler, LRESULT onError = 0) noexcept {
  try {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>) {
      std::forward<F>(handler)();
      return 0;
    } else {
      return static_cast<LRESULT>(std::forward<F>(handler)());
    }
  } catch (...) {
    ReportException(std::current_exception());
    return onError;
  }
}

}  // namespace kanpyon::win32
