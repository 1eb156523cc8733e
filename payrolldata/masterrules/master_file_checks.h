#pragma once
// The checks before computation over the master file: the items of each
// master record as the rules read them, the master list and the levy
// table as the rules look into them, and a run over a loaded master list.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "payrolldata/masterrules/concurrent_rules.h"
#include "payrolldata/masterrules/insurance_rules.h"
#include "payrolldata/masterrules/pre_computation_checks.h"

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master

namespace pel::payrolldata {
class TExtObjectListOdvodZdrPoj;

// The items of one master record. Weekly hours and hourly wages are stored
// in hundredths, holiday days in tenths; the items come back in the units
// the rules compare (hours, crowns, days).
[[nodiscard]] EmployeeItems EmployeeItemsOf(const master::Type_Kmen_obj& employee);
[[nodiscard]] RelationItems RelationItemsOf(const master::Type_Kmen_obj& employee);

// The master list as the concurrent-employment rules look into it, with
// both look-ups indexed once.
class TMasterRelations : public IMasterList {
 public:
  explicit TMasterRelations(std::vector<RelationItems> relations);
  [[nodiscard]] const RelationItems* FindByPersonalNumber(std::int32_t number) const override;
  [[nodiscard]] const RelationItems* FindById(std::int32_t employee_id) const override;

 private:
  std::vector<RelationItems> relations_;
  std::unordered_map<std::int32_t, std::size_t> by_number_;
  std::unordered_map<std::int32_t, std::size_t> by_id_;
};

// The health-insurer levy table: an insurer has an account when the table
// holds a recipient for it.
class TLevyAccountTable : public ILevyAccounts {
 public:
  explicit TLevyAccountTable(const payrolldata::TExtObjectListOdvodZdrPoj& levies) : levies_(levies) {}
  [[nodiscard]] bool HasAccountFor(std::int32_t insurer) const override;

 private:
  const payrolldata::TExtObjectListOdvodZdrPoj& levies_;
};

}  // namespace pel::payrolldata
