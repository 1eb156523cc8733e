#include "mainwindow/engine/MonthBack.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "core/dates/S_DATETEXT.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "params/company/TParam.h"
#include "params/start/DataFileNames.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "records/logs/U_FirmaLog.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t kStateIn = 1;
constexpr std::uint8_t kStateOut = 2;
constexpr std::uint8_t kMonthBackLogEvent = 7;

TFolderRename& installed_rename() {
  static TFolderRename rename;
  return rename;
}

bool rename_folder(const std::string& from, const std::string& to) {
  if (installed_rename()) return installed_rename()(from, to);
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

std::string without_trailing_slashes(std::string path) {
  while (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  return path;
}

// Whether the parameter file of the period opens; the object goes at once.
// Month 0 (the month before January) has none.
bool params_open(const params::TParamSpust_obj& sp) {
  if (sp.GetMonth() == 0) return false;
  try {
    return params::TParam::Create(sp.GetParamFilePath()) != nullptr;
  } catch (...) {
    return false;
  }
}

}  // namespace

TFolderRename SetMonthBackRename(TFolderRename rename) {
  TFolderRename previous = std::move(installed_rename());
  installed_rename() = std::move(rename);
  return previous;
}

std::string MonthBackSuffix(bool personnel) {
  return core::TodayText("RRRRMMDD") + "_" + core::NowTimeStampText() + (personnel ? "_P" : "");
}

bool MonthBack(bool personnel) {
  if (core::InformYesNo("Pokračovat?",
                        "Potvrďte prosím následující informace:\r1. Chcete se vrátit zpět do stavu o měsíc zpět\r2. "
                        "Jste srozuměni s tím, že o data aktuálního měsíce nenávratně přijdete - budou smazána\rChcete "
                        "skutečně pokračovat?",
                        false) != core::mrYes)
    return false;

  params::TParamSpust_obj& current = params::StartParams();
  auto previous = std::make_unique<params::TParamSpust_obj>(current);
  previous->SetPeriod(static_cast<std::uint8_t>(current.GetMonth() > 0 ? current.GetMonth() - 1 : 0), kStateOut);
  if (!params_open(*previous)) {
    if (!personnel) {
      core::InformOk("Chyba", "Nelze načíst soubor parametrů OUT předchozího měsíce");
      return false;
    }
    core::InformOk("Info", "Nelze načíst parametry ve stavu OUT předchozího měsíce. Mzdy musí být tím pádem ve "
                           "stavu IN - vrátíme se do něj");
    previous->SetPeriod(previous->GetMonth(), kStateIn);
    if (!params_open(*previous)) {
      core::InformOk("Chyba", "Pro personální účetní nelze načíst ani soubor parametrů stavu IN předchozího měsíce");
      return false;
    }
  }

  const std::string suffix = MonthBackSuffix(personnel);
  params::ResetCompanyParams();
  const std::string month = without_trailing_slashes(current.GetMonthDir(true));
  if (!rename_folder(month, month + "_" + suffix)) {
    core::InformOk("Chyba", "Adresář ve MZDY nelze přejmenovat.\r" + month + " -->\r--> " + month + "_" + suffix +
                                "\rAkci nelze provést, Kontaktujte prosím naši firmu.");
    params::RefreshWageListArchiveNames();
    return false;
  }
  // The module folders may not exist; the payroll month decides.
  for (const std::string& folder : {current.GetBankMonthDir(), current.GetFundsMonthDir()}) {
    const std::string f = without_trailing_slashes(folder);
    std::error_code ec;
    if (fs::exists(f, ec)) (void)rename_folder(f, f + "_" + suffix);
  }
  if (current.GetMonth() == 13) {
    const std::string archive = current.GetArchiveDir();
    for (const char* name : {"MZ_ML13", "MZ_MPL13"}) {
      const std::string source = std::string(name) + ".DTA";
      if (fs::exists(archive + source))
        (void)core::MoveFileChecked(archive, source, archive, std::string(name) + ".13", 2, true);
    }
  }

  (void)params::SetStartParams(std::move(previous));
  params::RefreshWageListArchiveNames();
  params::ResetCompanyParams();
  (void)records::AddCompanyLogEvent(kMonthBackLogEvent);
  params::ResetCompanyParams();
  return true;
}

}  // namespace pel::mainwindow
