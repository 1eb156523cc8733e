#include "launcher/forms/F_App.h"
#include "launcher/forms/LoginDialog.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "core/ini/ini_file.h"
#include "core/inform/F_Inform.h"
#include "core/text/utf8.h"
#include "core/app/map_links.h"
#include "core/dates/S_CALENDAR.h"
#include "core/dates/S_DATE.h"
#include "launcher/engine/RightsRevisions.h"
#include "launcher/engine/WTichyUpdate.h"
#include "launcher/forms/VersionHistoryForm.h"
#include "launcher/forms/F_UzivH.h"
#include "launcher/forms/FrSpust2.h"
#include "launcher/forms/KovraLED.h"
#include "core/text/S_STR.h"
#include "base/files/S_Soubor.h"
#include "base/process/run_program.h"
#include "platform/drives/drives.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "params/users/user_rights.h"
#include "params/users/login_records.h"
#include "params/users/rights_file.h"
#include "params/users/first_user.h"
#include "params/users/login_sessions.h"
#include "platform/files/shared_file.h"
#include "platform/session/session_token.h"
#include "records/logs/event_log.h"
#include "services/net/portal_files.h"
#include "services/windows/ConnectionSettingsDialog.h"
#include "ui/viewers/FileInfo.h"

namespace pel::launcher {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWrongLogin =
    "Chybně zadané uživatelské jméno nebo heslo\r{Pozor na malá/velká písmena, českou/anglickou klávesnici apod.}";

bool file_exists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(platform::resolve_path_case(path), ec);
}

std::string own_program_path() {
  std::error_code ec;
  return fs::read_symlink("/proc/self/exe", ec).string();
}

// The launcher steps aside while the program it started runs.
class WindowOwner : public base::RunProgramOwner {
 public:
  explicit WindowOwner(QWidget* window) : window_(window) {}
  void hide_while_running() override { window_->hide(); }
  void after_run(bool keep_visible) override {
    if (!keep_visible) window_->show();
    window_->raise();
    window_->activateWindow();
  }

 private:
  QWidget* window_;
};

constexpr const char* kSettingsSection = "Kovrahub";

// The maker's contacts shown in the window.
constexpr const char* kMakerName = "Kovra s.r.o.";
constexpr const char* kMakerAddress = "Informační systém mezd a personalistiky";
constexpr const char* kMakerPhones = "tel.: +420 000 000 000";
constexpr const char* kMakerMail = "podpora@kovra.invalid";
constexpr const char* kMakerWebPath = "/new1/index.php?idmenu=5";

}  // namespace

TLauncherSettings LoadLauncherSettings(const std::string& path) {
  core::IniFile ini;
  (void)ini.Load(path);
  TLauncherSettings s;
  s.maximised = ini.ReadBool(kSettingsSection, "LR_Maximal", false);
  s.height = static_cast<int>(ini.ReadInteger(kSettingsSection, "LR_Height", 500));
  s.width = static_cast<int>(ini.ReadInteger(kSettingsSection, "LR_Width ", 800));
  s.left = static_cast<int>(std::max(-100L, ini.ReadInteger(kSettingsSection, "LR_Left", -1)));
  s.top = static_cast<int>(std::max(-100L, ini.ReadInteger(kSettingsSection, "LR_Top", -1)));
  s.show_empty = ini.ReadBool(kSettingsSection, "LR_ShowEmptyPoz", false);
  s.sort_by_name = ini.ReadBool(kSettingsSection, "LR_SortByName", false);
  s.automatic_updates = ini.ReadBool(kSettingsSection, "AutomatAktB", true);
  s.last_check = ini.ReadDateTime(kSettingsSection, "TimeOnAkt", 0);
  return s;
}

QRect PlaceWindow(const TLauncherSettings& s, const QSize& screen) {
  QRect r(0, 0, s.width, s.height);
  if (s.left != -1) r.moveLeft(std::min(s.left, screen.width() - s.width));
  if (s.top != -1) r.moveTop(std::min(s.top, screen.height() - s.height));
  return r;
}

