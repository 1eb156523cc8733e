#pragma once
// The items a record kind or a view computes instead of storing them, as a
// table beside its fields: each row a key (and the item code when the
// definitions give one) and the function that answers it. A key is looked
// up once, by a binary search over the table sorted when it is made, and
// gives the row itself; the row's function is then called for each record.
//
// A table is made with MakeComputedItems from a braced list of rows. A key
// or a code given twice is refused: a table declared constexpr (the way
// every table of the tree is declared) then does not compile, one made at
// run time throws std::logic_error. An empty key is refused too.
//
//   constexpr auto kItems = platform::MakeComputedItems<bool (*)(Ctx&)>({
//       {"_Utvar", [](Ctx& c) { ... }},
//       {"Y51k", [](Ctx& c) { ... }, 1610},
//   });
//   if (const auto* item = kItems.Find(key)) return item->fn(context);

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

template <class Fn>
struct ComputedItem {
  std::string_view key;
  Fn fn{};
  int code = 0;  // 0: reached by its key only
};

template <class Fn, std::size_t N>
class ComputedItems {
 public:
  using Item = ComputedItem<Fn>;

  constexpr explicit ComputedItems(const Item (&items)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
      items_[i] = items[i];
      by_key_[i] = static_cast<std::uint16_t>(i);
      by_code_[i] = static_cast<std::uint16_t>(i);
      if (items[i].key.empty()) throw std::logic_error("computed item without a key");
    }
    std::sort(by_key_.begin(), by_key_.end(),
              [this](std::uint16_t a, std::uint16_t b) { return items_[a].key < items_[b].key; });
    for (std::size_t i = 1; i < N; ++i)
      if (items_[by_key_[i - 1]].key == items_[by_key_[i]].key)
        throw std::logic_error("computed item key given twice: " + std::string(items_[by_key_[i]].key));
    std::sort(by_code_.begin(), by_code_.end(),
              [this](std::uint16_t a, std::uint16_t b) { return items_[a].code < items_[b].code; });
    while (coded_from_ < N && items_[by_code_[coded_from_]].code == 0) ++coded_from_;
    for (std::size_t i = coded_from_ + 1; i < N; ++i)
      if (items_[by_code_[i - 1]].code == items_[by_code_[i]].code)
        throw std::logic_error("computed item code given twice: " + std::to_string(items_[by_code_[i]].code));
  }

  // The row of a key; nullptr for a key the table does not hold.
  [[nodiscard]] constexpr const Item* Find(std::string_view key) const noexcept {
    const auto it = std::lower_bound(by_key_.begin(), by_key_.end(), key,
                                     [this](std::uint16_t i, std::string_view k) { return items_[i].key < k; });
    return it != by_key_.end() && items_[*it].key == key ? &items_[*it] : nullptr;
  }

  // What a key's row holds (a table of roles rather than functions);
  // nullopt for a key the table does not hold.
  [[nodiscard]] constexpr std::optional<Fn> ValueOf(std::string_view key) const {
    if (const Item* item = Find(key)) return item->fn;
    return std::nullopt;
  }

  // The row of an item code; nullptr for 0 and for a code no row has.
  [[nodiscard]] constexpr const Item* FindByCode(int code) const noexcept {
    if (code == 0) return nullptr;
    const auto first = by_code_.begin() + static_cast<std::ptrdiff_t>(coded_from_);
    const auto it = std::lower_bound(first, by_code_.end(), code,
                                     [this](std::uint16_t i, int c) { return items_[i].code < c; });
    return it != by_code_.end() && items_[*it].code == code ? &items_[*it] : nullptr;
  }

  // The rows in the order they were declared.
  [[nodiscard]] constexpr std::span<const Item> Items() const noexcept { return items_; }
  [[nodiscard]] static constexpr std::size_t size() noexcept { return N; }

 private:
  static_assert(N > 0 && N <= 65535, "a computed item table holds 1 to 65535 rows");
  std::array<Item, N> items_{};
  std::array<std::uint16_t, N> by_key_{};
  std::array<std::uint16_t, N> by_code_{};
  std::size_t coded_from_ = 0;
};

// What a row answers for a record: the item's text and, for a number, its
// value. A table's context derives from it, so a row reads
// `return g.Number(n);` and the text of a number is the same in every table.
struct ItemAnswer {
  std::string& text;
  double& value;
  bool Number(std::int64_t n) const {
    value = static_cast<double>(n);
    text = std::to_string(n);
    return true;
  }
  bool Text(std::string t) const {
    text = std::move(t);
    return true;
  }
};

template <class Fn, std::size_t N>
[[nodiscard]] constexpr ComputedItems<Fn, N> MakeComputedItems(const ComputedItem<Fn> (&items)[N]) {
  return ComputedItems<Fn, N>(items);
}

}  // namespace platform
