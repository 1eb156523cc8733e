/*
 * Carries out a backup or restore request known by its number. Prepare stores the request, copies
 * the company parameters and releases the program-wide ones; Run opens the progress bar and calls
 * RunMaintenance, which sets the folders, asks the questions, forms the archive name and hands
 * over to one backup or restore routine. Folders and name travel to those routines through the
 * shared ManipState, so they have to be set first. The destructor loads the parameters again. A
 * backup of the OUT period first runs a nested request for the IN period and puts ManipState back
 * afterwards.
 */
#include "services/backup/MaintenanceDispatch.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATETEXT.h"
#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "base/app/AppContext.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"
#include "params/startup/StartupParams.h"
#include "params/company/TParam.h"
#include "params/company/Type_Param_obj.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/dialogs/dialog_host.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;
using platform::Answer;
using platform::Buttons;

bool manipRunIn(int code, std::initializer_list<int> codes) { return std::find(codes.begin(), codes.end(), code) != codes.end(); }
bool between(int code, int low, int high) { return code >= low && code <= high; }

// While the nested IN request runs, its copy questions are not asked again.
bool& nested_in_backup() {
  // BackupInStateFirst sets and clears this flag through the reference. It reads the flag as well,
  // which keeps the nested request from starting another one.
  static bool nested = false;
  return nested;
}

// The choosers belong to the current app context. TSlot is declared inside the function, so other
// code reaches the slot through this function.
TManipChoices& choices() {
  struct TSlot {
    TManipChoices value;
  };
  return base::CurrentAppContext().LayerState<TSlot>().value;
}

std::string two(int v) { return core::IntToStrPadLeft("0", v, 2); }

// Record texts are stored in Windows-1250. They are trimmed after conversion, so a field of blanks
// comes out empty and passes the callers' empty() tests as not set.
std::string text_of(const params::Type_Param_obj& p, params::Item it) {
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, params::MemText(p.Record(), it)));
}
bool flag_of(const params::Type_Param_obj& p, params::Item it) { return params::MemU8(p.Record(), it) != 0; }
int month_of(const params::Type_Param_obj& p) { return params::MemU8(p.Record(), params::item::P016); }
int year_of(const params::Type_Param_obj& p) { return params::MemU16(p.Record(), params::item::P015); }

// Takes the first character of the setting, so "b:" gives 'B', and an empty setting gives 'A'. The
// cast to unsigned char is needed because toupper is undefined for negative values.
char diskette_letter(const params::Type_Param_obj& p) {
  const std::string t = text_of(p, params::item::P036);
  return t.empty() ? 'A' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
}

// No is the default button, which guards the restores against a hasty Enter; questions about going
// on with fewer targets pass Yes instead.
bool yes(const std::string& caption, const std::string& text, Answer default_answer = Answer::No) {
  return platform::ask(caption, text, 'Q', Buttons::YesNo, default_answer) == Answer::Yes;
}

// Codes ending in 4 restore the tables from the IN archive, those ending in 7 from the OUT
// archive.
bool is_table_restore(int code) { return manipRunIn(code, {104, 107, 114, 117, 124, 127}); }
// This group and the next two share no code, so the order in which set_folders tests them does not
// matter. Codes 8 and 9 are in none of them: RunMaintenance fills their folder from TargetFolder
// just before the backup.
bool is_diskette_code(int code) { return manipRunIn(code, {2, 102, 103, 104, 105, 106, 107, 108, 133, 152, 183, 184}); }
bool is_medium_code(int code) { return manipRunIn(code, {3, 122, 123, 124, 125, 126, 127, 128, 153, 164, 172, 173}); }
bool is_disk_code(int code) { return manipRunIn(code, {4, 5, 6, 7, 112, 113, 114, 115, 117, 118, 143, 162, 163, 174}); }
// The tens and hundreds tell the targets beside the disk: 24 to 27 add a diskette, 34 to 37 a
// medium, 234 to 237 both. The last digit tells the content: 4 the period, 5 and 7 the tax files,
// 6 the personnel files. Dropping a target is therefore a subtraction: minus 20 or 200 removes the
// diskette (24 to 4, 234 to 34), minus 30 or 210 the medium (34 to 4, 234 to 24).
bool is_combined(int code) { return between(code, 24, 27) || between(code, 34, 37) || between(code, 234, 237); }
bool restores(int code) { return code >= 101 && code <= 184; }

// An empty folder stays empty; a slash added to it would turn "not set" into the root folder.
std::string with_slash(std::string folder) {
  if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

// The company's backup folder as set, at its whole stored length.
std::string backup_setting(const Type_ManipParam_obj& r) {
  // The nested IN request carries the folder of the OUT period here, and it has to win over the
  // setting in the IN record.
  if (!r.WholeBackupFolder.empty()) return r.WholeBackupFolder;
  const base::TParamSpust_obj& sp = base::StartParams();
  return params::BackupFolderOrDefault(
      core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250,
                                    params::StoredBackupFolder(r.Params->Record(), sp.GetParamFilePath()))),
      sp);
}