TF_Application::TF_Application(TKovraAppOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), update_check_(std::make_unique<TDUpVlakno>()) {
  setObjectName("F_Application");
  setWindowTitle(QString("Kovra %1").arg(base::kProcessingYear));
  owner_ = std::make_unique<WindowOwner>(this);
  if (options_.args.size() >= 2) command_line_login_ = options_.args[1];

  // The programs the launcher starts take the session's token from the
  // environment, never from the command line.
  token_ = platform::session_token_of_run();
  if (token_.empty()) {
    token_ = platform::new_session_token();
    setenv(platform::kSessionTokenVariable, token_.c_str(), 1);
  }

  (void)base::PripNactiDataRootPath();
  const base::SuiteRoots& roots = base::GlobalRoots();
  sp_ = TParamSpust_obj::CreateForCompanyAndYear(roots.program_root, roots.data_root, 0, base::kProcessingYear);
  const bool letter_given = !options_.args.empty() && options_.args[0].size() == 1 &&
                            std::isalpha(static_cast<unsigned char>(options_.args[0][0]));
  sp_->SetDriveLetter(letter_given ? static_cast<char>(std::toupper(static_cast<unsigned char>(options_.args[0][0])))
                                   : SuiteDriveLetter(roots.program_root));

  BuildMenus();
  settings_ = LoadLauncherSettings(SettingsPath());
  mseai_ASpustInternet_->setChecked(settings_.automatic_updates);
  SetUpdatePanelState(settings_.automatic_updates ? 0 : 1);

  const std::string program = options_.program_path.empty() ? own_program_path() : options_.program_path;
  const std::string actual = program.substr(0, program.rfind('/') + 1);
  const std::string expected = sp_->GetGlobalExeDir();
  if (roots.program_root.empty() || core::utf8_upper(actual) != core::utf8_upper(expected)) {
    core::InformOk("Chyba", "Program KOVRA.EXE spouštíte v  " + actual + "\r" + "a měl by být spuštěn v  " +
                                expected + "\r" + "Případně kontaktujte naši firmu");
    Terminate();
    return;
  }
  if (!LoadDisks()) return;
  if (L_Programy_ != nullptr) {
    L_Programy_->setText(QString::fromStdString("Programy: " + sp_->GetSuiteProgramDir()));
    L_Data_->setText(QString::fromStdString("Data: " + sp_->GetSuiteDataDir()));
  }
}

TF_Application::~TF_Application() {
  // StopBackgroundUpdateCheck: the check ends by itself; its result is dropped.
  update_check_->Stop();
  FreeLaunchFrame();
  if (login_state_ != -5) Odhlas();
}

params::IUserDialogs& TF_Application::Dialogs() {
  if (options_.dialogs != nullptr) return *options_.dialogs;
  // The log-in form asks the login and the password together, in edits
  // of their own width.
  if (!own_dialogs_) own_dialogs_ = std::make_unique<QtUserDialogs>(this);
  return *own_dialogs_;
}

void TF_Application::Terminate() {
  closing_ = true;
  if (QCoreApplication::instance() != nullptr) QTimer::singleShot(0, [] { QCoreApplication::exit(1); });
}

