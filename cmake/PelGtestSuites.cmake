# Run by ctest (from the include file pel_register_gtests writes): registers
# each test suite of one GoogleTest executable as one ctest test, named after
# the suite, its cases run in one process.  The list is made again whenever
# the executable is newer than it.
#
# Given: PEL_EXE, PEL_SUITES_FILE, PEL_LABEL, PEL_ENV (the tests' environment),
# PEL_CMAKE.

if(NOT EXISTS "${PEL_EXE}")
  add_test("${PEL_LABEL}_NOT_BUILT" "${PEL_LABEL}_NOT_BUILT")
  return()
endif()

if(NOT EXISTS "${PEL_SUITES_FILE}" OR NOT "${PEL_SUITES_FILE}" IS_NEWER_THAN "${PEL_EXE}"
   OR NOT "${PEL_SUITES_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_LIST_FILE}")
  execute_process(COMMAND "${PEL_EXE}" --gtest_list_tests
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE rc TIMEOUT 120)
  if(NOT rc EQUAL 0)
    # A test program that cannot even list its cases is a failed test, not
    # a quietly missing one.
    string(REPLACE "]==]" "] ==]" errors "${errors}")
    file(WRITE "${PEL_SUITES_FILE}"
         "add_test([==[${PEL_LABEL}_CANNOT_LIST]==] \"${PEL_CMAKE}\" -E false)\n"
         "message(WARNING [==[${PEL_EXE} --gtest_list_tests failed (${rc}): ${errors}]==])\n")
  else()
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    set(suites)
    set(suite "")
    set(enabled 0)
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.")
        if(suite AND enabled)
          list(APPEND suites "${suite}")
        endif()
        set(suite "${CMAKE_MATCH_1}")
        set(enabled 0)
        if(suite MATCHES "(^|/)DISABLED_")
          set(suite "")
        endif()
      elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
        if(NOT CMAKE_MATCH_1 MATCHES "^DISABLED_")
          set(enabled 1)
        endif()
      endif()
    endforeach()
    if(suite AND enabled)
      list(APPEND suites "${suite}")
    endif()
    set(content "")
    foreach(s IN LISTS suites)
      string(APPEND content
        "add_test([==[${s}]==] [==[${PEL_EXE}]==] [==[--gtest_filter=${s}.*]==])\n"
        "set_tests_properties([==[${s}]==] PROPERTIES ENVIRONMENT [==[${PEL_ENV}]==]"
        " LABELS [==[${PEL_LABEL}]==] TIMEOUT 900"
        " SKIP_RETURN_CODE 77)\n")
    endforeach()
    file(WRITE "${PEL_SUITES_FILE}" "${content}")
  endif()
endif()
include("${PEL_SUITES_FILE}")
