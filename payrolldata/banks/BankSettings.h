#pragma once
// The settings of the bank module that hold for every bank format of a
// company, kept in "BANKY.TAB" of the bank table folder: one block of 2000
// bytes, byte 0 the default bank (a bank output code, 0 none), byte 1 the
// accounting output (0 none, 56 the accounting file), the rest zeros.
//
// The file is created as 2000 zero bytes by the first reader. Editing opens
// it for update, so that a second user's edit is refused while reading
// stays possible.

#include <cstdint>
#include <memory>
#include <string>

namespace pel::base {
class TCommonFileStream;
}

namespace pel::payrolldata {

inline constexpr std::int32_t kBankSettingsLength = 2000;
inline constexpr std::uint8_t kAccountingOutputHelios = 56;

class TBankParam {
 public:
  // The file of the path, or "BANKY.TAB" of the period's bank table folder;
  // created as 2000 zero bytes when missing. File errors are the file
  // layer's exceptions.
  explicit TBankParam(std::string path = {});
  ~TBankParam();
  TBankParam(const TBankParam&) = delete;
  TBankParam& operator=(const TBankParam&) = delete;

  void OpenForRead();
  // Read-write with other writers denied; the file is created when missing.
  void OpenForUpdate();
  void Close();
  [[nodiscard]] bool IsOpenForUpdate() const { return updating_; }

  // Reads the block; an accounting output other than 0 and 56 reads as 0.
  void ReadSettings();
  // Writes the block of the two bytes and zeros in one step; the file must
  // be open for update.
  void WriteSettings();

  [[nodiscard]] const std::string& Path() const { return path_; }
  // The two bytes as one value, the default bank in the low byte.
  [[nodiscard]] std::uint16_t Defaults() const {
    return static_cast<std::uint16_t>(default_bank | (accounting_output << 8));
  }

  std::uint8_t default_bank = 0;
  std::uint8_t accounting_output = 0;

 private:
  std::string path_;
  bool updating_ = false;
  std::unique_ptr<base::TCommonFileStream> file_;
};

// The default bank and accounting output of the period; false (both left as
// they were) after "Nekritická chyba" when the file cannot be made or read.
[[nodiscard]] bool ReadBankDefaults(std::uint8_t& default_bank, std::uint8_t& accounting_output);

}  // namespace pel::payrolldata
