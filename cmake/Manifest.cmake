# Writes the program's manifest for one machine, x86 or x64, to `output`: the project's version
# and processorArchitecture as manifests name the machine (x86, amd64). The Windows build makes
# the one its program embeds, the native build both, for the unit test that reads them.
function(kanpyon_manifest output machine)
  if(machine STREQUAL "x86")
    set(KANPYON_MANIFEST_ARCH x86)
  elseif(machine STREQUAL "x64")
    set(KANPYON_MANIFEST_ARCH amd64)
  else()
    message(FATAL_ERROR "kanpyon_manifest: no machine ${machine} (x86 or x64)")
  endif()
  configure_file(${CMAKE_SOURCE_DIR}/platform/win32/Kanpyon.manifest ${output} @ONLY)
endfunction()
