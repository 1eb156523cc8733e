#pragma once
// The bank code list (TBANCONS.TAB in the global table folder): the bank
// formats for which payment orders are written. The file is one record of
// 32 entries of 516 bytes, entry i being bank format i; a bank is found by
// its output code or its abbreviation. BankFormatTable is the built-in copy
// of the 32 formats, whose abbreviations name each format's parameter file.

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/bankyc.h"

namespace pel::payrolldata {

inline constexpr std::size_t kBankEntryLength = bankyc::kSize;
inline constexpr int kBankFormatCount = 32;
inline constexpr std::int32_t kBankConsRecordLength =
    static_cast<std::int32_t>(kBankEntryLength) * kBankFormatCount;  // 16512

class Type_BankyC_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, bankyc::kSize>;
  Type_BankyC_obj() = default;  // zero-filled
  explicit Type_BankyC_obj(const Buffer& record) : record_(record) {}
  // A 516-byte raw entry.
  [[nodiscard]] static std::unique_ptr<Type_BankyC_obj> CreateFromRecord(
      std::span<const std::uint8_t> entry);
  // A record from its values (texts in UTF-8).
  [[nodiscard]] static Type_BankyC_obj Make(std::uint8_t output_code, std::uint16_t bank_code,
                                            std::string_view short_name, std::string_view name,
                                            std::uint8_t kind);

  void SetRecord(const Buffer& r) { record_ = r; }
  void CopyRecordTo(Buffer& r) const { r = record_; }
  [[nodiscard]] const Buffer& RecordBuffer() const { return record_; }

  // "bcKVy", "bcSmK", "bcZkr", "bcNaz", "bcKDt"; false for any other key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::uint8_t OutputCode() const { return Fields().u8(bankyc::KODVYST); }
  [[nodiscard]] std::uint16_t BankCode() const;
  [[nodiscard]] std::string ShortName() const;  // trimmed
  [[nodiscard]] std::string Name() const;       // trimmed
  [[nodiscard]] std::uint8_t KindByte() const { return Fields().u8(bankyc::DRUH); }

  // The abbreviation padded with blanks to 4 and in upper case.
  [[nodiscard]] std::string ShortNameSortKey() const;
  [[nodiscard]] static int CompareByOutputCode(core::TObject* a, core::TObject* b);
  // Czech collation of the sort keys.
  [[nodiscard]] static int CompareByShortName(core::TObject* a, core::TObject* b);

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  Buffer record_{};
};

// The built-in entry of bank format 0..31 (output code 0 in every entry);
// std::out_of_range for another number.
[[nodiscard]] const Type_BankyC_obj& BankFormatTable(int format);
// The code-list file TBANCONS.TAB the suite ships: its one 16512-byte record,
// the built-in formats each under its own number as output code.
[[nodiscard]] std::vector<std::uint8_t> BankConsFileImage();

class TExtObjectListBankyC : public TPayrollRecordList<Type_BankyC_obj> {
 public:
  TExtObjectListBankyC();
  ~TExtObjectListBankyC() override;

  void InitSortFunctions() override;

  // Which of the bank formats 3..31 the installation offers; all of them
  // unless the installation says otherwise. Formats 0, 1 and 2 are not
  // decided here (entry 0 is always listed, 1 and 2 never).
  void SetInstalledFormats(const std::bitset<kBankFormatCount>& installed) { installed_ = installed; }
  [[nodiscard]] const std::bitset<kBankFormatCount>& InstalledFormats() const { return installed_; }

  // Reads TBANCONS.TAB (the global table folder unless a file name was set)
  // in file order; the file is closed afterwards. A missing file raises the
  // file layer's exception with code 3 and "Číselník bank neexistuje"; a
  // file that is not one whole record is reported and answers NotLoaded with
  // the list empty.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  // The record at the index, or nullptr after the list's message.
  [[nodiscard]] Type_BankyC_obj* RecordAt(int index) const;
  // The first record with the abbreviation (given in any case); nullptr after
  // "CHYBA: Nenašel jsem Zkratku: ...".
  [[nodiscard]] Type_BankyC_obj* FindByShortName(std::string_view short_name) const;
  [[nodiscard]] std::vector<std::string> OutputCodeList() const;
  [[nodiscard]] std::vector<std::string> ShortNameList() const;
  // The code-list text of each record: "<output code>...<abbreviation>".
  void FillPickTexts();

 protected:
  std::unique_ptr<core::TObject> ReadRecord(TPayrollFileStream& stream, std::int32_t n) override;
  bool WriteRecord(TPayrollFileStream& stream, std::int32_t n, core::TObject& item) override;

 private:
  std::bitset<kBankFormatCount> installed_;
};

// The first record of the list with the output code; nullptr after
// "CHYBA: Nenašel jsem KodVyst: <code>".
[[nodiscard]] Type_BankyC_obj* FindBankByOutputCode(const TExtObjectListBankyC& list,
                                                    std::uint8_t code);
// The same without a message.
[[nodiscard]] Type_BankyC_obj* FindBankByOutputCodeQuiet(const TExtObjectListBankyC& list,
                                                         std::uint8_t code);

}  // namespace pel::payrolldata
