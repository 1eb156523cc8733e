# Small helpers shared by every layer's CMakeLists.txt.

# The compiler cache sees paths below the source tree as relative ones, so a
# clone in another folder hits what a build of the same sources left there.
# Precompiled headers need the two sloppinesses to be cached at all.
# Nothing in a compile command may name this machine's folders for that to
# hold: tests find the trees at run time (testsupport/main/test_dirs.h).
# Every compilation takes a precompiled header of 0.2-1 GB, which the cache
# hashed anew each time and, on a miss, preprocessed the whole text behind
# it once more: on an empty cache (a fresh machine) a target's eight
# compilations took 15.4-15.8 s through it against 12.1-12.6 s without.
# The inode cache hashes each header once while it stays unchanged, and the
# depend mode takes the includes from the compiler's own dependency file
# instead of a second preprocessing: 13.7-13.8 s (one core, three runs each).
# A build folder made before keeps the settings of its day unless they are
# set again here; a launcher of the user's own is left alone.
find_program(PEL_CCACHE ccache)
if(PEL_CCACHE AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "CCACHE_BASEDIR="))
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}
      CCACHE_SLOPPINESS=pch_defines,time_macros CCACHE_INODECACHE=true CCACHE_DEPEND=true ${PEL_CCACHE}
      CACHE STRING "" FORCE)
endif()

find_program(PEL_MOLD mold)
if(PEL_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

add_compile_options(-Wall -Wextra)
# GCC collects its garbage whenever its heap grows past a floor it takes
# from the machine's memory; a unity batch over a precompiled header passes
# that floor many times.  With the floor at 256 MB a batch compiles in 7-9 %
# less time for some 50-110 MB more memory (measured on batches of the
# reports and their tests at -O0); the code it writes is the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(--param=ggc-min-heapsize=262144)
endif()
# In a unity batch a test's fixture in an anonymous namespace is defined in
# an included file, which GCC warns about although nothing else can see it.
if(PEL_UNITY)
  add_compile_options(-Wno-subobject-linkage)
endif()

# Warnings are errors at a desk as in CI, so that a warning never lands and
# both compile with the same flags (and share the compiler cache).
option(PEL_WERROR "Treat compiler warnings as errors" ON)
if(PEL_WERROR)
  add_compile_options(-Werror)
endif()

# A build with sanitizers (e.g. "address,undefined") for the engine's tests.
set(PEL_SANITIZE "" CACHE STRING "Sanitizers to build with, e.g. address,undefined")
# Two checks of the undefined-behaviour sanitizer cost a fifth to a quarter
# of the sanitizer build's compile time and find nothing here that the rest
# does not: the use of a null pointer is reported by AddressSanitizer when
# it faults, and no code reads a number of several bytes through a cast
# pointer (the record codecs copy bytes), which is all the alignment check
# looks at.  Measured on two batches of the report and payroll-data units at
# -Og, one core: 4.8 s and 7.1 s with them, 3.9 s and 5.1 s without.
set(PEL_SANITIZE_EXCEPT "null,alignment" CACHE STRING "Checks of PEL_SANITIZE left out")
if(PEL_SANITIZE)
  # The sanitizers' instrumentation makes GCC's flow analysis warn inside
  # the standard library (std::regex, vector growth) about code that is fine;
  # the plain build keeps those warnings.
  add_compile_options(-fsanitize=${PEL_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all
                      -Wno-maybe-uninitialized -Wno-stringop-overflow)
  if(PEL_SANITIZE_EXCEPT)
    add_compile_options(-fno-sanitize=${PEL_SANITIZE_EXCEPT})
  endif()
  add_link_options(-fsanitize=${PEL_SANITIZE})
endif()

# pel_add_generator(<name> <source> [LIBS lib ...])
# A program the build runs to write shipped files.  Given PEL_HOST_TOOLS_DIR
# (a build folder of the same sources, as the sanitizer build of
# scripts/test is given the plain one), the program built there is run
# instead of building another copy.
set(PEL_HOST_TOOLS_DIR "" CACHE PATH "A build folder whose generators this build runs instead of building its own")
function(pel_add_generator name src)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  if(PEL_HOST_TOOLS_DIR)
    file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR})
    set(host ${PEL_HOST_TOOLS_DIR}/${rel}/${name})
    if(NOT EXISTS ${host})
      message(FATAL_ERROR "${host} is not built: build ${PEL_HOST_TOOLS_DIR} first")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${host})
    return()
  endif()
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE ${A_LIBS})
  set_property(GLOBAL APPEND PROPERTY PEL_SHIPPED_TARGETS ${name})
