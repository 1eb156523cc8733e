/*
 * Prints the request for the refund of wage compensation paid for leave, and opens the form with
 * the request's parameters. A run settles the period, loads the employees who have both a leave
 * date and compensation in it, lets the user choose among them, and hands the job a callback that
 * asks the filter for each cell. The filter works out the request's own columns and leaves other
 * keys to its base class. Period fields, selection and total must be ready in that order before
 * the job is executed, because the columns read them.
 */
#include "reports/wagerefund/RefundRequestRun.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/message_box.h"
#include "core/app/program_settings.h"
#include "core/dates/S_CALENDAR.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/constants/LegalConstants.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/dispatch/ReportDispatcher.h"
#include "reports/frame/PeriodRange.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"
#include "reports/insurance/U_S_ZadostAkceDeti.h"

namespace pel::reports {

namespace {

namespace kmen = master::kmen;

// The wage items the request reads: the compensation (table 5008 of the
// wage items, item 174) and the bases that choose the employer's rate.
constexpr int kWageItemsSlot = 1;
constexpr int kWageItemsTable = 5008;
constexpr int kCompensationItem = 174;
// The leave dates are numbered rows of the master record, counted from 1, not from 0.
constexpr int kLeaveDateCount = 7;

// Holds the job and the parameters between calls. The job owns the filter that its callback points
// to, so both go together when the job is reset.
TJobRun<printtemplates::TExtKovraSes> g_run;

// The local type gives this slot a type of its own in the context's state, apart from any other
// state of the plain function type.
TWageRefundForm& FormSlot() {
  struct TState : TWageRefundForm {};
  return base::CurrentAppContext().LayerState<TState>();
}

// The months of the request period that the processed year's wage sheets
// hold (the loader reads no other year).
std::pair<int, int> Months(core::TYPOBDOBI from, core::TYPOBDOBI to) {
  // Keeps the month numbers and drops the years. A month outside the year is moved to the nearest
  // end, so 0 becomes 1 and 13 becomes 12.
  return {std::clamp<int>(from.MES, 1, 12), std::clamp<int>(to.MES, 1, 12)};
}

// Any value other than zero counts as set; an item without a value falls back to 0 and so to
// false.
bool SheetFlag(master::Type_Kmen_obj& e, int month, const char* key) {
  return payrolldata::WageListInteger(e, month, kWageItemsSlot, 0, key, "MzlHo", 0) != 0;
}

// Takes out the spaces inside the text too, which TrimSpaces would leave: "12 34" becomes "1234".
// Other white space stays.
std::string WithoutSpaces(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Pads with a zero, 5 to "05"; a longer number is not cut to two digits.
std::string TwoDigits(int n) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", n);
  return b;
}

}  // namespace

// The choice of employees, the leave dates, the amounts and the total all go through here, so they
// cannot disagree about a month's figure.
std::int32_t WageRefundCompensation(master::Type_Kmen_obj& employee, int month) {
  return payrolldata::WageListIntegerByCode(employee, month, kWageItemsSlot, kCompensationItem, kWageItemsTable, 0);
}

// Keeps the dates that lie in the year of from, between the two months, and in a month with
// compensation of at least 1. For January to March, a date in April is dropped, and one in
// February stays only when February's sheet has compensation. The order is that of the master
// record's rows, and equal dates are not merged.
std::vector<core::TYPDATUM> WageRefundLeaveDates(master::Type_Kmen_obj& employee, core::TYPOBDOBI from,
                                                 core::TYPOBDOBI to) {
  std::vector<core::TYPDATUM> dates;
  for (int i = 1; i <= kLeaveDateCount; ++i) {
    const core::TYPDATUM d = employee.m().date(master::Member(kmen::NAHRPRACVOLNOAKCEDETI, i, master::nahr_row::DATUM));
    // Year 0 marks an empty row. The test for months 1 to 12 comes before the compensation is
    // read, because the month is used to pick the wage sheet.
    if (d.ROK == 0 || d.ROK != from.ROK || d.MES < from.MES || d.MES > to.MES || d.MES < 1 || d.MES > 12) continue;
    if (WageRefundCompensation(employee, d.MES) >= 1) dates.push_back(d);
  }
  return dates;
}

// The tests on the employee's own record come first, so the wage sheets are looked at only for
// those who pass them.
bool IsWageRefundEmployee(master::Type_Kmen_obj& employee, core::TYPOBDOBI from, core::TYPOBDOBI to) {
  return employee.MPPNM() >= 1 && employee.LoadMarker() == 0 && !WageRefundLeaveDates(employee, from, to).empty();
}

namespace {

// The request's columns of an employee, worked out over the months of the
// request period.
namespace wage_refund_items {

// Lives for one cell: it refers to the filter and the employee and must not be kept after RowValue
// returns.
struct Row {
  const ZADTTableIndexFilter& view;
  master::Type_Kmen_obj& e;
};

// Worked out anew for each of the columns that use it; nothing is stored between them. All of them
// therefore start from the same months and rate.
TWageRefundAmounts Amounts(const Row& r) {
  const auto [first, last] = Months(r.view.From, r.view.To);
  // The employer's rate follows the bases of the request's first month.
  const bool rescue = SheetFlag(r.e, first, "M_VZSocPojHasic");
  const bool risk = SheetFlag(r.e, first, "M_VZSocPojRizikoveZam");
  const bool discount = SheetFlag(r.e, first, "M_VZSocPojSleva");
  // The rate is looked up month by month, since it can differ between periods, while the three
  // flags stay those of the first month.
  std::vector<TWageRefundMonth> months;
  for (int m = first; m <= last; ++m)
    months.push_back({static_cast<double>(WageRefundCompensation(r.e, m)),
                      payrolldata::EmployerSocialRate(rescue, risk, discount, core::MakePeriod(m, r.view.ProcessedYear))});
  return WageRefundAmounts(months, discount);
}

// Column names with the functions that fill them. The functions are plain pointers and cannot
// capture anything, so all they need must come in through Row. A new column needs an entry here
// and its name in the AddColumn list of the run.
constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const Row&)>({
    {"_Kaldny", [](const Row& r) { return WageRefundLeaveDays(WageRefundLeaveDates(r.e, r.view.From, r.view.To)); }},
    {"_Narozen",
     [](const Row& r) {
       // Year 0 means no date and gives an empty cell; otherwise day and month get two digits, as
       // in 05.03.1980.
       const core::TYPDATUM d = r.e.ItemDate("Y2abc", true);
       return d.ROK == 0 ? std::string() : TwoDigits(d.DEN) + "." + TwoDigits(d.MES) + "." + std::to_string(d.ROK);
     }},
    {"_RodCis", [](const Row& r) { return core::TrimSpaces(r.e.ItemText("STR_RodneCis")); }},
    {"_ZaObdobi",
     [](const Row& r) {
       // This column and the next name the processed month, not the range in From and To, and so
       // are the same in each row.
       return "za " + core::MonthName(r.view.ProcessedMonth) + " / " + std::to_string(r.view.ProcessedYear);
     }},
    {"_Obdobi",
     [](const Row& r) { return std::to_string(r.view.ProcessedMonth) + " / " + std::to_string(r.view.ProcessedYear); }},
    {"_NahradaMzdy", [](const Row& r) { return Amounts(r).compensation; }},
    {"_NahrCelkem", [](const Row& r) { return WageRefundAmountText(static_cast<double>(r.view.Total)); }},
    {"_SocNahradaMzdy", [](const Row& r) { return Amounts(r).social; }},
    {"_ZpNahradaMzdy", [](const Row& r) { return Amounts(r).health; }},
    {"_BylaSleva", [](const Row& r) { return Amounts(r).discount; }},
    {"_NeBylaSleva", [](const Row& r) { return Amounts(r).no_discount; }},
});

}  // namespace wage_refund_items

}  // namespace