// A backup folder checked and made; the folder every company once shared
// becomes the company's own one, remembered for the restores.
bool take_backup_folder(std::string folder) {
  TManipState& s = ManipState();
  const base::TParamSpust_obj& sp = base::StartParams();
  if (!OsetriUpravVratZalozniDisk(folder, false, false)) return false;
  std::string shared = params::SharedBackupFolder(sp);
  std::string own = params::DefaultBackupFolder(sp);
  std::error_code ec;
  // equivalent compares the directories themselves, so another spelling of the same path is
  // recognised too. An error in either test counts as not shared, and the folder is kept as given.
  if (fs::is_directory(core::NativePath(shared), ec) &&
      fs::equivalent(core::NativePath(folder), core::NativePath(shared), ec)) {
    if (!OsetriUpravVratZalozniDisk(own, false, false)) return false;
    // Recorded once the company's own folder has been accepted. find_earlier_archive and
    // choose_table_month look there for older archives.
    s.EarlierBackupFolder = core::FolderPath(core::NativePath(shared));
    folder = own;
  }
  s.BackupFolder = folder;
  return true;
}

// A restore reads the archive from the folder every company once shared
// when the company's own folder does not have it.
void find_earlier_archive(const std::string& name) {
  TManipState& s = ManipState();
  // The company's own folder wins whenever it has the archive. BackupFolder changes only if the
  // archive is missing there and present in the earlier folder; if neither has it, the own folder
  // stays.
  if (s.EarlierBackupFolder.empty() || name.empty() || core::FileMaskExists(s.BackupFolder + name)) return;
  if (core::FileMaskExists(s.EarlierBackupFolder + name)) s.BackupFolder = s.EarlierBackupFolder;
}

// Step 2: the folders of the code.
bool set_folders(Type_ManipParam_obj& r) {
  // The optional folders are cleared first, so that a medium or an earlier folder of a previous
  // request cannot slip into this one.
  TManipState& s = ManipState();
  base::TParamSpust_obj& sp = base::StartParams();
  s.DisketteRoot.clear();
  s.MediumFolder.clear();
  s.EarlierBackupFolder.clear();
  const int code = r.Code;
  // This branch has to return before Params is dereferenced below, because code 244 comes without
  // a parameter copy.
  if (manipRunIn(code, {204, 224, 244})) {
    std::string folder = sp.GetModuleDir(0) + "BACKUP" + sp.GetLegacyCompanySuffix(false) + "/";
    if (!OsetriUpravVratZalozniDisk(folder, false, true)) return false;
    s.BackupFolder = folder;
    return true;
  }
  const params::Type_Param_obj& p = *r.Params;
  const std::string given = core::TrimSpaces(r.TargetFolder);
  const std::string diskette = std::string(1, diskette_letter(p)) + ":\\";
  if (is_diskette_code(code)) {
    s.BackupFolder = diskette;
  } else if (is_medium_code(code)) {
    // A folder given with the request replaces the medium of the parameters for codes 3, 122 and
    // 125.
    std::string folder = !given.empty() && manipRunIn(code, {3, 122, 125}) ? given : text_of(p, params::item::P083);
    if (!OsetriUpravVratZalozniDisk(folder, true, !given.empty())) return false;
    s.BackupFolder = folder;
  } else if (is_disk_code(code)) {
    // An anonymised copy goes to the temp folder; this case stands before the one that honours a
    // given folder, so TargetFolder is ignored here.
    if (code == 4 && sp.GetRunMode() == 3) {
      std::string folder = sp.GetTempDir();
      if (!OsetriUpravVratZalozniDisk(folder, false, false)) return false;
      s.BackupFolder = folder;
    } else if (!given.empty() && manipRunIn(code, {4, 112, 115})) {
      std::string folder = given;
      if (!OsetriUpravVratZalozniDisk(folder, false, false)) return false;
      s.BackupFolder = folder;
    } else if (!take_backup_folder(backup_setting(r))) {
      return false;
    }
  } else if (is_combined(code)) {
    // The disk folder is a must for the combined codes. The diskette is merely noted here and its
    // drive prepared in step 8, while an unusable medium leads to a question.
    if (!take_backup_folder(backup_setting(r))) return false;
    if (between(code, 24, 27) || between(code, 234, 237)) s.DisketteRoot = diskette;
    if (between(code, 34, 37) || between(code, 234, 237)) {
      std::string medium = text_of(p, params::item::P083);
      if (OsetriUpravVratZalozniDisk(medium, true, false)) {
        s.MediumFolder = medium;
      } else {
        const bool plain = code < 200;
        const std::string text = plain ? "Chcete pokračovat kopií na záložní disk?"
                                       : "Chcete pokračovat kopií na disketu a záložní disk?";
        if (!yes("Pokračovat?", text, Answer::Yes)) return false;
        // The medium is dropped by lowering the code in the request itself: 34 becomes 4 and 234
        // becomes 24. RunMaintenance reads r.Code again after this step and follows the new
        // number.
        r.Code = static_cast<std::uint16_t>(code - (plain ? 30 : 210));
      }
    }
  } else if (manipRunIn(code, {204, 224, 244})) {
    std::string folder = sp.GetModuleDir(0) + "BACKUP" + sp.GetLegacyCompanySuffix(false) + "/";
    if (!OsetriUpravVratZalozniDisk(folder, false, true)) return false;
    s.BackupFolder = folder;
  }
  return true;
}

