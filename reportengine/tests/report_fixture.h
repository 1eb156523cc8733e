#pragma once
// Small definitions for the layout and writer tests: element lines built
// from a few numbers, and a report fed with rows.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "reportengine/canvas/PravelCanvas.h"
#include "reportengine/run/TSestava.h"

namespace pel::reportengine::testing {

// A text-kind element line; flags are the alignment and text flags.
inline std::string TextLine(const std::string& section, int kind, const std::string& ident, int left, int top,
                            int width, int height, const std::string& text = "", int flags = 0,
                            int element_flags = 0, const std::string& font = "Arial", int size = 10,
                            int style = 0) {
  return section + "," + std::to_string(kind) + "," + ident + "," + std::to_string(left) + "," +
         std::to_string(top) + "," + std::to_string(width) + "," + std::to_string(height) + "," + font + "," +
         std::to_string(size) + ",0," + std::to_string(style) + "," + std::to_string(flags) + "," +
         std::to_string(element_flags) + ",238,\"" + text + "\",0,0,0,\"\",0,\"\"";
}

// The page line with no margins: the printable area is width x height.
inline std::string PageLine(int width, int height, int columns = 1, int gap = 0) {
  return "I,2,0," + std::to_string(width) + "," + std::to_string(height) + ",0,0,0,0," + std::to_string(columns) +
         "," + std::to_string(gap);
}

inline std::string SectionLine(int section, int height, int flags = 0) {
  return "I,3," + std::to_string(section) + ",1," + std::to_string(height) + "," + std::to_string(flags);
}

// The texts of the text elements of a page, top to bottom.
struct Placed {
  std::string text;
  int left, top, height;
};
inline std::vector<Placed> PlacedTexts(const TSestVystup& o, int page) {
  std::vector<Placed> v;
  for (const auto& e : o.Page(page).Elements()) {
    std::string t;
    if (e->lines)
      for (int i = e->first_line; i <= e->last_line; ++i) t += e->lines->Line(i).Text();
    v.push_back(Placed{t, e->left, e->top, e->height});
  }
  return v;
}

inline const Placed* Find(const std::vector<Placed>& v, const std::string& text) {
  for (const auto& p : v)
    if (p.text == text) return &p;
  return nullptr;
}

// The rows 1..n with the number as text in field 0 and "Jméno n" in field 1.
inline std::vector<std::vector<std::string>> NumberedRows(int n) {
  std::vector<std::vector<std::string>> rows;
  for (int i = 1; i <= n; ++i) rows.push_back({std::to_string(i), "Jméno " + std::to_string(i)});
  return rows;
}

// The descriptors of this process open on a regular file that has no name
// any more, as the file an output keeps its packed pages in.
inline std::set<int> UnnamedFiles() {
  std::set<int> fds;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    const std::string target = std::filesystem::read_symlink(e.path(), ec).string();
    const std::string gone = " (deleted)";
    if (ec || target.size() < gone.size() || target.compare(target.size() - gone.size(), gone.size(), gone) != 0)
      continue;
    const int fd = std::stoi(e.path().filename().string());
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) fds.insert(fd);
  }
  return fds;
}

// Those of them opened since `before` was taken.
inline std::vector<int> UnnamedFilesSince(const std::set<int>& before) {
  std::vector<int> made;
  for (int fd : UnnamedFiles())
    if (!before.count(fd)) made.push_back(fd);
  return made;
}

// What befalls a file of packed pages under its output: cut short at three
// quarters of its bytes, a byte of the last page changed, or gone (its
// descriptor no longer reads anything). False when the file could not be
// damaged.
enum class TFileDamage { kCut, kByteChanged, kGone };
inline bool DamageFile(int fd, TFileDamage damage) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < 8) return false;
  switch (damage) {
    case TFileDamage::kCut: return ::ftruncate(fd, st.st_size * 3 / 4) == 0;
    case TFileDamage::kByteChanged: {
      const off_t at = st.st_size - 2;
      unsigned char b = 0;
      if (::pread(fd, &b, 1, at) != 1) return false;
      b ^= 0x5a;
      return ::pwrite(fd, &b, 1, at) == 1;
    }
    case TFileDamage::kGone: {
      const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
      const bool done = nothing >= 0 && ::dup2(nothing, fd) == fd;
      if (nothing >= 0) ::close(nothing);
      return done;
    }
  }
  return false;
}

}  // namespace pel::reportengine::testing