// Gives the text of one cell: first from the request's own columns, then from the base class.
// Without loaded employees, or for a row that has no record, the text is empty.
std::string ZADTTableIndexFilter::RowValue(int row, std::string_view key, int list) {
  // Cuts a long key to 50 characters; a shorter one passes unchanged.
  key = key.substr(0, 50);
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return {};
  // An own column wins over an item of the same name in the base class.
  if (const auto* item = wage_refund_items::kItems.Find(key)) return item->fn({*this, *e});
  double value = 0;
  std::string text;
  (void)TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  return text;
}

// Adds up the compensation of the employees in the current index list over the request's months.
// With 1500 and 0 for one employee and 500 and 700 for another, the total is 2700. It has to run
// after the selection, since the list may change there, and before the rows are printed, since
// _NahrCelkem reads Total. Starting from zero keeps a second call from doubling the sum.
std::int64_t ZADTTableIndexFilter::TotalRefund() {
  Total = 0;
  if (!EOLKmen) return 0;
  const auto [first, last] = Months(From, To);
  const int count = EOLKmen->CountOf(AktIndexOL);
  for (int i = 0; i < count; ++i)
    if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i, AktIndexOL))
      for (int m = first; m <= last; ++m) Total += WageRefundCompensation(*e, m);
  return Total;
}

