/*
 * Decides whether a sick leave's dates can be handled here and finds the employee's shift length
 * on the day worked next to it. The date checks come first and fill in the periods; the look-up
 * then compares the work day's month with the processing month to choose between the current
 * schedule or daily hours and the archived month. The employee's data reach it through
 * TShiftSources, whose look-ups are built at the end from the master record. User messages are
 * shown on the way, and the returned code carries the outcome.
 */
#include "sickleave/screens/engine/ShiftLength.h"

#include <exception>
#include <memory>

#include "core/files/file_utils.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/OtherPeriodReaders.h"
#include "payrolldata/schedules/WorkSchedules.h"

#include <string>

#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATETEXT.h"

namespace pel::sickleave::screens {

namespace {

core::TYPOBDOBI PeriodOf(core::TYPDATUM d) { return {d.MES, d.ROK}; }
int Months(core::TYPOBDOBI p) { return p.ROK * 12 + p.MES; }
std::int32_t Ymd(core::TYPDATUM d) { return core::DateToYmdNumber(d); }

bool IsWeekday(core::TYPDATUM d) { return core::DayOfWeekOf(d.ROK, d.MES, d.DEN) <= 5; }

}  // namespace

std::uint8_t CheckDatesForShiftLength(bool for_attachment, core::TYPDATUM entry_or_leave, core::TYPDATUM sick_leave_date,
                                      core::TYPDATUM work_date, double entered_hours, TShiftDateCheck& out,
                                      core::TInformOwner owner, bool older) {
  // An empty date is refused without a message and leaves `out` untouched; with `older` it goes on
  // to the limit comparison, which shows one.
  if (!older && sick_leave_date.ROK == 0) return kShiftBeforeVersion;
  out.sick_leave_period = PeriodOf(sick_leave_date);
  const core::TYPDATUM limit = for_attachment ? kAttachmentLimit : kEndLimit;
  const char* word = for_attachment ? "Od" : "Do";
  const char* phrase = for_attachment ? "Příloha by se měla" : "Ukončení by se mělo";
  out.limit = limit;
  if (Ymd(sick_leave_date) < Ymd(limit)) {
    core::InformOk("Chyba", std::string("Datum Neschopen ") + word + " je nižší než " + core::DateToDotText(limit) +
                                " tzn. " + phrase + " nejspíše tvořit v předešlé verzi mezd",
                   owner);
    return kShiftBeforeVersion;
  }
  // Returned without a message. The limit and the sick-leave period are already filled in, the
  // work period is not.
  if (work_date.ROK == 0) return kShiftNoWorkDate;
  out.work_period = PeriodOf(work_date);
  if (for_attachment) {
    if (Ymd(work_date) < Ymd(entry_or_leave)) {
      core::InformOk("Chyba", "Datum, kdy zaměstnanec naposled pracoval je nižší, než datum nástupu", owner);
      return kShiftContradictsEmployment;
    }
    out.reference_period = {1, 2025};
    // An entered length makes the archive unnecessary, so it lifts this limit. Without one, a last
    // day in 12/2024 is refused and one in 1/2025 passes.
    if (entered_hours == 0 && Months(out.work_period) < Months(out.reference_period)) {
      core::InformOk("Varování",
                     "Zaměstnanec naposled pracoval dříve než: " + core::PeriodToSlashText(out.reference_period) +
                         "\rtzn. nelze určit Délku naposled odpracované směny\rZadejte si prosím sami",
                     owner);
      return kShiftBeforeReference;
    }
    return kShiftAccepted;
  }
  // A leaving date with year 0 means none is recorded, and the comparison is skipped.
  if (entry_or_leave.ROK != 0 && Ymd(work_date) > Ymd(entry_or_leave)) {
    core::InformOk("Chyba", "Datum, kdy zaměstnanec po nemoci začal pracovat je vyšší, než datum skutečného výstupu",
                   owner);
    return kShiftContradictsEmployment;
  }
  out.reference_period = {1, 2026};
  // The end side has a later reference: without an entered length, a first day back on 31.12.2025
  // is refused and 1.1.2026 passes.
  if (entered_hours == 0 && Months(out.work_period) < Months(out.reference_period)) {
    core::InformOk("Varování",
                   "Zaměstnanec začal pracovat dříve než: " + core::PeriodToSlashText(out.reference_period) +
                       "\r, ale datum Neschopen Do je vyšší. Tato kombinace nedává smysl",
                   owner);
    return kShiftBeforeReference;
  }
  return kShiftAccepted;
}

std::uint8_t CheckVersionBoundary(core::TYPDATUM start, core::TYPDATUM last_worked, double hours_worked,
                                  core::TInformOwner owner) {
  // Starts before the limit pass here as well; CheckDatesForShiftLength is what refuses them, so
  // it has to run first.
  if (Ymd(start) != Ymd(kAttachmentLimit)) return kShiftAccepted;
  const std::string lower = "Datum Neschopen Od je nižší než 1.1.2026\r";
  if (Ymd(last_worked) < Ymd(start)) {
    core::InformOk("Chyba", lower + " tzn. Příloha by se měla nejspíše tvořit v předešlé verzi mezd", owner);
    return kShiftBoundaryNotWorked;
  }
  if (hours_worked == 0) {
    core::InformOk("Chyba",
                   lower + " Datum Naposled pracoval je shodné jako Neschopen Od, ale Neodpracoval celou směnu\r"
                           "(Naposled odpracoval 0 hod.). BUĎ zadejte, kolik hodin zaměstnanec naposled odpracoval\r"
                           "NEBO by se Příloha měla nejspíše tvořit v předešlé verzi mezd",
                   owner);
    return kShiftBoundaryNoHours;
  }
  return kShiftAccepted;
}

// The entered hours serve the date check only and are never returned as the length. When that
// check refuses, `shift_length` keeps the caller's value; after a later failure it is -1.
std::uint8_t FindShiftLengthOfDay(bool last_day_before, const TShiftSources& sources, core::TYPDATUM sick_leave_date,
                                  core::TYPDATUM work_date, bool use_schedule, double entered_hours,
                                  double& shift_length, core::TInformOwner owner, bool older) {
  const core::TYPDATUM reference = last_day_before ? sources.entry_date : sources.leave_date;
  const std::string word = last_day_before ? "naposled pracoval" : "začal pracovat";
  TShiftDateCheck dates;
  const std::uint8_t checked =
      CheckDatesForShiftLength(last_day_before, reference, sick_leave_date, work_date, entered_hours, dates, owner,
                               older);
  if (checked != kShiftAccepted) return checked;

  shift_length = -1;
  std::uint8_t code = kShiftAccepted;
  const std::string cannot = "Nelze zjistit Délku směny v den, kdy zaměstnanec " + word + ".";
  // Whatever happens on the way, a length still unknown is reported.
  const auto report_unknown = [&] {
    // The test of the code prevents a second message when a branch below has already warned and
    // set its own code.
    if (shift_length == -1 && code == kShiftAccepted) {
      core::InformOk("Chyba", cannot + "\rZadejte si prosím sami", owner);
      code = kShiftNotFound;
    }
  };
  try {
    const int work = Months(dates.work_period);
    const int current = Months(sources.current_period);
    if (work == current) {
      if (use_schedule) {
        // A missing look-up or an empty answer leaves -1, which report_unknown turns into
        // kShiftNotFound.
        if (sources.schedule_hours)
          if (const std::optional<double> hours = sources.schedule_hours(work_date)) shift_length = *hours;
      } else {
        // The 0 of a weekend day is a known length, so nothing is reported for it.
        shift_length = IsWeekday(work_date) ? sources.daily_work_hours : 0;
      }
    } else if (work > current) {
      core::InformOk("Varování",
                     cannot + "\rJde o následující období zpracování, než je nynější aktuální období zpracování"
                              "\rZadejte si prosím sami",
                     owner);
      code = kShiftLaterPeriod;
    } else {
      const std::optional<double> archived =
          sources.archived_shift_length ? sources.archived_shift_length(work_date) : std::nullopt;
      if (!archived) {
        core::InformOk("Varování", cannot + "\rZadejte si prosím sami", owner);
        code = kShiftNoArchivedMonth;
      } else {
        shift_length = *archived;
      }
    }
  } catch (...) {
    // The user sees the message before the exception goes on; the code set there is lost, since
    // nothing is returned.
    report_unknown();
    throw;
  }
  report_unknown();
  return code;
}

// The returned function holds copies of the two numbers, so it can outlive the employee object but
// does not see later changes to it. The schedule file is opened anew at each call.
TDayHoursLookup ProcessingMonthScheduleHours(const master::Type_Kmen_obj& employee) {
  const std::int32_t id = employee.EmployeeId();
  // A general schedule lies at its number, the employee's own at his
  // schedule position.
  const std::uint8_t schedule = employee.m().u8(master::kmen::KALENDAR);
  const std::int32_t at = schedule <= 99 ? schedule : employee.m().u16(master::kmen::KALPOS);
  return [id, at](core::TYPDATUM day) -> std::optional<double> {
    // Without a position no schedule is linked to the employee.
    if (at <= 0) return std::nullopt;
    try {
      const std::string path = base::StartParams().GetWorkSchedulesFilePath();
      if (!core::FileMaskExists(path)) return std::nullopt;
      auto stream = payrolldata::TRozvrhPDStream::CreateShared(path);
      payrolldata::Type_RozvrhPD_obj record;
      if (stream->ReadRecord(record, at, false) == payrolldata::TScheduleReadResult::NotRead) return std::nullopt;
      // Confirms that the record belongs here: above position 99 it must carry the employee's
      // number, otherwise its own position. For general schedule 5, record 5 must be numbered 5.
      if (record.Number() != (at > 99 ? id : at)) return std::nullopt;
      return record.DayHours(day.DEN);
    } catch (const std::exception&) {
      // A read failure becomes an empty answer, so FindShiftLengthOfDay reports an unknown length
      // instead of passing on an exception.
      return std::nullopt;
    }
  };
}

// Unlike the schedule look-up, this one catches nothing: an exception from the reader reaches the
// caller, after the company parameters are put back.
TDayHoursLookup EarlierMonthShiftHours(const master::Type_Kmen_obj& employee) {
  const std::int32_t id = employee.EmployeeId();
  const std::int32_t position = employee.FPos();
  return [id, position](core::TYPDATUM day) -> std::optional<double> {
    // The reader leaves company parameters of its own behind; the caller
    // gets back the very object it had.
    struct TKeep {
      // Installs a fresh object and keeps the previous one, which SetCompanyParams hands back. The
      // destructor reinstalls it on every way out, including an exception.
      std::unique_ptr<params::TParam> company = params::SetCompanyParams(params::TParam::Create());
      ~TKeep() { (void)params::SetCompanyParams(std::move(company)); }
    } keep;
    double hours = 0;
    if (!payrolldata::ShiftHoursOfDay(id, position, day, hours)) return std::nullopt;
    return hours;
  };
}

bool WorksBySchedule(master::Type_Kmen_obj& employee) { return employee.ItemByteByCode(25, 0) != 0; }

// Reads the dates and daily hours once, at the time of the call, while the two look-ups read their
// files only when asked for a day.
TShiftSources EmployeeShiftSources(master::Type_Kmen_obj& employee, core::TYPOBDOBI processing) {
  TShiftSources s;
  (void)employee.EntryDate(true, s.entry_date);
  (void)employee.EndDate(true, s.leave_date);
  s.current_period = processing;
  std::string text;
  double hours = 0;
  // Without this item the daily hours stay 0, and a weekday of an employee without a schedule then
  // gives a length of 0, not an unknown one.
  if (employee.GetItemByKey("Y5c", text, hours)) s.daily_work_hours = hours;
  s.schedule_hours = ProcessingMonthScheduleHours(employee);
  s.archived_shift_length = EarlierMonthShiftHours(employee);
  return s;
}

}  // namespace pel::sickleave::screens
