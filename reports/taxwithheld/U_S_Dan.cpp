/*
 * Computes the yearly tax credit for disabled employees from their hours in two groups, a and b,
 * and prints it. The print run works out the annual working fund, loads the employees into a view
 * and passes it to a DanTKovraSes, which adds up each person's hours for the months marked by his
 * dates. Dividing the summed hours by the fund gives a converted headcount, and the headcount
 * gives the credit. View, job, calendar and parameters live in one run state; the view's Fund and
 * LastMonth have to be set before rows are collected.
 */
#include "reports/taxwithheld/U_S_Dan.h"

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "records/calendar/RocKal.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr const char* kSDanTitle = "Výpočet slevy na dani";

// The job refers to the view and is declared after it, so it is destroyed first.
struct TDanRun {
  std::unique_ptr<DanTTableIndexFilter> view;
  std::unique_ptr<DanTKovraSes> job;
  std::unique_ptr<records::TRocKalData_obj> calendar;
  TReportCompanyParams params;
};

TDanRun& Run() { return base::CurrentAppContext().LayerState<TDanRun>(); }

double Hours(master::Type_Kmen_obj& e, int month, const char* name) {
  const int n = KnownWageSheetItem(payrolldata::HourItemIndex(name), kSDanTitle, name);
  return payrolldata::WageListValue(e, month, 0, n, {}, "MzlHo", 0);
}

// Reads whole numbers from slot 3, the calendar-day items, whereas Hours reads from slot 0.
std::int32_t SDanDay(master::Type_Kmen_obj& e, int month, const char* name) {
  const int n = KnownWageSheetItem(payrolldata::CalendarDayItemIndex(name), kSDanTitle, name);
  return payrolldata::WageListInteger(e, month, 3, n, {}, "MzlKD", 0);
}

std::string Cell(double v) { return core::FormatRealFixed(10, 2, false, v); }

// Halves go to the even neighbour whatever rounding the process was left in.
double RoundHalfEven(double v) {
  // nearbyint follows the rounding mode in force, so the mode is set for this one call and put
  // back afterwards, leaving other calculations unaffected. 250.5 gives 250 and 251.5 gives 252.
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(mode);
  return r;
}

}  // namespace

// The headcount is first rounded to hundredths, then multiplied by the amount for one hundredth.
// For 1.236 and an amount of 18000 that is 124 x 180 = 22320. amount / 100 is an integer division,
// so the amount has to be a multiple of 100 or its remainder is lost.
double DisabledCredit(double headcount, int amount) { return RoundHalfEven(headcount * 100) * (amount / 100); }

// Returns nine cells in the order of the nine columns that PrepareDisabledEmployeeTaxCreditJob
// adds after the name. The zero-fund branch adds five zeros to keep that number and avoids
// dividing by zero.
std::vector<std::string> DisabledCreditCells(double hours_a, double hours_b, double sum_a, double sum_b,
                                             double fund) {
  std::vector<std::string> cells = {Cell(hours_a), Cell(hours_b), Cell(sum_a), Cell(sum_b)};
  if (fund == 0) {
    // Without a fund nothing converts; the run has said so.
    cells.insert(cells.end(), 5, "0");
    return cells;
  }
  // Sums of 3000 hours with a fund of 2000 give a headcount of 1.5. The unrounded quotient goes
  // into DisabledCredit, which does its own rounding; Cell formats just the printed copy.
  const double head_a = sum_a / fund, head_b = sum_b / fund;
  const double credit_a = DisabledCredit(head_a, kDisabledCreditA);
  const double credit_b = DisabledCredit(head_b, kDisabledCreditB);
  cells.insert(cells.end(), {Cell(head_a), Cell(head_b), Cell(credit_a), Cell(credit_b), Cell(credit_a + credit_b)});
  return cells;
}

double AnnualWorkingFund(const records::TRocKalData_obj& calendar, double weekly_hours) {
  return calendar.HoursThroughMonth(12, weekly_hours);
}

DanTTableIndexFilter::DanTTableIndexFilter() = default;
DanTTableIndexFilter::~DanTTableIndexFilter() = default;

