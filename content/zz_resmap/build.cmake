# The resource map, written last: every other content step has put its files
# below ${BRX_DATA_DIR}/Resources by now (their outputs are our dependencies).
set(BRX_RESMAP_OUTPUT ${BRX_DATA_DIR}/data/ResMagData.txt)
add_custom_command(
  OUTPUT ${BRX_RESMAP_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRX_DATA_DIR}/Resources ${BRX_DATA_DIR}/data
  COMMAND ${CMAKE_COMMAND} -E env BRINDLEX_SETTINGS=${BRX_SETTINGS_SOURCE}
          $<TARGET_FILE:resmap> ${BRX_DATA_DIR}/Resources ${BRX_RESMAP_OUTPUT}
  DEPENDS resmap ${BRX_CONTENT_OUTPUTS} ${BRX_SETTINGS_SOURCE}
  COMMENT "Writing the resource map"
  VERBATIM)
set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${BRX_RESMAP_OUTPUT})

# A data-server content root of the same resources (Asset mode and the download
# tests): serve ${BRX_CONTENT_SERVER_DIR} over HTTP as the data server's base.
set(BRX_CONTENT_SERVER_DIR ${CMAKE_BINARY_DIR}/content_server)
set(BRX_CONTENT_SERVER_ROOT ${BRX_CONTENT_SERVER_DIR}/Resources_TW/ANDROID/${PROJECT_VERSION})
add_custom_command(
  OUTPUT ${BRX_CONTENT_SERVER_ROOT}/Version.txt
  COMMAND ${CMAKE_COMMAND} -E env BRINDLEX_SETTINGS=${BRX_SETTINGS_SOURCE}
          $<TARGET_FILE:brxpack> ${BRX_DATA_DIR}/Resources ${BRX_RESMAP_OUTPUT} ${BRX_CONTENT_SERVER_ROOT}
  DEPENDS brxpack ${BRX_RESMAP_OUTPUT} ${BRX_SETTINGS_SOURCE}
  COMMENT "Packing the content-server root"
  VERBATIM)
set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${BRX_CONTENT_SERVER_ROOT}/Version.txt)
