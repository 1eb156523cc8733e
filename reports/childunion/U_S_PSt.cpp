/*
 * Collects the children claimed in a chosen month range and writes one report row per child.
 * PrintStudyConfirmationChildList asks for the months and the order and puts the answers in the
 * shared run state, which the employee filter, the child filter, the row collection and the layout
 * all read; it must therefore be complete before the job is created. Create loads and sorts the
 * employees, then PrepareStudyConfirmationChildJob declares the columns, has the rows collected
 * and sets the headings. The cells are matched to the columns by position.
 */
#include "reports/childunion/U_S_PSt.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/app/birth_numbers.h"
#include "core/app/program_settings.h"
#include "core/dates/S_DATETEXT.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "reports/childunion/ReportOrder.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports::childunion {

namespace {

TJobRun<TPstKovraSes> g_pst;

// Makes periods comparable as numbers: March 2024 becomes 202403 and sorts after December 2023,
// 202312.
int PeriodKey(core::TYPOBDOBI p) { return p.ROK * 100 + p.MES; }

master::FieldBytes ChildFields(const payrolldata::Type_SlevaDeti_obj& child) {
  // The cast just opens the record's bytes for reading; the functions using it change nothing.
  return master::FieldBytes(const_cast<payrolldata::Type_SlevaDeti_obj::Buffer&>(child.Record()));
}

char MarkOfMonth(const payrolldata::Type_SlevaDeti_obj& child, int month) {
  return ChildFields(child).ch(payrolldata::deti_row::PISMENA, month);
}

bool ZtppInMonth(const payrolldata::Type_SlevaDeti_obj& child, int month) {
  return ChildFields(child).u8(payrolldata::deti_row::PRIZNAKY, month) != 0;
}

bool Claimed(char mark) { return mark == '1' || mark == '2' || mark == '3'; }

std::string PeriodText(core::TYPOBDOBI p) { return core::PeriodToSlashText(p); }

}  // namespace

TStudyListRun& StudyListRun() {
  struct TState : TStudyListRun {};
  return base::CurrentAppContext().LayerState<TState>();
}

bool EndsWithinRange(master::Type_Kmen_obj& employee) {
  core::TYPDATUM day{};
  // Month 0 means there is no date to compare.
  if (!employee.DayBeforeEndDate(true, day) || day.MES == 0) return false;
  const int key = PeriodKey({day.MES, day.ROK});
  const TStudyListRun& run = StudyListRun();
  // Whole months are compared and both ends count: for March to May 2024, a last day of 31 May
  // gives 202405 and is in, 1 June gives 202406 and is out.
  return key >= PeriodKey(run.from) && key <= PeriodKey(run.to);
}

bool IsStudyListEmployee(master::Type_Kmen_obj& employee) {
  const std::uint8_t state = employee.ItemByte("Y10d");
  // States 8 to 19 and those above 27 are out whatever the dates; the end date is looked up for 20
  // to 27 alone.
  return state < 8 || (state >= 20 && state <= 27 && EndsWithinRange(employee));
}

bool IsChildClaimedInRange(const payrolldata::Type_SlevaDeti_obj& child) {
  std::string birth = ChildFields(child).text(payrolldata::deti_row::RODCIS1);
  // A birth number of blanks and zeros, such as 000000, is reduced to nothing and counts as
  // missing.
  std::erase_if(birth, [](char c) { return c == ' ' || c == '0'; });
  if (birth.empty()) return false;
  const TStudyListRun& run = StudyListRun();
  // Months are compared without the year, which works because both ends lie in the processed year.
  for (int m = run.from.MES; m <= run.to.MES; ++m)
    if (Claimed(MarkOfMonth(child, m))) return true;
  return false;
}

