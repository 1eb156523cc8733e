# The check for functions no shipped program reaches (scripts/check-unreached):
# the build writes the list of compiled objects it reads, the libraries'
# ("lib") and those of the shipped programs, shared libraries and build-time
# generators ("root"), and ctest runs the check over them.  The test
# libraries and the demo tools (which lay a sample company with the tests'
# fixtures) are neither.
set(PEL_UNREACHED_NOT_SHIPPED_DIRS testsupport samples programs/shots tools/democompany)

# Only the whole suite tells: without the windows (PEL_BUILD_GUI off, as the
# sanitizer build of scripts/test is) most of the engine has no caller.
function(pel_unreached_check)
  if(NOT PEL_BUILD_TESTS OR NOT PEL_BUILD_GUI OR PEL_SANITIZE OR NOT Python3_Interpreter_FOUND)
    return()
  endif()
  pel_collect_targets(targets ${PROJECT_SOURCE_DIR})
  get_property(gtests GLOBAL PROPERTY PEL_GTEST_TARGETS)
  get_property(shipped GLOBAL PROPERTY PEL_SHIPPED_TARGETS)
  set(lines)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    set(not_shipped OFF)
    foreach(d IN LISTS PEL_UNREACHED_NOT_SHIPPED_DIRS)
      if(rel STREQUAL d OR rel MATCHES "^${d}/")
        set(not_shipped ON)
      endif()
    endforeach()
    if(not_shipped OR t IN_LIST gtests OR rel MATCHES "(^|/)tests(/|$)")
      continue()
    endif()
    # The tests' builds make the suite's own libraries shared ones
    # (PEL_SHARED_LIBS): they are libraries all the same, unlike the two
    # shared libraries the suite ships.
    if(type STREQUAL "STATIC_LIBRARY" OR (type STREQUAL "SHARED_LIBRARY" AND PEL_SHARED_LIBS AND t MATCHES "^pel_"))
      set(kind lib)
    elseif(t IN_LIST shipped OR type STREQUAL "SHARED_LIBRARY")
      set(kind root)
    else()
      continue()
    endif()
    string(APPEND lines "${kind}\t${t}\t$<JOIN:$<TARGET_OBJECTS:${t}>,\n${kind}\t${t}\t>\n")
  endforeach()
  set(list_file ${PROJECT_BINARY_DIR}/unreached_objects.txt)
  file(GENERATE OUTPUT ${list_file} CONTENT "${lines}")
  add_test(NAME CheckUnreached
           COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-unreached
                   --objects ${list_file} --compile-commands ${PROJECT_BINARY_DIR}/compile_commands.json
                   --source-dir ${PROJECT_SOURCE_DIR})
endfunction()
