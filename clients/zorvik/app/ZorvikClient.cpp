#include "clients/zorvik/app/ZorvikClient.h"

#include <QAction>
#include <QApplication>
#include <QSocketNotifier>
#include <QTabWidget>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "clients/answers/AnswerDecoder.h"
#include "clients/answers/QueryDocuments.h"
#include "clients/exchange/forms/OKPodpisDlg.h"
#include "clients/exchange/forms/PostmanFbrx.h"
#include "clients/exchange/online_check.h"
#include "clients/registered/RequestLists.h"
#include "clients/registered/forms/TabFormPrihlNesch.h"
#include "clients/security/cms.h"
#include "clients/security/forms/Fnastav.h"
#include "clients/security/secret_box.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/StoreMode.h"
#include "clients/submission/SubmissionImport.h"
#include "clients/submission/forms/FnactiForm.h"
#include "clients/sync/AnswerJoin.h"
#include "clients/sync/AnswerServicesJoin.h"
#include "clients/sync/AutomaticQueries.h"
#include "clients/sync/CertificateJoin.h"
#include "clients/sync/ClientCommands.h"
#include "clients/sync/CryptoJoin.h"
#include "clients/sync/ExchangeJoin.h"
#include "clients/sync/ImportJoin.h"
#include "clients/sync/QueryImportJoin.h"
#include "clients/sync/SyncCycle.h"
#include "clients/zorvik/notifications/forms/NotificationCommands.h"
#include "clients/zorvik/notifications/forms/NotificationListPage.h"
#include "core/dates/S_DATE.h"
#include "platform/ipc/messages.h"

namespace pel::clients::zorvik::app {
namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::exists(path, ec);
}

// With its milliseconds: the names of the answers handed over in one
// second are told apart by them.
double LocalNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  return answers::DayCount(
      {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)});
}

answers::LocalTime LocalOf(double value) {
  core::DateTimeParts p;
  (void)core::DecodeDateTime(value, p);
  return {p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond};
}

answers::QueryDate DateOf(double value) {
  const answers::LocalTime t = LocalOf(value);
  return {t.year, t.month, t.day};
}

// The kept answers over the client's store.
class KeptAnswersStore : public answers::IAnswerStore {
 public:
  KeptAnswersStore(store::ClientStore& store, std::string set_dir) : store_(store), set_dir_(std::move(set_dir)) {}
  std::optional<std::string> Load(const std::string&, const std::string& name) override {
    if (!store_.FileExists(set_dir_ + name)) return std::nullopt;
    return store_.LoadBytes(set_dir_ + name);
  }
  bool Save(const std::string&, const std::string& name, std::string_view bytes) override {
    store_.SaveBytes(std::string(bytes), set_dir_ + name);
    return true;
  }

 private:
  store::ClientStore& store_;
  std::string set_dir_;
};

// The window as the cycle sees it.
class WindowSyncHost : public sync::SyncHost {
 public:
  explicit WindowSyncHost(forms::TWinDownForm& window) : window_(window) {}
  void ShowStatus(const std::string& text) override { window_.ShowStatus(text); }
  void SetNextSyncLabel(const std::string& text) override { window_.SetNextSyncLabel(text); }
  void SetCycleRunning(bool running) override { window_.SetCycleRunning(running); }
  void SetItemActionsEnabled(bool enabled) override { window_.SetItemActionsEnabled(enabled); }
  void ArmSyncTimer(const std::string& when_text, std::int64_t ms) override { window_.ArmSyncTimer(when_text, ms); }
  void DisarmSyncTimer() override { window_.DisarmSyncTimer(); }
  void ShowLineState(bool online) override { window_.ShowLineState(online); }
  void PumpMessages() override { forms::TWinDownForm::PumpMessages(); }
  void WarnLargeTransfer(const std::string& text) override { window_.messages().ShowClientMessage(text, 'I'); }
  void ShowExchangeWindow() override {
    if (exchange_window != nullptr) exchange_window->show();
  }
  exchange::forms::TSendForm* exchange_window = nullptr;

