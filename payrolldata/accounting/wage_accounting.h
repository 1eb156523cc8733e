#pragma once
// The accounting of wages (MZ_UCET1.TAB of the period table folder, 109-byte
// records from the first byte on): per wage item one accounting group for
// each category of employee, and for the health-insurance item 98 the
// insurer; and the view of the wage items per accounting group.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/recordlist/TExtObjectListStream.h"
#include "base/files/TFixedFileStream.h"
#include "payrolldata/pattern/payroll_record.h"

namespace pel::payrolldata {

class Type_ZuctSk_obj;
class TExtObjectListZuctSk;
class Type_NazMPol_obj;
class TExtObjectListNazMPol;
class Type_OdvodZdrPoj_obj;
class TExtObjectListOdvodZdrPoj;

inline constexpr std::int32_t kMzZuctFileRecordLength = 109;
inline constexpr std::size_t kMzZuctRecordLength = 48;
inline constexpr int kMzZuctDfdFile = 9;
inline constexpr int kEmployeeCategories = 9;

// Categories 1-9 ("THPr" ... "DPP"; 7 has none): 0 for another name.
[[nodiscard]] int CategoryIndex(std::string_view name);
[[nodiscard]] std::string CategoryDisplayName(int index);

using TMzZuctFileRecord = std::array<std::uint8_t, kMzZuctFileRecordLength>;

class Type_MzZuct_obj : public TFixedStdRec_obj<kMzZuctRecordLength> {
 public:
  Type_MzZuct_obj(TExtObjectListZuctSk* groups, TExtObjectListOdvodZdrPoj* insurers, TExtObjectListNazMPol* items);

  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  bool SetItemByKey(std::string_view key, std::string_view text) override;

  [[nodiscard]] std::uint8_t WageItemNumber() const;
  [[nodiscard]] int CompareByWageItem(const Type_MzZuct_obj& other) const;
  [[nodiscard]] Type_ZuctSk_obj* Group(int category) const;
  void SetPosition(std::int32_t position);

  // The links; the wage-item number read from the file stays for a wage
  // item that the list does not hold, so that a save keeps it.
  std::array<Type_ZuctSk_obj*, kEmployeeCategories + 1> Groups{};
  Type_NazMPol_obj* WageItem = nullptr;
  Type_OdvodZdrPoj_obj* Insurer = nullptr;
  std::uint8_t StoredWageItem = 0;

 private:
  TExtObjectListZuctSk* groups_;
  TExtObjectListOdvodZdrPoj* insurers_;
  TExtObjectListNazMPol* items_;
};

class TExtObjectListMzZuct : public core::TExtObjectListStream {
 public:
  TExtObjectListMzZuct(TExtObjectListZuctSk* groups, TExtObjectListOdvodZdrPoj* insurers, TExtObjectListNazMPol* items);
  ~TExtObjectListMzZuct() override;

  void InitSortFunctions() override;
  // Every wage item of the table (created empty when missing) that the
  // filter accepts, in file order; the file stays open. A file cut short
  // or unreadable is not loaded, after a message, and its saves are refused.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] base::TExtFixedFileStream* GetFileStream() const override { return stream_.get(); }
  void OpenForRead() override;
  void OpenForWrite() override;
  void CreateNewFile() override;
  void CloseFile() override;
  // The wage items in list order at positions 0, 1 ...; the file is cut
  // after them. Refused for a list loaded through a filter that left items out.
  [[nodiscard]] bool SaveAll() override;

  [[nodiscard]] Type_MzZuct_obj* RecordAt(int index) const;
  [[nodiscard]] TExtObjectListZuctSk* GroupList() const { return groups_; }

  // A wage item of the table as a record, and back.
  [[nodiscard]] std::unique_ptr<Type_MzZuct_obj> ReadWageItem(const TMzZuctFileRecord& file, std::int32_t position);
  static void WriteWageItem(Type_MzZuct_obj& record, TMzZuctFileRecord& file);

 private:
  // Tells that the file is damaged, empties the list and refuses its saves.
  core::LoadResult RefuseDamagedFile();

  std::unique_ptr<base::TExtFixedFileStream> stream_;
  TExtObjectListZuctSk* groups_;
  TExtObjectListOdvodZdrPoj* insurers_;
  TExtObjectListNazMPol* items_;
  bool filtered_ = false;
  bool load_refused_ = false;  // the last load met a damaged file
};

// The first record of the list with the wage item; nullptr after "CHYBA:
// Není zadán DruhMzdy: " when none.
[[nodiscard]] Type_MzZuct_obj* FindByWageItem(const core::TObjectList& list, int number);

// One wage item of one accounting group, for the screen of wage items per group.
class Type_MzZuctSk_obj : public records::Type_Data_obj {
 public:
  Type_MzZuctSk_obj(Type_MzZuct_obj* record, Type_ZuctSk_obj* group) : record_(record), group_(group) {}
  // "Kod", "Nazev", "KodPojistovna" of the wage item; "ZuctS", "UceMD",
  // "UcetD" of the group; "SZkr" the categories that use the group.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;
  [[nodiscard]] Type_MzZuct_obj* Record() const { return record_; }
  [[nodiscard]] Type_ZuctSk_obj* Group() const { return group_; }

 private:
  Type_MzZuct_obj* record_;
  Type_ZuctSk_obj* group_;
};

class TExtObjectListMzZuctSk : public core::TExtObjectList {
 public:
  explicit TExtObjectListMzZuctSk(TExtObjectListMzZuct* accounting) : accounting_(accounting) {}
  // Group after group, the wage items that use it.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;
  [[nodiscard]] Type_MzZuctSk_obj* RecordAt(int index) const {
    return static_cast<Type_MzZuctSk_obj*>(core::TExtObjectList::RecordAt(index));
  }

 private:
  TExtObjectListMzZuct* accounting_;
};

}  // namespace pel::payrolldata