std::string ClaimedMonthsText(const payrolldata::Type_SlevaDeti_obj& child) {
  const TStudyListRun& run = StudyListRun();
  const int from = run.from.MES, to = run.to.MES;
  if (from == to) {
    const char mark = MarkOfMonth(child, from);
    // A zero byte becomes a space, so that no null character gets into the cell.
    std::string text = mark == 0 ? std::string(" ") : std::string(1, mark);
    if (ZtppInMonth(child, from)) text += " (ztpp)";
    return text;
  }
  bool all_ztpp = true;
  // Every month of the range counts here, claimed or not. One month without the flag switches the
  // text from the closing note to a mark on the single months.
  for (int m = from; m <= to; ++m) all_ztpp = all_ztpp && ZtppInMonth(child, m);
  std::string text;
  for (int m = from; m <= to; ++m) {
    if (!Claimed(MarkOfMonth(child, m))) continue;
    // Each month brings its own comma and the first is cut off at the end. Claims in 1 and 3 with
    // the flag in 3 alone give ",1,3zt" and then "1,3zt".
    text += "," + std::to_string(m);
    if (!all_ztpp && ZtppInMonth(child, m)) text += "zt";
  }
  if (!text.empty()) {
    if (all_ztpp) text += " (ztpp v celém období)";
    text.erase(0, 1);
  }
  return text;
}

std::unique_ptr<TPstKovraSes> TPstKovraSes::Create(printtemplates::TLayoutBuilder builder, int sort_number) {
  auto view = std::make_unique<PstTTableIndexFilter>();
  view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  auto& list = *view->EOLKmen;
  // Both switches must be set before Load, which applies them together with the filter.
  list.KeepStatus30 = false;
  list.KeepCancelled = false;
  (void)list.Load([](core::TObject* item, int) {
    auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
    return e && IsStudyListEmployee(*e);
  });
  list.SortByIndex(sort_number, -1, true);
  // The job takes over the view, hence release together with the owned flag true.
  return std::unique_ptr<TPstKovraSes>(new TPstKovraSes(std::move(builder), view.release(), true));
}

void TPstKovraSes::CollectRows(int list) {
  tableview::TExtTableIndexFilter* view = GetFilter();
  core::TRadkySloupceSes* rows = RowTable();
  if (!view || !view->EOLKmen || !rows) return;
  const TStudyListRun& run = StudyListRun();
  const int count = view->RowCount(list);
  BeginSubProgress("Práce s daty", 0, count);
  for (int r = 0; r < count; ++r) {
    SubProgressStep(std::to_string(r + 1) + " / " + std::to_string(count), r + 1);
    master::Type_Kmen_obj* e = view->EOLKmen->RecordAt(r, list);
    if (!e) continue;
    // Rebuilt here for this range, so the rows do not depend on a list built earlier for the
    // employee.
    payrolldata::TExtObjectListSlevaDeti& children = payrolldata::BuildChildRebateList(
        *e, [](core::TObject* item, int) {
          auto* child = dynamic_cast<payrolldata::Type_SlevaDeti_obj*>(item);
          return child && IsChildClaimedInRange(*child);
        });
    children.SortByIndex(1, -1, true);
    const std::int32_t department = e->ItemInteger("Y1b");
    // An unknown department, or units not loaded, leaves the name empty; the number is still
    // written.
    const payrolldata::Type_NazUt_obj* unit = view->EOLNazUt ? view->EOLNazUt->FindByNumber(department) : nullptr;
    bool first = true;
    for (int c = 0; c < children.Count(); ++c) {
      const payrolldata::Type_SlevaDeti_obj* child = children.RecordAt(c);
      if (!child) continue;
      const master::FieldBytes f = ChildFields(*child);
      const std::string birth = f.text(payrolldata::deti_row::RODCIS1).substr(0, 6);
      if (run.variant != 2) {
        std::uint8_t female = 0;
        core::TYPDATUM born{};
        core::BirthNumberToDate(birth, female, born);
        const core::TYPOBDOBI adult{born.MES, static_cast<std::uint16_t>(born.ROK + 18)};
        // The month of the 18th birthday decides, not the day. With a range ending in May 2024, a
        // child born in May 2006 gives 202405 and stays, one born in June 2006 gives 202406 and is
        // skipped.
        if (PeriodKey(adult) > PeriodKey(run.to)) continue;
      }
      rows->NewItem();
      // The cells must follow the order of the columns in PrepareStudyConfirmationChildJob, eleven
      // in each row.
      rows->AddCell(unit ? unit->GetName() : std::string());
      rows->AddCell(std::to_string(department));
      // Blank from the second listed child on, so the employee is shown once. The department
      // number above is repeated in each row because the layout groups by it.
      for (const char* key : {"Y1b", "Y1a", "JmenoTituly"})
        rows->AddCell(first ? view->RowItemTextByKey(r, key, list) : std::string());
      rows->AddCell(core::TrimSpaces(f.text(payrolldata::deti_row::PRIJMENI)) + " " +
                    core::TrimSpaces(f.text(payrolldata::deti_row::KRESTNI)));
      rows->AddCell(birth);
      rows->AddCell(f.text(payrolldata::deti_row::RODCIS2));
      rows->AddCell(PeriodText(f.period(payrolldata::deti_row::OD)));
      const core::TYPOBDOBI to = f.period(payrolldata::deti_row::DO);
      rows->AddCell(to.MES == 0 ? std::string("--") : PeriodText(to));
      rows->AddCell(ClaimedMonthsText(*child));
      rows->CommitItem();
      // Cleared after a row is written, so if the eldest child is skipped by age the next one
      // still carries the employee's name.
      first = false;
    }
  }
  EndSubProgress();
}

