/*
 * Prints the confirmation that a person is or was employed, with sentences composed for the
 * employee. The print function creates the job with a filter on the employees, sets the view's
 * month after the selection, loads that month's wage sheets and runs the job. During the run the
 * view turns codes 60001 to 60005 into the address, the birth number and three sentences, taking
 * dates from the employee and earnings and hours from the wage lists. The loaded month and the
 * view's month have to agree.
 */
#include "reports/confirmations/U_S_PEUP.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/users/user_rights.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "printtemplates/KovraSes.h"
#include "reports/confirmations/SheetItems.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports {

namespace {

TJobRun<printtemplates::TExtKovraSes> g_peup;

// Hours with a decimal comma only where they have a fraction.
std::string HoursText(double hours) {
  // Counted in hundredths: 40 gives 4000 and prints "40", 37.5 gives 3750, is written as "37,50"
  // and loses its last zero, 38.75 stays "38,75". One zero at most is dropped, as a fraction of 00
  // has returned already.
  const long long whole = std::llround(hours * 100);
  if (whole % 100 == 0) return std::to_string(whole / 100);
  char b[32];
  std::snprintf(b, sizeof b, "%lld,%02lld", whole / 100, std::llabs(whole % 100));
  std::string s = b;
  if (s.back() == '0') s.pop_back();
  return s;
}

std::string WeeklyHoursText() {
  params::TParam* p = params::CompanyParamsOrNull();
  return HoursText(p ? p->GetWeeklyWorkingHours() : 0);
}

}  // namespace

// Kind 3 counts as an employment contract when item18 is 0; otherwise it gives an empty phrase, as
// an unlisted kind does, and the sentence names no contract.
std::string EmploymentContractPhrase(int kind, int item18) {
  if (kind == 0 || (kind == 3 && item18 == 0)) return "na základě pracovní smlouvy.";
  if (kind == 1) return "na základě dohody o pracovní činnosti.";
  if (kind == 2 || kind == 22) return "na základě dohody o provedení práce.";
  return {};
}

bool CountsAsGrossEarnings(int item, int year, int month) {
  if ((item >= 10 && item <= 70) || (item >= 78 && item <= 82) || (item >= 84 && item <= 86)) return true;
  // Before July 2025 one more item counted.
  if (item == 83) return year < 2025 || (year == 2025 && month <= 6);
  for (int n : {74, 76, 90, 93, 99, 108, 132})
    if (item == n) return true;
  return false;
}

void PEUPTTableIndexFilter::SetReportMonth(int year, int month) {
  year_ = year;
  month_ = std::clamp(month, 1, 12);
}

std::string PEUPTTableIndexFilter::EmploymentSentence(master::Type_Kmen_obj& e) const {
  const std::string phrase = EmploymentContractPhrase(e.ItemIntegerByCode(19, 0), e.ItemIntegerByCode(18, 0));
  const core::TYPDATUM start = confirmations::EmploymentStart(e);
  const std::string from = confirmations::HasDate(start) ? core::DateToDotText(start) : std::string();
  const core::TYPDATUM last = confirmations::EmploymentLastDay(e);
  // The missing last day decides on the present tense and "dosud trvá"; a missing start just
  // leaves the place after "od: " empty.
  if (!confirmations::HasDate(last))
    return "je zaměstnán(a) v jeho organizaci " + phrase + " od: " + from + " do: dosud trvá.";
  return "byl(a) zaměstnán(a) v jeho organizaci " + phrase + " od: " + from + " do: " + core::DateToDotText(last);
}

std::int64_t PEUPTTableIndexFilter::GrossEarnings(master::Type_Kmen_obj& e) const {
  // Without a wage list in the month the earnings are 0, and the sentence prints "0,- Kč".
  if (!payrolldata::HasWageListInMonths(e, month_, month_, 0)) return 0;
  std::int64_t sum = 0;
  // The bounds are the lowest and the highest item that CountsAsGrossEarnings accepts, so an item
  // added outside 10 to 132 would be missed here. For June 2025 item 83 is summed, for July 2025
  // it is left out.
  for (int item = 10; item <= 132; ++item)
    if (CountsAsGrossEarnings(item, year_, month_))
      sum += payrolldata::WageListIntegerByCode(e, month_, 1, item, 5008, 0);
  return sum;
}

