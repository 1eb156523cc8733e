# The unity batches of every target, chosen by cmake/unity_groups.py from the
# sources' text: two files share a batch only when nothing one keeps to itself
# (anonymous namespace, static, macros) is named in the other.  The batches
# are files of our own rather than CMake's unity build, whose batch files
# name their members by absolute path and so differ in every clone.

function(pel_unity_groups)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  pel_collect_targets(targets ${PROJECT_SOURCE_DIR})
  set(manifest "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    get_target_property(src_dir ${t} SOURCE_DIR)
    set(abs "")
    foreach(s IN LISTS srcs)
      if(s MATCHES "\\$<")
        list(APPEND abs "${s}")
      elseif(IS_ABSOLUTE "${s}")
        list(APPEND abs "${s}")
      else()
        list(APPEND abs "${src_dir}/${s}")
      endif()
    endforeach()
    # The compilation AUTOMOC adds of the target's moc files goes into one of
    # its batches too: compiled alone it parses Qt's headers once more.
    get_target_property(automoc ${t} AUTOMOC)
    set(mocs "")
    if(automoc)
      get_target_property(autogen_dir ${t} AUTOGEN_BUILD_DIR)
      if(NOT autogen_dir)
        get_target_property(bin_dir ${t} BINARY_DIR)
        set(autogen_dir ${bin_dir}/${t}_autogen)
      endif()
      set(mocs ${autogen_dir}/mocs_compilation.cpp)
    endif()
    string(APPEND manifest "${t}\t${src_dir}\t${abs}\t${mocs}\n")
  endforeach()
  set(manifest_file ${PROJECT_BINARY_DIR}/unity_manifest.txt)
  set(groups_file ${PROJECT_BINARY_DIR}/unity_groups.cmake)
  file(WRITE ${manifest_file} "${manifest}")
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py
            ${manifest_file} ${groups_file} ${PEL_UNITY_BATCH} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/unity
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "unity batches could not be chosen: ${err}")
  endif()
  string(STRIP "${out}" out)
  message(STATUS "${out}")
  include(${groups_file})

  # The batches fit the sources as they were at configure time.  Whenever a
  # source changes, the build chooses them again before it compiles anything;
  # should they differ, it fails and the next build configures again.
  set(stamp ${PROJECT_BINARY_DIR}/unity_check.stamp)
  if(NOT EXISTS ${stamp}.regroup)
    file(WRITE ${stamp}.regroup "")
  endif()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${stamp}.regroup)
  set(watched ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py)
  foreach(t IN LISTS targets)
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
        get_target_property(srcs ${t} SOURCES)
        get_target_property(src_dir ${t} SOURCE_DIR)
        foreach(x IN LISTS srcs)
          if(NOT IS_ABSOLUTE "${x}")
            set(x "${src_dir}/${x}")
          endif()
          if(x MATCHES "\\.(cpp|cc)$" AND x MATCHES "^${PROJECT_SOURCE_DIR}/" AND EXISTS "${x}")
            list(APPEND watched "${x}")
          endif()
        endforeach()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES watched)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/cmake/unity_groups.py --check
            ${manifest_file} ${groups_file} ${PEL_UNITY_BATCH} ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/unity ${stamp}
    DEPENDS ${watched}
    COMMENT "Checking the unity batches against the sources"
    VERBATIM)
  add_custom_target(pel_unity_check DEPENDS ${stamp})
  foreach(t IN LISTS targets)
    if(TARGET ${t})
      get_target_property(type ${t} TYPE)
      if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
        add_dependencies(${t} pel_unity_check)
      endif()
    endif()
  endforeach()
endfunction()
