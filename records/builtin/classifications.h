#pragma once
// The public classifications of the master record and the statistics:
// occupations (CZ-ISCO), economic activities (CZ-NACE), categories of school
// staff and districts (LAU 1) with the regions (NUTS 3). Their rows come
// from the installation's imported table of each list (code_table_import.h);
// without one, a list holds the rows the program ships. Entries are numbered
// from 1 in table order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/builtin/code_lists.h"

namespace pel::records {

class Type_KZam_obj : public TCodeListItem {
 public:
  Type_KZam_obj(std::int32_t code, std::string padded_name, int row);
  [[nodiscard]] int Row() const { return row_; }

 private:
  int row_;
};
class Type_CzNace_obj : public TCodeListItem {
 public:
  Type_CzNace_obj(std::string code, std::string name, int row);
};
class Type_JKP_obj : public TCodeListItem {
 public:
  Type_JKP_obj(std::int32_t code, std::string name);
};
class Type_Lau_obj : public TCodeListItem {
 public:
  Type_Lau_obj(std::string code, std::string padded_name, int row);
};

class TObjectListKZam : public TCodeList {
 public:
  TObjectListKZam();
  [[nodiscard]] Type_KZam_obj* FindByCode(std::int32_t code) const;
  // "0", then "code [name]" for each row.
  [[nodiscard]] std::vector<std::string> PickList() const;
};

class TObjectListCzNace : public TCodeList {
 public:
  TObjectListCzNace();
  // The entry whose code equals the trimmed text exactly; nullptr when none.
  [[nodiscard]] Type_CzNace_obj* FindByCodeText(std::string_view text) const;
};

class TObjectListJKP : public TCodeList {
 public:
  TObjectListJKP();
  [[nodiscard]] std::vector<std::string> PickList() const;
};

class TObjectListLau : public TCodeList {
 public:
  TObjectListLau();
  [[nodiscard]] std::string FormatDistrictEntryBracketed(int n) const;
  // The index of the entry whose trimmed code equals the trimmed text; -1.
  [[nodiscard]] int IndexOfCode(std::string_view text) const;
};

// The 78 districts (LAU 1) as the program ships them, codes and names in
// table order; the district list reads the installation's table instead
// when it has one, the code checks keep to these.
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& ShippedDistricts();
// The regions (NUTS 3): 15 codes and names in their fixed order.
[[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Regions();
// 1-15 for a district code (its first five characters); -1 when none.
[[nodiscard]] int RegionNumberOf(std::string_view district_code);
// The first five characters of the trimmed text.
[[nodiscard]] std::string RegionCodeOf(std::string_view text);

}  // namespace pel::records
