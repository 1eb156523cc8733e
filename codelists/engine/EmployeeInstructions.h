#pragma once
// The instructions the last payroll computation left for the employees
// (its protocol "WM_CHYBY.DTA"), as the employee list shows them: which
// employees have one, the texts of one employee, and deleting them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/errorlog/ErrorLog.h"

namespace pel::codelists {

class TEmployeeInstructions {
 public:
  // The protocol of the file; nullptr when the file is missing, cannot be
  // read or holds no entry. The file is never deleted by the list.
  [[nodiscard]] static std::unique_ptr<TEmployeeInstructions> Load(const std::string& file);

  // 0 no entry for the personal number, 1 its first entry is an error, 2
  // a warning or an instruction.
  [[nodiscard]] int Mark(std::int32_t personal_number) const;
  // The texts of a row's key (the personal number, "-" before it for a row
  // without instructions), each once, separated by "\r"; empty for a key
  // that is not a number or is negative.
  [[nodiscard]] std::string TextOf(const std::string& key) const;
  // Deletes the employee's entries and writes the protocol; false after
  // the protocol's own message.
  [[nodiscard]] bool Remove(std::int32_t personal_number);

 private:
  explicit TEmployeeInstructions(std::unique_ptr<payrolldata::TExtObjectListMzErrorLog> log);
  void Index();

  std::unique_ptr<payrolldata::TExtObjectListMzErrorLog> log_;
  // The entries by personal number, then in the file's order.
  std::vector<payrolldata::Type_MzErrorLog_obj*> sorted_;
};

}  // namespace pel::codelists
