#pragma once
// "Kovra - Poznámky": the one rich-text note all users of a company share,
// kept in the shared settings file MainTab.ini (section "M<company>Uc_") as
// RTF in Base64, cut into chunks of 2000 characters. In a multi-user
// installation one user at a time edits it; the holder's login stands in
// the file while his run marker exists.

#include <QWidget>
#include <functional>
#include <string>

#include "core/dates/S_DATE.h"
#include "core/inform/window_metrics.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;

namespace ui {

// Where the note lives and how to tell whether a user is running; the main
// window fills it from the start parameters.
struct NotesSettings {
  std::string ini_path;  // MainTab.ini in the year's global program folder
  int company = 1;
  std::function<bool(const std::string& login)> user_running;
  // The keys' prefix: the main window's note, or a module window's own.
  std::string key_prefix = "Pelmora_";
  // A module window's note keeps only its pieces: no lock holder, change
  // time or window placement.
  bool pieces_only = false;
};

class TFormPoznamka : public QWidget, public pel::core::INotesWindow {
  Q_OBJECT
 public:
  // program_wide: the window created at start-up, which the other dialogs
  // keep from covering them.
  explicit TFormPoznamka(NotesSettings settings, bool program_wide = false, QWidget* parent = nullptr);
  ~TFormPoznamka() override;

  QTextEdit* REPoznamka;
  QPushButton *BtSavePoznamka, *BtReload;
  QCheckBox* ChBStayOnTheTop;
  QLabel* LbEditUser;
  bool MultiUser = false;
  std::function<void()> OnCloseNotify;

  [[nodiscard]] const std::string& LockHolder() const { return lock_holder_; }
  [[nodiscard]] pel::core::TDateTime LastLoadedChange() const { return last_change_; }

  void PosunDoPredu(pel::core::TFormRef sender, bool on_top) override;
  [[nodiscard]] bool IsVisible() const override { return isVisible(); }
  void LoadSetPoznamka(bool only_if_newer);
  void LoadNastaveni(const std::string& file_name, bool only_if_newer);
  // mode 0 plain save, 1 lock, 2 unlock; false when the file could not be written.
  bool SavePoznamka(const std::string& file_name, int mode);
  bool LockPoznamka() { return SavePoznamka(settings_.ini_path, 1); }
  bool UnLockPoznamka() { return SavePoznamka(settings_.ini_path, 2); }
  // What entering the editor (or a key, a click, reload on a read-only
  // note) does in a multi-user installation.
  void EnterEditor();
  // The main window's sequence before each showing.
  void ShowNotes(bool multi_user, std::function<void()> on_close);
  void PoznamkaTiskniText();

  [[nodiscard]] static std::string SectionName(int company);
  // Encoded length / 2000 + one half, rounded half to even.
  [[nodiscard]] static int ChunkCount(std::size_t encoded_length);

 protected:
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  [[nodiscard]] std::string currentLogin() const;
  [[nodiscard]] std::string key(const char* name) const { return settings_.key_prefix + name; }
  [[nodiscard]] std::string noteAsRtf() const;
  void loadRtf(const std::string& rtf);

  NotesSettings settings_;
  bool program_wide_;
  std::string lock_holder_;
  pel::core::TDateTime last_change_ = 0;
  bool first_load_ = true;
  bool loading_ = false;
};

}  // namespace ui
