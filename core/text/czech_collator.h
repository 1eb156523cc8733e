#pragma once
// Czech order of texts ("Ch" after "H", "Č" after "C"), case-sensitive as
// the list screens sort. The process keeps one ICU collator, made on first
// use: creating one per comparison would cost more than a sort itself.

#include <memory>
#include <string>
#include <string_view>

namespace pel::core {

class CzechCollator {
 public:
  CzechCollator();
  ~CzechCollator();
  CzechCollator(const CzechCollator&) = delete;
  CzechCollator& operator=(const CzechCollator&) = delete;

  // Negative, 0 or positive for UTF-8 texts; byte order when ICU has no
  // Czech collation.
  [[nodiscard]] int compare(std::string_view a, std::string_view b) const;
  // Bytes whose plain byte order is the order of compare(): a sort makes
  // one key per text and then compares bytes only.
  [[nodiscard]] std::string sort_key(std::string_view text) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The process's one Czech collator.
[[nodiscard]] const CzechCollator& SharedCzechCollator();

}  // namespace pel::core