// Returns the hours of one kind, 1 to 4, for one month; another kind gives 0. A month counts only
// with activity 0 or 3 and a special activity other than 1 and 4, and this test applies to all
// kinds alike.
double DanTTableIndexFilter::MonthHours(master::Type_Kmen_obj& e, int kind, int m) {
  const std::int32_t activity = SDanDay(e, m, "KD_DruhCinnosti");
  const std::int32_t special = SDanDay(e, m, "KD_SpecCinnosti");
  if ((activity != 0 && activity != 3) || special == 1 || special == 4) return 0;
  params::TParam& p = params::CompanyParams();
  switch (kind) {
    case 1: {
      // Shift hours less holiday hours plus compensatory leave: 168 - 8 + 4 = 164. The paid
      // holiday hours come off as well when the pay item is 0 or 2 and the month's own parameter,
      // "PNS03" for March, is 0; with 8 of them 156 remain.
      double h = Hours(e, m, "h_HodSmena") - Hours(e, m, "h_SvatekSmena") + Hours(e, m, "h_HodNahrVolna");
      const std::int32_t pay = SDanDay(e, m, "KD_MzdSoust_HrBrig");
      char key[8];
      std::snprintf(key, sizeof key, "PNS%02d", m);
      if ((pay == 0 || pay == 2) && p.ItemValue(key) == 0) h -= Hours(e, m, "h_SvatekPlac");
      return h;
    }
    case 2: return Hours(e, m, "h_Dovolena");
    case 3:
      return Hours(e, m, "h_Nemoc") + Hours(e, m, "h_OCR") + Hours(e, m, "h_UrazNeprac") + Hours(e, m, "h_UrazPrac") +
             Hours(e, m, "h_Karantena") - Hours(e, m, "h_HodSvatekNemoc") - Hours(e, m, "h_HodNeplacOCR") -
             Hours(e, m, "h_HodNeplNemBezSv");
    case 4: {
      double h = 0;
      for (const char* n : {"h_Prostoje", "h_NahrPrace", "h_VolnoPlacPrac", "h_StudiumPlac", "h_VolnoPlacOrga",
                            "h_Refundace", "h_Vojna", "h_HodPrekPocasi", "h_HodVyluky"})
        h += Hours(e, m, n);
      // Sick-day hours join this kind only for these four values of the parameter; with another
      // value they are not counted in any of the four kinds.
      const double p902 = p.ItemValue("P902");
      if (p902 == 1 || p902 == 2 || p902 == 11 || p902 == 12) h += Hours(e, m, "h_HodSickDays");
      return h;
    }
    default: return 0;
  }
}

DanTKovraSes::DanTKovraSes(printtemplates::TLayoutBuilder builder, DanTTableIndexFilter& view)
    : TExtKovraSes(std::move(builder), &view, false), view_(view) {
  view.ResetAliases();
}

DanTKovraSes::~DanTKovraSes() = default;

void DanTKovraSes::CollectRows(int list) {
  core::TRadkySloupceSes* rows = RowTable();
  if (!rows || !view_.EOLKmen) return;
  if (list < 0) list = view_.AktIndexOL;
  // Clears the sums of both groups first, so collecting again does not count the hours twice.
  view_.ClearSums();
  const int count = view_.EOLKmen->CountOf(list);
  BeginSubProgress("Práce s daty", 0, count);
  for (int i = 0; i < count; ++i) {
    master::Type_Kmen_obj* e = view_.EOLKmen->RecordAt(i, list);
    if (!e) continue;
    SubProgressStep("Práce s daty", i + 1);
    // One mark per month: 0 for none, 1 for group a, 2 for group b. A month's hours thus go to one
    // group at most. A start date with year 0 counts as not entered and marks nothing.
    std::array<std::uint8_t, 12> marks{};
    const core::TYPDATUM a_from = e->ItemDate("Y26f", true);
    if (a_from.ROK != 0) e->MarkMonthsInYear(a_from, e->ItemDate("Y26g", true), 1, marks);
    const core::TYPDATUM b_from = e->ItemDate("Y26h", true);
    if (b_from.ROK != 0) e->MarkMonthsInYear(b_from, e->ItemDate("Y26i", true), 2, marks);
    double total_a = 0, total_b = 0;
    for (int m = 1; m <= view_.LastMonth && m <= 12; ++m) {
      const std::uint8_t mark = marks[static_cast<std::size_t>(m - 1)];
      if (mark == 0) continue;
      double h = 0;
      for (int kind = 1; kind <= 4; ++kind) h += view_.MonthHours(*e, kind, m);
      // The sum is brought to the precision of a 48-bit real after each month, not once at the
      // end, so merging these steps could change the last digits.
      if (mark == 1) total_a = core::StoreAsReal48(total_a + h);
      else total_b = core::StoreAsReal48(total_b + h);
    }
    // These hours from the employee's record are added without regard to marks, so somebody with
    // no marked month can still get a row.
    total_a = core::StoreAsReal48(total_a + e->ItemValue("Y26b"));
    total_b = core::StoreAsReal48(total_b + e->ItemValue("Y26c"));
    view_.AddHoursA(total_a);
    view_.AddHoursB(total_b);
    if (total_a == 0 && total_b == 0) continue;
    rows->NewItem();
    rows->AddCell(e->ItemText("Y1a"));
    rows->AddCell(e->ItemText("JmenoTituly"));
    // The sums are those reached so far: employees with 100, 0 and 50 hours in group a give two
    // rows, with sums 100 and 150. The skipped one adds nothing, so the last row holds the
    // complete figures.
    for (const std::string& c :
         DisabledCreditCells(total_a, total_b, view_.HoursA(), view_.HoursB(), view_.Fund))
      rows->AddCell(c);
    rows->CommitItem();
  }
  EndSubProgress();
}

