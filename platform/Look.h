// How the menus and the settings dialog look: the platform applies it, the core never sees it.
#pragma once

namespace kanpyon::platform {

enum class Look {
  Light,         // the classic light menus and dialog
  Dark,          // Windows' dark app mode, as its own programs' menus and title bars are drawn
  HighContrast,  // the user's high-contrast colours, which the system draws itself
};

// What Windows says about colours when a menu pops up or the dialog shows.
struct ColourSettings {
  bool appsUseLightTheme = true;  // Personalize\AppsUseLightTheme, true when absent
  bool highContrast = false;      // SPI_GETHIGHCONTRAST's HCF_HIGHCONTRASTON
  bool darkMenusSupported = true;  // the system can draw dark menus (Windows 10 1809 or later)
};

// High contrast always wins: its colours are the user's need, not a taste. Dark only where the
// system can draw it, else the menus would be half dark.
Look ChooseLook(const ColourSettings& settings);

}  // namespace kanpyon::platform