void TF_Application::BuildMenus() {
  // The menu bar sits above the group boxes of the user and the settings.
  auto* holder = new QWidget(this);
  auto* bar = new QMenuBar(holder);
  bar->setObjectName("m_Main");
  QMenu* programs = bar->addMenu("Programy");
  QAction* other = programs->addAction("Jiný uživatel");
  other->setObjectName("mm_JinyUzivatel");
  connect(other, &QAction::triggered, this, [this] { OdhlasPrihlasPripVrat(); });
  QAction* quit = programs->addAction("Konec");
  quit->setObjectName("mm_Quit");
  connect(quit, &QAction::triggered, this, [this] {
    FreeLaunchFrame();
    closing_ = true;
    close();
  });
  QMenu* updates = bar->addMenu("Aktualizace");
  const struct {
    const char* name;
    const char* caption;
    int page;
  } version_items[] = {{"mse_SeznamAktualizaci", "Seznam aktualizací", 0},
                       {"mse_TextyAktualizaci", "Texty aktualizací", 1}};
  for (const auto& item : version_items) {
    QAction* a = updates->addAction(item.caption);
    a->setObjectName(item.name);
    const int page = item.page;
    connect(a, &QAction::triggered, this,
            [this, page] { ShowVersionsDialog(this, sp_->GetGlobalExeDir() + "SETLOOM.EXE", page); });
  }
  updates->addSeparator();
  mseai_ASpustInternet_ = updates->addAction("Hledat automaticky");
  mseai_ASpustInternet_->setObjectName("mseai_ASpustInternet");
  mseai_ASpustInternet_->setCheckable(true);
  connect(mseai_ASpustInternet_, &QAction::triggered, this, [this] { ToggleAutomaticSearch(); });
  const struct {
    const char* name;
    const char* caption;
    char mode;
  } update_items[] = {{"mseai_Ted", "Hledat nyní", 'H'},
                      {"MnStahniSoub", "Stáhni soubor ...", 'S'},
                      {"MnStahaInstalSoub", "Stáhni a nainstaluj soubor ...", 'I'},
                      {"Instalujpedverziaktualizace1", "Instalovat předverzi  aktualizace", 'B'}};
  for (const auto& item : update_items) {
    QAction* a = updates->addAction(item.caption);
    a->setObjectName(item.name);
    const char mode = item.mode;
    connect(a, &QAction::triggered, this, [this, mode] { (void)StartUpdater(mode); });
  }
  updates->addSeparator();
  QAction* net = updates->addAction("Nastavení ");
  net->setObjectName("NastavenAktual");
  connect(net, &QAction::triggered, this, [this] { EditNetworkSettings(); });
  QAction* optimize = updates->addAction("Optimalizace datových adresářů");
  optimize->setObjectName("Optimalizacestartu1");
  optimize->setToolTip("Optimalizuje prohledávací adresáře");
  connect(optimize, &QAction::triggered, this, [this] { OptimizeDataFolders(); });
  QMenu* admin = bar->addMenu("Správa");
  msp_User_ = admin->addAction("Uživatel: ");
  msp_User_->setObjectName("msp_User");
  connect(msp_User_, &QAction::triggered, this, [this] { ShowUsers(0); });
  msp_Rights_ = admin->addAction("Uživatelé: práva, hesla");
  msp_Rights_->setObjectName("msp_Rights");
  msp_Rights_->setEnabled(false);
  connect(msp_Rights_, &QAction::triggered, this, [this] { ShowUsers(1); });
  msp_NoActive_ = admin->addAction("Neaktivní uživatelé");
  msp_NoActive_->setObjectName("msp_NoActive");
  msp_NoActive_->setEnabled(false);
  connect(msp_NoActive_, &QAction::triggered, this, [this] { ShowUsers(2); });
  QAction* log = admin->addAction("Evidence záznamů a akcí");
  log->setObjectName("msp_Log");
  connect(log, &QAction::triggered, this, [this] { ShowLog(); });
  // "Verze" sits at the right edge of the menu bar.
  QAction* version = new QAction("Verze", this);
  version->setObjectName("mm_Verze");
  connect(version, &QAction::triggered, this, [this] { ui::ShowVersionDialog(this); });
  auto* version_button = new QToolButton(bar);
  version_button->setDefaultAction(version);
  version_button->setAutoRaise(true);
  bar->setCornerWidget(version_button, Qt::TopRightCorner);

  auto* top = new QWidget(holder);
  auto* row = new QHBoxLayout(top);
  auto* user_box = new QGroupBox("Přihlášený uživatel", top);
  auto* user_layout = new QVBoxLayout(user_box);
  E_Login_ = new QLineEdit(user_box);
  E_Login_->setObjectName("E_Login");
  E_Login_->setReadOnly(true);
  L_Jmeno_ = new QLabel(user_box);
  L_Jmeno_->setObjectName("L_Jmeno");
  user_layout->addWidget(E_Login_);
  user_layout->addWidget(L_Jmeno_);
  // The maker: address and telephones, the mail and web labels.
  auto* maker_box = new QGroupBox(kMakerName, top);
  maker_box->setObjectName("gb_Kontakt");
  auto* maker_layout = new QVBoxLayout(maker_box);
  auto* address = new QLabel(QString(kMakerAddress) + "\n" + kMakerPhones, maker_box);
  address->setObjectName("L_Adresa");
  L_Mail_ = new QLabel(kMakerMail, maker_box);
  L_Mail_->setObjectName("L_Mail");
  L_Web_ = new QLabel(maker_box);
  L_Web_->setObjectName("L_Web");
  for (QLabel* link : {L_Mail_, L_Web_}) {
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet("color: blue");
    link->installEventFilter(this);
  }
  maker_layout->addWidget(address);
  maker_layout->addWidget(L_Mail_);
  maker_layout->addWidget(L_Web_);
  auto* date_box = new QGroupBox("Datum", top);
  auto* date_layout = new QVBoxLayout(date_box);
  L_Datum_ = new QLabel(date_box);
  L_Datum_->setObjectName("L_Datum");
  date_layout->addWidget(L_Datum_);
  date_layout->addWidget(new QLabel("Svátek má", date_box));
  L_Svatek_ = new QLabel(date_box);
  L_Svatek_->setObjectName("L_Svatek");
  date_layout->addWidget(L_Svatek_);
  L_Cas_ = new QLabel(date_box);
  L_Cas_->setObjectName("L_Cas");
  date_layout->addWidget(L_Cas_);
  ShowToday();
  auto* clock = new QTimer(this);
  clock->setObjectName("TimerCas");
  clock->setInterval(1000);
  connect(clock, &QTimer::timeout, this, [this] { ShowToday(); });
  clock->start();
  auto* settings_box = new QGroupBox("Aktuální nastavení", top);
  auto* settings_layout = new QVBoxLayout(settings_box);
  L_Programy_ = new QLabel("Programy:", settings_box);
  L_Programy_->setObjectName("L_Programy");
  L_Data_ = new QLabel("Data:", settings_box);
  L_Data_->setObjectName("L_Data");
  settings_layout->addWidget(L_Programy_);
  settings_layout->addWidget(L_Data_);
  // The update panel: the state of automatic searching, or a waiting update
  // that a click hands to the updater.
  PnAktualizace_ = new QFrame(top);
  PnAktualizace_->setObjectName("PnAktualizace");
  PnAktualizace_->setFrameShape(QFrame::Panel);
  auto* panel_layout = new QVBoxLayout(PnAktualizace_);
  L_Stav_ = new QLabel(PnAktualizace_);
  L_Stav_->setObjectName("L_StavAkt");
  L_Aktualizujte_ = new QLabel("Aktualizujte", PnAktualizace_);
  L_Aktualizujte_->setObjectName("L_Aktualizujte");
  L_Zde_ = new QLabel("Zde !!! ", PnAktualizace_);
  L_Zde_->setObjectName("L_Zde");
  for (QLabel* l : {L_Stav_, L_Aktualizujte_, L_Zde_}) {
    panel_layout->addWidget(l);
    l->installEventFilter(this);
  }
  PnAktualizace_->installEventFilter(this);
  row->addWidget(user_box);
  row->addWidget(maker_box);
  row->addWidget(date_box);
  row->addWidget(settings_box, 1);
  row->addWidget(PnAktualizace_);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(bar);
  column->addWidget(top);
  setMenuWidget(holder);

  LedAkt_ = new TKovraLED(statusBar());
  LedAkt_->setObjectName("LedAkt");
  LedAkt_->setFixedSize(25, 25);
  LedAkt_->SetColorOn(Qt::lightGray);
  LedAkt_->SetColorOff(Qt::lightGray);
  LedAkt_->SetStatus(true);
  LedAkt_->installEventFilter(this);
  StatusPanel1_ = new QLabel(statusBar());
  StatusPanel1_->setObjectName("StatusPanel1");
  statusBar()->addWidget(StatusPanel1_, 1);
  statusBar()->addPermanentWidget(LedAkt_);
  Timer_ = new QTimer(this);
  Timer_->setObjectName("Timer");
  Timer_->setInterval(900);
  connect(Timer_, &QTimer::timeout, this, [this] { OnTimer(); });
  // The check's result comes through its queue, taken on this thread.
  poll_ = new QTimer(this);
  poll_->setInterval(500);
  connect(poll_, &QTimer::timeout, this, [this] { PollUpdateCheck(); });
  resize(800, 500);
}

