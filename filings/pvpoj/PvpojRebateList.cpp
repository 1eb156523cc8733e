/*
 * Builds the list of employees with a premium rebate for the processing month and stores it as the
 * computed file. CreatePremiumRebateList first makes sure the month is computed and neither list
 * file is held, then loads the employees passing RebateListEmployeeFilter and lets RebateRecordOf
 * accept or drop each one. The edited file is removed last, after the new list is saved, so a
 * failure before that point keeps the user's edits.
 */
#include "filings/pvpoj/PvpojRebateList.h"

#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::filings::pvpoj {

namespace {

namespace km = master::kmen;

std::string Item(master::Type_Kmen_obj& e, const char* key) { return core::TrimSpaces(e.ItemText(key)); }

// A file another user holds open cannot be replaced or removed now.
bool Held(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec) && platform::is_file_held(path);
}

// Tests again whether the file is held, since another user may have opened it after the check at
// the start. A file that does not exist counts as removed.
bool Remove(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return true;
  if (platform::is_file_held(path)) return false;
  return std::filesystem::remove(path, ec) && !ec;
}

}  // namespace

bool RebateListEmployeeFilter(master::Type_Kmen_obj& e) {
  return e.m().u8(km::SRAZITPOJISTNESOC) == 2 && e.LoadMarker() == 0;
}

std::optional<payrolldata::TWVetaSezSlevZam> RebateRecordOf(master::Type_Kmen_obj& e, core::TYPOBDOBI period,
                                                            core::TYPDATUM today) {
  const std::uint8_t status = e.m().u8(km::PRACSTAV);
  if (status >= 248) return std::nullopt;
  // For these states the employee drops out once the returned day lies in a month before the
  // period. For period 5/2024, 30.4.2024 drops him and 1.5.2024 keeps him. Without a usable date
  // he stays.
  if (status >= 20 && status <= 27) {
    core::TYPDATUM last{};
    // The tuples compare the year first, so 12/2023 is earlier than 1/2024.
    if (e.DayBeforeEndDate(true, last) && last.ROK != 0 &&
        std::tuple(last.ROK, last.MES) < std::tuple(period.ROK, period.MES))
      return std::nullopt;
  }
  const int month = period.MES;
  const double hours = payrolldata::WageListValue(e, month, 0, payrolldata::HourItemIndex("h_SumaTydUvaz"), {},
                                                  "MzlHo", 0);
  const std::int32_t base = payrolldata::WageListInteger(
      e, month, 1, payrolldata::WageItemNumberOfAlias("M_VZSocPojSleva"), {}, "MzlHo", 0);
  // Both figures are needed: a base without weekly hours, or hours without a base, makes no
  // record.
  if (hours == 0 || base == 0) return std::nullopt;
  payrolldata::TWVetaSezSlevZam r;
  r.IDZam = e.EmployeeId();
  // Keeps at most ten characters; a shorter or empty text passes unchanged.
  r.RodCis = Item(e, "STR_RodneCisN").substr(0, 10);
  r.DatZmeny = today;
  r.Prijmeni = Item(e, "Y104a");
  r.Jmeno = Item(e, "Y104b");
  r.Narozen = e.m().date(km::NAROZEN);
  r.DatumOd = e.m().date(km::UPLATNITSLEVUSP_OD);
  r.DatumDo = e.m().date(km::UPLATNITSLEVUSP_DO);
  r.VymerovaciZaklad = base;
  r.DuvodSlevy = e.m().ch(km::DUVODSLEVAPOJ);
  r.KratsiPracovniDoba = hours;
  return r;
}

// True means the caller may go on with the list on disk, which includes the case where the user
// chose to keep the edited one. The silent mode skips that question, so existing edits are
// replaced, but error messages still appear.
bool CreatePremiumRebateList(bool silent) {
  params::TParam& p = params::CompanyParams();
  if (!p.IsStateOut()) {
    platform::show_message("Chyba", kMonthNotComputedText, 'E');
    return false;
  }
  const base::TParamSpust_obj& start = base::StartParams();
  const std::string fresh = start.GetSsPremiumStatementNewFilePath();
  const std::string edited = start.GetSsPremiumStatementEditedFilePath();
  std::error_code ec;
  if (!silent && std::filesystem::exists(edited, ec) &&
      platform::ask(kRebuildCaption, kRebuildText, 'Q', platform::Buttons::YesNo, platform::Answer::No) !=
          platform::Answer::Yes)
    return true;
  // Nothing is touched while another user works with either list.
  for (const std::string& path : {fresh, edited}) {
    // Both files are checked before either is changed, so a held edited list also keeps the
    // computed one as it was.
    if (!Held(path)) continue;
    platform::show_message("Chyba", kCannotDeleteText + path, 'E');
    return false;
  }
  try {
    tableview::TExtTableIndexFilter view;
    const int month = p.GetMonth();
    view.NaplnData_Kmen_MzlPol(&RebateListEmployeeFilter, {}, month, month, 1, false, false, false, false);
    const core::TYPOBDOBI period{static_cast<std::uint8_t>(month), p.GetYear()};
    const core::TYPDATUM today = core::TodayDate();
    payrolldata::TExtObjectListSezSlevZamPVPOJ list(p.GetYear());
    list.SetFileName(fresh);
    // With no employee list the loop does not run, and an empty rebate list is still saved below.
    for (int i = 0; view.EOLKmen && i < view.EOLKmen->Count(); ++i) {
      master::Type_Kmen_obj* e = view.EOLKmen->RecordAt(i);
      if (e == nullptr) continue;
      if (auto r = RebateRecordOf(*e, period, today)) {
        auto rebate = std::make_unique<payrolldata::Type_SezSlevZamPVPOJ_obj>(*r);
        // The rebate refers to an employee of the view. The view is declared before the list and
        // so is destroyed after it.
        rebate->SetMasterRecord(e);
        list.Add(std::move(rebate));
      }
    }
    // Makes an empty file the first time, so that there is one to open for writing. Its handle
    // ends with the block, before OpenForWrite.
    if (!std::filesystem::exists(fresh, ec)) {
      platform::SharedFile made;
      (void)made.create_new(fresh, platform::FileShare::ReadWrite);
    }
    list.OpenForWrite();
    // The new list replaces the computed one whole; only then do the edits
    // of the edited one go.
    if (!list.SaveAll()) return false;
    list.CloseFile();
  } catch (...) {
    platform::show_message("Chyba", kRebuildFailedText, 'E');
    return false;
  }
  // The edited list is preferred when the current one is read, so leaving it would hide the new
  // list. If this fails, the new computed list is already saved.
  if (!Remove(edited)) {
    platform::show_message("Chyba", kCannotDeleteText + edited, 'E');
    return false;
  }
  return true;
}

}  // namespace pel::filings::pvpoj
