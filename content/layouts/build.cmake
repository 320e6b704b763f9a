# Layouts are used as written: each content/layouts/<Name>.json is copied to
# ${BRX_DATA_DIR}/Resources/layouts/<Name>.json, where the resource map finds it by name.
file(GLOB BRX_LAYOUT_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.json)
foreach(layout IN LISTS BRX_LAYOUT_SOURCES)
  get_filename_component(layout_name ${layout} NAME)
  set(layout_out ${BRX_DATA_DIR}/Resources/layouts/${layout_name})
  add_custom_command(
    OUTPUT ${layout_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRX_DATA_DIR}/Resources/layouts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${layout} ${layout_out}
    DEPENDS ${layout}
    COMMENT "Layout ${layout_name}"
    VERBATIM)
  set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${layout_out})
endforeach()