bool TF_Application::LoadDisks() {
  FreeLaunchFrame();
  disks_ = std::make_unique<TEOL_KovraDisk>(base::kProcessingYear);
  if (!disks_->AddDisk(sp_->GetProgramRoot(), sp_->GetDataRoot())) {
    core::InformOk("Chyba", "Nepodařilo se naplnit žádná data");
    disks_.reset();
    Terminate();
    return false;
  }
  if (!file_exists(sp_->GetUserLoginFilePath())) {
    const std::string marker = sp_->GetDataFolder() + "Data.Jxr";
    if (!file_exists(marker)) {
      core::InformOk("Chyba", "Neexistuje soubor hesel");
      Terminate();
      return false;
    }
    if (!params::CreateFirstUser(*sp_, Dialogs())) {
      Terminate();
      return false;
    }
    std::error_code ec;
    const fs::path real = platform::resolve_path_case(marker);
    fs::permissions(real, fs::perms::owner_write, fs::perm_options::add, ec);
    fs::remove(real, ec);
  }
  return true;
}

void TF_Application::LogEvent(std::uint8_t event, std::int32_t id, const std::string& login, const std::string& last,
                              const std::string& first) {
  records::TProgramLogEvent e;
  e.user_id = id;
  e.login = login;
  e.last_name = last;
  e.first_name = first;
  e.event = event;
  e.kind = 20;
  e.year = base::kProcessingYear;
  e.company = 65535;
  (void)records::AddProgramLogEvent(*sp_, e);
}

bool TF_Application::LogIn() {
  if (closing_ || login_state_ != -5) return login_state_ >= 0;
  if (!Prihlas(true, {})) return false;
  StartUpdateCheck(false);
  return true;
}

