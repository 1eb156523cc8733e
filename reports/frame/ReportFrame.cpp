/*
 * Provides the steps that reports share around a print job: checking for the wage-list file,
 * holding the company parameters for one run, asking for a sort order or months, and writing a
 * template. The questions go through callbacks kept in the application context; each has an answer
 * for when none is installed, and the month answers are checked before they are accepted.
 * Functions that read parameters or the user fall back to an empty text or zero. Ensure and Free
 * of TReportCompanyParams belong together, one before the parameters are read and the other after
 * the job is gone.
 */
#include "reports/frame/ReportFrame.h"

#include <filesystem>
#include <ostream>
#include <sstream>

#include "core/inform/F_Inform.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "printtemplates/KovraSes.h"
#include "printtemplates/PtsSestava.h"

namespace pel::reports {

namespace {
// LayerState is given nothing but a type, so each of the four slots derives one of its own; with a
// common type, setting one callback could reach another.
TSortChooser& Chooser() {
  struct TState : TSortChooser {};
  return base::CurrentAppContext().LayerState<TState>();
}
TSortChooserFrom& ChooserFrom() {
  struct TState : TSortChooserFrom {};
  return base::CurrentAppContext().LayerState<TState>();
}
TReportMonthRangeAsker& MonthRangeAskerSlot() {
  struct TState : TReportMonthRangeAsker {};
  return base::CurrentAppContext().LayerState<TState>();
}
TReportMonthsFromToAsker& MonthsFromToAskerSlot() {
  struct TState : TReportMonthsFromToAsker {};
  return base::CurrentAppContext().LayerState<TState>();
}
}  // namespace

bool WageSheetFileExists() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  std::error_code ec;
  // Absent start parameters count as a missing file and end in the same message. The error_code
  // overload keeps exists() from throwing on a file system error, so a path that cannot be
  // examined also counts as missing.
  if (sp && std::filesystem::exists(platform::resolve_path_case(sp->GetWageListFilePath(false)), ec)) return true;
  (void)core::InformOk("Info", "Neexistuje soubor mzdových listů. Sestava nebude vytvořena.");
  return false;
}

void TReportCompanyParams::Ensure() {
  // Parameters that are already there were not made by this object, so created_ stays as it is and
  // Free will leave them in place. A second Ensure in the same run also returns here and keeps the
  // flag set by the first.
  if (params::CompanyParamsOrNull()) return;
  (void)params::SetCompanyParams(params::TParam::Create());
  created_ = true;
}

void TReportCompanyParams::Free() {
  // Resets the company parameters only when Ensure made them. Clearing the flag afterwards makes a
  // second Free do nothing and readies the object for another run.
  if (created_) params::ResetCompanyParams();
  created_ = false;
}

std::string CompanyParameterText(const std::string& key) {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? core::TrimSpaces(p->ItemText(key)) : std::string();
}

int CompanyParameterInteger(const char* key) {
  params::TParam* company = params::CompanyParamsOrNull();
  if (company == nullptr) return 0;
  std::string text;
  double value = 0;
  // The value arrives as a double and the cast cuts its fraction towards zero, so 12.9 reads as
  // 12. A missing item gives 0, which the caller cannot tell from an item whose value is zero.
  return company->GetItemByKey(key, text, value) ? static_cast<int>(value) : 0;
}

std::string LoggedInUserText(const char* key) {
  params::Type_Uziv_obj* user = params::LoggedInUser();
  std::string text;
  double value = 0;
  return user && user->GetItemByKey(key, text, value) ? core::TrimSpaces(text) : std::string();
}

std::string ProcessedMonthText() {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return std::to_string(sp ? sp->GetMonth() : 0);
}

TSortChooser SetSortChooser(TSortChooser chooser) {
  std::swap(chooser, Chooser());
  return chooser;
}

int KnownWageSheetItem(int number, std::string_view report, std::string_view name) {
  // Zero counts as unknown along with the negative numbers, so an accepted item number is at least
  // 1 and comes back unchanged.
  if (number <= 0)
    throw core::RangeError(std::string(report) + ": neznámá položka mzdového listu " + std::string(name));
  return number;
}

int ChooseSortOrder(const std::vector<std::string>& lines) { return ChooseSortOrder(lines, "Vyberte třídění ... :"); }

int ChooseSortOrder(const std::vector<std::string>& lines, const std::string& caption) {
  // Without a chooser the answer is 0, which callers must take as closed without a choice and not
  // as the first line.
  return Chooser() ? Chooser()(lines, caption, " ") : 0;
}

TSortChooserFrom SetSortChooserFrom(TSortChooserFrom chooser) {
  std::swap(chooser, ChooserFrom());
  return chooser;
}

int ChooseSortOrderFrom(const std::vector<std::string>& lines, int first_line) {
  return ChooseSortOrderFrom(lines, first_line, "Vyberte třídění ... :");
}