 private:
  forms::TWinDownForm& window_;
};

// The window's port to the cycle; the cycle comes when the store is open.
class CyclePort : public SyncPort {
 public:
  sync::SyncCycle* cycle = nullptr;
  std::function<void()> before_user_cycle;

  void SynchronizeAll(int forced_passes) override {
    if (!cycle) return;
    (void)cycle->SynchronizeAll(forced_passes);
    Changed();
  }
  void SynchronizeItem(int item_index) override {
    if (!cycle) return;
    cycle->SynchronizeItem(item_index, 1);
    Changed();
  }
  void RequestStop() override {
    if (cycle) cycle->RequestStop();
  }
  bool Running() const override { return cycle && cycle->Running(); }
  void UserSynchronization() override {
    if (!cycle) return;
    if (before_user_cycle) {
      before_user_cycle();
    } else {
      cycle->StartSynchronization();
    }
    Changed();
  }
  void TimerExpired() override {
    if (!cycle) return;
    cycle->SyncTimerExpired();
    Changed();
  }

 private:
  void Changed() {
    if (items_changed) items_changed();
  }
};

QTimer* TimerOf(QObject& window, const char* name) { return window.findChild<QTimer*>(name); }

// The window as the commands and the import timer see it.
class WindowCommandHost : public sync::CommandHost {
 public:
  WindowCommandHost(forms::TWinDownForm& window, std::function<std::optional<std::int64_t>()> end_interval)
      : window_(window), end_interval_(std::move(end_interval)) {}
  void CloseWindow() override { window_.close(); }
  void StartImportTimer() override { Timer("ImpTimer")->start(); }
  void StopImportTimer() override { Timer("ImpTimer")->stop(); }
  void StartEndTimer(std::optional<std::int64_t> interval_ms) override {
    // An automatic run that found the line down asks for the short wait.
    if (!interval_ms && end_interval_) interval_ms = end_interval_();
    if (interval_ms) Timer("EndTimer")->setInterval(static_cast<int>(*interval_ms));
    Timer("EndTimer")->start();
  }
  void StopEndTimer() override { Timer("EndTimer")->stop(); }
  void SetQueryTimerInterval(std::int64_t ms) override { Timer("DotazTimer")->setInterval(static_cast<int>(ms)); }
  void StartQueryTimer() override { Timer("DotazTimer")->start(); }
  bool WindowVisible() const override { return window_.isVisible(); }
  bool WindowMinimized() const override { return window_.isMinimized(); }
  bool ApplicationActive() const override { return QApplication::activeWindow() != nullptr; }
  void ShowHiddenWindow() override {
    window_.show();
    window_.showNormal();
    if (became_interactive) became_interactive();
  }
  void RestoreApplication() override { window_.showNormal(); }
  void ShowNormal() override { window_.showNormal(); }
  void BringToFront() override {
    window_.raise();
    window_.activateWindow();
  }
  void Repaint() override { window_.repaint(); }
  void PumpMessages() override { QCoreApplication::processEvents(); }
  bool ImportActionEnabled() const override { return !import_running; }
  void Message(const std::string& text, char kind) override { window_.messages().ShowClientMessage(text, kind); }
  bool import_running = false;
  std::function<void()> became_interactive;

 private:
  QTimer* Timer(const char* name) const { return TimerOf(window_, name); }
  forms::TWinDownForm& window_;
  std::function<std::optional<std::int64_t>()> end_interval_;
};

}  // namespace

