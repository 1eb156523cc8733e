/*
 * Builds the e-submission client around one window and ties its store, posting, synchronisation,
 * archive and import engines together. The constructor creates them in order of dependence,
 * JoinParts() fills the window's hooks before the window is made, and Start() opens the window and
 * then begins to take commands. A synchronisation step runs from SyncRuns through SteppedPort and
 * PostingStepPort to the posting form, while an import runs through ItemImport and the import
 * form. All of them work on the window's one vector of rows and on the shared store, and many
 * callbacks hold `this`, so the client must outlive each of them.
 */
#include "clients/kovralink/joins/forms/KovralinkClient.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QSocketNotifier>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "clients/exchange/forms/OKPodpisDlg.h"
#include "clients/exchange/online_check.h"
#include "clients/kovralink/joins/SettingsJoins.h"
#include "clients/kovralink/posting/forms/U_Postman.h"
#include "clients/submission/forms/FnactiForm.h"
#include "clients/zorvik/forms/DZDPNForm.h"
#include "clients/sync/ImportJoin.h"
#include "clients/security/client_options.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/StoreMode.h"
#include "core/app/client_commands.h"
#include "core/dates/S_DATE.h"
#include "platform/ipc/messages.h"
#include "platform/process/process.h"
#include "services/windows/U_Archiv.h"

namespace pel::clients::kovralink::joins {

namespace fs = std::filesystem;

namespace {

// The error-code overload makes a path that cannot be examined count as missing instead of
// throwing out of the command or start-up code that asks.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Text of blanks alone ends up empty: the first erase removes everything, and in the second npos +
// 1 wraps to 0, which is a valid position even in an empty string. " 12\r\n" gives "12".
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(" \t\r\n"));
  text.erase(text.find_last_not_of(" \t\r\n") + 1);
  return text;
}

// The portal identifier the import form shows when the settings have none.
constexpr const char* kIdentifierPlaceholder = "AAA";

// Milliseconds since the epoch as the runs' day numbers (local time).
double DaysOf(posting::Millis ms) {
  // Whole seconds go through the local calendar and the remainder is passed on separately: 1500 ms
  // is second 1 with 500 ms left. The tm fields need their offsets, as years count from 1900 and
  // months from 0, so 124 and 0 stand for January 2024.
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm t{};
  localtime_r(&seconds, &t);
  return store::DateTimeNumber({t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                                static_cast<int>(ms % 1000)});
}

// Takes the calendar day out of a day number and drops the time of day; DzdpnQueryClick() turns
// both ends of the chosen range into query dates with it.
answers::QueryDate DateOf(double value) {
  core::DateTimeParts p;
  (void)core::DecodeDateTime(value, p);
  return {p.year, p.month, p.day};
}

}  // namespace

// The runs' window side.
class KovralinkClient::RunHost : public sync::SyncRunHost {
 public:
  explicit RunHost(KovralinkClient& client) : c_(client) {}
  void ShowStatus(const std::string& text) override { c_.window().ShowStatus(text); }
  void SetStateLabel(const std::string& text) override {
    // The label is optional: a window without an object of this name just shows no state.
    if (auto* label = c_.window().findChild<QLabel*>("LbStav")) label->setText(QString::fromStdString(text));
  }
  void SetSyncActionEnabled(bool on) override { Action("ASynchron")->setEnabled(on); }
  [[nodiscard]] bool SyncActionEnabled() const override { return Action("ASynchron")->isEnabled(); }
  void SetStopActionEnabled(bool on) override { Action("AStopSynchr")->setEnabled(on); }
  void EnableSyncActions(bool on) override { c_.window().EnableSyncActions(on); }
  void StartSyncTimer(std::int64_t ms, const std::string&) override {
    // QTimer takes an int of milliseconds. The cap of one day, 86,400,000 ms, fits; a wait of 30
    // days, 2,592,000,000 ms, would overflow the cast. A longer wait therefore fires after one
    // day.
    c_.sync_timer_->start(static_cast<int>(std::min<std::int64_t>(ms, 24LL * 3600 * 1000)));
  }
  void StopSyncTimer() override { c_.sync_timer_->stop(); }
  void SetOnlineIndicator(bool) override {}
  [[nodiscard]] bool Closing() const override { return c_.window_->closing(); }
  void CloseWindow() override { c_.window().close(); }

 private:
  // Finds the action by its object name. The callers use the result without a null test, so the
  // window has to keep actions named "ASynchron" and "AStopSynchr".
  [[nodiscard]] QAction* Action(const char* name) const { return c_.window_->findChild<QAction*>(name); }
  KovralinkClient& c_;
};

