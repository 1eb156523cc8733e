/*
 * Works on files and folders whose paths may use either separator and whose lists are joined with
 * "\r". Paths pass through NativePath before they reach the system, and wildcards are resolved by
 * enumerate and ExpandPathList. File contents are copied by copy_file_safely, which fills a
 * temporary file beside the target and lets publish give it the final name, so a failed copy
 * leaves an old target as it was. The checked, masked and shell-like operations are layers over it
 * that add questions, messages and progress through the dialog host. Messages and progress bars
 * need that host; results come back as booleans or codes, except that FileToBase64 throws.
 */
#include "core/files/file_utils.h"

#include "core/files/base64.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "platform/files/unique_fd.h"

namespace pel::core {
namespace fs = std::filesystem;

// Only the separators change; a drive letter in the path is not mapped to a folder here.
std::string NativePath(std::string_view path) {
  std::string s(path);
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

// An empty folder stays empty and so keeps meaning the current folder; adding the slash would make
// it the file system's root. For example "data\in" becomes "data/in/".
std::string FolderPath(std::string_view folder) {
  std::string s = NativePath(folder);
  if (!s.empty() && s.back() != '/') s.push_back('/');
  return s;
}

namespace {

// ---- messages ---------------------------------------------------------------

void inform(const std::string& caption, const std::string& text, char kind = 'E') {
  platform::dialog_host().show_message(
      platform::Message{caption, text, kind, platform::MessageStyle::InformForm});
}

bool ask_yes_no(const std::string& caption, const std::string& text, bool default_yes) {
  const auto answer = platform::dialog_host().ask(
      platform::Message{caption, text, 'Q', platform::MessageStyle::InformForm},
      platform::Buttons::YesNo, default_yes ? platform::Answer::Yes : platform::Answer::No);
  // Anything other than Yes counts as a refusal, including an answer that is neither button.
  return answer == platform::Answer::Yes;
}

// A progress bar of the dialog host, gone on every path out.
class ProgressBar {
 public:
  ProgressBar(const std::string& caption, long minimum, long maximum)
      : handle_(platform::dialog_host().progress_begin(caption, minimum, maximum)) {}
  ~ProgressBar() { close(); }
  // A copy would hold the same handle and end the bar a second time.
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  void step(const std::string& text, long position) {
    if (open_) platform::dialog_host().progress_step(handle_, text, position);
  }
  // May be called early, for instance before a message is shown; open_ then makes the destructor's
  // call and later steps do nothing.
  void close() {
    if (open_) platform::dialog_host().progress_end(handle_);
    open_ = false;
  }

 private:
  int handle_;
  bool open_ = true;
};

void process_events() { platform::dialog_host().process_events(); }

// ---- paths ------------------------------------------------------------------

bool is_sep(char c) { return c == '/' || c == '\\'; }

// A lone "/" survives, since an empty text would mean the current folder. "a/b//" gives "a/b".
std::string strip_trailing_seps(std::string_view path) {
  std::string s = NativePath(path);
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

bool has_wildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// Folder part (with its "/", possibly empty) and last component.
std::pair<std::string, std::string> split_last(std::string_view path) {
  const std::string s = NativePath(path);
  const auto pos = s.rfind('/');
  if (pos == std::string::npos) return {std::string(), s};
  return {s.substr(0, pos + 1), s.substr(pos + 1)};
}

fs::path to_path(std::string_view path) { return fs::path(NativePath(path)); }

// An empty list has no items. Without this test the result would depend on how TSplitString treats
// an empty text.
std::vector<std::string> split_list(std::string_view list) {
  std::vector<std::string> items;
  if (list.empty()) return items;
  for (std::string& item : TSplitString(U'\r', list)) items.push_back(std::move(item));
  return items;
}

// Empty items are dropped, so the joined text has no doubled or leading "\r" that would be split
// into blank paths later.
std::string join_list(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) {
    if (item.empty()) continue;
    if (!out.empty()) out.push_back('\r');
    out += item;
  }
  return out;
}

// ---- masks --------------------------------------------------------------------

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Length of the UTF-8 sequence starting at s[i] (1 for a stray byte).
std::size_t char_len(std::string_view s, std::size_t i) {
  std::size_t j = i;
  (void)utf8_next(s, j);
  return j - i;
}

// Walks mask and name together and recurses only at a "*", trying each possible end of the part
// the star covers. With "a*c" and "abcc" the star first covers "b", which leaves a "c" over, then
// "bc", which fits to the end. Letters are compared without case for ASCII only; accented letters
// must be the same bytes.
bool match_from(std::string_view mask, std::size_t m, std::string_view name, std::size_t n) {
  while (m < mask.size()) {
    const char c = mask[m];
    if (c == '*') {
      while (m < mask.size() && mask[m] == '*') ++m;
      if (m == mask.size()) return true;
      // Steps by whole UTF-8 characters, so that a following "?" starts on a character and not in
      // the middle of one. At the end of the name there is no character to measure, and the step
      // of 1 ends the loop.
      for (std::size_t k = n; k <= name.size(); k += (k < name.size() ? char_len(name, k) : 1))
        if (match_from(mask, m, name, k)) return true;
      return false;
    }
    if (n >= name.size()) return false;
    if (c == '?') {
      n += char_len(name, n);
      ++m;
      continue;
    }
    if (fold(c) != fold(name[n])) return false;
    ++m;
    ++n;
  }
  return n == name.size();
}

// "*.*" means every name, as in DOS, also one without a dot. Taken literally by match_from it
// would leave out "README".
bool mask_matches(std::string_view mask, std::string_view name) {
  if (mask == "*.*" || mask == "*") return true;
  return match_from(mask, 0, name, 0);
}

// For a link to a folder both flags are set, because is_directory follows links. Code that
// descends has to look at link as well.
struct Entry {
  std::string name;
  bool folder = false;
  bool link = false;
};

// The entries of a folder matching a mask; "." and ".." never appear.
std::vector<Entry> enumerate(std::string_view folder, std::string_view mask) {
  // A folder that is missing or cannot be read gives an empty list, just like one without matches;
  // callers that must tell these apart test the folder first. The order is the directory's own and
  // is not sorted.
  std::vector<Entry> out;
  std::error_code ec;
  const fs::path dir = folder.empty() ? fs::path(".") : to_path(folder);
  fs::directory_iterator it(dir, ec);
  if (ec) return out;
  std::size_t count = 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    if (++count % 100 == 0) process_events();
    std::string name = it->path().filename().string();
    if (!mask_matches(mask, name)) continue;
    // A separate error code, so that an entry whose type cannot be read is still listed, as a
    // plain file, and does not end the loop.
    std::error_code e2;
    Entry e;
    e.name = std::move(name);
    e.link = it->is_symlink(e2);
    e.folder = it->is_directory(e2);
    out.push_back(std::move(e));
  }
  return out;
}

// An empty path gives false although an empty folder means the current one elsewhere. Callers
// therefore test for empty first or pass ".".
bool is_dir(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(to_path(path), ec);
}

// Follows links, so a link with a missing target is no file. Whatever exists and is not a
// directory counts, devices and pipes included.
bool is_file(std::string_view path) {
  std::error_code ec;
  const auto st = fs::status(to_path(path), ec);
  return !ec && fs::exists(st) && !fs::is_directory(st);
}

// Looks at the name itself without following a link. A link with a missing target therefore counts
// as taken, which matters before something is written under that name.
bool exists_any(std::string_view path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(to_path(path), ec));
}

// Equal text is enough even when nothing exists under the name. Otherwise the system compares the
// files themselves, so hard links and links to one file are the same file; if either is missing
// the answer is false.
bool same_file(std::string_view a, std::string_view b) {
  if (NativePath(a) == NativePath(b)) return true;
  std::error_code ec;
  return fs::equivalent(to_path(a), to_path(b), ec) && !ec;
}

// ---- copying --------------------------------------------------------------------

using Fd = platform::UniqueFd;

// Must be called straight after the failing system call, before anything else can change errno.
std::error_code last_error() { return {errno, std::generic_category()}; }

// Puts a finished temporary file at its final name. Without overwriting,
// an existing target (also one that appeared meanwhile) is an error.
std::error_code publish(const std::string& temp, const std::string& target, bool overwrite) {
  // Rename replaces the target in one step, so a reader sees the old file or the new one, never a
  // part. Without overwriting, link is used because it fails on an existing name, which rename
  // would replace. moved_by_rename passes the source itself as temp, so on success the first name
  // is gone in either case.
  if (overwrite) {
    if (::rename(temp.c_str(), target.c_str()) != 0) return last_error();
    return {};
  }
  if (::link(temp.c_str(), target.c_str()) == 0) {
    ::unlink(temp.c_str());
    return {};
  }
  if (errno == EEXIST) return last_error();
  // File systems without hard links (removable media): check, then rename.
  if (exists_any(target)) return std::make_error_code(std::errc::file_exists);
  if (::rename(temp.c_str(), target.c_str()) != 0) return last_error();
  return {};
}

// Copies a file's content, permissions and time stamp through a temporary
// file beside the target. A read-only target is not replaced unless asked.
std::error_code copy_file_safely(std::string_view source, std::string_view target, bool overwrite,
                                 bool replace_read_only = false) {
  // The order carries the guarantee: source and target are checked before anything is created, the
  // data goes to the temporary file, and the target's name is touched only in publish. On an error
  // before that the guard removes the temporary file. Mode, access time and modification time are
  // taken from the opened source, not from its name.
  const std::string src = NativePath(source);
  const std::string dst = NativePath(target);
  Fd in(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) return last_error();
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return last_error();
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  {
    struct stat tst {};
    // stat follows a link here, so the tests concern the file behind it. A target that is missing
    // needs no test.
    if (::stat(dst.c_str(), &tst) == 0) {
      if (!overwrite) return std::make_error_code(std::errc::file_exists);
      if (S_ISDIR(tst.st_mode)) return std::make_error_code(std::errc::is_a_directory);
      if (!replace_read_only && (tst.st_mode & S_IWUSR) == 0)
        return std::make_error_code(std::errc::permission_denied);
    }
  }
  const auto [folder, name] = split_last(dst);
  // The temporary file must lie in the target's folder, because rename and link do not work across
  // file systems. A target "/d/a.txt" gives "/d/.a.txt.XXXXXX", whose last six characters mkostemp
  // replaces with a unique ending.
  std::string temp = (folder.empty() ? std::string("./") : folder) + "." + name + ".XXXXXX";
  Fd out(::mkostemp(temp.data(), O_CLOEXEC));
  if (out.get() < 0) return last_error();
  bool keep = false;
  // Holds references, so it sees the name mkostemp filled in and the value of keep at the time of
  // return.
  struct TempGuard {
    const std::string& path;
    bool& keep;
    ~TempGuard() {
      if (!keep) ::unlink(path.c_str());
    }
  } guard{temp, keep};

  std::array<char, 1 << 16> buffer{};
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    if (got == 0) break;
    ssize_t done = 0;
    // write may take fewer bytes than offered, so the rest is offered again from where it stopped.
    // An interrupted call is repeated and is no error.
    while (done < got) {
      const ssize_t put = ::write(out.get(), buffer.data() + done, static_cast<size_t>(got - done));
      if (put < 0) {
        if (errno == EINTR) continue;
        return last_error();
      }
      done += put;
    }
  }
  ::fchmod(out.get(), st.st_mode & 07777);
  // The times are set after the last write, which would otherwise move the modification time
  // again.
  const std::array<timespec, 2> times = {st.st_atim, st.st_mtim};
  ::futimens(out.get(), times.data());
  // The data must be on the disk before the file gets its final name; otherwise a crash could
  // leave the new name with incomplete content.
  if (::fsync(out.get()) != 0) return last_error();
  // Some file systems, network ones above all, report a failed write only on closing, so this
  // result is checked before publishing.
  if (out.close() != 0) return last_error();
  if (auto ec = publish(temp, dst, overwrite)) return ec;
  // After publishing, the temporary name no longer exists and the guard has nothing left to
  // remove.
  keep = true;
  return {};
}

