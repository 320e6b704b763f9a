# The data tables: content/tables/<name>.tsv -> <BRX_TABLES_OUTPUT_DIR>/<name>.bytes
# through tools/tablec. A table whose source is not there yet is skipped.
if(NOT DEFINED BRX_TABLES_OUTPUT_DIR)
  set(BRX_TABLES_OUTPUT_DIR ${BRX_DATA_DIR}/Resources/data)
endif()
foreach(table skill maxskill adreward)
  set(source ${CMAKE_CURRENT_LIST_DIR}/${table}.tsv)
  if(NOT EXISTS ${source})
    message(STATUS "content: ${table}.tsv not written yet; table \"${table}\" skipped")
    continue()
  endif()
  set(output ${BRX_TABLES_OUTPUT_DIR}/${table}.bytes)
  add_custom_command(
    OUTPUT ${output}
    COMMAND $<TARGET_FILE:tablec> ${table} ${source} ${output}
    DEPENDS tablec ${source}
    COMMENT "Compiling table ${table}"
    VERBATIM)
  set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${output})
endforeach()
