/*
 * Reads an employee's master record or work schedule from another period's files by swapping the
 * program's global parameters for the length of one call. Each reader builds a PeriodSwitch,
 * switches the start parameters, asks them for the path, checks that the file exists, and only
 * then switches the company parameters and opens the stream. Leaving the scope puts the start
 * parameters back. ShiftHoursOfDay chains both readers: the master record tells which schedule
 * position to read next.
 */
#include "payrolldata/schedules/OtherPeriodReaders.h"

#include <memory>
#include <string>

#include "core/dates/S_CALENDAR.h"
#include "core/files/file_utils.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TKmenStream.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/holiday/HolidayEntitlement.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::payrolldata {

namespace {

void ShowError(const std::string& text) {
  platform::dialog_host().show_message(platform::Message{"Chyba", text, 'E', platform::MessageStyle::InformForm});
}

std::string PeriodText(int month, int year) {
  return core::IntToStrPadLeft("0", month, 2) + "/" + core::IntToStrPadLeft("0", year, 4);
}

constexpr const char* kWasCompanyKept = "Byla firma v tu dobu zavedená a počítaná?";

// The globals switched to another period for the lifetime of the object,
// then put back, also when the read throws.
class PeriodSwitch {
 public:
  PeriodSwitch() = default;
  PeriodSwitch(const PeriodSwitch&) = delete;
  PeriodSwitch& operator=(const PeriodSwitch&) = delete;

  // Steps up to the period's folder; false when the company's payroll folder
  // of the year is missing (the globals are then already switched).
  bool SwitchStart(int year, int month, int state) {
    // The temporary parameters are built while the current ones are still installed, because the
    // roots and the company number are taken from them; the year is the caller's.
    const base::TParamSpust_obj& s = base::StartParams();
    auto temporary = base::TParamSpust_obj::CreateForCompanyAndYear(
        s.GetProgramRoot(), s.GetDataRoot(), s.GetCompanyNumber(), static_cast<std::uint16_t>(year));
    saved_start_ = base::SetStartParams(std::move(temporary));
    // Set right after the swap, so the destructor restores the start parameters even when the
    // folder check below fails or throws.
    switched_ = true;
    if (!core::FolderMaskExists(base::StartParams().GetCompanyPayrollDir(false))) return false;
    base::StartParams().SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    return true;
  }
  void SwitchCompanyParams() {
    // The old object is taken out before the new one is created. Only the fact that there was one
    // is remembered, and the destructor then creates a fresh object.
    replaced_params_ = params::SetCompanyParams(nullptr) != nullptr;
    (void)params::SetCompanyParams(params::TParam::Create());
  }
  ~PeriodSwitch() {
    if (!switched_) return;
    (void)base::SetStartParams(std::move(saved_start_));
    (void)params::SetCompanyParams(nullptr);
    // By now the start parameters are back, so the new object is created under the caller's
    // period. Destructors are noexcept, and an exception escaping from here would end the program,
    // hence the catch.
    if (replaced_params_) {
      try {
        (void)params::SetCompanyParams(params::TParam::Create());
      } catch (...) {
        // The global stays empty: its next user creates it.
      }
    }
  }

 private:
  std::unique_ptr<base::TParamSpust_obj> saved_start_;
  bool switched_ = false;
  bool replaced_params_ = false;
};

}  // namespace

bool ReadEmployeeMasterOfPeriod(std::int32_t id, std::int32_t position, int year, int month, int state,
                                master::KmenImage& out) {
  const std::string period = PeriodText(month, year);
  try {
    // Lives inside the outer try, so its destructor runs before the outer handler, which shows its
    // message with the start parameters already restored. The messages inside the block appear
    // while the period is still switched.
    PeriodSwitch sw;
    if (!sw.SwitchStart(year, month, state)) {
      ShowError("V roce: " + core::IntToStrPadLeft("0", year, 4) + " není v datech k dispozici složka MZDY\r" +
                kWasCompanyKept);
      return false;
    }
    const std::string path = base::StartParams().GetMasterFilePath();
    if (!core::FileMaskExists(path)) {
      ShowError("V období:" + period + " není v datech k dispozici Kmenový soubor zaměstnanců\r" + kWasCompanyKept);
      return false;
    }
    sw.SwitchCompanyParams();
    try {
      auto stream = master::TKmenStream::CreateWithSecondFile(path);
      if (!stream->CheckFileLength("KMENE")) {
        ShowError("Při pokusu načíst Kmen data za období: " + period + " došlo k chybě\r" +
                  "Kontaktujte ohledně délky věty souboru za toto období naši firmu");
        return false;
      }
      (void)stream->ReadRecord(out, position, false, true);
      // The given position is only a first guess. When the ID there differs, records are read from
      // position 1 on until it matches, and out keeps the matching one.
      if (out.m().i32(master::kmen::ID_ZAM) != id) {
        const std::int32_t count = stream->GetRecordCount();
        bool found = false;
        for (std::int32_t r = 1; r < count && !found; ++r) {
          (void)stream->ReadRecord(out, r, false, true);
          found = out.m().i32(master::kmen::ID_ZAM) == id;
        }
        if (!found) {
          ShowError("Ve Kmenových údajích za období: " + period + "jsme nenašli zaměstnance s ID: " +
                    std::to_string(id));
          return false;
        }
      }
    } catch (const std::exception&) {
      ShowError("Při pokusu připravit čtení Kmen data za období: " + period + " došlo k chybě");
      return false;
    }
    return true;
  } catch (const std::exception&) {
    ShowError("Při pokusu načíst Kmen data za období: " + period + " došlo k chybě");
    return false;
  }
}

