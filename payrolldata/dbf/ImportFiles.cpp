#include "payrolldata/dbf/ImportFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/files/file_utils.h"
#include "core/inform/F_Inform.h"

namespace pel::payrolldata {

namespace fs = std::filesystem;

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

bool StartsWithText(const std::string& name, const std::string& prefix) {
  return name.size() >= prefix.size() && SameText(name.substr(0, prefix.size()), prefix);
}

// Base + "_????????_??????.txt", "?" any character but the dot.
bool IsStampedName(const std::string& name, const std::string& base) {
  const std::string tail = "_????????_??????.txt";
  if (name.size() != base.size() + tail.size()) return false;
  // A "?" of the base stands for any one character but the dot, as in the
  // change files' "MZ_ZMEN_??_????".
  for (std::size_t i = 0; i < base.size(); ++i) {
    const char c = name[i];
    if (base[i] == '?' ? c == '.' : Lower(c) != Lower(base[i])) return false;
  }
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = name[base.size() + i];
    if (tail[i] == '?' ? c == '.' : Lower(c) != tail[i]) return false;
  }
  return true;
}

std::string Numbered(const std::string& base, int number, const std::string& extension) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "_%03d.", number);
  return base + digits + extension;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

Type_ParamDb_obj DefaultExchangeSettings(int list_mode) {
  Type_ParamDb_obj s;
  s.FileKind = 2;
  s.CodePage = list_mode == 2 || list_mode == 6 ? 4 : 1;
  s.FieldSeparator = 1;
  s.RecordSeparator = 1;
  s.DecimalSeparator = 1;
  return s;
}

std::string DataTypeExtension(std::uint8_t file_kind) { return file_kind == 1 ? "DBF" : "TXT"; }

std::string FieldSeparatorText(std::uint8_t code) { return code == 2 ? " " : code == 3 ? "," : ";"; }

std::string RecordSeparatorText(std::uint8_t code) {
  return code == 2 ? " " : code == 3 ? "," : code == 4 ? ";" : "\r\n";
}

char DecimalSeparatorChar(std::uint8_t code) { return code == 2 ? '.' : ','; }

std::optional<std::string> CodePageRefusal(const Type_ParamDb_obj& settings) {
  if (settings.FileKind == 1 && settings.CodePage == 4) return "Pro formát DBF nesmí být kódování Win1250";
  return std::nullopt;
}

std::optional<std::string> SeparatorRefusal(const Type_ParamDb_obj& settings) {
  if (settings.FileKind == 1) return std::nullopt;
  const std::string field = FieldSeparatorText(settings.FieldSeparator);
  const std::string record = RecordSeparatorText(settings.RecordSeparator);
  const std::string decimal(1, DecimalSeparatorChar(settings.DecimalSeparator));
  if (field == record) return "Oddělovač položek a vět nesmí být shodné";
  if (field == decimal) return "Oddělovač položek a desetin nesmí být shodné";
  if (record == decimal) return "Oddělovač vět a desetin nesmí být shodné";
  return std::nullopt;
}

bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

std::vector<std::string> PlainFilesOfFolder(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
    names.push_back(it->path().filename().string());
  }
  return names;
}

std::vector<std::string> ImportFileList(const std::vector<std::string>& listing, const std::string& base_name,
                                        int list_mode, const std::string& extension) {
  std::vector<std::string> names;
  const std::string ext = "." + extension;
  for (const std::string& name : listing) {
    if (!IsPlainFileName(name)) continue;
    bool offered = false;
    if (list_mode == kListStamped) offered = IsStampedName(name, base_name);
    else if (list_mode == 4 || list_mode == 6)
      offered = name.size() >= base_name.size() + ext.size() && StartsWithText(name, base_name) &&
                SameText(name.substr(name.size() - ext.size()), ext);
    else
      offered = SameText(name, base_name + ext);
    if (offered && name.find('.') == name.size() - ext.size()) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool MoveProcessedFile(const std::string& source_folder, const std::string& target_folder,
                       const std::string& base_name, const std::string& extension) {
  const std::string source = core::FolderPath(source_folder);
  const std::string target = core::FolderPath(target_folder);
  const std::string file = base_name + "." + extension;
  const std::string record = base_name + ".rtf";
  if (!IsPlainFileName(file)) return false;
  std::error_code ec;
  fs::create_directories(target, ec);

  // The earlier file of the name becomes number 1, unless a number 1 is
  // there already (it would be overwritten); the new one takes the first
  // free number from 2.
  bool numbered = false;
  if (IsFile(target + file)) {
    numbered = true;
    const std::string first = Numbered(base_name, 1, extension);
    if (!IsFile(target + first)) {
      fs::rename(target + file, target + first, ec);
      if (!ec && IsFile(target + record) && !IsFile(target + base_name + "_001.rtf"))
        fs::rename(target + record, target + base_name + "_001.rtf", ec);
    }
  } else if (IsFile(target + Numbered(base_name, 1, extension))) {
    numbered = true;
  }
  int number = 2;
  while (numbered && IsFile(target + Numbered(base_name, number, extension))) ++number;
  const std::string new_name = numbered ? Numbered(base_name, number, extension) : file;
  const std::string new_record = numbered ? Numbered(base_name, number, "rtf") : record;

  const std::string contact = "Kontaktujte svého IT (i naši firmu) s tímto hlášením:\rNepodařil se přesun souboru [ ";
  if (!core::MoveFileChecked(source, file, target, new_name, 2, false)) {
    core::InformOk("Chyba", numbered ? contact + file + " ] pod novým jménem [ " + new_name + " ]\r" +
                                           "do jedné ze složek: Uspech / Neuspech + [ " + target + " ]\r" +
                                           "Příště se bude nabízet znovu k Importu"
                                     : contact + file + " ] do jedné ze složek: Uspech / Neuspech\r" + "[ " +
                                           target + " ]\r" + "Příště se bude nabízet znovu k Importu");
    return false;
  }
  std::string told = "Importní soubor byl přesunut do složky: \r[ " + target + " ] pod názvem [ " + new_name + " ]";
  if (IsFile(source + record)) {
    if (core::MoveFileChecked(source, record, target, new_record, 2, false))
      told += "\rA záznam chyb a varování byl přesunut do té samé složky pod názvem [ " + new_record + " ]";
    else
      core::InformOk("Chyba", numbered ? contact + record + " ] pod novým jménem [ " + new_record + " ]\r" +
                                             "do jedné ze složek: Uspech / Neuspech + [" + target + "]"
                                       : contact + record + " ] do jedné ze složek: Uspech / Neuspech\r" + "[ " +
                                             target + " ]");
  }
  core::InformOk("Info", told);
  return true;
}

}  // namespace pel::payrolldata
