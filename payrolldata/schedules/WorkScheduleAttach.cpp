#include "payrolldata/schedules/WorkScheduleAttach.h"

#include <memory>
#include <string>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/schedules/WorkScheduleList.h"

namespace pel::payrolldata {

namespace km = master::kmen;

namespace {

constexpr const char* kGeneralName = " - obecný -";
constexpr const char* kEmployeeName = " - konkrétní -";

bool Fail(core::TRecHlasErr& check, int code, const std::string& text) {
  check.Code = code;
  core::ReportCheckError("Rozvrh pracovní doby", "", text, check);
  return false;
}

// Whether the attached schedule has any hours in the month.
bool CheckHours(Type_RozvrhPD_obj& schedule, std::int32_t k, const char* name, core::TRecHlasErr& check,
                const std::string& detail, const TSchedulePeriod& period) {
  if (schedule.HasHours(period)) return true;
  return Fail(check, kScheduleWithoutHours,
              ": Rozvrh č. " + std::to_string(k) + name + " nemá vyplněny žádné hodiny" + detail);
}

}  // namespace

bool AttachWorkSchedule(master::Type_Kmen_obj& e, TExtObjectListRozvrhPD& list, core::TRecHlasErr& check,
                        bool clear_only, bool details, const TSchedulePeriod& period) {
  check.Code = 0;
  check.SubCode = 0;
  const std::string detail =
      details ? "\rzaměstnance: " + e.ItemText("Y1a") + " " + e.ItemText("Jmeno") + "\rOPRAVTE PROSÍM !!"
              : std::string();
  const std::int32_t k = e.m().u8(km::KALENDAR);
  if (k == 0) {
    if (clear_only) {
      e.SetWorkSchedule(nullptr);
      return true;
    }
    auto own = std::make_unique<Type_RozvrhPD_obj>();
    // Without the year's calendar there are no days to lay the hours on.
    // The record keeps the weekly hours in hundredths.
    if (period.calendar != nullptr) {
      own->BuildFromWeeklyHours(e.ItemInteger("Y3f"), e.m().i16(km::SKUTUVAZEK) / 100.0, period);
    }
    own->SetScheduleKind(static_cast<std::uint8_t>(TScheduleState::FromWeeklyHours));
    Type_RozvrhPD_obj* raw = own.get();
    (void)list.SideList().Add(std::move(own));
    e.SetWorkSchedule(raw);
    return true;
  }
  if (k <= 99) {
    if (clear_only) {
      e.SetWorkSchedule(nullptr);
      return true;
    }
    Type_RozvrhPD_obj* s = list.FindByNumber(k);
    if (s == nullptr) return Fail(check, kScheduleMissingGeneral, ": Chybí rozvrh č. " + std::to_string(k) + detail);
    s->SetScheduleKind(static_cast<std::uint8_t>(TScheduleState::GeneralAssigned));
    e.SetWorkSchedule(s);
    return CheckHours(*s, k, kGeneralName, check, detail, period);
  }
  if (k <= 199) {
    const std::int32_t id = e.EmployeeId();
    Type_RozvrhPD_obj* s = list.FindByNumber(id);
    if (s == nullptr)
      return Fail(check, kScheduleMissingEmployee, ": Chybí rozvrh č. " + std::to_string(id) + detail);
    const unsigned kalpos = e.m().u16(km::KALPOS);
    if (s->Fpos() != kalpos)
      return Fail(check, kSchedulePositionMismatch,
                  ": Uložená pozice (" + std::to_string(kalpos) + ") pracovní doby č.: " + std::to_string(id) +
                      "/" + std::to_string(k) + " neodpovídá pozici načtené: " + std::to_string(s->Fpos()) +
                      detail);
    s->SetScheduleKind(static_cast<std::uint8_t>(TScheduleState::EmployeeAssigned));
    e.SetWorkSchedule(s);
    return CheckHours(*s, k, kEmployeeName, check, detail, period);
  }
  return true;
}

bool AttachWorkScheduleForFill(master::Type_Kmen_obj& employee, TExtObjectListRozvrhPD& list,
                               bool all_employees, std::uint16_t& code, std::string& text) {
  // The runs over every employee (start-up repair, year write) load only
  // the employees' own schedules: they attach those and clear the others
  // (the clear-only mode of the attachment).
  // A copy of the protocol record: collected, never shown one by one.
  core::TRecHlasErr check = core::ProtocolCheckResult();
  check.ShowAtOnce = false;
  if (AttachWorkSchedule(employee, list, check, all_employees, true, CurrentSchedulePeriod())) return true;
  code = static_cast<std::uint16_t>(check.Code);
  text = check.Text;
  return false;
}

}  // namespace pel::payrolldata
