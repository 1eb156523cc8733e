#include "launcher/engine/KovraUlohy.h"

#include <array>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/text/utf8.h"
#include "params/start/TParamSpust_obj.h"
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

bool folder_exists(const std::string& path) {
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

bool CopyFolderFiles(const std::string& source, const std::string& target) {
  if (!folder_exists(source)) return true;
  if (!platform::create_data_folders(target)) return false;
  return core::CopyFilesByMask(platform::resolve_path_case(source), "*.*", platform::resolve_path_case(target), 1, 0);
}

bool RemoveFolderWithFiles(const std::string& folder) {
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

std::unique_ptr<TUloha_obj> CreateUlohaObject(int kind) { return std::make_unique<TUloha_obj>(kind); }

}  // namespace pel::launcher
