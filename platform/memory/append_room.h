#pragma once
// Room for many byte runs that are kept until all go at once (a data set's
// packed pages, some 10 KB each and thousands of them): taken side by side
// from regions of 1 MB whose pages are all made ready by one call as the
// region is mapped. Each run in a block of its own cost the kernel a fault
// for each fresh page as it was first written, about a tenth of a month's
// rendering of plain payslips; made ready together, the same pages cost
// some fifth less.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

class AppendRoom {
 public:
  static constexpr std::size_t kRegionBytes = std::size_t{1} << 20;

  AppendRoom() = default;
  ~AppendRoom();
  AppendRoom(const AppendRoom&) = delete;
  AppendRoom& operator=(const AppendRoom&) = delete;
  // A room is handed on by assignment, into one that lives on.
  AppendRoom(AppendRoom&&) = delete;
  AppendRoom& operator=(AppendRoom&& other) noexcept;

  // `size` bytes (at least one) that stay where they are, untouched by
  // later calls, until Clear or the end; std::bad_alloc when the system has
  // no memory. A run that does not fit the region's rest begins a new one
  // (the rest stays unused); one larger than an eighth of a region gets a
  // region of its own, so that few bytes are lost so.
  [[nodiscard]] std::uint8_t* Take(std::size_t size);
  // The copy of `size` bytes at `data` in room taken for them.
  [[nodiscard]] std::uint8_t* Keep(const std::uint8_t* data, std::size_t size);
  // Gives all the regions back.
  void Clear() noexcept;
  [[nodiscard]] std::size_t RegionCount() const { return regions_.size(); }

 private:
  struct Region {
    std::uint8_t* at;
    std::size_t size;
  };
  std::vector<Region> regions_;
  // The rest of the last region made for runs side by side.
  std::uint8_t* free_ = nullptr;
  std::size_t left_ = 0;
};

}  // namespace platform
