/*
 * Writes a folder for each workplace with the name files, the parameters, the tariff table and an
 * index of its employees, and reports the steps as protocol lines. ExportWorkplaces groups the
 * department entries, then takes the workplaces one by one and has BuildWorkplaceIndexFile write
 * the index last, when the copies have succeeded. A workplace that fails is reported and passed
 * over, and the export goes on and returns false at the end. MZ_PARAM.DTA in the period folder is
 * shared by all of them: it is stamped with the workplace number right before it is copied.
 */
#include "worktickets/workplaces/workplace_export.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <system_error>

#include "core/text/S_STR.h"

namespace pel::worktickets {

namespace fs = std::filesystem;

namespace {

// An empty name stays empty and does not turn into the root folder; ExportWorkplaces relies on
// that when it tests the folder the user gave.
std::string FolderWithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// Workplace 3 gives 03, so folder and index names have the same width for one and two digits.
std::string LastTwoDigitsText(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n % 100);
  return buf;
}

// Replaces an existing target. A failure comes back as false and not as an exception, and the
// caller decides whether it matters.
bool CopyInto(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  return !ec;
}

void RemoveQuietly(const std::string& folder) {
  std::error_code ec;
  fs::remove_all(folder, ec);
}

}  // namespace

// An entry is two characters of workplace, one separator and the department. It is compared with
// the last group only, so entries of one workplace have to stand next to each other in the list.
std::vector<std::pair<std::string, std::string>> GroupDepartmentsByWorkplace(const std::vector<std::string>& entries) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& e : entries) {
    // substr(3) throws on a text shorter than 3. An entry of exactly 3, such as "12=", passes and
    // gives "<>", which matches no department number.
    if (e.size() < 3) continue;
    const std::string key = e.substr(0, 2);
    const std::string department = "<" + core::TrimSpaces(e.substr(3)) + ">";
    if (!out.empty() && out.back().first == key) {
      out.back().second += "," + department;
    } else {
      out.emplace_back(key, department);
    }
  }
  return out;
}

// Picks the employees whose department is in the bracketed list and writes them to path. Without
// departments it returns false and leaves the file alone.
bool BuildWorkplaceIndexFile(const std::string& path, const std::vector<TWorkplaceEmployee>& employees,
                             const std::string& departments, std::vector<TExportLine>& protocol) {
  if (departments.empty()) return false;
  TExtObjectListDazudNda list;
  // The old records are dropped at once, but the load comes first because SaveAll takes no path:
  // the list knows its file from here.
  list.LoadIndexFile(path);
  list.Records().clear();
  int k = 0;
  for (const auto& e : employees) {
    if (departments.find("<" + std::to_string(e.Department) + ">") == std::string::npos) continue;
    // Counted before the check for acceptance, so IndexPosition agrees with the number shown in
    // the protocol and has gaps where employees were refused.
    ++k;
    protocol.push_back({std::to_string(k) + ") " + e.FullName + " Idzam: " + std::to_string(e.EmployeeId), ' '});
    if (!e.Accepted) {
      protocol.push_back({e.Message, 'R'});
      continue;
    }
    Type_DazudNdx_obj r = e.Record;
    r.IndexPosition = static_cast<std::uint16_t>(k);
    list.Records().push_back(r);
    if (!e.Message.empty()) protocol.push_back({e.Message, ' '});
  }
  if (list.SaveAll()) {
    std::error_code ec;
    // A .dtx next to the index belongs to the former content, so it goes once the new index is
    // saved.
    fs::remove(fs::path(path).replace_extension(".dtx"), ec);
  }
  // What was written, read back from the file: the protocol shows the
  // workplace's records as the module will find them.
  TExtObjectListDazudNda saved;
  saved.LoadIndexFile(path);
  for (std::string& line : saved.DumpAsText()) protocol.push_back({std::move(line), ' '});
  return true;
}

