// The platform a contract test runs against: the real one under Wine or Windows, the test
// platform natively.
#pragma once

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
