/*
 * Prints the monthly tally form, either with the employees of the list or as a blank form.
 * RunTallySheet resets the run state, creates the job with its row view and employee test, hands
 * the start variant to the view, sorts the list and passes the job to PrepareTallySheetJob. That
 * step puts the day count and the variant into the shared run state before the layout is built,
 * because the layout builder receives only an output stream. For the table the view answers the
 * row count and the cells, and pads a blank form to its fixed length.
 */
#include "reports/timeholiday/U_S_Morv.h"

#include <algorithm>
#include <memory>

#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"

namespace pel::reports {

namespace {

constexpr int kDepartmentCaption = 60001;

struct TMorvRun : TJobRunState {
  int days = 31;
  int variant = 0;
};
TMorvRun& Run() { return base::CurrentAppContext().LayerState<TMorvRun>(); }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

MorvanTTableIndexFilter::MorvanTTableIndexFilter() = default;
MorvanTTableIndexFilter::~MorvanTTableIndexFilter() = default;

int MorvanTTableIndexFilter::RowCount(int list) {
  return Variant == 1 ? TExtTableIndexFilter::RowCount(list) : kTallyBlankRows;
}

bool MorvanTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                               std::string& text, int occurrence, int code) {
  text.clear();
  value = 0;
  // The rows of a blank form beyond the employees of the list print blank
  // and stay with the last employee's department: they close its page
  // rather than open one of their own.
  const int employees = TExtTableIndexFilter::RowCount(list);
  // With 5 employees, rows 5 to 17 of a blank form are surplus: code 1 and the caption are
  // answered from row 4, other codes with empty text and 0. With no employees there is no row to
  // borrow from. The count above names the base class, because this class's own RowCount would
  // answer 18 and hide the surplus.
  if (row >= employees) {
    if (employees == 0 || (code != 1 && code != kDepartmentCaption)) return true;
    row = employees - 1;
  }
  if (row < 0) return true;
  if (code != kDepartmentCaption)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  // Without a list or a record the caption stays empty, and the column still counts as answered.
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e) text = "Středisko: " + std::to_string(e->ItemIntegerByCode(1, 0));
  return true;
}

// "Y10g" matters only from status 20 up; 8 to 19 is refused whatever it holds.
bool TallySheetEmployee(master::Type_Kmen_obj& e) {
  if (e.CancelFlag() != 0) return false;
  const std::int32_t status = e.ItemInteger("Y10d");
  return status < 8 || (status >= 20 && e.ItemInteger("Y10g") == 2);
}

// Keeps the value within a month: 0 becomes 1 and 40 becomes 31.
void SetTallySheetDays(int days) { Run().days = std::clamp(days, 1, 31); }
int TallySheetDays() { return Run().days; }
int TallySheetVariant() { return Run().variant; }

void PrepareTallySheetJob(printtemplates::TExtKovraSes& job, int days) {
  SetTallySheetDays(days);
  // A filter of another type counts as variant 0, the blank form.
  auto* view = dynamic_cast<MorvanTTableIndexFilter*>(job.GetFilter());
  Run().variant = view ? view->Variant : 0;
  job.BeginProgress("Výčetka mezd", 60);
  for (int code : {2, 376, 1, kDepartmentCaption}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam* p = params::CompanyParamsOrNull();
  // The code is split after three characters, so "12345" prints as "123 45". The length tests keep
  // substr inside a shorter text.
  const std::string postal = CompanyParameterText("P013");
  std::string address = CompanyParameterText("P011") + " " + (p ? p->GetHouseNumberPair() : std::string()) + ", " +
                        postal.substr(0, std::min<std::size_t>(3, postal.size())) + " " +
                        (postal.size() > 3 ? postal.substr(3, 2) : std::string()) + "  " +
                        CompanyParameterText("P012");
  // Without company parameters the period prints as month 1 of year 0, "01/0".
  const int month = p ? p->GetMonth() : 1;
  const int year = p ? p->GetYear() : 0;
  const char* const texts[] = {
      "Souhrnná výčetka mezd",
      "= soboty, neděle, svátky",
      "= zákonné volno ( např.svatba, pohřeb, nar. dítěte )",
      "= nemoc",
      "= dovolená",
      "= školení",
      "= neplacené volno",
      "= absence",
      "Nepřítomnost v práci musí být doložena dokladem",
  };
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, address);
  job.SetParameter(2, "Období: " + TwoDigits(month) + "/" + std::to_string(year));
  // The nine texts take parameters 3 to 11, the period text 12, and the days start at 13, so a
  // month of 31 days ends at 43.
  for (int i = 0; i < static_cast<int>(std::size(texts)); ++i) job.SetParameter(3 + i, texts[i]);
  job.SetParameter(12, "Období:  " + (p ? p->GetPeriodText() : std::string()));
  for (int d = 1; d <= days; ++d) job.SetParameter(12 + d, std::to_string(d));
  job.PublishColumnNames();
}

void FreeTallySheet() { Run().Free(); }

void RunTallySheet() {
  FreeTallySheet();
  TMorvRun& run = Run();
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  const int variant = sp ? sp->GetActionParameter() : 0;
  run.params.Ensure();
  params::TParam& p = params::CompanyParams();
  run.job = printtemplates::TExtKovraSes::CreateFull(
      0, 1, BuildTallySheetLayout, [] { return std::make_unique<MorvanTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        return e && TallySheetEmployee(*e);
      },
      {}, 0);
  // The factory above makes this very type, which the static cast relies on. The variant must be
  // set before PrepareTallySheetJob copies it from the view.
  auto* view = static_cast<MorvanTTableIndexFilter*>(run.job->GetFilter());
  view->Variant = variant;
  // Department, then name.
  if (view->EOLKmen) view->EOLKmen->SortByIndex(7, -1, false);
  PrepareTallySheetJob(*run.job, core::DaysInMonthOfYear(p.GetYear(), p.GetMonth()));
  (void)run.job->Execute(false);
}

}  // namespace pel::reports
