#include "platform/Look.h"

namespace kanpyon::platform {

Look ChooseLook(const ColourSettings& settings) {
  if (settings.highContrast) return Look::HighContrast;
  if (!settings.appsUseLightTheme && settings.darkMenusSupported) return Look::Dark;
  return Look::Light;
}

}  // namespace kanpyon::platform
