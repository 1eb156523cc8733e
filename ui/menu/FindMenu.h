#pragma once
// TFFindMenu: the search of a tile menu's items by text ("Hledat položku
// menu"). The hits are copies in a tile menu of the dialog; a hit without a
// submenu is stored as the result and closes the dialog, a hit with one goes
// to the caller's callback at once. The texts searched for are kept, newest
// first, in a small history file beside the program.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ui {

class TCustomKovraMenu;
class TKovraMenu;
class TKovraMenuItem;

inline constexpr int kFindHistoryLines = 10;

// The history file of a program: its folder + the first character of its
// file name + "Hist.INI".
[[nodiscard]] std::string FindMenuHistoryPath(const std::string& program_path);
// The file's lines (Windows-1250 on disk); none when it is missing or
// unreadable.
[[nodiscard]] std::vector<std::string> LoadFindHistory(const std::string& path);
// The first ten lines; false when the file could not be written.
bool SaveFindHistory(const std::string& path, const std::vector<std::string>& lines);
// AddToHistory: the trimmed text moves to the top (compared without regard
// to case); the top line already matching changes nothing.
void AddToFindHistory(std::vector<std::string>& lines, const std::string& text);
// The program's users share the history: a session's searches (oldest
// first) go onto the file as it is now, under its lock, by the rules of
// AddToFindHistory. False when the lock was not had or the write failed;
// the file then stays as it was.
[[nodiscard]] bool MergeIntoFindHistory(const std::string& path, const std::vector<std::string>& searched);

class TFFindMenu : public QDialog {
  Q_OBJECT
 public:
  using Callback = std::function<void(TCustomKovraMenu*, int action, TKovraMenuItem*)>;
  TFFindMenu(QWidget* owner, std::string history_path);
  ~TFFindMenu() override;

  QComboBox* EdTextPol;
  QPushButton* BtHledat;
  QCheckBox* Menucheck;        // "Zahrnou i podmenu"
  QCheckBox* ChbSearchInHint;  // "Hledat i v popisu popisu položek"
  TKovraMenu* pouzite;         // the hits

  // Set by the caller before showing.
  TCustomKovraMenu* Menu = nullptr;
  Callback OnChosenSubmenu;
  // The result, cleared by the caller.
  TCustomKovraMenu* ChosenMenu = nullptr;
  int ChosenAction = -1;
  TKovraMenuItem* ChosenItem = nullptr;
  void ClearResult();

  void BtHledatClick();
  void pouziteMenuAction(TCustomKovraMenu* sender, int action, TKovraMenuItem* item);
  void SaveHistoryFromCombo();

 protected:
  void keyPressEvent(class QKeyEvent* event) override;
  void showEvent(class QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::string history_path_;
  // This session's searches not yet in the file, oldest first.
  std::vector<std::string> searched_;
};

}  // namespace ui
