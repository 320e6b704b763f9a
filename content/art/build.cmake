# The game's pictures are drawn by tools/artgen at build time, one PNG per resource
# name, into ${BRX_DATA_DIR}/Resources/<folder>/. NAMES.md lists every one; the
# generator refuses to run when that list and its own drawings disagree.
set(BRX_ART_STAMP ${CMAKE_BINARY_DIR}/content/art.stamp)
set(BRX_ART_NAMES ${CMAKE_CURRENT_LIST_DIR}/NAMES.md)
file(GLOB BRX_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*)
add_custom_command(
  OUTPUT ${BRX_ART_STAMP}
  COMMAND $<TARGET_FILE:artgen> ${BRX_DATA_DIR}/Resources --check-names ${BRX_ART_NAMES}
  COMMAND ${CMAKE_COMMAND} -E touch ${BRX_ART_STAMP}
  # contactsheet is not needed to draw; it is built with the art so that reviews and tests have it.
  DEPENDS artgen contactsheet ${BRX_ART_SOURCES}
  COMMENT "Drawing the game's pictures"
  VERBATIM)
set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${BRX_ART_STAMP})
