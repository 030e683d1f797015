// Monitors and their scale, asked when a menu pops up. The per-monitor functions came with
// Windows 8.1 (GetDpiForMonitor) and Windows 10 1607 (GetDpiForWindow, GetSystemMetricsForDpi,
// SystemParametersInfoForDpi); each is looked up at run time, and where one is missing the
// system's dpi stands in, which is what every monitor has there.
#pragma once

#include <windows.h>

#include "platform/Monitor.h"

namespace kanpyon::win32 {

// The monitor of a point or of the larger part of a rectangle (the nearest when none holds
// it): its work area, dpi and small-icon size.
platform::Monitor MonitorAt(POINT point);
platform::Monitor MonitorOfRect(const RECT& rect);

// A monitor's own dpi (MDT_EFFECTIVE_DPI); the system's where Windows has no such thing.
int MonitorDpi(HMONITOR monitor);
// The dpi a window is drawn at (GetDpiForWindow); the system's before Windows 10 1607.
int WindowDpi(HWND window);
// GetSystemMetricsForDpi; before Windows 10 1607 the system's metric scaled from its dpi.
int SystemMetricForDpi(int index, int dpi);
// SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS); before Windows 10 1607 the system's, with
// its fonts scaled from its dpi.
bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi);

}  // namespace kanpyon::win32
