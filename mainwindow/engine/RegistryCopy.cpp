/*
 * Walks the data-file registry from first entry to last and carries each file from the folder the
 * source parameters give for it to the one the target parameters give. The two public functions
 * differ only in how they fill a Pass; RunPass then does the work and hands each entry either to
 * the anonymiser or to the plain copy, followed by its lock file. The MZV and MZP files come last,
 * by name pattern. The first failure ends the pass with false, and what was copied before it stays
 * in the target.
 */
#include "mainwindow/engine/RegistryCopy.h"

#include <filesystem>
#include <memory>
#include <string>

#include "core/anonym/anon_placeholders.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "base/start/DataFileNames.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/U_Anonym.h"
#include "mainwindow/engine/PeriodStates.h"

namespace pel::mainwindow {

namespace {

namespace fs = std::filesystem;
using base::TObecSouborIndikRec;

// Compared with the target's run mode: it turns anonymising on in the work folder pass and lets
// copy kind 7 through.
constexpr int kAnonymousRunMode = 3;

// One pass over the registry.
struct Pass {
  // Both parameter sets are held by reference, so they must outlive the pass.
  Pass(const base::TParamSpust_obj& from, const base::TParamSpust_obj& to) : source(from), target(to) {}
  const base::TParamSpust_obj& source;
  const base::TParamSpust_obj& target;
  bool tables = false;
  bool modules = false;
  bool target_out = false;
  bool anonymous = false;
  bool every_file = false;      // into the anonymous OUT: no copy-kind rule
  std::string label;            // "OUT", "IN(ANN)", "IN(Axx)", "OUT(ANN)"
  std::string stop_text;        // the last line of a copy failure
  // Set by RunPass from progress_begin; Step must not be called before that.
  int bar = 0;

