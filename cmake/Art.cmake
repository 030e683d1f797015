# The program's art is drawn as pixel-art sources in assets/ and turned into the image-list
# bitmap and the icon at build time, by a small converter built for the build machine (also in
# the cross build, where the compiler in use makes Windows programs).
find_program(KANPYON_HOST_CXX NAMES c++ g++ PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT KANPYON_HOST_CXX)
  find_program(KANPYON_HOST_CXX NAMES c++ g++ REQUIRED)
endif()

set(KANPYON_ART_DIR ${CMAKE_BINARY_DIR}/art)
set(KANPYON_ARTC ${KANPYON_ART_DIR}/artc)
set(KANPYON_ART_INPUTS)
foreach(source Kanpyon Kanpyon16 Kanpyon20 Kanpyon24 Kanpyon48 BaseImages BaseImages150)
  list(APPEND KANPYON_ART_INPUTS ${CMAKE_SOURCE_DIR}/assets/${source}.txt)
endforeach()
set(KANPYON_ART_OUTPUTS ${KANPYON_ART_DIR}/Art.cpp ${KANPYON_ART_DIR}/Kanpyon.ico)
foreach(size 18 27 36)
  list(APPEND KANPYON_ART_OUTPUTS ${KANPYON_ART_DIR}/BaseImages${size}.bmp ${KANPYON_ART_DIR}/BaseMask${size}.bmp)
endforeach()
file(MAKE_DIRECTORY ${KANPYON_ART_DIR})

add_custom_command(
  OUTPUT ${KANPYON_ARTC}
  COMMAND ${KANPYON_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -o ${KANPYON_ARTC} ${CMAKE_SOURCE_DIR}/tools/artc/artc.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/artc/artc.cpp
  COMMENT "Building the art converter for the build machine"
  VERBATIM)

add_custom_command(
  OUTPUT ${KANPYON_ART_OUTPUTS}
  COMMAND ${KANPYON_ARTC} ${CMAKE_SOURCE_DIR}/assets ${KANPYON_ART_DIR}
  DEPENDS ${KANPYON_ARTC} ${KANPYON_ART_INPUTS}
  COMMENT "Drawing the icon and the base images from assets/"
  VERBATIM)
add_custom_target(kanpyon_art DEPENDS ${KANPYON_ART_OUTPUTS})

# The pixels for the test platform.
set(KANPYON_ART_SOURCES ${KANPYON_ART_DIR}/Art.cpp)
