# Where `cmake --install` puts the native tarvex and what comes with it, in
# the places Debian's xscreensaver and desktops look: the program among
# xscreensaver's hacks, its settings XML, a man page, menu entries and icons.
include(GNUInstallDirs)

set(TARVEX_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(TARVEX_HACKDIR ${CMAKE_INSTALL_LIBEXECDIR}/xscreensaver)
# Named for the package, not for the project (GNUInstallDirs' DOCDIR).
set(TARVEX_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/tarvex)

install(TARGETS tarvex RUNTIME DESTINATION ${TARVEX_HACKDIR})
# The dialog module among the package's private libraries, not executable
# as Debian wants of a shared object.
install(TARGETS tarvex_qt_module LIBRARY DESTINATION ${TARVEX_DIALOG_MODULE_DIR}
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# A stripped install (cmake --install --strip, and CPack's) also drops the
# compilers' version notes, as Debian's own stripping does.
foreach(installed ${TARVEX_HACKDIR}/tarvex ${TARVEX_DIALOG_MODULE_DIR}/${TARVEX_DIALOG_MODULE_NAME})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${installed}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
endforeach()

# bin/tarvex points at the hack, relative, so the tree can be moved whole.
file(RELATIVE_PATH TARVEX_BIN_TO_HACK ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_LIBEXECDIR}/xscreensaver/tarvex)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/packaging)
file(CREATE_LINK ${TARVEX_BIN_TO_HACK} ${CMAKE_CURRENT_BINARY_DIR}/packaging/tarvex SYMBOLIC)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tarvex DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${TARVEX_PACKAGING}/linux/tarvex.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# Compressed as Debian wants: -n leaves out the name and time, so the same
# page always gives the same bytes.
find_program(TARVEX_GZIP gzip REQUIRED)
set(TARVEX_GZIPPED)
foreach(source linux/tarvex.6 debian/changelog)
  get_filename_component(TARVEX_GZIP_NAME ${source} NAME)
  set(TARVEX_GZIP_OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/packaging/${TARVEX_GZIP_NAME}.gz)
  add_custom_command(OUTPUT ${TARVEX_GZIP_OUTPUT}
    COMMAND ${TARVEX_GZIP} -9n -c ${TARVEX_PACKAGING}/${source} > ${TARVEX_GZIP_OUTPUT}
    DEPENDS ${TARVEX_PACKAGING}/${source}
    VERBATIM)
  list(APPEND TARVEX_GZIPPED ${TARVEX_GZIP_OUTPUT})
endforeach()
add_custom_target(tarvex_gzipped ALL DEPENDS ${TARVEX_GZIPPED})

install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/tarvex.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${TARVEX_PACKAGING}/debian/copyright
  DESTINATION ${TARVEX_DOCDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${TARVEX_DOCDIR})

# The desktop entry xscreensaver hack packages carry, and the menu entry.
configure_file(${TARVEX_PACKAGING}/linux/applications/screensavers/tarvex.desktop.in
  ${CMAKE_CURRENT_BINARY_DIR}/packaging/screensavers/tarvex.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/screensavers/tarvex.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers)
install(FILES ${TARVEX_PACKAGING}/linux/applications/tarvex-settings.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

foreach(size 16 32 48)
  install(FILES ${TARVEX_PACKAGING}/linux/icons/tarvex-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME tarvex.png)
endforeach()
