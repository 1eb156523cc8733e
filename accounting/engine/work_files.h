#pragma once
// The work files that the posting steps leave in the period data folder for
// the sheets and the outputs: the 137-byte accounting work records
// (MZ_UCETM.DTA, MZ_UCETH.DTA, MZ_UCEMK.DTA, MZ_UCETS.DTA, read back by
// payrolldata's posting stream) and the 401-byte employee item records
// (MZ_UCETD.DTA). A file is collected in memory and put in place whole
// through the atomic write, so that a run that ends half-way never leaves a
// torn file.

#include <array>
#include <span>
#include <stdexcept>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pel::accounting {

inline constexpr std::size_t kWorkRecordLength = 137;
inline constexpr std::size_t kEmployeeItemRecordLength = 401;

// File number 1-4 of a work file, its name; an other number is a range error.
[[nodiscard]] std::string_view WorkFileName(int number);

// The fields of a work record; texts in memory form (UTF-8), cut and padded
// when stored.
struct AccountingWorkRecord {
  std::int32_t debit_account = 0;
  std::int32_t group = 0;
  std::int32_t secondary_key = 0;
  std::int32_t centre = 0;
  std::int32_t employee_key = 0;
  std::int32_t second_amount = 0;
  std::int32_t amount = 0;
  std::int32_t credit_account = 0;
  std::string text;  // 10 characters
  std::int32_t extra_key = 0;
  std::string code_text;  // 12 characters
  std::string name;       // 50 characters
};

[[nodiscard]] std::array<std::uint8_t, kWorkRecordLength> EncodeWorkRecord(const AccountingWorkRecord& record);

struct EmployeeItemRecord {
  std::int32_t employee_id = 0;   // "Y1e"
  std::int32_t plant = 0;         // "Y1b"
  std::int32_t personal_number = 0;  // "Y1a"
  std::string name;               // "Jmeno"
  std::uint8_t code = 0;
  std::int32_t amount = 0;
  std::uint8_t kind = 0;
};

[[nodiscard]] std::array<std::uint8_t, kEmployeeItemRecordLength> EncodeEmployeeItemRecord(
    const EmployeeItemRecord& record);

// One work file of a step: created empty, appended to, written whole.
class WorkFile {
 public:
  WorkFile(std::string path, std::size_t record_length);
  // Writes the file empty; an AccountingIoError when it cannot.
  void Create();
  void Append(std::span<const std::uint8_t> record);
  // Puts the records in place; an AccountingIoError when it cannot, unless
  // errors are ignored (the close at the end of the wage step).
  void Close(bool ignore_errors = false);
  [[nodiscard]] std::size_t RecordCount() const { return bytes_.size() / record_length_; }
  [[nodiscard]] const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::size_t record_length_;
  std::vector<std::uint8_t> bytes_;
  bool open_ = false;
};

class AccountingIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace pel::accounting
