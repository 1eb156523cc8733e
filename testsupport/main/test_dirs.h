#pragma once
// Where tests and benchmarks find the source tree, the build tree and the
// definition files the build generates.
//
// The folders are found when the test runs, never compiled in: a compile
// command that names a folder's absolute path makes every clone of the
// sources a stranger to the compiler cache.  ctest passes the folders in
// PEL_SOURCE_DIR, PEL_BINARY_DIR and PEL_DFD_DIR; a test binary started by
// hand finds its build tree above its own location (the folder that holds
// CMakeCache.txt) and the source tree named in that cache.
//
// Header only, so that the benchmarks, which have no test main, use it too.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace pel::testsupport {

namespace detail {

[[noreturn]] inline void no_folder(const char* what) {
  std::fprintf(stderr,
               "test folders: cannot find the %s; run the tests with ctest or set PEL_SOURCE_DIR, "
               "PEL_BINARY_DIR and PEL_DFD_DIR\n",
               what);
  std::abort();
}

inline std::string from_env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? std::string(v) : std::string();
}

inline std::string find_binary_dir() {
  std::error_code ec;
  auto dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  if (ec) return {};
  for (; !dir.empty(); dir = dir.parent_path()) {
    if (std::filesystem::exists(dir / "CMakeCache.txt", ec)) return dir.string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

inline std::string source_dir_from_cache(const std::string& binary_dir) {
  std::ifstream in(std::filesystem::path(binary_dir) / "CMakeCache.txt");
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) == 0) return line.substr(key.size());
  }
  return {};
}

}  // namespace detail

// The build tree: PEL_BINARY_DIR, else the folder of CMakeCache.txt above the
// running program.
inline const char* BinaryDir() {
  static const std::string dir = [] {
    std::string d = detail::from_env("PEL_BINARY_DIR");
    if (d.empty()) d = detail::find_binary_dir();
    if (d.empty()) detail::no_folder("build folder");
    return d;
  }();
  return dir.c_str();
}

// The source tree: PEL_SOURCE_DIR, else the one the build tree was made from.
inline const char* SourceDir() {
  static const std::string dir = [] {
    std::string d = detail::from_env("PEL_SOURCE_DIR");
    if (d.empty()) d = detail::source_dir_from_cache(BinaryDir());
    if (d.empty()) detail::no_folder("source folder");
    return d;
  }();
  return dir.c_str();
}

// The definition files the build generates, where the installed suite keeps
// them (GLOBAL/WIN of the suite laid out in the build tree).
inline const char* DfdDir() {
  static const std::string dir = [] {
    std::string d = detail::from_env("PEL_DFD_DIR");
    if (d.empty()) d = std::string(BinaryDir()) + "/suite/GLOBAL/WIN";
    return d;
  }();
  return dir.c_str();
}

// A path below the source tree or the build tree.
inline std::string SourcePath(const std::string& relative) { return std::string(SourceDir()) + "/" + relative; }
inline std::string BuiltPath(const std::string& relative) { return std::string(BinaryDir()) + "/" + relative; }

}  // namespace pel::testsupport

#define PEL_SOURCE_DIR (::pel::testsupport::SourceDir())
#define PEL_BINARY_DIR (::pel::testsupport::BinaryDir())
#define PEL_DFD_DIR (::pel::testsupport::DfdDir())
