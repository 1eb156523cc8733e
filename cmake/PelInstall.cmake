# The installed suite: `cmake --install <build> --prefix <root>` lays out the
# tree the programs expect below <root>.  The programs find the suite root
# from their own place in it (KOVRA/<year>/MZDY/Win/Pelmora,
# KOVRA/<year>/MZDY/EXE/Gorvax), so nothing installed names <root> itself:
# "_ParamStr0.txt" is a setting of one installation written by hand, and the
# data folder (KOVRA/DATA/...) belongs to the users, not to the installation.

# The suite's year is the program year of the start code; read it from the
# one place that states it so that the folders and the programs agree.
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/base/start/TParamSpust_obj.h pel_year_line
     REGEX "kProcessingYear = [0-9]+;")
string(REGEX MATCH "[0-9][0-9][0-9][0-9]" PEL_SUITE_YEAR "${pel_year_line}")
if(NOT PEL_SUITE_YEAR)
  message(FATAL_ERROR "The program year was not found in base/start/TParamSpust_obj.h")
endif()

set(PEL_INSTALL_YEAR_DIR KOVRA/${PEL_SUITE_YEAR})
set(PEL_INSTALL_PAYROLL_WIN_DIR ${PEL_INSTALL_YEAR_DIR}/MZDY/Win)
set(PEL_INSTALL_PAYROLL_EXE_DIR ${PEL_INSTALL_YEAR_DIR}/MZDY/EXE)
set(PEL_INSTALL_GLOBAL_WIN_DIR ${PEL_INSTALL_YEAR_DIR}/GLOBAL/WIN)
set(PEL_INSTALL_GLOBAL_EXE_DIR ${PEL_INSTALL_YEAR_DIR}/GLOBAL/EXE)

# The program folders of the year, also those nothing is installed into yet:
# the start-up looks for its tables and helpers there.
foreach(dir GLOBAL/WIN GLOBAL/TAB GLOBAL/EXE MZDY/Win MZDY/EXE)
  install(DIRECTORY DESTINATION ${PEL_INSTALL_YEAR_DIR}/${dir})
endforeach()

# The data-field definition files written by dfdgen at build time.
install(DIRECTORY ${CMAKE_BINARY_DIR}/suite/GLOBAL/WIN/ DESTINATION ${PEL_INSTALL_GLOBAL_WIN_DIR}
        FILES_MATCHING PATTERN "*.DFD")

# The empty lock files the installation ships in GLOBAL/WIN; the start-up
# copies them beside the period's data files.  An existing one is left as it
# is, so that installing over a suite in use does not touch a held file.
set(PEL_SHIPPED_LOCK_FILES
  # the same names as TParamSpust_obj::ShippedLockFileNames()
  MZ_PARAM.LCK MZ_KMEN.LCK MZ_KMARC.LCK MZ_ROZPD.LCK MZ_MESP.LCK MZ_DPN.LCK MZ_DPN25.LCK
  GDPRLOG.LCK ZUQ.LCK MZ_ZMKMA.LCK PARPOS.LCK WP_KMEN.LCK WP_KMARC.LCK)
install(CODE "
  set(pel_lock_dir \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${PEL_INSTALL_GLOBAL_WIN_DIR}\")
  foreach(f ${PEL_SHIPPED_LOCK_FILES})
    if(NOT EXISTS \"\${pel_lock_dir}/\${f}\")
      message(STATUS \"Installing: \${pel_lock_dir}/\${f}\")
      file(TOUCH \"\${pel_lock_dir}/\${f}\")
    endif()
  endforeach()")

# pel_install_program(<target> <folder>): a program into its folder of the
# installed suite.
function(pel_install_program target folder)
  set_property(GLOBAL APPEND PROPERTY PEL_SHIPPED_TARGETS ${target})
  install(TARGETS ${target} RUNTIME DESTINATION ${folder})
endfunction()
