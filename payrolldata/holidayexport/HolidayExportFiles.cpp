/*
 * Turns the remaining holiday of loaded employees, or a list of entitlements, into a delimited
 * text file and passes it on below the suite program folder. RunHolidayExports drives the monthly
 * path: it picks the employees, builds a row for each with HolidayExportRowOf, writes the file and
 * only then moves it. WriteEntitlementExport writes and moves in one call. Both writers set up the
 * table through Prepare and store values by column number, so field lists and stores must keep the
 * same order. A failed write answers false; a failed move is only reported.
 */
#include "payrolldata/holidayexport/HolidayExportFiles.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/dates/S_DATE.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "payrolldata/dbf/Type_Db_obj.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/holiday/HolidayRemainders.h"
#include "payrolldata/holiday/KmenHoliday.h"
#include "payrolldata/monthtransfer/HolidayExports.h"

namespace pel::payrolldata {

namespace {

constexpr std::uint8_t kWindows1250 = 4;

// A date field of the table takes the date in its one-word form.
std::int64_t PackedDate(core::TYPDATUM d) { return core::DateToWord(d); }

void UnknownVariant(const char* step, int variant) {
  (void)core::InformOk("Interní chyba", std::string("funkce \"") + step +
                                           "\" zavolána s nenastaveným parametrem Firma:" + std::to_string(variant));
}

// The data-exchange object for a text file with the fields in their order.
bool Prepare(Type_Db_obj& db, const std::string& path, std::vector<TDbfFieldDef> fields) {
  try {
    if (!db.PrepareOutput(path, true, false, kWindows1250)) return false;
    if (!db.SetSeparators(";", "\r\n", false, false, ',')) return false;
    for (TDbfFieldDef& f : fields)
      if (!db.AddField(f)) return false;
    return true;
  } catch (const std::exception&) {
    // An exception during the setup counts like a refused step, so callers have a single failure
    // answer to test.
    return false;
  }
}

// Rounds halves away from zero by scaling: 20.25 to one decimal becomes 202.5, then 203, then
// 20.3.
double Rounded(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::round(value * scale) / scale;
}

}  // namespace

bool WriteMonthlyHolidayExport(int variant, const std::string& period_data_dir, core::TYPDATUM last_day,
                               const std::vector<THolidayExportRow>& rows) {
  const std::string name = payrolldata::MonthlyHolidayExportFileName(variant);
  if (name.empty()) {
    UnknownVariant("InitExpDov", variant);
    return false;
  }
  Type_Db_obj db(name);
  std::vector<TDbfFieldDef> fields;
  // The position in this list is the column number used by the stores below, so a field added or
  // moved here needs the same change there.
  if (variant == 1)
    fields = {{-1, 'L', "OSOBNI_CIS", 'N', 6, 0},
              {-1, 'S', "PRIJMENI", 'C', 28, 0},
              {-1, 'S', "JMENO", 'C', 20, 0},
              {-1, 'R', "ZUSTAT_HOD", 'N', 8, 2},
              {-1, 'D', "K_DATU", 'D', 8, 0}};
  else
    fields = {{-1, 'S', "PRIJM_JMEN", 'C', 60, 0},
              {-1, 'L', "OSOBNI_CIS", 'N', 6, 0},
              {-1, 'R', "ZUSTAT_DNY", 'N', 7, 1},
              {-1, 'B', "PRAC_STAV", 'N', 2, 0}};
  // Folder and name are joined as they stand, so the folder must end with its separator.
  if (!Prepare(db, period_data_dir + name, fields)) return false;
  std::int32_t row = 0;
  for (const THolidayExportRow& r : rows) {
    bool ok = true;
    if (variant == 1) {
      ok = db.StoreFieldValue(row, 0, false, std::int64_t{r.personal_number}) &&
           db.StoreFieldValue(row, 1, false, r.surname) && db.StoreFieldValue(row, 2, false, r.first_name) &&
           db.StoreFieldValue(row, 3, false, Rounded(r.remaining_hours, 2)) &&
           db.StoreFieldValue(row, 4, false, PackedDate(last_day));
    } else {
      ok = db.StoreFieldValue(row, 0, false, r.full_name) &&
           db.StoreFieldValue(row, 1, false, std::int64_t{r.personal_number}) &&
           db.StoreFieldValue(row, 2, false, Rounded(r.remaining_days, 1)) &&
           db.StoreFieldValue(row, 3, false, std::int64_t{r.work_state});
    }
    // The first refused value ends the export before ZapisData is reached.
    if (!ok) return false;
    ++row;
  }
  return db.ZapisData();
}

void MoveMonthlyHolidayExport(int variant, const std::string& period_data_dir, const std::string& suite_program_dir,
                              int year, int month) {
  const std::string name = payrolldata::MonthlyHolidayExportFileName(variant);
  const std::string target = payrolldata::MonthlyHolidayExportTarget(variant, suite_program_dir, year, month);
  if (name.empty() || target.empty()) {
    // The step name differs from the one the writer reports, so the message tells which half met
    // the variant.
    UnknownVariant("PresunSouborDbExpDov", variant);
    return;
  }
  if (!core::MoveFileByCopy(period_data_dir + name, target))
    (void)core::InformOk("Chyba", "Nepodařil se přesun Exportu dovolených do cílové složky\r" + target);
}

// Fills the fields of both variants, because the writer alone decides which of them go into the
// file.
THolidayExportRow HolidayExportRowOf(master::Type_Kmen_obj& k) {
  const payrolldata::THolidayItems h = payrolldata::HolidayItemsOf(k);
  THolidayExportRow r;
  r.personal_number = k.PersonalNumber();
  r.surname = core::TrimSpaces(k.ItemTextByCode(377, 0));
  r.first_name = core::TrimSpaces(k.ItemTextByCode(378, 0));
  r.full_name = core::TrimSpaces(k.ItemTextByCode(2992, 0));
  r.remaining_hours = payrolldata::RemainingHolidayHoursOfYear(h) + payrolldata::RemainingHolidayHoursOther(h);
  // The third part stops at zero, so an overdrawn entitlement does not reduce the other two: 20
  // days with 22 taken adds 0, not -2.
  r.remaining_days = payrolldata::RemainingHolidayDaysOfYear(h) + payrolldata::RemainingHolidayDaysOther(h) +
                     std::max(0.0, h.entitlement_days - h.taken_days);
  r.work_state = k.WorkStatus();
  return r;
}

bool RunHolidayExports(master::TExtObjectListKmen& list, const THolidayExportSetup& setup) {
  if (setup.variant == 0) return true;
  std::vector<THolidayExportRow> rows;
  for (int i = 0; i < list.Count(); ++i) {
    auto* k = list.ItemAs<master::Type_Kmen_obj>(i);
    if (k == nullptr) continue;
    const core::TYPDATUM left = k->ItemDateByCode(636, 0, true);
    // Only month and year are compared; the day of leaving does not matter.
    const bool left_in_period = left.MES == setup.period.MES && left.ROK == setup.period.ROK;
    if (!payrolldata::HolidayExportTakesEmployee(setup.variant, k->LoadMarker() != 0, k->ItemBoolByCode(21, 0),
                                                 k->WorkStatus(), left_in_period))
      continue;
    rows.push_back(HolidayExportRowOf(*k));
  }
  // The period has no day, so the last one is worked out: March 2026 gives 31.03.2026.
  const core::TYPDATUM last_day{static_cast<std::uint8_t>(core::DaysInMonthOfYear(setup.period.ROK, setup.period.MES)),
                                setup.period.MES, setup.period.ROK};
  // A variant without a file name has already been reported here; returning now keeps the move
  // from showing a second message.
  if (!WriteMonthlyHolidayExport(setup.variant, setup.period_data_dir, last_day, rows)) return false;
  MoveMonthlyHolidayExport(setup.variant, setup.period_data_dir, setup.suite_program_dir, setup.period.ROK,
                           setup.period.MES);
  return true;
}

bool WriteEntitlementExport(const std::string& period_data_dir, const std::string& suite_program_dir,
                            const std::string& company_id, core::TYPDATUM date,
                            const std::vector<TEntitlementExportRow>& rows) {
  const auto name = payrolldata::EntitlementExportFileName(company_id);
  const auto target = payrolldata::EntitlementExportTarget(suite_program_dir, company_id);
  // Both names are checked before the table object exists, so a refused company ID leaves no file,
  // and no message is shown.
  if (!name || !target) return false;
  Type_Db_obj db(*name);
  if (!Prepare(db, period_data_dir + *name,
               {{-1, 'L', "OSOBNI_CIS", 'N', 6, 0}, {-1, 'R', "NAROKLETOS", 'N', 7, 2}, {-1, 'D', "KDATU", 'D', 8, 0}}))
    return false;
  std::int32_t row = 0;
  for (const TEntitlementExportRow& r : rows) {
    // Days are rounded to one decimal although the field shows two: 20.25 is written as 20,30.
    if (!db.StoreFieldValue(row, 0, false, std::int64_t{r.personal_number}) ||
        !db.StoreFieldValue(row, 1, false, Rounded(r.days, 1)) ||
        !db.StoreFieldValue(row, 2, false, PackedDate(date)))
      return false;
    ++row;
  }
  if (!db.ZapisData()) return false;
  if (!core::MoveFileByCopy(period_data_dir + *name, *target))
    (void)core::InformOk("Chyba", "Nepodařil se přesun Exportu dovolených do cílové složky\r" + *target);
  return true;
}

}  // namespace pel::payrolldata
