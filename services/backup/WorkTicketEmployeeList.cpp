/*
 * Builds a list of personal numbers and names, writes it into the period's data folder and copies
 * it from there to a chosen target. The entries come from the caller or, when none are given, from
 * the master list, and the file name decides between text lines and binary records. Checking the
 * target and copying are separate steps that the caller runs; they report through a message, and
 * the copy also through a code.
 */
#include "services/backup/WorkTicketEmployeeList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/app/message_box.h"
#include "core/codepages/code_pages.h"
#include "core/files/drive_questions.h"
#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"
#include "core/text/S_STR.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "platform/drives/drives.h"
#include "records/layouts/vkmen.h"

namespace pel::services {
namespace {
namespace fs = std::filesystem;

// Kamenický bytes of a UTF-8 text, cut or padded with spaces to the width.
std::string kamenicky_field(const std::string& utf8, std::size_t width) {
  // Cutting after the conversion counts stored bytes and cannot split a character: "Dvořák" takes
  // 8 bytes in UTF-8 but 6 here, so a width of 20 adds 14 spaces.
  std::string bytes = core::FromUtf8(core::CodeTable::Kamenicky, utf8);
  bytes.resize(width, ' ');
  return bytes;
}

std::vector<TMasterListEntry> load_master_list() {
  master::TExtObjectListKmen list;
  // The exception is caught in WriteMasterListFileAs, which turns it into false.
  if (list.LoadWithStatuses({}, 31, true, true, true) != core::LoadResult::Loaded)
    throw std::runtime_error("master list");
  std::vector<TMasterListEntry> entries;
  for (int i = 0; i < list.Count(); ++i) {
    master::Type_Kmen_obj* e = list.RecordAt(i);
    std::string name;
    double value = 0;
    (void)e->GetItemByKey("Jmeno", name, value);
    entries.push_back({e->PersonalNumber(), core::TrimSpaces(name)});
  }
  // A stable sort, so entries with equal numbers keep the order in which they were loaded.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TMasterListEntry& a, const TMasterListEntry& b) { return a.number < b.number; });
  return entries;
}

// "A:" and "B:\" are drives, "D:\X" with its four characters is a folder. The length is tested
// before target[1] is read.
bool is_drive(const std::string& target) {
  return target.size() <= 3 && target.size() >= 2 && target[1] == ':';
}

}  // namespace

std::string MasterListFileName(int p124) { return p124 == 99 ? "SEZNAM.TXT" : "MZ_VKMEN.DTA"; }

std::string BuildMasterListContent(const std::vector<TMasterListEntry>& entries, bool text_format) {
  std::string out;
  for (const TMasterListEntry& e : entries) {
    if (text_format) {
      std::string number = std::to_string(e.number);
      // Without this cut, 6 - number.size() would wrap round to a huge unsigned count. A line is 6
      // + 1 + 20 + 1 = 28 bytes; number 42 starts it with four spaces.
      if (number.size() > 6) number.resize(6);
      out += std::string(6 - number.size(), ' ') + number + ' ' + kamenicky_field(e.name, 20) + '\r';
    } else {
      platform::ByteRecord<vkmen::kSize> entry;
      entry.set(vkmen::NUMBER, e.number);
      std::string name = e.name;
      // Works on the UTF-8 bytes, where a space byte is never part of a longer character.
      std::erase(name, ' ');
      // Every character of the name's field is given: the name padded with
      // spaces (cut to the field when longer).
      entry.set(vkmen::NAME, name + std::string(vkmen::NAME.kWidth, ' '));
      out.append(reinterpret_cast<const char*>(entry.Bytes().data()), entry.Bytes().size());
    }
  }
  return out;
}

bool WriteMasterListFile(const std::vector<TMasterListEntry>* entries) {
  return WriteMasterListFileAs(entries, MasterListFileName(params::CompanyParams().GetParamP124()));
}

bool WriteMasterListFileAs(const std::vector<TMasterListEntry>* entries, const std::string& name) {
  const std::string folder = base::StartParams().GetPeriodDataDir(0);
  const std::string path = folder + name;
  std::error_code ec;
  // The old file goes before the new content is built, so a failed load leaves no list rather than
  // an outdated one.
  if (fs::exists(path) && !fs::remove(path, ec)) {
    core::ShowInfoBox("Kopie nebude vytvořena,\n\rsoubor :" + path + "\n\rnelze smazat.", 'W');
    return false;
  }
  try {
    const std::string content =
        BuildMasterListContent(entries ? *entries : load_master_list(), name == "SEZNAM.TXT");
    // Binary mode matters for the records: in text mode Windows would expand a byte of value 10,
    // as in number 10. A failed open also shows in the state returned below.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.flush();
    return static_cast<bool>(out);
  } catch (const std::exception&) {
    return false;
  }
}

bool CheckCopyTarget(std::string& target, std::string& message) {
  target = core::TrimSpaces(target);
  if (target.empty()) {
    message = "Nevyplněná cesta pro kopii !";
    return false;
  }
  if (is_drive(target)) {
    if (core::GetDriveState(target[0]) == core::kDriveNotReady) {
      message = "Zadaný exportní disk " + target + " nenalezen !";
      return false;
    }
    // A drive is accepted as typed, without an added separator or a created folder.
    return true;
  }
  // A stored folder keeps its own separator.
  if (target.back() != '/' && target.back() != '\\') target += target.find('\\') != std::string::npos ? '\\' : '/';
  // A folder on a drive lies where drives.ini maps the drive; one on a drive
  // the map does not name cannot be made (not a folder "D:" here).
  const std::string native = platform::to_native_path(target);
  std::error_code ec;
  if (!native.empty()) fs::create_directories(native, ec);
  if (native.empty() || !fs::is_directory(native, ec)) {
    message = "Zadanou složku " + target + " nelze vytvořit!";
    return false;
  }
  return true;
}

bool CopyMasterListFileTo(const std::string& folder, const std::string& input_name, const std::string& output_name,
                          std::string& message, int& code) {
  code = 0;
  const std::string source = base::StartParams().GetPeriodDataDir(0) + input_name;
  if (!fs::exists(source)) {
    message = "Vstupní soubor ( " + input_name + " ) nenalezen.";
    code = -1;
    return false;
  }
  const std::string name = core::TrimSpaces(output_name);
  if (name.empty()) {
    message = "Zadejte prosím název výstupního souboru.";
    code = -1;
    return false;
  }
  std::string native = platform::to_native_path(folder);
  if (!native.empty() && native.back() != '/') native += '/';
  std::error_code ec;
  // Paths under four characters, such as "A:\", are drive roots and are not created, in line with
  // the limit in is_drive.
  if (folder.size() >= 4 && !native.empty()) fs::create_directories(native, ec);
  if (native.empty() || (folder.size() >= 4 && !fs::is_directory(native, ec))) {
    message = "Adresář kopie ( " + folder + " ) nelze založit.";
    code = -1;
    return false;
  }
  const std::string target = native + name;
  if (fs::exists(target)) {
    // Any answer but yes, cancel included, ends with code 1 and the existing file kept.
    if (core::InformYesNoCancel("Dotaz", "Soubor se stejným jménem (" + target + ") již existuje,\n\rchcete jej přepsat ?",
                                false) != core::mrYes) {
      message = "Kopie přerušena uživatelem - zakázal nahrazení souboru.";
      code = 1;
      return false;
    }
    // The old copy is removed before the new one is made, so after code -3 it is already gone.
    if (!fs::remove(target, ec)) {
      message = "Nelze nahradit předchozí soubor zálohy : " + target + " .";
      code = -2;
      return false;
    }
  }
  if (!core::CopyFileWithProgress(source, target)) {
    message = target + " nelze zkopírovat.";
    code = -3;
    return false;
  }
  return true;
}

}  // namespace pel::services