bool PrepareDisabledEmployeeTaxCreditJob(DanTKovraSes& job, int year) {
  // The cast relies on the DanTKovraSes constructor, which accepts no other type of view.
  auto& view = static_cast<DanTTableIndexFilter&>(*job.GetFilter());
  job.BeginProgress(kSDanTitle, 120);
  job.AddColumn("Y1a", 0);
  job.AddColumn("JmenoTituly", 1);
  for (const char* c : {"_ZPS_Hod", "_ZPS_Hod2", "_SumaZPS", "_SumaZPS2", "_PodilZPS", "_PodilZPS2", "_SlevaZPS",
                        "_SlevaZPS2", "_SlevaCelkem"})
    job.AddColumn(c, 0);
  // On false the parameters stay unset and the caller does not execute the job.
  if (!CollectEmployeeRows(job)) return false;
  // The position in the array is the parameter number used in the page layout, so an insertion in
  // the middle would shift the texts on the page. The loop below counts to 12, the number of
  // entries.
  const std::string parameters[] = {
      CompanyParameterText("P001"),
      CompanyParameterText("P006"),
      "Výpočet slevy na dani z příjmu právnických osob za rok " + std::to_string(year),
      "podle §35 zákona č. 586/1992 Sb.",
      core::FormatRealFixed(5, 2, false, view.Fund),
      core::FormatShortDate(core::TodayDate()),
      "Roční fond pracovní doby za 1 zaměstnance s plným prac.úvazkem:",
      "Přepočtený počet",
      "a) Sleva podle §35 odst. 1 a)",
      "b) Sleva podle §35 odst. 1 b)",
      "x  " + std::to_string(kDisabledCreditA) + "  = ",
      "x  " + std::to_string(kDisabledCreditB) + "  = "};
  for (int i = 0; i < 12; ++i) job.SetParameter(i, parameters[i]);
  job.PublishColumnNames();
  return true;
}

void PrintDisabledEmployeeTaxCredit() {
  TDanRun& run = Run();
  if (!WageSheetFileExists()) return;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  // The fund is the whole year's, also before December.
  run.calendar = records::TRocKalData_obj::Create(p.GetYear(), false);
  const double fund = AnnualWorkingFund(*run.calendar, p.GetWeeklyWorkingHours());
  // A zero fund is announced but does not stop the run: the hours are still printed and the
  // converted figures come out as 0.
  if (fund == 0)
    (void)core::InformOk("Info",
                         "Roční fond pracovní doby je nulový (týdenní pracovní doba nebo kalendář bez pracovních "
                         "dnů). Přepočtený počet a sleva na dani budou 0.");
  run.view = std::make_unique<DanTTableIndexFilter>();
  DanTTableIndexFilter& view = *run.view;
  view.Fund = fund;
  // Limits the hours to the processed month, while the fund above covers all twelve; before
  // December the headcount therefore compares part of a year with a whole one.
  view.LastMonth = p.GetMonth() > 12 ? 12 : p.GetMonth();
  // Cancelled records are loaded and left out here.
  view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return e.LoadMarker() == 0; }, {}, 1, view.LastMonth, 1,
                             false, true, true, true);
  if (view.EOLKmen) view.EOLKmen->SortByIndex(5, view.AktIndexOL, false);
  run.job = std::make_unique<DanTKovraSes>(BuildDisabledEmployeeTaxCreditLayout, view);
  if (PrepareDisabledEmployeeTaxCreditJob(*run.job, p.GetYear())) (void)run.job->Execute(false);
}

void FreeDisabledEmployeeTaxCredit() {
  TDanRun& run = Run();
  run.params.Free();
  run.calendar.reset();
  // The job is released before the view it refers to.
  run.job.reset();
  run.view.reset();
}

}  // namespace pel::reports
