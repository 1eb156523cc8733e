/*
 * Builds the next month's folders by copying from the month the start parameters still name, so
 * the functions here have to run before those parameters move on to the target. The main step
 * refuses a target that already holds a month, empties what else lies there, then copies the
 * registered files one by one and the SES folder whole. The bank and funds tables are separate
 * steps with the opposite sense of result: true means they failed. Failures that stop the work are
 * told to the user here, so a caller needs only the result.
 */
#include "mainwindow/engine/NextMonthFolders.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/start/DataFileNames.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
using base::TObecSouborIndikRec;

// A folder of that name does not count, and an error while asking reads as "not there" instead of
// throwing.
bool IndicatorFileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Only the last extension is replaced: MZ_KMEN.DTA gives MZ_KMEN.LCK, and a name without a dot
// just gets .LCK added.
std::string lock_name(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".LCK";
}

// Empties a folder of the target; mode 0 silent, 1 and 2 with their texts.
bool clean_folder(const std::string& folder, int mode) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return true;
  if (core::RemoveFilesByMaskBlankMsg(folder, "*.*", false, false)) return true;
  // In mode 0 leftovers are tolerated: the caller gets true even though the deletion failed.
  if (mode == 0) return true;
  core::InformOk("Chyba", mode == 1 ? "V adresáři již existovaly soubory, které se nepodařilo smazat.\rZahájení "
                                      "nebude provedeno, informujte naši firmu.\rAdresář: " + folder
                                    : "Nepodařilo se uklidit adresář=smazat soubory po předchozí chybě.\rInformujte "
                                      "naši firmu.\rAdresář: " + folder);
  return false;
}

// Whether the entry's file goes into the next month.
bool carried(const TObecSouborIndikRec& e, bool lock_file, int target_month) {
  if (e.CopyClass == 2 || e.CopyClass == 4) return true;
  if (lock_file) return true;
  // Class 1 depends on the target: with target_month 5 the file goes along, with 13 it stays
  // behind.
  return e.CopyClass == 1 && target_month != 13;
}

// True means the work may go on, which includes files that were skipped; false comes only after a
// message.
bool copy_entry_file(int number, const TObecSouborIndikRec& e, const std::string& source_folder,
                     const std::string& target_folder, const std::string& name, const std::string& description,
                     bool lock_file, int target_month, int bar) {
  const std::string code = base::VratZkratkuAdrDleTypObecSoubor(e.Folder);
  // Existence is tested before the copy class, so a missing mandatory file stops the work even
  // when its class would not be carried.
  if (!IndicatorFileExists(source_folder + name)) {
    if (!e.Mandatory) return true;
    core::InformOk("Chyba", "Kopie " + code + " do IN, soubor [" + description + "] neexistuje\rSoubor je povinný: " +
                                source_folder + name + "\rZahájení nebude provedeno");
    return false;
  }
  if (!carried(e, lock_file, target_month)) return true;
  // Entries whose folder is the same for both months are already in place; copying would put the
  // file onto itself.
  if (source_folder == target_folder) return true;
  platform::dialog_host().progress_step(bar, description, number);
  std::error_code ec;
  fs::create_directories(target_folder, ec);
  if (core::CopyFileChecked(source_folder, name, target_folder, name, 2, false)) return true;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat soubor z adresáře " + code + " do IN [" + description +
                              "]\rSoubor: " + source_folder + name + "\rCíl: " + target_folder +
                              "\rVýpočet nebude proveden");
  return false;
}

