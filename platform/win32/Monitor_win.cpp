#include "platform/win32/Monitor_win.h"

#include "platform/win32/SystemDpi.h"

namespace kanpyon::win32 {

namespace {

template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  // LoadLibrary, not GetModuleHandle: shcore is not loaded by the program itself.
  const HMODULE loaded = LoadLibraryW(module);
  const FARPROC found = loaded ? GetProcAddress(loaded, name) : nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

struct DpiFunctions {
  using ForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  using ForWindow = UINT(WINAPI*)(HWND);
  using MetricsForDpi = int(WINAPI*)(int, UINT);
  using ParametersForDpi = BOOL(WINAPI*)(UINT, UINT, PVOID, UINT, UINT);

  ForMonitor forMonitor = Lookup<ForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  ForWindow forWindow = Lookup<ForWindow>(L"user32.dll", "GetDpiForWindow");
  MetricsForDpi metricsForDpi = Lookup<MetricsForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
  ParametersForDpi parametersForDpi = Lookup<ParametersForDpi>(L"user32.dll", "SystemParametersInfoForDpi");
  int systemDpi = SystemDpi();
};

const DpiFunctions& Dpi() {
  static const DpiFunctions functions;
  return functions;
}

int Scaled(int value, int dpi, int from) { return MulDiv(value, dpi, from); }

platform::Monitor Describe(HMONITOR handle) {
  platform::Monitor monitor;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (handle && GetMonitorInfoW(handle, &info)) {
    monitor.work = {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
  } else {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    monitor.work = {work.left, work.top, work.right, work.bottom};
  }
  monitor.dpi = MonitorDpi(handle);
  monitor.smallIconSize = SystemMetricForDpi(SM_CXSMICON, monitor.dpi);
  return monitor;
}

}  // namespace

platform::Monitor MonitorAt(POINT point) { return Describe(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST)); }

platform::Monitor MonitorOfRect(const RECT& rect) { return Describe(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST)); }

int MonitorDpi(HMONITOR monitor) {
  UINT x = 0;
  UINT y = 0;
  // https://learn.microsoft.com/windows/win32/api/shellscalingapi/nf-shellscalingapi-getdpiformonitor
  constexpr int EffectiveDpi = 0;
  if (monitor && Dpi().forMonitor && SUCCEEDED(Dpi().forMonitor(monitor, EffectiveDpi, &x, &y)) && y > 0) {
    return static_cast<int>(y);
  }
  return Dpi().systemDpi;
}

int WindowDpi(HWND window) {
  const UINT dpi = Dpi().forWindow && window ? Dpi().forWindow(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : Dpi().systemDpi;
}

int SystemMetricForDpi(int index, int dpi) {
  if (Dpi().metricsForDpi) return Dpi().metricsForDpi(index, static_cast<UINT>(dpi));
  return Scaled(GetSystemMetrics(index), dpi, Dpi().systemDpi);
}

bool NonClientMetricsForDpi(NONCLIENTMETRICSW& metrics, int dpi) {
  metrics = NONCLIENTMETRICSW{};
  metrics.cbSize = sizeof metrics;
  if (Dpi().parametersForDpi) {
    return Dpi().parametersForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, static_cast<UINT>(dpi)) != 0;
  }
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
  if (dpi != Dpi().systemDpi) {
    for (LOGFONTW* font : {&metrics.lfCaptionFont, &metrics.lfSmCaptionFont, &metrics.lfMenuFont,
                           &metrics.lfStatusFont, &metrics.lfMessageFont}) {
      font->lfHeight = Scaled(font->lfHeight, dpi, Dpi().systemDpi);
    }
  }
  return true;
}

}  // namespace kanpyon::win32
