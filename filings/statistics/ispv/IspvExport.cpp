// The export over the period's master and wage-list files.
#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvMasterEmployee.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/app/current_user.h"
#include "core/app/message_box.h"
#include "core/text/S_STR.h"
#include "filings/statistics/common/IspAverageEarnings.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::filings::statistics::ispv {

namespace {

// The employees the survey looks at: with a wage list at all, not marked
// by the loader, not in work states 10, 30 and 31, category below 9.
bool IspvEmployeeFilter(master::Type_Kmen_obj& e) {
  if (e.MPPNM() == 0 || e.LoadMarker() != 0) return false;
  const std::uint8_t status = e.ItemByte("Y10d");
  if (status == 10 || status == 30 || status == 31) return false;
  // Category 8 passes and 9 does not; a record whose item reads 0 passes too.
  return e.ItemInteger("Y1c") < 9;
}

// The defaults are filled before Load because Load takes them along. Any result other than
// kSettingsRead gives a sender with every field empty, and the export still goes on.
TIspvSender ReadSender(params::TParam& p) {
  worktickets::TISP isp;
  worktickets::TIspDefaults defaults;
  // An empty file is filled with the logged-in user as the contact.
  if (const auto user = core::CurrentUserFacts()) {
    // With only one of the two names filled, the trim drops the joining space.
    defaults.Person = core::TrimSpaces(user->First + " " + user->Last);
    defaults.Email = user->Email;
    defaults.Phone = user->Phone;
  }
  defaults.Organisation = p.ItemText("VP009");
  defaults.Ico = p.ItemInteger("P002");
  if (isp.Load(base::StartParams().GetPispTablePath(), defaults) != worktickets::kSettingsRead) return {};
  // The values go in by position, in the order person, email, phone, district, organisation. All
  // five are strings, so a swapped pair would still compile.
  return {isp.Person(), isp.Email(), isp.Phone(), isp.AA0179(), isp.Organisation()};
}

}  // namespace

namespace {
// Hour and money items share this key; the slot number, 0 or 1, tells them apart.
constexpr const char* kHours = "MzlHo";
}

std::string TIspvMasterEmployee::Text(const char* key) { return e_.ItemText(key); }
std::int32_t TIspvMasterEmployee::Integer(const char* key) { return e_.ItemInteger(key); }
double TIspvMasterEmployee::Value(const char* key) { return e_.ItemValue(key); }
std::uint8_t TIspvMasterEmployee::Byte(const char* key) { return e_.ItemByte(key); }
core::TYPDATUM TIspvMasterEmployee::Date(const char* key) { return e_.ItemDate(key, true); }
bool TIspvMasterEmployee::HasWageList(int month) { return payrolldata::HasWageListOfMonthAnySlot(e_, month, 0); }
double TIspvMasterEmployee::H(int m, int n) { return payrolldata::WageListValue(e_, m, 0, n, {}, kHours, 0); }
double TIspvMasterEmployee::M(int m, int n) { return payrolldata::WageListValue(e_, m, 1, n, {}, kHours, 0); }
// Asks the wage list for the whole number itself instead of converting what M returns.
std::int32_t TIspvMasterEmployee::MInt(int m, int n) {
  return payrolldata::WageListInteger(e_, m, 1, n, {}, kHours, 0);
}
// Calendar and working days both lie in slot 3, so only the key separates KD from PD.
double TIspvMasterEmployee::KD(int m, int n) { return payrolldata::WageListValue(e_, m, 3, n, {}, "MzlKD", 0); }
double TIspvMasterEmployee::PD(int m, int n) { return payrolldata::WageListValue(e_, m, 3, n, {}, "MzlPD", 0); }
double TIspvMasterEmployee::AverageHourlyEarnings() { return IspAverageHourlyEarnings(e_, year_); }

