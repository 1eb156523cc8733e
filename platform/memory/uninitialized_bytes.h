#pragma once
// A growable byte buffer whose growth leaves the new bytes undefined
// instead of zeroing them, for buffers that are filled right after they
// grow (a file read whole into memory): zeroing tens of megabytes only to
// overwrite them was a tenth of a computation run. A caller that grows it
// past bytes it does not fill must fill them itself.
//
// The bytes live in a block of the C allocator so that growth is realloc:
// a large block is moved by remapping its pages instead of copying them,
// and a file appended to record by record (a run's instruction file grows
// to megabytes) no longer copies itself over and over. Once the allocator
// has raised its mapping threshold (it does after the first large block is
// freed, and a run frees many) blocks of megabytes lie in its heap and a
// move copies them: the capacity doubles, so what a buffer grown record by
// record copies stays below its own final size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/memory/huge_pages.h"
#include "platform/memory/mapped_file_guard.h"

namespace platform {

class UninitializedBytes {
 public:
  UninitializedBytes() = default;
  UninitializedBytes(const UninitializedBytes&) = delete;
  UninitializedBytes& operator=(const UninitializedBytes&) = delete;
  ~UninitializedBytes() { clear(); }
  UninitializedBytes(UninitializedBytes&& other) noexcept
      : bytes_(std::exchange(other.bytes_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)),
        mapped_(std::exchange(other.mapped_, false)),
        region_(std::exchange(other.region_, false)),
        lost_(std::exchange(other.lost_, false)),
        shared_(std::exchange(other.shared_, false)) {}
  UninitializedBytes& operator=(UninitializedBytes&& other) noexcept {
    if (this == &other) return *this;
    clear();
    bytes_ = std::exchange(other.bytes_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    region_ = std::exchange(other.region_, false);
    lost_ = std::exchange(other.lost_, false);
    shared_ = std::exchange(other.shared_, false);
    return *this;
  }

  [[nodiscard]] std::uint8_t* data() { return bytes_; }
  [[nodiscard]] const std::uint8_t* data() const { return bytes_; }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  operator std::span<const std::uint8_t>() const { return {bytes_, size_}; }  // NOLINT: a view

  // Bytes beyond the old size are undefined; the first ones are kept.
  void resize(std::size_t size) {
    if (size > capacity_) reserve(std::max(size, capacity_ * 2));
    size_ = size;
  }
  // Room for `capacity` bytes without a move, for a buffer whose final
  // size is known or expected (a file written again about as long as it
  // was); the size and the bytes stay as they are. Growth past it doubles.
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) return;
    // Its writes would stop reaching the file.
    if (shared_) throw std::logic_error("a shared mapping of a file cannot grow");
    if (mapped_ || region_) {
      // A mapping cannot grow: its bytes move into the allocator's block.
      void* block = std::malloc(capacity);
      if (block == nullptr) throw std::bad_alloc();
      std::memcpy(block, bytes_, size_);
      lost_ = lost();
      if (mapped_) ReleaseMappedRange(bytes_);
      ::munmap(bytes_, capacity_);
      bytes_ = static_cast<std::uint8_t*>(block);
      mapped_ = region_ = false;
      capacity_ = capacity;
      return;
    }
    void* grown = std::realloc(bytes_, capacity);
    if (grown == nullptr) throw std::bad_alloc();
    bytes_ = static_cast<std::uint8_t*>(grown);
    capacity_ = capacity;
  }
  // The first `size` bytes of the open file `fd` as a private mapping in
  // place of the bytes held, for a file only its owner writes (a run's
  // working copy): no page is copied or made afresh but the ones written,
  // where a read copies the whole file into fresh pages. What another
  // program writes into the file shows through the pages not yet written;
  // a page it cuts off reads as zeros and marks the bytes as lost
  // (platform/memory/mapped_file_guard.h). False, and the bytes emptied,
  // where the file cannot be mapped.
  // The mapping holds a description of the file opened afresh, never
  // `fd`'s own: a mapping keeps its description, and with it the share
  // marks an open puts on it (platform/files/shared_file.h), for as long as
  // it lives, and the system tears down a killed process's mappings after
  // the process has been reaped (measured: up to a tenth of a second). A
  // run started again right after a kill then found its working file held
  // by nobody and was refused.
  bool map_private(int fd, std::size_t size) { return map_file(fd, size, false); }
  // The same as a shared mapping: what is written into the bytes is written
  // into the file's own pages, for a file the caller fills at scattered
  // places (a spare written in another order than the file's), where a
  // write call for each place costs more than the copy it makes. The bytes
  // cannot grow. A page the file loses (cut by another program, or one the
  // file system cannot give a block) becomes process memory of zeros, its
  // writes lost, and marks the bytes as lost, as above.
  bool map_shared(int fd, std::size_t size) { return map_file(fd, size, true); }
  // The first `size` bytes of the open file `fd` read into memory of the
  // process's own that the system backs by huge pages, in place of the
  // bytes held, for a working copy of at least a huge page. A private
  // mapping copies each page the run writes on its first write, a fault
  // of some 4 µs a page here, and a run writes into half the pages of
  // its large files; a huge page is one fault for 512 pages, and the
  // read copies the file faster than the faults would. The copy is the
  // file as it was read: a later cut of the file costs it nothing, and
  // the run's commit still finds the file changed. False, and the bytes
  // emptied, where the system gives no huge pages to those who ask
  // (/sys/kernel/mm/transparent_hugepage/enabled "never") or has too few
  // free for the copy (platform/memory/huge_pages.h), the file is smaller
  // than one, or it could not be read whole (the caller then maps or reads
  // it as before).
  bool read_into_huge_pages(int fd, std::size_t size) {
    clear();
    const std::size_t huge = HugePageSize();
    if (huge == 0 || size < huge) return false;
    const std::size_t capacity = (size + huge - 1) / huge * huge;
    if (!HugePagesFree(capacity / huge)) return false;
    // Room for one more huge page, so that the region can start on a
    // boundary of one: a region off it is backed by small pages at its ends.
    void* raw = ::mmap(nullptr, capacity + huge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return false;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + huge - 1) / huge * huge;
    if (aligned > start) ::munmap(raw, aligned - start);
    if (const std::size_t tail = start + capacity + huge - (aligned + capacity); tail > 0)
      ::munmap(reinterpret_cast<void*>(aligned + capacity), tail);
    auto* p = reinterpret_cast<std::uint8_t*>(aligned);
    (void)::madvise(p, capacity, MADV_HUGEPAGE);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::pread(fd, p + done, size - done, static_cast<off_t>(done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done != size) {
      ::munmap(p, capacity);
      return false;
    }
    bytes_ = p;
    size_ = size;
    capacity_ = capacity;
    region_ = true;
    return true;
  }
  [[nodiscard]] bool mapped() const { return mapped_; }
  // Whether a mapped file was cut short under the bytes (see map_private).
  [[nodiscard]] bool lost() const { return lost_ || (mapped_ && MappedRangeLost(bytes_)); }
  [[nodiscard]] std::size_t capacity() const { return capacity_; }
  // Empties it and gives its memory back.
  void clear() {
    if (mapped_) {
      ReleaseMappedRange(bytes_);
      ::munmap(bytes_, capacity_);
    } else if (region_) {
      ::munmap(bytes_, capacity_);
    } else {
      std::free(bytes_);
    }
    bytes_ = nullptr;
    mapped_ = region_ = lost_ = shared_ = false;
    size_ = capacity_ = 0;
  }

 private:
  bool map_file(int fd, std::size_t size, bool shared) {
    clear();
    if (size == 0) return false;
    const int own = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), (shared ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (own < 0) return false;
    struct stat mine {}, theirs {};
    if (::fstat(own, &mine) != 0 || ::fstat(fd, &theirs) != 0 || mine.st_dev != theirs.st_dev ||
        mine.st_ino != theirs.st_ino) {
      ::close(own);
      return false;
    }
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, shared ? MAP_SHARED : MAP_PRIVATE, own, 0);
    ::close(own);
    if (p == MAP_FAILED) return false;
    if (!GuardMappedRange(p, size)) {
      ::munmap(p, size);
      return false;
    }
    bytes_ = static_cast<std::uint8_t*>(p);
    size_ = capacity_ = size;
    mapped_ = true;
    shared_ = shared;
    return true;
  }
  std::uint8_t* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  bool mapped_ = false;
  bool region_ = false;  // a region of its own mapping (read_into_huge_pages)
  bool lost_ = false;
  bool shared_ = false;  // a shared mapping (map_shared): never moved away from the file
};

}  // namespace platform