// The answer is whether the folder is there afterwards, not what create_data_folders returned. So
// a folder made meanwhile by another program is a success too. Empty means the current folder and
// needs no work.
bool make_folder(std::string_view folder) {
  if (folder.empty()) return true;
  std::error_code ec;
  const fs::path p = to_path(folder);
  if (fs::is_directory(p, ec)) return true;
  (void)platform::create_data_folders(p.string());
  return fs::is_directory(p, ec);
}

// The folder part of a path for forcing: up to its last separator, leaving
// out a bare root or drive ("C:\", "/").
std::string folder_to_force(std::string_view path) {
  const std::string s = NativePath(path);
  const auto pos = s.rfind('/');
  if (pos == std::string::npos || pos < 2) return {};
  return s.substr(0, pos + 1);
}

std::string trim(std::string_view s) { return TrimSpaces(s); }

// With an empty folder the name stands alone and is relative to the current folder. A "/" in front
// would move it to the root.
std::string join_path(std::string_view folder, std::string_view name) {
  if (folder.empty()) return std::string(name);
  return FolderPath(folder) + std::string(name);
}

}  // namespace

bool MatchesFileMask(std::string_view mask, std::string_view name) {
  return mask_matches(mask, name);
}

// ---- names and lists -----------------------------------------------------------------

