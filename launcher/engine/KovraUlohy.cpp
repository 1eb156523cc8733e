#include "launcher/engine/KovraUlohy.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/utf8.h"
#include "base/process/program_files.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/files/shared_file.h"

namespace pel::launcher {

namespace fs = std::filesystem;

namespace {

constexpr std::array<TKovraKindRow, kKindCount> kKinds = {{
    {"DOS-MZDY", "MZDY", "MZDY\\EXE", "Wagerun.exe", "Mzdy", "Mz_Param.dta", false, false, true},
    {"DOS-DAZUD", "DAZUD", "DAZUD\\EXE\\", "Grossrun.exe", "Dazud", "Hmz_Para.dta", false, false, true},
    {"PERS", "PERS", "PERS\\EXE\\", "Staffrun.exe", "Pers", "Pe_Param.dta", true, false, true},
    {"BANKY", "BANKY", "MZDY\\WIN\\", "kw.exe", "Banky", "BANKY", true, true, false},
    {"SPOŘITEL", "MZDY", "MZDY\\EXE\\", "Savora.eXX", "Spor", "SPOR", false, false, false},
    {"FONDY", "FONDY", "FONDY\\EXE\\", "Penvik.exe", "Fondy", "FONDY", true, true, false},
    {"RIZURI", "VEVEVI", "VEVEVI\\EXE\\", "Courila.exe", "Vevevi", "VEVEVI", true, false, false},
    {"VÝBĚR", "MZDY", "MZDY\\EXE\\", "Px_Flt.exe", "Vyber", "VYBER", false, false, true},
    {"ZDRAVPOJ", "ZDRAVPOJ", "Medorix.exe", "Medorix.eXX", "Zdrpoj", "ZDRAVPOJ", false, false, false},
    {"ČNZP", "CNZP", "CNZP\\EXE\\", "Ivoria.eXX", "Cnzp", "CNZP", true, false, false},
    {"MZSUMSES", "MZSUMSES", "Totalix.exe", "Totalix.eXX", "MzSum", "MZSUMSES", false, false, false},
    {"MZROZSLU", "MZSETUP", "MZSETUP\\EXE\\", "Shiftel.eXX", "MzRs", "MZROZSLU", false, false, false},
    {"MZHALCY", "MZHALCY", "HalcMain.exe", "HalcMain.exe", "MzHalc", "MZHALCY", false, false, false},
    {"SERVIS", "GLOBAL", "KServis.exe", "KServis.exX", "ServiX", "SERVIS", false, false, false},
    {"PRINTAVO", "GLOBAL", "Printavo.exe", "Printavo.exe", "WIN", "PRINTAVO", false, true, true},
    {"MZDY", "MZDY", "MZDY\\WIN\\", "Pelmora.exe", "Mzdy", "MZ_Param.dta", true, true, true},
    {"QXKLIENT", "KOVRAWIRE", "Kovrawire\\WIN\\", "Kovralink.exe", "QVX", "QVX", true, true, true},
    {"DAZUD", "DAZUD", "DAZUD\\WIN\\", "Grovix.exe", "Dazud", "Hmz_Para.dta", true, true, true},
    {"LEDGERA", "UCE", "Ldg.exe", "Ledgera.exX", "Ledgera", "UcePar.DBx", true, true, false},
    {"KE-NKLIENT", "Febrix", "FEBRix\\WIN\\", "Zorvik.exe", "Febrix", "Zorvik.exe", true, true, true},
}};

bool task_folder_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(platform::resolve_path_case(path), ec);
}

}  // namespace

const TKovraKindRow& KindRow(int kind) {
  if (kind < 0 || kind >= kKindCount) throw std::out_of_range("application kind " + std::to_string(kind));
  return kKinds[static_cast<std::size_t>(kind)];
}

int KindOfKey(std::string_view key) {
  const std::string wanted = core::utf8_upper(key);
  for (int k = 0; k < kKindCount; ++k)
    if (core::utf8_upper(kKinds[static_cast<std::size_t>(k)].key) == wanted) return k;
  return -1;
}

std::string KindProgramFolder(const TParamSpust_obj& sp, int kind) {
  const int year = sp.GetYear();
  if (year >= 2019) {
    if (kind == 0 || kind == 15) return sp.GetModuleExeDir(15);
    if (kind == 1 || kind == 17) return sp.GetModuleExeDir(17);
    if (kind == 5) return sp.GetModuleProgramDir(5) + "WIN/";
  } else if (kind == 5 || kind == 6) {
    return sp.GetModuleProgramDir(kind) + "WIN/";
  }
  return sp.GetModuleExeDir(kind);
}

