#pragma once
// The main window's side of the import of a handed-over filing: the file
// from the command line, a command or the open dialog goes to the shared
// import form, which reads, checks, signs and encrypts it and creates the
// item; a DZDPN query built in memory goes through the same import run
// without the form and is then synchronised; an item's source can be sent
// again as a new item.

#include <functional>
#include <optional>
#include <string>

#include "clients/answers/QueryDocuments.h"
#include "clients/store/ClientStore.h"
#include "clients/submission/SubmissionImport.h"

namespace pel::clients::kovralink::sync {

// What the import form gets before it is shown.
inline constexpr const char* kPvsIdentifierPlaceholder = "AAA";
struct ImportFormFields {
  std::string source_file;  // full name
  std::string input_name;   // without folder
  std::string output_name = "1.xml";
  std::string pvs_user;     // the employer's variable symbol
  std::string pvs_uid;
  std::string pvs_password;  // the placeholder of the settings, never the password itself
  std::string pvs_identifier;
  std::string email;
  int mode = 0;
};

// The settings the import reads, and where the next open dialog starts.
struct ImportSettingsView {
  std::string input_folder;
  std::string pvs_user;
  std::string pvs_uid;
  std::string pvs_password_placeholder;
  std::string pvs_identifier;
  std::string email;
  std::function<void(const std::string& folder)> save_input_folder;
};

class ImportHost {
 public:
  virtual ~ImportHost() = default;
  [[nodiscard]] virtual bool ImportActionEnabled() const = 0;
  // EnableImportActions: every item action but synchronisation.
  virtual void EnableImportActions(bool on) = 0;
  virtual void ShowStatus(const std::string& text) = 0;
  // The open dialog ("XML Files (*.XML)|*.XML", extension "XML") starting
  // in the folder; none when cancelled.
  virtual std::optional<std::string> OpenSourceDialog(const std::string& start_folder) = 0;
  virtual void Message(const std::string& text, char kind) = 0;
  virtual void SetModified() = 0;
  // The import form, modal, with the fields filled.
  virtual void ShowImportForm(const ImportFormFields& fields) = 0;
  // "Synchronizovat všechny položky".
  virtual void Synchronize() = 0;
};

class ItemImport {
 public:
  // `program_dir` ends with its separator.
  ItemImport(ImportHost& host, ImportSettingsView& settings, std::string program_dir);

  // An empty name asks with the open dialog.
  void ImportSourceFile(const std::string& file);
  bool OpenImportForm(const std::string& file);
  // The query road: the document through the import run without the form,
  // the item created under its own name, then a synchronisation.
  bool ImportQueryStream(const std::string& document, submission::TSubmissionImport& run);
  // "Oděšli aktuální položku znovu": the item's source as a new import
  // through "Import/In/" of the archive instance's folder.
  void MnSendZnovuClick(store::ClientStore& store, const std::string& data_dir,
                        const std::string& archive_client_dir, const std::string& file_id);
  // "Dotaz na pracovní neschopnost (DZDPN)": the query for the dates,
  // carrying the signing certificate that `query_settings` loads.
  bool DzdpnQuery(const answers::QuerySettings& query_settings, const answers::QueryDate& from,
                  const answers::QueryDate& to, submission::TSubmissionImport& run);

  [[nodiscard]] ImportFormFields FieldsFor(const std::string& source_file, const std::string& input_name) const;

 private:
  ImportHost& host_;
  ImportSettingsView& settings_;
  std::string program_dir_;
};

}  // namespace pel::clients::kovralink::sync
