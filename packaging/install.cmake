# Install rules and the Debian package. Paths follow GNUInstallDirs, so CMAKE_INSTALL_PREFIX and
# DESTDIR both apply; the programs find their font in <prefix>/share/fieldmenu from their own
# location, so a staged or relocated install works as well as one in /usr.
set(FIELDMENU_ICON_SIZES 16 32 48 64 128 256)

install(TARGETS fieldmenu-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET fieldmenu)
  install(TARGETS fieldmenu RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/scr13.fnt DESTINATION ${CMAKE_INSTALL_DATADIR}/fieldmenu)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/${FIELDMENU_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${FIELDMENU_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons are drawn by make-icons with the program's own frame, pointer and font.
set(icon_root ${PROJECT_BINARY_DIR}/icons)
set(icon_files)
foreach(size ${FIELDMENU_ICON_SIZES})
  list(APPEND icon_files ${icon_root}/hicolor/${size}x${size}/apps/${FIELDMENU_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND make-icons ${icon_root}/hicolor ${FIELDMENU_APP_ID} ${FIELDMENU_ICON_SIZES}
  DEPENDS make-icons
  COMMENT "Drawing the icons")
add_custom_target(fieldmenu_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_root}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# Manual pages and the changelog go in compressed, as Debian's policy asks; -n keeps the output
# the same from one build to the next.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_docs)
foreach(page fieldmenu.6 fieldmenu-replay.6 changelog)
  set(out ${PROJECT_BINARY_DIR}/doc/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
    COMMAND ${GZIP_PROGRAM} -9nc ${PROJECT_SOURCE_DIR}/packaging/${page} > ${out}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${page})
  list(APPEND compressed_docs ${out})
endforeach()
add_custom_target(fieldmenu_docs ALL DEPENDS ${compressed_docs})
install(FILES ${PROJECT_BINARY_DIR}/doc/fieldmenu.6.gz ${PROJECT_BINARY_DIR}/doc/fieldmenu-replay.6.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fieldmenu.conf
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME fieldmenu.conf.example)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
  ${PROJECT_SOURCE_DIR}/packaging/copyright ${PROJECT_BINARY_DIR}/doc/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# `make package`: a Debian package whose dependencies dpkg-shlibdeps works out from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fieldmenu)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "fieldmenu developers")
set(CPACK_PACKAGE_CONTACT "fieldmenu developers <fieldmenu@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "field menu of a small role-playing game")
set(CPACK_PACKAGE_DESCRIPTION
  "fieldmenu is the field menu of a small role-playing game, drawn on a\n\
320 x 200 display with 256 colours: a main menu, an item list and a spell\n\
list that slide open, descriptions and the party's magic points. It is played\n\
with the digit keys 8, 2, 4, 6, 5 and the + key.\n\
.\n\
The package also holds fieldmenu-replay, which runs the menu without a window\n\
on keys from standard input and writes the screen it left as a PNG picture.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": Debian keeps that section for programs in /usr/games, which is not on every PATH
# (root's lacks it), and the desktop entry starts the program by its bare name from bin/.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu speaks through the player's speech server when asked to (--speech).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
