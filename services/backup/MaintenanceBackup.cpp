// The payroll backup of a period and the personnel archive it carries.
#include <algorithm>
#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/archive/zip_helpers.h"
#include "core/codepages/code_pages.h"
#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/company/ParamLayout.h"
#include "params/company/TParamStream.h"
#include "platform/dialogs/dialog_host.h"
#include "services/backup/PayrollMaintenance.h"
#include "services/backup/archive_settings.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

void info(const std::string& text) { platform::show_message("Info", text, 'I'); }

const std::string kClosing = "Alespoň jedna z požadovaných záloh byla v pořádku vytvořena.\rPokračujeme dále.";

class PathList {
 public:
  // An optional mask that matches no file at the moment it is added is left out of the list. With
  // optional false the item goes in untested; the callers use that for archives they have just
  // found or built themselves.
  void add(const std::string& mask, bool optional = true) {
    if (optional && !core::FileMaskExists(mask)) return;
    items_.push_back(mask);
  }
  // Joins the items with "\r" in the order they were added, with none at the end. leave_out drops
  // an item on an exact match of the whole string, so it has to be the very string once given to
  // add: items A, B and C without B give "A\rC". An empty leave_out keeps the full list.
  [[nodiscard]] std::string text(const std::string& leave_out = {}) const {
    std::string out;
    for (const std::string& item : items_) {
      if (!leave_out.empty() && item == leave_out) continue;
      if (!out.empty()) out += "\r";
      out += item;
    }
    return out;
  }
  [[nodiscard]] bool empty() const { return items_.empty(); }

 private:
  std::vector<std::string> items_;
};

// The settings files of the shared program folder that hold keys or
// passwords: the archive passwords, the cipher keys, the enciphered proxy,
// portal and cloud passwords, the password salt.
bool holds_secrets(const std::string& name) {
  // The whole name is compared in upper case, so Cipher.ini is held back just as CIPHER.INI is. A
  // new settings file with keys has to be entered here, or add_settings_without_secrets will list
  // it for the anonymised copy.
  const std::string upper = core::utf8_upper(name);
  return upper == "ARCHIV.INI" || upper == "CIPHER.INI" || upper == "REFRESKO.INI" || upper == "PASSWORD.INI";
}

// Lists the .ini files one by one, since a single *.ini mask could not pass over the names
// holds_secrets knows. The folder needs its closing separator, because the file name is appended
// to it directly.
void add_settings_without_secrets(PathList& list, const std::string& folder) {
  std::error_code ec;
  std::vector<std::string> names;
  // A folder that cannot be opened sets ec and gives an empty range, so nothing is added and the
  // opening throws nothing.
  for (const auto& e : fs::directory_iterator(core::NativePath(folder), ec)) {
    const std::string name = e.path().filename().string();
    // The length test has to stand before substr: for a name of three characters size() - 4 would
    // wrap around to a huge position and substr would throw.
    if (!e.is_regular_file(ec) || name.size() < 4 || core::utf8_upper(name.substr(name.size() - 4)) != ".INI" ||
        holds_secrets(name))
      continue;
    names.push_back(name);
  }
  // directory_iterator promises no order; sorting gives the same list for the same set of files.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) list.add(folder + name);
}

// An empty folder, such as a target that was not set, counts as not having the file.
bool exists_in(const std::string& folder, const std::string& name) {
  return !folder.empty() && fs::exists(core::NativePath(folder) + name);
}

// The company a parameter record names: its name, company ID and division.
std::string company_of(std::span<const std::uint8_t> file_record) {
  // The record comes in the layout of the file and is converted first, because the item offsets
  // apply to the memory layout. The finished text, for example "Firma (IČ 12345678, divize 0)", is
  // both shown to the user and compared by may_overwrite, so a change in name, ID or division
  // makes two records count as different companies.
  std::array<std::uint8_t, params::kParamRecordSize> mem{};
  params::ConvertFileToMemory(file_record, mem);
  return core::TrimSpaces(core::ToUtf8(core::CodeTable::Windows1250, params::MemText(mem, params::item::P001))) +
         " (IČ " + core::IntToString(params::MemI32(mem, params::item::P002)) + ", divize " +
         core::IntToString(params::MemU8(mem, params::item::Q005)) + ")";
}

