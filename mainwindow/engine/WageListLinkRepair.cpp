#include "mainwindow/engine/WageListLinkRepair.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/inform/F_Inform.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzlmp.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
constexpr const char* kTitle = "Oprava Kmen: PosMzlMinRok";

// The target is replaced whole: a copy that fails half-way leaves the file
// that was there.
bool copy_replacing(const std::string& source, const std::string& target) {
  std::error_code ec;
  if (!fs::is_regular_file(source, ec)) return false;
  fs::create_directories(fs::path(target).parent_path(), ec);
  const std::string temp = target + ".~cp";
  fs::copy_file(source, temp, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(temp, target, ec);
  if (!ec) return true;
  fs::remove(temp, ec);
  return false;
}

}  // namespace

bool RepairLastYearWageListLinks() {
  const base::TParamSpust_obj& sp = base::StartParams();
  base::TParamSpust_obj january(sp);
  january.SetPeriod(1, 1);
  const std::string target = sp.GetWageListFilePath(true);
  if (!copy_replacing(january.GetPeriodDataDir(0) + "MZ_MLMPL.DTA", target)) {
    core::InformOk("Info", std::string("Nepodařilo se zkopírovat loňský soubor MzL z měsíce 01/2018: ") +
                               "MZ_MLMPL.DTA" + " do nového umístění\r" + "Kontaktujte prosím naši firmu");
    return false;
  }
  std::unique_ptr<payrolldata::TMzlPolStream> wage_lists;
  try {
    wage_lists = payrolldata::TMzlPolStream::CreateForRead(target, 0);
  } catch (const std::exception&) {
    wage_lists.reset();
  }
  if (!wage_lists) {
    core::InformOk("Info", std::string(kTitle) + "\rNepodařilo se otevřít soubor loňských MZL dat měsíce 01in "
                                                 "\rOprava neproběhne\rKontaktujte prosím naši firmu");
    return false;
  }
  const std::int32_t count = wage_lists->GetRecordCount();
  platform::DialogHost& host = platform::dialog_host();
  int bar = -1;
  try {
    master::TExtObjectListKmen list;
    if (list.LoadWithStatuses(nullptr, 31, true, true, true) != core::LoadResult::Loaded || list.DataDamaged ||
        list.FileStream() == nullptr)
      return false;
    if (!list.FileStream()->LockWholeFile()) {
      core::InformOk("Info", std::string(kTitle) + "\rVyžaduje, aby byl přihlášen jediný uživatel\rZařiďte prosím a "
                                                   "ukončete a znovu spusťte\r! Bude dokončeno v příštím běhu !");
      return false;
    }
    struct Release {
      master::TKmenStream* stream;
      platform::DialogHost& host;
      int& bar;
      ~Release() {
        if (bar >= 0) host.progress_end(bar);
        stream->UnlockAll();
      }
    } release{list.FileStream(), host, bar};
    bar = host.progress_begin(kTitle, 0, count);
    for (std::int32_t k = 1; k < count; ++k) {
      host.progress_step(bar, std::to_string(k) + " / " + std::to_string(count - 1), k);
      platform::ByteRecord<payrolldata::mzlmp::kSize> record;
      if (wage_lists->ReadRecord(record.Bytes(), k) != 0) return false;
      master::Type_Kmen_obj* employee = list.FindById(record.i32(payrolldata::mzlmp::ID_ZAM));
      if (employee != nullptr) employee->SetPosMzlMinRok(k);
    }
    // All links at once: a pass that stops writes none of them.
    if (!list.SaveAll()) return false;
  } catch (const std::exception&) {
    core::InformOk("Nespecifikovaná chyba", kTitle);
    return false;
  }
  if (sp.GetRunMode() == 1)
    core::InformOk("Info", std::string(kTitle) + "\rOprava byla provedena v režimu změny období\rJe možné, že bude "
                                                 "zapotřebí i v aktuálním měsíci");
  return true;
}

}  // namespace pel::mainwindow
