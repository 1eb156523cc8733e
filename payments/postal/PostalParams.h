#pragma once
// The parameters of the postal order task: the sender of the postal payment
// orders, the sender's bank, the post office's account and symbols, the
// delivery method, the diskette drive and the place of issue. One record of
// exactly 432 bytes in "PARPOS.TAB" of the postal module's table folder,
// texts in the Kamenický code page blank-filled to their widths; the outside
// postal programs read the same file.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"

namespace pel::base {
class TFixedFileStream;
}

namespace pel::payments::postal {

inline constexpr std::int32_t kPostalParamFileLength = 432;
inline constexpr const char* kPostalParamFileName = "PARPOS.TAB";
// The postal module's number among the suite's modules.
inline constexpr int kPostalModule = 6;

// A file of another length: said as "Kritická chyba" / "Chybná délka souboru
// parametrů" and the task stops; the file is left as it is.
class TPostalParamFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The items by code 5701 .. 5719 (texts UTF-8).
struct TPostalParams {
  std::string sender_name;        // 5701, 60
  std::string sender_address;     // 5702, 60
  std::string sender_number;      // 5703, 6 digits
  std::string bank_name;          // 5704, 60
  std::string bank_branch;        // 5705, 60
  std::string account_prefix;     // 5706, 6 digits
  std::string account_number;     // 5707, 10 digits
  std::string bank_code;          // 5708, 4 digits
  char diskette = 0;              // 5709
  core::TYPDATUM date{};          // 5710
  std::string constant_symbol;    // 5711, 4 digits
  std::string specific_symbol;    // 5712, 10 digits
  char delivery = 0;              // 5713, '0' or '1'
  std::string post_prefix;        // 5714, 6 digits
  std::string post_number;        // 5715, 10 digits
  std::string post_bank_code;     // 5716, 4 digits
  std::string post_specific;      // 5717, 10 digits
  std::uint8_t bank_output = 0;   // 5718, an output code of the bank code list
  std::string place_of_issue;     // 5719, 20

  // The text of an item by code ("" for a code that is no text item) and
  // setting it; false for an unknown code.
  [[nodiscard]] std::string Item(int code) const;
  bool SetItem(int code, std::string_view text);
  friend bool operator==(const TPostalParams&, const TPostalParams&) = default;
};

// The digit-only items (5703, 5706 .. 5708, 5711, 5712, 5714 .. 5717).
[[nodiscard]] bool IsDigitItem(int code);
// The items a save needs, in the order they are checked.
inline constexpr int kRequiredPostalItems[] = {5701, 5702, 5703, 5704, 5707, 5708, 5715, 5716};

// The file record of the parameters and back.
[[nodiscard]] std::array<std::uint8_t, kPostalParamFileLength> EncodePostalParams(const TPostalParams& p);
[[nodiscard]] TPostalParams DecodePostalParams(const std::array<std::uint8_t, kPostalParamFileLength>& record);

class TNParam {
 public:
  // Opens the file in the folder (the postal module's table folder of the
  // period when empty), creating it with a blank record when missing.
  // TPostalParamFileError (after the message) for a file of another length.
  [[nodiscard]] static std::unique_ptr<TNParam> Create(const std::string& folder = {});
  ~TNParam();

  // 0 read (and locked when asked), 1 read but another user holds the lock
  // (said), 3 not read (the file layer's message shown).
  int Read(bool lock);
  // Writes the record; with unlock the record lock is released.
  bool Write(bool unlock);
  void UnlockAll();

  TPostalParams Values;
  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] bool IsLocked() const { return locked_; }

 private:
  TNParam() = default;
  std::string path_;
  std::unique_ptr<base::TFixedFileStream> file_;
  bool locked_ = false;
};

}  // namespace pel::payments::postal