std::string ExtractListFileName(std::string_view path_list) {
  // Keeps one name for each item, in the order of the list: "C:\a.txt\rD:\b.txt" gives
  // "a.txt\rb.txt". An item that ends in a separator adds an empty name.
  if (path_list.empty()) {
    inform("Chyba", "Nebyl určen soubor (ExtractListFileName)");
    return {};
  }
  std::string joined;
  bool first = true;
  for (const std::string& item : split_list(path_list)) {
    joined += (first ? "" : "\r") + split_last(item).second;
    first = false;
  }
  return joined;
}

// The two lists run in parallel: folders[i] belongs to names[i]. A folder keeps its closing "/",
// so joining both gives the path back, with forward slashes.
PathListParts SplitPathListFoldersNames(std::string_view path_list) {
  PathListParts parts;
  for (const std::string& item : split_list(path_list)) {
    auto [folder, name] = split_last(item);
    parts.folders.push_back(std::move(folder));
    parts.names.push_back(std::move(name));
  }
  return parts;
}

// Splitting off the folder first keeps a dot in a folder's name from being taken for the
// extension. The last dot counts: "d.1/a.tar.gz" with "_x" gives "d.1/a.tar_x.gz", and "d.1/a"
// gives "d.1/a_x". A blank path or one without a file name comes back unchanged.
std::string AddSuffixBeforeExt(std::string_view path, std::string_view suffix) {
  if (IsBlank(path)) return std::string(path);
  const auto [folder, name] = split_last(path);
  if (name.empty()) return std::string(path);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return folder + name + std::string(suffix);
  return folder + name.substr(0, dot) + std::string(suffix) + name.substr(dot);
}

// ---- existence ------------------------------------------------------------------------

bool FileMaskExists(std::string_view path_or_mask) {
  // Only the last component may hold wildcards; the folder part is used literally. Folders that
  // match do not count, and a path ending in a separator gives false.
  const auto [folder, last] = split_last(path_or_mask);
  if (last.empty()) return false;
  if (!has_wildcard(last)) return is_file(path_or_mask);
  for (const Entry& e : enumerate(folder, last))
    if (!e.folder) return true;
  return false;
}

bool FolderMaskExists(std::string_view path_or_mask) {
  // Without this a path such as "a/b/" would have an empty last component and its folder would not
  // be looked at by name.
  const std::string path = strip_trailing_seps(path_or_mask);
  const auto [folder, last] = split_last(path);
  if (!has_wildcard(last)) return !path.empty() && is_dir(path);
  for (const Entry& e : enumerate(folder, last))
    if (e.folder) return true;
  return false;
}

// True as soon as one file's name lacks the text, compared without case and anywhere in the name.
// "*.txt" is reduced to ".TXT", so "a.txt.bak" still belongs to the wanted ones. A text of
// wildcards alone becomes empty, is found in every name and gives false. Subfolders are ignored.
bool FolderHasOtherFiles(std::string_view folder, std::string_view text) {
  std::string wanted;
  for (char c : text)
    if (c != '*' && c != '?') wanted.push_back(c);
  wanted = utf8_upper(wanted);
  for (const Entry& e : enumerate(folder, "*"))
    if (!e.folder && utf8_upper(e.name).find(wanted) == std::string::npos) return true;
  return false;
}

namespace {

struct ExistenceMessages {
  const char* wildcard_exists;
  const char* wildcard_missing;
  const char* plain_exists;
  const char* plain_missing;
  const char* empty_list;
};

// Mode 1 demands that every item exists, mode 0 that none does; with another mode nothing is
// refused. The check stops at the first item that breaks the demand and names only that one. The
// message about an empty list appears even when report is false.
bool check_list(std::string_view path_list, int mode, bool report, bool (*test)(std::string_view),
                const ExistenceMessages& m) {
  if (path_list.empty()) {
    inform("Chyba", m.empty_list);
    return false;
  }
  for (const std::string& item : split_list(path_list)) {
    const bool exists = test(item);
    if ((mode == 1 && !exists) || (mode == 0 && exists)) {
      if (report) {
        const bool wild = has_wildcard(item);
        const char* text = wild ? (exists ? m.wildcard_exists : m.wildcard_missing)
                                : (exists ? m.plain_exists : m.plain_missing);
        inform("Chyba", std::string(text) + item);
      }
      return false;
    }
  }
  return true;
}

bool folder_or_file_exists(std::string_view item) {
  return FolderMaskExists(item) || FileMaskExists(item);
}

}  // namespace

bool ListFileExOrNotEx(std::string_view path_list, int mode, bool report) {
  static constexpr ExistenceMessages m{
      "Existuje alespoň jeden soubor typu:\r", "Neexistuje žádný ze souborů typu:\r",
      "Existuje soubor:\r", "Neexistuje soubor:\r", "Nebyl určen soubor (ListFileExOrNotEx)"};
  return check_list(path_list, mode, report, &FileMaskExists, m);
}

bool ListDirExOrNotEx(std::string_view path_list, int mode, bool report) {
  static constexpr ExistenceMessages m{
      "Existuje alespoň jeden adresář typu:\r", "Neexistuje žádný z adresářů typu:\r",
      "Existuje adresář:\r", "Neexistuje adresář:\r", "Nebyl určen Adresář (ListDirExOrNotEx)"};
  return check_list(path_list, mode, report, &FolderMaskExists, m);
}

bool ListDirExists(std::string_view path_list, int mode, bool report) {
  static constexpr ExistenceMessages m{"Existuje alespoň jeden adresář nebo soubor typu:\r",
                                       "Neexistuje žádný z adresářů nebo souborů typu:\r",
                                       "Existuje adresář nebo soubor:\r",
                                       "Neexistuje adresář nebo soubor:\r",
                                       "Nebyl určen Adresář nebo Soubor (ListDirExists)"};
  return check_list(path_list, mode, report, &folder_or_file_exists, m);
}

// For a mask this describes the first matching file in directory order, which need not be the
// first by name. No matching file, a folder or a missing file gives no value.
std::optional<FileSearchRec> GetFileSearchRec(std::string_view path) {
  auto [folder, last] = split_last(path);
  std::string name;
  if (has_wildcard(last)) {
    for (const Entry& e : enumerate(folder, last)) {
      if (!e.folder) {
        name = e.name;
        break;
      }
    }
    if (name.empty()) return std::nullopt;
  } else {
    if (last.empty() || !is_file(path)) return std::nullopt;
    name = last;
  }
  const fs::path p = to_path(folder + name);
  std::error_code ec;
  FileSearchRec rec;
  rec.name = name;
  rec.size = fs::file_size(p, ec);
  // On an error file_size returns the largest value of its type, which would look like a huge
  // file.
  if (ec) rec.size = 0;
  rec.time = fs::last_write_time(p, ec);
  rec.read_only = IsReadOnlyFile(folder + name);
  return rec;
}

// ---- enumeration ------------------------------------------------------------------------

