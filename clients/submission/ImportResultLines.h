#pragma once
// The findings of one import: each a line of the result list, prefixed by
// its level. Error lines also go to the client's collected error list.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pel::clients::submission {

enum class TResultLevel : int { Ok = 0, Warning = 1, Error = 2 };

// "( OK ): ", "( Varování ): " or "( Error ): " before the text; any other
// level gives the text alone.
[[nodiscard]] std::string ResultLine(int level, std::string_view text);

class TImportResultLines {
 public:
  // Receives the text of every error line (the client's error list).
  using ErrorSink = std::function<void(const std::string&)>;

  void SetErrorSink(ErrorSink sink) { error_sink_ = std::move(sink); }
  void Add(TResultLevel level, std::string_view text);
  void Clear() { lines_.clear(); }
  [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
  [[nodiscard]] bool Contains(std::string_view line) const;

 private:
  std::vector<std::string> lines_;
  ErrorSink error_sink_;
};

}  // namespace pel::clients::submission
