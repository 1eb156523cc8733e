#pragma once
// The parts of the master-data checks of one employee in the check run
// before the computation that are the run's own: which groups of rules an
// employee's work state selects, the two checks over the deduction rows,
// the reminder of a further main employment of the same person, and the
// splitting of a paired wage-item and deduction finding into entries.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/masterrules/pre_computation_checks.h"

namespace pel::master {
class Type_Kmen_obj;
class TKmenStream;
}  // namespace pel::master

namespace pel::payrolldata {

// Which groups of rules run for a work state: the employment rules (A),
// the relief rows alone (B), the children's relief rows (C1), the holiday,
// pension and deduction rules (C2), the job classification at the end.
struct TMasterDataSections {
  bool a = false;
  bool b = false;
  bool c1 = false;
  bool c2 = false;
  bool kzam = false;
  bool operator==(const TMasterDataSections&) const = default;
};
[[nodiscard]] TMasterDataSections MasterDataSections(int work_state);

using TDeductionRows = std::array<EmployeeItems::Deduction, 50>;

// Two deduction rows of kinds that take an order may not share it (code
// 3911); only for processing categories below 9.
[[nodiscard]] bool CheckDeductionOrderDuplicates(std::uint8_t category, const TDeductionRows& rows,
                                                 TRecHlasErr& rec);
// An advance paid to an account needs the deduction of order 99 (code
// 3982); only when the advance goes to an account and the category is
// below 9.
[[nodiscard]] bool CheckAdvanceAccount(bool advance_to_account, std::uint8_t category, std::uint8_t work_state,
                                       const TDeductionRows& rows, TRecHlasErr& rec);

inline constexpr std::int16_t kPairFindingCode = 3333;

// The values the checks corrected in the employee's master record, by
// data-field code: 40 and 254 filled from the department, 51 the advance
// cleared. The record is read afresh under its lock and only these items
// change in it, so an edit another user saved since the load survives; a
// record another user holds is not written (the file layer says so).
// False when it could not be written; the loaded record takes the values
// either way, so the run goes on with what it reported.
struct TMasterDataFill {
  int code = 0;
  std::int32_t value = 0;
};
[[nodiscard]] bool WriteMasterDataFills(master::Type_Kmen_obj& employee, master::TKmenStream& stream,
                                        const std::vector<TMasterDataFill>& fills);

}  // namespace pel::payrolldata
