#include "kontroly/console/U_MWFUNC.h"

#include <sys/vfs.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "core/text/S_NUM.h"
#include "kontroly/base/U_MZPFLB.h"
#include "kontroly/console/WinConsole.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/drives/drives.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::kontroly {
namespace {

std::uint8_t Field(std::string_view p, std::size_t from, std::size_t count) {
  const std::string text = from < p.size() ? std::string(p.substr(from, count)) : std::string();
  const std::int32_t v = SL(text);
  if (v < 0 || v > 255) throw core::RangeError("period code field out of range: " + text);
  return static_cast<std::uint8_t>(v);
}

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

[[noreturn]] void StopWrongStart(const std::string& text) {
  HLASKA(text, true);
  throw TGorvaxHalt(kExitWrongStart);
}

std::string Pad0(int value, int width) { return core::IntToStrPadLeft("0", value, width); }

}  // namespace

bool IsOnNetworkShare(const std::string& path) {
  struct statfs s {};
  if (::statfs(path.c_str(), &s) != 0) return false;
  switch (static_cast<unsigned long>(s.f_type)) {
    case 0x6969UL:      // NFS
    case 0x517BUL:      // SMB
    case 0xFF534D42UL:  // CIFS
    case 0xFE534D42UL:  // SMB2
      return true;
    default:
      return false;
  }
}

TMwVar ZPRACUJPRIKAZOVOURADKU(std::string_view p, const std::string& program_path) {
  TMwVar v;
  v.MZEXEDRIVE = p.empty() ? std::string() : std::string(1, p[0]);
  v.AKTMULTI = Field(p, 1, 3);
  v.AKTMZDYMES = Field(p, 4, 2);
  v.AKTMZDYSTAV = Field(p, 6, 1);
  v.AKTSTAVZMENAO = Field(p, 7, 1);
  v.AKTNEXTPAR = Field(p, 8, 1);
  v.AKTIDUC = Field(p, 9, 3);

  const bool network_mark = v.MZEXEDRIVE == "\\";
  if (network_mark && !IsOnNetworkShare(program_path))
    StopWrongStart("Interni chyba: je indikovana sitova cesta, ale spusteni tomu neodpovida");

  // The program must run from the payroll program folder of this year's suite.
  const std::string wanted = "/KOVRA/" + std::to_string(base::kProcessingYear) + "/MZDY/EXE/GORVAX";
  const std::string upper = Upper(program_path);
  const auto pos = upper.rfind(wanted);
  const std::string rest = pos == std::string::npos ? std::string() : upper.substr(pos + wanted.size());
  if (pos == std::string::npos || !(rest.empty() || rest == ".EXE")) {
    if (network_mark) StopWrongStart("Interni chyba: je indikovana sitova cesta, ale nenalezen spousteci program");
    StopWrongStart("Chyba - na disku: " + v.MZEXEDRIVE + " jsme nenalezli spousteci program");
  }
  v.NETDOSPROGPATH = program_path.substr(0, pos + 1);
  v.NETDOSDATAPATH = v.NETDOSPROGPATH;
  return v;
}

std::unique_ptr<base::TParamSpust_obj> BuildRunStartParams(const TMwVar& var, std::string_view argument1) {
  // The program root and its drive settings, as every program of the suite
  // installs them at its start.
  base::SetGlobalRoots({var.NETDOSPROGPATH, var.NETDOSPROGPATH});
  platform::DriveMap map;
  if (!map.load_from_folder(var.NETDOSPROGPATH))
    HLASKA("Soubor nastavení disků obsahuje neplatný řádek, tento řádek nepoužijeme.", true);
  map.set_default_root(var.NETDOSPROGPATH);
  if (!var.MZEXEDRIVE.empty() && std::isalpha(static_cast<unsigned char>(var.MZEXEDRIVE[0])))
    map.set_default_letter(var.MZEXEDRIVE[0]);
  platform::set_drive_map(std::move(map));

  const std::string code = var.MZEXEDRIVE + Pad0(var.AKTMULTI, 3) + "@" + Pad0(var.AKTIDUC, 3) + "*" +
                           Pad0(var.AKTMZDYMES, 2) + std::to_string(var.AKTMZDYSTAV) +
                           std::to_string(var.AKTSTAVZMENAO) + std::to_string(var.AKTNEXTPAR);
  auto start = base::TParamSpust_obj::CreateFromArgument(code);
  // The data root follows the period code exactly as the payroll program
  // appended it; an unusable root has been reported and the program root stays.
  (void)start->SetDataRootFromArgument(argument1);
  return start;
}

TMwSoub NAPLNADRESARE(const base::TParamSpust_obj& s) {
  TMwSoub f;
  f.CESTAPROGKOVRA = s.GetProgramYearDir();
  f.CESTADATAKOVRA = s.GetDataFolder();
  f.ADRPROGKOVRA = s.GetModuleProgramDir(13);
  f.ADRPROGMZDY = s.GetPayrollProgramDir();
  f.ADRPROGBANKY = s.GetBankProgramDir();
  f.ADRDATAKOVRA = s.GetModuleDir(13);
  f.ADRDATAMZDY = s.GetCompanyPayrollDir(false);
  f.ADRDATABANKY = s.GetModuleDir(3);
  f.DTA_PATH = s.GetPeriodDataDir(0);
  f.SES_PATH = s.GetPeriodSesDir();
  f.TAB_PATH = s.GetPeriodTabDir(true);
  f.TAB_BANKY = s.GetBankTabDir();
  return f;
}

}  // namespace pel::kontroly
