# Builds the default database from the SQL files, in name order.
get_filename_component(dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${dir}")
file(REMOVE "${OUT}.tmp")
foreach(f ${SQL_FILES})
  execute_process(COMMAND ${SQLITE3} -bail "${OUT}.tmp" INPUT_FILE "${f}"
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    file(REMOVE "${OUT}.tmp")
    message(FATAL_ERROR "${f}: ${err}")
  endif()
endforeach()
file(RENAME "${OUT}.tmp" "${OUT}")
