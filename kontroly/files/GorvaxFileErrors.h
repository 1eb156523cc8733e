#pragma once
// Errors of the period files that end a run of the computation console.
// Both derive from the engine's range error and the file layer's exception,
// so the console's entry, which turns any unexpected failure into the action
// code as exit code, ends the run with the message instead of going on with
// lost or cut data.

#include <string>

#include "core/text/S_NUM.h"
#include "base/files/TCommonException.h"

namespace pel::kontroly {

// A fixed limit of the run was reached (1899 employees, 1999 schedules, 22
// items of one class in a monthly-item block ...). The message names the
// limit and what did not fit.
class TGorvaxLimitError : public core::RangeError {
 public:
  explicit TGorvaxLimitError(const std::string& message) : core::RangeError(message) {}
};

// A period file that cannot be read or written as its layout says: missing,
// too short, a record that cannot be read back.
class TGorvaxFileError : public base::TCommonException {
 public:
  TGorvaxFileError(const std::string& file_name, const std::string& message)
      : base::TCommonException(8, message + ": " + file_name), file_name_(file_name) {}
  [[nodiscard]] const std::string& FileName() const { return file_name_; }

 private:
  std::string file_name_;
};

}  // namespace pel::kontroly
