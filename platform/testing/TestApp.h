#pragma once

namespace kanpyon::testing {

struct TestApp {};

}  // namespace kanpyon::testing