std::vector<std::string> ListDirEntries(std::string_view folder, std::string_view mask,
                                        ExpandKind kind) {
  // The filter drops the kind that was excluded, so FoldersAndFiles lets both through. The names
  // come without their folder and without a closing "/".
  std::vector<std::string> names;
  for (Entry& e : enumerate(folder, mask)) {
    const bool wanted = e.folder ? kind != ExpandKind::Files : kind != ExpandKind::Folders;
    if (wanted) names.push_back(std::move(e.name));
  }
  return names;
}

std::string ExpandPathList(std::string_view path_list, ExpandKind kind, bool recurse) {
  std::vector<std::string> folders, files, deeper;
  // When recursing, folders must be collected even if only files are wanted, since they lead to
  // the files below.
  const bool folders_wanted = kind != ExpandKind::Files || recurse;
  std::size_t count = 0;
  for (const std::string& raw : split_list(path_list)) {
    if (++count % 100 == 0) process_events();
    const std::string item = strip_trailing_seps(raw);
    if (item.empty()) continue;
    const auto [folder, last] = split_last(item);
    if (has_wildcard(last)) {
      for (const Entry& e : enumerate(folder, last)) {
        if (e.folder) {
          if (!folders_wanted) continue;
          folders.push_back(folder + e.name + "/");
          // A link found through a mask is listed but not entered; a link back to a parent folder
          // would otherwise make the recursion endless.
          if (!e.link) deeper.push_back(folder + e.name + "/*.*");
        } else if (kind != ExpandKind::Folders) {
          files.push_back(folder + e.name);
        }
      }
    } else if (is_dir(item)) {
      folders.push_back(item + "/");
      deeper.push_back(item + "/*.*");
    } else if (is_file(item)) {
      files.push_back(item);
    }
  }
  std::vector<std::string> result;
  // In this one case the collected folders served only for descending and are kept out of the
  // answer.
  if (!(kind == ExpandKind::Files && recurse)) result = folders;
  result.insert(result.end(), files.begin(), files.end());
  std::string out = join_list(result);
  if (recurse && !deeper.empty()) {
    // All folders of the next level go into a single call. It ends when a level has no more
    // folders to enter.
    const std::string below = ExpandPathList(join_list(deeper), kind, recurse);
    if (!below.empty()) out += (out.empty() ? "" : "\r") + below;
  }
  return out;
}

namespace {
// Adds up what can be read: a folder that cannot be opened counts as 0, and a read error returns
// the sum so far. A linked folder is not entered, which keeps loops out, while a linked file
// counts with the size of its target.
std::uint64_t folder_size(const fs::path& dir, bool recurse) {
  std::uint64_t total = 0;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) return total;
    std::error_code e2;
    if (it->is_directory(e2)) {
      if (recurse && !it->is_symlink(e2)) total += folder_size(it->path(), recurse);
    } else if (it->is_regular_file(e2)) {
      const auto size = it->file_size(e2);
      if (!e2) total += size;
    }
  }
  return total;
}
}  // namespace

// A path to a regular file gives that file's size. 0 is returned for an empty folder as well as
// for a missing path, so it does not prove that the folder exists.
std::uint64_t DirectorySize(std::string_view path, bool recurse) {
  const fs::path p = to_path(strip_trailing_seps(path));
  std::error_code ec;
  const auto st = fs::status(p, ec);
  if (ec) return 0;
  if (fs::is_regular_file(st)) {
    const auto size = fs::file_size(p, ec);
    return ec ? 0 : size;
  }
  if (fs::is_directory(st)) return folder_size(p, recurse);
  return 0;
}

// ---- single files -------------------------------------------------------------------------

bool CopyFileWithProgress(std::string_view source, std::string_view target) {
  // Makes the target's folder when needed and replaces an existing target without asking, but a
  // read-only target makes the copy fail. If the folder cannot be made, the result is false with
  // no message.
  const std::string folder = folder_to_force(target);
  if (!folder.empty() && !make_folder(folder)) return false;
  ProgressBar bar("", 1, 3);
  bar.step("", 1);
  bar.step(std::string(source), 2);
  const std::error_code ec = copy_file_safely(source, target, true);
  bar.step(std::string(target), 3);
  // The bar is ended before the error message is shown, not after it.
  bar.close();
  if (ec) {
    inform("Chyba", "Při kopírování došlo k chybě \r" + std::string(source) + " =>\r" + "=> " +
                        std::string(target));
    return false;
  }
  return true;
}

bool MoveFileByCopy(std::string_view source, std::string_view target) {
  // Moving a file onto itself would copy it and then delete the only copy.
  if (is_file(source) && same_file(source, target)) return true;
  // The source is removed only after a successful copy. If the removal fails the result is false
  // and both files exist.
  return CopyFileWithProgress(source, target) && RemoveFileForce(source);
}

bool CopyFileThenDelete(std::string_view source, std::string_view target, bool delete_source) {
  if (delete_source && is_file(source) && same_file(source, target)) return true;
  if (!CopyFileWithProgress(source, target)) return false;
  // Unlike MoveFileByCopy, a source that cannot be deleted only gives a message; the result stays
  // true because the copy was made.
  if (delete_source && !RemoveFileForce(source))
    inform("Chyba", "Soubor " + std::string(source) + " nelze smazat.");
  return true;
}

