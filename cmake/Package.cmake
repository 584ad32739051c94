# The Debian package CPack makes of the install (scripts/package): its
# dependencies computed by dpkg-shlibdeps, never listed, from the program
# and from the dialog module, which alone needs Qt.
set(TARVEX_DEB_MAINTAINER "Tarvex developers <developers@tarvex.invalid>"
  CACHE STRING "Maintainer field of the Debian package")

# The package's changelog names its version too; a release that forgets it
# would ship a package whose history stops one version short.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/debian/changelog TARVEX_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TARVEX_CHANGELOG_TOP MATCHES "^tarvex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/debian/changelog starts with \"${TARVEX_CHANGELOG_TOP}\", "
    "not with version ${PROJECT_VERSION}: add an entry for it")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TARVEX_DEB_MAINTAINER})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The rain's Courier New is drawn with its metric twin, and the dialog's
# Tahoma and MS Sans Serif with the metric copies Wine's fonts carry. On a
# Wayland compositor the dialog takes Qt's Wayland platform, a plugin Qt
# loads by name, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-wine, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS xscreensaver)
# The first line is the summary; CPack indents the rest and marks the
# empty line between paragraphs as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "digital rain screen saver
Columns of green glyphs fall down a black screen, bright heads leading
darker trails, with erasing drops, scrolling and flickering cells and
shock rings. The glyphs, their size and font, the custom text mixed in
and the rain's speed and density can all be chosen.

tarvex runs as an xscreensaver hack, full screen on its own, or as a
preview in another window, and has a configuration dialog (Qt 6).")
include(CPack)
