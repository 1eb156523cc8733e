#include "platform/drives/drives.h"
#include "platform/state/process_state.h"

#include <dirent.h>
#include <sys/stat.h>
#include <ctime>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {
namespace {

DriveMap g_drive_map;

char upper_ascii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = upper_ascii(c);
  return r;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper_ascii(a[i]) != upper_ascii(b[i])) return false;
  return true;
}

std::string trim(std::string_view s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(b, e - b + 1));
}

std::string with_slash(std::string s) {
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

std::string backslashes_to_slashes(std::string_view s) {
  std::string r(s);
  std::replace(r.begin(), r.end(), '\\', '/');
  return r;
}

// Joins a native root and the rest of a Windows path (without its drive).
std::string join_root(const std::string& root, std::string_view rest) {
  std::string tail = backslashes_to_slashes(rest);
  std::size_t skip = 0;
  while (skip < tail.size() && tail[skip] == '/') ++skip;
  return with_slash(root) + tail.substr(skip);
}

bool is_drive_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool DriveMap::load_from_folder(const std::string& folder) {
  auto found = find_existing_case_insensitive(with_slash(folder) + "drives.ini");
  if (!found) return true;
  std::ifstream in(*found, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str());
}

bool DriveMap::parse(std::string_view text) {
  bool ok = true;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    auto nl = text.find('\n', pos);
    if (nl == std::string_view::npos) nl = text.size();
    std::string line = trim(text.substr(pos, nl - pos));
    pos = nl + 1;
    if (line.empty() || line[0] == '#' || line[0] == ';') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      ok = false;
      continue;
    }
    std::string key = trim(line.substr(0, eq));
    std::string value = trim(line.substr(eq + 1));
    // A mapping must name a clean absolute folder: a relative or ".." target
    // would let a stored path wander off the configured disk.
    if (!is_clean_absolute_path(value)) {
      ok = false;
      continue;
    }
    if (key.size() == 1 && is_drive_letter(key[0])) {
      set_drive(key[0], value);
    } else if (key.size() == 2 && is_drive_letter(key[0]) && key[1] == ':') {
      set_drive(key[0], value);
    } else if (key.size() > 2 && key[0] == '\\' && key[1] == '\\') {
      set_share(key, value);
    } else {
      ok = false;
    }
    if (pos > text.size()) break;
  }
  return ok;
}

void DriveMap::set_drive(char letter, const std::string& native_root) {
  drives_[upper_ascii(letter)] = with_slash(native_root);
}

void DriveMap::set_share(const std::string& unc_prefix, const std::string& native_root) {
  std::string key = upper_ascii(unc_prefix);
  while (key.size() > 2 && key.back() == '\\') key.pop_back();
  shares_[key] = with_slash(native_root);
}

void DriveMap::set_default_letter(char letter) { default_letter_ = upper_ascii(letter); }

std::optional<std::string> DriveMap::root_of_drive(char letter) const {
  const char u = upper_ascii(letter);
  if (auto it = drives_.find(u); it != drives_.end()) return it->second;
  if (!default_root_.empty() && (default_letter_ == 0 || default_letter_ == u)) return with_slash(default_root_);
  return std::nullopt;
}

std::optional<std::string> DriveMap::root_of_share(std::string_view unc_prefix) const {
  std::string key = upper_ascii(unc_prefix);
  while (key.size() > 2 && key.back() == '\\') key.pop_back();
  if (auto it = shares_.find(key); it != shares_.end()) return it->second;
  return std::nullopt;
}

const DriveMap& drive_map() { return g_drive_map; }

DriveMap set_drive_map(DriveMap map) {
  DriveMap previous = std::move(g_drive_map);
  g_drive_map = std::move(map);
  return previous;
}

std::optional<std::string> try_to_native_path(std::string_view path) {
  const DriveMap& map = g_drive_map;
  if (path.size() >= 2 && is_drive_letter(path[0]) && path[1] == ':') {
    auto root = map.root_of_drive(path[0]);
    if (!root) return std::nullopt;
    return join_root(*root, path.substr(2));
  }
  if (path.size() >= 2 && path[0] == '\\' && path[1] == '\\') {
    // \\server\share\rest: the share is the first two components.
    std::size_t server_end = path.find('\\', 2);
    if (server_end == std::string_view::npos) return std::nullopt;
    std::size_t share_end = path.find('\\', server_end + 1);
    if (share_end == std::string_view::npos) share_end = path.size();
    auto root = map.root_of_share(path.substr(0, share_end));
    if (!root) return std::nullopt;
    return join_root(*root, path.substr(share_end));
  }
  if (!path.empty() && path[0] == '\\') {
    if (map.default_root().empty()) return std::nullopt;
    return join_root(map.default_root(), path);
  }
  return backslashes_to_slashes(path);
}

std::string to_native_path(std::string_view windows_or_native_path) {
  return try_to_native_path(windows_or_native_path).value_or(std::string());
}