bool copy_registered_files(const base::TParamSpust_obj& source, const base::TParamSpust_obj& target) {
  platform::DialogHost& host = platform::dialog_host();
  const int bar = host.progress_begin("Příprava před vícenásobnou kopií dta", 1, base::kObecSouborCount);
  host.progress_step(bar, "Připravuji " + target.GetPeriodDataDir(0), 1);
  struct EndBar {
    // The destructor closes the progress bar on every way out, including the early returns from
    // the loop.
    int bar;
    ~EndBar() { platform::dialog_host().progress_end(bar); }
  } end_bar{bar};
  const auto& registry = base::ObecSouborRegistry();
  for (int i = 0; i < base::kObecSouborCount; ++i) {
    const TObecSouborIndikRec& e = registry[static_cast<std::size_t>(i)];
    const std::string from = source.VratCestuDleTypObecSoubor(e.Folder);
    const std::string to = target.VratCestuDleTypObecSoubor(e.Folder);
    if (!copy_entry_file(i + 1, e, from, to, e.FileName, e.Description, false, target.GetMonth(), bar)) return false;
    // The lock file follows its data file, so it is not tried when the data file has failed.
    if (e.HasLockFile &&
        !copy_entry_file(i + 1, e, from, to, lock_name(e.FileName), std::string("LCK - ") + e.Description, true,
                         target.GetMonth(), bar))
      return false;
  }
  return true;
}

// A missing source still leaves an empty target folder and counts as success.
bool copy_table_folder(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return false;
  if (!fs::exists(from, ec)) return true;
  return core::CopyFilesByMask(from, "*.*", to, 2, 0);
}

}  // namespace

// Both files must be present to block the month; one alone returns false, and the caller then
// clears it as a leftover.
bool NextPeriodAlreadyThere(const base::TParamSpust_obj& next) {
  const std::string data = next.GetPeriodDataDir(0);
  if (!IndicatorFileExists(data + "MZ_PARAM.DTA") || !IndicatorFileExists(data + "MZ_KMEN.DTA")) return false;
  core::InformOk("Interní chyba", "V adresáři již existují důležité soubory.\rZahájení nebude provedeno, "
                                  "informujte naši firmu.\rAdresář: " + data);
  return true;
}

// Returns 0 when the folders are ready, 2 when the target was refused before anything was copied,
// and 1 when a copy failed.
std::uint8_t ZkontrolujNachystejAdresareIN(const base::TParamSpust_obj& target) {
  const base::TParamSpust_obj& source = base::StartParams();
  const std::string data = target.GetPeriodDataDir(0);
  if (core::FolderHasOtherFiles(data, ".LCK")) {
    // This has to come before the cleaning, which would otherwise delete an existing month.
    if (NextPeriodAlreadyThere(target)) return 2;
    if (!clean_folder(data, 1)) return 2;
  } else {
    (void)clean_folder(data, 0);
  }
  std::error_code ec;
  fs::create_directories(data, ec);
  if (!copy_registered_files(source, target)) {
    (void)clean_folder(data, 2);
    (void)clean_folder(target.GetPeriodTabDir(true), 2);
    // The folders were emptied first because a half-made copy holding both MZ_PARAM.DTA and
    // MZ_KMEN.DTA would make the next attempt end with 2.
    return 1;
  }
  const std::string from = source.GetPeriodSesDir();
  const std::string to = target.GetPeriodSesDir();
  fs::create_directories(to, ec);
  // A month without a SES folder is no error; the copy is just left out.
  if (fs::exists(from, ec) && !core::CopyFilesByMask(from, "*.*", to, 2, 0)) {
    (void)clean_folder(data, 2);
    (void)clean_folder(target.GetPeriodTabDir(true), 2);
    core::InformOk("Chyba", "Nepodařilo se zkopírovat data z adresáře SES do IN\rZahájení nového měsíce nebude "
                            "provedeno");
    return 1;
  }
  return 0;
}

bool NachystejAdresareBanky(const base::TParamSpust_obj& target) {
  // The helper's true is success, so it turns into false here.
  if (copy_table_folder(base::StartParams().GetBankTabDir(), target.GetBankTabDir())) return false;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat data z banky adresáře TAB do dalšího měsíce\rZahájení nového "
                          "měsíce nebude provedeno");
  return true;
}

bool NachystejPripAdresareFondy(const base::TParamSpust_obj& target) {
  const std::string from = base::StartParams().GetFundsTabDir();
  std::error_code ec;
  // Without a funds folder in the source nothing is created in the target, unlike the bank step,
  // which still makes its folder.
  if (!fs::exists(from, ec)) return false;
  if (copy_table_folder(from, target.GetFundsTabDir())) return false;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat data z fondy adresáře TAB do dalšího měsíce\rZahájení nového "
                          "měsíce nebude provedeno");
  return true;
}

}  // namespace pel::mainwindow
