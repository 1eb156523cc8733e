/*
 * Brings a filing into the import by two roads. ImportSourceFile and OpenImportForm take a file to
 * the host's import form, while ImportQueryStream runs a document held in memory through the
 * submission import without a form. Both fill the sender's data from the shared settings through
 * FieldsFor. MnSendZnovuClick writes a stored source to a temporary file for the first road, and
 * DzdpnQuery builds a query for the second.
 */
#include "clients/kovralink/sync/ItemImport.h"

#include <exception>
#include <filesystem>

#include "clients/kovralink/sync/ItemStore.h"
#include "platform/files/shared_file.h"

namespace pel::clients::kovralink::sync {

namespace fs = std::filesystem;

namespace {

// A text of nothing but blanks returns early, as there is no first character to cut from.
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The error_code overload turns a missing or unreachable path into false instead of an exception.
bool is_file(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool is_folder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

ItemImport::ItemImport(ImportHost& host, ImportSettingsView& settings, std::string program_dir)
    : host_(host), settings_(settings), program_dir_(std::move(program_dir)) {}

ImportFormFields ItemImport::FieldsFor(const std::string& source_file, const std::string& input_name) const {
  ImportFormFields f;
  f.source_file = source_file;
  f.input_name = input_name;
  f.pvs_user = settings_.pvs_user;
  f.pvs_uid = settings_.pvs_uid;
  f.pvs_password = settings_.pvs_password_placeholder;
  // Trimming serves the test alone: a blank identifier becomes "AAA", any other is passed on with
  // its spaces.
  f.pvs_identifier = trim(settings_.pvs_identifier).empty() ? kPvsIdentifierPlaceholder : settings_.pvs_identifier;
  f.email = settings_.email;
  return f;
}

// Returns without a message when an import is already enabled off or the named file does not
// exist. Past those checks, exceptions derived from std::exception are shown to the user, so the
// closing status and the re-enabling of the actions are still reached.
void ItemImport::ImportSourceFile(const std::string& file) {
  if (!host_.ImportActionEnabled()) return;
  std::string name = trim(file);
  if (!name.empty() && !is_file(name)) return;
  host_.EnableImportActions(false);
  host_.ShowStatus("Probíhá Import dat.");
  try {
    if (name.empty()) {
      const std::string start = is_folder(settings_.input_folder) ? settings_.input_folder : program_dir_;
      // A cancelled dialog leaves the name empty, and the next test then skips the form.
      name = host_.OpenSourceDialog(start).value_or("");
    }
    if (!name.empty() && OpenImportForm(name)) {
      // Remembered once the form has been shown, whatever the user did in it; "C:/in/a.xml" gives
      // "C:/in/".
      settings_.input_folder = fs::path(name).parent_path().string() + "/";
      if (settings_.save_input_folder) settings_.save_input_folder(settings_.input_folder);
    }
  } catch (const std::exception& e) {
    host_.Message(e.what(), 'E');
  }
  host_.ShowStatus("Import dat ukončen.");
  host_.EnableImportActions(true);
}

bool ItemImport::OpenImportForm(const std::string& file) {
  const std::string bare = fs::path(file).filename().string();
  // Checked here as well, because a name from the dialog or from a direct caller has not been
  // tested yet.
  if (!is_file(file)) {
    host_.Message("Importovaný soubor ( " + bare + " ) neexistuje !!!", 'E');
    return false;
  }
  host_.SetModified();
  // The full path keeps the form independent of the current folder.
  host_.ShowImportForm(FieldsFor(fs::absolute(file).string(), bare));
  return true;
}

// The "DZDPN.XML" name is just a caption, no such file is read here. Synchronisation follows only
// when the item was handed over.
bool ItemImport::ImportQueryStream(const std::string& document, submission::TSubmissionImport& run) {
  if (document.empty()) return false;
  const ImportFormFields fields = FieldsFor(std::string(), program_dir_ + "DZDPN.XML");
  run.SetInputCaption(fields.input_name);
  run.Settings().variable_number = fields.pvs_user;
  run.Settings().sender_id = fields.pvs_identifier;
  run.Settings().email = fields.email;
  const submission::TAutomaticImportResult result =
      submission::ImportAutomatically(run, answers::EvenLengthDocument(document), submission::THandOverOptions{});
  if (!result.handed_over) return false;
  host_.Synchronize();
  return true;
}

void ItemImport::MnSendZnovuClick(store::ClientStore& store, const std::string& data_dir,
                                  const std::string& archive_client_dir, const std::string& file_id) {
  // The identifier becomes part of a path, so one with separators or ".." is turned away first.
  if (!IsPlainFileIdent(file_id)) return;
  const std::string source = ItemFilePath(data_dir, file_id, 1);
  std::string bytes;
  try {
    bytes = store.LoadBytes(source);
  } catch (const store::StoreError& e) {
    host_.Message(e.what(), 'E');
    return;
  }
  if (trim(bytes).empty()) return;
  std::string name = fs::path(source).filename().string();
  if (name.empty()) name = "ReSend1.xml";
  const std::string folder = GetImportPath(archive_client_dir, 1);
  if (!platform::create_data_folders(folder)) return;
  const std::string target = folder + name;
  std::error_code ec;
  // Clears a copy left from an earlier run; a missing file is no error here.
  fs::remove(target, ec);
  // The source goes over as it is stored: its bytes are in the encoding
  // its declaration names.
  if (!platform::write_file_atomically(target, std::vector<std::uint8_t>(bytes.begin(), bytes.end()))) return;
  ImportSourceFile(target);
  // The copy served the import only; left there, the archive instance
  // would take it for a transfer file of a moved item.
  fs::remove(target, ec);
}

bool ItemImport::DzdpnQuery(const answers::QuerySettings& query_settings, const answers::QueryDate& from,
                            const answers::QueryDate& to, submission::TSubmissionImport& run) {
  // Works on a copy, since the variable symbol is replaced by the one from the settings.
  answers::QuerySettings settings = query_settings;
  settings.variable_symbol = settings_.pvs_user;
  const std::optional<std::string> document = answers::BuildDzdpnQuery(settings, from, to);
  if (!document) return false;
  return ImportQueryStream(*document, run);
}

}  // namespace pel::clients::kovralink::sync