std::string KindProgramFile(const TParamSpust_obj& sp, int kind) {
  if (sp.GetYear() >= 2019) {
    if (kind == 0) return KindRow(15).program_file;
    if (kind == 1) return KindRow(17).program_file;
  }
  return KindRow(kind).program_file;
}

std::string InstalledProgramFile(const std::string& documented_path) {
  const auto slash = documented_path.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : documented_path.substr(0, slash + 1);
  const std::string name = documented_path.substr(slash == std::string::npos ? 0 : slash + 1);
  return base::InstalledProgramExists(folder, name) ? base::InstalledProgramPath(folder, name) : std::string();
}

bool CopyFolderFiles(const std::string& source, const std::string& target) {
  if (!task_folder_exists(source)) return true;
  if (!platform::create_data_folders(target)) return false;
  return core::CopyFilesByMask(platform::resolve_path_case(source), "*.*", platform::resolve_path_case(target), 2, 0);
}

bool CopyFolderTree(const std::string& source, const std::string& target) {
  if (!task_folder_exists(source)) return true;
  if (!CopyFolderFiles(source, target)) return false;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(platform::resolve_path_case(source), ec)) {
    // Links are not followed: a tree copy stays inside the tree.
    if (e.is_symlink(ec) || !e.is_directory(ec)) continue;
    const std::string name = e.path().filename().string();
    if (!CopyFolderTree(e.path().string() + "/", target + name + "/")) return false;
  }
  return !ec;
}

bool RemoveFolderWithFiles(const std::string& folder) {
  // A folder that is not there is nothing to delete; a period without an
  // index or accounting folder must not fail the whole deletion.
  if (!task_folder_exists(folder)) return true;
  const std::string real = platform::resolve_path_case(folder);
  const bool files = core::RemoveFilesByMaskBlankMsg(real, "*.*", false, false);
  std::error_code ec;
  const bool gone = fs::remove(real, ec) && !ec;
  return files && gone;
}

bool TUloha_obj::CopyProgramFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetModuleExeDir(kind_), t.GetModuleExeDir(kind_));
}
bool TUloha_obj::CopyDataFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetModuleDataDir(kind_), t.GetModuleDataDir(kind_));
}
bool TUloha_obj::CopyTablesFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetModuleTabDir(kind_, false), t.GetModuleTabDir(kind_, false));
}
bool TUloha_obj::CopyReportsFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetModuleSesDir(kind_), t.GetModuleSesDir(kind_));
}
bool TUloha_obj::CopyArchiveFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetModuleArchiveDir(kind_), t.GetModuleArchiveDir(kind_));
}
bool TUloha_obj::CopyAll(const TParamSpust_obj&, const TParamSpust_obj&) { return true; }
bool TUloha_obj::DeleteDataFolder(const TParamSpust_obj& sp) { return RemoveFolderWithFiles(sp.GetModuleDataDir(kind_)); }
bool TUloha_obj::DeleteTablesFolder(const TParamSpust_obj& sp) {
  return RemoveFolderWithFiles(sp.GetModuleTabDir(kind_, false));
}
bool TUloha_obj::DeleteReportsFolder(const TParamSpust_obj& sp) { return RemoveFolderWithFiles(sp.GetModuleSesDir(kind_)); }
bool TUloha_obj::DeleteArchiveFolder(const TParamSpust_obj& sp) {
  return RemoveFolderWithFiles(sp.GetModuleArchiveDir(kind_));
}
bool TUloha_obj::DeleteAll(const TParamSpust_obj&) { return true; }
int TUloha_obj::CopyAsNewCompany(const TParamSpust_obj&, const TParamSpust_obj&) { return 0; }

bool ForEachPeriod(const TParamSpust_obj& sp, PeriodScope scope, bool with_month0,
                   const std::function<bool(const TParamSpust_obj&)>& action) {
  if (!action(sp)) return false;
  auto work = TParamSpust_obj::CreateForCompanyAndYear(sp.GetProgramRoot(), sp.GetDataRoot(), sp.GetCompanyNumber(),
                                                       sp.GetYear());
  work->SetDriveLetter(sp.GetDriveLetterText().empty() ? 'C' : sp.GetDriveLetterText()[0]);
  const auto at = [&](int month, int state) {
    work->SetPeriod(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(state));
    return action(*work);
  };
  const int month = sp.GetMonth();
  if (scope == PeriodScope::All && sp.GetState() == 2 && !at(month, 1)) return false;
  for (int m = month - 1; m >= 1; --m) {
    if (!at(m, 2)) return false;
    if (scope == PeriodScope::All && !at(m, 1)) return false;
  }
  return !with_month0 || at(0, 0);
}