namespace {

// The names of a folder as last read, with what its own entry showed then.
// A name made, removed or renamed in a folder moves its modification and
// change times to the clock's, so a listing whose folder still shows the
// same identity and times is the folder's listing now -- unless its
// modification time was so fresh when it was read that a change within the
// same clock tick would not have moved it: such a listing is not kept. (The
// change time is compared too: a program may set the modification time
// back, but not the change time.)
struct FolderListing {
  dev_t device = 0;
  ino_t inode = 0;
  timespec modified{};
  timespec changed{};
  bool trusted = false;
  std::vector<std::string> names;
};

bool same_time(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Folder times at least this much older than the clock when the folder was
// read cannot be those of a later change (clock ticks of file systems are
// far shorter).
constexpr time_t kSettledSeconds = 2;

bool settled(const timespec& t, const timespec& now) {
  return t.tv_sec + kSettledSeconds < now.tv_sec;
}

std::mutex g_listings_mutex;
std::unordered_map<std::string, FolderListing> g_listings;
constexpr std::size_t kMaxListings = 256;

// The first name of the folder equal to `want` but for case, in byte order
// so that the answer does not depend on the folder's order; empty when none
// (or the folder cannot be read).
std::string name_ignoring_case(const std::string& folder, const std::string& want) {
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {};
  const auto pick = [&](const std::vector<std::string>& names) {
    const std::string* best = nullptr;
    for (const std::string& n : names)
      if (equal_ignoring_case(n, want) && (best == nullptr || n < *best)) best = &n;
    return best != nullptr ? *best : std::string();
  };
  {
    std::lock_guard<std::mutex> hold(g_listings_mutex);
    const auto it = g_listings.find(folder);
    if (it != g_listings.end() && it->second.trusted && it->second.device == st.st_dev &&
        it->second.inode == st.st_ino && same_time(it->second.modified, st.st_mtim) &&
        same_time(it->second.changed, st.st_ctim))
      return pick(it->second.names);
  }
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  FolderListing listing;
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.modified = st.st_mtim;
  listing.changed = st.st_ctim;
  listing.trusted = settled(st.st_mtim, now);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    listing.names.emplace_back(name);
  }
  ::closedir(dir);
  std::string found = pick(listing.names);
  if (listing.trusted) {
    std::lock_guard<std::mutex> hold(g_listings_mutex);
    if (g_listings.size() >= kMaxListings && !g_listings.contains(folder)) g_listings.clear();
    g_listings.insert_or_assign(folder, std::move(listing));
  }
  return found;
}

bool exists_at(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

std::optional<std::string> find_existing_case_insensitive(const std::string& path) {
  if (path.empty()) return std::nullopt;
  const bool trailing = path.back() == '/';
  if (exists_at(path)) return path;

  const bool absolute = path.front() == '/';
  std::vector<std::string> parts;
  for (std::size_t pos = 0; pos < path.size();) {
    const std::size_t slash = std::min(path.find('/', pos), path.size());
    if (slash > pos) parts.emplace_back(path, pos, slash - pos);
    pos = slash + 1;
  }
  // `current` is the folder looked in, `result` the path found so far
  // (the same, but that a relative path is looked up from ".").
  std::string result = absolute ? "/" : std::string();
  // Mostly only the last component is missing (a file about to be made, an
  // optional file of a period): when the folder exists as spelled, every
  // component before the last is taken as it stands without a look at each.
  std::size_t as_spelled = 0;
  if (parts.size() > 1) {
    std::string parent = result;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
      if (i > 0) parent += '/';
      parent += parts[i];
    }
    if (exists_at(parent.empty() ? std::string(".") : parent)) as_spelled = parts.size() - 1;
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string& want = parts[i];
    std::string next = result;
    if (!next.empty() && next.back() != '/') next += '/';
    if (want == "." || want == ".." || i < as_spelled) {
      next += want;
    } else {
      const std::size_t folder_end = next.size();
      next += want;
      if (!exists_at(next)) {
        const std::string folder = folder_end == 0 ? std::string(".") : next.substr(0, folder_end);
        const std::string chosen = name_ignoring_case(folder, want);
        if (chosen.empty()) return std::nullopt;
        next.replace(folder_end, std::string::npos, chosen);
      }
    }
    result = std::move(next);
  }
  if (trailing && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
  return true;
}

bool is_clean_absolute_path(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.find('\0') != std::string_view::npos) return false;
  std::size_t pos = 0;
  while (pos < path.size()) {
    auto next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    const auto part = path.substr(pos, next - pos);
    if (part == "." || part == "..") return false;
    pos = next + 1;
  }
  return true;
}

bool is_within(const std::string& root, const std::string& path) {
  const fs::path r = fs::path(root).lexically_normal();
  const fs::path p = fs::path(path).lexically_normal();
  auto ri = r.begin();
  auto pi = p.begin();
  for (; ri != r.end(); ++ri) {
    if (ri->empty()) continue;  // the empty element after a trailing '/'
    if (pi == p.end() || *ri != *pi) return false;
    ++pi;
  }
  return true;
}

}  // namespace platform

namespace platform {
namespace {
[[maybe_unused]] const bool kStateRegistered = platform::register_process_state(
    "the drive map", [] { (void)set_drive_map(DriveMap{}); }, [] { return g_drive_map == DriveMap{}; });
}  // namespace
}  // namespace platform