// The commands' window side.
class KovralinkClient::CommandHost : public sync::QvxCommandHost {
 public:
  explicit CommandHost(KovralinkClient& client) : c_(client) {}
  void CloseWindow() override { c_.window().close(); }
  [[nodiscard]] bool Closing() const override { return c_.window_->closing(); }
  // True when the main window itself is the active one. While one of the client's own dialogs has
  // the focus, activeWindow() returns that dialog and the answer is false.
  [[nodiscard]] bool ApplicationActive() const override { return QApplication::activeWindow() == c_.window_.get(); }
  [[nodiscard]] bool WindowMinimized() const override { return c_.window().isMinimized(); }
  void RestoreApplication() override { c_.window().showNormal(); }
  void ShowNormal() override { c_.window().showNormal(); }
  // Raising changes the stacking order and activating asks for the keyboard focus, so both calls
  // are needed. The message receiver's activation callback ends here too.
  void BringToFront() override {
    c_.window().raise();
    c_.window().activateWindow();
  }
  [[nodiscard]] bool ImportActionEnabled() const override {
    return c_.window_->findChild<QAction*>("AFileImport")->isEnabled();
  }
  void StartImportTimer() override { c_.import_timer_->start(static_cast<int>(sync::kImpTimerInterval)); }
  void StopImportTimer() override { c_.import_timer_->stop(); }
  void Message(const std::string& text, char kind) override { c_.window().messages().ShowClientMessage(text, kind); }
  // Goes through ImportFile() so that an import function supplied in the parts takes the place of
  // the built-in import for commands and menu alike.
  void ImportSourceFile(const std::string& file) override { c_.ImportFile(file); }

 private:
  KovralinkClient& c_;
};

// Every step is in main.dat and on the screen before the next one.
class KovralinkClient::SteppedPort : public sync::CommunicationPort {
 public:
  SteppedPort(KovralinkClient& client, sync::CommunicationPort& step) : c_(client), step_(step) {}
  bool CommunicateItem(int index, std::string& message) override {
    // Saving and repainting follow a failed step as well, because the step works directly on the
    // rows and may have changed them before it gave up. The step's own result is what the run gets
    // back.
    const bool posted = step_.CommunicateItem(index, message);
    c_.window().SaveData();
    c_.window().RefreshView();
    return posted;
  }
  void StopTransfer() override { step_.StopTransfer(); }

 private:
  KovralinkClient& c_;
  sync::CommunicationPort& step_;
};

