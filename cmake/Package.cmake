# What an install adds beside the program and its assets: the desktop entry,
# the icon, the AppStream metadata, the manual page, the copyright file and the
# changelog; and the Debian package that CPack makes of it all.

set(KW_APP_ID example.dorvane.Kettlewick)

# Debian's way with a manual page and a changelog: gzip at its best, with no
# name nor time stamp inside, so the same file makes the same bytes.
function(kw_gzipped source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND gzip -9n --force ${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

add_executable(kw_manpage ${CMAKE_SOURCE_DIR}/packaging/ManPageTool.cpp)
target_link_libraries(kw_manpage PRIVATE kw_app)
string(TIMESTAMP KW_BUILD_DATE "%Y-%m-%d" UTC)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kettlewick.6
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:kw_manpage> ${KW_BUILD_DATE} ${CMAKE_BINARY_DIR}/kettlewick.6
  DEPENDS kw_manpage
  COMMENT "Manual page from the --help text")
kw_gzipped(${CMAKE_BINARY_DIR}/kettlewick.6 ${CMAKE_BINARY_DIR}/man/kettlewick.6.gz)
kw_gzipped(${CMAKE_SOURCE_DIR}/packaging/changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_target(kw_package_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/man/kettlewick.6.gz ${CMAKE_BINARY_DIR}/doc/changelog.gz)

install(FILES ${CMAKE_BINARY_DIR}/man/kettlewick.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kettlewick.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
# The desktop entry starts the program by the full path it is installed at
# (root's PATH has no /usr/games, nor has any PATH a prefix of one's own), so
# it is written at install time, when the prefix is known (--prefix, CPack's /usr).
install(CODE "
  set(KW_PROGRAM \"${CMAKE_INSTALL_BINDIR}/kettlewick\")
  cmake_path(ABSOLUTE_PATH KW_PROGRAM BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/${KW_APP_ID}.desktop.in\"
    \"${CMAKE_BINARY_DIR}/install/${KW_APP_ID}.desktop\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/install/${KW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)

set(CPACK_PACKAGE_NAME kettlewick)
set(CPACK_PACKAGE_VENDOR Dorvane)
set(CPACK_PACKAGE_CONTACT "Dorvane <kettlewick@dorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D workout game in a gym")
set(CPACK_PACKAGE_DESCRIPTION "Walk your character about a gym to the level's workout station, tap in
turn to exercise faster, and beat the level's repetition target before the
countdown runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The program is stripped in the package; its debug symbols stay with the
# build's own copy, which has the same build ID. (CPack's -dbgsym package is
# not used: this CMake writes its md5sums with the staging folder's paths.)
set(CPACK_STRIP_FILES ON)
# The shared libraries come from dpkg-shlibdeps; the font, which the program
# finds through fontconfig at run time, is named here (it draws the Chinese
# texts), and so is SDL_mixer, which it opens as it runs (desktop/MixerLibrary.h).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libsdl2-mixer-2.0-0")
include(CPack)