struct ZorvikClient::Parts {
  ZorvikClientSetup setup;
  security::MessageSink sink;
  security::SecretBox secrets;
  security::ClientSettingsFiles settings_files;
  security::CertificateStores stores;
  CyclePort port;
  std::unique_ptr<forms::TWinDownForm> window;
  std::unique_ptr<WindowSyncHost> sync_host;
  std::unique_ptr<WindowCommandHost> command_host;
  // Made once the store is open.
  std::unique_ptr<KeptAnswersStore> answer_store;
  std::unique_ptr<answers::KeptAnswers> kept;
  answers::DecodeContext context;
  answers::AnswerServices answer_services;
  // The monthly query whose answer is being processed, when that answer
  // makes the other items of its month superfluous.
  std::string superseded_by;
  std::unique_ptr<sync::StoreForExchange> exchange_store;
  // "Datová komunikace": every exchange goes through it, shown or not.
  std::unique_ptr<exchange::forms::TSendForm> exchange;
  std::unique_ptr<sync::SyncCycle> cycle;
  std::unique_ptr<sync::SickLeaveCrypto> crypto;
  std::unique_ptr<security::CmsDecryptLibrary> cms_library;
  std::unique_ptr<sync::SettingsCertificates> certificates;
  std::unique_ptr<sync::SubmissionStoreOver> import_store;
  std::unique_ptr<sync::QueryImportOver> query_import;
  std::unique_ptr<submission::TSubmissionImport> form_import;
  submission::TSubmissionImportSeams seams;
  answers::QuerySettings query_settings;
  answers::SubmitContext submit;
  std::unique_ptr<sync::AutomaticQueries> queries;
  std::unique_ptr<sync::ClientCommands> commands;
  std::unique_ptr<platform::MessageReceiver> receiver;
  std::unique_ptr<QSocketNotifier> receiver_notifier;

  explicit Parts(ZorvikClientSetup s)
      : setup(std::move(s)),
        sink([this](char kind, const std::string& text) { Say(text, kind); }),
        secrets(security::MakeSecretBox(setup.options)),
        settings_files(setup.settings_folders, setup.options.endpoints, secrets, setup.user_number),
        stores(setup.certificate_stores, sink) {}

  // Messages go through the window's routine once it is there.
  void Say(const std::string& text, char kind) {
    if (window) window->messages().ShowClientMessage(text, kind);
  }
  [[nodiscard]] double Now() const { return setup.now ? setup.now() : LocalNow(); }
  // What the queries and the decoding take from the settings, again after
  // the user changed them.
  void TakeSettings(const security::ClientSettingsRecord& record) {
    if (!query_import) return;
    context.variable_symbol = record.variable_number;
    query_settings.variable_symbol = record.variable_number;
    sync::JoinQueryCertificates(query_settings, record, setup.options, stores, setup.settings_folders, sink);
    submit.user_name = record.variable_number;
    submit.user_email = record.email;
  }
  [[nodiscard]] registered::RegistrationPaths RegistrationFiles() const {
    return registered::ClientRegistrationPaths(setup.window.places.client_dir, setup.window.folders.exp);
  }
  // Sends the requests of one list file (the payroll's with the sent list);
  // a list that cannot be sent stays for the next time.
  void SendRequests(const std::string& path, bool with_sent_list) {
    if (!query_import || !Exists(path)) return;
    registered::SendContext send;
    send.settings = query_settings;
    send.import = query_import.get();
    send.submit = submit;
    try {
      (void)registered::SendRequestList(path, with_sent_list ? RegistrationFiles().sent_requests : std::string(),
                                        send);
    } catch (const std::exception&) {
    }
  }
  [[nodiscard]] bool Hidden() const { return !window->IsInteractive(); }
};

