# Runs the artwork generator into a scratch folder and fails unless every
# file it writes (bitmaps and the click sound) equals the committed file
# under resources/ byte for byte.
#   cmake -DGENERATOR=<artwork> -DRESOURCES=<resources/> -DOUT=<scratch> -P check_reproduces.cmake
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${GENERATOR} ${OUT} OUTPUT_VARIABLE written RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the artwork generator failed: ${result}")
endif()
string(REGEX REPLACE "\n$" "" written "${written}")
string(REPLACE "\n" ";" written "${written}")
set(differing "")
foreach(path IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${path} ${RESOURCES}/${path}
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${path})
  endif()
endforeach()
list(LENGTH written count)
if(count EQUAL 0)
  message(FATAL_ERROR "the artwork generator wrote nothing")
endif()
if(differing)
  message(FATAL_ERROR "not reproduced from the generator (run it into resources/ and commit): ${differing}")
endif()
message(STATUS "${count} files reproduced")
