# Precompiled headers (PEL_PCH): the standard library, GoogleTest, Qt's
# widgets and the engine's most included headers are parsed once instead of
# once a compilation.  A precompiled header is 80-240 MB, so targets
# compiled with the same flags share one:
# the first target of each kind of flags compiles it and the others of that
# kind reuse it (REUSE_FROM).  GCC refuses a header made with other flags
# (-Winvalid-pch, an error with PEL_WERROR), so a kind that was wrongly
# shared cannot pass unseen.  Only targets of two sources or more make one;
# a target of one source takes one another target made.
# The headers are named with angle brackets, so the generated wrapper names
# no folder of this machine and the compiler cache serves another clone.

# Everything a target's compilations get from itself and the libraries it
# links, as one text: the definitions and options of every target it reaches,
# and whether one of them asks for position-independent code.
function(pel_pch_flags_of target out closure extra)
  set(seen)
  set(queue ${target})
  set(flags)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(alias ${t} ALIASED_TARGET)
    if(alias)
      list(APPEND queue ${alias})
      continue()
    endif()
    foreach(p INTERFACE_COMPILE_DEFINITIONS INTERFACE_COMPILE_OPTIONS INTERFACE_POSITION_INDEPENDENT_CODE)
      get_target_property(v ${t} ${p})
      if(v)
        string(REPLACE ";" "," v "${v}")
        list(APPEND flags "${p}=${v}")
      endif()
    endforeach()
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(t STREQUAL target)
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
      foreach(p COMPILE_DEFINITIONS COMPILE_OPTIONS POSITION_INDEPENDENT_CODE)
        get_target_property(v ${t} ${p})
        if(v)
          # Our own macros (paths, menu names) appear in no system header,
          # so they do not keep two targets from sharing a header.
          list(FILTER v EXCLUDE REGEX "^(PEL|CELLVANE|TOSTREL)_")
        endif()
        if(v)
          string(REPLACE ";" "," v "${v}")
          list(APPEND flags "own ${p}=${v}")
        endif()
      endforeach()
    endif()
    foreach(l IN LISTS links)
      # A library linked privately ($<LINK_ONLY:x>) gives no flags.
      if(TARGET ${l})
        list(APPEND queue ${l})
      elseif(l MATCHES "::" AND NOT l MATCHES "^(CURL|ICU|OpenSSL|ZLIB|LibXml2|Cups|Fontconfig|nlohmann_json)::|^PkgConfig::(LIBZIP|LIBDEFLATE|LIBISAL|PODOFO)$")
        # A package's target found in a folder below this one (Qt, GTest)
        # is not seen from here: its name stands for its flags.  The
        # libraries that give no compile flags but their folders are left out; were one to
        # give some, GCC would refuse the shared header.
        list(APPEND flags "links ${l}")
      endif()
    endforeach()
  endwhile()
  list(REMOVE_DUPLICATES flags)
  # Qt's modules stand on each other (print support on widgets, widgets on
  # the GUI, the GUI on the core), so the lower ones a target links beside a
  # higher one add no flag of their own.  Print support adds only its
  # QT_PRINTSUPPORT_LIB, which no header of the shared header tests, so its
  # targets may take a header made without it; GCC refuses the other way
  # round (a macro the header was made with and the compilation lacks), so
  # such a target is told apart to be offered as a host last.
  set(${extra} 0 PARENT_SCOPE)
  if("links Qt6::PrintSupport" IN_LIST flags)
    list(REMOVE_ITEM flags "links Qt6::PrintSupport")
    list(APPEND flags "links Qt6::Widgets")
    set(${extra} 1 PARENT_SCOPE)
  endif()
  if("links Qt6::Widgets" IN_LIST flags)
    list(REMOVE_ITEM flags "links Qt6::Gui" "links Qt6::Core")
  elseif("links Qt6::Gui" IN_LIST flags)
    list(REMOVE_ITEM flags "links Qt6::Core")
  endif()
  list(REMOVE_DUPLICATES flags)
  list(SORT flags)
  get_target_property(type ${target} TYPE)
  set(${out} "${type};${flags}" PARENT_SCOPE)
  set(${closure} ${seen} PARENT_SCOPE)
