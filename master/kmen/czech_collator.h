#pragma once
// Czech order of texts ("Ch" after "H", "Č" after "C"), case-sensitive as
// the list screens sort. One ICU collator, made once and used for every
// comparison of a sort; creating one per comparison would cost more than
// the sort itself.

#include <memory>
#include <string_view>

namespace pel::master {

class CzechCollator {
 public:
  CzechCollator();
  ~CzechCollator();
  CzechCollator(const CzechCollator&) = delete;
  CzechCollator& operator=(const CzechCollator&) = delete;

  // Negative, 0 or positive for UTF-8 texts.
  [[nodiscard]] int compare(std::string_view a, std::string_view b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pel::master
