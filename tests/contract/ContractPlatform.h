// The platform a contract test runs against: the real one under Wine or Windows, the test
// platform natively.
#pragma once

#include <exception>
#include <string>
#include <vector>

#ifdef KANPYON_CONTRACT_WIN32
#include "platform/win32/Win32Platform.h"
namespace kanpyon {
using ContractPlatform = win32::Win32Platform;
}
#else
#include "platform/testing/TestPlatform.h"
namespace kanpyon {
using ContractPlatform = testing::TestPlatform;
}
#endif

namespace kanpyon {

// The platform's exception handler, set to keep each message in `caught`.
inline void CollectExceptions(platform::Platform& platform, std::vector<std::string>& caught) {
  platform.SetExceptionHandler([&caught](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      caught.emplace_back(e.what());
    }
  });
}

}  // namespace kanpyon