endfunction()

function(pel_precompiled_headers)
  pel_collect_targets(targets ${PROJECT_SOURCE_DIR})
  get_property(tests GLOBAL PROPERTY PEL_GTEST_TARGETS)
  set(users 0)
  set(kinds 0)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    get_target_property(imported ${t} IMPORTED)
    if(imported OR NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(srcs ${t} SOURCES)
    list(FILTER srcs INCLUDE REGEX "\\.(cpp|cxx|cc)$")
    list(LENGTH srcs count)
    # A target of one source takes the header another target made with its
    # flags (GoogleTest, Qt's widgets and test library parsed once more cost
    # a third of such a file's compile time; the 93 compilations of such
    # libraries and their Qt glue took 229 s without one, 121 s with), but
    # makes none of its own, which would cost more than it saves.
    if(count LESS 1)
      continue()
    endif()
    set(reuse_only 0)
    if(count LESS 2)
      set(reuse_only 1)
    endif()
    # The sanitizer build links the plain build's test objects.
    if(t IN_LIST tests AND PEL_TEST_OBJECTS_FROM)
      continue()
    endif()
    pel_pch_flags_of(${t} flags closure extra)
    # The engine's most included headers go into the header of a target
    # that links their libraries (see pel_pch_records.h, pel_pch_master.h).
    if("pel_master" IN_LIST closure)
      set(tier _master)
    elseif("pel_records_dfd" IN_LIST closure)
      set(tier _records)
    else()
      set(tier "")
    endif()
    if(t IN_LIST tests)
      set(header <pel_pch_test${tier}.h>)
    else()
      set(header <pel_pch${tier}.h>)
    endif()
    string(MD5 pch_key_${t} "${header};${flags}")
    set(pch_header_${t} ${header})
    set(pch_closure_${t} ${closure})
    set(pch_flags_${t} "${flags}")
    # The fewer libraries a target reaches, the earlier it is offered as a
    # host: one that links no other target of its kind can host them all.
    list(LENGTH closure reach)
    # Those that only take one come after every target that may make one.
    list(APPEND eligible "${reuse_only}|${extra}|${reach}|${t}")
  endforeach()
  list(SORT eligible COMPARE NATURAL)
  foreach(entry IN LISTS eligible)
    string(REGEX MATCH "^[0-9]+" reuse_only "${entry}")
    string(REGEX REPLACE "^[0-9]+\\|[0-9]+\\|[0-9]+\\|" "" t "${entry}")
    set(key ${pch_key_${t}})
    set(header ${pch_header_${t}})
    set(flags "${pch_flags_${t}}")
    # A host that links this target would make the two wait on each other.
    set(host "")
    foreach(h IN LISTS pch_hosts_${key})
      if(NOT t IN_LIST pch_closure_${h})
        set(host ${h})
        break()
      endif()
    endforeach()
    if(reuse_only AND NOT host)
      continue()
    endif()
    target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch)
    # GCC 12 forgets that the standard library's code came from system
    # headers once it comes from a precompiled one, and reports std::string's
    # own inlined copies as out of bounds (at -O2 also as reads past their
    # end); these three flow warnings have no other use here than those
    # false reports (the sanitizer pass checks the bounds at run time).
    target_compile_options(${t} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
    if(host)
      target_precompile_headers(${t} REUSE_FROM ${host})
    else()
      # GCC takes a header only where every macro it was made with is
      # defined alike, so a target with macros of its own keeps its header
      # to itself.
      get_target_property(own_macros ${t} COMPILE_DEFINITIONS)
      if(NOT own_macros)
        list(APPEND pch_hosts_${key} ${t})
      endif()
      target_precompile_headers(${t} PRIVATE ${header})
      if(PEL_PCH_DEBUG)
        message(STATUS "pch kind ${t}: ${header};${flags}")
      endif()
      math(EXPR kinds "${kinds} + 1")
    endif()
    math(EXPR users "${users} + 1")
  endforeach()
  message(STATUS "precompiled headers: ${kinds} for ${users} targets")
endfunction()
