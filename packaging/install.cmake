# Install rules and the Debian package. Paths follow GNUInstallDirs, so CMAKE_INSTALL_PREFIX and
# DESTDIR both apply; the programs find their font in <prefix>/share/fieldmenu from their own
# location, so a staged or relocated install works as well as one in /usr.
set(FIELDMENU_ICON_SIZES 16 32 48 64 128 256)
# Games go to <prefix>/games, as Debian's policy asks (the font is found from there as from bin/).
set(FIELDMENU_INSTALL_GAMESDIR games CACHE PATH "Where the programs go, under the prefix")
# Folders made by the install are 0755 whatever the umask of the one who builds the package.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(installed_programs fieldmenu-replay)
if(TARGET fieldmenu)
  list(APPEND installed_programs fieldmenu)
endif()
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${FIELDMENU_INSTALL_GAMESDIR})
# A stripped program keeps the compilers' names in .comment, which nothing reads; Debian's own
# packaging tools take it out with the symbols.
foreach(program ${installed_programs})
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${FIELDMENU_INSTALL_GAMESDIR}/${program}\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/scr13.fnt DESTINATION ${CMAKE_INSTALL_DATADIR}/fieldmenu)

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
install(FILES ${PROJECT_BINARY_DIR}/doc/fieldmenu-replay.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence is in the copyright file, as Debian's policy asks.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${PROJECT_BINARY_DIR}/doc/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What only the window program uses: nothing of it is installed by a build without the window.
if(TARGET fieldmenu)
  include(${CMAKE_CURRENT_LIST_DIR}/install_window.cmake)
endif()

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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens a window on Wayland without a title bar unless it finds libdecor's plugin, which it
# loads itself (so the library's own dependencies do not name it).
if(TARGET fieldmenu)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS libdecor-0-plugin-1-cairo)
endif()
# The menu speaks through the player's speech server when asked to (--speech).
set(CPACK_DEBIAN_PACKAGE_SUGGESTS speech-dispatcher)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