// Runs the whole request. It ends early, with nothing printed, when no period is chosen, when the
// uncomputed current month is the only one asked for, when there is no wage file, or when the
// selection of employees is refused.
void RunWageRefundRequest(int mode) {
  // The previous job goes first, so an early return below cannot leave an old report behind.
  g_run.job.reset();
  SetWageRefundLayoutMode(mode);
  g_run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  const int month = std::clamp<int>(p.GetMonth(), 1, 12);
  const int year = p.GetYear();
  const core::TYPOBDOBI current = core::MakePeriod(month, year);
  // The range goes in as a preset and holds the chosen period after the call.
  core::TYPOBDOBI from = core::MakePeriod(1, 2026), to = current;
  const int chosen = ResolveReportPeriodRange(from, to, current);
  if (chosen == -1 || chosen == 0) return;

  // Before the month is closed its figures cannot be claimed. With current month 5, a range of 1
  // to 5 is cut to 1 to 4; a range of 5 to 5 would be left empty, so it stops the run instead. In
  // January the month before is December of the previous year.
  if (!p.IsStateOut() && to == current) {
    if (from == current) {
      (void)core::InformOk("Chyba", "Aktuální měsíc nelze před výpočtem zobrazit.");
      return;
    }
    (void)core::InformOk("Upozornění", "Nebude v sestavě před výpočtem uplatněn poslední měsíc.");
    // The month is not computed yet: its wage sheet holds nothing to ask
    // the refund of, or last computation's figures.
    to = month == 1 ? core::MakePeriod(12, year - 1) : core::MakePeriod(month - 1, year);
  }

  const base::TParamSpust_obj* start = base::StartParamsOrNull();
  // With an error code exists does not throw; a path that cannot be checked counts as a missing
  // file.
  std::error_code ec;
  if (!start || !std::filesystem::exists(start->GetWageListFilePath(false), ec)) {
    (void)core::InformOk("Sestava nelze vytvořit",
                         "Pro sestavu nejsou dostupné potřebné údaje...není dostupný žádný vypočtený měsíc.");
    return;
  }

  g_run.job = printtemplates::TExtKovraSes::CreateForTable([] { return std::make_unique<ZADTTableIndexFilter>(); },
                                                       BuildWageRefundRequestLayout);
  // The cast holds because the factory above creates exactly this filter type.
  auto* view = static_cast<ZADTTableIndexFilter*>(g_run.job->GetFilter());
  // The column functions and TotalRefund read these four fields, so they are filled before any
  // cell is asked for.
  view->From = from;
  view->To = to;
  view->ProcessedMonth = month;
  view->ProcessedYear = year;
  const auto [first, last] = Months(from, to);
  // Read by place (the compensation is asked by its item number), and
  // before the filter, which looks at the compensation.
  view->NaplnData_Kmen_MzlPol([from, to](master::Type_Kmen_obj& e) { return IsWageRefundEmployee(e, from, to); }, {},
                              first, last, 2, true, true, true, true);
  // The user is asked to choose only when somebody was found; an empty list goes on without the
  // question.
  if (view->EOLKmen && view->EOLKmen->Count() > 0 && !SelectReportEmployees(*view, "S213T")) return;

  (void)view->Request.Load(start->GetPzadTablePath());
  // Counted after the selection, so the job goes through the chosen employees and not all those
  // loaded.
  g_run.job->SetRecordCount(view->RowCount(view->AktIndexOL));
  // The callback keeps a bare pointer to the filter, which is enough because the filter lives as
  // long as the job that holds the callback.
  g_run.job->ValueCallback = [view](int record, const std::string& key, int list, std::string& text) {
    text = view->RowValue(record, key, list);
  };
  (void)view->TotalRefund();

  g_run.job->BeginProgress(kWageRefundTitle, 60);
  g_run.job->AddColumn("Poj", 0);
  // Names with a leading underscore are worked out in the table of own columns; the others come
  // from the base filter.
  for (const char* c : {"KodZmeny", "Y104a", "Y104b", "_Kaldny", "Y109c", "Y109d", "_Narozen", "_RodCis", "DatZmeny",
                        "_ZaObdobi", "_Obdobi", "JmenoTituly", "_NahradaMzdy", "_NahrCelkem", "_SocNahradaMzdy",
                        "_ZpNahradaMzdy", "_NeBylaSleva", "_BylaSleva"})
    g_run.job->AddColumn(c, 1);
  g_run.job->ProgressInitialized();
  g_run.job->BuildLayout();

  // Taken once, so the two places that print it show the same day even when the run passes
  // midnight.
  const std::string today = core::FormatShortDate(core::TodayDate());
  const std::string houses = core::TrimSpaces(p.GetHouseNumberPair());
  // One switch governs both the second date and the text of P405: either both are printed or both
  // are empty.
  const bool dated = p.ItemBool("P406");
  // The account is printed only when the refund goes to it: a request
  // paid by postal order leaves the field empty, the stored number stays.
  const std::string account = view->Request.ByBankTransfer() ? view->Request.AccountNumber() : std::string();
  // The place in the array is the parameter's number in the layout, counted from 0: the account,
  // for instance, is number 10. The empty strings hold their places, and taking one out would
  // shift all that follow.
  const std::string parameters[] = {
      CompanyParameterText("P001"),
      today,
      "",
      CompanyParameterText("P006"),
      "za " + core::MonthName(month) + " / " + std::to_string(year),
      CompanyParameterText("P011") + "  " + houses,
      CompanyParameterText("P013") + "  " + CompanyParameterText("P012"),
      CompanyParameterText("P002"),
      CompanyParameterText("P088"),
      "",
      account,
      "",
      core::TrimSpaces(p.GetStreet()),
      houses,
      core::TrimSpaces(p.GetTownAndPart()),
      CompanyParameterText("VP016"),
      CompanyParameterText("P060"),
      "",
      CompanyParameterText("P059"),
      view->Request.Attachments(),
      dated ? today : std::string(),
      dated ? CompanyParameterText("P405") : std::string(),
      core::TrimSpaces(LoggedInUserText("First") + " " + LoggedInUserText("Last")),
      WithoutSpaces(LoggedInUserText("Phone")),
      LoggedInUserText("Email"),
  };
  for (int i = 0; i < static_cast<int>(std::size(parameters)); ++i) g_run.job->SetParameter(i, parameters[i]);
  g_run.job->PublishColumnNames();
  (void)g_run.job->Execute(false);
}