bool TF_Application::Prihlas(bool end_on_failure, const std::string& login) {
  user_ = nullptr;
  users_ = std::make_unique<params::TExtObjectListWPass>();
  users_->SetFileName(sp_->GetUserLoginFilePath());
  users_->SetPasswordSettingsFile(params::PasswordSettingsPath(*sp_));
  const params::Type_WPass_obj* found = nullptr;
  std::string typed_login;
  if (file_exists(sp_->GetUserLoginFilePath())) {
    bool loaded = false;
    try {
      loaded = users_->DefaultNaplnData();
    } catch (const std::exception& e) {
      core::InformOk("Chyba", e.what());
    }
    if (!loaded || users_->Count() == 0) {
      login_state_ = -1;
    } else {
      login_state_ = -6;
      if (!login.empty()) {
        found = users_->FindLoginRecord(login, 0);
      } else {
        const auto answer = Dialogs().AskLoginAndPassword("Přihlaste se prosím do aplikace KOVRA",
                                                          "Uživatelské jméno i heslo zadávejte bez háčků a čárek",
                                                          command_line_login_, true, false);
        if (answer) {
          typed_login = answer->login;
          const params::TLoginCheck check = users_->CheckLoginAndPassword(answer->login, answer->password, 0);
          found = check.record;
          // Without the installation's password settings no password can be
          // checked; the check has said why, and a wrong login it is not.
          if (found == nullptr && check.failure != params::TLoginFailure::NoPasswordSettings) {
            switch (check.failure) {
              case params::TLoginFailure::WrongPassword:
                LogEvent(6, check.id, check.login, check.last, check.first);
                break;
              case params::TLoginFailure::LoginNotFound: LogEvent(5, 0, answer->login, "", ""); break;
              case params::TLoginFailure::None:
                core::InformOk("Interní chyba",
                               "Při přihlašování nenaplněné údaje o uživateli nebo nenaplněné číslo chyby");
                break;
              default:
                core::InformOk("Interní chyba", "Při přihlašování vráceno číslo chyby mimo rozsah: " +
                                                    std::to_string(static_cast<int>(check.failure)));
                break;
            }
            core::InformOk("Chyba", kWrongLogin);
          }
        }
      }
    }
  }
  // The password is right, but this account of the computer may act as the
  // user only when the administrator mapped it to the user: the programs
  // would refuse the session anyway, so the log-in says so at once.
  if (found != nullptr) {
    if (const platform::SessionFileState mapping = params::UserMappingState(*sp_, found->Record());
        mapping != platform::SessionFileState::Live) {
      core::InformOk("Chyba", params::SessionRefusalText(mapping));
      found = nullptr;
      login_state_ = -6;
    }
  }
  if (found != nullptr) {
    const params::TWPassRecord& r = found->Record();
    const std::string quoted = "\"" + r.Login + "\"";
    if (r.UTyp == params::kUserAdministrator) {
      const int code = params::LoginExclusive(*sp_, token_, session_, r.Login);
      if (code == -2) {
        core::InformOk("Chyba", "Uživatel: " + quoted + " je již přihlášen nebo jiná chyba");
      } else if (code == -3) {
        core::InformOk("Info", "Uživatel: " + quoted + " musí být přihlášen \"výlučně\"\rovšem k programu jsou "
                                                         "přihlášeni další uživatelé.");
      } else if (code == 0) {
        login_state_ = 127;
        user_ = found;
      }
    } else {
      const int code = params::LoginOnlyOne(*sp_, r.Login, token_, session_);
      if (code == -2) {
        core::InformOk("Info",
                       "K programu je přihlášen administrátor nebo se provádí nějaká akce,\ru které je nezbytné "
                       "\"výlučné\" přihlášení pouze jednoho uživatele.");
      } else if (code != 0) {
        core::InformOk("Chyba", "Uživatel: " + quoted + " je již přihlášen nebo jiná chyba");
        login_state_ = -6;
      } else {
        login_state_ = r.UTyp;
        user_ = found;
      }
    }
  } else if (!login.empty() && login_state_ == -6) {
    core::InformOk("Chyba", kWrongLogin);
  }
  // The programs accept the session only with the proof of this log-in in
  // the user's record; without it nothing could be started, so the log-in
  // is undone.
  if (login_state_ >= 0 && user_ != nullptr && !params::RecordSessionProof(*sp_, user_->Record().ID, token_)) {
    core::InformOk("Chyba", "Uživatel: \"" + user_->Record().Login + "\" je již přihlášen nebo jiná chyba");
    params::LogoutOnlyOne(session_);
    user_ = nullptr;
    login_state_ = -6;
  }
  msp_User_->setText(QString::fromStdString("Uživatel: " + (user_ != nullptr ? user_->Record().Login : typed_login)));

  if (login_state_ >= 0 && user_ != nullptr) {
    const params::TWPassRecord& r = user_->Record();
    E_Login_->setText(QString::fromStdString(r.Login));
    L_Jmeno_->setText(QString::fromStdString(r.First + " " + r.Last));
    LogEvent(1, r.ID, r.Login, r.Last, r.First);
    rights_ = std::make_unique<params::TExtObjectListWright>();
    rights_->SetFileName(sp_->GetUserRightsFilePath());
    try {
      (void)rights_->SetUserFilter(login_state_ == 127 ? -1 : r.ID);
    } catch (const std::exception&) {
      // No rights file yet: nobody has rights records.
    }
    // The filter of the load is process-wide; the list is loaded now.
    params::SetWrightUserFilter(-1);
    // The administrator starts nothing; user 1 loads no revisions.
    (void)LoadRevisions(revisions_, login_state_ == 127 ? 1 : r.ID, *sp_);
    const bool admin = login_state_ == 127;
    msp_Rights_->setEnabled(admin);
    msp_NoActive_->setEnabled(admin);
    if (!admin) CreateLaunchFrame();
    const std::string latin2 = sp_->GetGlobalExeDir() + "LATIN2.SCR";
    if (!file_exists(latin2)) {
      std::string error;
      if (!platform::write_file_atomically(latin2, std::vector<std::uint8_t>{}, &error))
        core::InformOk("Chyba", "Nepodařilo se založit soubor " + latin2 +
                                    "\rNepodařilo se přenastavit pro DOS úlohy zobrazování v Latin2\rDOS úlohy "
                                    "nebudou zobrazovat při běhu v okně správně české znaky\r" + error);
    }
    return true;
  }
  if (end_on_failure) Terminate();
  return false;
}

