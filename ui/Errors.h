// The exceptions that carry a message for the user. Thrown in the core, shown by the
// application's default error handler in a message box; the program runs on.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kanpyon {

// Base of every error the user must see; the message is CP932.
class EKanpyonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A property write or an operation that is not allowed in the component's state.
class EInvalidOperation : public EKanpyonError {
 public:
  using EKanpyonError::EKanpyonError;
};

// The settings file refused a write.
class EIniFileError : public EKanpyonError {
 public:
  using EKanpyonError::EKanpyonError;
};

// The user's Run key refused a change.
class ERegistryError : public EKanpyonError {
 public:
  using EKanpyonError::EKanpyonError;
};

// The clipboard could not be opened or did not take the picture.
class EClipboardError : public EKanpyonError {
 public:
  using EKanpyonError::EKanpyonError;
};

// A picture too large to create, or an object the system would not make.
class EOutOfResources : public EKanpyonError {
 public:
  using EKanpyonError::EKanpyonError;
};

// The system would not make what `call` asks for (a window, a menu, a timer): the program's own
// words, and the call after them for a report of the fault.
EOutOfResources SystemRefused(std::string_view call);

}  // namespace kanpyon