namespace {

// The checks of a copy between folders (folders given, the source folder
// there, the target folder made, an existing target refused, asked about or
// overwritten); whether the copy may overwrite, nothing when it is refused.
std::optional<bool> checked_copy_target(const std::string& sf, const std::string& tf, const std::string& target,
                                        int overwrite_mode, bool report) {
  // Empty folders skip the test, since is_dir is false for an empty path while the name alone is
  // still usable.
  if (!sf.empty() && !is_dir(sf)) {
    if (report) inform("Chyba", "Adresář : " + sf + "\r" + "nebyl nenalezen. Nelze kopírovat !");
    return std::nullopt;
  }
  if (!tf.empty() && !make_folder(tf)) {
    if (report) inform("Chyba", "Adresář : " + tf + "\r" + "nelze vytvořit. Nelze kopírovat !");
    return std::nullopt;
  }
  if (exists_any(target)) {
    // Mode 0 refuses an existing target, mode 1 asks, and other values overwrite without a
    // question. With report off the messages are suppressed, but the question of mode 1 still
    // appears.
    if (overwrite_mode == 0) {
      if (report) inform("Chyba", "Soubor: " + target + "\r" + "již existuje. Nelze kopírovat !");
      return std::nullopt;
    }
    if (overwrite_mode == 1 &&
        !ask_yes_no("Přepsat existující?",
                    "Soubor : " + target + "\r" + "již existuje. Chcete jej přepsat ?", false))
      return std::nullopt;
    return true;
  }
  // A target that appears meanwhile is still refused.
  return overwrite_mode != 0;
}

// Only shows the messages. It stops nothing, so the caller goes on and the later checks decide.
void note_empty_parameters(const std::string& sf, const std::string& sn, const std::string& tf, const std::string& tn) {
  if ((sf + sn).empty()) inform("Interní CHYBA", "Kopírování - prázdný parametr ODKUD");
  if ((tf + tn).empty()) inform("Interní CHYBA", "Kopírování - prázdný parametr KAM");
}

void report_copy_error(const std::error_code& ec, const std::string& source, const std::string& target) {
  inform("Při kopírování souboru došlo k chybě č." + std::to_string(ec.value()), "Z:" + source + "\r" + "Do:" + target);
}

// A move within one file system is a rename of the file as it stands: no
// bytes copied, no second copy to flush and remove. Only a plain file onto
// no target or a writable plain one; anything else goes the copy's way,
// which refuses it as before.
bool moved_by_rename(const std::string& source, const std::string& target, bool overwrite) {
  // lstat looks at the link itself, so a link is not renamed here but goes the way of the copy.
  // False does not mean a failed move, only that the caller has to copy.
  struct stat from {};
  if (::lstat(NativePath(source).c_str(), &from) != 0 || !S_ISREG(from.st_mode)) return false;
  struct stat onto {};
  if (::lstat(NativePath(target).c_str(), &onto) == 0 && (!S_ISREG(onto.st_mode) || (onto.st_mode & S_IWUSR) == 0))
    return false;
  // publish returns an error code that is false on success, hence the negation.
  return !publish(NativePath(source), NativePath(target), overwrite);
}

}  // namespace

bool CopyFileChecked(std::string_view source_folder, std::string_view source_name,
                     std::string_view target_folder, std::string_view target_name,
                     int overwrite_mode, bool report) {
  // Folders and names are trimmed, joined and checked before the copy starts. Equal paths give
  // true without looking whether the file exists. A target that checked_copy_target released for
  // overwriting is still refused by copy_file_safely when it is read-only.
  const std::string sf = trim(source_folder), sn = trim(source_name);
  const std::string tf = trim(target_folder), tn = trim(target_name);
  note_empty_parameters(sf, sn, tf, tn);
  const std::string source = join_path(sf, sn);
  const std::string target = join_path(tf, tn);
  if (NativePath(source) == NativePath(target)) return true;
  const std::optional<bool> overwrite = checked_copy_target(sf, tf, target, overwrite_mode, report);
  if (!overwrite) return false;
  const std::error_code ec = copy_file_safely(source, target, *overwrite);
  if (ec && report) report_copy_error(ec, source, target);
  return !ec;
}

bool MoveFileChecked(std::string_view source_folder, std::string_view source_name,
                     std::string_view target_folder, std::string_view target_name,
                     int overwrite_mode, bool report) {
  // Tries the cheap way first: a rename, then a copy with removal of the source. Messages about a
  // refused target or a failed copy appear whatever report says; report governs only the last
  // message, when two copies remain.
  const std::string source = join_path(trim(source_folder), trim(source_name));
  const std::string target = join_path(trim(target_folder), trim(target_name));
  // Source and target are one file, so there is nothing to move and nothing may be deleted. The
  // result only says whether the file is there.
  if (NativePath(source) == NativePath(target) || (is_file(source) && same_file(source, target)))
    return is_file(source);
  // A source that cannot be removed would leave the target overwritten by
  // a copy that then has to go again: refuse before touching anything.
  const std::string source_dir = split_last(source).first;
  // A bare name lies in the current folder, and access needs a real path to test.
  const std::string dir = source_dir.empty() ? "." : source_dir;
  // Removing a name needs write and search permission on its folder, not on the file. This refusal
  // gives no message.
  if (is_file(source) && ::access(dir.c_str(), W_OK | X_OK) != 0) return false;
  const std::string sf = trim(source_folder), sn = trim(source_name);
  const std::string tf = trim(target_folder), tn = trim(target_name);
  note_empty_parameters(sf, sn, tf, tn);
  const std::optional<bool> overwrite = checked_copy_target(sf, tf, target, overwrite_mode, true);
  if (!overwrite) return false;
  if (moved_by_rename(source, target, *overwrite)) return true;
  // Another file system (or a target the rename may not replace): copied,
  // then the source removed.
  if (const std::error_code ec = copy_file_safely(source, target, *overwrite)) {
    report_copy_error(ec, source, target);
    return false;
  }
  if (RemoveFileForce(source)) return true;
  // The source could not be removed, so the new copy is taken away again to leave one file. The
  // result is false either way, and the message is only for the case where both stay.
  if (!RemoveFileForce(target) && report)
    inform("Kritická chyba", "Soubor: " + source + " se podařilo sice zkopírovat do: \r" +
                                 target + " ale původní se nepodařilo smazat");
  return false;
}

CopyByStreamsResult CopyFileByStreams(std::string_view source, std::string_view target,
                                      bool overwrite) {
  // The separate result codes come from tests made before the copy. What changes between test and
  // copy is caught again in copy_file_safely.
  if (!is_file(source)) return CopyByStreamsResult::SourceMissing;
  if (exists_any(target)) {
    if (!overwrite) return CopyByStreamsResult::TargetExists;
    if (is_dir(target) || IsReadOnlyFile(target)) return CopyByStreamsResult::TargetNotDeletable;
  }
  const std::error_code ec = copy_file_safely(source, target, overwrite);
  if (!ec) return CopyByStreamsResult::Copied;
  // The target was free at the test above but was taken by the time the copy was published.
  if (ec == std::errc::file_exists) return CopyByStreamsResult::TargetExists;
  return CopyByStreamsResult::ReadWriteFailed;
}

// The goal is that the name is gone, so a missing file is a success, also when it vanishes between
// the two calls. Folders are refused. For a link the link is removed and not the file it points
// to.
bool RemoveFileForce(std::string_view path) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode)) return false;
  if (::unlink(p.c_str()) == 0 || errno == ENOENT) return true;
  // For a read-only file the owner's write bit is added and the removal tried once more, since
  // some file systems refuse to delete such a file. The other permission bits stay as they were.
  if (IsReadOnlyFile(p)) {
    ::chmod(p.c_str(), (st.st_mode & 07777) | S_IWUSR);
    if (::unlink(p.c_str()) == 0) return true;
  }
  return false;
}

// Looks only at the owner's write bit, not at whether this process may write. Mode 0444 gives true
// and 0644 false. A file that cannot be examined counts as not read-only.
bool IsReadOnlyFile(std::string_view path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return false;
  return (st.st_mode & S_IWUSR) == 0;
}

bool RemoveFileOrReport(std::string_view path, std::string_view caller) {
  if (RemoveFileForce(path)) return true;
  inform("Chyba", "Při mazání souboru :" + std::string(path) + "\r" + "došlo k chybě" + "\r" +
                      std::string(caller));
  return false;
}