void TF_Application::ShowUsers(int mode) {
  if (user_ == nullptr || users_ == nullptr) return;
  // Every company of the root once, with the task kinds installed for it;
  // its rights records carry the company ID and the division, as the
  // programs look them up.
  std::vector<TUserAdminCompany> companies;
  if (Type_KovraDisk_obj* disk = disks_ ? disks_->FindDisk(sp_->GetProgramRoot()) : nullptr) {
    for (const Type_KovraInstUloha_obj* task : disk->BuildCompanyList()) {
      const TKovraTaskRecord& record = task->GetRecord();
      TUserAdminCompany company{record.name, record.company_id, record.division, {}};
      std::array<bool, kKindCount> kinds{};
      disk->MarkCompanyKinds(record, kinds);
      for (int kind = 0; kind < kKindCount; ++kind)
        if (kinds[static_cast<std::size_t>(kind)]) company.tasks.push_back({kind, KindRow(kind).key});
      companies.push_back(std::move(company));
    }
  }
  params::TExtObjectListWright all_rights;
  all_rights.SetFileName(sp_->GetUserRightsFilePath());
  try {
    (void)all_rights.SetUserFilter(-1);
  } catch (const std::exception&) {
    // No rights file yet: the window starts from none.
  }
  params::SetWrightUserFilter(-1);
  const params::TWPassRecord actor = user_->Record();
  TF_Uzivatele window(mode, *users_, all_rights, actor, std::move(companies), Dialogs(), this);
  if (!window.HasUsers()) return;
  window.exec();
  // What the window changed counts from now on: the rights of the launch
  // frame are read again.
  if (rights_) {
    try {
      (void)rights_->SetUserFilter(login_state_ == 127 ? -1 : actor.ID);
    } catch (const std::exception&) {
    }
    params::SetWrightUserFilter(-1);
  }
  if (frame_ != nullptr) CreateLaunchFrame();
}

void TF_Application::CreateLaunchFrame() {
  FreeLaunchFrame();
  Type_KovraDisk_obj* disk = disks_ ? disks_->FindDisk(sp_->GetProgramRoot()) : nullptr;
  if (disk == nullptr || user_ == nullptr) return;
  const params::TWPassRecord& r = user_->Record();
  disk->AssignRights(r.ID, rights_.get(), r.TypUc, revisions_.get());
  const TLaunchUser user{r.ID, r.Login, r.First, r.Last, r.Phone, r.TypUc};
  frame_ = new Tfr_Spust2(*disks_, *disk, user, rights_.get(), *sp_, owner_.get(), settings_.show_empty,
                          settings_.sort_by_name, this);
  frame_->SetRevisions(revisions_.get());
  setCentralWidget(frame_);
}

void TF_Application::FreeLaunchFrame() {
  if (frame_ == nullptr) return;
  takeCentralWidget();
  delete frame_;
  frame_ = nullptr;
}

void TF_Application::Odhlas() {
  params::LogoutOnlyOne(session_);
  if (user_ != nullptr) {
    const params::TWPassRecord& r = user_->Record();
    LogEvent(2, r.ID, r.Login, r.Last, r.First);
  } else {
    LogEvent(2, 0, "???", "?????", "???");
  }
  rights_.reset();
  revisions_.reset();
  user_ = nullptr;
  users_.reset();
}

void TF_Application::OdhlasPrihlasPripVrat() {
  const std::string previous = user_ != nullptr ? user_->Record().Login : std::string();
  FreeLaunchFrame();
  Odhlas();
  login_state_ = -5;
  if (!Prihlas(false, {}) && !previous.empty()) (void)Prihlas(true, previous);
}

bool TF_Application::StartUpdater(char mode) {
  const std::string documented = sp_->GetGlobalWinDir() + "Refresko.exe";
  std::vector<std::string> args = {sp_->GetDriveLetterText().substr(0, 1), std::string(1, mode)};
  if (mode == 'S' || mode == 'I') {
    bool ok = false;
    const std::string name = core::TrimSpaces(core::InputTextDialog(
        mode == 'S' ? "Zadej název souboru pro stažení z webových stránek kovra :"
                    : "Zadej název souboru pro stažení a instalaci z webových stránek kovra :",
        mode == 'S' ? "Zadání souboru pro stažení" : "Zadání souboru pro instalaci", 255, ok));
    if (!ok || name.empty()) return false;
    // The name goes to the updater as one argument; it names a file of the
    // portal, never a place on this computer.
    if (!platform::is_plain_name(name)) {
      core::InformOk("Chyba", "Název souboru nesmí obsahovat cestu ani \"..\": " + name);
      return false;
    }
    args.push_back(name);
  }
  if (user_ != nullptr) args.push_back(user_->Record().Login);
  settings_.last_check = core::NowDateTime();
  if (mode != 'D') ClearUpdateResult();
  (void)base::CompletePendingFileReplace(documented);
  const std::string program = InstalledProgramFile(documented);
  if (program.empty()) {
    core::InformOk("Chyba", "Soubor " + documented + " nenalezen, \rzkuste provést ruční aktualizaci, nebo "
                                                    "kontaktujte firmu Kovra.");
    return false;
  }
  FreeLaunchFrame();
  Odhlas();
  login_state_ = -5;
  const base::RunProgramResult r = base::RunProgramAndWait(nullptr, program, args, false, false);
  closing_ = true;
  close();
  if (QCoreApplication::instance() != nullptr) QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
  return r.started();
}

