/*
 * Takes the key files of a folder one by one and gives each key to the employees whose e-mail
 * address matches the one in the file. ImportKeyFiles drives the run: it reads a file through
 * ReadKeyFile, looks up the employees, hands the key to the caller's store function and lets
 * MoveKeyFileToImport put the file away once a key was stored. A file that fails to read or finds
 * no employee is logged and left where it is, and the run goes on with the next one.
 */
#include "printtemplates/QJKImport.h"

#include <algorithm>
#include <filesystem>

#include "core/app/message_box.h"
#include "core/archive/digests.h"
#include "core/text/utf8.h"
#include "platform/dialogs/dialog_host.h"
#include "printtemplates/StoredReports.h"

namespace pel::printtemplates {

namespace fs = std::filesystem;

namespace {

std::string Upper(const std::string& s) { return core::utf8_upper(s); }

// Strips spaces only, not tabs or line ends. For "  ab " the first kept position is 2 and the last
// is 3, so two characters are taken from position 2. Text of nothing but spaces gives an empty
// string.
std::string Trimmed(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

void CannotImport(const std::string& file_name) {
  platform::show_message("chyba", "Nelze importovat klíč ze souboru" + file_name + ".", 'E');
}

}  // namespace

bool ReadKeyFile(const std::string& file_name, KeyFileData& out) {
  const std::string extension = Upper(fs::path(file_name).extension().string()).substr(0, 4);
  if (extension != ".QJK") {
    CannotImport(file_name);
    return false;
  }
  // A reason left from an earlier call must not be taken for this one. The other fields of `out`
  // are written only on success.
  out.failure.clear();
  try {
    bool other_kind = false;
    std::optional<TKeyFileContent> content = ReadKeyFileContent(file_name, out.failure, &other_kind);
    if (other_kind) {
      // The message box has already told the user, so no reason is left for the log.
      out.failure.clear();
      CannotImport(file_name);
      return false;
    }
    if (!content) return false;
    out.key = std::move(content->digest);
    out.owner = std::move(content->owner);
    out.email = std::move(content->email);
    out.former_form = content->former_form;
    return true;
  } catch (...) {
    return false;
  }
}

bool MoveKeyFileToImport(const std::string& folder, const std::string& file_name, const KeyFileData* convert) {
  std::error_code ec;
  const fs::path import_dir = fs::path(folder) / "Import";
  fs::create_directories(import_dir, ec);
  if (!fs::is_directory(import_dir, ec)) return false;
  const fs::path target = import_dir / file_name;
  // symlink_status looks at a link itself, so even a link whose target is gone counts as a taken
  // name.
  if (fs::exists(fs::symlink_status(target, ec))) {
    // With "a.QJK" and "0a.QJK" already there, n = 0 is skipped and the earlier "a.QJK" becomes
    // "1a.QJK", which frees the plain name for the new file.
    for (int n = 0;; ++n) {
      const fs::path aside = import_dir / (std::to_string(n) + file_name);
      if (fs::exists(fs::symlink_status(aside, ec))) continue;
      fs::rename(target, aside, ec);
      if (ec) return false;
      break;
    }
  }
  const fs::path source = fs::path(folder) / file_name;
  if (convert && convert->former_form) {
    // The former form holds the payslip key as it stands: what is kept is
    // the sealed form, the former file goes.
    try {
      SaveKeyFileWithDigest(target.string(), convert->owner, convert->email, convert->key);
    } catch (const std::exception&) {
      return false;
    }
  } else if (!fs::copy_file(source, target, fs::copy_options::none, ec) || ec) {
    return false;
  }
  // The source goes only after the target has been written, so a failed copy or conversion can't
  // lose the key.
  fs::remove(source, ec);
  return true;
}

std::vector<std::string> ImportKeyFiles(const std::string& folder_in, bool ask_before_override,
                                        KeyImportEmployees& employees) {
  std::vector<std::string> log;  // oldest first here, turned round at the end
  std::error_code ec;
  if (folder_in.empty() || !fs::is_directory(folder_in, ec)) return log;
  std::string folder = folder_in;
  if (folder.back() != '/') folder += '/';

  // Only the listing's own names are used as file names: a key file's
  // header never names a path.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file(ec) && Upper(e.path().extension().string()) == ".QJK")
      files.push_back(e.path().filename().string());
  // A directory listing comes in no set order. Sorted names make the run repeatable: when two
  // files match the same employee, the one later in the order is stored last.
  std::sort(files.begin(), files.end());
  log.push_back("Nalezeno souborů pro import :" + std::to_string(files.size()));

  for (const std::string& file : files) {
    KeyFileData data;
    if (!ReadKeyFile(folder + file, data)) {
      log.push_back("Soubor:" + folder + file + " Nelze načíst.");
      if (!data.failure.empty()) log.push_back("  " + data.failure);
      continue;
    }
    // An empty address belongs to nobody: it would otherwise match every
    // employee without an e-mail.
    const std::string wanted = Upper(Trimmed(data.email));
    // Several employees may share an address, and each of them is handled below.
    std::vector<std::size_t> matches;
    if (!wanted.empty())
      for (std::size_t i = 0; i < employees.list.size(); ++i)
        if (Upper(Trimmed(employees.list[i].email)) == wanted) matches.push_back(i);
    if (matches.empty()) {
      std::string owner = data.owner;
      std::erase(owner, '_');
      log.push_back(owner + " " + data.email + "- Nenalezen");
      (void)core::ShowInfoBox("Nelze vyhledat zaměstnance s těmito údaji : \n\r" + data.owner + " e-mail : " +
                                  data.email + " ze souboru : " + file + "\n\r" +
                                  "Doplňte si k zaměstnanci příslušný e-mail : " + data.email +
                                  "zkuste import provést znovu",
                              'W');
      continue;
    }
    bool stored = false;
    for (const std::size_t i : matches) {
      KeyImportEmployee& e = employees.list[i];
      const std::string who = e.name + " Os.čis.: " + e.personal_number;
      // A password of spaces alone counts as none. One set earlier in this run counts too, because
      // the list entry is updated after storing.
      if (ask_before_override && !Trimmed(e.password).empty()) {
        const platform::Answer a =
            platform::ask("varování",
                          "Zaměstnanec " + e.name + " Os.čis.: " + e.personal_number + " e-mail: " + e.email +
                              "\n\r" + "má již přidělené heslo " + "\n\r" + "chcete mu naimportovat nové ? ",
                          'Q', platform::Buttons::YesNoCancel, platform::Answer::Yes);
        // Keys stored before the cancel stay stored, and the current file is not moved.
        if (a == platform::Answer::Cancel) {
          log.push_back("Import přerušen");
          std::reverse(log.begin(), log.end());
          return log;
        }
        if (a == platform::Answer::No) {
          log.push_back(who + " - Zrušen Import Hesla");
          continue;
        }
      }
      // An unset store function is treated like a failed write, as calling an empty std::function
      // would throw.
      if (employees.store && employees.store(i, data.key)) {
        e.password = data.key;
        stored = true;
        log.push_back(who + " - Nastaveno Heslo");
      } else {
        log.push_back(who + " - Heslo nelze zapsat");
      }
    }
    // One stored key is enough to move the file. If every match was declined or failed, it stays
    // for a later run.
    if (stored && !MoveKeyFileToImport(folder, file, &data))
      log.push_back("Soubor:" + folder + file + " nelze přesunout do složky Import");
  }
  std::reverse(log.begin(), log.end());
  return log;
}

}  // namespace pel::printtemplates