// The import's window side.
class KovralinkClient::ImportWindowHost : public sync::ImportHost {
 public:
  explicit ImportWindowHost(KovralinkClient& client) : c_(client) {}
  [[nodiscard]] bool ImportActionEnabled() const override {
    auto* action = c_.window_->findChild<QAction*>("AFileImport");
    // The last condition matters beyond the menu: WithImportRun() dereferences `parts_.import`
    // without a test, and ImportSourceFile() and DzdpnQueryClick() ask here before they get that
    // far.
    return action != nullptr && action->isEnabled() && c_.parts_.import.has_value();
  }
  void EnableImportActions(bool on) override { c_.window().EnableImportActions(on); }
  void ShowStatus(const std::string& text) override { c_.window().ShowStatus(text); }
  std::optional<std::string> OpenSourceDialog(const std::string& start_folder) override {
    if (c_.parts_.choose_source_file) return c_.parts_.choose_source_file(start_folder);
    const QString path = QFileDialog::getOpenFileName(c_.window_.get(), QString(),
                                                      QString::fromStdString(start_folder), "XML Files (*.XML)");
    // A cancelled dialog returns an empty path, which becomes "no choice" rather than a file with
    // an empty name.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  }
  void Message(const std::string& text, char kind) override { c_.window().messages().ShowClientMessage(text, kind); }
  // The import form saves the list with the item it adds.
  void SetModified() override {}
  void ShowImportForm(const sync::ImportFormFields& fields) override { c_.ShowImportForm(fields); }
  void Synchronize() override { c_.runs().ASynchronizace(); }

 private:
  KovralinkClient& c_;
};

// The order of construction carries the dependences: folders, password, store, hooks, window, then
// the engines that hold references to the store and the window's rows. Callbacks may name members
// that are built further down, as long as nothing calls them before those exist.
KovralinkClient::KovralinkClient(ClientParts parts, QObject* parent) : QObject(parent), parts_(std::move(parts)) {
  // The instance and its folders as the window will find them.
  archive_ = GetHandOverText(parts_.setup.arguments, Exists).archive;
  folders_ = FoldersOf(parts_.setup.company_dir, parts_.setup.program_year_dir, archive_);
  // The store mode as the window will choose it: the window packs the data
  // folder into a new store at the first start (ConvertToZipStore).
  const bool zip = ZipStoreWanted(archive_, folders_.normal_client);
  // An installation without a store password of its own starts from the default one; the block
  // below may still replace it.
  password_ = parts_.store_password.empty() ? std::string(security::kDefaultStorePassword) : parts_.store_password;
  // The password shipped with every installation protects nothing: unless
  // the installation sets a store password of its own, the store takes a
  // random key kept in the user's private folder, and the stores made
  // under the shipped password move to it at the start.
  if (!parts_.store_key_file.empty()) {
    std::string why;
    store::StorePasswords passwords =
        store::ChooseStorePasswords(password_, security::kDefaultStorePassword, parts_.store_key_file, &why);
    // No window exists yet to show the reason, so it goes to standard error.
    if (!why.empty()) std::fprintf(stderr, "Kovralink: %s\n", why.c_str());
    password_ = std::move(passwords.password);
    // Kept for the MoveStoresToPassword hook, which needs the password the existing stores were
    // made under as well as the new one.
    earlier_password_ = std::move(passwords.earlier);
  }
  // The password has to be settled by now, since the store is built with it. The hooks read
  // `password_` when they are called and find the same value, because nothing below assigns it
  // again.
  store_ = std::make_unique<store::ClientStore>(folders_.client, password_, zip, sync::QvxStoreNames(archive_));
  step_files_ = std::make_unique<StoreFilesForPosting>(
      *store_, store::ClientFolders{folders_.in, folders_.out, folders_.rep, folders_.set, folders_.export_dir});
  sync_timer_ = new QTimer(this);
  sync_timer_->setObjectName("TimerSynchor");
  // Each run has to be scheduled anew: the timer fires once, so a slow synchronisation is not
  // overtaken by the next tick.
  sync_timer_->setSingleShot(true);
  import_timer_ = new QTimer(this);
  import_timer_->setSingleShot(true);
  // Must come after the store, whose mode it reads at once, and before the window, which is
  // constructed from the setup that carries these hooks.
  JoinParts();
  // The detail text is saved where the settings keep the output XML files,
  // as they are at the save.
  if (!parts_.setup.output_xml_dir && parts_.settings != nullptr)
    parts_.setup.output_xml_dir = [record = parts_.settings] { return record->output_xml_dir; };
  // The objects below take references to this window's rows and messages, so it is made before
  // them.
  window_ = std::make_unique<forms::TBentrixForm>(parts_.setup);
  // The window is the dialog's Qt parent although a unique_ptr owns it, which is why the
  // destructor has to release the dialog first.
  approval_ = std::make_unique<exchange::forms::TOKPodpisDlg>(window_.get());

  const exchange::MessageRoute route = [this](const std::string& text, char kind) {
    window_->messages().ShowClientMessage(text, kind);
  };
  posting_form_ = std::make_unique<posting::forms::TSendForm>(*step_files_, route);
  // Handed over as a source instead of a value, so each call gets the settings as they stand then.
  // With no such callback in the parts the form gets default settings.
  posting_form_->SetSettingsSource(
      [this] { return parts_.posting_settings ? parts_.posting_settings() : posting::PostingSettings{}; });
  answers_ = std::make_unique<posting::AnswerContext>(posting::AnswerContext{
      *step_files_, route, [this] { return Now(); }, false, parts_.payroll, {}, nullptr});
  answers_->decrypt = [this](const std::string& base64) {
    return posting::DecryptAnswerData(parts_.decrypt, base64);
  };
  step_services_ = std::make_unique<posting::StepServices>(posting_form_->Engine(), *answers_);
  step_services_->archive_instance = archive_;
  step_services_->has_items = [this] { return !window_->items().empty(); };
  step_services_->portal_address = [this] {
    return parts_.posting_settings ? parts_.posting_settings().submission_address : std::string();
  };
  // The list requests of the emergency completion log in with the
  // organisation's variable number (asked for when the settings have none)
  // and the portal password placeholder of the settings.
  step_services_->organisation_login = [this]() -> std::optional<posting::PvsLogin> {
    // The settings record comes first and the hand-over's import settings second. The latter give
    // no password here, so that path takes the placeholder below.
    posting::PvsLogin login;
    if (const security::ClientSettingsRecord* record = parts_.settings) {
      login.user = record->variable_number;
      login.password = record->portal_password_filler;
    } else if (parts_.import) {
      login.user = parts_.import->settings.variable_number;
    }
    if (Trimmed(login.password).empty()) login.password = kIdentifierPlaceholder;
    // The user is asked only when the number is blank and the setup offers a question. A cancelled
    // question leaves it blank.
    if (Trimmed(login.user).empty() && parts_.setup.ask_text) {
      const std::optional<std::string> given = parts_.setup.ask_text(
          "Var. číslo organizace",
          "Vyplňte či potvrďte variabilní číslo organizace ( organizace, za kterou se provádí elektr. podání ): ",
          "");
      if (given) login.user = *given;
    }
    // A blank answer means no login at all. Trimming serves the test alone; the number itself is
    // handed on as it was typed.
    if (Trimmed(login.user).empty()) return std::nullopt;
    return login;
  };
  step_services_->show_transfer_window = [this] { return parts_.show_transfer_window && parts_.show_transfer_window(); };
  step_services_->show_posting_form = [this] { posting_form_->show(); };
  step_services_->send_file = [this](const std::string& file, const std::string& record, int action) {
    return posting_form_->SendSoubor(file, record, action);
  };
  step_services_->send_text = [this](const std::string& text, const std::string& record, const std::string& address,
                                     int action) { return posting_form_->SendString(text, record, address, action); };
  step_services_->send = [this](int action) { return posting_form_->Send(0, action); };
  // Lets the window handle events in the middle of a step, so timers and clicks can arrive before
  // the step has returned.
  step_services_->pump = [] { QCoreApplication::processEvents(); };
  // Reporting a change here writes the list at once; it does not merely mark it for a later save.
  step_services_->set_modified = [this] { window_->SaveData(); };
  step_services_->now_text = [this] {
    const std::time_t seconds = static_cast<std::time_t>(Now() / 1000);
    std::tm t{};
    localtime_r(&seconds, &t);
    char text[80];
    // Day, month and year are padded with zeros: tm_mday 5, tm_mon 2 and tm_year 124 give
    // "05.03.2024", followed by the time.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", t.tm_mday, t.tm_mon + 1, t.tm_year + 1900,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return std::string(text);
  };
  // The second function does the saving and the third, called for a modification, just repaints.
  // An engine that changes rows through this port therefore has to call SaveList() itself to get
  // them written.
  list_port_ = std::make_unique<ListRowsPort>(
      window_->items(), [this] { return window_->SaveData(); }, [this] { window_->RefreshView(); },
      [this](int item) { return window_->IsItemMarked(item); });
  step_port_ = std::make_unique<PostingStepPort>(window_->items(), *step_services_);
  // The runs are given this wrapper. The emergency completion calls `step_port_` directly and so
  // has to save and repaint on its own.
  stepped_ = std::make_unique<SteppedPort>(*this, *step_port_);
  run_host_ = std::make_unique<RunHost>(*this);
  sync::SyncRunServices run_services;
  run_services.now = [this] { return DaysOf(Now()); };
  // Waits without freezing the window: each round handles pending events for up to 50 ms and then
  // rests 10 ms to spare the processor. The steady clock keeps a change of the system time from
  // stretching or cutting the wait. An event handler that takes long delays the end.
  run_services.sleep_ms = parts_.sleep_ms ? parts_.sleep_ms : [](std::int64_t ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  // On line: the portal of the settings takes a connection.
  run_services.is_online = parts_.is_online ? parts_.is_online : [this] {
    std::string address = parts_.posting_settings ? parts_.posting_settings().submission_address : std::string();
    // The settings keep the address as typed.
    address.erase(0, address.find_first_not_of(" \t"));
    address.erase(address.find_last_not_of(" \t") + 1);
    const auto at = exchange::HostPortOf(address);
    // An address that yields no host counts as off line without a connection attempt.
    return !at.host.empty() && exchange::CanConnect(at.host, at.port, 3000);
  };
  run_services.message = route;
  run_services.ask_yes_no = [this](const std::string& text) { return window_->messages().AskYesNo(text); };
  runs_ = std::make_unique<sync::SyncRuns>(*list_port_, *stepped_, *run_host_, run_services, archive_);
  // The timer exists since before the window, but it is connected only now that there are runs to
  // call.
  connect(sync_timer_, &QTimer::timeout, this, [this] { runs_->TimerSynchorTimer(); });

  sync::ItemStorePlaces places;
  places.client_dir = folders_.client;
  places.data_dir = folders_.data;
  // Asked for with `true` whichever instance this is, so the normal client learns where its
  // archive lies. In the archive instance the result is its own client folder.
  places.archive_client_dir = FoldersOf(parts_.setup.company_dir, parts_.setup.program_year_dir, true).client;
  places.archive_instance = archive_;
  places.processing_year = parts_.setup.year;
  sync::ArchiveSeams archive_seams;
  archive_seams.status = [this](const std::string& text) { window_->ShowStatus(text); };
  archive_seams.progress = [this](int percent) { window_->SetListProgress(percent); };
  // The repaint is forced with user input held back, so a click waits in the queue and cannot
  // start another action from inside the archive run.
  archive_seams.notice = [this](const std::string& text) {
    window_->ShowNotice(text);
    // Shown before the long run starts, not after it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  archive_seams.state_line = [this](const std::string& text) { window_->SetStateLine(text); };
  archive_seams.stop_auto_sync = [this] { runs_->StopAutoSync(); };
  // Plain files go into the month's archive, and back, through the archive
  // dialog with its overwrite question and its messages.
  archive_seams.store.pack = [this](const std::string& archive, const std::string& data_dir) {
    services::TArchivDialog dialog(window_.get());
    return dialog.ArchivujData(archive, data_dir, "");
  };
  // Reads the password at the time of the call, so it unpacks under the one chosen at the start of
  // the constructor.
  archive_seams.store.unpack = [this](const std::string& archive, const std::string& data_dir) {
    services::TArchivDialog dialog(window_.get());
    return dialog.RozbalData(archive, data_dir, password_);
  };
  archive_engine_ = std::make_unique<sync::ItemArchive>(*store_, *list_port_, window_->messages(), places,
                                                        archive_seams);
  command_host_ = std::make_unique<CommandHost>(*this);
  commands_ = std::make_unique<sync::QvxCommands>(*command_host_, parts_.program_root, parts_.setup.company, archive_,
                                                  Exists);
  connect(import_timer_, &QTimer::timeout, this, [this] { commands_->ImpTimerTimer(); });
  import_host_ = std::make_unique<ImportWindowHost>(*this);
  // The import is built over the member `import_view_`, which ImportView() refills in place before
  // an import, a query or a repeated sending.
  item_import_ = std::make_unique<sync::ItemImport>(*import_host_, import_view_, ProgramFolder());
}

// The notifier watches the receiver's descriptor and goes before it. The dialog goes before its
// parent window, which would otherwise delete it and leave the unique_ptr to delete it a second
// time. The window goes while the store, the runs and the archive engine still stand, because its
// hooks reach into them.
KovralinkClient::~KovralinkClient() {
  delete command_notifier_;
  receiver_.reset();
  approval_.reset();
  window_.reset();
}

// Fills the window's hooks with calls into the engines. Most of those do not exist yet at this
// point, so the hooks look them up through `this` when they are called.
void KovralinkClient::JoinParts() {
  forms::BentrixParts& p = parts_.setup.parts;
  p.ConvertToZipStore = [this] {
    std::string error;
    // Packing alone is not success: the new container must also open with the password, and the
    // check is skipped when packing has failed.
    return store::PackFolderIntoStore(folders_.data, store_->store_path(), password_, &error) &&
           store_->CanOpenContainer(store_->store_path(), &error);
  };
  p.UnpackStore = [this] {
    std::string error;
    // The path is joined by plain concatenation, so `folders_.client` has to end with a slash.
    return store::UnpackStoreInto(folders_.client + SetStoreFileNames(archive_).store, password_, folders_.data,
                                  &error);
  };
  p.MoveStoresToPassword = [this] {
    store::MoveStoresToPassword(folders_.client, sync::QvxStoreNames(archive_), folders_.archive, password_,
                                earlier_password_, window_->messages());
  };
  // In plain-file mode this answers false without touching the store.
  p.OpenStore = [this] { return store_->store_mode() && store_->Open(); };
  p.QVXFileExists = [this](const std::string& path) { return store_->FileExists(path); };
  // A missing file and one that cannot be read look the same to the window: both give no value.
  // The catch also covers a file that disappears between the test and the load.
  p.QVXReadFile = [this](const std::string& path) -> std::optional<std::string> {
    try {
      if (!store_->FileExists(path)) return std::nullopt;
      return store_->LoadBytes(path);
    } catch (const std::exception&) {
      return std::nullopt;
    }
  };
  p.DeleteItemFiles = [this](const SubmissionItem& item) {
    (void)archive_engine_->DeleteItemFiles(item.file_ident.value_or(""));
  };
  p.OfferAutoArchiving = [this] { archive_engine_->OfferAutoArchiving(); };
  p.ArchiveStore = [this] { (void)archive_engine_->ArchiveStore("", false); };
  p.CloseStore = [this] {
    // Saving comes before closing; in plain-file mode there is no container and nothing happens.
    if (store_->store_mode()) {
      store_->Save();
      store_->Close();
    }
  };
  // Evaluated once, at the join, and null stands for plain files. The store must therefore exist
  // before JoinParts() runs.
  p.list_store = store_->store_mode() ? store_.get() : nullptr;
  // The null test is needed because the window is constructed before the runs and may ask in
  // between; NextSyncText tests for the same reason.
  p.SynchronisationRunning = [this] { return runs_ && runs_->Running(); };
  p.AStopSynchrExecute = [this] { runs_->AStopSynchrExecute(); };
  p.NextSyncText = [this] { return runs_ ? runs_->NextSyncText() : std::string(); };
  if (parts_.settings != nullptr) {
    // A filter hook that the setup already brings along is left as it is; the settings serve where
    // there is none.
    if (!p.DateFilterSetting)
      p.DateFilterSetting = [this] {
        try {
          // stoi() reads leading digits and ignores the rest, so "2x" still gives tab 2. Text
          // without a number, or one too large for an int, throws and lands in the catch.
          return std::stoi(parts_.settings->filter_page);
        } catch (const std::exception&) {
          return 0;  // a damaged value starts on "Všechny"
        }
      };
    if (!p.StoreDateFilter)
      p.StoreDateFilter = [this](int tab) {
        parts_.settings->filter_page = std::to_string(tab);
        // A file that cannot be written keeps the tab for this session only.
        if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
      };
  }
  p.ImportHandOverFile = [this](const std::string& file) { command_host_->ImportSourceFile(file); };
  p.AFileImportExecute = [this] { command_host_->ImportSourceFile({}); };
  p.DotaznaparcovnneschopnostDZDPN1Click = [this] { DzdpnQueryClick(); };
  p.MnSendZnovuClick = [this](int item) { SendItemAgain(item); };
  p.ASynchronizace = [this] { runs_->ASynchronizace(); };
  p.ASynchPolExecute = [this](int item) {
    // A negative index, as from a list with no current row, is dropped here and never reaches the
    // runs.
    if (item >= 0) runs_->ASynchPolExecute(item);
  };
  p.NouzoveDoplneni = [this](int code) {
    std::string message;
    // A message appears only when the request failed and gave a reason. The list is saved and
    // repainted in either case, since filings from the portal may have been added as rows before
    // the failure.
    if (!step_port_->CommunicateList(code, message) && !message.empty())
      window_->messages().ShowClientMessage(message, 'W');
    window_->SaveData();
    window_->RefreshView();
  };
  // The synchronisation stops first: it would step items while their files
  // are copied.
  p.AArchivaceExecute = [this] {
    runs_->StopAutoSync();
    window_->ShowStatus("Probíhá archivace dat.");
    // The actions stay off until the archive is written. The rows are saved before the archiving
    // starts, so what lies on disk matches the screen.
    window_->EnableActions(false);
    (void)window_->SaveData();
    (void)archive_engine_->ArchiveStore("", true);
    window_->ShowStatus("Archivace dat ukončena.");
    window_->EnableActions(true);
  };
  p.DeleteSurplusReports = [this] { archive_engine_->DeleteSurplusReports(); };
  p.AExtrakceExecute = [this] {
    (void)archive_engine_->ExtrakceDat();
    window_->RefreshView();
  };
  p.MoveCurrentItemToArchive = [this](int item) {
    // The repaint depends on a row having really moved; an engine that declined leaves the view
    // and its selection alone.
    if (item >= 0 && archive_engine_->MoveCurrentItemToArchive(item)) window_->RefreshView();
  };
  // The engine asks first and tells the progress; the actions stay off meanwhile.
  p.MnPresunOznPolArchivClick = [this] {
    window_->EnableActions(false);
    const int moved = archive_engine_->MoveMarkedItemsToArchive();
    window_->EnableActions(true);
    if (moved > 0) window_->RefreshView();
  };
  p.MnArchivace2LetClick = [this] {
    if (archive_engine_->PrevodOldPolozekDoArchivu(false)) window_->RefreshView();
  };
  p.BtArchivClick = [this] {
    sync::ArchiveStarterSeams seams;
    const fs::path archive_dir = FoldersOf(parts_.setup.company_dir, parts_.setup.program_year_dir, true).client;
    seams.delete_archive_lock = [archive_dir] {
      // True means that no lock file is left. A lock in use gives false, and so does a leftover
      // that could not be removed, because the answer comes from looking again afterwards. A lock
      // that was not there to begin with gives true.
      const fs::path lock = archive_dir / SetStoreFileNames(true).lock;
      // A running archive instance holds its lock: it is brought up instead.
      if (core::IsClientLockHeld(lock)) return false;
      std::error_code ec;
      fs::remove(lock, ec);
      return !fs::exists(lock, ec);
    };
    seams.start_program = [this](const std::vector<std::string>& arguments) {
      if (parts_.start_archive_instance) return parts_.start_archive_instance(arguments);
      platform::SpawnOptions options;
      // Not waiting keeps this window usable while the archive instance runs. The result therefore
      // says that the program started, not how it ended.
      options.wait = false;
      options.own_session = true;
      return platform::run_process(platform::own_program_path(), arguments, options).started();
    };
    seams.send_to_windows = [this](const std::string& text) {
      platform::SendOptions options;
      options.runtime_root = parts_.ipc_runtime_root;
      options.activate_on_match = true;
      // What the other instance answers is dropped; whether there was an answer is all the starter
      // learns.
      return core::SendCopyDataToWindowClass(core::kSubmissionClientClass, text, 666, options).has_value();
    };
    seams.message = [this](const std::string& text, char kind) { window_->messages().ShowClientMessage(text, kind); };
    sync::OpenArchiveInstance(parts_.setup.arguments, parts_.program_root, parts_.setup.company, seams);
  };
}

// Returns false only when the window could not set itself up. The receiver is created last, so a
// command from another program finds the list loaded and the store either open or deliberately
// closed.
bool KovralinkClient::Start() {
  if (!window_->FormCreate()) return false;
  // The archive instance takes in what the normal one moved over since its
  // last start.
  if (archive_ && archive_engine_->ImportArchiveSets()) window_->RefreshView();
  // A store that could not be made or opened has been told; the client then
  // writes no item file anywhere rather than beside a store it cannot open.
  if (store_->store_mode() && !window_->zip_mode()) store_->Close();
  platform::MessageReceiver::Options options;
  options.runtime_root = parts_.ipc_runtime_root;
  options.on_activate = [this] { command_host_->BringToFront(); };
  try {
    receiver_ = std::make_unique<platform::MessageReceiver>(
        core::kSubmissionClientClass, [this](const std::string& text) { return Command(text); }, options);
    // Joins the receiver's descriptor to the Qt event loop, so commands run on the window's thread
    // between other events. The notifier has no Qt parent; the destructor deletes it.
    command_notifier_ = new QSocketNotifier(receiver_->fd(), QSocketNotifier::Read);
    connect(command_notifier_, &QSocketNotifier::activated, this, [this] { receiver_->process_pending(); });
  } catch (const std::exception& e) {
    // The client works without commands; the payroll then starts another.
    window_->ShowStatus(std::string("Příkazy jiných programů nelze přijímat: ") + e.what());
  }
  return true;
}

void KovralinkClient::ImportFile(const std::string& file) {
  // A supplied import function replaces the whole built-in path, including the test of the import
  // action; the view is repainted either way.
  if (parts_.import_file) {
    parts_.import_file(file);
    window_->RefreshView();
    return;
  }
  ImportSourceFile(file);
}

void KovralinkClient::ImportSourceFile(const std::string& file) {
  // A command can ask for an import while the action is off, for example during a running one, so
  // the test is repeated here.
  if (!import_host_->ImportActionEnabled()) return;
  (void)ImportView();
  item_import_->ImportSourceFile(file);
  window_->RefreshView();
}

// Starts from an empty view so that no value of an earlier call survives. The settings record wins
// over the hand-over's import settings; with neither, the fields stay blank. The variable number
// serves as both user and uid.
sync::ImportSettingsView& KovralinkClient::ImportView() {
  import_view_ = sync::ImportSettingsView{};
  if (security::ClientSettingsRecord* record = parts_.settings) {
    import_view_.input_folder = record->input_xml_dir;
    import_view_.pvs_user = record->variable_number;
    import_view_.pvs_uid = record->variable_number;
    import_view_.pvs_password_placeholder = record->portal_password_filler;
    import_view_.pvs_identifier = record->ico;
    import_view_.email = record->email;
    // The next dialog starts where this file came from.
    import_view_.save_input_folder = [this](const std::string& folder) {
      parts_.settings->input_xml_dir = folder;
      if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
    };
  } else if (parts_.import) {
    import_view_.pvs_user = parts_.import->settings.variable_number;
    import_view_.pvs_identifier = parts_.import->settings.ico;
    import_view_.email = parts_.import->settings.email;
  }
  return import_view_;
}

// Sets up one import run with everything it refers to on this stack frame and lends it to `use`.
// The run must not be kept beyond that call. `parts_.import` has to be present.
void KovralinkClient::WithImportRun(const std::function<void(submission::TSubmissionImport& run)>& use) {
  const HandOverImport& import = *parts_.import;
  clients::sync::SubmissionStoreOver item_files(
      *store_, store::ClientFolders{folders_.in, folders_.out, folders_.rep, folders_.set, folders_.export_dir});
  // A copy, so that the event pump can be added without changing the client's own parts.
  HandOverImport pumped = import;
  if (!pumped.pump) pumped.pump = [] { QCoreApplication::processEvents(); };
  submission::TSubmissionImportSeams seams =
      ImportSeams(pumped, item_files, window_->items(), [this] { return window_->SaveData(); });
  // The seams are needed to construct the run, yet the approval needs the run. The callback
  // therefore captures this pointer by reference and finds it filled once the run exists.
  submission::TSubmissionImport* running = nullptr;
  seams.approve_signature = [this, &running](const std::string& text, const submission::TListingResult& details,
                                             const submission::TListingResult& employees) {
    return ApproveSignature(*running, text, details, employees);
  };
  submission::TSubmissionImport run(submission::TClientVariant::ESubmission, seams, false);
  running = &run;
  submission::TImportSettings& settings = run.Settings();
  // The whole assignment comes first; placed further down it would wipe out the values taken from
  // the settings record.
  settings = import.settings;
  if (security::ClientSettingsRecord* record = parts_.settings) {
    settings.show_data_to_sign = record->show_data_to_sign;
    // The organisation's identity as the settings hold it now; what the
    // user types in the form is kept there.
    settings.variable_number = record->variable_number;
    settings.ico = record->ico;
    settings.email = record->email;
    settings.save_variable_number = [this](const std::string& number) {
      parts_.settings->variable_number = number;
      if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
    };
    settings.save_ico = [this](const std::string& ico) {
      parts_.settings->ico = ico;
      if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
    };
  }
  // Set last because it depends on the `ico` chosen above: a blank one gives the placeholder, any
  // other text is used unchanged.
  settings.sender_id = Trimmed(settings.ico).empty() ? std::string(kIdentifierPlaceholder) : settings.ico;
  use(run);
}

bool KovralinkClient::ApproveSignature(const submission::TSubmissionImport& run, const std::string& text,
                                       const submission::TListingResult& details,
                                       const submission::TListingResult& employees) {
  std::vector<std::string> xml;
  std::string::size_type from = 0;
  // The `<=` keeps the piece after a final line break: "a\r\nb\n" becomes "a", "b" and an empty
  // line, and empty text gives one empty line.
  while (from <= text.size()) {
    const auto end = text.find('\n', from);
    std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    xml.push_back(std::move(line));
    if (end == std::string::npos) break;
    from = end + 1;
  }
  const submission::TLocatedCertificate& signing = run.SigningCertificate();
  approval_->SetCertificate(QString::fromStdString(signing.subject),
                            QDateTime::fromSecsSinceEpoch(std::chrono::duration_cast<std::chrono::seconds>(
                                                              signing.not_after.time_since_epoch())
                                                              .count()));
  approval_->SetTexts(&xml, &details.lines, &employees.lines);
  // Anything but an explicit acceptance, closing the dialog included, counts as a refusal.
  const bool approved = approval_->exec() == QDialog::Accepted;
  // The dialog outlives this call while `xml` does not, so its pointers are cleared before
  // returning.
  approval_->SetTexts(nullptr, nullptr, nullptr);
  return approved;
}

void KovralinkClient::ShowImportForm(const sync::ImportFormFields& fields) {
  WithImportRun([&](submission::TSubmissionImport& run) {
    submission::forms::TImportFormContext context;
    context.run = &run;
    context.program_folder = ProgramFolder();
    // Without a settings record the uid, the password and both folders stay at their defaults in
    // the form.
    if (security::ClientSettingsRecord* record = parts_.settings) {
      context.uid = fields.pvs_uid;
      context.password = fields.pvs_password;
      context.input_folder = record->input_xml_dir;
      context.output_folder = record->output_xml_dir;
      context.store_output_folder = [this](const std::string& folder) {
        parts_.settings->output_xml_dir = folder;
        if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
      };
    }
    // Set even without a settings record, and therefore tests for one itself.
    context.store_show_data = [this](bool on) {
      if (parts_.settings == nullptr) return;
      parts_.settings->show_data_to_sign = on;
      if (parts_.write_settings) (void)parts_.write_settings(*parts_.settings);
    };
    // Read at each import: the marker may be laid down while the client runs.
    context.hand_over.keep_input_marker = KeepInputMarked(*parts_.import);
    // The form lives on the stack and exec() blocks until it closes, so the run pointer in the
    // context stays valid for as long as the form uses it.
    submission::forms::TFmNacti form(submission::TClientVariant::ESubmission, std::move(context), window_.get());
    form.SetInputFile(fields.source_file);
    form.SetInputCaption(fields.input_name);
    form.SetOutputCaption(fields.output_name);
    form.exec();
  });
}

void KovralinkClient::DzdpnQueryClick() {
  // Not while an import runs, nor without the settings' certificates.
  if (!import_host_->ImportActionEnabled() || !parts_.query_settings) return;
  std::optional<std::pair<answers::QueryDate, answers::QueryDate>> range;
  if (parts_.choose_dzdpn_range) {
    range = parts_.choose_dzdpn_range();
  } else {
    zorvik::forms::TDZDPNForm form(
        [this](const std::string& text, const void*) { window_->messages().ShowClientMessage(text, 'W'); },
        [this] { return DaysOf(Now()); }, window_.get());
    form.exec();
    // An unconfirmed dialog leaves the range empty, and the query ends below before any settings
    // are fetched.
    if (form.confirmed()) range = std::pair{DateOf(form.from()), DateOf(form.to())};
  }
  if (!range) return;
  const answers::QuerySettings query = parts_.query_settings();
  (void)ImportView();
  WithImportRun([&](submission::TSubmissionImport& run) {
    (void)item_import_->DzdpnQuery(query, range->first, range->second, run);
  });
  window_->RefreshView();
}

void KovralinkClient::SendItemAgain(int item) {
  if (item < 0 || item >= static_cast<int>(window_->items().size())) return;
  // A copy, not a reference: the import can append a row, which may move the whole vector and
  // leave references into it dangling.
  const std::string file_id = window_->items()[static_cast<std::size_t>(item)].file_ident.value_or("");
  (void)ImportView();
  const std::string archive_client = FoldersOf(parts_.setup.company_dir, parts_.setup.program_year_dir, true).client;
  item_import_->MnSendZnovuClick(*store_, folders_.data, archive_client, file_id);
  window_->RefreshView();
}

std::string KovralinkClient::ProgramFolder() const {
  if (!parts_.setup.program_dir.empty()) return parts_.setup.program_dir;
  // applicationDirPath() ends without a slash, so one is added: "/opt/x" becomes "/opt/x/". A
  // configured folder is returned as it is.
  return QCoreApplication::applicationDirPath().toStdString() + "/";
}

// The receiver's entry into the command engine, whose number goes back to it as the reply.
int KovralinkClient::Command(const std::string& text) { return commands_->GetInfoData(text); }

// The runs, the answers, the step's time text and the date dialog take the time from here, so a
// clock supplied in the parts shifts them together. The wait between steps uses the steady clock
// instead.
posting::Millis KovralinkClient::Now() const {
  if (parts_.now) return parts_.now();
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace pel::clients::kovralink::joins
