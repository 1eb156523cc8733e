#include "platform/files/handed_bytes.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct Stamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = 0;
  std::int64_t modified_sec = 0;
  std::int64_t modified_nsec = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

Stamp FromStat(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
           static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
           static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool StampOf(int fd, Stamp& stamp) {
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = FromStat(st);
  return true;
}

bool StampAt(const std::string& path, Stamp& stamp) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = FromStat(st);
  return true;
}

struct Held {
  Stamp stamp;
  std::string path;  // where the file was put, once sealed
  UninitializedBytes bytes;
  std::uint64_t run = 0;
  bool sealed = false;
};

struct Store {
  std::mutex mutex;
  std::vector<Held> held;
  std::uint64_t run = 0;  // the current run, 0 outside every run
  std::uint64_t runs = 0;
};

Store& TheStore() {
  static Store store;
  return store;
}

template <class Keep>
void KeepOnly(std::vector<Held>& held, Keep keep) {
  std::vector<Held> kept;
  for (Held& h : held)
    if (keep(h)) kept.push_back(std::move(h));
  held = std::move(kept);
}

}  // namespace

void OfferHandedBytes(int fd, UninitializedBytes& bytes) {
  if (bytes.size() < kHandedBytesMinimum) return;
  Stamp stamp;
  if (!StampOf(fd, stamp) || stamp.size != static_cast<std::int64_t>(bytes.size())) return;
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  if (store.run == 0) return;
  // A file written twice in a run keeps its last bytes only.
  KeepOnly(store.held, [&](const Held& h) { return h.stamp.device != stamp.device || h.stamp.inode != stamp.inode; });
  store.held.push_back({stamp, {}, std::move(bytes), store.run, false});
}

void SealHandedBytes(const std::vector<std::string>& paths) {
  // A write gets the time of the coarse clock (or a finer one, never an
  // earlier one): once that clock is past a file's time, any later write
  // gives the file a later one.
  timespec now {};
  if (::clock_gettime(CLOCK_REALTIME_COARSE, &now) != 0) now = {};
  std::vector<std::pair<Stamp, const std::string*>> placed;
  for (const std::string& path : paths)
    if (Stamp stamp; StampAt(path, stamp)) placed.emplace_back(stamp, &path);
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  for (Held& h : store.held) {
    if (h.run != store.run || h.sealed) continue;
    const bool past = now.tv_sec > h.stamp.modified_sec ||
                      (now.tv_sec == h.stamp.modified_sec && now.tv_nsec > h.stamp.modified_nsec);
    for (const auto& [stamp, path] : placed) {
      if (past && stamp == h.stamp) {
        h.sealed = true;
        h.path = *path;
      }
    }
  }
  // What was not put in place (a copy the run left unchanged) serves no one.
  KeepOnly(store.held, [&](const Held& h) { return h.sealed || h.run != store.run; });
}

bool HoldsHandedBytes(int fd) {
  Stamp stamp;
  if (!StampOf(fd, stamp)) return false;
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  return std::any_of(store.held.begin(), store.held.end(),
                     [&](const Held& h) { return h.sealed && h.stamp == stamp; });
}

bool TakeHandedBytes(int fd, UninitializedBytes& into) {
  Store& store = TheStore();
  {
    const std::lock_guard lock(store.mutex);
    if (store.held.empty()) return false;
  }
  Stamp stamp;
  if (!StampOf(fd, stamp)) return false;
  const std::lock_guard lock(store.mutex);
  for (auto it = store.held.begin(); it != store.held.end(); ++it) {
    if (it->stamp.device != stamp.device || it->stamp.inode != stamp.inode) continue;
    if (!it->sealed || !(it->stamp == stamp)) return false;
    into = std::move(it->bytes);
    store.held.erase(it);
    return true;
  }
  return false;
}

bool RunEndedInProcess() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  return store.runs > (store.run != 0 ? 1U : 0U);
}

HandedBytesScope::HandedBytesScope() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  // A file written again since (or gone) is not held on for this run.
  KeepOnly(store.held, [](const Held& h) {
    Stamp now;
    return h.sealed && StampAt(h.path, now) && now == h.stamp;
  });
  store.run = ++store.runs;
}

HandedBytesScope::~HandedBytesScope() {
  Store& store = TheStore();
  const std::lock_guard lock(store.mutex);
  KeepOnly(store.held, [&](const Held& h) { return h.run == store.run && h.sealed; });
  store.run = 0;
}

}  // namespace platform