// The company whose backup an archive holds, as the parameter file packed
// in it names it; empty when it holds none or cannot be read.
std::string company_in_archive(const std::string& archive, const std::string& password) {
  // An exception while opening or reading the archive ends in the same empty text as an entry that
  // is too short. The caller therefore learns that the holder is unknown, not why.
  try {
    core::TKovraUnZipper unzipper(archive);
    unzipper.set_password(password);
    const std::vector<std::uint8_t> bytes = unzipper.read_entry("MZ_PARAM.DTA", false);
    // first() requires at least that many bytes, so the size is checked before it. A longer entry
    // is accepted and its first record is used.
    if (bytes.size() < params::kParamFileRecordSize) return {};
    return company_of(std::span<const std::uint8_t>(bytes).first(params::kParamFileRecordSize));
  } catch (const std::exception&) {
    return {};
  }
}

// The company being backed up, as its period's parameter file names it.
std::string company_backed_up() {
  // Reads record 0 of the current period's parameter file. On failure the empty result takes the
  // comparison of companies out of may_overwrite, but its question is still asked.
  try {
    std::array<std::uint8_t, params::kParamFileRecordSize> file{};
    const auto stream = params::TParamStream::CreateForRead(base::StartParams().GetParamFilePath());
    if (!stream->ReadRawRecord(file, 0)) return {};
    return company_of(file);
  } catch (const std::exception&) {
    return {};
  }
}

// Whether an archive of the name already in one of the folders may be
// written over. The question names the company each existing archive
// holds: in a folder two companies share, the archive of the month may be
// the other company's backup.
bool may_overwrite(const std::vector<std::string>& folders, const std::string& name, const std::string& password) {
  // Gathers one line for each folder that already has the file and then asks a single question, so
  // one Yes covers them all. The password opens the existing archives to find their company.
  std::string holders;
  bool found = false;
  const std::string own = company_backed_up();
  for (const std::string& folder : folders) {
    if (!exists_in(folder, name)) continue;
    found = true;
    const std::string archive = core::NativePath(folder) + name;
    const std::string holder = company_in_archive(archive, password);
    // The order of the cases matters: an unknown holder is reported as such before any comparison.
    // When the company being backed up is itself unknown, the archive's holder is just named,
    // without the warning about another company.
    if (holder.empty()) {
      holders += "Soubor " + archive + " neobsahuje parametry firmy, nelze zjistit, čí zálohu obsahuje.\r";
    } else if (!own.empty() && holder != own) {
      holders += "Soubor " + archive + " obsahuje zálohu JINÉ FIRMY: " + holder + "\r" +
                 "(zálohujete firmu " + own + ")\r";
    } else {
      holders += "Soubor " + archive + " obsahuje zálohu firmy " + holder + "\r";
    }
  }
  // With no such file in any of the folders there is nothing to ask, and the backup may go on.
  if (!found) return true;
  return core::InformYesNo("Přepsat archívní soubor?",
                           "V některých složkách, do kterých archivujete, již soubor " + name + " existuje\r" +
                               holders + "Chcete jej přepsat aktuální verzí dat?",
                           true) == core::mrYes;
}

// A folder on a fixed disk; native folders count as such.
bool on_fixed_drive(const std::string& folder) {
  // Just a path that starts with a letter and a colon has its drive type looked up. A network path
  // such as \\server\share has no colon in second place and so counts as fixed.
  if (folder.size() >= 2 && folder[1] == ':') return core::DriveTypeOf(folder[0]) == 3;
  return true;
}

