# The build's settings of the outside services and their local stand-ins:
# content/settings/settings.json -> <BRX_DATA_DIR>/settings.json, read once at start-up.
set(BRX_SETTINGS_SOURCE ${CMAKE_CURRENT_LIST_DIR}/settings.json)
set(BRX_SETTINGS_OUTPUT ${BRX_DATA_DIR}/settings.json)
add_custom_command(
  OUTPUT ${BRX_SETTINGS_OUTPUT}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${BRX_SETTINGS_SOURCE} ${BRX_SETTINGS_OUTPUT}
  DEPENDS ${BRX_SETTINGS_SOURCE}
  COMMENT "Copying the build's settings"
  VERBATIM)
set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${BRX_SETTINGS_OUTPUT})
