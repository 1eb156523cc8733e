/*
 * Finds where the program suite is installed, sets up the drive map and start parameters of a run,
 * and keeps the client logos. InitStartUnit drives the sequence: it stores the command line,
 * searches for the root, sets the default drive letter and then creates the start-parameter
 * object. Roots and command line live in the start settings, the parameter object in the current
 * application context, the logos here. PripNactiDataRootPath builds on the program root, so it has
 * to run after NaplnGlobProgRootPath. ResetStartContext clears all of these together with the
 * drive map.
 */
#include "base/start/StartContext.h"

#include "base/app/AppContext.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "base/start/TParamSpust_obj.h"
#include "base/start/start_util.h"
#include "platform/drives/drives.h"
#include "platform/state/process_state.h"

namespace fs = std::filesystem;

namespace pel::base {
using namespace detail;

namespace {

// The one context of the run; every member is reset by ResetStartContext
// (the start settings and the start parameters, held by the application
// context, too).
struct StartContextData {
  std::map<std::uint32_t, std::string> client_logos;
};

StartContextData g_context;

// The folder in which each program of the suite is installed, below the root.
struct InstalledProgram {
  const char* name;  // upper case, without extension
  const char* folder;
};
constexpr InstalledProgram kInstalledPrograms[] = {
    {"KOVRA", "GLOBAL/EXE/"},      {"HALVEX", "GLOBAL/EXE/"},      {"HALVEXOLD", "GLOBAL/EXE/"},
    {"PELMORA", "MZDY/WIN/"},      {"REFRESKO", "GLOBAL/WIN/"},    {"SKYHOP", "GLOBAL/WIN/"},
    {"KOVRALINK", "KOVRAWIRE/WIN/"}, {"BENTRIX", "KOVRAWIRE/WIN/"}, {"GROVIX", "DAZUD/WIN/"},
    {"ZORVIK", "FEBRIX/WIN/"},     {"QIBO", "GLOBAL/EXE/"},
};

// A file that cannot be opened gives an empty text, just as an empty file does; callers detect a
// missing file by looking for it first.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The root must already end with '/', because file names are appended to it directly. The data
// root starts equal to the program root. A bad line in the drive settings brings a message, but
// the map is still installed.
void InstallRoots(const std::string& root) {
  SetGlobalRoots({root, root});
  platform::DriveMap map;
  if (!map.load_from_folder(root))
    ShowMessage("Chyba", "Soubor nastavení disků: " + root + "drives.ini" +
                             " obsahuje neplatný řádek (očekáváme PÍSMENO=/absolutní/cesta).\r"
                             "Tento řádek nepoužijeme.");
  map.set_default_root(root);
  platform::set_drive_map(std::move(map));
}

}  // namespace

bool NaplnGlobProgRootPath(const std::string& program_path_arg) {
  // Cleared first so that a failed search leaves both roots empty instead of those of an earlier
  // call.
  SetGlobalRoots({});
  std::string program_path = program_path_arg;
  if (program_path.empty()) {
    std::error_code ec;
    program_path = fs::read_symlink("/proc/self/exe", ec).string();
  }
  const auto slash = program_path.rfind('/');
  const std::string program_dir = slash == std::string::npos ? std::string() : program_path.substr(0, slash + 1);
  const std::string program_name = slash == std::string::npos ? program_path : program_path.substr(slash + 1);

  // "_ParamStr0.txt" beside the program redirects the suite.  It is a setting
  // somebody wrote by hand: take it only when it names an existing absolute
  // folder without ".." parts, else say so and fall back to the program's place.
  if (auto marker = platform::find_existing_case_insensitive(program_dir + "_ParamStr0.txt")) {
    const std::string content = Trim(ReadWholeFile(*marker));
    const std::string native = platform::to_native_path(content);
    if (platform::is_clean_absolute_path(native) && FolderExists(native)) {
      InstallRoots(EnsureSlash(native));
      return true;
    }
    ShowMessage("Chyba", "V souboru: " + *marker + " je cesta, kterou nelze použít:\r" + content +
                             "\rCesta musí být existující absolutní adresář bez \"..\".\r"
                             "Použijeme umístění programu.");
  }

  // The installed folder of the program, ending with its name, inside its path.
  std::string base_name = UpperAscii(program_name);
  // The table holds names without extension, so "pelmora.exe" is looked up as PELMORA.
  if (base_name.size() > 4 && base_name.compare(base_name.size() - 4, 4, ".EXE") == 0)
    base_name.resize(base_name.size() - 4);
  const std::string upper_path = UpperAscii(program_path);
  for (const auto& entry : kInstalledPrograms) {
    if (base_name != entry.name) continue;
    const std::string wanted =
        "/KOVRA/" + Dec(kProcessingYear) + "/" + entry.folder + UpperAscii(program_name);
    // The search ignores ASCII case, but the root is cut from the path as given, at the same
    // position. In "/srv/kovra/..." a match starts at 4, so the first five characters, "/srv/",
    // become the root with its closing slash.
    const auto pos = upper_path.find(wanted);
    if (pos != std::string::npos) {
      InstallRoots(program_path.substr(0, pos + 1));
      return true;
    }
  }
  ShowMessage("Chyba", "Na disku: " + program_path.substr(0, 1) +
                           " jsme nenalezli správnou cestu ke spouštěcímu programu [NaplnGlobProgRootPath]" +
                           "\r" + "Aplikace : " + program_name + "- cesta " + program_path);
  return false;
}

bool PripNactiDataRootPath() {
  const std::string root = GlobalRoots().program_root;
  const auto marker = platform::find_existing_case_insensitive(root + "KOVRA/NetData.dta");
  if (!marker) {
    SetGlobalRoots({root, root});
    return true;
  }
  std::string line = ReadWholeFile(*marker);
  if (const auto eol = line.find_first_of("\r\n"); eol != std::string::npos) line.resize(eol);
  line = Trim(line);
  const auto native = platform::try_to_native_path(line);
  if (!native || !platform::is_clean_absolute_path(*native) || !FolderExists(*native)) {
    ShowMessage("Interní chyba",
                "Je indikována externí cesta k datům, ale tato neexistuje [PripNactiDataRootPath]:\r" + line);
    return false;
  }
  // Only the data root moves; the program root is passed again because SetGlobalRoots replaces
  // both.
  SetGlobalRoots({root, EnsureSlash(*native)});
  return true;
}

// The start parameters are the current application context's; these are views of it.
TParamSpust_obj* StartParamsOrNull() { return CurrentAppContext().StartParamsOrNull(); }
TParamSpust_obj& StartParams() { return CurrentAppContext().StartParams(); }
std::unique_ptr<TParamSpust_obj> SetStartParams(std::unique_ptr<TParamSpust_obj> params) {
  return CurrentAppContext().SetStartParams(std::move(params));
}
void ResetStartParams() { (void)CurrentAppContext().SetStartParams(nullptr); }

bool InitStartUnit(const std::vector<std::string>& args) {
  SetCommandLine(args);
  (void)NaplnGlobProgRootPath();
  if (args.size() < 2) {
    ShowMessage("Chyba", "Program musí být spuštěn s parametry");
    return false;
  }
  // The drive of the start code is the drive of the suite root.
  if (!args[1].empty()) {
    // Has to follow the root search, which installs a fresh map and would discard the letter. The
    // map is copied, changed and set back whole.
    platform::DriveMap map = platform::drive_map();
    map.set_default_letter(args[1][0]);
    platform::set_drive_map(std::move(map));
  }
  // Only a StartCodeRangeError is turned into a message and false; other exceptions pass to the
  // caller.
  try {
    SetStartParams(TParamSpust_obj::CreateForStart());
  } catch (const StartCodeRangeError& e) {
    ShowMessage("Chyba", e.what());
    return false;
  }
  // StartParams() throws while no object is installed, so this must come after SetStartParams.
  StartParams().ReadSleepDelay(1);
  (void)StartParams().ApplyNoFileServerMarker();
  return true;
}


// A second call for the same company replaces its picture; a refused name leaves the earlier entry
// in place.
bool SetClientLogo(std::uint32_t company_id, const std::string& file_name) {
  if (!platform::is_plain_name(file_name)) return false;
  g_context.client_logos[company_id] = file_name;
  return true;
}
void ClearClientLogos() { g_context.client_logos.clear(); }
const std::map<std::uint32_t, std::string>& ClientLogos() { return g_context.client_logos; }

void ResetStartContext() {
  g_context = StartContextData{};
  ResetStartSettings();
  ResetStartParams();
  platform::set_drive_map(platform::DriveMap{});
}

}  // namespace pel::base

namespace pel::base {
namespace {
// The constant exists for its initializer, which registers the reset and a state check. The check
// covers the parameters and logos; the start settings register their own.
[[maybe_unused]] const bool kStartContextStateRegistered = platform::register_process_state(
    "the start context", [] { ResetStartContext(); }, [] { return !StartParamsOrNull() && g_context.client_logos.empty(); });
}  // namespace
}  // namespace pel::base
