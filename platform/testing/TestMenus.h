#pragma once

namespace kanpyon::testing {

struct TestMenus {};

}  // namespace kanpyon::testing
