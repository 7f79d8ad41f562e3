# What an install adds beside the program and its assets: the desktop entry,
# the icon, the AppStream metadata and the manual page; and the Debian package
# that CPack makes of it all.

set(KW_APP_ID example.dorvane.Kettlewick)

add_executable(kw_manpage ${CMAKE_SOURCE_DIR}/packaging/ManPageTool.cpp)
target_link_libraries(kw_manpage PRIVATE kw_app)
string(TIMESTAMP KW_BUILD_DATE "%Y-%m-%d" UTC)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/kettlewick.6
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
    $<TARGET_FILE:kw_manpage> ${KW_BUILD_DATE} ${CMAKE_BINARY_DIR}/kettlewick.6
  DEPENDS kw_manpage
  COMMENT "Manual page from the --help text")
add_custom_target(kw_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/kettlewick.6)

install(FILES ${CMAKE_BINARY_DIR}/kettlewick.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${KW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/kettlewick.svg
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME kettlewick)
set(CPACK_PACKAGE_VENDOR Dorvane)
set(CPACK_PACKAGE_CONTACT "Dorvane <kettlewick@dorvane.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D workout game in a gym")
set(CPACK_PACKAGE_DESCRIPTION "Walk your character about a gym to the level's workout station, tap in turn
to exercise faster, and beat the level's repetition target before the countdown runs out.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries come from dpkg-shlibdeps; the font, which the program
# finds through fontconfig at run time, is named here (it draws the Chinese texts).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei")
include(CPack)