// The old output goes first, so a run that stops later leaves no earlier file to be mistaken for a
// new one. After that come loading, building in memory and saving.
int ExportIspv(int last_month, tableview::TExtTableIndexFilter* table, const std::string& path,
               bool small_enterprises) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::remove(path, ec)) {
    core::ShowInfoBox("Nelze smazat předchozí soubor " + path + "\n\r export přerušen.", 'W');
    return -1;
  }
  auto& sp = base::StartParams();
  if (!std::filesystem::exists(platform::resolve_path_case(sp.GetPeriodDataDir(0) + "MZ_MZLMP.DTA"), ec)) {
    core::ShowInfoBox("Chybí soubor mzdových listů...výstup ukončen", 'W');
    return -1;
  }
  params::TParam& p = params::CompanyParams();
  // Owns the table made here until the function returns, since the list, the readers and the
  // progress callback all point into it.
  std::unique_ptr<tableview::TExtTableIndexFilter> own;
  if (table == nullptr) {
    own = std::make_unique<tableview::TExtTableIndexFilter>();
    table = own.get();
  }
  // Positional wage lists: the items are read by their numbers.
  table->NaplnData_Kmen_MzlPol(&IspvEmployeeFilter, {}, 1, last_month, 2, false, false, false, false);

  TIspvInput in;
  in.last_month = last_month;
  in.small_enterprises = small_enterprises;
  in.output_path = path;
  in.company.ico = p.ItemInteger("P002");
  in.company.year = p.GetYear();
  in.company.processing_month = p.GetMonth();
  in.company.variant = p.GetCustomVariantCode();
  in.company.district = core::TrimSpaces(p.ItemText("P097"));
  in.company.street = p.GetStreet();
  in.company.house_numbers = p.GetHouseNumberPair();
  in.company.town = p.GetTown();
  in.company.postcode = p.GetPostCode();
  in.sender = ReadSender(p);
  in.now = core::NowDateTimeRec();
  // The job functions' code list of the period, when there is one.
  auto functions = std::make_shared<payrolldata::TExtObjectListExtMzdyCis>(1);
  // The reset must come before the lambda, which copies the pointer: a null copy sends each lookup
  // to ExtCodeListContentById instead.
  if (functions->Load(nullptr) != core::LoadResult::Loaded) functions.reset();
  in.function_text = [functions](std::int32_t id) {
    return functions ? functions->ContentById(id) : params::ExtCodeListContentById(1, id);
  };

  // Owns the adapters, while in.employees holds bare pointers to them. Growing the vector moves
  // the unique_ptrs but not the objects, so the pointers stay valid through BuildIspv.
  std::vector<std::unique_ptr<TIspvMasterEmployee>> readers;
  master::TExtObjectListKmen* list = table->EOLKmen.get();
  if (list != nullptr) {
    // Sorted before the readers are collected, because TIspvInput wants its employees in order of
    // personal number.
    list->SortByIndex(1, -1, false);
    for (int i = 0; i < list->Count(); ++i)
      if (auto* e = list->RecordAt(i, -1)) {
        readers.push_back(std::make_unique<TIspvMasterEmployee>(*e, in.company.year));
        in.employees.push_back(readers.back().get());
      }
    // The total counts list positions, including null records skipped above: with 10 positions and
    // 2 nulls, the survey gets 8 employees.
    list->ProgressBegin("Práce s daty", 0, list->Count());
    in.progress = [list](int i, const std::string& text) { list->ProgressStep(text, i); };
  }
  // The progress window closes on every way out, an error of the data
  // included.
  struct ProgressGuard {
    master::TExtObjectListKmen* list;
    ~ProgressGuard() {
      // Without a list ProgressBegin was not called, so there is nothing to end.
      if (list != nullptr) list->ProgressEnd();
    }
  };
  // Declared outside the block so that the result outlives the guard, which closes the progress
  // window before saving can show a message.
  std::optional<TIspvResult> built;
  {
    ProgressGuard guard{list};
    built = BuildIspv(in);
  }
  const TIspvResult& result = *built;

  const std::string ses_dir = sp.GetPeriodSesDir();
  std::string error;
  // A folder that cannot be created skips the save; either failure leaves its reason in error for
  // the one message below.
  if (!platform::create_data_folders(ses_dir, &error) ||
      !SaveIspv(result, ses_dir + kIspvProtocolFileName, path, &error)) {
    // A file that was not written must not be reported as made.
    core::ShowInfoBox("Soubor " + path + " nelze uložit: " + error, 'E');
    return -1;
  }
  return result.findings;
}

}  // namespace pel::filings::statistics::ispv