namespace {

std::string data_dir(const TParamSpust_obj& sp) { return sp.GetModuleDataDir(0); }
std::string tab_dir(const TParamSpust_obj& sp) { return sp.GetModuleTabDir(0, false); }
std::string ses_dir(const TParamSpust_obj& sp) { return sp.GetModuleSesDir(0); }
std::string uce_dir(const TParamSpust_obj& sp) { return sp.GetAccountingDir(); }
std::string idx_dir(const TParamSpust_obj& sp) { return sp.GetPeriodDir(0) + "IDX/"; }

// A working copy of the start parameters for the same period.
std::unique_ptr<TParamSpust_obj> same_period(const TParamSpust_obj& sp) { return std::make_unique<TParamSpust_obj>(sp); }

}  // namespace

bool TMzdy_obj::Periodic(const TParamSpust_obj& source, const TParamSpust_obj* target,
                         std::string (*folder)(const TParamSpust_obj&), PeriodScope scope, bool with_month0) {
  if (target == nullptr) {
    const auto remove = [&](const TParamSpust_obj& p) { return RemoveFolderWithFiles(folder(p)); };
    return source.GetYear() < 2008 ? remove(source) : ForEachPeriod(source, scope, with_month0, remove);
  }
  if (source.GetYear() < 2008 || !per_period_) return CopyFolderFiles(folder(source), folder(*target));
  // The target's working copy follows the source's period.
  auto t = same_period(*target);
  return ForEachPeriod(source, scope, with_month0, [&](const TParamSpust_obj& p) {
    t->SetPeriod(p.GetMonth(), p.GetState());
    return CopyFolderFiles(folder(p), folder(*t));
  });
}

bool TMzdy_obj::CopyDataFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return Periodic(s, &t, data_dir, PeriodScope::All, true);
}
bool TMzdy_obj::CopyTablesFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return Periodic(s, &t, tab_dir, PeriodScope::EarlierOut, false);
}
bool TMzdy_obj::CopyReportsFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return Periodic(s, &t, ses_dir, PeriodScope::All, false);
}
bool TMzdy_obj::CopyArchiveFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return s.GetYear() >= 2008 || TUloha_obj::CopyArchiveFolder(s, t);
}
bool TMzdy_obj::CopyAll(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  if (!CopyDataFolder(s, t) || !CopyTablesFolder(s, t) || !CopyReportsFolder(s, t) || !CopyArchiveFolder(s, t))
    return false;
  if (!Periodic(s, &t, uce_dir, PeriodScope::All, false)) return false;
  return s.GetYear() < 2008 || CopyFolderFiles(s.GetTaxReconciliationDir(), t.GetTaxReconciliationDir());
}
bool TMzdy_obj::DeleteDataFolder(const TParamSpust_obj& sp) {
  return Periodic(sp, nullptr, data_dir, PeriodScope::All, true);
}
bool TMzdy_obj::DeleteTablesFolder(const TParamSpust_obj& sp) {
  return Periodic(sp, nullptr, tab_dir, PeriodScope::EarlierOut, false);
}
bool TMzdy_obj::DeleteReportsFolder(const TParamSpust_obj& sp) {
  return Periodic(sp, nullptr, ses_dir, PeriodScope::All, false);
}
bool TMzdy_obj::DeleteArchiveFolder(const TParamSpust_obj& sp) {
  return sp.GetYear() >= 2008 || TUloha_obj::DeleteArchiveFolder(sp);
}
bool TMzdy_obj::DeleteAll(const TParamSpust_obj& sp) {
  return DeleteDataFolder(sp) && DeleteTablesFolder(sp) && Periodic(sp, nullptr, idx_dir, PeriodScope::All, false) &&
         DeleteReportsFolder(sp) && DeleteArchiveFolder(sp) && Periodic(sp, nullptr, uce_dir, PeriodScope::All, false) &&
         (sp.GetYear() < 2008 || RemoveFolderWithFiles(sp.GetTaxReconciliationDir()));
}
int TMzdy_obj::CopyAsNewCompany(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  per_period_ = false;
  if (!CopyDataFolder(s, t)) return 2;
  const std::string master = t.GetModuleDataDir(0) + "MZ_KMEN.DTA";
  std::error_code ec;
  if (!fs::is_regular_file(platform::resolve_path_case(master), ec)) return 2;
  fs::copy_file(platform::resolve_path_case(master), t.GetModuleDataDir(0) + "MZ_KMEN.18",
                fs::copy_options::overwrite_existing, ec);
  if (ec || !CopyTablesFolder(s, t) || !CopyFolderFiles(s.GetTaxReconciliationDir(), t.GetTaxReconciliationDir()))
    return 2;
  (void)CopyReportsFolder(s, t);
  return 0;
}

