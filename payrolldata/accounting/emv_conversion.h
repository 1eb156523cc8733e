#pragma once
// The conversion of the wage codes of an outside production system (EMV
// codes) into wage items (MZ_PREV.TAB of the period table folder: 109-byte
// records from the first byte on, texts in Kamenický).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/recordlist/TObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

class Type_NazMPol_obj;
class TExtObjectListNazMPol;

inline constexpr std::int32_t kEmvFileRecordLength = 109;
inline constexpr std::size_t kEmvRecordLength = 77;
inline constexpr int kEmvDfdFile = 23;

using TEmvRecord = std::array<std::uint8_t, kEmvRecordLength>;

class Type_Emv_obj : public TFixedStdRec_obj<kEmvRecordLength> {
 public:
  explicit Type_Emv_obj(TExtObjectListNazMPol* items) : TFixedStdRec_obj<kEmvRecordLength>(kEmvDfdFile), items_(items) {}
  Type_Emv_obj(TExtObjectListNazMPol* items, const TEmvRecord& record, Type_NazMPol_obj* item)
      : Type_Emv_obj(items) {
    SetRecord(record);
    item_ = item;
  }
  // "Kod" and "ZkrMP" from the wage item (empty without one).
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  // "Kod" links the wage item of that number.
  bool SetItemByKey(std::string_view key, std::string_view text) override;
  [[nodiscard]] std::uint16_t EmvCode() const;
  [[nodiscard]] Type_NazMPol_obj* WageItem() const { return item_; }
  void SetWageItem(Type_NazMPol_obj* item) { item_ = item; }

 private:
  TExtObjectListNazMPol* items_;
  Type_NazMPol_obj* item_ = nullptr;
};

// The 109-byte record of an entry, and an entry of it (core::RangeError for
// an EMV code above 65535 or a wage-item number above 255).
void EmvToFileRecord(const Type_Emv_obj& entry, std::uint8_t* file);
[[nodiscard]] std::unique_ptr<Type_Emv_obj> EmvFromFileRecord(const std::uint8_t* file, TExtObjectListNazMPol* items);

class TObjectListEmv : public core::TObjectListStream {
 public:
  // The entries of the table (created empty when missing), in file order.
  explicit TObjectListEmv(TExtObjectListNazMPol* items);
  ~TObjectListEmv() override;

  void CreateNewFile() override;
  void OpenForRead() override;
  void OpenForWrite() override;
  void CloseFile() override;
  // The entries in list order; the file is cut after them.
  [[nodiscard]] bool SaveAll() override;
  // Reads the entries again (the file left open for reading); false, with
  // the list as it was, when the file cannot be read.
  [[nodiscard]] bool Reload();

  [[nodiscard]] Type_Emv_obj* RecordAt(int index) const;
  [[nodiscard]] Type_Emv_obj* FindByEmvCode(std::uint16_t code) const;
  // The wage-item number of the code's entry; 0 when there is none.
  [[nodiscard]] int WageItemForEmvCode(std::uint16_t code) const;
  [[nodiscard]] TExtObjectListNazMPol* WageItems() const { return items_; }

 private:
  [[nodiscard]] std::vector<std::unique_ptr<core::TObject>> ReadEntries();

  TExtObjectListNazMPol* items_;
  std::unique_ptr<base::TFixedFileStream> stream_;
};

}  // namespace pel::payrolldata