void TF_Application::ShowLog() {
  const std::string documented = sp_->GetPayrollWinDir() + "Pelmora.exe";
  const std::string program = InstalledProgramFile(documented);
  if (program.empty()) {
    core::InformOk("Kritická chyba", "Nenašli jsme program - " + documented);
    return;
  }
  const int id = user_ != nullptr ? user_->Record().ID : 0;
  std::string number = std::to_string(id);
  number = std::string(number.size() < 3 ? 3 - number.size() : 0, '0') + number;
  const std::string code = sp_->GetDriveLetterText().substr(0, 1) + "000@" + number + "*01100" +
                           sp_->QuotedDataRootArgument();
  std::error_code ec;
  const fs::path old = fs::current_path(ec);
  fs::current_path(platform::resolve_path_case(sp_->GetSuiteProgramDir()), ec);
  (void)base::RunProgramWithErrorBox(owner_.get(), program, {code, "4111"}, false, "Kontaktujte nás", true);
  fs::current_path(old, ec);
}

std::string TF_Application::SettingsPath() const {
  std::string program = options_.program_path.empty() ? own_program_path() : options_.program_path;
  const auto slash = program.rfind('/');
  const auto dot = program.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) program.resize(dot);
  return program + ".INI";
}

void TF_Application::SaveLauncherSettings() {
  core::IniFile ini;
  (void)ini.Load(SettingsPath());
  if (isMaximized()) {
    ini.WriteBool(kSettingsSection, "LR_Maximal", true);
  } else {
    ini.WriteInteger(kSettingsSection, "LR_Height", height());
    ini.WriteInteger(kSettingsSection, "LR_Width ", width());
    ini.WriteInteger(kSettingsSection, "LR_Left", x());
    ini.WriteInteger(kSettingsSection, "LR_Top", y());
    ini.WriteBool(kSettingsSection, "LR_Maximal", false);
  }
  if (frame_ != nullptr) {
    ini.WriteBool(kSettingsSection, "LR_ShowEmptyPoz", frame_->ShowsEmptyPositions());
    ini.WriteBool(kSettingsSection, "LR_SortByName", frame_->SortsByName());
  }
  ini.WriteBool(kSettingsSection, "AutomatAktB", settings_.automatic_updates);
  ini.WriteDateTime(kSettingsSection, "TimeOnAkt", settings_.last_check);
  (void)ini.SaveAtomically(SettingsPath());
}

void TF_Application::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!closing_) ShowUpdateResult();
  if (activated_ || closing_) return;
  activated_ = true;
  const QSize screen = this->screen() != nullptr ? this->screen()->availableSize() : QSize(1920, 1080);
  setGeometry(PlaceWindow(settings_, screen));
  if (settings_.maximised) showMaximized();
  if (login_state_ == -5) QTimer::singleShot(0, this, [this] { (void)LogIn(); });
}

void TF_Application::closeEvent(QCloseEvent* event) {
  if (activated_) SaveLauncherSettings();
  FreeLaunchFrame();
  if (login_state_ != -5) {
    Odhlas();
    login_state_ = -5;
  }
  closing_ = true;
  QMainWindow::closeEvent(event);
}

// ---- the update panel and the status bar ---------------------------------------------------

void TF_Application::SetUpdatePanelState(int state) {
  panel_state_ = state;
  const bool waiting = state == 2;
  PnAktualizace_->setEnabled(state != 1);
  PnAktualizace_->setFrameShadow(waiting ? QFrame::Raised : QFrame::Sunken);
  L_Stav_->setVisible(!waiting);
  L_Stav_->setText(state == 1 ? "Vypnuto" : "Zapnuto");
  QFont font = L_Stav_->font();
  font.setBold(state == 0);
  L_Stav_->setFont(font);
  L_Stav_->setEnabled(state != 1);
  L_Aktualizujte_->setVisible(waiting);
  L_Zde_->setVisible(waiting);
  if (waiting) {
    LedAkt_->SetColorOn(Qt::red);
    LedAkt_->SetColorOff(QColor(192, 192, 192));
  } else {
    const QColor c = state == 0 ? QColor(0, 255, 0) : QColor(192, 192, 192);
    LedAkt_->SetColorOn(c);
    LedAkt_->SetColorOff(c);
  }
  LedAkt_->SetStatus(true);
}

void TF_Application::ShowScrollingStatus(const std::string& text) {
  const QString t = QString::fromStdString(text);
  StatusPanel1_->setText(t + "  " + t + "  " + t + "  " + "  " + t + "  " + t + "  ");
  Timer_->setInterval(600);
  Timer_->start();
}

void TF_Application::ShowStatusText(const std::string& text) {
  StatusPanel1_->setText(QString::fromStdString(text));
  Timer_->stop();
}