// Step 3: the confirming questions.
bool confirm(const Type_ManipParam_obj& r) {
  const int code = r.Code;
  const std::string copy = "Provést K O P I I  ?";
  const std::string restore = "Provést O B N O V U  ?";
  const std::string wage_lists = "Opravdu provést O B N O V U  mzdového listu, rejstříku NP a přehledu dovolených";
  const std::string advice = "\rTuto akci DOPORUČUJEME POUZE po předchozím kontaktu (telefon, mail) s firmou Kovra";
  const bool nested = nested_in_backup();
  // The nested IN request skips this question and the next, since the user has already answered
  // for the OUT backup.
  if (code == 3 && !nested && !yes(copy, "Provést K O P I I souborů na médium?")) return false;
  if (code == 4 && !nested && base::StartParams().GetRunMode() != 3 &&
      !yes(copy, "Provést K O P I I souborů na záložní disk?"))
    return false;
  // The IN period is backed up here, after the user's consent and before the OUT archive gets its
  // name. Its outcome does not influence the answer.
  if (manipRunIn(code, {2, 3, 4, 8, 9, 24, 34, 234})) {
    BackupInStateFirst(r);
    return true;
  }
  if (manipRunIn(code, {102, 105, 108, 152})) return yes(restore, "Provést O B N O V U souborů z diskety?");
  if (manipRunIn(code, {112, 115, 118, 162})) return yes(restore, "Provést O B N O V U souborů z disku?");
  if (manipRunIn(code, {122, 125, 128, 172})) return yes(restore, "Provést O B N O V U souborů z média?");
  // The wage lists take two confirmations; the second is asked only after a Yes to the first.
  if (manipRunIn(code, {103, 113, 123}))
    return yes(restore, "Provést O B N O V U souborů {mzdový list, rejstřík NP a přehled dovolených}?") &&
           yes("Skutečně?", wage_lists + "?" + advice);
  if (manipRunIn(code, {133, 143, 153}))
    return yes(restore,
               "Provést O B N O V U souborů {mzdový list, rejstřík NP a přehled dovolených} z předešlého měsíce OUT?") &&
           yes("Skutečně?", "Opravdu provést O B N O V U  mzdového listu, rejstříku NP a přehled dovolených z "
                            "předešlého měsíce OUT?" + advice);
  if (manipRunIn(code, {104, 107})) return yes("Obnovit tabulky?", "Obnovit tabulky z diskety?");
  if (manipRunIn(code, {114, 117})) return yes("Obnovit tabulky?", "Obnovit tabulky z disku?");
  if (manipRunIn(code, {124, 127})) return yes("Obnovit tabulky?", "Obnovit tabulky z média?");
  if (manipRunIn(code, {163, 164, 173, 174, 183, 184})) return yes(restore, "Provést obnovu uživatelských nastavení mezd ?");
  // The remaining codes pass without a question at this step, among them 5 to 7 and 204.
  return true;
}

