#pragma once
// The funds table (FONDY.TAB of the funds table folder: one record of 4999
// bytes, forty fund entries of 101 bytes): per fund the payees of the
// employee's and the employer's contribution, the bank, single or bulk
// payments, the fund code and the deactivation flag; and the three checks of
// a fund's payee setting against its payment rules.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

class Type_BankPrij_obj;
class TExtObjectListBankPrij;
class Type_BankyC_obj;
class TExtObjectListBankyC;
class Type_FondyC_obj;
class TExtObjectListFondyC;

inline constexpr std::int32_t kSpolFondFileRecordLength = 4999;
inline constexpr std::size_t kSpolFondEntryLength = 101;
inline constexpr int kSpolFondCount = 40;

using TSpolFondFileRecord = platform::ByteRecord<kSpolFondFileRecordLength>;

// A fund in memory.
struct TWVetaSpolFond {
  bool JPlat = false;
  std::uint16_t KodF = 0;
  bool DeaF = false;
  Type_FondyC_obj* Fund = nullptr;
  Type_BankyC_obj* Bank = nullptr;
  Type_BankPrij_obj* Payee1 = nullptr;
  Type_BankPrij_obj* Payee2 = nullptr;
};

class Type_SpolFond_obj : public records::Type_Data_obj {
 public:
  Type_SpolFond_obj(TExtObjectListBankPrij* payees, TExtObjectListFondyC* funds, TExtObjectListBankyC* banks);
  Type_SpolFond_obj(TExtObjectListBankPrij* payees, const TWVetaSpolFond& entry, TExtObjectListFondyC* funds,
                    TExtObjectListBankyC* banks);

  void SetEntry(const TWVetaSpolFond& entry) { entry_ = entry; }
  void CopyEntryTo(TWVetaSpolFond& entry) const { entry = entry_; }
  [[nodiscard]] const TWVetaSpolFond& Entry() const { return entry_; }

  // Keys of the payee ("PjKod@1"), the bank, the fund, "JPlat", "KodF", "DeaF".
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint16_t FundCode() const { return entry_.KodF; }
  [[nodiscard]] std::uint8_t FundNumber();
  [[nodiscard]] std::int32_t PayeeCode(int n);
  // Payee 1 or 2; core::RangeError for any other number.
  [[nodiscard]] Type_BankPrij_obj* Payee(int n) const;

 private:
  TWVetaSpolFond entry_;
  TExtObjectListBankPrij* payees_ = nullptr;
  TExtObjectListFondyC* funds_ = nullptr;
  TExtObjectListBankyC* banks_ = nullptr;
};

// The load filter of the funds that are not deactivated.
[[nodiscard]] bool FilterActiveFund(core::TObject* record, int index);

class TSpolFondStream : public TLabelledEntryStream<TSpolFondStream, kSpolFondFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;
  [[nodiscard]] bool ReadTable(TSpolFondFileRecord& record);
  [[nodiscard]] bool WriteTable(const TSpolFondFileRecord& record);
};

class TExtObjectListSpolFond : public core::TExtObjectListStream {
 public:
  TExtObjectListSpolFond(TExtObjectListBankPrij* payees, TExtObjectListFondyC* funds, TExtObjectListBankyC* banks);
  ~TExtObjectListSpolFond() override;

  // The funds of the fund code list, in fund-number order, that the filter
  // accepts. Empty (Loaded) without a payee list or without the funds
  // module's folder; NotLoaded when the table cannot be read. A new table is
  // 4999 zero bytes. Payee codes missing from the payee table are shown once.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TSpolFondStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  void WriteNewFileHeader() override;
  // The listed funds into their entries, everything else zeros. Refused
  // (false after a message) for a list loaded through a filter that left
  // funds out: their entries would be written as zeros.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_SpolFond_obj* RecordAt(int index) const;
  [[nodiscard]] Type_SpolFond_obj* FindByFundCode(std::uint16_t code) const;
  [[nodiscard]] Type_SpolFond_obj* FindByFundNumber(int number) const;

  // Fund n's entry of the file record as a fund in memory.
  [[nodiscard]] TWVetaSpolFond UnpackFundEntry(int number, const TSpolFondFileRecord& record);
  // The fund into its entry of the file record.
  void DonaplnujVetaFondu(const TWVetaSpolFond& entry, TSpolFondFileRecord& record);

 private:
  std::unique_ptr<TSpolFondStream> stream_;
  TExtObjectListBankPrij* payees_ = nullptr;
  TExtObjectListFondyC* funds_ = nullptr;
  TExtObjectListBankyC* banks_ = nullptr;
  bool filtered_ = false;
};

// ---- the payee checks of a fund -------------------------------------------------
// Fund number 1-40, single payments or bulk, the payees of the employee's
// and the employer's contribution (nullptr: none). A failure returns false
// with the message; the caller runs the error check first, the warning
// check when it passed.
[[nodiscard]] bool KontrolaKodPrijemcuFondy(int fund, bool single, std::int32_t employee_code,
                                            std::string& message, std::int32_t employer_code);
[[nodiscard]] bool KontrolaErrorBankPrijFondy(int fund, bool single, const Type_BankPrij_obj* employee,
                                              std::string& message, const Type_BankPrij_obj* employer);
[[nodiscard]] bool KontrolaWarningBankPrijFondy(int fund, bool single, const Type_BankPrij_obj* employee,
                                                std::string& message, const Type_BankPrij_obj* employer);

}  // namespace pel::payrolldata
