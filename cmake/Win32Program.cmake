file(GLOB KANPYON_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
list(FILTER KANPYON_WIN32_SOURCES EXCLUDE REGEX "WinMain\\.cpp$")
add_library(kanpyon_win32_platform STATIC ${KANPYON_WIN32_SOURCES})
target_link_libraries(kanpyon_win32_platform PUBLIC kanpyon_core shell32 ole32 uuid comctl32 gdi32 user32)
target_compile_definitions(kanpyon_win32_platform PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

add_executable(Kanpyon WIN32 platform/win32/WinMain.cpp)
target_link_options(Kanpyon PRIVATE -municode)
target_link_libraries(Kanpyon PRIVATE kanpyon_win32_platform)
