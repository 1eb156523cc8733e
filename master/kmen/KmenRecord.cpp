#include "master/kmen/KmenRecord.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

#include "core/codepages/code_pages.h"
#include "platform/memory/block_pool.h"

namespace pel::master {

namespace {

// Wholly unused slabs (2 MB each) a pool keeps: the employees of a list of
// about 10,000 round-trip without the kernel.
constexpr std::size_t kSpareSlabs = 128;
constexpr std::size_t kPooledSizes = 4;

// The pool of blocks of that size, or none for a size not worth one. Never
// destroyed: records may be freed by static objects at exit. A pool, once
// made, stays its size's for the process: each allocation and free finds it
// without the lock, which only the making of a pool takes.
platform::BlockPool* pool_for(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
  // Under AddressSanitizer every record is its own heap block it can watch.
  constexpr bool kPooling = false;
#else
  constexpr bool kPooling = true;
#endif
  if (!kPooling || size < 8192 || size > platform::BlockPool::kSlabBytes / 8) return nullptr;
  struct Pools {
    std::mutex mutex;
    // A size is set only after its pool is made (released), so that a size
    // read as set (acquired) finds its pool.
    std::atomic<std::size_t> sizes[kPooledSizes] = {};
    platform::BlockPool* pools[kPooledSizes] = {};
    alignas(platform::BlockPool) unsigned char storage[kPooledSizes][sizeof(platform::BlockPool)];
  };
  alignas(Pools) static unsigned char storage[sizeof(Pools)];
  static Pools* all = ::new (storage) Pools();
  for (std::size_t i = 0; i < kPooledSizes; ++i) {
    const std::size_t made = all->sizes[i].load(std::memory_order_acquire);
    if (made == size) return all->pools[i];
    if (made == 0) break;
  }
  std::lock_guard lock(all->mutex);
  for (std::size_t i = 0; i < kPooledSizes; ++i) {
    const std::size_t made = all->sizes[i].load(std::memory_order_relaxed);
    if (made == size) return all->pools[i];
    if (made == 0) {
      all->pools[i] = ::new (all->storage[i]) platform::BlockPool(size, kSpareSlabs);
      all->sizes[i].store(size, std::memory_order_release);
      return all->pools[i];
    }
  }
  return nullptr;
}

}  // namespace

void* AllocateRecordMemory(std::size_t size) {
  platform::BlockPool* pool = pool_for(size);
  return pool ? pool->allocate() : ::operator new(size);
}

void FreeRecordMemory(void* p, std::size_t size) noexcept {
  if (platform::BlockPool* pool = pool_for(size)) pool->deallocate(p);
  else ::operator delete(p, size);
}

void FieldBytes::OutOfRecord(const Field& f) {
  throw core::RangeError("Položka mimo větu: " + std::string(f.name));
}

core::TYPDATUM FieldBytes::date(const Field& f, int index) const {
  return core::GetTypDatum(At(place(f, index, 4), 4));
}
core::TYPOBDOBI FieldBytes::period(const Field& f, int index) const {
  return core::GetTypObdobi(At(place(f, index, 3), 3));
}

std::string FieldBytes::text_bytes(const Field& f, int index) const {
  return std::string(text_view(f, index));
}

std::string_view FieldBytes::text_view(const Field& f, int index) const {
  const std::size_t off = place(f, index, f.elem);
  return platform::le::text_view(At(off, f.elem), f.capacity());
}

std::string FieldBytes::text(const Field& f, int index) const {
  return core::ToUtf8(core::CodeTable::Windows1250, text_bytes(f, index));
}

void FieldBytes::set_date(const Field& f, core::TYPDATUM d, int index) { core::PutTypDatum(at(f, index, 4), d); }
void FieldBytes::set_period(const Field& f, core::TYPOBDOBI p, int index) {
  core::PutTypObdobi(at(f, index, 3), p);
}

void FieldBytes::set_text_bytes(const Field& f, std::string_view bytes, int index) {
  SetRawText(place(f, index, f.elem), f.capacity(), bytes);
}

void FieldBytes::set_text(const Field& f, std::string_view utf8, int index) {
  set_text_bytes(f, core::FromUtf8(core::CodeTable::Windows1250, utf8), index);
}

std::int32_t FieldBytes::num(const Field& f, int index) const {
  switch (f.type) {
    case FieldType::Int32: return i32(f, index);
    case FieldType::Int16: return i16(f, index);
    case FieldType::UInt16: return u16(f, index);
    case FieldType::UInt8:
    case FieldType::Char:
    case FieldType::Bool8: return u8(f, index);
    default: throw core::RangeError("pole " + std::string(f.name) + " není číselné");
  }
}

void FieldBytes::set_num(const Field& f, std::int32_t v, int index) {
  auto check = [&](std::int64_t lo, std::int64_t hi) {
    if (v < lo || v > hi)
      throw core::RangeError("hodnota " + std::to_string(v) + " se nevejde do pole " + std::string(f.name));
  };
  switch (f.type) {
    case FieldType::Int32: set_i32(f, v, index); return;
    case FieldType::Int16: check(-32768, 32767); set_i16(f, static_cast<std::int16_t>(v), index); return;
    case FieldType::UInt16: check(0, 65535); set_u16(f, static_cast<std::uint16_t>(v), index); return;
    case FieldType::UInt8:
    case FieldType::Char:
    case FieldType::Bool8: check(0, 255); set_u8(f, static_cast<std::uint8_t>(v), index); return;
    default: throw core::RangeError("pole " + std::string(f.name) + " není číselné");
  }
}

void FieldBytes::clear(const Field& f) {
  if (static_cast<std::size_t>(f.offset) + f.width > Span().size()) OutOfRecord(f);
  std::memset(At(f.offset, f.width), 0, f.width);
}

}  // namespace pel::master