int StudyListSortNumber(int order) {
  switch (order) {
    case 1: return 7;
    case 2: return 2;
    case 3: return 5;
    // Order 4 ends here, as does any number outside the dialog's four.
    default: return 1;
  }
}

bool PrepareStudyConfirmationChildJob(TPstKovraSes& job) {
  job.BeginProgress("Seznam dětí pro potvrzení o studiu", 60);
  for (const auto& [name, kind] :
       {std::pair{"_UtvarNaz", 1}, {"Y1b", 0}, {"_UtvarEmpty", 0}, {"_OsCisEmpty", 0}, {"_JmenoEmpty", 1},
        {"DetiJmeno", 1}, {"DetiRodCis1", 1}, {"DetiRodCis2", 1}, {"DetiOdObd", 1}, {"DetiDoObd", 1},
        {"UplatMes", 1}})
    job.AddColumn(name, kind);
  // Without rows the job stops before its parameters are set, and the caller must not execute it.
  if (!CollectEmployeeRows(job)) return false;
  const TStudyListRun& run = StudyListRun();
  std::string title = run.variant == 1 ? "Seznam dětí pro potvrzení o studiu " : "Seznam uplatňovaného zvýhodnění na děti ";
  if (run.from.MES == run.to.MES)
    title += "v měsíci: " + PeriodText(run.from);
  else
    title += "v období: " + PeriodText(run.from) + " - " + PeriodText(run.to);
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyParameterText("P006"));
  job.SetParameter(2, title);
  job.SetParameter(3, core::FormatShortDate(core::TodayDate()));
  job.PublishColumnNames();
  return true;
}

void PrintStudyConfirmationChildList(int variant) {
  g_pst.job.reset();
  g_pst.params.Ensure();
  TStudyListRun& run = StudyListRun();
  // Drops the choices of the previous run, which would otherwise survive in the shared state.
  run = {};
  run.variant = variant;
  params::TParam& company = params::CompanyParams();
  const int processed = company.GetMonth();
  const auto year = static_cast<std::uint16_t>(company.GetYear());
  int from = 1, to = 1;
  // In January there is nothing to choose, so the range stays 1 to 1 and no question is asked.
  if (processed > 1 && !AskReportMonths(processed, from, to)) return;
  run.from = {static_cast<std::uint8_t>(from), year};
  run.to = {static_cast<std::uint8_t>(to), year};
  run.processed = {static_cast<std::uint8_t>(processed), year};
  // Both variants offered, each with the two department orders only.
  int order = 1;
  bool grouping = true, page_break = true;
  if (!ShowReportOrderDialog({"1...Útvar + Jméno", "2...Útvar + Osobní číslo", "3...Jméno", "4...Osobní číslo"}, "Útvar",
                             "Útvar", page_break, grouping, order, {{1, 2}, {1, 2}}))
    return;
  // Both flags must be in the run before the layout is built, since it decides on the group and
  // the department column from them.
  run.grouping = grouping;
  run.page_break = page_break;
  g_pst.job = TPstKovraSes::Create(BuildStudyConfirmationChildLayout, StudyListSortNumber(order));
  // CollectRows takes the department names from these units, so they are loaded before the rows
  // are collected.
  g_pst.job->GetFilter()->EnsureUnits();
  if (!PrepareStudyConfirmationChildJob(*g_pst.job)) return;
  (void)g_pst.job->Execute(false);
}

void FreeStudyConfirmationChildList() {
  g_pst.params.Free();
  g_pst.job.reset();
}

}  // namespace pel::reports::childunion