ZorvikClient::ZorvikClient(ZorvikClientSetup setup) : parts_(std::make_unique<Parts>(std::move(setup))) {
  Parts& p = *parts_;
  forms::WinDownSetup& w = p.setup.window;
  w.sync = &p.port;
  w.hand_over = p.setup.hand_over;
  if (w.store_password.empty() || w.store_password == security::kDefaultStorePassword)
    w.store_password = p.setup.options.store_password;
  // The password shipped with every installation protects nothing: unless
  // the installation sets a store password of its own, the store takes a
  // random key kept in the user's private folder, and a store made under
  // the shipped password is rewritten under it.
  std::string why;
  store::StorePasswords passwords = store::ChooseStorePasswords(
      w.store_password, security::kDefaultStorePassword, p.setup.options.private_folder / store::kStoreKeyFile, &why);
  if (!why.empty()) std::fprintf(stderr, "Zorvik: %s\n", why.c_str());
  w.store_password = std::move(passwords.password);
  w.earlier_store_password = std::move(passwords.earlier);
  // The window's work: each call reaches the parts made at Start.
  w.show_settings = [this](int page) {
    (void)settings_form_->ReadAndShow();
    if (auto* pages = settings_form_->findChild<QTabWidget*>("PageControl1")) pages->setCurrentIndex(page);
    settings_form_->exec();
    (void)settings_form_->SaveFormState();
    parts_->TakeSettings(settings_form_->Settings());
  };
  w.offline_timer = [this] {
    if (parts_->cycle) (void)parts_->cycle->IsOnline();
  };
  w.import_timer = [this] {
    if (parts_->commands) parts_->commands->ImportTimerTick();
  };
  w.date_filter_setting = [this] {
    try {
      return std::stoi(settings_form_->Settings().filter_page);
    } catch (...) {
      return 0;
    }
  };
  w.store_date_filter = [this](int tab) {
    settings_form_->Settings().filter_page = std::to_string(tab);
    std::string error;
    (void)parts_->settings_files.WriteSettings(settings_form_->Settings(), true, &error);
  };
  w.create_queries = [this](double from, double to) {
    Parts& q = *parts_;
    if (!q.query_import) return;
    const answers::QueryDate f = DateOf(from), t = DateOf(to);
    const std::string name = answers::DateText(f) + "_" + answers::DateText(t);
    (void)answers::SubmitDzdpnQuery(*q.query_import, q.submit, answers::BuildDzdpnQuery(q.query_settings, f, t),
                                    name);
    (void)answers::SubmitDznpQuery(*q.query_import, q.submit, answers::BuildDznpPeriodQuery(q.query_settings, f, t),
                                   answers::DateText(f) + "__" + answers::DateText(t), true);
    window_->RefreshView();
  };
  w.import_file = [this](const std::string& file) {
    Parts& q = *parts_;
    if (!q.form_import) return;
    // The run takes the organisation's identity from the settings as they
    // are now; a number the user types in is kept there.
    security::ClientSettingsRecord& record = settings_form_->Settings();
    submission::TImportSettings& settings = q.form_import->Settings();
    settings.variable_number = record.variable_number;
    settings.sender_id = record.ico == "AAA" ? std::string() : record.ico;
    settings.email = record.email;
    settings.save_variable_number = [this](const std::string& number) {
      settings_form_->Settings().variable_number = number;
      (void)parts_->settings_files.WriteSettings(settings_form_->Settings(), true);
    };
    submission::forms::TImportFormContext context;
    context.run = q.form_import.get();
    context.input_folder = settings_form_->Settings().input_xml_dir;
    context.output_folder = settings_form_->Settings().output_xml_dir;
    context.program_folder = q.setup.window.places.client_dir;
    context.uid = settings_form_->Settings().variable_number;
    submission::forms::TFmNacti form(submission::TClientVariant::SickLeave, std::move(context), window_);
    form.SetInputFile(file);
    const std::size_t before = window_->items().size();
    if (q.command_host) q.command_host->import_running = true;
    form.exec();
    if (q.command_host) q.command_host->import_running = false;
    // A new item goes out at once.
    if (window_->items().size() > before && q.cycle) q.cycle->StartSynchronization();
    window_->RefreshView();
  };
  w.registrations = [this] {
    Parts& q = *parts_;
    const registered::RegistrationPaths paths = q.RegistrationFiles();
    q.SendRequests(paths.payroll_requests, true);
    if (registration_form_->Open()) registration_form_->exec();
    q.SendRequests(paths.form_requests, false);
    q.SendRequests(paths.payroll_requests, true);
    window_->RefreshView();
  };

  // The registered cases' table is read at the first activation, so that
  // the notification rows name the employees of the benefit cases.
  w.first_activation = [this] { (void)registration_form_->Open(); };
  w.next_sync_text = [this] { return cycle() != nullptr ? cycle()->NextSyncText() : std::string(); };
  w.save_answers = [this] {
    if (parts_->kept && parts_->kept->read_marks_changed) (void)parts_->kept->Save();
  };

  p.window = std::make_unique<forms::TWinDownForm>(w);
  window_ = p.window.get();
  p.sync_host = std::make_unique<WindowSyncHost>(*window_);
  p.command_host = std::make_unique<WindowCommandHost>(*window_, [this]() -> std::optional<std::int64_t> {
    if (!parts_->cycle) return std::nullopt;
    return parts_->cycle->RequestedEndInterval();
  });
  settings_form_ = new security::TFmNastav(security::ClientKind::SickLeave, p.settings_files, p.stores, p.sink,
                                           p.setup.options.endpoints, window_);
  // A hidden run never waits on a question.
  settings_form_->ask_yes_no = [this](const std::string& text) { return window_->messages().AskYesNo(text); };
  registration_form_ = new registered::forms::TTabFormPrihlNesch(
      registered::ClientRegistrationPaths(p.setup.window.places.client_dir, p.setup.window.folders.exp), window_);
  // Both portal clients keep the signature's approval ready from the start,
  // as the e-submission client shows it while it signs.
  (void)new exchange::forms::TOKPodpisDlg(window_);
}