endfunction()

# pel_collect_sources(<out_var> [d1 d2 ...])
# Every .cpp below the listed sub-folders of the current folder (the whole
# folder when none is listed), re-checked at each build.
function(pel_collect_sources out_var)
  set(srcs)
  if(ARGN)
    foreach(d IN LISTS ARGN)
      file(GLOB_RECURSE s CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${d}/*.cpp)
      list(APPEND srcs ${s})
    endforeach()
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  set(${out_var} ${srcs} PARENT_SCOPE)
endfunction()

# pel_add_library(<target> [DIRS d1 d2 ...] [DEPS lib ...] [EXCLUDE regex ...])
# Collects every .cpp below the listed sub-folders of the current folder
# (the whole folder when DIRS is absent), leaving out tests/ folders and the
# sources that match an EXCLUDE pattern (a sub-folder built by another
# library, such as its windows' forms/).
function(pel_add_library name)
  cmake_parse_arguments(A "" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  pel_collect_sources(srcs ${A_DIRS})
  list(FILTER srcs EXCLUDE REGEX "/tests/")
  foreach(re IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${re}")
  endforeach()
  if(srcs)
    add_library(${name} ${PEL_LIBRARY_KIND} ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    # Nothing built here yet: an interface target keeps the layer order.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# What ctest tells every test of where the trees lie.
set(PEL_TEST_DIRS_ENV PEL_SOURCE_DIR=${PROJECT_SOURCE_DIR} PEL_BINARY_DIR=${PROJECT_BINARY_DIR}
    PEL_DFD_DIR=${PROJECT_BINARY_DIR}/suite/GLOBAL/WIN)

# pel_register_gtests(<target> [VAR=value ...])
# Registers a GoogleTest executable with CTest, one ctest test per test suite
# (`ctest -R <Suite>`), each with the trees' folders and the given variables
# in its environment.  A process per case spent more on starting Qt and
# reading the fixtures' files than most cases take to run; a suite's cases
# share their process as GoogleTest means them to.  The label is the target's
# name, so a run can leave out the programs another run covers.
# The tests' own code is compiled without optimisation: what they test is
# built as the rest of the build, and their own code costs more to optimise
# than it saves when they run.
set(PEL_TEST_CODE_FLAGS -O0 CACHE STRING "Compile options of the test executables' own sources")
function(pel_register_gtests name)
  target_compile_options(${name} PRIVATE ${PEL_TEST_CODE_FLAGS})
  set_property(GLOBAL APPEND PROPERTY PEL_GTEST_TARGETS ${name})
  set(env ${ARGN} ${PEL_TEST_DIRS_ENV})
  set(base ${CMAKE_CURRENT_BINARY_DIR}/${name})
  file(GENERATE OUTPUT ${base}_include.cmake CONTENT
"set(PEL_EXE [==[$<TARGET_FILE:${name}>]==])
set(PEL_SUITES_FILE [==[${base}_suites.cmake]==])
set(PEL_LABEL [==[${name}]==])
set(PEL_ENV [==[${env}]==])
set(PEL_CMAKE [==[${CMAKE_COMMAND}]==])
include([==[${PROJECT_SOURCE_DIR}/cmake/PelGtestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${base}_include.cmake)
endfunction()

# The sanitizer build of scripts/test links the tests' own code as the plain
# build compiled it (PEL_TEST_OBJECTS_FROM, a built plain folder of the same
# sources) against its instrumented libraries: the instrumentation is there
# to find faults in what the tests call, and compiling the tests a second
# time cost more than the libraries themselves.
set(PEL_TEST_OBJECTS_FROM "" CACHE PATH "A built folder of the same sources whose compiled test code this build links")
function(pel_reuse_test_objects)
  get_property(targets GLOBAL PROPERTY PEL_GTEST_TARGETS)
  set(paths)
  foreach(t IN LISTS targets)
    get_target_property(dir ${t} BINARY_DIR)
    file(RELATIVE_PATH rel ${PROJECT_BINARY_DIR} ${dir}/${t})
    list(APPEND paths ${rel})
    set(target_of_${rel} ${t})
  endforeach()
  # The objects are those of the plain build's unity batches: once they are
  # chosen again there, a file may sit in a batch this build does not link,
  # and its tests would go missing without a word.  So the plain build's
  # choice makes this build configure (and read the objects) again.
  if(EXISTS ${PEL_TEST_OBJECTS_FROM}/unity_groups.cmake)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${PEL_TEST_OBJECTS_FROM}/unity_groups.cmake)
  endif()
  find_program(PEL_NINJA NAMES ninja ninja-build REQUIRED)
  execute_process(COMMAND ${PEL_NINJA} -C ${PEL_TEST_OBJECTS_FROM} -t query ${paths}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PEL_TEST_OBJECTS_FROM} does not know the test programs: ${err}")
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  set(current "")
  set(in_inputs OFF)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*):$")
      set(current ${CMAKE_MATCH_1})
      set(objs_${current})
    elseif(line MATCHES "^  input:")
      set(in_inputs ON)
    elseif(line MATCHES "^  outputs:")
      set(in_inputs OFF)
    elseif(in_inputs AND line MATCHES "^    ([^| ][^ ]*\\.o)$")
      list(APPEND objs_${current} ${PEL_TEST_OBJECTS_FROM}/${CMAKE_MATCH_1})
    endif()
  endforeach()
  foreach(rel IN LISTS paths)
    set(t ${target_of_${rel}})
    if(NOT objs_${rel})
      message(FATAL_ERROR "${PEL_TEST_OBJECTS_FROM} has no compiled code of ${t}")
    endif()
    foreach(o IN LISTS objs_${rel})
      if(NOT EXISTS ${o})
        message(FATAL_ERROR "${o} is not built: build ${PEL_TEST_OBJECTS_FROM} first")
      endif()
    endforeach()
    set_target_properties(${t} PROPERTIES SOURCES "${objs_${rel}}" AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endforeach()
endfunction()

# pel_add_tests(<target> [DIRS d1 ...] [DEPS lib ...] [ENV VAR=value ...] [EXCLUDE regex ...])
# One GoogleTest executable from the tests/ folders below the listed
# sub-folders (or below the whole folder), registered test by test with CTest;
# EXCLUDE as for pel_add_library.
function(pel_add_tests name)
  if(NOT PEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "" "DIRS;DEPS;ENV;EXCLUDE" ${ARGN})
  pel_collect_sources(srcs ${A_DIRS})
  list(FILTER srcs INCLUDE REGEX "/tests/")
  foreach(re IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "${re}")
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} pel_testsupport_main GTest::gtest)
  pel_register_gtests(${name} ${A_ENV})
endfunction()

# Every target defined in `dir` and the folders below it.
function(pel_collect_targets out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pel_collect_targets(sub_targets ${sub})
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# With PEL_SHARED_LIBS an installed program (the tests install the suite
# into folders of their own and start it there) finds the suite's libraries
# where the build made them: installing would otherwise drop the build's
# search path and the program would not start.
function(pel_installed_find_shared_libraries)
  pel_collect_targets(targets ${PROJECT_SOURCE_DIR})
  set(dirs)
  set(linkers)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    if(type STREQUAL "SHARED_LIBRARY")
      get_target_property(dir ${t} BINARY_DIR)
      list(APPEND dirs ${dir})
      # No code tells export from import, and the <target>_EXPORTS macro
      # CMake defines would keep every library from sharing a precompiled
      # header with the others.
      set_target_properties(${t} PROPERTIES DEFINE_SYMBOL "")
    endif()
    if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
      list(APPEND linkers ${t})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  if(linkers)
    set_target_properties(${linkers} PROPERTIES INSTALL_RPATH "${dirs}")
  endif()
endfunction()

# shapelib reads and writes the dBase files (attendance imports, exports);
# it has no CMake package of its own: found by header and library.
find_path(PEL_SHAPELIB_INCLUDE_DIR shapefil.h REQUIRED)
find_library(PEL_SHAPELIB_LIBRARY shp REQUIRED)
if(NOT TARGET pel_shapelib)
  add_library(pel_shapelib INTERFACE IMPORTED GLOBAL)
  target_include_directories(pel_shapelib INTERFACE ${PEL_SHAPELIB_INCLUDE_DIR})
  target_link_libraries(pel_shapelib INTERFACE ${PEL_SHAPELIB_LIBRARY})
endif()