bool ExportWorkplaces(const TWorkplaceExport& source, std::string folder, std::vector<TExportLine>& protocol) {
  folder = FolderWithSlash(folder);
  protocol.push_back({"Zahájen export", 'B'});
  protocol.push_back({"Výstupní adresář(disk) :" + folder, ' '});
  const auto workplaces = GroupDepartmentsByWorkplace(source.WorkplaceDepartments);
  if (workplaces.empty()) {
    protocol.push_back({"Není nalezena žádná položka pro export.- Export ukončen", 'E'});
    return false;
  }
  protocol.push_back({"Počet pracovišť : " + std::to_string(workplaces.size()), ' '});
  const std::string data = FolderWithSlash(source.PeriodDataFolder);
  bool failed = false;
  // Changes only when a workplace is finished, so the callback gets -1 as long as none is.
  int last = -1;
  std::string last_folder;
  for (std::size_t i = 0; i < workplaces.size(); ++i) {
    // The key may have a leading blank: " 3" is trimmed and gives 3.
    const int n = std::atoi(core::TrimSpaces(workplaces[i].first).c_str());
    if (i > 0 && source.AskNextFolder) {
      std::string asked = folder;
      // The callback may change asked. If it returns false the export ends here, and the folders
      // already finished stay.
      if (!source.AskNextFolder(asked, last)) {
        protocol.push_back({"Export přerušen", 'E'});
        return false;
      }
      asked = FolderWithSlash(core::TrimSpaces(asked));
      if (asked != folder) {
        std::error_code ec;
        // is_directory is asked first because create_directories also returns false for a folder
        // that exists.
        if (asked.empty() || (!fs::is_directory(asked, ec) && !fs::create_directories(asked, ec))) {
          protocol.push_back({"Nelze přejít do adresáře :" + asked + " - pracoviště : " + std::to_string(n) +
                                  " nebude exportováno.",
                              'R'});
          failed = true;
          continue;
        }
        folder = asked;
        protocol.push_back({"Výstupní adresář(disk) :" + folder, ' '});
      }
    }
    protocol.push_back({"Pracoviště : " + std::to_string(n), ' '});
    const std::string w = folder + "Dazud" + LastTwoDigitsText(n) + "/";
    last_folder = w;
    std::error_code ec;
    // The old folder is removed whole, so no file of a former export mixes with the new ones.
    if (fs::exists(w, ec)) {
      fs::remove_all(w, ec);
      if (ec || fs::exists(w)) {
        protocol.push_back({"Nelze smazat původní adresář :" + w + " - pracoviště : " + std::to_string(n) +
                                " nebude exportováno.",
                            'R'});
        failed = true;
        continue;
      }
    }
    if (!fs::create_directories(w, ec) || ec) {
      protocol.push_back(
          {"Nelze založit adresář :" + w + " - pracoviště : " + std::to_string(n) + " nebude exportováno.", 'R'});
      failed = true;
      continue;
    }
    bool copies_failed = false;
    // The second file is tried even if the first fails, so the protocol names each one that could
    // not be copied.
    for (const char* name : {"MZ_NAZUT.DTA", "MZ_NAZMZ.DTA"}) {
      if (!CopyInto(data + name, w + name)) {
        protocol.push_back({"Nelze provést kopii souboru :" + data + name + " nebude exportován.", 'R'});
        copies_failed = true;
      }
    }
    try {
      // No callback, a false result and an exception all end in the same message below. The stamp
      // has to come before the copy, or the folder would get the number of the workplace before.
      if (!source.StampWorkplace || !source.StampWorkplace(n)) throw std::runtime_error("parameters");
      if (!CopyInto(data + "MZ_PARAM.DTA", w + "HMZ_PARA.DTA")) {
        protocol.push_back({"Nelze provést kopii souboru :" + data + "MZ_PARAM.DTA nebude exportován.", 'R'});
        copies_failed = true;
      }
    } catch (const std::exception&) {
      protocol.push_back(
          {"Nelze zapsat pracoviště do parametrů...soubor:" + data + "MZ_PARAM.DTA nebude exportován.", 'R'});
      copies_failed = true;
    }
    (void)CopyInto(source.TariffTablePath, w + "MZ_TARIF.TAB");
    // A tariff table that could not be copied is not counted here. Any other failed copy removes
    // the folder, so no partly filled one is left to be taken for a finished export.
    if (copies_failed) {
      RemoveQuietly(w);
      failed = true;
      continue;
    }
    const std::string index = "Hmz_mz" + LastTwoDigitsText(n) + ".dta";
    // The index also goes back to the period folder, under a name that differs for each workplace.
    if (BuildWorkplaceIndexFile(w + index, source.Employees, workplaces[i].second, protocol)) {
      (void)CopyInto(w + index, data + index);
      const std::string dtx = fs::path(index).replace_extension(".dtx").string();
      if (fs::exists(w + dtx, ec)) (void)CopyInto(w + dtx, data + dtx);
    }
    last = n;
  }
  // The period folder gets the parameters of the last workplace tried. If that one failed, its
  // folder is gone and the period keeps the HMZ_PARA.DTA it had.
  if (!last_folder.empty() && fs::exists(last_folder + "HMZ_PARA.DTA")) {
    (void)CopyInto(last_folder + "HMZ_PARA.DTA", data + "HMZ_PARA.DTA");
  }
  protocol.push_back(failed ? TExportLine{"Export s chybou ukončen....opravte si a proveďte export znovu.", 'E'}
                            : TExportLine{"Export ukončen", 'F'});
  return !failed;
}

}  // namespace pel::worktickets
