#pragma once
// The master-record editor `TF_Aktualizace_kmene`: ten pages of controls
// bound to the items of one employee's master record, built from the
// binding table of the engine; the opening, the lock and the save are the
// engine's session, the window fills its controls from the record and back.
#include <QDialog>
#include <functional>
#include <memory>
#include <vector>

#include "editors/master/engine/MasterEditorEngine.h"

class QAction;
class QComboBox;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace pel::records {
class TDfdBound;
class TExtObjectListMzPoznZamestnanci;
}

namespace pel::editors::master {

class TF_Aktualizace_kmene : public QDialog {
  Q_OBJECT

 public:
  explicit TF_Aktualizace_kmene(QWidget* parent = nullptr);
  ~TF_Aktualizace_kmene() override;

  // One opening: rights, lock and mode by the engine, then the controls
  // filled from the record. The form is built once and reused.
  void OpenRecord(pel::master::TExtObjectListKmen& list, pel::master::Type_Kmen_obj& record,
                  const TOpeningFacts& facts, const TOpeningEnv& env);
  // Fills every bound control from the edited record. Anything thrown while
  // filling leaves the opening read-only: the controls may still show the
  // previous employee, and a save would write his values.
  void SetValuesForm();
  // "Uložit": the controls into the record, the record under its lock.
  TSaveOutcome SaveRecord();
  // Every control follows the read-only mode.
  void ApplyReadOnlyState();

  [[nodiscard]] TMasterEditorSession& Session() { return session_; }
  // How the controls are filled (the bound controls from the record); a
  // caller may put its own step before it.
  std::function<void()> BeforeFill;
  // The release-table step of a save (none: nothing to release).
  std::function<bool()> ReleaseTable;
  std::string ListColumnKeys;
  // The employee notes of the program (none: no notes are kept).
  pel::records::TExtObjectListMzPoznZamestnanci* Notes = nullptr;

  QMenuBar* M_Kmen = nullptr;
  QAction* M_Ulozit = nullptr;
  QAction* M_KonecBezKontrol = nullptr;
  QAction* M_Zavrit = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QStatusBar* SB_AktKmene = nullptr;
  QComboBox* stcb_SoubehOsCis = nullptr;
  QLineEdit* e_Jmeno = nullptr;
  QPushButton* BtRegisPoj = nullptr;
  QPushButton* bb_ZamDoStavu = nullptr;
  QPlainTextEdit* se_PoznamkaMem = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildPages();
  // The controls' values into a record; false (told when asked) when one
  // cannot be taken.
  bool StoreControls(pel::master::Type_Kmen_obj& record, bool tell);
  // Whether the controls hold anything the record does not.
  [[nodiscard]] bool ControlsChanged();
  void M_UlozitClick();
  void M_KonecBezKontrolClick();

  TMasterEditorSession session_;
  std::vector<QWidget*> bound_;
  std::vector<int> bound_items_;
  bool forced_close_ = false;
};

// Opens the editor on the employee of a master list (by employee ID, or by
// personal number when the ID is 0 or less) with the facts of the running
// program; the IDs of the employees whose rows the caller must refresh.
[[nodiscard]] std::vector<int> OpenMasterEditorForEmployee(pel::master::TExtObjectListKmen& list,
                                                           std::int32_t employee_id, std::int32_t personal_number,
                                                           const std::string& list_column_keys);

}  // namespace pel::editors::master
