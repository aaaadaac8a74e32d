# Writes the page: TEMPLATE (web/index.html) to OUTPUT with the head script SCRIPT in its place.
#
#   cmake -DTEMPLATE=... -DSCRIPT=... -DOUTPUT=... -P write_page.cmake
file(READ ${SCRIPT} FIELDMENU_PAGE_START)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
