# The machine the program is for, from the compiler's pointer size: x86 (preset win32) or x64
# (preset win64). The manifest and the package's name follow it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KANPYON_MACHINE x64)
else()
  set(KANPYON_MACHINE x86)
endif()

file(GLOB KANPYON_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
list(FILTER KANPYON_WIN32_SOURCES EXCLUDE REGEX "WinMain\\.cpp$")
add_library(kanpyon_win32_platform STATIC ${KANPYON_WIN32_SOURCES})
target_link_libraries(kanpyon_win32_platform PUBLIC kanpyon_core shell32 ole32 uuid comctl32 gdi32 user32)
target_compile_definitions(kanpyon_win32_platform PUBLIC UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)

add_executable(Kanpyon WIN32 platform/win32/WinMain.cpp)
# No link time in the file header, so two builds of one commit give the same bytes. Stripped (-s:
# no symbol table, no debug sections), as a release is; the subsystem and OS versions in the
# header are Windows Vista's (6.0), the oldest Windows the program runs on, not the toolchain's
# default 4.0 (Windows 95) or 5.2.
set(KANPYON_WINDOWS_VERSION_MAJOR 6)
set(KANPYON_WINDOWS_VERSION_MINOR 0)
target_link_options(Kanpyon PRIVATE -municode -s -Wl,--no-insert-timestamp
  -Wl,--major-subsystem-version,${KANPYON_WINDOWS_VERSION_MAJOR},--minor-subsystem-version,${KANPYON_WINDOWS_VERSION_MINOR}
  -Wl,--major-os-version,${KANPYON_WINDOWS_VERSION_MAJOR},--minor-os-version,${KANPYON_WINDOWS_VERSION_MINOR})
target_link_libraries(Kanpyon PRIVATE kanpyon_win32_platform)

# The icon, the base images, the version and the manifest; the pictures come from assets/.
enable_language(RC)
set(KANPYON_RESOURCES ${CMAKE_SOURCE_DIR}/platform/win32/Kanpyon.rc)
# The version header and the manifest get the project's version and go beside the pictures, the
# folder that every target compiling the .rc searches first.
configure_file(${CMAKE_SOURCE_DIR}/platform/win32/Version.h.in ${KANPYON_ART_DIR}/Version.h @ONLY)
kanpyon_manifest(${KANPYON_ART_DIR}/Kanpyon.manifest ${KANPYON_MACHINE})
# Source properties hold per directory: a target elsewhere that compiles the .rc sets them again.
set(KANPYON_RESOURCE_DEPENDS
  ${KANPYON_ART_OUTPUTS} ${KANPYON_ART_DIR}/Version.h ${KANPYON_ART_DIR}/Kanpyon.manifest
  ${CMAKE_SOURCE_DIR}/platform/win32/Resources.h)
set_source_files_properties(${KANPYON_RESOURCES} PROPERTIES OBJECT_DEPENDS "${KANPYON_RESOURCE_DEPENDS}")
target_sources(Kanpyon PRIVATE ${KANPYON_RESOURCES})
target_include_directories(Kanpyon PRIVATE ${KANPYON_ART_DIR} ${CMAKE_SOURCE_DIR}/platform/win32)
add_dependencies(Kanpyon kanpyon_art)
