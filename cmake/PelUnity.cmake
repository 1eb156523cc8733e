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
    string(APPEND manifest "${t}\t${src_dir}\t${abs}\n")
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
endfunction()
