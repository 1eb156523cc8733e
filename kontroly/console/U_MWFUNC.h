#pragma once
// The command line of the computation console and the run's folders.
//
// Argument 1 is the twelve-character period code (drive letter or "\" as the
// network mark, company, month, state, mode, computation kind, user),
// followed without a blank by the data root when it differs from the program
// root.  The folders of the run come from the start parameters' folder model
// (TParamSpust_obj), the one folder model of the suite.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::kontroly {

// The values parsed from the period code and the two roots (native folders
// ending with '/').
struct TMwVar {
  std::string MZEXEDRIVE;           // the drive letter, or "\" as the network mark
  std::uint8_t AKTMULTI = 0;        // company number
  std::uint8_t AKTMZDYMES = 0;      // processed month 1-13
  std::uint8_t AKTMZDYSTAV = 0;     // state 1 IN, 2 OUT, 3 IPE
  std::uint8_t AKTSTAVZMENAO = 0;   // mode 0 current, 1 period change, 2 auxiliary, 3 anonymous
  std::uint8_t AKTNEXTPAR = 0;      // computation kind 0-9
  std::uint8_t AKTIDUC = 0;         // user number
  std::string NETDOSPROGPATH;       // program root
  std::string NETDOSDATAPATH;       // data root
};

// The folders of the run, each ending with '/'.
struct TMwSoub {
  std::string CESTAPROGKOVRA;  // program root + KOVRA/2026/
  std::string CESTADATAKOVRA;  // data root + KOVRA/DATA/
  std::string ADRPROGKOVRA;    // the suite's global program folder
  std::string ADRPROGMZDY;
  std::string ADRPROGBANKY;
  std::string ADRDATAKOVRA;
  std::string ADRDATAMZDY;
  std::string ADRDATABANKY;
  std::string DTA_PATH;
  std::string SES_PATH;
  std::string TAB_PATH;
  std::string TAB_BANKY;
};

// Data-file names of the period.
inline constexpr const char* DTA_PARAM = "MZ_PARAM.DTA";
inline constexpr const char* DTA_KMEN = "MZ_KMEN.DTA";
inline constexpr const char* DTA_MESP = "MZ_MESP.DTA";
inline constexpr const char* DTA_KALEN = "MZ_ROZPD.DTA";
inline constexpr const char* DTA_RKAL = "MZ_RKAL.DTA";
inline constexpr const char* DTA_DAZUD = "MZ_DAZUD.DTA";
inline constexpr const char* DTA_CHYBY = "MZ_CHYBY.DTA";
inline constexpr const char* DTA_NAZMZ = "MZ_NAZMZ.DTA";
inline constexpr const char* DTA_DOVOL = "MZ_DOVOL.DTA";
inline constexpr const char* DTA_NAHRPN = "MZ_NAHPN.DTA";
inline constexpr const char* DTA_SRAZ = "MZ_SRAZ.DTA";
inline constexpr const char* DTA_VYSTU = "MZ_VYSTU.DTA";
inline constexpr const char* DTA_EVDOCH = "MZ_DOCH.DTA";
inline constexpr const char* DTA_VZDPP = "MZ_VZDPP.DTA";
inline constexpr const char* TAB_POJNOV = "MZ_ODVOD.TAB";

// Exit code of a start from the wrong place (network mark or program folder).
inline constexpr int kExitWrongStart = 230;

// Parses argument 1 against the program's own path (native).  Shows the
// message and throws TGorvaxHalt(230) when the network mark does not match the
// program's place or the program does not run from the suite's payroll
// program folder; throws core::RangeError for a number above 255.
[[nodiscard]] TMwVar ZPRACUJPRIKAZOVOURADKU(std::string_view argument1, const std::string& program_path);

// The start parameters of the run, built from the parsed values through the
// suite's start code (installs the roots and the drive settings of the
// program root) and then the data root of argument 1.
[[nodiscard]] std::unique_ptr<base::TParamSpust_obj> BuildRunStartParams(const TMwVar& var, std::string_view argument1);

// The folders of the run from the start parameters.
[[nodiscard]] TMwSoub NAPLNADRESARE(const base::TParamSpust_obj& start);

// True when the path lies on a network file system (NFS, SMB/CIFS): the
// Linux form of a program started from a "\\server\share" path.
[[nodiscard]] bool IsOnNetworkShare(const std::string& path);

}  // namespace pel::kontroly