// Replaces an existing target. A failed copy comes back as false through ec instead of an
// exception, which lets the callers decide whether it ends the backup or merely costs one target.
bool copy_over(const std::string& source, const std::string& target) {
  std::error_code ec;
  fs::copy_file(core::NativePath(source), core::NativePath(target), fs::copy_options::overwrite_existing, ec);
  return !ec;
}

// "MZARCH.ZIP"/"PEARCH.ZIP": the module's copy when it exists, else a new
// packing of the archive folder, kept in the module folder for next time.
bool add_precompressed(PathList& list, const std::string& module_dir, const std::string& archive_dir,
                       const std::string& name, const std::string& text, const TManipBar& bar, bool reuse) {
  // The module's copy is taken as it stands, without a look at the archive folder. Files added to
  // that folder later reach the backup once the copy in the module folder is gone and a new one is
  // packed.
  if (reuse && exists_in(module_dir, name)) {
    list.add(module_dir + name, false);
    return true;
  }
  if (bar) bar(text, 12);
  const std::string temp = base::StartParams().GetTempDir() + name;
  if (!core::FileMaskExists(archive_dir + "*.*")) return true;  // nothing archived yet
  if (!core::ZipFiles(temp, archive_dir + "*.*", false, false, false, "")) return false;
  (void)copy_over(temp, module_dir + name);
  // The list takes the temp file, not the module's copy, so a failed copy to the module folder
  // does not harm this backup; the packing is then simply repeated next time.
  list.add(temp, false);
  return true;
}

}  // namespace

// PERS.ZIP is packed in the temp folder first and then copied to the personnel folder. True tells
// that the packing succeeded; the result of the copy is not part of the answer.
bool BuildPersonnelZip(bool with_employee_folder) {
  auto& sp = base::StartParams();
  PathList list;
  // BackupPersonnelComplete leaves the employee folder out when a diskette is among the targets;
  // BackupPeriodData asks for it whenever it has to build the archive.
  if (with_employee_folder) list.add(sp.GetPersonnelIdDir() + "*.*");
  list.add(sp.GetModuleDataDir(2) + "*.dta");
  list.add(sp.GetModuleTabDir(2, false) + "*.tab");
  const std::string temp = sp.GetTempDir() + "PERS.ZIP";
  if (!core::ZipFiles(temp, list.text(), false, true, false, "")) return false;
  std::error_code ec;
  // The personnel folder may not exist yet. An existing one is no error, and a failure goes to ec
  // rather than out of the function.
  fs::create_directories(core::NativePath(sp.GetPersonnelDir()), ec);
  (void)copy_over(temp, sp.GetPersonnelDir() + "PERS.ZIP");
  return true;
}

