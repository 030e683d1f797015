#pragma once

namespace kanpyon::testing {

struct TestTray {};

}  // namespace kanpyon::testing
