#include "payrolldata/monthchecks/CheckRun.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/inform/F_Inform.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/errorlog/U_MzErrorLog.h"
#include "payrolldata/monthchecks/MonthCheckRule.h"
#include "payrolldata/monthly/U_DosMSO.h"
#include "payrolldata/monthly/U_KmenMSO.h"

namespace pel::payrolldata::monthchecks {

namespace {

std::string Padded(std::string_view part, std::size_t width) {
  std::string s(part);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  if (s.size() < width) s.insert(0, width - s.size(), '0');
  return s;
}

bool ConvertibleCode(int code, int special_days) {
  if (code >= 1007 && code <= 1018) return true;
  if (code == 1035 || code == 1037 || code == 1038 || code == 1042 || code == 1045) return true;
  return code == 1021 && special_days == 7;
}

}  // namespace

TBirthNumberParts BirthNumberParts(std::string_view first, std::string_view second) {
  return {Padded(first, 6), Padded(second, 4)};
}

TBirthNumberParts BirthNumberParts(const master::Type_Kmen_obj& employee) {
  return BirthNumberParts(employee.m().text(master::kmen::RODNECIS1), employee.m().text(master::kmen::RODNECIS2));
}

std::string BirthNumberOrderKey(const master::Type_Kmen_obj& employee) {
  const TBirthNumberParts p = BirthNumberParts(employee);
  return p.first + p.second;
}

std::string EmploymentKey(bool concurrent, std::int32_t own_id, std::int32_t main_id) {
  char key[24];
  std::snprintf(key, sizeof key, "%09d%s", static_cast<int>(concurrent ? main_id : own_id), concurrent ? "S" : "H");
  return key;
}

std::string EmploymentKey(const master::Type_Kmen_obj& employee) {
  return EmploymentKey(employee.m().u8(master::kmen::SOUBEH) != 0, employee.EmployeeId(),
                       employee.m().i32(master::kmen::SOUBEHOSCIS_ID));
}

TGroupMember GroupMemberOf(const master::Type_Kmen_obj& employee) {
  TGroupMember member;
  member.employee = &employee;
  member.birth = BirthNumberParts(employee);
  member.concurrent = employee.m().u8(master::kmen::SOUBEH) != 0;
  member.work_state = employee.WorkStatus();
  member.month_items = employee.Mesp();
  if (const TKmenMonthlyItems* items = MonthlyItemsOf(employee); items != nullptr && items->deductions)
    member.deductions = items->deductions->Count();
  return member;
}

void TBirthNumberGroups::Collect(const TGroupMember& member, bool last) {
  if (member.birth.Blank()) {
    // Joins no group, but the group before it is still complete when the
    // walk ends here.
    if (last) Evaluate();
    return;
  }
  if (member.birth != previous_) {
    Evaluate();
    previous_ = member.birth;
  }
  if (!member.concurrent) {
    if (member.work_state < 8) {
      in_state_.push_back(&member);
    } else if (member.work_state >= 20 && member.work_state <= 27 && member.month_items != 0 &&
               (member.deductions < 0 || member.deductions < member.month_items)) {
      // Deductions alone do not count: an employment out of state may still
      // pay off its debts.
      out_of_state_.push_back(&member);
    }
  }
  if (last) Evaluate();
}

void TBirthNumberGroups::Evaluate() {
  const std::size_t o = out_of_state_.size();
  const std::size_t n = in_state_.size();
  if (o != 0 && n != 0 && rule_) {
    const int rule = o == 1 ? (n == 1 ? 3002 : 3003) : (n == 1 ? 3004 : 3005);
    rule_(rule, out_of_state_, in_state_);
  }
  out_of_state_.clear();
  in_state_.clear();
}

bool IsFullDayDeviation(const TFullDayCandidate& item, std::optional<double> schedule_hours) {
  if (item.code < 1000 || !ConvertibleCode(item.code, item.special_days)) return false;
  if (item.kind != kMsoHourDeviation || !schedule_hours) return false;
  if (item.day < 1 || item.day > 31) return false;
  // Both sides are kept in hundredths of an hour.
  const long hours = std::lround(item.hours * 100.0);
  return hours > 0 && hours == std::lround(*schedule_hours * 100.0);
}

bool ConvertFullDayDeviations(master::TExtObjectListKmen& list, TExtObjectListOdchylky& kinds,
                              const TScheduleHours& schedule_hours) {
  bool converted = false;
  for (int i = 0; i < list.Count(); ++i) {
    auto* employee = list.ItemAs<master::Type_Kmen_obj>(i);
    if (employee == nullptr) continue;
    TKmenMonthlyItems* items = MonthlyItemsOf(*employee);
    if (items == nullptr || !items->deviations) continue;
    for (int k = 0; k < items->deviations->Count(); ++k) {
      auto* item = items->deviations->ItemAs<Type_MSO_obj>(k);
      if (item == nullptr) continue;
      TFullDayCandidate c;
      c.code = item->DeviationCodeOrKept();
      c.kind = item->TypPo();
      c.day = item->LastDay();
      c.hours = item->Hours();
      c.special_days = item->Shared16();
      if (!IsFullDayDeviation(c, schedule_hours ? schedule_hours(*employee, c.day) : std::nullopt)) continue;
      const auto whole_day = static_cast<std::int16_t>(c.code - 1000);
      item->SetDeviation(kinds.FindByCode(whole_day));
      item->SetKeptCode(static_cast<std::uint16_t>(whole_day));
      item->SetFirstDay(item->LastDay());
      item->SetHours(0);
      item->SetTypPo(kMsoDayDeviation);
      converted = true;
    }
  }
  return converted;
}

bool WarnWorkState30(master::TExtObjectListKmen& list, TExtObjectListMzErrorLog& protocol) {
  bool written = true;
  std::vector<int> leaving;
  for (int i = list.Count() - 1; i >= 0; --i) {
    auto* employee = list.ItemAs<master::Type_Kmen_obj>(i);
    if (employee == nullptr || employee->WorkStatus() != 30 || employee->LoadMarker() != 0) continue;
    core::TRecHlasErr& rec = core::ProtocolCheckResult();
    rec.Code = kWorkState30Code;
    rec.SubCode = 0;
    core::ComposeCheckErrorText(kCaptionWarning, "10d Pracovní stav",
                                ": Pracovní stav = 30. Nezapomněli jste zaměstnance převést do stavu?", rec);
    written = protocol.AddEntry(employee->m().i32(master::kmen::UTVAR), employee->PersonalNumber(),
                                employee->m().text(master::kmen::JMENOIDX), kWorkState30Code, rec.Text, 2, 0) &&
              written;
    leaving.push_back(i);
  }
  // Indexes taken from the end, so each removal leaves the others in place.
  for (int i : leaving) list.Delete(i);
  return written;
}

}  // namespace pel::payrolldata::monthchecks