int ChooseSortOrderFrom(const std::vector<std::string>& lines, int first_line, const std::string& caption) {
  // The plain chooser cannot preselect, so first_line is dropped here; if that chooser is not
  // installed either, the answer is 0.
  if (!ChooserFrom()) return ChooseSortOrder(lines, caption);
  const int first = first_line >= 1 && first_line <= static_cast<int>(lines.size()) ? first_line - 1 : 0;
  return ChooserFrom()(lines, first, caption, " ");
}

TReportMonthRangeAsker SetReportMonthRangeAsker(TReportMonthRangeAsker asker) {
  std::swap(asker, MonthRangeAskerSlot());
  return asker;
}

bool AskReportMonths(int current_month, int& from_month, int& to_month) {
  // A month outside the year is pulled to its nearer end, 0 to 1 and 15 to 12, so the preset range
  // is valid before the asker changes it.
  const int current = current_month < 1 ? 1 : current_month > 12 ? 12 : current_month;
  from_month = to_month = current;
  if (!MonthRangeAskerSlot()) return true;
  // A cancel or a refused range can leave the asker's values in from_month and to_month, so they
  // count only when the answer is true.
  if (!MonthRangeAskerSlot()(current, from_month, to_month)) return false;
  // A range outside the year or turned round is no range of months.
  return from_month >= 1 && to_month <= 12 && from_month <= to_month;
}

TReportMonthsFromToAsker SetReportMonthsFromToAsker(TReportMonthsFromToAsker asker) {
  std::swap(asker, MonthsFromToAskerSlot());
  return asker;
}

bool AskReportMonthsFromTo(int& first_month, int& last_month) {
  first_month = 1;
  if (last_month < 2) {
    last_month = 1;
    return true;
  }
  // last_month carries the limit in and the choice out, so the limit is saved first; otherwise the
  // check at the end would compare the answer with itself. An entry of 14 offers twelve months,
  // and an answer of 13 is then refused.
  const int highest = last_month > 12 ? 12 : last_month;
  last_month = highest;
  if (!MonthsFromToAskerSlot()) return true;
  if (!MonthsFromToAskerSlot()(first_month, last_month)) return false;
  return first_month >= 1 && last_month <= highest && first_month <= last_month;
}

int LastMonthAfterStateCheck(int month, bool after_computation, bool reports_made,
                             const std::string& no_reports_caption) {
  // The state before the computation is tested first, so reports_made plays no part then and a
  // single message appears. Month 5 gives 4 in either incomplete state, month 1 gives 0, and a
  // computed month with its reports made comes back unchanged.
  if (!after_computation) {
    if (month <= 1) {
      (void)core::InformOk("Leden před výpočtem", "Mzdy jsou v LEDNU ve stavu před výpočtem. Sestava nebude vytvořena!");
      return 0;
    }
    (void)core::InformOk("Před výpočtem", "Mzdy jsou ve stavu před výpočtem. Nebude zpracován poslední měsíc!");
    return month - 1;
  }
  if (!reports_made) {
    if (month <= 1) {
      (void)core::InformOk(no_reports_caption,
                           "Mzdy jsou v LEDNU a nebyly vytvořeny sestavy. Sestava nemůže být zobrazena!");
      return 0;
    }
    (void)core::InformOk(no_reports_caption, "Nebyly vytvořeny sestavy. Nebude zpracován poslední měsíc!");
    return month - 1;
  }
  return month;
}

std::string PeriodTitleSuffix() {
  params::TParam* p = params::CompanyParamsOrNull();
  return p ? p->GetPeriodFileSuffix() : std::string();
}

bool WriteTemplateGuarded(std::ostream& out, const std::string& title,
                          const std::function<void(printtemplates::TptsSestava&)>& fill) {
  // The template is built whole before a byte is written: an anchor error
  // leaves the stream empty rather than half a template.
  std::string bytes;
  // Filling and saving are both inside the guard, so an anchor error from either is shown and ends
  // in false.
  try {
    printtemplates::TptsSestava t(title);
    fill(t);
    bytes = t.SaveToBytes();
  } catch (const printtemplates::TTabException& e) {
    platform::Message m;
    m.text = e.what();
    m.kind = 'E';
    platform::dialog_host().show_message(m);
    return false;
  }
  out << bytes;
  return true;
}

bool CollectEmployeeRows(printtemplates::TExtKovraSes& job) {
  LayOutAndCollectRows(job);
  // The table has to be looked at after LayOutAndCollectRows, which builds and fills it. A job
  // without a row table is treated like one with no rows, so the caller can stop on false in both
  // cases.
  if (!job.RowTable() || job.RowTable()->Count() == 0) {
    (void)core::InformOk("Informace", "Sestavě nevyhovuje ani jeden zaměstnanec");
    return false;
  }
  return true;
}

}  // namespace pel::reports
