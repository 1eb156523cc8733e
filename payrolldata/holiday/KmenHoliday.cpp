#include "payrolldata/holiday/KmenHoliday.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "master/kmen/KmenItems.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/Udaj_spec.h"

namespace pel::payrolldata {

namespace {

// The items read by number, each through its line of definition file 1.
// A payslip run reads them for every employee, so each line is looked up
// once for the definition files in use on this thread (a new set of files
// is looked up again) and each read goes straight to the employee's bytes.
enum Coded : std::size_t {
  kRelationCode,    // 5
  kRelationKind,    // 19
  kAlternative,     // 30
  kDaily,           // 187
  kEntitlementDays, // 175
  kTakenDays,       // 1630
  kSecondPart,      // 1673
  kSecondTaken,     // 1674
  kCodedCount
};
constexpr int kCodes[kCodedCount] = {5, 19, 30, 187, 175, 1630, 1673, 1674};

struct CodedLines {
  std::uint64_t generation = 0;
  std::array<records::Type_Udaj_spec_obj, kCodedCount> spec;
  // found: the files have the line; direct: its value is read by the line
  // as it stands (a line whose display depends on the record takes the
  // read by number, which applies the record's format).
  std::array<bool, kCodedCount> found{};
  std::array<bool, kCodedCount> direct{};
};

const CodedLines* CodedLinesOf(const master::Type_Kmen_obj& k) {
  if (k.DfdFile() != 1) return nullptr;
  thread_local CodedLines lines;
  if (const std::uint64_t now = records::DfdFilesGeneration(); lines.generation != now) {
    for (std::size_t i = 0; i < kCodedCount; ++i) {
      lines.spec[i] = records::Type_Udaj_spec_obj{};
      lines.found[i] = lines.spec[i].LoadByCode(1, kCodes[i], 0);
      lines.direct[i] = lines.found[i] && lines.spec[i].Definition()[records::dfd_offset::kCodeByte] != 8;
    }
    lines.generation = now;
  }
  return &lines;
}

// The item's value as the read by number answers it.
double Value(master::Type_Kmen_obj& k, const CodedLines* lines, Coded item) {
  if (lines == nullptr || (lines->found[item] && !lines->direct[item])) return k.ItemValueByCode(kCodes[item], 0);
  double value = 0;
  if (lines->found[item]) (void)k.ReadItemValue(lines->spec[item], value);
  return value;
}
// A byte item as the read by number rounds it; a value no whole number
// holds takes that read for its message.
std::uint8_t Byte(master::Type_Kmen_obj& k, const CodedLines* lines, Coded item) {
  const double r = records::RoundHalfEven(Value(k, lines, item));
  if (!(r >= -9.2e18 && r <= 9.2e18)) return k.ItemByteByCode(kCodes[item], 0);
  return static_cast<std::uint8_t>(static_cast<std::int64_t>(r));
}

// Hours are stored in hundredths, the further part's days in tenths.
double Hours(master::Type_Kmen_obj& k, const CodedLines* lines, Coded item) { return Value(k, lines, item) / 100; }
double Hours(const master::Type_Kmen_obj& k, const master::FieldOf<master::FieldType::Int32>& f) {
  return k.m().i32(f) / 100.0;
}
double Hours(const master::Type_Kmen_obj& k, const master::FieldOf<master::FieldType::Int16>& f) {
  return k.m().i16(f) / 100.0;
}
double Days(master::Type_Kmen_obj& k, const CodedLines* lines, Coded item) { return Value(k, lines, item) / 10; }

struct Shift {
  int relation_kind;  // item 19
  double weekly;      // item 28, the actual week, by name (KmenItems.h)
  double alternative; // item 30, relation kinds 1, 2 and 22
  double daily;       // item 187
};

Shift ShiftItems(master::Type_Kmen_obj& k, const CodedLines* lines) {
  return {static_cast<int>(Value(k, lines, kRelationKind)), Hours(k, master::kmen_items::ActualWeeklyHours),
          Hours(k, lines, kAlternative), Hours(k, lines, kDaily)};
}
Shift ShiftItems(master::Type_Kmen_obj& k) { return ShiftItems(k, CodedLinesOf(k)); }

double SecondPartBalance(master::Type_Kmen_obj& k, const CodedLines* lines) {
  return Hours(k, lines, kSecondPart) - Hours(k, lines, kSecondTaken);
}
double Days175Balance(master::Type_Kmen_obj& k, const CodedLines* lines) {
  return Days(k, lines, kEntitlementDays) - Days(k, lines, kTakenDays);
}

}  // namespace

THolidayItems HolidayItemsOf(master::Type_Kmen_obj& k) {
  // In hours and days like the balances below, and the entitlement's parts
  // by name for the same reason: codes 1631 and 1634 of the definitions lie
  // over a reserve byte and the adjustment.
  namespace ki = master::kmen_items;
  const CodedLines* lines = CodedLinesOf(k);
  THolidayItems h;
  h.relation_code = Byte(k, lines, kRelationCode);
  h.relation_kind = Byte(k, lines, kRelationKind);
  h.weekly_hours = Hours(k, ki::ActualWeeklyHours);
  h.alternative_shift = Hours(k, lines, kAlternative);
  h.daily_hours = Hours(k, lines, kDaily);
  h.entitlement_days = Days(k, lines, kEntitlementDays);
  h.taken_days = Days(k, lines, kTakenDays);
  h.entitlement_parts[0] = Hours(k, ki::HolidayEntitlementHours);
  h.entitlement_parts[1] = Hours(k, ki::HolidayAdjustmentHours);
  h.entitlement_parts[2] = Hours(k, ki::HolidayCarriedOverHours);
  h.entitlement_parts[3] = Hours(k, ki::HolidayAdditionalHours);
  h.taken_hours = Hours(k, ki::HolidayTakenHours);
  h.correction_hours = Hours(k, ki::HolidayReductionHours);
  h.second_part_hours = Hours(k, lines, kSecondPart);
  h.second_part_taken = Hours(k, lines, kSecondTaken);
  return h;
}

double HolidayEntitlementLessHours(master::Type_Kmen_obj& employee, double h) {
  namespace ki = master::kmen_items;
  return Hours(employee, ki::HolidayEntitlementHours) + Hours(employee, ki::HolidayAdditionalHours) +
         Hours(employee, ki::HolidayAdjustmentHours) + Hours(employee, ki::HolidayCarriedOverHours) - h;
}

double HolidayReductionHours(master::Type_Kmen_obj& employee) {
  return Hours(employee, master::kmen_items::HolidayReductionHours);
}

double HolidayBalanceHoursMain(master::Type_Kmen_obj& employee) {
  return HolidayEntitlementLessHours(employee, 0) - HolidayReductionHours(employee) -
         Hours(employee, master::kmen_items::HolidayTakenHours);
}

double HolidayBalanceHoursSecond(master::Type_Kmen_obj& employee) {
  return SecondPartBalance(employee, CodedLinesOf(employee));
}

double HolidayBalanceDays175(master::Type_Kmen_obj& employee) {
  return Days175Balance(employee, CodedLinesOf(employee));
}

double HolidayBalanceDays(master::Type_Kmen_obj& employee, double h) {
  const double b = HolidayBalanceHoursMain(employee) + HolidayBalanceHoursSecond(employee) - h;
  const Shift s = ShiftItems(employee);
  return HolidayHoursToDays(true, s.relation_kind, 1, b, s.daily, s.weekly, s.alternative) +
         HolidayBalanceDays175(employee);
}

}  // namespace pel::payrolldata