void TF_Application::OnTimer() {
  QString t = StatusPanel1_->text();
  if (!t.isEmpty()) StatusPanel1_->setText(t.mid(1) + t.left(1));
  if (isVisible() && L_Aktualizujte_->isVisible()) LedAkt_->SetStatus(!LedAkt_->Status());
}

void TF_Application::ShowUpdateResult() {
  if (result_shown_) return;
  result_shown_ = true;
  const TUpdateView view =
      UpdateViewOf(ReadUpdateResult(UpdatePathsOf(*sp_).result), settings_.automatic_updates);
  SetUpdatePanelState(view.panel_state);
  if (view.scrolling)
    ShowScrollingStatus(view.status);
  else
    ShowStatusText(view.status);
  result_shown_ = false;
}

void TF_Application::ClearUpdateResult() {
  (void)ClearUpdateResultFile(UpdatePathsOf(*sp_).result);
  ShowStatusText("");
  SetUpdatePanelState(settings_.automatic_updates ? 0 : 1);
}

void TF_Application::StartUpdateCheck(bool forced) {
  if (settings_.automatic_updates) {
    settings_.last_check = core::NowDateTime();
    const TUpdatePaths paths = UpdatePathsOf(*sp_);
    if (forced || IsUpdateCheckDue(paths, settings_.last_check)) {
      auto job = options_.update_check;
      if (!job) job = [](const TUpdatePaths& p) { return RunUpdateCheck(p); };
      if (update_check_->Start([job, paths] { return job(paths); })) poll_->start();
    }
  }
  ShowUpdateResult();
}

void TF_Application::PollUpdateCheck() {
  if (update_check_->TakeResult()) {
    ShowUpdateResult();
    if (!update_check_->Running()) poll_->stop();
  }
}

void TF_Application::WaitForUpdateCheck() {
  while (update_check_->Running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  PollUpdateCheck();
}

void TF_Application::ToggleAutomaticSearch() {
  settings_.automatic_updates = mseai_ASpustInternet_->isChecked();
  SetUpdatePanelState(settings_.automatic_updates ? 0 : 1);
  SaveLauncherSettings();
  ClearUpdateResult();
  StartUpdateCheck(true);
}

void TF_Application::EditNetworkSettings() {
  services::EditNetSettings(this, UpdatePathsOf(*sp_).net_settings, 0);
  ClearUpdateResult();
  StartUpdateCheck(true);
}

void TF_Application::ShowToday() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate today = now.date();
  L_Datum_->setText(today.toString("dd.MM.yyyy"));
  L_Svatek_->setText(QString::fromStdString(core::NameDayOf(today.day(), today.month(), today.year())));
  L_Cas_->setText(now.time().toString("hh:mm:ss"));
  // The portal is a setting that may come later than the window.
  const std::string web = services::PortalSite();
  L_Web_->setText(QString::fromStdString(web));
  L_Web_->setEnabled(!web.empty());
}

void TF_Application::OpenMakerLink(bool mail) {
  const std::string address =
      mail ? std::string("mailto:") + kMakerMail + "?subject=Dotaz" : services::PortalSite() + kMakerWebPath;
  if (!mail && services::PortalSite().empty()) return;
  (void)core::OpenUrlInBrowser(address, {});
}

bool TF_Application::eventFilter(QObject* watched, QEvent* event) {
  if (watched == L_Mail_ || watched == L_Web_) {
    auto* label = static_cast<QLabel*>(watched);
    switch (event->type()) {
      case QEvent::Enter: label->setStyleSheet("color: red"); break;
      case QEvent::Leave: label->setStyleSheet("color: blue"); break;
      case QEvent::MouseButtonRelease: OpenMakerLink(watched == L_Mail_); return true;
      default: break;
    }
  }
  const bool on_panel = watched == PnAktualizace_ || watched == LedAkt_ || watched == L_Aktualizujte_ ||
                        watched == L_Zde_ || watched == L_Stav_;
  if (on_panel && panel_state_ == 2) {
    if (event->type() == QEvent::MouseButtonPress) {
      PnAktualizace_->setFrameShadow(QFrame::Sunken);
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      PnAktualizace_->setFrameShadow(QFrame::Raised);
      settings_.last_check = core::NowDateTime();
      (void)StartUpdater('D');
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TF_Application::OptimizeDataFolders() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  std::vector<std::string> protocol;
  try {
    (void)OptimizeCompanyFolders(sp_->GetDataFolder());
    protocol = CleanAllCompanyFolders(sp_->GetProgramRoot(), sp_->GetDataRoot(), base::kProcessingYear);
  } catch (const std::exception& e) {
    protocol.push_back(e.what());
  }
  QApplication::restoreOverrideCursor();
  if (!protocol.empty()) {
    std::string text = "Nekritické chyby při úklidu/čištění složek";
    for (const std::string& line : protocol) text += "\r" + line;
    core::InformOk("Úklid/čištění složek - nekritické chyby", text);
  }
  core::InformOk("Informace", "Optimalizace ukončena");
}

}  // namespace pel::launcher