// True means that no file is left under the name, so a missing one counts as done. A folder or a
// file with content is kept and gives false.
bool RemoveFileIfEmpty(std::string_view path) {
  struct stat st {};
  if (::stat(NativePath(path).c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode) || st.st_size != 0) return false;
  return RemoveFileForce(path);
}

// Mode 0 creates a new file and fails if the name is taken; other modes also accept an existing
// file and cut it to zero length. The file is closed on return, so the caller has to open it again
// to write.
bool TryCreateFile(std::string_view path, int mode, std::string_view caller) {
  const std::string p = NativePath(path);
  // Never through a link; a new file is shared with the suite's group and
  // nobody else, whatever the umask.
  struct stat before {};
  // Has to be asked before open, which would create the file and hide the difference.
  const bool existed = ::lstat(p.c_str(), &before) == 0;
  const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (mode == 0 ? O_EXCL : O_TRUNC);
  Fd fd(::open(p.c_str(), flags, platform::kDataFileMode));
  if (fd.get() >= 0) {
    // Sets the exact mode on a new file, since open applies the umask to it. An existing file
    // keeps its own permissions.
    if (!existed) (void)::fchmod(fd.get(), platform::kDataFileMode);
    return true;
  }
  // Taken at once, because showing the message could change errno.
  const std::string reason = std::strerror(errno);
  if (!caller.empty())
    inform("Chyba", "Nepodařilo se založit soubor " + std::string(path) + "\r" +
                        std::string(caller) + "\r" + reason);
  return false;
}

// ---- masks and folders -------------------------------------------------------------------------

bool RemoveFilesByMask(std::string_view Adresar, std::string_view SoubMaska, bool ask,
                       bool report_missing_folder, std::string_view caller) {
  // Deletes the matching files of one folder and does not go into subfolders. A missing folder
  // counts as done unless it is to be reported. The first file that fails ends the run with false;
  // files deleted before it are not brought back. With an empty caller that failure is not shown.
  std::string folder = trim(Adresar);
  const std::string mask(SoubMaska);
  if ((folder + mask).empty())
    inform("Interní chyba", "Mazání - prázdný parametr Adresar + SoubMaska");
  if (!folder.empty()) folder = FolderPath(folder);
  if (!folder.empty() && !is_dir(folder)) {
    if (!report_missing_folder) return true;
    inform("Chyba", "Adresář : " + folder + "\r" + "nebyl nenalezen. Nelze mazat !");
    return false;
  }
  const std::vector<std::string> files =
      split_list(ExpandPathList(folder + mask, ExpandKind::Files, false));
  if (ask && !files.empty() &&
      !ask_yes_no("Smazat soubory?", "Chcete smazat soubory typu: " + folder + mask + " ?", true))
    return false;
  // Starting at -1 lets the first file already count as progress: three files run from -1 to 2
  // with steps 0, 1 and 2.
  ProgressBar bar("Mazání", -1, static_cast<long>(files.size()) - 1);
  for (std::size_t i = 0; i < files.size(); ++i) {
    bar.step(files[i], static_cast<long>(i));
    if (!RemoveFileForce(files[i])) {
      bar.close();
      if (!caller.empty())
        inform("Chyba", "Při mazání adresáře :" + folder + " a souborů typu: " + mask + "\r" +
                            "došlo k chybě" + "\r" + "Konkrétně při mazání souboru: " + files[i] +
                            "\r" + std::string(caller));
      return false;
    }
  }
  return true;
}

bool RemoveFilesByMaskBlankMsg(std::string_view Adresar, std::string_view SoubMaska, bool ask,
                               bool report_missing_folder) {
  // The single blank is not an empty caller, so errors are shown, with a blank last line in place
  // of the caller's name.
  return RemoveFilesByMask(Adresar, SoubMaska, ask, report_missing_folder, " ");
}

bool X_Kopiruj(bool progress, std::string_view source_folder, std::string_view mask_in,
               std::string_view target_folder, int overwrite_mode, int PriChybe) {
  // Copies the matching files of one folder, without subfolders, one by one through
  // CopyFileChecked. PriChybe says what follows a failed file: 0 stops, 1 asks, 2 goes on, and
  // another value is reported as an internal error. In the cases 1 and 2 the result can be true
  // although some files were not copied.
  std::string source = trim(source_folder);
  const std::string mask = trim(mask_in);
  std::string target = trim(target_folder);
  if ((source + mask).empty()) inform("CHYBA", "Kopírování - prázdný parametr ODKUD");
  if (target.empty()) inform("CHYBA", "Kopírování - prázdný parametr KAM");
  source = FolderPath(source);
  target = FolderPath(target);
  if (!is_dir(source.empty() ? "." : source)) {
    inform("Chyba", "Adresář : " + source + "\r" + "nebyl nenalezen. Nelze kopírovat !");
    return false;
  }
  if (!make_folder(target)) {
    inform("Chyba", "Adresář : " + target + "\r" + "nelze vytvořit. Nelze kopírovat !");
    return false;
  }
  std::vector<std::string> files;
  {
    // Lives only in this block, so the bar for the preparation is gone before the one for the
    // copying opens.
    std::optional<ProgressBar> prep;
    if (progress) {
      prep.emplace("Příprava před vícenásob. kopií dat", 0, 1);
      prep->step("Připravuji " + source + mask, 0);
    }
    files = split_list(ExpandPathList(source + mask, ExpandKind::Files, false));
  }
  const long count = static_cast<long>(files.size());
  std::optional<ProgressBar> bar;
  if (progress) bar.emplace("Kopie více souborů", -1, count - 1);
  for (long i = 0; i < count; ++i) {
    const std::string& file = files[static_cast<std::size_t>(i)];
    // Up to five files are all shown; from six on only every fifth, so twelve files give steps at
    // 0, 5 and 10.
    if (bar && (count < 6 || i % 5 == 0)) bar->step(file, i);
    if (i % 100 == 50) process_events();
    const auto [folder, name] = split_last(file);
    // A refusal by overwrite_mode or a No to the overwrite question is a failure here too and
    // leads to the PriChybe choice.
    if (CopyFileChecked(folder, name, target, name, overwrite_mode, true)) continue;
    switch (PriChybe) {
      case 0:
        return false;
      case 1:
        if (!ask_yes_no("Pokračovat?",
                        "Chcete pokračovat v kopírování souborů typu:\r" + source + mask + "\r" +
                            "do umístění: \r" + target,
                        false))
          return false;
        break;
      case 2:
        break;
      default:
        if (bar) bar->close();
        inform("Interní chyba",
               "Funkce X_Kopiruj byla zavolána s neplatným parametrem: PriChybe=" +
                   std::to_string(PriChybe));
        return false;
    }
  }
  return true;
}

