#pragma once
// Kovra's only main window: the start-up checks, the log-in and log-out with
// the session files, the change of user, the menus and the launch frame.
//
// The window is built on an installed suite without the event loop: the
// constructor runs the start-up checks and the discovery, LogIn() logs a
// user in through the given dialogs and builds the company list, so a
// picture tool or a test can build it, log in and grab it.

#include <QMainWindow>
#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "launcher/engine/KovraStart.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;

namespace pel::params {
class IUserDialogs;
class TExtObjectListWPass;
class TExtObjectListWright;
class TUserSession;
class Type_WPass_obj;
}  // namespace pel::params

namespace pel::launcher {

class TDUpVlakno;
class TExtObjectListRevWRight;
class TKovraLED;
class Tfr_Spust2;
struct TUpdateCheckResult;
struct TUpdatePaths;

struct TKovraAppOptions {
  // The running program's own path (the check of its folder); empty: this
  // process's executable.
  std::string program_path;
  // Command-line arguments after the program: drive letter and login.
  std::vector<std::string> args;
  // The log-in and user dialogs; nullptr: asked through the dialog host.
  params::IUserDialogs* dialogs = nullptr;
  // The background update check's job; empty: RunUpdateCheck on the
  // maker's portal. Tests hand in their own.
  std::function<TUpdateCheckResult(const TUpdatePaths&)> update_check = {};
};

// The window placement kept in the launcher's settings ("Kovrahub" of the
// program's own INI file).
struct TLauncherSettings {
  bool maximised = false;
  int height = 500;
  int width = 800;
  int left = -1;  // -1: not set; below -99 read as -100
  int top = -1;
  bool show_empty = false;
  bool sort_by_name = false;
  bool automatic_updates = true;  // "Hledat automaticky"
  double last_check = 0;          // start of the last update check
};
[[nodiscard]] TLauncherSettings LoadLauncherSettings(const std::string& path);
// The placement on a screen of the given size: the stored size, and left
// and top pulled back so that the whole window is on the screen.
[[nodiscard]] QRect PlaceWindow(const TLauncherSettings& settings, const QSize& screen);

class TF_Application : public QMainWindow {
  Q_OBJECT
 public:
  explicit TF_Application(TKovraAppOptions options, QWidget* parent = nullptr);
  ~TF_Application() override;

  // False when the start-up checks ended the program (the message shown).
  [[nodiscard]] bool StartedOk() const { return !closing_; }
  // The first log-in (FormActivate's): ends the program on failure when asked.
  bool LogIn();
  // Prihlas: one log-in attempt; the given login is taken without password
  // (a re-login of this run's user).
  bool Prihlas(bool end_on_failure, const std::string& login);
  // Odhlas: ends the session and tells the launcher log.
  void Odhlas();
  // Jiný uživatel.
  void OdhlasPrihlasPripVrat();
  // Starts the updater in an interactive mode ("H", "D", "B", "S" with a file
  // name, "I" with a file name), logging the user out and quitting when it
  // starts. False when nothing was started.
  bool StartUpdater(char mode);
  // Správa: the users window in its mode (0 own record, 1 administration,
  // 2 inactive users) over the companies of this suite root; the rights are
  // read again afterwards.
  void ShowUsers(int mode);

  // The update check's result as the update panel and the status bar show
  // it; StartUpdateCheck starts a background check when automatic searching
  // is on and the check is forced or due.
  void ShowUpdateResult();
  void ClearUpdateResult();
  void StartUpdateCheck(bool forced);
  // Waits for a running check and shows its result (tests, picture tools).
  void WaitForUpdateCheck();
  [[nodiscard]] int UpdatePanelState() const { return panel_state_; }
  // "Optimalizace datových adresářů".
  void OptimizeDataFolders();

  [[nodiscard]] int LoginState() const { return login_state_; }
  [[nodiscard]] Tfr_Spust2* LaunchFrame() const { return frame_; }
  [[nodiscard]] const TParamSpust_obj& StartParameters() const { return *sp_; }

 protected:
  void closeEvent(class QCloseEvent* event) override;
  void showEvent(class QShowEvent* event) override;

 private:
  void Terminate();
  bool LoadDisks();
  void BuildMenus();
  void CreateLaunchFrame();
  void FreeLaunchFrame();
  void ShowLog();
  void SetUpdatePanelState(int state);
  void ShowToday();
  void OpenMakerLink(bool mail);
  void ShowScrollingStatus(const std::string& text);
  void ShowStatusText(const std::string& text);
  void OnTimer();
  void PollUpdateCheck();
  void ToggleAutomaticSearch();
  void EditNetworkSettings();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void SaveLauncherSettings();
  [[nodiscard]] std::string SettingsPath() const;
  void LogEvent(std::uint8_t event, std::int32_t id, const std::string& login, const std::string& last,
                const std::string& first);
  [[nodiscard]] params::IUserDialogs& Dialogs();

  TKovraAppOptions options_;
  TLauncherSettings settings_;
  std::unique_ptr<params::IUserDialogs> own_dialogs_;
  std::unique_ptr<TParamSpust_obj> sp_;
  std::unique_ptr<TEOL_KovraDisk> disks_;
  std::unique_ptr<params::TExtObjectListWPass> users_;
  std::unique_ptr<params::TExtObjectListWright> rights_;
  std::unique_ptr<TExtObjectListRevWRight> revisions_;
  std::unique_ptr<TDUpVlakno> update_check_;
  std::unique_ptr<params::TUserSession> session_;
  std::unique_ptr<base::RunProgramOwner> owner_;
  const params::Type_WPass_obj* user_ = nullptr;
  std::string token_;
  std::string command_line_login_;
  int login_state_ = -5;
  bool closing_ = false;
  bool activated_ = false;
  bool result_shown_ = false;
  int panel_state_ = 0;

  Tfr_Spust2* frame_ = nullptr;
  QAction* msp_User_ = nullptr;
  QAction* msp_Rights_ = nullptr;
  QAction* msp_NoActive_ = nullptr;
  QAction* mseai_ASpustInternet_ = nullptr;
  QFrame* PnAktualizace_ = nullptr;
  QLabel* L_Stav_ = nullptr;
  QLabel* L_Aktualizujte_ = nullptr;
  QLabel* L_Zde_ = nullptr;
  QLabel* StatusPanel1_ = nullptr;
  QLabel* L_Datum_ = nullptr;
  QLabel* L_Svatek_ = nullptr;
  QLabel* L_Cas_ = nullptr;
  QLabel* L_Mail_ = nullptr;
  QLabel* L_Web_ = nullptr;
  QTimer* Timer_ = nullptr;
  QTimer* poll_ = nullptr;
  QLineEdit* E_Login_ = nullptr;
  QLabel* L_Jmeno_ = nullptr;
  QLabel* L_Programy_ = nullptr;
  QLabel* L_Data_ = nullptr;
  TKovraLED* LedAkt_ = nullptr;
};

}  // namespace pel::launcher