void ZorvikClient::AttachNotificationList(const security::ClientSettingsRecord& record,
                                          const answers::Clock& clock) {
  using notifications::forms::NotificationPageSources;
  using notifications::forms::TNotificationListPage;
  NotificationPageSources sources;
  sources.kept = parts_->kept.get();
  sources.interactive = [this] { return window_->IsInteractive(); };
  sources.clock = clock;
  sources.index = [this]() -> const registered::RegistrationIndex* {
    const std::optional<registered::RegistrationIndex>& index = registration_form_->index();
    return index ? &*index : nullptr;
  };
  // A print reads the table again: requests sent since the start may have
  // registered new cases.
  sources.prepare_index = [this] {
    if (!registration_form_->Open() || !registration_form_->index())
      throw std::runtime_error("registered cases unreadable");
    return *registration_form_->index();
  };
  sources.settings = &record;
  sources.program_dir = parts_->setup.window.places.client_dir;
  sources.delete_notifications = [this](TNotificationListPage& page) {
    (void)notifications::forms::DeleteNotifications(
        page, *parts_->kept, [this](const std::string& text) { return window_->messages().AskYesNo(text); });
  };
  sources.save_table = [this](TNotificationListPage& page) {
    notifications::forms::SaveTableSeams seams;
    seams.program_dir = parts_->setup.window.places.client_dir;
    seams.choose_file = parts_->setup.choose_table_file
                            ? parts_->setup.choose_table_file
                            : [this](const std::string& start) {
                                return notifications::forms::AskTableFile(window_, start);
                              };
    seams.message = [this](const std::string& text, char kind) { parts_->Say(text, kind); };
    (void)notifications::forms::SaveNotificationTable(page, seams);
  };
  window_->notification_list().Attach(std::move(sources));
}

ZorvikClient::~ZorvikClient() {
  // The window's close path needs the cycle; the cycle needs the window.
  Parts& p = *parts_;
  p.receiver_notifier.reset();
  p.receiver.reset();
  p.port.cycle = nullptr;
  p.window.reset();
}

sync::SyncCycle* ZorvikClient::cycle() { return parts_->cycle.get(); }

int ZorvikClient::HandleCommand(const std::string& text) {
  return parts_->commands ? parts_->commands->Handle(text) : sync::kCommandRejected;
}