bool CopyFilesByMask(std::string_view source_folder, std::string_view mask,
                     std::string_view target_folder, int overwrite_mode, int PriChybe) {
  return X_Kopiruj(true, source_folder, mask, target_folder, overwrite_mode, PriChybe);
}

// Builds the name from the local time to hundredths of a second and lets mkdir decide whether it
// is free, so two programs cannot both get the same folder. At 14:05:09.37 the name is "14050937",
// since 370000000 ns / 10000000 is 37. The parameter name is set only on success and then ends in
// "/".
bool CreateUniqueTimeFolder(std::string_view base, std::string& name, std::string_view caller) {
  const std::string folder = FolderPath(base);
  std::string last_try;
  for (;;) {
    // The name needs a clock that moves on: the system's, never a fixed one.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    ::localtime_r(&now.tv_sec, &local);
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "%02d%02d%02d%02d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(now.tv_nsec / 10'000'000));
    const std::string candidate = buf.data();
    if (candidate == last_try) {
      // Same hundredth as the taken name: wait for the clock to move on.
      const timespec pause{0, 1'000'000};
      ::nanosleep(&pause, nullptr);
      continue;
    }
    // Remembered before mkdir, so that a taken name is not tried again until the clock gives
    // another one.
    last_try = candidate;
    // mkdir applies the umask to the mode, and the chmod that follows sets it exactly.
    if (::mkdir((folder + candidate).c_str(), platform::kDataFolderMode) == 0) {
      (void)::chmod((folder + candidate).c_str(), platform::kDataFolderMode);
      name = candidate + "/";
      return true;
    }
    // The name is taken, so the loop waits for the next hundredth. Other errors, such as a missing
    // base folder, would not go away and end the loop.
    if (errno == EEXIST) continue;
    if (!caller.empty())
      inform("Chyba", "Nelze vytvořit strukturu adresářů: \r" + folder + candidate + "\r" +
                          std::string(caller));
    return false;
  }
}

// ---- the shell's file operation ------------------------------------------------------------------

namespace {

// Carries what the steps of one shell operation share. The flags are held by reference and must
// outlive the run; prefix has to be set before a step can fail, as it opens the error message.
struct ShellRun {
  ShellOperation kind;
  const ShellFlags& flags;
  std::string prefix;

  // Returns false so that a step can report and leave in one statement.
  bool fail(const std::string& path, const std::error_code& ec) const {
    if (!flags.no_error_dialog)
      inform("Chyba", prefix + "\r" + path + "\r" + ec.message());
    return false;
  }

  // A No means that this file is skipped; callers then go on and do not count it as an error.
  bool may_replace(const std::string& target) const {
    if (flags.no_confirmation || !exists_any(target)) return true;
    return ask_yes_no("Přepsat existující?",
                      "Soubor : " + target + "\r" + "již existuje. Chcete jej přepsat ?", false);
  }

  // A folder tree copied entry by entry; links are copied as links, so the
  // copy never reaches outside the tree.
  bool copy_tree(const fs::path& from, const fs::path& to) const {
    // An existing target folder is merged: files with other names stay in it. The first failure
    // ends the whole copy and leaves what was already copied.
    std::error_code ec;
    (void)platform::create_data_folders(to.string());
    if (!fs::is_directory(to, ec))
      return fail(to.string(), ec ? ec : std::make_error_code(std::errc::not_a_directory));
    fs::directory_iterator it(from, ec);
    if (ec) return fail(from.string(), ec);
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
      if (ec) return fail(from.string(), ec);
      const fs::path dst = to / it->path().filename();
      std::error_code e2;
      if (it->is_symlink(e2)) {
        // copy_symlink does not replace an existing name, so the old entry is removed first. An
        // error of this removal is overwritten by the next call, which fails by itself if the name
        // is still taken.
        fs::remove(dst, e2);
        fs::copy_symlink(it->path(), dst, e2);
        if (e2) return fail(dst.string(), e2);
      } else if (it->is_directory(e2)) {
        if (!copy_tree(it->path(), dst)) return false;
      } else {
        if (!may_replace(dst.string())) continue;
        // Both flags are set, so a read-only target is replaced too, unlike in CopyFileChecked.
        if (auto e3 = copy_file_safely(it->path().string(), dst.string(), true, true))
          return fail(dst.string(), e3);
      }
    }
    return true;
  }

  // The shell makes a missing target folder (asking first unless told
  // not to; here it is always made).
  bool make_parent(const std::string& target) const {
    const std::string folder = folder_to_force(target);
    if (folder.empty() || make_folder(folder)) return true;
    return fail(folder, std::make_error_code(std::errc::no_such_file_or_directory));
  }

  bool copy_one(const std::string& source, const std::string& target) const {
    if (!make_parent(target)) return false;
    if (is_dir(source)) return copy_tree(to_path(strip_trailing_seps(source)), to_path(target));
    if (same_file(source, target)) return true;
    if (!may_replace(target)) return true;
    if (auto ec = copy_file_safely(source, target, true, true)) return fail(source, ec);
    return true;
  }

  bool move_one(const std::string& source_in, const std::string& target) const {
    const std::string source = strip_trailing_seps(source_in);
    // Ends as a success before the code below could copy the file onto itself and then remove it.
    if (same_file(source, target)) return true;
    // The question is asked for files only. When a folder meets an existing one, copy_tree asks
    // for each file inside.
    if (!is_dir(source) && !may_replace(target)) return true;
    if (!make_parent(target)) return false;
    // Within one file system this moves a file or a whole folder in one step, without copying
    // data.
    if (::rename(source.c_str(), target.c_str()) == 0) return true;
    // Another file system, or a folder onto an existing one: copy, then
    // remove the source only when the whole copy is there.
    if (!copy_one(source, target)) return false;
    std::error_code ec;
    fs::remove_all(to_path(source), ec);
    if (ec) return fail(source, ec);
    return true;
  }

  // A plain rename with no question, no new parent folder and no fallback to copying. An existing
  // target file is replaced, and a target on another file system is an error.
  bool rename_one(const std::string& source, const std::string& target) const {
    if (::rename(strip_trailing_seps(source).c_str(), strip_trailing_seps(target).c_str()) != 0)
      return fail(source, last_error());
    return true;
  }

  // remove_all takes symbolic links themselves and never follows them.
  bool delete_one(const std::string& path) const {
    std::error_code ec;
    const fs::path p = to_path(strip_trailing_seps(path));
    // A link to a folder also passes is_directory, so links are tested first and removed like
    // files. A path that no longer exists takes this way too and counts as deleted.
    if (fs::is_symlink(p, ec) || !fs::is_directory(p, ec)) {
      if (!RemoveFileForce(p.string()))
        return fail(path, std::make_error_code(std::errc::permission_denied));
      return true;
    }
    fs::remove_all(p, ec);
    if (ec) return fail(path, ec);
    return true;
  }
};

}  // namespace