// Step 6 for the table restores: a month whose archive exists.
bool choose_table_month(int code, int current, int year, std::uint8_t& month) {
  const bool out = manipRunIn(code, {107, 117, 127});
  // Thirteen places let the month serve directly as index; place 0 stays false.
  std::array<bool, 13> available{};
  for (int m = 1; m <= 12; ++m) {
    const std::string name = std::string(out ? "MZOU" : "MZIN") + two(m) + two(year % 100) + ".ZIP";
    const std::string& earlier = ManipState().EarlierBackupFolder;
    // A month counts as available when either folder has its archive. For March 2025 that is
    // MZIN0325.ZIP, or MZOU0325.ZIP when restoring from OUT.
    available[static_cast<std::size_t>(m)] = core::FileMaskExists(ManipState().BackupFolder + name) ||
                                             (!earlier.empty() && core::FileMaskExists(earlier + name));
  }
  if (!choices().month) return false;
  // Yes accepts another month, No opens the chooser again starting from the current month, and
  // anything else gives up the restore.
  for (;;) {
    month = static_cast<std::uint8_t>(current);
    if (!choices().month(month, available)) return false;
    // The chooser's answer is checked again, and the range before the array is indexed with it.
    if (month < 1 || month > 12 || !available[month]) return false;
    if (month == current) return true;
    const Answer a = platform::ask("Z jiného měsíce?",
                                   "Chcete opravdu obnovit tabulky z jiného měsíce než aktuálního?", 'Q',
                                   Buttons::YesNoCancel, Answer::No);
    if (a == Answer::Yes) return true;
    if (a != Answer::No) return false;
  }
}

}  // namespace

// Returns the choosers in force until now, so a caller can put them back when it is done.
TManipChoices SetManipChoices(TManipChoices c) {
  TManipChoices previous = std::move(choices());
  choices() = std::move(c);
  return previous;
}

std::string ManipCaption(int code) {
  static const std::pair<int, const char*> kCaptions[] = {
      {2, "Kopie souborů na disketu"},
      {3, "Kopie souborů na jiné médium"},
      {4, "Kopie souborů na záložní disk"},
      {5, "Kopie roční zúčtování daně na záložní disk"},
      {6, "Kopie všech personálních souborů na záložní disk"},
      {7, "Kopie roční zúčtování daně na příští rok na záložní disk"},
      {8, "Záloha do vybraného adresáře"},
      {9, "Záloha do vybraného adresáře se šifrováním"},
      {24, "Záloha souborů při ukončování úlohy (disk, případně disketa)"},
      {25, "Kopie roční zúčtování daně (disk, případně disketa)"},
      {26, "Kopie všech personálních (disk, případně disketa)"},
      {27, "Kopie roční zúčtování daně na příští rok (disk, případně disketa)"},
      {34, "Záloha souborů při ukončování úlohy (disk, případně jiné médium)"},
      {35, "Kopie roční zúčtování daně (disk, případně jiné médium)"},
      {36, "Kopie všech personálních (disk, případně jiné médium)"},
      {37, "Kopie roční zúčtování daně na příští rok (disk, případně jiné médium)"},
      {101, "Obnova před výpočtem z disku"},
      {102, "Obnova souboru MZDY IN z diskety - všechny soubory"},
      {103, "Obnova souboru MZDY IN z diskety - mzdové listy a rejstřík NP"},
      {104, "Obnova souboru MZDY IN z diskety - tabulky"},
      {105, "Obnova souboru MZDY OUT z diskety - všechny soubory"},
      {106, "Obnova souboru MZDY OUT z diskety - mzdové listy a rejstřík NP"},
      {107, "Obnova souboru MZDY OUT z diskety - tabulky"},
      {108, "Obnova souboru MZDY OUT z diskety - prosinec loňského roku"},
      {112, "Obnova souboru MZDY IN ze záložního disku - všechny soubory"},
      {113, "Obnova souboru MZDY IN ze záložního disku - mzdové listy a rejstřík NP"},
      {114, "Obnova souboru MZDY IN ze záložního disku - tabulky"},
      {115, "Obnova souboru MZDY OUT ze záložního disku - všechny soubory"},
      {116, "Obnova souboru MZDY OUT ze záložního disku - mzdové listy a rejstřík NP"},
      {117, "Obnova souboru MZDY OUT ze záložního disku - tabulky"},
      {118, "Obnova souboru MZDY OUT ze záložního disku - prosinec loňského roku"},
      {122, "Obnova souboru MZDY IN z jiného média - všechny soubory"},
      {123, "Obnova souboru MZDY IN z jiného média - mzdové listy a rejstřík NP"},
      {124, "Obnova souboru MZDY IN z jiného média - tabulky"},
      {125, "Obnova souboru MZDY OUT z jiného média - všechny soubory"},
      {126, "Obnova souboru MZDY OUT z jiného média - mzdové listy a rejstřík NP"},
      {127, "Obnova souboru MZDY OUT z jiného média - tabulky"},
      {128, "Obnova souboru MZDY OUT z jiného média - prosinec loňského roku"},
      {133, "Obnova souboru MZDY IN z diskety - mzdové listy a rejstřík NP z předchozího měsíce OUT"},
      {143, "Obnova souboru MZDY IN ze záložního disku - mzdové listy a rejstřík NP z předchozího měsíce OUT"},
      {153, "Obnova souboru MZDY IN z jiného média - mzdové listy a rejstřík NP z předchozího měsíce OUT"},
      {152, "Obnova souboru ROCDAN z diskety"},
      {162, "Obnova souboru ROCDAN ze záložního disku"},
      {172, "Obnova souboru ROCDAN z jiného média"},
      {163, "Obnova souboru MZDY IN ze záložního disku - uživatelské nastavení "},
      {164, "Obnova souboru MZDY OUT  (disk, případně jiné médium) - uživatelské nastavení"},
      {173, "Obnova souboru MZDY IN  (disk, případně jiné médium) - uživatelské nastavení"},
      {174, "Obnova souboru MZDY OUT ze záložního disku - uživatelské nastavení "},
      {183, "Obnova souboru MZDY IN z diskety - uživatelské nastavení"},
      {184, "Obnova souboru MZDY OUT z diskety - uživatelské nastavení"},
      {234, "Záloha souborů při ukončování úlohy (disk, případně disketa či jiné médium)"},
      {235, "Kopie roční zúčtování daně (disk, případně disketa či jiné médium)"},
      {236, "Kopie všech personálních (disk, případně disketa či jiné médium)"},
      {237, "Kopie roční zúčtování daně na příští rok (disk, případně disketa či jiné médium)"},
  };
  // A code without an entry, such as 204 or 244, gives an empty caption.
  for (const auto& [c, caption] : kCaptions)
    if (c == code) return caption;
  return {};
}