// Builds one archive and copies it to the remaining targets. RunMaintenance must have set the
// folders and the archive name in ManipState before. Kind 1 takes the tax files RZ*.DTA, kind 2 a
// single one of them, kind 0 the full period. False means that a check, a packing or the copy to
// the disk failed; a failed further copy to medium or diskette is shown to the user and the result
// stays true.
bool BackupPeriodData(const TManipBar& bar, int code, bool to_disk, bool to_diskette, bool to_medium, int kind,
                      bool ask_overwrite) {
  const auto step = [&](const std::string& text, int position) {
    if (bar) bar(text, position);
  };
  // Without this check the choice of the build folder below would fall through to the diskette
  // root for a request with no target at all.
  if (!to_disk && !to_diskette && !to_medium) {
    (void)core::InformOk("Interní chyba",
                         "Interní chyba: Požadavek záloha na disk [NE],\rna disketu [NE], na jiné médium [NE]\r"
                         "Kontaktujte naši firmu");
    return false;
  }
  auto& sp = base::StartParams();
  const TManipState st = ManipState();
  const bool anonymous = sp.GetRunMode() == 3;
  // Code 8 (a folder the user chose) and anonymised copies take the second
  // password; the diskette's smaller archive takes the same one as the rest.
  const ArchiveSettings& settings = GetArchiveSettings();
  const std::string password = (code == 8 || anonymous) ? settings.alternate_password : settings.period_password;
  if (password.empty()) {
    // Never a password every installation knows: the backup waits for the
    // installation's own.
    (void)core::InformOk("Chyba", "Zálohu " + st.ArchiveName +
                                      " nelze vytvořit: instalace nemá vlastní heslo záloh (PeriodPassword v souboru " +
                                      ArchiveSettingsPath() + ").\rHeslo vytváří instalace programu (Halvex).");
    return false;
  }
  step("Dotazy", 10);
  if (ask_overwrite) {
    std::vector<std::string> folders;
    if (to_disk) folders.push_back(st.BackupFolder);
    if (to_medium) folders.push_back(st.MediumFolder);
    if (to_diskette) folders.push_back(st.DisketteRoot);
    // A refusal ends with true, so Run closes the progress bar with "OK" and not as unfinished. No
    // archive has been written by this point.
    if (!may_overwrite(folders, st.ArchiveName, password)) return true;
  }

  step("Sestavení seznamů souborů", 11);
  PathList list;
  const std::string rz = sp.GetTaxReconciliationDir();
  if (kind == 1) {
    list.add(rz + "RZ*.DTA");
  } else if (kind == 2) {
    // The last two digits of the processing year go into the name: 2025 gives RZ25RD.DTA.
    list.add(rz + "RZ" + std::to_string(base::kProcessingYear % 100) + "RD.DTA");
  } else {
    const std::string data = sp.GetPeriodDataDir(0);
    const std::string payroll = sp.GetPayrollDataDir(true);
    // The presence of HMZ_SES.DTA decides for the whole HMZ_SE*.DTA group.
    if (fs::exists(core::NativePath(data) + "HMZ_SES.DTA")) list.add(data + "HMZ_SE*.DTA");
    list.add(payroll + "MZ_DPN.DTA");
    list.add(payroll + "MZ_IMPZM*.DTA");
    list.add(sp.GetModuleTabDir(3, false) + "*.tab");
    list.add(sp.GetModuleTabDir(5, false) + "*.tab");
    // An anonymised run skips MZARCH.ZIP further down, so these two files of the archive folder
    // are listed singly.
    if (anonymous) {
      list.add(sp.GetArchiveDir() + "MZ_KMARC.DTA");
      list.add(sp.GetArchiveDir() + "MZ_MLMPL.DTA");
    }
    if (anonymous) {
      // The anonymised copy leaves the company: the installation's keys and
      // passwords stay at home.
      add_settings_without_secrets(list, sp.GetGlobalWinDir());
    } else {
      list.add(sp.GetGlobalWinDir() + "*.ini");
    }
    list.add(sp.GetPayrollWinDir() + "VYBER.DAT");
    list.add(sp.GetLogDir(true, 0) + "GDPRLOG.DTA");
    list.add(sp.GetLogDir(false, 0) + "FIRMLOG.DTA");
    const std::string tab = sp.GetPeriodTabDir(true);
    for (const std::string& mask : {data + "*.dta", data + "*.dat", rz + "*.dta", tab + "*.tab",
                                    tab + "MZ_EdUcPol.DTA", tab + "MZ_EdUcPolMzp.DTA", tab + "MZ_UcPohPred.DTA",
                                    tab + "MZ_JMHZ.DTA", tab + "WP_JMHZGuid.TAB"})
      list.add(mask);
  }

  // Keeps the exact string under which the personnel archive is listed, so that the diskette's
  // list can leave it out. It stays empty when that archive is not part of the backup.
  std::string pers_item;
  if (kind == 0) {
    if (!anonymous) {
      if (!add_precompressed(list, sp.GetModuleDir(0), sp.GetArchiveDir(), "MZARCH.ZIP",
                             "Pre-komprimace dodatečných MzArch souborů", bar, true) ||
          !add_precompressed(list, sp.GetPersonnelModuleDir(), sp.GetPersonnelArchiveDir(), "PEARCH.ZIP",
                             "Pre-komprimace dodatečných PeArch souborů", bar, true))
        return false;
    }
    // A backup to diskette alone does not carry the personnel archive, nor does code 204.
    if (code != 204 && (to_disk || to_medium)) {
      // A PERS.ZIP already in the personnel folder goes in as it is. It is packed anew when there
      // is none, and for an anonymised copy.
      if (!anonymous && exists_in(sp.GetPersonnelDir(), "PERS.ZIP")) {
        pers_item = sp.GetPersonnelDir() + "PERS.ZIP";
      } else {
        step("Pre-komprimace dodatečných PERS souborů", 12);
        if (!BuildPersonnelZip(true)) return false;
        pers_item = sp.GetTempDir() + "PERS.ZIP";
      }
      list.add(pers_item, false);
    }
  }

  const std::string temp_zip = sp.GetTempDir() + "MZDY.ZIP";
  // When the backup folder is not on a fixed drive and a second target will take a plain copy, the
  // archive is built in the temp folder and copied from there to both. The diskette counts here
  // only without a personnel archive, because otherwise it gets a packing of its own. With the
  // disk as sole target the archive is built right in the backup folder.
  const bool in_temp =
      to_disk && !on_fixed_drive(st.BackupFolder) && (to_medium || (to_diskette && pers_item.empty()));
  const std::string built_folder = to_disk ? (in_temp ? sp.GetTempDir() : st.BackupFolder)
                                   : to_medium ? st.MediumFolder
                                               : st.DisketteRoot;
  const std::string built_name = in_temp ? "MZDY.ZIP" : st.ArchiveName;
  const std::string built = core::NativePath(built_folder) + built_name;
  std::vector<std::string> written;
  // From here on the function leaves through finish, which removes the temp archive; that it may
  // never have been built is no error for remove. The closing message is held back for codes 8, 9,
  // 204 and 224 and for anonymised copies.
  const auto finish = [&](bool ok) {
    std::error_code ec;
    fs::remove(core::NativePath(temp_zip), ec);
    step("Kopie dat - závěr", 17);
    if (ok && !written.empty() && code != 8 && code != 9 && code != 204 && code != 224 && !anonymous) {
      std::string text;
      for (const std::string& w : written) text += w + "\r";
      info(text + "\r" + "V pořádku vytvořeno");
    }
    return ok;
  };

  step("Komprimace souborů", 13);
  // The passwords are compared by value, not by code: a code 8 backup whose alternate password
  // equals the period password carries the mark as well.
  const std::string_view mark = password == settings.period_password ? core::kInstallationKeyComment : "";
  if (!core::ArchiveFilesWithOverwriteCheck(built_folder, built_name, list.text(), 2, password, mark))
    return finish(false);
  const std::string disk_target = core::NativePath(st.BackupFolder) + st.ArchiveName;
  if (to_disk) {
    if (in_temp) {
      step("Kopie zkomprimovaného souboru na disk", 14);
      // The disk is the main target, so failing to reach it fails the backup and the medium and
      // diskette are not tried.
      if (!copy_over(built, disk_target)) {
        (void)core::InformOk("Chyba", "Soubor " + sp.GetTempDir() + "MZDY.ZIP" + "byl v pořádku vytvořen,\r" +
                                          "ale nepodařilo se jej zkopírovat do cílového umístění\r" + disk_target);
        return finish(false);
      }
    }
    written.push_back(disk_target);
  } else {
    written.push_back(built);
  }
  bool medium_failed = false;
  // When the medium is wanted without the disk, the archive was built there already and no copy is
  // needed.
  if (to_medium && to_disk) {
    step("Kopie zkomprimovaného souboru na médium", 15);
    const std::string target = core::NativePath(st.MediumFolder) + st.ArchiveName;
    if (copy_over(built, target)) {
      written.push_back(target);
    } else {
      medium_failed = true;
      info("Soubor " + built + " v pořádku vytvořen,\r" + "avšak na jiné médium se nezkopíroval: " + target + "\r" +
           kClosing);
    }
    if (!to_diskette) return finish(true);
  }
  if (to_diskette && (to_disk || to_medium)) {
    const std::string target = core::NativePath(st.DisketteRoot) + st.ArchiveName;
    step(pers_item.empty() ? "Kopie zkomprimovaného souboru na disketu" : "Komprimování souborů na disketu", 16);
    // The diskette's archive is packed again from the same list without the personnel archive,
    // under the same password and mark. Without a personnel archive the built file is copied
    // unchanged.
    if (!pers_item.empty()) {
      if (core::ArchiveFilesWithOverwriteCheck(st.DisketteRoot, st.ArchiveName, list.text(pers_item), 2, password,
                                               mark))
        written.push_back(target);
      else
        info("Soubor " + target + " se nepodařilo vytvořit,\r" +
             "Alespoň jedna z požadovaných záloh byla ale v pořádku vytvořena.\rPokračujeme dále.");
    } else if (copy_over(built, target)) {
      written.push_back(target);
    } else {
      info("Soubor " + st.BackupFolder + st.ArchiveName + " v pořádku vytvořen,\r" + " avšak na disketu nezkopírován.\r" +
           kClosing);
    }
  }
  (void)medium_failed;
  return finish(true);
}

