# The window program's part of the install: its manual page, the settings example, the desktop
# entry, the AppStream data and the icons.
install(FILES ${PROJECT_BINARY_DIR}/doc/fieldmenu.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/fieldmenu.conf
  DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME fieldmenu.conf.example)

# The desktop entry names the program by its installed path, which is known only when installing
# (cmake --install --prefix): /usr/games is not on every PATH (root's and an empty environment's
# lack it).
set(entry ${FIELDMENU_APP_ID}.desktop)
set(entry_out ${PROJECT_BINARY_DIR}/desktop/${entry})
install(CODE "file(READ \"${PROJECT_SOURCE_DIR}/packaging/${entry}\" entry)
  string(REPLACE \"\\nExec=fieldmenu\" \"\\nExec=\${CMAKE_INSTALL_PREFIX}/${FIELDMENU_INSTALL_GAMESDIR}/fieldmenu\"
    entry \"\${entry}\")
  file(WRITE \"${entry_out}\" \"\${entry}\")")
install(FILES ${entry_out} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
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