// State 2 means OUT. For March 2025 in that state the period archive is MZOU0325.ZIP, the
// anonymised one 202503OUan.ZIP, and the one for a chosen folder (codes 8 and 9) LMZOU0325.ZIP.
std::string BackupArchiveNameOf(int code, const params::Type_Param_obj& p) {
  base::TParamSpust_obj& sp = base::StartParams();
  const int month = month_of(p);
  const int year = year_of(p);
  const bool out = sp.GetState() == 2;
  const std::string period = std::string(out ? "MZOU" : "MZIN") + two(month) + two(year % 100) + ".ZIP";
  if (manipRunIn(code, {2, 3, 4, 24, 34, 234})) {
    if (sp.GetRunMode() == 3) return core::IntToString(year) + two(month) + (out ? "OUan.ZIP" : "INan.ZIP");
    return period;
  }
  // The tax archive bears the year before the period: 2025 gives ROCDAN24.ZIP. Adding 100 keeps
  // the remainder from going negative for a year of 0. The restores 152, 162 and 172 are named
  // here too, so they look for the name the backup wrote.
  if (manipRunIn(code, {5, 7, 25, 27, 35, 37, 235, 237, 152, 162, 172})) return "ROCDAN" + two((year - 1 + 100) % 100) + ".ZIP";
  if (manipRunIn(code, {6, 26, 36, 236})) return "PE" + core::TodayText("RRRRMMDD") + ".ZIP";
  if (manipRunIn(code, {8, 9})) return "L" + period;
  if (code == 244) return SafeCopyArchiveName(sp.GetMonth(), sp.GetState() != 2);
  // Codes 204 and 224 get their numbered name in RunMaintenance, and the other restores theirs
  // from RestoreArchiveName.
  return {};
}

bool AskDisketteForCopy(const std::string& archive, const Type_ManipParam_obj& r) {
  const int code = r.Code;
  // These codes have a medium but no diskette, so there is nothing to prepare and no question to
  // ask.
  if (between(code, 34, 37)) return true;
  const TManipState& s = ManipState();
  // Without parameters the drive letter is unknown; the caller treats this like a refusal.
  if (!r.Params) return false;
  const std::string letter(1, diskette_letter(*r.Params));
  std::string prefix = "K O P I E  ";
  if (manipRunIn(code, {5, 7, 25, 27, 35, 37, 235, 237})) prefix = "K O P I E  ROČNÍ ZÚČTOVÁNÍ; ";
  if (manipRunIn(code, {6, 26, 36, 236})) prefix = "K O P I E  komplet PERS; ";
  std::string targets;
  if (code == 2) targets = " [ na disketu v " + letter + ": ]";
  else if (code == 24) targets = " [ na disketu v " + letter + ":\r   a na záložní disk " + s.BackupFolder + " ]";
  else if (between(code, 25, 27)) targets = " [ na disketu v " + letter + ":\ra na záložní disk " + s.BackupFolder + " ]";
  else if (between(code, 234, 237))
    targets = " [ na disketu v " + letter + ":\rna jiné médium " + s.MediumFolder + "\rna záložní disk " +
              s.BackupFolder + " ]";
  const std::string text = prefix + archive + targets + "\r" + "Připravte si disketu pro kopii: " + archive;
  return platform::ask("Příprava kopie", text, 'Q', Buttons::OkCancel, Answer::Ok) == Answer::Ok;
}