// The targets follow from the code: the disk for any code, the diskette for 26 and 236, the medium
// for 36 and 236. They all receive the same PERS.ZIP under the archive name set in ManipState.
bool BackupPersonnelComplete(int code, bool ask_overwrite) {
  auto& sp = base::StartParams();
  const TManipState st = ManipState();
  const bool to_diskette = code == 26 || code == 236;
  const bool to_medium = code == 36 || code == 236;
  if (ask_overwrite) {
    std::vector<std::string> folders{st.BackupFolder};
    if (to_medium) folders.push_back(st.MediumFolder);
    if (to_diskette) folders.push_back(st.DisketteRoot);
    if (!may_overwrite(folders, st.ArchiveName, {})) return true;
  }
  if (!BuildPersonnelZip(!to_diskette)) return false;
  const std::string source = sp.GetPersonnelDir() + "PERS.ZIP";
  std::vector<std::string> written;
  const std::string disk = core::NativePath(st.BackupFolder) + st.ArchiveName;
  // As in the period backup, failing on the disk ends the work, while the later targets just
  // report their failure.
  if (!copy_over(source, disk)) {
    info("Soubor " + source + " v pořádku vytvořen,\r" + "avšak na záložní cestu se nezkopíroval: " + disk);
    return false;
  }
  written.push_back(disk);
  // Lists what was really written and returns true, since the disk copy exists whenever this is
  // reached.
  const auto report = [&] {
    std::string text;
    for (const std::string& w : written) text += w + "\r";
    info(text + "\r" + "V pořádku vytvořeno");
    return true;
  };
  if (to_medium) {
    const std::string target = core::NativePath(st.MediumFolder) + st.ArchiveName;
    if (copy_over(source, target)) {
      written.push_back(target);
    } else {
      info("Soubor " + source + " v pořádku vytvořen,\r" + "avšak na jiné médium se nezkopíroval: " + target + "\r" +
           kClosing);
      // With a diskette still to come the work goes on after the failed medium; otherwise the
      // report is due now.
      if (!to_diskette) return report();
    }
  }
  if (to_diskette) {
    const std::string target = core::NativePath(st.DisketteRoot) + st.ArchiveName;
    if (copy_over(source, target))
      written.push_back(target);
    else
      info("Soubor " + source + " v pořádku vytvořen,\r" + "avšak na disketu se nezkopíroval: " + target + "\r" +
           kClosing);
  }
  return report();
}

}  // namespace pel::services