  void Step(int number, const std::string& description) const {
    platform::dialog_host().progress_step(bar, description, number);
  }
};

// The error_code overload does not throw: a path that cannot be examined counts as missing, and so
// does a directory.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// Entries in folders other than these three are never skipped here. CopyOne asks this before it
// looks for the file, so a missing mandatory table does not stop a pass that leaves the tables
// out.
bool SwitchesSkip(const Pass& p, const TObecSouborIndikRec& e) {
  if (!p.tables && e.Folder == base::kMTAB) return true;
  return !p.modules && (e.Folder == base::kBTAB || e.Folder == base::kFTAB);
}

// Whether the entry's copy kind carries the file into this target.
bool CopyKindCarries(const Pass& p, const TObecSouborIndikRec& e) {
  // Kinds up to 2 go everywhere, 3 to 5 to any target but OUT. A kind 4 file thus reaches IN, but
  // reaches OUT only from a table folder whose switch is on. Kind 7 depends on the target's run
  // mode, and kind 6 has no rule of its own beyond the table switches.
  const int kind = e.CopyClass;
  if (kind <= 2) return true;
  if (kind <= 5 && !p.target_out) return true;
  if (p.target_out && p.tables && e.Folder == base::kMTAB) return true;
  if (p.target_out && p.modules && (e.Folder == base::kBTAB || e.Folder == base::kFTAB)) return true;
  return kind == 7 && (p.target.GetRunMode() == 2 || p.target.GetRunMode() == kAnonymousRunMode);
}

// The result is what the caller returns: true lets the pass go on without an optional file, false
// stops it after the message.
bool MissingSource(const Pass& p, const std::string& code, const std::string& path, bool mandatory,
                   const std::string& description, const std::string& last_line) {
  if (!mandatory) return true;
  core::InformOk("Chyba", "Kopie " + code + " do " + p.label + ", soubor [" + description + "] neexistuje\r" +
                              "Soubor je povinný: " + path + "\r" + last_line);
  return false;
}

// One plain file of an entry (the entry's file or its lock file).
bool CopyOne(const Pass& p, int number, const TObecSouborIndikRec& e, const std::string& source_folder,
             const std::string& target_folder, const std::string& name, const std::string& description,
             bool mandatory) {
  if (SwitchesSkip(p, e)) return true;
  // The short folder code serves the messages only; the paths are built from the full folders.
  const std::string code = base::VratZkratkuAdrDleTypObecSoubor(e.Folder);
  if (!Exists(source_folder + name))
    return MissingSource(p, code, source_folder + name, mandatory, description, p.stop_text);
  // Both parameter sets can give the same folder for an entry; the file is then already in place.
  // The check comes after the existence test, so a missing mandatory file is still reported.
  if (source_folder == target_folder) return true;
  if (!p.every_file && !CopyKindCarries(p, e)) return true;
  p.Step(number, description);
  std::error_code ec;
  // The error is not looked at here: without the folder the copy below fails and tells the user.
  fs::create_directories(target_folder, ec);
  if (core::CopyFileChecked(source_folder, name, target_folder, name, 2, false)) return true;
  core::InformOk("Chyba", "Nepodařilo se zkopírovat soubor z adresáře " + code + " do " + p.label + " [" +
                              description + "]\r" + "Soubor: " + source_folder + name + "\r" + "Cíl: " +
                              target_folder + "\r" + p.stop_text);
  return false;
}

// One personal file into the anonymous folder.
bool AnonymiseOne(const Pass& p, int number, const TObecSouborIndikRec& e, const std::string& source_folder,
                  const std::string& target_folder, const std::string& name) {
  const std::string code = base::VratZkratkuAdrDleTypObecSoubor(e.Folder);
  if (!Exists(source_folder + name))
    return MissingSource(p, code, source_folder + name, e.Mandatory, e.Description, "Anonymizace nebude provedena");
  // Differs from CopyKindCarries: kinds up to 5 and kind 7 pass whatever the target's state, while
  // 6 and those from 8 up stay behind unless every file is wanted.
  if (!p.every_file && (e.CopyClass == 6 || e.CopyClass > 7)) return true;
  p.Step(number, e.Description);
  if (services::AnonymizujSoubor(source_folder + name, target_folder + name, e, &p.target)) return true;
  core::InformOk("Chyba", "Anonymizace " + code + " do " + p.label + " se neprovede\r" + "U souboru: " +
                              source_folder + name + " došlo k chybě");
  return false;
}

// Only the last extension is replaced: "A.B.DTA" gives "A.B.LCK", and a name without a dot,
// "KMEN", gives "KMEN.LCK".
std::string LockName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return (dot == std::string::npos ? name : name.substr(0, dot)) + ".LCK";
}

bool RunPass(Pass& p) {
  platform::DialogHost& host = platform::dialog_host();
  p.bar = host.progress_begin("Příprava před vícenásobnou kopií dat", 1, base::kObecSouborCount);
  host.progress_step(p.bar, "Připravuji " + p.source.GetPeriodDataDir(0), 1);
  // The destructor closes the progress bar on every way out, the early returns and exceptions
  // included.
  struct EndBar {
    int bar;
    ~EndBar() { platform::dialog_host().progress_end(bar); }
  } end_bar{p.bar};
  // The run's replacement maps live as long as the pass, whatever ends it.
  core::AnonReplacementMaps maps;
  // Declared after the maps so that it is destroyed before them on an early return. One scope
  // spans the whole loop, so all personal files of the run share the same maps.
  std::unique_ptr<core::AnonRunScope> scope;
  if (p.anonymous) scope = std::make_unique<core::AnonRunScope>(maps);

  const auto& registry = base::ObecSouborRegistry();
  for (int i = 0; i < base::kObecSouborCount; ++i) {
    const TObecSouborIndikRec& e = registry[static_cast<std::size_t>(i)];
    const int number = i + 1;
    const std::string source_folder = p.source.VratCestuDleTypObecSoubor(e.Folder);
    const std::string target_folder = p.target.VratCestuDleTypObecSoubor(e.Folder);
    const std::string name = e.FileName;
    // A personal file goes through the anonymiser only in an anonymous pass; otherwise it is
    // copied like the rest.
    const bool ok = p.anonymous && e.PersonalData
                        ? AnonymiseOne(p, number, e, source_folder, target_folder, name)
                        : CopyOne(p, number, e, source_folder, target_folder, name, e.Description, e.Mandatory);
    if (!ok) return false;
    if (!e.HasLockFile) continue;
    const std::string lock = LockName(name);
    const std::string description = std::string("LCK - ") + e.Description;
    // A work folder takes the program's clean lock file when there is one.
    if (!p.every_file &&
        CopyOne(p, number, e, p.source.GetGlobalWinDir(), target_folder, lock, description, false))
      continue;
    if (!CopyOne(p, number, e, source_folder, target_folder, lock, description, e.Mandatory)) return false;
  }
  scope.reset();

  const std::string source_data = p.source.GetPeriodDataDir(0);
  const std::string target_data = p.target.GetPeriodDataDir(0);
  // Found by pattern between the two period data folders, and reached only when every registry
  // entry went through.
  for (const char* mask : {"MZV*.DTA", "MZP*.DTA"}) {
    if (core::CopyFilesByMask(source_data, mask, target_data, 2, 0)) continue;
    core::InformOk("Chyba", std::string("Nepodařilo se zkopírovat data z adresáře DTA do OUT\rSoubor: ") +
                                source_data + " [" + mask + "]\r" + "Cíl: " + target_data + "\r" +
                                "Výpočet nebude proveden");
    return false;
  }
  return true;
}

}  // namespace

bool CopyRegisteredFilesToWorkFolder(const base::TParamSpust_obj& source, const base::TParamSpust_obj& target,
                                     bool tables, bool modules) {
  Pass p(source, target);
  p.tables = tables;
  p.modules = modules;
  p.target_out = target.GetState() == kPeriodOut;
  p.anonymous = target.GetRunMode() == kAnonymousRunMode;
  // The OUT state wins over the run mode: an anonymous target in state OUT is called "OUT" in the
  // messages, yet its personal files are still anonymised.
  p.label = p.target_out ? "OUT" : p.anonymous ? "IN(ANN)" : "IN(Axx)";
  p.stop_text = "Výpočet nebude proveden";
  return RunPass(p);
}

bool CopyRegisteredFilesToAnonymousOut(const base::TParamSpust_obj& source, const base::TParamSpust_obj& target,
                                       bool tables, bool modules) {
  Pass p(source, target);
  p.tables = tables;
  p.modules = modules;
  p.target_out = true;
  p.anonymous = true;
  // Lifts the copy-kind rule in both copy functions and takes lock files from the source folder;
  // the table switches still hold for plain copies.
  p.every_file = true;
  p.label = "OUT(ANN)";
  p.stop_text = "Nemůžeme pokračovat";
  return RunPass(p);
}

}  // namespace pel::mainwindow