void BackupInStateFirst(const Type_ManipParam_obj& r) {
  base::TParamSpust_obj& sp = base::StartParams();
  // Leaves at once unless the program is in the OUT state, and also inside the nested request,
  // which would otherwise call itself again.
  if (sp.GetState() != 2 || !r.Params || nested_in_backup()) return;
  const params::Type_Param_obj& out = *r.Params;
  // Read before SetPeriod, while the start parameters still point to the OUT period and its
  // parameter file.
  const std::string out_folder = backup_setting(r);
  const std::uint8_t month = sp.GetMonth();
  // set_folders has already filled the state for the OUT backup, and the nested run will overwrite
  // both folders and archive name.
  const TManipState saved = ManipState();
  nested_in_backup() = true;
  sp.SetPeriod(month, 1);
  try {
    const std::string data = sp.GetPeriodDataDir(0);
    // Without both files of the IN period there is nothing to save, and the OUT backup goes on
    // without a message.
    if (core::FileMaskExists(data + "MZ_PARAM.DTA") && core::FileMaskExists(data + "MZ_PARAM.LCK")) {
      // Create works on the IN period because SetPeriod has already switched to it. Its record is
      // copied out and the object released before the nested request packs anything.
      auto in_params = params::TParam::Create();
      std::array<std::uint8_t, params::kParamRecordSize> record{};
      in_params->StoreRecordToBuffer(record);
      in_params.reset();
      // The IN period is backed up where the OUT period's settings say.
      for (const params::Item it : {params::item::P081, params::item::P082})
        params::SetMemU8(record, it, params::MemU8(out.Record(), it) != 0 ? 1 : 0);
      for (const params::Item it : {params::item::P036, params::item::P083, params::item::P923})
        params::SetMemText(record, it, params::MemText(out.Record(), it));
      // Filled by hand and not through Prepare, which copies the program-wide parameters; those
      // were released when the outer request was prepared.
      auto nested = std::make_unique<Type_ManipParam_obj>();
      nested->Code = r.Code;
      nested->AskOverwrite = r.AskOverwrite;
      nested->TargetFolder = r.TargetFolder;
      nested->WholeBackupFolder = out_folder;
      nested->Params = params::Type_Param_obj::CreateFromBuffer(record);
      (void)nested->Run();
      nested->Params.reset();  // the program-wide parameters stay released
    }
  } catch (const std::exception&) {
    // The IN archive is an extra; the OUT backup goes on without it.
  }
  nested_in_backup() = false;
  // This also runs after a caught exception. State 2 is certain, as the function returns early for
  // any other. The parameters are released once more because a nested request left by an exception
  // still has its Params, and its destructor then loads them.
  sp.SetPeriod(month, 2);
  (void)params::SetCompanyParams(nullptr);
  ManipState() = saved;
}

