# Precompiled headers (PEL_PCH, off by default): the standard library, GoogleTest and Qt's widgets are
# parsed once a target instead of once a compilation.  Only targets of two
# sources or more take one: for a single file the header costs what it saves.
# The headers are named with angle brackets, so the generated wrapper names
# no folder of this machine and the compiler cache serves another clone.
function(pel_precompiled_headers)
  pel_collect_targets(targets ${PROJECT_SOURCE_DIR})
  get_property(tests GLOBAL PROPERTY PEL_GTEST_TARGETS)
  set(n 0)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.(cpp|cxx|cc)$")
    list(LENGTH srcs count)
    if(count LESS 2)
      continue()
    endif()
    if(t IN_LIST tests)
      # The sanitizer build links the plain build's test objects.
      if(PEL_TEST_OBJECTS_FROM)
        continue()
      endif()
      set(header <pel_pch_test.h>)
    else()
      set(header <pel_pch.h>)
    endif()
    target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
    # GCC 12 forgets that the standard library's code came from system
    # headers once it comes from a precompiled one, and reports std::string's
    # own inlined copies as out of bounds; these two flow warnings have no
    # other use here than those false reports (the sanitizer pass checks the
    # bounds at run time).
    target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
    target_precompile_headers(${t} PRIVATE ${header})
    math(EXPR n "${n} + 1")
  endforeach()
  message(STATUS "precompiled headers: ${n} targets")
endfunction()
