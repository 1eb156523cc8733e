#include "reports/personnelpay/u_P_Plat.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/app/program_settings.h"
#include "core/dates/S_DATE.h"
#include "core/dates/S_DATETEXT.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "platform/bytes/computed_items.h"
#include "printtemplates/KovraSes.h"
#include "reports/frame/ReportFrame.h"
#include "reports/frame/ReportSelection.h"

namespace pel::reports::personnelpay {

namespace {

std::unique_ptr<PlatVymTTableIndexFilter> g_view;
TJobRun<printtemplates::TExtKovraSes> g_run;

std::string UPPlatItem(master::Type_Kmen_obj& e, std::string_view key) {
  std::string text;
  double value = 0;
  (void)e.GetItemByKey(key, text, value);
  return text;
}

constexpr const char* kSalaryNotWorked =
    " Neodpracujete-li v kalendářním měsíci stanovený počet pracovních hodin, plat se Vám úměrně sníží.";
constexpr const char* kWageShorterTime =
    " Při sjednání kratší pracovní doby se měsíční mzda úměrně sníží podle odpracované doby.";

}  // namespace

bool PaysWages(std::string_view p004) {
  const auto kind = static_cast<std::uint8_t>(std::atoi(std::string(p004).c_str()));
  return kind == 0 || kind == 4;
}

std::string AssessmentHeading(bool wages) { return wages ? "MZDOVÝ VÝMĚR" : "PLATOVÝ VÝMĚR"; }

std::string AssessmentCondition(int n, bool wages) {
  const std::string noun = wages ? "mzdu" : "plat";
  const std::string part = wages ? "mzdy" : "platu";
  switch (n) {
    case 1:
      return "na základě Vašeho pracovního zařazení a v souladu se Zákoníkem práce č. 262/2006 Sb. Vám stanovuji";
    case 2:
      return wages ? std::string("Mzda je stanovena za předpokladu splnění všech úkolů, souvisejících s Vaším "
                                 "pracovním zařazením.") + kWageShorterTime
                   : std::string("Plat je stanoven za předpokladu splnění všech úkolů, souvisejících s Vaším "
                                 "pracovním zařazením.") + kSalaryNotWorked;
    case 3:
      return std::string(wages ? "Mzda" : "Plat") +
             " se vyplácí v předem stanoveném výplatním termínu v kalendářním měsíci následujícím po měsíci, za "
             "který Vám vznikl nárok na " + noun +
             ". Na Vaši žádost Vám zaměstnavatel poukáže požadovanou část " + part +
             " bezhotovostním převodem na Váš bankovní účet.";
    default: return {};
  }
}

std::string AssessmentWageLine(int wage_form, const std::string& amount, const std::string& weekly_hours,
                               bool wages) {
  const std::string noun = wages ? " mzdu " : " plat ";
  switch (wage_form) {
    case 0: return "- měsíční" + noun + " " + amount + ",- Kč";
    case 1: return (wages ? "- hodinovou" : "- hodinový") + noun + " " + amount + ",- Kč";
    case 2:
      return "- měsíční" + noun + " " + amount + ",- Kč pro stanovenou týdenní pracovní dobu " + weekly_hours +
             " hodin.";
    default: return {};
  }
}

// A zero written with decimals ("0.00" of an hourly amount) is no variable
// part either: the letter would promise a part of nothing.
bool IsWrittenZero(const std::string& amount) {
  if (amount.empty()) return false;
  bool digit = false;
  for (std::size_t i = 0; i < amount.size(); ++i) {
    const char c = amount[i];
    if (c == '0') digit = true;
    else if ((c == '.' || c == ',') && digit && i + 1 < amount.size()) continue;
    else return false;
  }
  return digit;
}

std::string AssessmentVariablePart(int wage_form, const std::string& amount, bool wages) {
  if (IsWrittenZero(amount)) return {};
  const std::string noun = wages ? " mzdy " : " platu ";
  return (wage_form == 1 ? "- pohyblivou hodinovou část" : "- pohyblivou měsíční část") + noun + " " + amount +
         ",- Kč";
}

bool PlatVymTTableIndexFilter::GetRowItemByKey(int row, std::string_view key, int list, double& value,
                                               std::string& text) {
  struct Letter {
    master::Type_Kmen_obj& e;
    bool wages;
  };
  // The letter's own items of the employee; the kind of pay chooses the
  // wording.
  static constexpr auto kItems = platform::MakeComputedItems<std::string (*)(const Letter&)>({
      {"_Jmeno", [](const Letter& l) { return UPPlatItem(l.e, "JmenoTituly"); }},
      {"_Narozen", [](const Letter& l) { return core::DateToDotText(l.e.ItemDate("Y2abc", true)); }},
      {"_Adresa", [](const Letter& l) { return l.e.AddressText(2); }},
      {"_Mzda",
       [](const Letter& l) {
         return AssessmentWageLine(l.e.ItemByte("Y4c"), core::TrimSpaces(UPPlatItem(l.e, "Y12a")),
                                   core::TrimSpaces(UPPlatItem(l.e, "Y5b")), l.wages);
       }},
      {"_OsOhod",
       [](const Letter& l) {
         return AssessmentVariablePart(l.e.ItemByte("Y4c"), core::TrimSpaces(UPPlatItem(l.e, "Y12b")), l.wages);
       }},
      {"_Text1", [](const Letter& l) { return AssessmentCondition(1, l.wages); }},
      {"_Text2", [](const Letter& l) { return AssessmentCondition(2, l.wages); }},
      {"_Text3", [](const Letter& l) { return AssessmentCondition(3, l.wages); }},
      {"_Platnost",
       [](const Letter& l) {
         return "Tento výměr nabývá platnosti dnem " + core::DateToDotText(l.e.ItemDate("Y3abc", true)) +
                " a je nedílnou součástí pracovní smlouvy.";
       }},
  });
  const auto* item = kItems.Find(key);
  if (item == nullptr) return TExtTableIndexFilter::GetRowItemByKey(row, key, list, value, text);
  text.clear();
  value = 0;
  master::Type_Kmen_obj* e = EOLKmen ? EOLKmen->RecordAt(row, list) : nullptr;
  if (e == nullptr) return true;
  text = item->fn({*e, wages_});
  return true;
}

std::string RepresentativeParameter(tableview::TExtTableIndexFilter& view) {
  const std::string name = CompanyParameterText("P085");
  if (name.empty()) return {};
  std::string suffix;
  if (view.EOLExtCis) {
    if (payrolldata::Type_ExtCis_obj* f =
            view.EOLExtCis->FindById(std::atoi(CompanyParameterText("P086").c_str()))) {
      const std::string abbreviation = core::TrimSpaces(f->GetAbbreviation());
      if (abbreviation != "--") suffix = ", " + abbreviation;
    }
  }
  return name + suffix;
}

void RunWageAssessment() {
  g_run.job.reset();
  g_view.reset();
  g_run.params.Ensure();
  g_view = std::make_unique<PlatVymTTableIndexFilter>();
  g_view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
  (void)g_view->EOLKmen->LoadIncludingStatus30({});
  g_run.job = printtemplates::TExtKovraSes::CreateWithFilter(BuildWageAssessmentLayout, *g_view);
  g_view->AktIndexOL = -1;
  if (!SelectReportEmployees(*g_view, "S13T")) return;
  g_run.params.Ensure();
  const bool wages = PaysWages(CompanyParameterText("P004"));
  g_view->SetPaysWages(wages);
  auto functions = std::make_unique<payrolldata::TExtObjectListExtMzdyCis>(1);
  // Without the functions the representative goes without his function.
  if (functions->Load({}) == core::LoadResult::Loaded) g_view->EOLExtCis = std::move(functions);
  printtemplates::TExtKovraSes& job = *g_run.job;
  job.BeginProgress("Mzdový/platový výměr", 60);
  for (const char* name :
       {"_Jmeno", "_Platnost", "_Narozen", "_Adresa", "_Mzda", "_OsOhod", "_Text1", "_Text2", "_Text3"})
    job.AddColumn(name, 1);
  job.ProgressInitialized();
  job.BuildLayout();
  params::TParam& company = params::CompanyParams();
  job.SetParameter(0, CompanyParameterText("P001"));
  job.SetParameter(1, company.GetCompanyAddress());
  job.SetParameter(2, CompanyParameterText("P012") + ", " + core::FormatShortDate(core::TodayDate()));
  job.SetParameter(3, CompanyParameterText("P002"));
  job.SetParameter(4, AssessmentHeading(wages));
  job.SetParameter(5, RepresentativeParameter(*g_view));
  job.PublishColumnNames();
  (void)job.Execute(false);
}

void FreeWageAssessment() {
  g_run.job.reset();
  g_view.reset();
  g_run.params.Free();
}


}  // namespace pel::reports::personnelpay