// Works through the numbered steps and ends in one routine chosen by the code. A refused question,
// a missing chooser, an unsupported code and a failure all come back as false.
bool RunMaintenance(const TManipBar& bar, Type_ManipParam_obj& r) {
  const auto step = [&](const char* text, int position) {
    if (bar) bar(text, position);
  };
  TManipState& s = ManipState();
  base::TParamSpust_obj& sp = base::StartParams();
  if (r.Code == 244) {
    // The safety copy of the programs that clear a period folder: no
    // parameter copy, only the period of the start parameters.
    step("Cesta na záložní umístění", 2);
    if (!set_folders(r)) return false;
    step("Poskládání názvu zip souboru", 7);
    s.ArchiveName = SafeCopyArchiveName(sp.GetMonth(), sp.GetState() != 2);
    step("Vlastní kopie, obnova", 9);
    try {
      return BackupSafeCopy();
    } catch (const std::exception&) {
      return false;
    }
  }
  if (!r.Params) return false;
  const params::Type_Param_obj& p = *r.Params;

  step("Ošetření IN - OUT", 1);
  // With diskettes switched off in the parameters, code 2 cannot be carried out, while the
  // combined codes lose their diskette: 24 becomes 4, 234 becomes 34. This has to precede
  // set_folders, which picks the folders by code.
  if (!flag_of(p, params::item::P081)) {
    if (r.Code == 2) {
      core::InformOk("Interní chyba", "Kopie na disketu není možná\rV parametrech není povoleno použití diskety\r"
                                      "Kontaktujte prosím naši firmu");
      return false;
    }
    if (between(r.Code, 24, 27)) r.Code = static_cast<std::uint16_t>(r.Code - 20);
    if (between(r.Code, 234, 237)) r.Code = static_cast<std::uint16_t>(r.Code - 200);
  }

  step("Cesta na záložní umístění", 2);
  if (!set_folders(r)) return false;
  step("Dotazy", 3);
  if (!confirm(r)) return false;
  // Read only now, because set_folders may have lowered the code when the medium was not usable.
  const int code = r.Code;
  if (manipRunIn(code, {101, 106, 116, 126})) return false;  // nothing to do for these

  const int month = month_of(p);
  const int year = year_of(p);
  const char letter = diskette_letter(p);
  if (restores(code)) {
    step("Data měsíční zálohy", 4);
    std::string wanted = RestoreArchiveName(code, month, year);
    // The month of a table restore is chosen later, in step 6, so the diskette is asked for by
    // mask and not by one name.
    if (manipRunIn(code, {104, 114, 124})) wanted = "MZIN*.ZIP";
    if (manipRunIn(code, {107, 117, 127})) wanted = "MZOU*.ZIP";
    // Of the other diskette restores, 152 follows below with its own archive name, and 108 waits
    // for step 8, when its name is known.
    if (manipRunIn(code, {102, 103, 104, 105, 107, 133, 183, 184}) && !core::PrepareFloppy(letter, false, false, wanted))
      return false;
  }
  if (code == 152 && !core::PrepareFloppy(letter, false, false, BackupArchiveNameOf(code, p))) return false;
  int groups = 0;
  if (is_table_restore(code)) {
    step("Výběr kombinací obnovy tabulek", 5);
    if (!choices().table_groups || !choices().table_groups(groups)) return false;
  }

  step("Zadání měsíce", 6);
  int request_month = month;
  if (is_table_restore(code)) {
    std::uint8_t chosen = 0;
    if (!choose_table_month(code, month, year, chosen)) return false;
    request_month = chosen;
  }

  step("Poskládání názvu zip souboru", 7);
  // request_month differs from the period's month only for a table restore from another month. The
  // tax restores lie in the range of restores as well, so the next line replaces their name with
  // the one used for the backup.
  s.ArchiveName = restores(code) ? RestoreArchiveName(code, request_month, year) : BackupArchiveNameOf(code, p);
  if (manipRunIn(code, {152, 162, 172})) s.ArchiveName = BackupArchiveNameOf(code, p);
  // Counts up to the first free number of the day, so earlier copies are kept: with 001 and 002
  // present the new one gets 003. The count ends at 999.
  if (manipRunIn(code, {204, 224})) {
    const std::string period = "MZIN" + two(month) + two(year % 100) + ".ZIP";
    const std::string prefix = "BACK_" + core::TodayText("RRRRMMDD") + "_";
    int n = 1;
    while (n < 999 && fs::exists(core::NativePath(s.BackupFolder) + prefix + core::IntToStrPadLeft("0", n, 3) +
                                 "_" + period))
      ++n;
    s.ArchiveName = prefix + core::IntToStrPadLeft("0", n, 3) + "_" + period;
  }
  // Has to follow the naming, since it looks for exactly this file, and to precede the restore,
  // which reads from BackupFolder.
  if (restores(code)) find_earlier_archive(s.ArchiveName);

  step("Manipulace s disketou #2", 8);
  bool to_diskette = false, to_medium = false;
  if (code == 2) {
    if (!AskDisketteForCopy(s.ArchiveName, r)) return false;
    if (!core::PrepareFloppy(letter, false, true, s.BackupFolder + s.ArchiveName)) return false;
  } else if (is_combined(code)) {
    int c = code;
    if ((between(c, 24, 27) || between(c, 234, 237)) && !AskDisketteForCopy(s.ArchiveName, r)) {
      const bool plain = c < 200;
      const std::string text = plain ? "Chcete pokračovat kopií na záložní disk?"
                                     : "Chcete pokračovat kopií na jiné médium a záložní disk?";
      if (!yes("Pokračovat?", text, Answer::Yes)) return false;
      // Going on without the diskette lowers both the local code and the request: 24 becomes the
      // plain disk backup 4, and 234 becomes 34, which still has its medium.
      c -= plain ? 20 : 200;
      r.Code = static_cast<std::uint16_t>(c);
    }
    if (between(c, 24, 27) || between(c, 234, 237)) {
      to_diskette = true;
      const std::string file = (c == 24 || c == 234) ? std::string() : s.DisketteRoot + s.ArchiveName;
      if (!core::PrepareFloppy(letter, false, true, file)) {
        core::InformOk("Na disketu zrušeno", "Kopie na disketu zrušena uživatelem,\rpokračujeme na záložní disk");
        // A cancelled diskette leaves the code alone; the flag alone keeps it out of the call to
        // BackupPeriodData.
        to_diskette = false;
      }
    }
    to_medium = (between(c, 34, 37) || between(c, 234, 237)) && !s.MediumFolder.empty();
  } else if (code == 108) {
    if (!core::PrepareFloppy(letter, false, false, s.BackupFolder + s.ArchiveName)) return false;
  }

  step("Vlastní kopie, obnova", 9);
  // Read again, because step 8 may have taken the diskette out of the code.
  const int c = r.Code;
  // A picture of the company record as it was before the restore, handed to RestorePeriod.
  std::array<std::uint8_t, params::kParamRecordSize> before{};
  r.Params->StoreRecordToBuffer(before);
  try {
    const bool ask = r.AskOverwrite;
    if (c == 2) return BackupPeriodData(bar, c, false, true, false, 0, ask);
    if (c == 3) return BackupPeriodData(bar, c, false, false, true, 0, ask);
    if (manipRunIn(c, {4, 204, 224})) return BackupPeriodData(bar, c, true, false, false, 0, ask);
    if (c == 5 || c == 7) return BackupPeriodData(bar, c, true, false, false, c == 5 ? 1 : 2, ask);
    if (c == 8 || c == 9) {
      // The separator is needed because BackupPeriodData appends the archive name directly to the
      // folder.
      s.BackupFolder = with_slash(r.TargetFolder);
      return BackupPeriodData(bar, c, true, false, false, 0, ask);
    }
    // The last digit picks the content: 234 gives kind 0, 235 kind 1 and 237 kind 2. Codes ending
    // in 6 go to BackupPersonnelComplete instead.
    if (is_combined(c) && c % 10 != 6) {
      const int kind = c % 10 == 4 ? 0 : c % 10 == 5 ? 1 : 2;
      return BackupPeriodData(bar, c, true, to_diskette, to_medium, kind, ask);
    }
    if (manipRunIn(c, {6, 26, 36, 236})) return BackupPersonnelComplete(c, ask);
    if (manipRunIn(c, {102, 105, 108, 112, 115, 118, 122, 125, 128, 152, 162, 172})) {
      bool keep = false;
      // The restore makes the company record's fix-ups itself, as a step
      // of its own journal.
      return RestorePeriod(bar, c, before, keep);
    }
    if (manipRunIn(c, {103, 113, 123, 133, 143, 153})) return RestoreWageLists(bar);
    if (is_table_restore(c)) return RestoreTables(bar, groups);
    if (manipRunIn(c, {163, 164, 173, 174, 183, 184})) return RestoreUserSettings(bar);
  } catch (const std::exception&) {
    return false;
  }
  // Reached by a code that none of the cases above takes.
  return false;
}

