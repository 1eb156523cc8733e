#pragma once
// The picker of the field of education "Obor vzdělání výběr": the year the
// studies ended, the place of study and the school type, then a field group
// of the built-in list or a school and field of the national register's
// database; the code it makes stands in EdOborVzdelani. The callers put the
// employee's code there, call VyhledePolozkyDleOboruVzdelani, show it
// modally and take the code back on "Převzít". The menu refreshes the
// database from the portal or from an archive file.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QWidget;

namespace pel::editors::personnel {

class TOboryVybForm : public QDialog {
  Q_OBJECT
 public:
  explicit TOboryVybForm(QWidget* parent = nullptr);
  // Writes a database the form changed back to its file.
  ~TOboryVybForm() override;

  // Decodes the code in EdOborVzdelani and preselects the controls; true
  // when the code was recognised.
  bool VyhledePolozkyDleOboruVzdelani();
  // Rewrites the database's year index from its lines (a maintenance step
  // without a control); the file is written when the form closes.
  void RebuildYearIndex();

  QMenuBar* MainMenu = nullptr;
  QMenu* AktualizaceMenu = nullptr;
  QAction *ZInternetu1 = nullptr, *ZeSouboru1 = nullptr, *Nastaveni1 = nullptr, *WebIspv1 = nullptr;
  QComboBox* CBRok = nullptr;
  QGroupBox* RGMistoStudia = nullptr;
  QRadioButton *RbCR = nullptr, *RbZahranici = nullptr;
  QComboBox* CBTypSkoly = nullptr;
  QComboBox* CbMesto = nullptr;
  QComboBox* CbSkola = nullptr;
  QComboBox* CbObor = nullptr;
  QLineEdit* EdOborVzdelani = nullptr;
  QPushButton* BtnVyhledat = nullptr;
  QPushButton *BtnObnovTyp = nullptr, *BtnObnovMesto = nullptr, *BtnObnovSkola = nullptr, *BtnObnovObor = nullptr;
  QPushButton *BtnPrevzit = nullptr, *BtnZrusit = nullptr;
  QLabel *LbRok = nullptr, *LbTyp = nullptr, *LbMesto = nullptr, *LbSkola = nullptr, *LbObor = nullptr,
         *LbKod = nullptr, *LbDatabaze = nullptr;

  // The archive chosen for "Ze souboru" (empty: cancelled) and the
  // extraction of an archive into a folder with a password; tests replace
  // them.
  std::function<std::string()> ChooseArchive;
  std::function<bool(const std::string& archive, const std::string& folder, const std::string& password)> Unpack;

  // The download and the update from a file, as the menu runs them.
  void ZInternetuClick();
  void ZeSouboruClick();

 private:
  void CBRokChange();
  void CBTypSkolyChange();
  void CbMestoChange();
  void CbSkolaChange();
  void CbOborChange();
  void EdOborVzdelaniChange();
  void ShowSchoolWidgets(bool shown);
  void FillSchoolCombos(int level);
  void ShowDatabaseDate();
  bool UnpackEducationArchive(const std::string& archive, const std::string& folder);
  bool UpdateEducationFromFile(const std::string& archive);
  void DatabaseUpdated();

  [[nodiscard]] int Year() const;
  [[nodiscard]] bool Foreign() const;
  [[nodiscard]] std::string TypeCode() const;
  [[nodiscard]] bool SchoolRowsShown() const;

  std::vector<std::string> collected_;
  bool modified_ = false;
  std::string database_path_;
};

}  // namespace pel::editors::personnel
