# Packs the program folder SOURCE into the zip ARCHIVE, leaving out what a run of the
# designer leaves behind there (log, temp, undo snapshots and instance lock).
file(REMOVE ${ARCHIVE})
get_filename_component(folder ${ARCHIVE} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/*)
list(REMOVE_ITEM entries log temp cloud)
foreach(keep log temp cloud)
  if(EXISTS ${SOURCE}/${keep})
    # The empty folders the designer expects still go in.
    list(APPEND entries ${keep}/.keep)
    file(TOUCH ${SOURCE}/${keep}/.keep)
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ARCHIVE} --format=zip -- ${entries}
                WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot pack ${SOURCE} into ${ARCHIVE}")
endif()