Type_ManipParam_obj::Type_ManipParam_obj() = default;

Type_ManipParam_obj::~Type_ManipParam_obj() {
  // Code 244 never released the parameters, and a request without Params, such as the nested one
  // after its reset, must not load them. Otherwise they are read anew from the file, so a restored
  // record takes effect. No exception may leave a destructor, hence the catch.
  if (Code == 244 || !Params) return;
  try {
    (void)params::SetCompanyParams(params::TParam::Create());
  } catch (const std::exception&) {
    // The parameter file could not be read again; the next user of the
    // parameters opens it and reports what is wrong.
  }
}

// Code 244 leaves the program's parameters loaded and gets no copy. For other codes the record is
// copied before the program-wide object is released; in the reverse order there would be nothing
// to copy from. Call it before Run, which returns false without Params.
void Type_ManipParam_obj::Prepare(std::uint16_t code, bool ask_overwrite, const std::string& target_folder) {
  Code = code;
  AskOverwrite = ask_overwrite;
  TargetFolder = target_folder;
  if (code == 244) return;
  std::array<std::uint8_t, params::kParamRecordSize> record{};
  params::CompanyParams().StoreRecordToBuffer(record);
  Params = params::Type_Param_obj::CreateFromBuffer(record);
  (void)params::SetCompanyParams(nullptr);
}

bool Type_ManipParam_obj::Run() {
  platform::DialogHost& host = platform::dialog_host();
  const int handle = host.progress_begin("Archív", 0, 20);
  // Positions run on one scale from 0 to 20: RunMaintenance reports 1 to 9, the period backup 10
  // to 17, and Run closes with 20.
  const auto bar = [&](std::string_view text, int position) {
    host.progress_step(handle, std::string(text), position);
  };
  bool ok = false;
  // RunMaintenance turns standard exceptions of the backup and restore routines into false, but
  // the steps before them can still throw. The progress display must be closed before such an
  // exception goes on to the caller.
  try {
    ok = RunMaintenance(bar, *this);
  } catch (...) {
    host.progress_step(handle, "Nedokončeno nebo zrušeno", 20);
    host.progress_end(handle);
    throw;
  }
  host.progress_step(handle, ok ? "OK" : "Nedokončeno nebo zrušeno", 20);
  host.progress_end(handle);
  return ok;
}

}  // namespace pel::services