namespace {
bool personnel_here(const TParamSpust_obj& sp) { return task_folder_exists(sp.GetPersonnelDir()); }
}  // namespace

bool TPers_obj::CopyProgramFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return !task_folder_exists(s.GetModuleExeDir(2)) || TUloha_obj::CopyProgramFolder(s, t);
}
bool TPers_obj::CopyArchiveFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return CopyFolderFiles(s.GetPersonnelArchiveDir(), t.GetPersonnelArchiveDir());
}
bool TPers_obj::CopyAll(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  if (!personnel_here(s)) return true;
  return CopyDataFolder(s, t) && CopyTablesFolder(s, t) && CopyReportsFolder(s, t) && CopyArchiveFolder(s, t) &&
         CopyFolderFiles(s.GetPersonnelDir() + "BACKUP/", t.GetPersonnelDir() + "BACKUP/") &&
         CopyFolderTree(s.GetPersonnelIdDir(), t.GetPersonnelIdDir());
}
bool TPers_obj::DeleteDataFolder(const TParamSpust_obj& sp) {
  return !personnel_here(sp) || TUloha_obj::DeleteDataFolder(sp);
}
bool TPers_obj::DeleteTablesFolder(const TParamSpust_obj& sp) {
  return !personnel_here(sp) || TUloha_obj::DeleteTablesFolder(sp);
}
bool TPers_obj::DeleteReportsFolder(const TParamSpust_obj& sp) {
  return !personnel_here(sp) || TUloha_obj::DeleteReportsFolder(sp);
}
bool TPers_obj::DeleteArchiveFolder(const TParamSpust_obj& sp) {
  return !personnel_here(sp) || RemoveFolderWithFiles(sp.GetPersonnelArchiveDir());
}
bool TPers_obj::DeleteAll(const TParamSpust_obj& sp) {
  if (!personnel_here(sp)) return true;
  return DeleteDataFolder(sp) && DeleteTablesFolder(sp) && RemoveFolderWithFiles(sp.GetPersonnelDir() + "IDX/") &&
         DeleteReportsFolder(sp) && DeleteArchiveFolder(sp);
}

bool TPelmora_obj::CopyProgramFolder(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return payroll_.CopyProgramFolder(s, t) && personnel_.CopyProgramFolder(s, t) &&
         CopyFolderFiles(s.GetPayrollWinDir(), t.GetPayrollWinDir());
}
bool TPelmora_obj::CopyAll(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  auto target = same_period(t);
  if (s.GetMonth() != 0 && s.GetState() != 0) target->SetPeriod(s.GetMonth(), s.GetState());
  if (s.GetYear() >= 2008 && !payroll_.CopyAll(s, *target)) return false;
  return personnel_.CopyAll(s, *target);
}
bool TPelmora_obj::DeleteAll(const TParamSpust_obj& sp) {
  if (sp.GetYear() >= 2008 && !payroll_.DeleteAll(sp)) return false;
  return personnel_.DeleteAll(sp);
}
int TPelmora_obj::CopyAsNewCompany(const TParamSpust_obj& s, const TParamSpust_obj& t) {
  return payroll_.CopyAsNewCompany(s, t);
}

std::unique_ptr<TUloha_obj> CreateUlohaObject(int kind) {
  switch (kind) {
    case 0: return std::make_unique<TMzdy_obj>();
    case 2: return std::make_unique<TPers_obj>();
    case 15: return std::make_unique<TPelmora_obj>();
    default: return std::make_unique<TUloha_obj>(kind);
  }
}

}  // namespace pel::launcher
