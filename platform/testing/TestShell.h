#pragma once

namespace kanpyon::testing {

struct TestShell {};

}  // namespace kanpyon::testing
