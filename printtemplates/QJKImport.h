#pragma once
// The import of the employees' key files (.QJK): each key file of a folder
// names its owner and e-mail address and carries the key; every employee
// whose personal e-mail matches (without regard to case) gets the key as
// the password of the QJO attachments, and a used key file is moved into
// the folder's "Import" subfolder (an earlier one of the same name kept
// under "0" + name, "1" + name ...). No Qt: the window only shows the log.

#include <functional>
#include <string>
#include <vector>

namespace pel::printtemplates {

struct KeyFileData {
  std::string key;  // the payslip key, stored as the password
  std::string email;
  std::string owner;
  bool former_form = false;  // the key lay in the file as it stands
  std::string failure;       // why a key file could not be read, when known
};

// Reads a key file with the installation's container key. A file that is
// not a key file ("EXT" other than ".QJK", or another extension) is told
// ("Nelze importovat klíč ze souboru" + name + ".", caption "chyba"); a
// damaged one, or one sealed under another installation's key-file secret,
// is a failure with the reason in `failure` (the import logs it).
[[nodiscard]] bool ReadKeyFile(const std::string& file_name, KeyFileData& out);

// One employee as the import sees it.
struct KeyImportEmployee {
  std::string name;             // "Jmeno"
  std::string personal_number;  // "Y1a"
  std::string email;            // "PE010"
  std::string password;         // "PE019"
};

struct KeyImportEmployees {
  std::vector<KeyImportEmployee> list;
  // Stores the key as the password of employee i and writes the record;
  // false when it could not be written.
  std::function<bool(std::size_t index, const std::string& key)> store;
};

// Runs the import of the folder and gives the log, newest line first.
// ask_before_override: an employee who has a password already is asked
// about (Yes, No, Cancel; Cancel ends the import).
[[nodiscard]] std::vector<std::string> ImportKeyFiles(const std::string& folder, bool ask_before_override,
                                                      KeyImportEmployees& employees);

// Moves a used key file into folder/Import/, keeping an earlier file of the
// same name under the first free "N" + name. A key file of the former form
// (`convert`) is kept there in the sealed form instead, so it is converted
// once. False when it could not be moved (the key file then stays).
bool MoveKeyFileToImport(const std::string& folder, const std::string& file_name,
                         const KeyFileData* convert = nullptr);

}  // namespace pel::printtemplates
