#pragma once
// The wage items of a period: MZ_NAZMZ.DTA (one 5916-byte block, no label,
// 87 slots of 68 bytes for the input items 10 to 96, shared with the
// console), the items the program builds from the slots and its own texts,
// and the names and abbreviations of all 180 items.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectListStream.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/dfd/Data_obj.h"
#include "records/layouts/nazmpol.h"

namespace pel::payrolldata {

inline constexpr std::int32_t kNazMzFileLength = 5916;
inline constexpr std::int32_t kNazMzOldFileLength = 5984;
inline constexpr std::size_t kNazMzSlotLength = 68;
inline constexpr std::size_t kNazMPolRecordLength = nazmpol::kSize;

// Each 68-byte slot is the console's record TVetaNazvuMzdovychPolozek.

class Type_NazMPol_obj : public records::Type_Data_obj {
 public:
  using Buffer = std::array<std::uint8_t, kNazMPolRecordLength>;
  Type_NazMPol_obj() = default;
  explicit Type_NazMPol_obj(const Buffer& r) : record_(r) {}

  // "Kod" (the number), "ZkrMP", "ZkMP3", "Nazev" and the kinds "Dan", "DoPod", "SocPo",
  // "PruZP" (their screen letters as text, the byte as value).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // "Dan" cannot be set; the other kinds take their screen letter.
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::int16_t GetNumber() const;
  [[nodiscard]] std::string GetAbbreviation() const;
  [[nodiscard]] std::string GetShortName() const;
  [[nodiscard]] std::string GetName() const;
  [[nodiscard]] bool CountsForAverage() const { return PruZP() == 0; }

  [[nodiscard]] std::uint8_t Dan() const { return Fields().u8(nazmpol::DAN); }
  [[nodiscard]] std::uint8_t DoPod() const { return Fields().u8(nazmpol::DOPOD); }
  [[nodiscard]] std::uint8_t SocPo() const { return Fields().u8(nazmpol::SOCPO); }
  [[nodiscard]] std::uint8_t PruZP() const { return Fields().u8(nazmpol::PRUZP); }

  void SetNumber(std::int16_t n);
  void SetAbbreviation(std::string_view text);  // cut to 13
  void SetShortName(std::string_view text);     // cut to 30
  void SetName(std::string_view text);          // cut to 44
  void SetKinds(std::uint8_t dan, std::uint8_t dopod, std::uint8_t socpo, std::uint8_t pruzp);

  void SetRecord(const Buffer& r) { record_ = r; }
  void GetRecord(Buffer& r) const { r = record_; }

 private:
  [[nodiscard]] platform::ConstByteView Fields() const {
    return platform::ConstByteView(std::span<const std::uint8_t>(record_));
  }
  [[nodiscard]] platform::ByteView Fields() { return platform::ByteView(std::span<std::uint8_t>(record_)); }
  Buffer record_{};
};

// What the company decides about the built-in items.
struct TWageItemVariant {
  bool wage_classification = false;  // items 24 and 25
  bool meal_flat_rate = false;       // item 83 "Stravenkový paušál"
  int custom_variant_code = 0;       // 38: item 94 "Cafeterie"
};
// From the company parameters when there are any; the meal variant for the
// companies whose identification number is among the given ones.
[[nodiscard]] TWageItemVariant CompanyWageItemVariant(
    const std::vector<std::string>& meal_flat_rate_company_ids = {});

// The buffer of the file and the building of the items from it.
class TNazMPolvety : public core::TObject {
 public:
  using Buffer = std::array<std::uint8_t, kNazMzFileLength>;
  Buffer buffer{};
  std::uint8_t load_mode = 0;
  bool changed_fixed_items = false;

  // The item n as the program shows it (6, 10 .. 96, and the computed items
  // of load modes 1 and 2).
  [[nodiscard]] std::unique_ptr<Type_NazMPol_obj> BuildItem(int n, const TWageItemVariant& variant);
  // Stores an input item (10 .. 96) into its slot.
  void StoreItem(const Type_NazMPol_obj& item);
  // The slot of input item n (10 .. 96).
  [[nodiscard]] TVetaNazvuMzdovychPolozek Slot(int n) const;
  void SetSlot(int n, const TVetaNazvuMzdovychPolozek& slot);
};

[[nodiscard]] std::uint8_t DefaultTaxKind(int n);
[[nodiscard]] std::uint8_t SocPoKindOfFile(int n, std::string_view letter);

class TExtObjectListNazMPol : public core::TExtObjectListStream {
 public:
  TExtObjectListNazMPol();
  ~TExtObjectListNazMPol() override;

  void SetLoadMode(std::uint8_t mode);
  [[nodiscard]] std::uint8_t LoadMode() const { return load_mode_; }
  void SetVariant(const TWageItemVariant& variant) {
    variant_ = variant;
    variant_set_ = true;
  }
  // NotLoaded after the message when the file is missing, short or unreadable.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] bool BeginEdit() override;
  bool EndEdit() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // Stores the input items into the buffer (re-read by OpenForWrite), item
  // 95 "N" and 96 "A" for the insurance, and writes the 5916 bytes; false
  // after the message when the write fails.
  [[nodiscard]] bool SaveAll() override;
  [[nodiscard]] core::TListFileStream* GetFileStream() const override { return stream_.get(); }

  [[nodiscard]] Type_NazMPol_obj* RecordAt(int index, int index_list = -1);
  [[nodiscard]] Type_NazMPol_obj* FindByNumber(int number, int index_list = -1);
  [[nodiscard]] std::vector<std::string> NumberList() const;
  [[nodiscard]] std::vector<std::string> AbbreviationList() const;
  [[nodiscard]] std::vector<std::string> NameList() const;
  [[nodiscard]] std::string ItemName(int n);
  [[nodiscard]] std::string ItemAbbreviation(int n);
  [[nodiscard]] bool HasChangedFixedItems() const { return has_changed_fixed_items_; }

 private:
  [[nodiscard]] std::string ComputedItemFallback(int n, bool abbreviation);

  std::unique_ptr<base::TExtFixedFileStream> stream_;
  TNazMPolvety vety_;
  std::uint8_t load_mode_ = 0;
  bool has_changed_fixed_items_ = false;
  TWageItemVariant variant_;
  bool variant_set_ = false;
};

// True when MZ_NAZMZ.DTA is absent or has its length; an empty file is
// deleted and a file of the older 5984 bytes cut to 5916.
[[nodiscard]] bool CheckWageItemFileSize(const std::string& path = {});

}  // namespace pel::payrolldata