void PrintWageRefundRequest() { RunWageRefundRequest(1); }

void FreeWageRefundRequest() { g_run.Free(); }

// Puts the new function in the slot and returns the old one, so that a caller can put it back
// later. An empty function leaves the form switched off.
TWageRefundForm SetWageRefundForm(TWageRefundForm form) {
  std::swap(form, FormSlot());
  return form;
}

// Loads the stored request and passes it with its path to the form function, if one is set.
// Whatever is thrown on the way, from the parameters to the form itself, ends in one message and
// does not reach the caller.
void ShowWageRefundRequestForm(int mode) {
  try {
    SetWageRefundLayoutMode(mode);
    g_run.params.Ensure();
    const base::TParamSpust_obj* start = base::StartParamsOrNull();
    // Caught below, so missing start parameters are reported to the user like any other failure.
    if (!start) throw std::runtime_error("no start parameters");
    const std::string path = start->GetPzadTablePath();
    worktickets::TZAD request;
    (void)request.Load(path);
    if (FormSlot()) FormSlot()(request, path);
  } catch (const std::exception&) {
    (void)core::ShowInfoBox("Chyba ZADPar.", 'W');
  }
}

void ShowWageRefundRequestParameters() { ShowWageRefundRequestForm(0); }

// Connects two unit names with the dispatcher: the plain one prints, the one ending in /2 opens
// the parameters. Neither looks at the numbers passed in, and both give a default answer.
void RegisterWageRefundReportUnits() {
  reportengine::dispatch::RegisterReportUnit("U_S_ZadostAkceDeti", {[](const std::vector<std::int32_t>&) {
                                                              PrintWageRefundRequest();
                                                              return reportengine::dispatch::ReportAnswer{};
                                                            },
                                                            FreeWageRefundRequest});
  // This unit creates no job, so its release function gives back just the parameters and leaves a
  // printed report's job alone.
  reportengine::dispatch::RegisterReportUnit("U_S_ZadostAkceDeti/2", {[](const std::vector<std::int32_t>&) {
                                                                ShowWageRefundRequestParameters();
                                                                return reportengine::dispatch::ReportAnswer{};
                                                              },
                                                              [] { g_run.params.Free(); }});
}

}  // namespace pel::reports
