#include "reports/payslips/PayslipEmployeeTest.h"

#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"

namespace pel::reports {

namespace {

constexpr PayslipTestedItems kTestedItems[] = {
    {"MzlHo", 5010, 0, 14, 15},  {"MzlHo", 5008, 1, 1, 96}, {"MzlHo", 5008, 1, 99, 99},
    {"MzlHo", 5008, 1, 107, 108}, {"MzlHo", 5009, 2, 1, 90}, {"MzlPD", 5006, 3, 14, 15},
    {"MzlKD", 5007, 3, 1, 6},    {"MzlKD", 5007, 3, 15, 15},
};

// The gross income (111) and item 162 of the amounts are reckoned by their
// reads (less the benefits, in hundredths); every other item reads as its
// place stores it, which is what the test over the stored sheet takes.
constexpr bool HoldsReckonedItem() {
  for (const PayslipTestedItems& run : kTestedItems) {
    if (run.first <= 111 && 111 <= run.last) return true;
    if (run.code == 5008 && run.first <= 162 && 162 <= run.last) return true;
  }
  return false;
}
static_assert(!HoldsReckonedItem(), "the test over the stored sheet reads no reckoned item");

std::int32_t& FilterEmployee() {
  struct TState {
    std::int32_t id = kNoRowFilterEmployee;
  };
  return base::CurrentAppContext().LayerState<TState>().id;
}

// The checks before the wage sheet: not removed, within the restriction.
bool MayPass(std::int32_t employee_id, std::int32_t vf_pos) {
  if (vf_pos == -1) return false;
  const std::int32_t only = FilterEmployee();
  return only < 0 || only == employee_id;
}
bool MayPass(const master::Type_Kmen_obj* employee) {
  return employee != nullptr && MayPass(employee->EmployeeId(), employee->VfPos());
}

// The month whose sheet the test reads, 0 for none: the annual close
// (month 13) has no wage sheet of its own, so nobody has anything in it;
// asking the sheets for it would be out of range.
int TestedMonth() {
  const int month = params::CompanyParams().GetMonth();
  return month >= 1 && month <= 12 ? month : 0;
}

template <typename NonZero>
bool AnyTestedItem(NonZero non_zero) {
  const int month = TestedMonth();
  if (month == 0) return false;
  for (const PayslipTestedItems& run : kTestedItems)
    for (int item = run.first; item <= run.last; ++item)
      if (non_zero(month, run, item)) return true;
  return false;
}

// What a month block stores at an item's place of a slot: the value of the
// entry a compact load makes of the place, none where it is 0 (the day
// places keep their two halves in two arrays of their own).
std::int32_t StoredPlace(const platform::ConstByteView& block, int slot, int item) {
  namespace mzlmes = payrolldata::mzlmes;
  if (item < 1 || item > payrolldata::WageListSlotPlaces(slot)) return 0;
  switch (payrolldata::WageListSlotKind(slot)) {
    case 2: return block.i32(mzlmes::SKUP2, item);
    case 1: return block.i32(mzlmes::SKUP1, item);
    case 3: return block.i32(mzlmes::SKUP3, item);
    case 4: {
      const std::uint32_t high = block.u16(mzlmes::SKUP4H, item);
      return static_cast<std::int32_t>((high << 16) | block.u16(mzlmes::SKUP4L, item));
    }
    default: return 0;
  }
}

}  // namespace

std::span<const PayslipTestedItems> PayslipTestedItemTable() { return kTestedItems; }

void SetRowFilterEmployee(std::int32_t employee_id) { FilterEmployee() = employee_id; }
std::int32_t RowFilterEmployee() { return FilterEmployee(); }

bool PayslipEmployeeTest(master::Type_Kmen_obj* employee) {
  if (!MayPass(employee)) return false;
  return AnyTestedItem([&](int month, const PayslipTestedItems& run, int item) {
    return payrolldata::HasWageListValueInMonths(*employee, month, month, run.slot, item, {}, run.sheet, 0);
  });
}

TStoredPayslipTest::TStoredPayslipTest() : month_(TestedMonth()), only_(FilterEmployee()) {}

bool TStoredPayslipTest::Passes(std::int32_t employee_id, std::int32_t vf_pos, std::span<const std::uint8_t> sheet,
                                int first_month, int last_month) const {
  if (vf_pos == -1 || (only_ >= 0 && only_ != employee_id)) return false;
  // A month the load did not read has no sheet: everything reads 0 there.
  const int month = month_;
  if (month == 0 || month < first_month || month > last_month) return false;
  const platform::ConstByteView record = payrolldata::WageListFields(sheet);
  const platform::ConstByteView block =
      payrolldata::WageListFields(record.field_bytes(payrolldata::mzlmp::MESIC, month));
  const std::int32_t sheet_id = record.i32(payrolldata::mzlmp::ID_ZAM);
  for (const PayslipTestedItems& run : kTestedItems)
    for (int item = run.first; item <= run.last; ++item) {
      const std::int32_t stored = StoredPlace(block, run.slot, item);
      if (stored == 0) continue;
      // The place's entry as the load makes it, read as the test reads it
      // (the day places answer each item table with their own half).
      int number = item, table = 0;
      if (!payrolldata::NastavFDtmlPripCisloMZL(run.slot, number, {}, run.sheet, table)) continue;
      payrolldata::Type_MzlPol_obj entry;
      entry.Set(sheet_id, static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(item),
                static_cast<std::uint8_t>(payrolldata::WageListSlotKind(run.slot)), stored);
      if (entry.ValueByCode(table, number) != 0) return true;
    }
  return false;
}

bool WageDataRowFilter(master::Type_Kmen_obj* employee) {
  if (!MayPass(employee)) return false;
  return AnyTestedItem([&](int month, const PayslipTestedItems& run, int item) {
    return payrolldata::HasWageListIntegerInMonths(*employee, month, month, run.slot, item, run.code, 0);
  });
}

}  // namespace pel::reports
