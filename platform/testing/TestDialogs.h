#pragma once

namespace kanpyon::testing {

struct TestDialogs {};

}  // namespace kanpyon::testing
