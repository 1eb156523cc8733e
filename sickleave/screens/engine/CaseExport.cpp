#include "sickleave/screens/engine/CaseExport.h"

#include <exception>
#include <type_traits>

#include "core/codepages/code_pages.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "sickleave/records/DpnStream.h"
#include "sickleave/records/Dpn25Stream.h"
#include "sickleave/records/NoticeItems.h"

namespace pel::sickleave::screens {

namespace {

template <class Case>
std::string Item(const Case& c, int code, int selector, double* value = nullptr) {
  std::string text;
  double v = 0;
  if (!CaseItemByCode(c, code, selector, text, v)) {
    text.clear();
    v = 0;
  }
  if (value) *value = v;
  return core::TrimSpaces(text);
}

template <class Case>
double Value(const Case& c, int code) {
  double v = 0;
  (void)Item(c, code, 0, &v);
  return v;
}

}  // namespace

core::TYPDATUM DateOfItem(const std::string& text) {
  const std::string t = core::TrimSpaces(text);
  if (t.size() != 10 || t[2] != '.' || t[5] != '.') return {};
  int code = 0;
  const int day = core::ValIntBlankZero(t.substr(0, 2), code);
  if (code != 0) return {};
  const int month = core::ValIntBlankZero(t.substr(3, 2), code);
  if (code != 0) return {};
  const int year = core::ValIntBlankZero(t.substr(6, 4), code);
  if (code != 0) return {};
  core::TYPDATUM d{};
  return core::TryPackDate(day, month, year, true, d) ? d : core::TYPDATUM{};
}

namespace {

template <class Case>
SickDaysCase CaseFacts(const Case& c, const EmployeeFacts& e) {
  SickDaysCase s;
  s.id = c.GetIdDpn();
  s.kind = c.GetTypDpn();
  s.linked = e.linked;
  s.cancelled = c.IsCancelled();
  s.has_start = c.start != nullptr;
  s.employee_id = e.id;
  s.personal_number = e.personal_number;
  s.full_name = e.full_name;
  s.daily_hours = e.daily_hours;
  s.schedule_hours = e.schedule_hours;
  // The note of the case: its current state's, else the start's (the
  // current state does not take the note over from the start).
  for (const auto* part : {c.current, c.start}) {
    if (part == nullptr || core::TrimSpaces(part->GetRemark()).empty()) continue;
    s.note = core::ToUtf8(core::CodeTable::Windows1250, part->GetRemark());
    break;
  }
  return s;
}

}  // namespace

SickDaysCase SickDaysCaseOf(const dpn25::Type_Neschopenka_obj& c, const EmployeeFacts& e) {
  SickDaysCase s = CaseFacts(c, e);
  s.start = DateOfItem(Item(c, 12316, 0));
  s.end = DateOfItem(Item(c, 12319, 0));
  s.confirmed_to = DateOfItem(Item(c, 12317, 99));
  s.last_worked = DateOfItem(Item(c, 12335, 0));
  s.shift = Value(c, 12336);
  s.worked = Value(c, 12337);
  s.work_injury = Value(c, 12357) != 0;
  s.other_person = Value(c, 12358) != 0;
  s.alcohol = Value(c, 12359) != 0;
  s.returned = Value(c, 12404) != 0;
  s.return_date = DateOfItem(Item(c, 12406, 0));
  s.last_day_time = Value(c, 12407);
  s.last_day_worked = Value(c, 12408);
  return s;
}

ContinuityCase ContinuityCaseOf(const dpn25::Type_Neschopenka_obj& c, const EmployeeFacts& e) {
  const SickDaysCase s = SickDaysCaseOf(c, e);
  ContinuityCase k;
  k.case_id = s.id;
  k.employee_id = c.GetIdZam();
  k.benefit_kind = c.GetTypDpn();
  k.start = s.start;
  k.end = s.end;
  k.last_worked = s.last_worked;
  k.shift_length = s.shift;
  k.hours_worked = s.worked;
  k.marked_continuing = Value(c, 12353) != 0;
  k.cancelled = s.cancelled;
  k.has_employee_record = e.linked;
  k.employee_record_id = e.id;
  k.employee_name = e.full_name;
  return k;
}

SickDaysCase SickDaysCaseOf(const dpn::Type_Neschopenka_obj& c, const EmployeeFacts& e) {
  SickDaysCase s = CaseFacts(c, e);
  s.start = DateOfItem(Item(c, 11510, 0));
  s.end = DateOfItem(Item(c, 11550, 0));
  s.confirmed_to = DateOfItem(Item(c, 11549, 99));
  // The older notices hold the injury flags in the start and the current
  // state; the hours of the first and the last day are not among them.
  if (const dpn::Type_Dpn_obj* p = c.current ? c.current : c.start) {
    s.work_injury = p->Fields().u8(dpn::WORK_INJURY) != 0;
    s.other_person = p->Fields().u8(dpn::INJURY_BY_OTHER) != 0;
    s.alcohol = p->Fields().u8(dpn::ALCOHOL_OR_DRUGS) != 0;
  }
  return s;
}

namespace {

template <class Notices, class Case>
bool StampStart(Notices& notices, Case& c, core::TYPDATUM period_last) {
  auto* start = c.start;
  auto* stream = notices.Stream();
  if (start == nullptr || stream == nullptr) return false;
  const std::int32_t mark = static_cast<std::int32_t>(core::DateToWord(period_last));
  if (!stream->LockRecordList({start->GetRecordNumber()})) {
    stream->UnlockAll();
    return false;
  }
  bool ok = false;
  try {
    // The mark goes onto what the file holds now, not onto the notice as the
    // list loaded it: a clerk may have saved the case since, and the mark is
    // the one field the export owns. A notice deleted or replaced meanwhile
    // is not stamped.
    std::remove_cvref_t<decltype(*start)> now(start->RecordBuffer());
    ReadNotice(*stream, now, start->GetRecordNumber());
    if (SameNotice(*start, now)) {
      now.SetExportMark(mark);
      ok = WriteNotice(*stream, now, false);
      if (ok) *start = now;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  stream->UnlockAll();
  return ok;
}

}  // namespace

bool StampExportPeriod(dpn25::TExtObjectListDpn25& notices, dpn25::Type_Neschopenka_obj& c,
                       core::TYPDATUM period_last) {
  return StampStart(notices, c, period_last);
}

bool StampExportPeriod(dpn::TExtObjectListDpn& notices, dpn::Type_Neschopenka_obj& c, core::TYPDATUM period_last) {
  return StampStart(notices, c, period_last);
}

}  // namespace pel::sickleave::screens
