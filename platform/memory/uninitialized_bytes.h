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
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <utility>

namespace platform {

class UninitializedBytes {
 public:
  UninitializedBytes() = default;
  UninitializedBytes(const UninitializedBytes&) = delete;
  UninitializedBytes& operator=(const UninitializedBytes&) = delete;
  UninitializedBytes(UninitializedBytes&& other) noexcept
      : bytes_(std::move(other.bytes_)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  UninitializedBytes& operator=(UninitializedBytes&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  [[nodiscard]] std::uint8_t* data() { return bytes_.get(); }
  [[nodiscard]] const std::uint8_t* data() const { return bytes_.get(); }
  [[nodiscard]] std::size_t size() const { return size_; }
  [[nodiscard]] bool empty() const { return size_ == 0; }
  operator std::span<const std::uint8_t>() const { return {bytes_.get(), size_}; }  // NOLINT: a view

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
    void* grown = std::realloc(bytes_.get(), capacity);
    if (grown == nullptr) throw std::bad_alloc();
    (void)bytes_.release();
    bytes_.reset(static_cast<std::uint8_t*>(grown));
    capacity_ = capacity;
  }
  [[nodiscard]] std::size_t capacity() const { return capacity_; }
  // Empties it and gives its memory back.
  void clear() {
    bytes_.reset();
    size_ = capacity_ = 0;
  }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const noexcept { std::free(p); }
  };
  std::unique_ptr<std::uint8_t, Free> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

}  // namespace platform
