# The release package: `cmake --build --preset win64 --target package` writes
# Kanpyon-<version>-win64.zip (the x64 program), the win32 preset Kanpyon-<version>-win32.zip (the
# x86 one), each with a folder Kanpyon-<version> holding Kanpyon.exe, the Japanese user guide as
# README.txt and the licence as LICENSE.txt, and beside the zip its SHA-256 file and the tools'
# versions (.buildinfo). Our own zip writer, not CPack's: on
# CMake 3.25 CPack's archives take each file's time unless SOURCE_DATE_EPOCH is set, the build
# user's owner ids, and the order the staging folder lists its files in, so two builds of one
# commit would not give the same bytes.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

if(KANPYON_MACHINE STREQUAL "x64")
  set(KANPYON_PACKAGE_NAME Kanpyon-${PROJECT_VERSION}-win64.zip)
else()
  set(KANPYON_PACKAGE_NAME Kanpyon-${PROJECT_VERSION}-win32.zip)
endif()
set(KANPYON_PACKAGE ${CMAKE_BINARY_DIR}/${KANPYON_PACKAGE_NAME})
set(KANPYON_GUIDE_TEXT ${CMAKE_BINARY_DIR}/package/README.txt)

add_custom_command(
  OUTPUT ${KANPYON_GUIDE_TEXT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/release/guide_text.py
    ${CMAKE_SOURCE_DIR}/docs/ja/README.md ${KANPYON_GUIDE_TEXT}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/release/guide_text.py ${CMAKE_SOURCE_DIR}/docs/ja/README.md
  COMMENT "Turning the Japanese user guide into README.txt for Notepad"
  VERBATIM)

# Always written again: the entries carry the time of the last commit, which can change while
# every file stays the same.
add_custom_target(package
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/release/make_package.py
    --source ${CMAKE_SOURCE_DIR} --out ${KANPYON_PACKAGE} --folder Kanpyon-${PROJECT_VERSION}
    --compiler ${CMAKE_CXX_COMPILER}
    Kanpyon.exe=$<TARGET_FILE:Kanpyon> README.txt=${KANPYON_GUIDE_TEXT}
    text:LICENSE.txt=${CMAKE_SOURCE_DIR}/LICENSE
  DEPENDS Kanpyon ${KANPYON_GUIDE_TEXT}
  COMMENT "Writing ${KANPYON_PACKAGE_NAME} and its SHA-256 file"
  VERBATIM)