bool ReadWorkScheduleOfPeriod(std::int32_t id, std::int32_t position, int year, int month, int state,
                              Type_RozvrhPD_obj& out) {
  const std::string period = PeriodText(month, year);
  try {
    PeriodSwitch sw;
    if (!sw.SwitchStart(year, month, state)) {
      ShowError("V období:" + period + " není v datech k dispozici složka MZDY\r" + kWasCompanyKept);
      return false;
    }
    const std::string path = base::StartParams().GetWorkSchedulesFilePath();
    if (!core::FileMaskExists(path)) {
      ShowError("Soubor Rozvrhů PD za období: " + period + " není k dispozici" + kWasCompanyKept);
      return false;
    }
    sw.SwitchCompanyParams();
    try {
      auto stream = TRozvrhPDStream::CreateShared(path);
      if (!stream->CheckFileLength("ROZVRHU PD")) {
        ShowError("Při pokusu načíst Rozvrhů PD za období: " + period + " došlo k chybě\r" +
                  "Kontaktujte ohledně délky věty souboru za toto období naši firmu");
        return false;
      }
      (void)stream->ReadRecord(out, position, false);
      const std::int32_t found = out.Number();
      // Unlike the master reader, this one does not search: a record with the wrong number ends
      // the call. Position 230 must hold the employee's ID, position 5 the number 5.
      if (position > 99 && found != id) {
        ShowError("V konkrétním Rozvrhu PD za období: " + period + "jsme na jeho pozici našli jiné IDzam: " +
                  std::to_string(found));
        return false;
      }
      if (position <= 99 && found != position) {
        ShowError("V obecném Rozvrhu PD za období: " + period + "jsme na jeho pozici našli jiné číslo: " +
                  std::to_string(found));
        return false;
      }
    } catch (const std::exception&) {
      ShowError("Při pokusu načíst konkrétní Rozvrh PD za období: " + period + " došlo k chybě");
      return false;
    }
    return true;
  } catch (const std::exception&) {
    ShowError("Při pokusu připravit čtení Rozvrhů PD za období: " + period + " došlo k chybě");
    return false;
  }
}

bool ShiftHoursOfDay(std::int32_t id, std::int32_t position, core::TYPDATUM day, double& hours) {
  // Cleared first, so a failed read and a weekend without a schedule both leave 0.
  hours = 0;
  master::KmenImage image;
  if (!ReadEmployeeMasterOfPeriod(id, position, day.ROK, day.MES, 2, image)) return false;
  const master::FieldBytes m = image.m();
  const std::uint8_t schedule = m.u8(master::kmen::KALENDAR);
  if (schedule == 0) {
    // Weekday 1 is Monday. Both master fields used below are kept in hundredths, so 800 is passed
    // on as 8.0.
    const int weekday = core::DayOfWeekOf(day.ROK, day.MES, day.DEN);
    if (weekday >= 1 && weekday <= 5)
      hours = DailyWorkingHours(0, 0, m.i16(master::kmen::DENNIUVAZ) / 100.0,
                                m.i16(master::kmen::SKUTUVAZEK) / 100.0, 0);
    return true;
  }
  // A number up to 99 is itself the position in the schedule file; above that KALPOS holds it.
  // KALENDAR 5 reads position 5, while 105 with KALPOS 230 reads position 230, where the
  // employee's ID is checked.
  const std::int32_t at = schedule <= 99 ? schedule : m.u16(master::kmen::KALPOS);
  Type_RozvrhPD_obj record;
  if (!ReadWorkScheduleOfPeriod(id, at, day.ROK, day.MES, 2, record)) return false;
  hours = record.DayHours(day.DEN);
  return true;
}

}  // namespace pel::payrolldata
