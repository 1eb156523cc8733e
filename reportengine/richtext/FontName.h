#pragma once
// The name of a font as the line model holds it: every fragment and the
// layout's current character properties name their font, and a list of
// 10,000 rows names one or two fonts some 30,000 times. A name is kept
// once for the program run and held by its address, so that handing it on
// copies a pointer and two names are the same font when their addresses
// are. The names kept are the distinct ones the reports named: a handful.

#include <string>
#include <string_view>

namespace pel::reportengine {

class TFontName {
 public:
  // The empty name: the caller's font stands for it.
  TFontName() noexcept;
  explicit TFontName(std::string_view name);

  [[nodiscard]] const std::string& str() const noexcept { return *name_; }
  [[nodiscard]] bool empty() const noexcept { return name_->empty(); }

  friend bool operator==(TFontName a, TFontName b) noexcept { return a.name_ == b.name_; }
  friend bool operator==(TFontName a, std::string_view b) noexcept { return *a.name_ == b; }

 private:
  const std::string* name_;
};

}  // namespace pel::reportengine