bool ZorvikClient::Start() {
  Parts& p = *parts_;
  if (!window_->FormCreate()) return false;
  settings_form_->LoadFormState(p.setup.settings_folders.set_dir);
  (void)settings_form_->ReadAndShow();
  store::ClientStore* store = window_->client_store();
  if (!store) return true;
  const forms::WinDownSetup& w = p.setup.window;
  const bool interactive = window_->IsInteractive();
  security::ClientSettingsRecord& record = settings_form_->Settings();

  // The answers: decrypted with the configured certificates, decoded against
  // the kept answers, handed over into the payroll's folders.
  p.answer_store = std::make_unique<KeptAnswersStore>(*store, w.folders.set);
  const answers::Clock clock = [this] { return LocalOf(parts_->Now()); };
  const answers::ClientMessage message = [this](char kind, const std::string& text) { parts_->Say(text, kind); };
  p.kept = std::make_unique<answers::KeptAnswers>(*p.answer_store, message, clock);
  p.context.variable_symbol = record.variable_number;
  p.context.clock = clock;
  p.context.message = message;
  p.context.answers_list_path = w.folders.exp + "RS.CSV";
  p.context.refill_notification_list = [this] { window_->notification_list().FillNotificationList(); };
  AttachNotificationList(record, clock);
  // The outside CMS library the settings name goes first, unless an own
  // commercial certificate is set (the decryptor checks that).
  p.cms_library = security::MakeCmsDecryptLibrary(p.setup.options.cms_library);
  security::DecryptOptions decrypt;
  decrypt.try_library_first = true;
  decrypt.library = p.cms_library.get();
  decrypt.sink = p.sink;
  decrypt.error_folder = p.setup.options.private_folder;
  sync::JoinAnswerServices(p.answer_services, *p.kept, p.context,
                           sync::DecryptorFromSettings(record, p.setup.options, p.stores, p.setup.settings_folders,
                                                       decrypt),
                           p.setup.hand_over);
  p.answer_services.desktop_notice = [this](const std::string& text) { window_->ShowDesktopNotification(text); };
  p.answer_services.show_last_download = [this](const answers::LocalTime& t) {
    window_->SetLastDownload(answers::DayCount(t));
  };
  // Noted only: the processing runs on the answered item's copy, which the
  // cycle writes back into the list before the other items may go.
  p.answer_services.remove_superseded_items = [this](const std::string& name) { parts_->superseded_by = name; };

  // The exchange with the portal the settings name.
  p.exchange_store = std::make_unique<sync::StoreForExchange>(*store);
  p.exchange = std::make_unique<exchange::forms::TSendForm>(
      *p.exchange_store, [this](const std::string& text, char kind) { parts_->Say(text, kind); });
  p.sync_host->exchange_window = p.exchange.get();
  p.exchange->Exchange().SetSettingsSource([this, &record] {
    exchange::ExchangeSettings s;
    s.connection.proxy_server = record.proxy_server;
    s.connection.proxy_port = record.proxy_port;
    s.connection.proxy_user = record.proxy_user;
    s.connection.proxy_password = record.proxy_password;
    s.connection.ca_file = parts_->setup.options.trust_file.string();
    s.connection.connect_timeout_ms = parts_->setup.connect_timeout_ms;
    s.connection.read_timeout_ms = parts_->setup.read_timeout_ms;
    s.connection.total_timeout_ms = parts_->setup.total_timeout_ms;
    s.submission_address = record.portal_url;
    return s;
  });

  sync::SyncServices s;
  s.now = [this] { return parts_->Now(); };
  s.sleep_ms = [this](std::int64_t ms) {
    if (parts_->setup.sleep_ms) return parts_->setup.sleep_ms(ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  };
  sync::JoinItemFiles(s, *store, w.folders);
  sync::JoinExchange(s, *p.exchange, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
  s.process_answer = [this, store](const std::string& file, store::QueryItem& item, int) {
    std::optional<std::string> text;
    if (store->FileExists(file)) text = store->LoadBytes(file);
    // New notices are told on the desktop when nobody sees the window.
    parts_->answer_services.quiet_notices = parts_->Hidden() || window_->isMinimized();
    sync::JoinItemAnswerFiles(parts_->answer_services, *store, parts_->setup.window.folders,
                              item.file_ident.value_or(""), window_->messages());
    parts_->superseded_by.clear();
    sync::SyncServices::Processed done = sync::ProcessItemAnswer(text, item, parts_->answer_services);
    done.superseded_by = std::exchange(parts_->superseded_by, {});
    return done;
  };
  s.remove_superseded = [this](const std::string& name) { return window_->RemoveSupersededPeriodItems(name); };
  s.is_online = [this, &record] {
    if (parts_->setup.is_online) return parts_->setup.is_online();
    const exchange::HostPort at = exchange::HostPortOf(record.portal_url);
    return !at.host.empty() && exchange::CanConnect(at.host, at.port, 5000);
  };
  s.save_list = [this] { window_->SaveList(); };
  s.program_marker = [dir = w.places.client_dir] { return Exists(dir + "Prog.SET"); };
  s.show_exchange_window = [this] { return settings_form_->ShowCommunicationWindow(); };
  s.automatic_sync_disabled = [this] { return settings_form_->AutomaticSynchronizationDisabled(); };
  s.message = [this](const std::string& text, char kind) { parts_->Say(text, kind); };
  s.ask_yes_no = [this](const std::string& text) { return window_->messages().AskYesNo(text); };
  s.desktop_notice = p.answer_services.desktop_notice;
  p.cycle = std::make_unique<sync::SyncCycle>(window_->items(), *p.sync_host, s, interactive);
  p.port.cycle = p.cycle.get();

  // The import of query documents and filings, signed and encrypted with
  // the certificates of the settings.
  p.crypto = std::make_unique<sync::SickLeaveCrypto>(p.sink);
  sync::SickLeaveCrypto& crypto = *p.crypto;
  p.certificates = std::make_unique<sync::SettingsCertificates>(
      record, p.stores, p.setup.settings_folders,
      [&crypto](security::Certificate c) { crypto.SetSigning(std::move(c)); },
      [&crypto](security::Certificate c) { crypto.SetEncryption(std::move(c)); }, p.sink);
  p.import_store = std::make_unique<sync::SubmissionStoreOver>(*store, w.folders);
  p.seams.crypto = p.crypto.get();
  p.seams.certificates = p.certificates.get();
  p.seams.store = p.import_store.get();
  p.seams.signing_worker = sync::SigningOnWorker([] { QCoreApplication::processEvents(); });
  p.seams.add_item = sync::AddToList(window_->items(), [this] {
    window_->SaveList();
    return true;
  });
  p.seams.digest_known = sync::DigestInList(window_->items());
  p.seams.now = [] { return std::chrono::system_clock::now(); };
  sync::SetImportListings(p.seams, listing::TListingClient::SickLeave,
                          [this](const std::string& text) { parts_->Say(text, 'W'); });
  p.query_import = std::make_unique<sync::QueryImportOver>(p.seams, window_->items(), interactive);
  p.form_import = std::make_unique<submission::TSubmissionImport>(submission::TClientVariant::SickLeave, p.seams,
                                                                  interactive);

  p.query_settings.message = message;
  p.submit.program_dir = w.places.client_dir;
  p.submit.hidden = !interactive;
  p.submit.message = message;
  p.submit.desktop_notice = s.desktop_notice;
  p.submit.synchronize = [this] {
    if (parts_->cycle) parts_->cycle->StartSynchronization();
    window_->RefreshView();
  };

  p.TakeSettings(record);

  sync::QueryCreationServices creation;
  creation.today = [this] { return DateOf(parts_->Now()); };
  creation.build_dzdpn = [this](const answers::QueryDate& from, const answers::QueryDate& to) {
    return answers::BuildDzdpnQuery(parts_->query_settings, from, to);
  };
  creation.build_dznp = [this](const answers::QueryDate& from, const answers::QueryDate& to) {
    return answers::BuildDznpPeriodQuery(parts_->query_settings, from, to);
  };
  creation.add_dzdpn = [this](const std::optional<std::string>& document, const std::string& name) {
    (void)answers::SubmitDzdpnQuery(*parts_->query_import, parts_->submit, document, name);
  };
  creation.add_dznp = [this](const std::optional<std::string>& document, const std::string& name) {
    (void)answers::SubmitDznpQuery(*parts_->query_import, parts_->submit, document, name, true);
  };
  creation.start_synchronization = p.submit.synchronize;
  p.queries = std::make_unique<sync::AutomaticQueries>(window_->items(), creation, interactive);
  // The user's synchronization: the recent queries (in a shown client they
  // only synchronize), then the registration requests of the form and of
  // the payroll, unless the registration menu item is busy.
  p.port.before_user_cycle = [this] {
    Parts& q = *parts_;
    q.queries->CreateRecentDzdpnQuery(31);
    q.queries->CreateRecentDznpQuery(31);
    const QAction* registrations = window_->findChild<QAction*>("ASeznamRegistr");
    if (registrations && !registrations->isEnabled()) return;
    q.SendRequests(q.RegistrationFiles().form_requests, false);
    q.SendRequests(q.RegistrationFiles().payroll_requests, true);
  };

  sync::ImportRunServices run;
  const std::string payroll_requests =
      registered::ClientRegistrationPaths(w.places.client_dir, w.folders.exp).payroll_requests;
  run.registration_file_exists = [payroll_requests] { return Exists(payroll_requests); };
  run.send_registrations = [this, payroll_requests] { parts_->SendRequests(payroll_requests, true); };
  run.recent_dzdpn = [this](int days) { parts_->queries->CreateRecentDzdpnQuery(days); };
  run.recent_dznp = [this](int days) { parts_->queries->CreateRecentDznpQuery(days); };
  run.month_dzdpn = [this](int month, int year) { parts_->queries->CreateMonthDzdpnQuery(month, year); };
  run.month_dznp = [this](int month, int year) { parts_->queries->CreateMonthDznpQuery(month, year); };
  run.today = [this] {
    const answers::QueryDate d = DateOf(parts_->Now());
    return std::pair<int, int>{d.year, d.month};
  };
  run.list_empty = [this] { return window_->items().empty(); };
  run.file_exists = [](const std::string& path) { return Exists(path); };
  p.commands = std::make_unique<sync::ClientCommands>(*p.command_host, p.setup.program_root, p.setup.company, run);
  p.commands->SetInteractive(interactive);
  // Shown by a command, the instance asks and shows from then on.
  p.command_host->became_interactive = [this] {
    Parts& q = *parts_;
    window_->messages().SetInteractive(true);
    q.cycle->SetInteractive(true);
    q.queries->SetInteractive(true);
    q.submit.hidden = false;
    // The list was left empty while hidden.
    window_->notification_list().FillNotificationList();
  };
  const StartKind kind = window_->start_kind();
  p.commands->SetStartMode(kind == StartKind::HiddenDownload      ? "S"
                           : kind == StartKind::HiddenRequest ? "F"
                           : kind == StartKind::OpenQuery          ? "D"
                                                                   : "");

  if (p.setup.listen_for_commands) {
    try {
      platform::MessageReceiver::Options options;
      options.runtime_root = p.setup.ipc_runtime_root;
      options.on_activate = [this] { window_->raise(); };
      p.receiver = std::make_unique<platform::MessageReceiver>(
          "TWinDownForm", [this](const std::string& text) { return HandleCommand(text); }, options);
      p.receiver_notifier = std::make_unique<QSocketNotifier>(p.receiver->fd(), QSocketNotifier::Read);
      QObject::connect(p.receiver_notifier.get(), &QSocketNotifier::activated, window_,
                       [this] { (void)parts_->receiver->process_pending(); });
    } catch (const std::exception& e) {
      p.Say(std::string("Příkazy jiných programů nelze přijímat: ") + e.what(), 'W');
    }
  }
  window_->RefreshView();
  return true;
}

}  // namespace pel::clients::zorvik::app
