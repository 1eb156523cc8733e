#pragma once
// One running e-submission client: the main window with its store, the
// item list's ports, the posting step, the synchronisation runs, the
// archive and the QVX_ commands of other programs, which reach the window
// through the suite's messages between programs.

#include <QObject>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "clients/kovralink/forms/BentrixForm.h"
#include "clients/kovralink/joins/FilingImportJoin.h"
#include "clients/kovralink/joins/ItemJoins.h"
#include "clients/kovralink/posting/AnswerProcessing.h"
#include "clients/kovralink/posting/Postman.h"
#include "clients/answers/QueryDocuments.h"
#include "clients/kovralink/sync/ItemCommands.h"
#include "clients/kovralink/sync/ItemImport.h"
#include "clients/kovralink/sync/ItemStore.h"
#include "clients/kovralink/sync/SyncRuns.h"
#include "clients/security/client_settings.h"

class QSocketNotifier;
class QTimer;

namespace platform {
class MessageReceiver;
}

namespace pel::clients::exchange::forms {
class TOKPodpisDlg;
}

namespace pel::clients::kovralink::posting::forms {
class TSendForm;
}

namespace pel::clients::kovralink::joins {

// What the program (or a test) gives the client.
struct ClientParts {
  forms::BentrixSetup setup;  // its `parts` are filled by the client
  // The settings of every send (read again at each one).
  std::function<posting::PostingSettings()> posting_settings;
  // "Zobrazovat okno během komunikace" of the settings form, read at each
  // send: the posting form is shown while it posts; hidden when empty.
  std::function<bool()> show_transfer_window;
  // The user's settings as the program holds them, and their writer: the
  // list's date tab is kept there between starts. Without them the tab
  // starts on "Všechny" and is not kept.
  security::ClientSettingsRecord* settings = nullptr;
  std::function<bool(security::ClientSettingsRecord&)> write_settings;
  // The store's password (a setting; its traditional default when unset).
  std::string store_password;
  // The store's own key in the user's private folder, taken instead of
  // the password shipped with every installation (store::OwnStoreKey);
  // none when empty.
  std::filesystem::path store_key_file;
  posting::PayrollFolders payroll;
  // DecryptAnswerData of the answers: Base64 CMS to the decrypted text.
  answers::AnswerDecryptor decrypt;
  // The payroll's program root the commands name.
  std::string program_root;
  // Where the window listens for commands; the suite's runtime folder when
  // empty.
  std::filesystem::path ipc_runtime_root;
  // The import of a handed-over file into the client's store and list
  // through the import form "Import dat", which the user completes;
  // `import_file` instead when given.
  std::optional<HandOverImport> import;
  std::function<void(const std::string& file)> import_file;
  // "Načíst zdrojový soubor": the chosen file, nullopt when cancelled; a
  // file dialog when empty.
  std::function<std::optional<std::string>(const std::string& start_folder)> choose_source_file;
  // The DZDPN query's answer certificate (the settings' certificates as
  // they are now); no query when empty.
  std::function<answers::QuerySettings()> query_settings;
  // The DZDPN query's dates ("from", "to"), nullopt when not confirmed; the
  // date-range form when empty.
  std::function<std::optional<std::pair<answers::QueryDate, answers::QueryDate>>()> choose_dzdpn_range;
  // The clocks of the runs and the answers; the system's when none.
  std::function<posting::Millis()> now;
  std::function<void(std::int64_t ms)> sleep_ms;
  std::function<bool()> is_online;
  // Starts the archive instance with its arguments; this program started
  // again, without waiting, when none.
  std::function<bool(const std::vector<std::string>& arguments)> start_archive_instance;
};

class KovralinkClient : public QObject {
  Q_OBJECT

 public:
  explicit KovralinkClient(ClientParts parts, QObject* parent = nullptr);
  ~KovralinkClient() override;

  // The window's start; false when this company's instance runs already
  // (its message has been shown) and the program ends.
  bool Start();

  [[nodiscard]] forms::TBentrixForm& window() { return *window_; }
  [[nodiscard]] sync::SyncRuns& runs() { return *runs_; }
  [[nodiscard]] store::ClientStore& store() { return *store_; }
  // One command text of another program; its answer (666 served, -1 not).
  int Command(const std::string& text);

 private:
  class RunHost;
  class CommandHost;
  class SteppedPort;
  class ImportWindowHost;
  void JoinParts();
  void ImportFile(const std::string& file);
  void ImportSourceFile(const std::string& file);
  void ShowImportForm(const sync::ImportFormFields& fields);
  // A new import run over the client's store and list, its settings taken
  // from the user's settings as they are now.
  void WithImportRun(const std::function<void(submission::TSubmissionImport& run)>& use);
  // "Schválení podpisu" with what the run is about to sign; true for
  // "Podepsat".
  bool ApproveSignature(const submission::TSubmissionImport& run, const std::string& text,
                        const submission::TListingResult& details, const submission::TListingResult& employees);
  // The import's view of the user's settings, read again at each import.
  sync::ImportSettingsView& ImportView();
  void DzdpnQueryClick();
  void SendItemAgain(int item);
  [[nodiscard]] std::string ProgramFolder() const;
  [[nodiscard]] posting::Millis Now() const;

  ClientParts parts_;
  bool archive_ = false;
  InstanceFolders folders_;
  std::string password_;
  // The password the older stores may still be under; empty when none.
  std::string earlier_password_;
  std::unique_ptr<forms::TBentrixForm> window_;
  // Made at the start; shown when the user asked to see the data to sign.
  std::unique_ptr<exchange::forms::TOKPodpisDlg> approval_;
  std::unique_ptr<store::ClientStore> store_;
  std::unique_ptr<StoreFilesForPosting> step_files_;
  // The posting form "Datová komunikace": every send goes through it,
  // shown or not.
  std::unique_ptr<posting::forms::TSendForm> posting_form_;
  std::unique_ptr<posting::AnswerContext> answers_;
  std::unique_ptr<posting::StepServices> step_services_;
  std::unique_ptr<ListRowsPort> list_port_;
  std::unique_ptr<PostingStepPort> step_port_;
  std::unique_ptr<SteppedPort> stepped_;
  std::unique_ptr<RunHost> run_host_;
  std::unique_ptr<sync::SyncRuns> runs_;
  std::unique_ptr<sync::ItemArchive> archive_engine_;
  std::unique_ptr<CommandHost> command_host_;
  std::unique_ptr<sync::QvxCommands> commands_;
  std::unique_ptr<platform::MessageReceiver> receiver_;
  std::unique_ptr<ImportWindowHost> import_host_;
  sync::ImportSettingsView import_view_;
  std::unique_ptr<sync::ItemImport> item_import_;
  QSocketNotifier* command_notifier_ = nullptr;
  QTimer* sync_timer_ = nullptr;
  QTimer* import_timer_ = nullptr;
};

}  // namespace pel::clients::kovralink::joins