bool PEUPTTableIndexFilter::GetRowItemByCode(int row, std::string_view key, int list, double& value,
                                            std::string& text, int occurrence, int code) {
  if (code < 60001 || code > 60005)
    return TExtTableIndexFilter::GetRowItemByCode(row, key, list, value, text, occurrence, code);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (!e) return true;
  switch (code) {
    case 60001: text = e->AddressTextByCode(2); break;
    case 60002: text = "Rodné číslo: " + e->ItemTextByCode(12, 0) + "/" + e->ItemTextByCode(13, 0); break;
    case 60003: text = EmploymentSentence(*e); break;
    case 60004:
      text = "V kalendářním období " + std::to_string(month_) + " / " + std::to_string(year_) +
             " činil jeho (její) hrubý výdělek " + std::to_string(GrossEarnings(*e)) + ",- Kč. ";
      break;
    // This is code 60005, as the range check above lets no other through. A new code needs both a
    // wider range and its own case, or it would print the hours.
    default:
      text = "Práce byla vykonávána v rozsahu " +
             HoursText(payrolldata::WageListValueByCode(*e, month_, 0, 36, 5010, 0)) +
             " hodin za měsíc při plné týdenní pracovní době stanovené v organizaci na " +
             WeeklyHoursText() + " hodin.";
  }
  return true;
}

void PrepareLabourOfficeEmploymentConfirmationJob(printtemplates::TExtKovraSes& job) {
  job.BeginProgress("Potvrzení o zaměstnání pro evidenci na UP", 60);
  for (int code : {376, 60001, 60002, 60003, 60004, 60005}) job.AddColumnById(code, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, CompanyAddressLine());
  job.SetParameter(2, "P O T V R Z E N Í");
  job.SetParameter(3, "o zaměstnání v době vedení v evidenci uchazečů o zaměstnání");
  // An empty place gives 68 dots to write on. P406 works as a switch: empty or "0" gives 30 dots,
  // another value prints today's date and not the value itself.
  const std::string place = CompanyParameterText("P405");
  const std::string dated = CompanyParameterText("P406");
  job.SetParameter(4, "V  " + (place.empty() ? std::string(68, '.') : place) + std::string(10, ' ') + "dne  " +
                          (!dated.empty() && dated != "0" ? core::DateToDotText(core::TodayDate())
                                                          : std::string(30, '.')));
  job.SetParameter(5, "Vystavil: " + LoggedInUserText("Ucetni"));
  job.PublishColumnNames();
}

void PrintLabourOfficeEmploymentConfirmation() {
  g_peup.job.reset();
  if (!WageSheetFileExists()) return;
  g_peup.params.Ensure();
  g_peup.job = printtemplates::TExtKovraSes::CreateFull(
      1, 0, BuildLabourOfficeEmploymentConfirmationLayout, [] { return std::make_unique<PEUPTTableIndexFilter>(); },
      [](core::TObject* item, int) {
        // The cast gives null for an item of another type, and the first test then leaves it out
        // before its members are touched.
        auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
        // Concurrent employment is confirmed with the main one.
        return e && e->MPPNM() != 0 && e->ItemInteger("Y3j") == 0;
      },
      {}, 0);
  auto* view = static_cast<PEUPTTableIndexFilter*>(g_peup.job->GetFilter());
  if (!SelectReportEmployees(*view, "S42T")) return;
  g_peup.params.Ensure();
  params::TParam& p = params::CompanyParams();
  view->SetReportMonth(p.GetYear(), p.GetMonth());
  // Clamped as in SetReportMonth, so the one month loaded is the one the view reads: 13 becomes
  // December in both places.
  const int month = std::clamp<int>(p.GetMonth(), 1, 12);
  view->LoadWageSheets(month, month, 2, view->AktIndexOL, false, {});
  PrepareLabourOfficeEmploymentConfirmationJob(*g_peup.job);
  (void)g_peup.job->Execute(false);
}

void FreeLabourOfficeEmploymentConfirmation() { g_peup.Free(); }


}  // namespace pel::reports
