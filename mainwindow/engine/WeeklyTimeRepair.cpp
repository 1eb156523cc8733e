#include "mainwindow/engine/WeeklyTimeRepair.h"

#include <exception>
#include <string>

#include "core/inform/F_Inform.h"
#include "mainwindow/engine/NewMonthInit.h"
#include "mainwindow/engine/PeriodStates.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {
namespace kf = master::kmen;
constexpr const char* kTitle = "Oprava Kmen z 2025 -> 2026";
constexpr int kLastYearsDecember = 24;
}  // namespace

bool MasterYearTransitionDue(int param_month, int param_year, bool state_out, int last_month) {
  return param_month == 1 && param_year == 2026 && !state_out && (last_month == 1 || last_month == 2);
}

int RepairMasterYearTransition(bool force) {
  const bool own_params = params::CompanyParamsOrNull() == nullptr;
  struct FreeParams {
    bool own;
    ~FreeParams() {
      if (own) params::ResetCompanyParams();
    }
  } free_params{own_params};
  try {
    params::TParam& p = params::CompanyParams();
    const TNewPeriod period{p.GetMonth(), p.GetYear()};
    master::TExtObjectListKmen current;
    if (current.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded || current.Count() == 0 ||
        current.FileStream() == nullptr)
      return 1;
    if (current.RecordAt(0)->m().i16(kf::TYDENUVAZVMESMR, 1) >= 1 && !force) return 1;

    master::TExtObjectListKmen december;
    december.MonthSelector = kLastYearsDecember;
    december.MonthState = kPeriodOut;
    try {
      if (december.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded ||
          december.Count() == 0)
        return 1;
    } catch (const std::exception&) {
      core::InformOk("Info", std::string(kTitle) + "\rNepodařilo se otevřít soubor kmenových dat měsíce 12 minulého "
                                                   "roku\rOprava neproběhne!");
      return 4;
    }

    master::TKmenStream* stream = current.FileStream();
    if (!stream->LockWholeFile()) {
      core::InformOk("Info", std::string(kTitle) + "\rVyžaduje se autooprava, je třeba, aby byl přihlášen jediný "
                                                   "uživatel\rZařiďte prosím a ukončete a znovu spusťte\r! Bude "
                                                   "dokončeno v příštím otevření mezd !");
      return -1;
    }
    platform::DialogHost& host = platform::dialog_host();
    const int n = current.Count();
    const int bar = host.progress_begin(kTitle, 0, n);
    struct Release {
      master::TKmenStream* stream;
      platform::DialogHost& host;
      int bar;
      ~Release() {
        host.progress_end(bar);
        stream->UnlockAll();
      }
    } release{stream, host, bar};
    bool written = false;
    for (int i = 0; i < n; ++i) {
      host.progress_step(bar, std::to_string(i) + " / " + std::to_string(n - 1), i);
      master::Type_Kmen_obj* employee = current.RecordAt(i);
      if (employee == nullptr) continue;
      const master::Type_Kmen_obj* old = december.FindById(employee->EmployeeId());
      if (old == nullptr || old->PersonalNumber() != employee->PersonalNumber()) continue;
      master::KmenImage image = employee->Image();
      master::FieldBytes m = image.m();
      if (m.i16(kf::TYDENUVAZVMESMR, 1) > 0) continue;
      for (int month = 1; month <= 12; ++month)
        m.set_i16(kf::TYDENUVAZVMESMR, old->m().i16(kf::TYDENUVAZVMES, month), month);
      // A repaired record is known by January's value.
      if (m.i16(kf::TYDENUVAZVMESMR, 1) == 0) m.set_i16(kf::TYDENUVAZVMESMR, 1, 1);
      if (m.u8(kf::INDIKZAVEDMINMES) == 0 && m.i32(kf::TPD_Q) == 0 && m.u8(kf::PRACSTAV) < 8)
        ComputeQuarterWeeklyTime(m, period);
      // Records written before a failed write stay repaired and are passed
      // over next time.
      if (!stream->WriteRecord(image, false)) return written ? 3 : -1;
      employee->SetRecord(std::move(image), false);
      written = true;
    }
    return written ? 3 : 1;
  } catch (const std::exception&) {
    core::InformOk("Chyba", kTitle);
    return -1;
  }
}

}  // namespace pel::mainwindow
