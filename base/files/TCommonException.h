#pragma once
// Base of the program's own exceptions: a message and an error code, and the
// way to show them to the user.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace pel::base {

class TCommonException : public std::runtime_error {
 public:
  TCommonException(std::int32_t code, const std::string& message);

  [[nodiscard]] std::int32_t ErrorCode() const noexcept { return code_; }
  [[nodiscard]] std::string Message() const { return what(); }

  // Shows the message in the plain message box.
  virtual void Show() const;
  // Shows the message, a line break and the detail.
  virtual void ShowWithDetail(const std::string& detail) const;

 private:
  std::int32_t code_;
};

}  // namespace pel::base
