# The common text table: content/text/CommonStr.tsv -> <BRX_TABLES_OUTPUT_DIR>/CommonStr.bytes
# through tools/textc. Skipped while the source is not there yet.
if(NOT DEFINED BRX_TABLES_OUTPUT_DIR)
  set(BRX_TABLES_OUTPUT_DIR ${BRX_DATA_DIR}/Resources/data)
endif()
set(BRX_COMMONSTR_SOURCE ${CMAKE_CURRENT_LIST_DIR}/CommonStr.tsv)
if(EXISTS ${BRX_COMMONSTR_SOURCE})
  set(BRX_COMMONSTR_OUTPUT ${BRX_TABLES_OUTPUT_DIR}/CommonStr.bytes)
  add_custom_command(
    OUTPUT ${BRX_COMMONSTR_OUTPUT}
    COMMAND $<TARGET_FILE:textc> ${BRX_COMMONSTR_SOURCE} ${BRX_COMMONSTR_OUTPUT}
    DEPENDS textc ${BRX_COMMONSTR_SOURCE}
    COMMENT "Compiling the common text table"
    VERBATIM)
  set(BRX_CONTENT_OUTPUTS ${BRX_CONTENT_OUTPUTS} ${BRX_COMMONSTR_OUTPUT})
else()
  message(STATUS "content: CommonStr.tsv not written yet; text table skipped")
endif()
