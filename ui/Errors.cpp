#include "ui/Errors.h"

#include "ui/FillIn.h"
#include "ui/Texts.h"

namespace kanpyon {

EOutOfResources SystemRefused(std::string_view call) {
  return EOutOfResources(FillIn(text::OutOfSystemResources, call));
}

}  // namespace kanpyon
