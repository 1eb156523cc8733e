#pragma once
// The levy and deduction payments of the processed month (MZ_HP.DTA:
// 51-byte records from the first byte on, no label): amount, deduction
// kind, payee and bank of each payment, and the split of the payments by
// recipient into health-insurer levies, social-security levies and the rest.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"
#include "payrolldata/accounting/label_record_stream.h"

namespace pel::payrolldata {

class Type_UcSraz_obj;
class TExtObjectListUcSraz;
class Type_BankPrij_obj;
class TExtObjectListBankPrij;
class Type_BankyC_obj;
class TExtObjectListBankyC;
class Type_OdvodZdrPoj_obj;
class TExtObjectListOdvodZdrPoj;
class Type_OdvodSocPoj_obj;
class TExtObjectListOdvodSocPoj;

inline constexpr std::int32_t kOdvodyFileRecordLength = 51;
inline constexpr std::size_t kOdvodyRecordLength = 42;
inline constexpr int kOdvodyDfdFile = 18;

using TOdvodyRecord = std::array<std::uint8_t, kOdvodyRecordLength>;
using TOdvodyFileRecord = std::array<std::uint8_t, kOdvodyFileRecordLength>;

class Type_Odvody_obj : public TFixedStdRec_obj<kOdvodyRecordLength> {
 public:
  Type_Odvody_obj(TExtObjectListUcSraz* kinds, TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks);

  // Payee, deduction-kind and bank items through the linked records;
  // "SpecS" of recipient 211 is the processing month and year ("0326").
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::int32_t AmountKc() { return ItemInteger("Kc"); }
  [[nodiscard]] std::uint16_t RecipientCode() const;
  [[nodiscard]] std::uint8_t LevyKind() const { return Record()[37]; }
  [[nodiscard]] std::int32_t Position() const;
  [[nodiscard]] std::string SpecificSymbol() { return ItemText("SpecS"); }
  [[nodiscard]] std::string NoteText() { return "ODVODY " + ItemText("Pozn"); }
  [[nodiscard]] int CompareByRecipientCode(const Type_Odvody_obj& other) const;

  // The links and the codes read from the file (kept when a code names no
  // record, so that writing back never loses it).
  Type_UcSraz_obj* Kind = nullptr;
  Type_BankPrij_obj* Payee = nullptr;
  Type_BankyC_obj* Bank = nullptr;
  Type_OdvodZdrPoj_obj* HealthLevy = nullptr;
  Type_OdvodSocPoj_obj* SocialLevy = nullptr;
  std::int32_t StoredPayeeCode = 0;
  std::uint8_t StoredBankCode = 0;
  std::uint8_t StoredKind = 0;

  void SetLevyKind(std::uint8_t kind);

 private:
  TExtObjectListUcSraz* kinds_;
  TExtObjectListBankPrij* payees_;
  TExtObjectListBankyC* banks_;
};

// The 51 bytes of a payment: the linked records' codes, or those read.
void LevyToFileRecord(const Type_Odvody_obj& levy, TOdvodyFileRecord& file);

class TOdvodyStream : public TLabelledEntryStream<TOdvodyStream, kOdvodyFileRecordLength> {
 public:
  using TLabelledEntryStream::TLabelledEntryStream;
  // 0 read, 1 skipped (own bank: output code 0 or 1), 2 the read failed.
  [[nodiscard]] int ReadLevy(Type_Odvody_obj& levy, std::int32_t position, bool skip_own_bank);
  [[nodiscard]] bool WriteLevy(const Type_Odvody_obj& levy);
  [[nodiscard]] std::int32_t LevyCount() { return EntryCount(); }
};

class TExtObjectListOdvody : public core::TExtObjectListStream {
 public:
  // bank_filter 255: every bank.
  TExtObjectListOdvody(TExtObjectListUcSraz* kinds, TExtObjectListBankPrij* payees, TExtObjectListBankyC* banks,
                       std::uint8_t bank_filter, bool skip_own_bank);
  ~TExtObjectListOdvody() override;

  // 1 by recipient code, 2 by the split key (health, social, other).
  void InitSortFunctions() override;
  // The payments of the bank filter that the filter accepts; the file must
  // exist. NotLoaded after "Chyba čtení" when a record cannot be read.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] TOdvodyStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Every payment back at the place it was read from; false at the first
  // failed write. Payments the load left out stay as they are in the file.
  [[nodiscard]] bool WriteAll();

  [[nodiscard]] Type_Odvody_obj* RecordAt(int index) const {
    return static_cast<Type_Odvody_obj*>(core::TExtObjectList::RecordAt(index));
  }

  void SplitByRecipient(TExtObjectListOdvodZdrPoj* health, TExtObjectListOdvodSocPoj* social);
  [[nodiscard]] const std::vector<Type_Odvody_obj*>& HealthLevies() const { return health_; }
  [[nodiscard]] const std::vector<Type_Odvody_obj*>& SocialLevies() const { return social_; }
  [[nodiscard]] const std::vector<Type_Odvody_obj*>& OtherLevies() const { return other_; }
  [[nodiscard]] Type_Odvody_obj* FindHealthLevy(std::uint16_t insurer) const;
  [[nodiscard]] Type_Odvody_obj* FindSocialLevy(std::uint8_t recipient) const;

 private:
  std::unique_ptr<TOdvodyStream> stream_;
  TExtObjectListUcSraz* kinds_;
  TExtObjectListBankPrij* payees_;
  TExtObjectListBankyC* banks_;
  std::uint8_t bank_filter_;
  bool skip_own_bank_;
  bool split_ = false;
  std::vector<Type_Odvody_obj*> health_, social_, other_;
};

}  // namespace pel::payrolldata
