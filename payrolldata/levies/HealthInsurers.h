#pragma once
// The health insurers: a fixed code list built into the program (seven
// insurers and code 99, an insurer not yet set), stored in no file.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/recordlist/TExtObjectList.h"
#include "records/dfd/Data_obj.h"

namespace pel::payrolldata {

inline constexpr std::uint16_t kUnsetInsurerCode = 99;

class Type_Pojistovna_obj : public records::Type_Data_obj {
 public:
  Type_Pojistovna_obj() = default;  // code 0, id 0
  Type_Pojistovna_obj(std::uint16_t code, std::uint8_t id) { SetCodeAndId(code, id); }

  void SetCodeAndId(std::uint16_t code, std::uint8_t id) {
    code_ = code;
    id_ = id;
  }

  // KodPojistovna, IdPojistovna, TxtPojistovna and ZkrPojistovna (the two
  // names need an id 1..8: std::out_of_range otherwise); true for any key.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override;

  [[nodiscard]] std::uint16_t InsurerCode() const { return code_; }
  [[nodiscard]] std::int32_t InsurerId() const { return id_; }
  [[nodiscard]] std::string InsurerName() const;
  [[nodiscard]] std::string InsurerShortName() const;

  // Totals of callers that walk the employees per insurer.
  [[nodiscard]] std::array<std::int32_t, 3>* WorkArea() { return work_.get(); }
  void AllocateWorkArea() { work_ = std::make_unique<std::array<std::int32_t, 3>>(); }

  [[nodiscard]] static int CompareByCode(core::TObject* a, core::TObject* b);
  [[nodiscard]] static int CompareById(core::TObject* a, core::TObject* b);

 private:
  std::uint16_t code_ = 0;
  std::uint8_t id_ = 0;
  std::unique_ptr<std::array<std::int32_t, 3>> work_;
};

class TExtObjectListPojistovna : public core::TExtObjectList {
 public:
  TExtObjectListPojistovna();

  void InitSortFunctions() override;
  // The eight insurers of the built-in table in table order, as far as the
  // filter lets them through; reads no file.
  [[nodiscard]] core::LoadResult Load(core::TItemFilter filter) override;

  // nullptr without a message for an index not below the count.
  [[nodiscard]] Type_Pojistovna_obj* RecordAt(int index) const;
  [[nodiscard]] Type_Pojistovna_obj* FindByInsurerCode(std::uint16_t code) const;
  // From the position on; on a hit the position moves to it.
  [[nodiscard]] Type_Pojistovna_obj* FindNextByInsurerCode(std::uint16_t code, std::int32_t& position) const;
  [[nodiscard]] std::vector<std::string> DistinctCodeList() const;
  [[nodiscard]] std::vector<std::string> DistinctNameList() const;
};

}  // namespace pel::payrolldata
