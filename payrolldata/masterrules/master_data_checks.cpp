/*
 * Selects the rule groups for a work state, checks the deduction rows of one employee and writes
 * corrected items back to the master file. Both row checks pass at once from category 9 up;
 * otherwise they set their code in rec before calling the shared check, so rec can hold a code
 * after a pass. The write-back fills the loaded employee first, then a freshly read copy of the
 * record, which is the one written.
 */
#include "payrolldata/masterrules/master_data_checks.h"

#include <exception>

#include "core/app/input_validators.h"
#include "core/text/S_STR.h"
#include "payrolldata/masterrules/deduction_rules.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::payrolldata {

namespace {

constexpr const char* kOrderLabel = "700c - 717c Pořadí srážky";

// Kinds 11, 27, 51 to 58, 60, those below 3 and those above 90 stay out, so two rows of kind 11
// may share an order.
bool TakesOrder(int kind) {
  return (kind >= 3 && kind <= 10) || (kind >= 12 && kind <= 26) || (kind >= 28 && kind <= 50) || kind == 59 ||
         (kind >= 61 && kind <= 90);
}

}  // namespace

// State 19 gives a, c1 and c2, state 21 the same plus kzam, state 20 gives b, c1 and kzam; 22 to
// 29 set kzam alone, higher states nothing.
TMasterDataSections MasterDataSections(int work_state) {
  TMasterDataSections s;
  if (work_state == 20) {
    s.b = s.c1 = true;
  } else if (work_state < 22) {
    s.a = s.c1 = s.c2 = true;
  }
  s.kzam = work_state >= 20 && work_state <= 29;
  return s;
}

bool CheckDeductionOrderDuplicates(std::uint8_t category, const TDeductionRows& rows, TRecHlasErr& rec) {
  if (category >= 9) return true;
  try {
    rec.Code = 3911;
    rec.SubCode = 0;
    std::vector<std::string> orders;
    for (const auto& row : rows)
      if (row.order != 0 && TakesOrder(row.kind)) orders.push_back(std::to_string(row.order));
    int first = -1;
    return core::ReportDuplicateValues(orders, 2, kOrderLabel, first, rec);
  } catch (const std::exception&) {
    rec.Text = "Interní chyba: nelze zjistit duplicita pořadí srážek 700c - 717c";
    return false;
  }
}

// Unlike the duplicate check, rows of every kind count here as long as their order is not zero.
bool CheckAdvanceAccount(bool advance_to_account, std::uint8_t category, std::uint8_t work_state,
                         const TDeductionRows& rows, TRecHlasErr& rec) {
  if (!advance_to_account || category >= 9) return true;
  try {
    std::vector<std::uint8_t> orders;
    for (const auto& row : rows)
      if (row.order != 0) orders.push_back(row.order);
    rec.Code = 3982;
    rec.SubCode = 0;
    int found = -1;
    return CheckDeductionOrderSequence(false, work_state, true, rec, kOrderLabel, found, orders);
  } catch (const std::exception&) {
    rec.Text = "Interní chyba: nelze zjistit chybí-li účet pro zálohu";
    return false;
  }
}

bool WriteMasterDataFills(master::Type_Kmen_obj& employee, master::TKmenStream& stream,
                          const std::vector<TMasterDataFill>& fills) {
  if (fills.empty()) return true;
  for (const TMasterDataFill& f : fills) (void)employee.SetItemByCode(f.code, 0, std::to_string(f.value));
  const std::int32_t fpos = employee.FPos();
  // Asked before the locking read; afterwards a lock the caller already held could not be told
  // from one taken here.
  const bool held_before = stream.IsRecordLocked(fpos);
  master::KmenImage fresh;
  const bool through = stream.GetReadThrough();
  stream.SetReadThrough(true);
  const base::TReadLockResult read = stream.ReadRecord(fresh, fpos, true, true);
  // Put back before the result is tested, so the early return leaves the stream's setting as it
  // was.
  stream.SetReadThrough(through);
  if (read != base::TReadLockResult::Read) return false;
  const std::unique_ptr<master::Type_Kmen_obj> stored = master::Type_Kmen_obj::CreateFromRecord(fresh);
  for (const TMasterDataFill& f : fills) (void)stored->SetItemByCode(f.code, 0, std::to_string(f.value));
  return stream.WriteRecord(stored->Image(), !held_before);
}

}  // namespace pel::payrolldata
