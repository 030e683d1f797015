#pragma once

namespace kanpyon::testing {

struct TestFiles {};

}  // namespace kanpyon::testing