bool ShellFileOperation(ShellOperation kind, std::string_view source_list,
                        std::string_view target_list, const ShellFlags& flags) {
  ShellRun run{kind, flags, {}};
  switch (kind) {
    case ShellOperation::Move: run.prefix = "Nelze přesunout nebo přejmenovat"; break;
    case ShellOperation::Delete: run.prefix = "Nelze smazat"; break;
    case ShellOperation::Rename: run.prefix = "Nelze přejmenovat"; break;
    default: run.prefix = "Nelze kopírovat"; break;
  }
  // source_items holds the list as written and sources what it expands to. The first is needed to
  // pair items with targets, the second to handle wildcards.
  const std::vector<std::string> source_items = split_list(source_list);
  const std::vector<std::string> targets = split_list(target_list);
  const std::vector<std::string> sources = split_list(ExpandPathList(
      source_list, flags.files_only ? ExpandKind::Files : ExpandKind::FoldersAndFiles, false));
  const std::string odkud_kam =
      "ODKUD: " + std::string(source_list) + "\r" + "KAM: " + std::string(target_list);
  // One wildcard anywhere makes the whole list a wildcard list. The number of matches is then
  // unknown to the caller, so pairing with several targets is refused.
  if (has_wildcard(source_list)) {
    if (targets.size() > 1) {
      inform("Interní chyba", run.prefix + "\r" +
                                  "V seznamu \"odkud\" je použita hvězdičková konvence\r" +
                                  "a v \"kam\" je použit více než jeden prvek\r" + odkud_kam);
      return false;
    }
    if (sources.empty()) {
      if (!flags.silent)
        inform("Chyba", run.prefix + "\r" + "Neexistuje ani adresář ani soubor typu:\r" +
                            std::string(source_list));
      return false;
    }
  } else {
    // Several targets are matched by position, so their number must equal the number of source
    // items as written.
    if (targets.size() > 1 && targets.size() != source_items.size()) {
      inform("Interní chyba", run.prefix + "\r" +
                                  "Počet souborů \"odkud\" není roven počtu souborů \"kam\"\r" +
                                  odkud_kam);
      return false;
    }
    if (!ListDirExists(source_list, 1, !flags.silent)) return false;
  }
  const bool multiple_destinations = targets.size() > 1;
  // Decides whether a single target is a folder to fill or the new name itself. "a.txt" to a
  // missing "out" creates a file "out"; with two sources, or with "out/", the files become
  // "out/a.txt" and so on.
  const bool into_folder =
      !multiple_destinations && !targets.empty() &&
      (is_dir(targets[0]) || is_sep(targets[0].back()) || sources.size() > 1);
  if (kind != ShellOperation::Delete && targets.empty()) {
    inform("Interní chyba", run.prefix + "\r" + odkud_kam);
    return false;
  }
  if (into_folder && kind != ShellOperation::Delete && !make_folder(targets[0]))
    return run.fail(targets[0], std::make_error_code(std::errc::no_such_file_or_directory));

  // Multiple destinations pair the named items, not an expansion of them.
  const std::vector<std::string>& items = multiple_destinations ? source_items : sources;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % 100 == 99) process_events();
    const std::string source = NativePath(items[i]);
    if (kind == ShellOperation::Delete) {
      if (!run.delete_one(source)) return false;
      continue;
    }
    std::string target;
    if (multiple_destinations) {
      target = strip_trailing_seps(targets[i]);
    } else if (into_folder) {
      // Expanded folders end in "/", and without stripping it the last component would be empty:
      // "x/sub/" has to give the name "sub".
      target = FolderPath(targets[0]) + split_last(strip_trailing_seps(source)).second;
    } else {
      target = strip_trailing_seps(targets[0]);
    }
    bool ok = false;
    switch (kind) {
      case ShellOperation::Move: ok = run.move_one(source, target); break;
      case ShellOperation::Rename: ok = run.rename_one(source, target); break;
      default: ok = run.copy_one(source, target); break;
    }
    // The first failure ends the operation. Items already handled are not undone.
    if (!ok) return false;
  }
  return true;
}

// Deletes without asking. The target list is empty, so the items are always the expanded sources.
// no_error_dialog covers failed deletions, while the message about missing items depends on the
// silent flag, which is left at its default.
bool ShellDelete(std::string_view path_list, bool files_only, bool no_error_dialog) {
  ShellFlags flags;
  flags.files_only = files_only;
  flags.no_confirmation = true;
  flags.no_error_dialog = no_error_dialog;
  return ShellFileOperation(ShellOperation::Delete, path_list, "", flags);
}

bool CopyFoldersWithProgress(std::string_view source, std::string_view target, bool ask) {
  // Where the folder lands depends on the target: "a/sub" copied to an existing "b" gives "b/sub",
  // while a missing "b" is created and receives the contents of "sub". Errors of single items are
  // not shown; the caller learns of them from the result.
  std::string from(source), to(target);
  while (from.size() > 1 && (from.back() == '/' || from.back() == '\\')) from.pop_back();
  ProgressBar bar("Kopie adresářů", 0, 1);
  bar.step(from + " => " + to, 0);
  ShellFlags flags;
  flags.no_error_dialog = true;
  flags.no_confirm_make_folder = true;
  flags.simple_progress = true;
  flags.no_confirmation = !ask;
  const bool copied = ShellFileOperation(ShellOperation::Copy, from, to, flags);
  bar.step(from + " => " + to, 1);
  return copied;
}

// ---- other -----------------------------------------------------------------------------------------

bool ReadFileBytes(std::string_view path, std::string& data) {
  // Reads to the end of the file without asking for its size, so a file that grows meanwhile is
  // handled as well. If opening fails data is untouched; if a read fails it holds the part read so
  // far, so it is of use only after true.
  const std::string p = NativePath(path);
  Fd fd(::open(p.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  data.clear();
  std::array<char, 1 << 16> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.data(), buffer.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return true;
    data.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

// A file that cannot be read throws, since an empty text is already the valid result for an empty
// file.
std::string FileToBase64(std::string_view path) {
  std::string data;
  if (!ReadFileBytes(path, data)) throw FileOperationError("Soubor nelze číst: " + std::string(path));
  return EncodeBase64Standard(data);
}

// Any failure gives an empty text, also when memory runs out for a large file. Callers that must
// tell an empty file from an unreadable one need ReadFileBytes.
std::string ReadFileToString(std::string_view path) {
  std::string data;
  try {
    if (!ReadFileBytes(path, data)) return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
  return data;
}

bool WriteStringToFile(std::string_view path, std::string_view bytes) {
  return platform::write_file_atomically(NativePath(path),
                                         std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

}  // namespace pel::core
