#pragma once
// The editor `TF_22ONZ` of one registration notice of the older layout
// ("Aktualizace oznámení o nástupu do zaměstnání"): the notice's items and
// the employer data the notice file keeps in its header record, both on
// one page over the picture of the official form. It opens read-only;
// "Editovat" takes the notice file for writing and the company parameter
// record's lock, "Uložit" checks and saves, closing with changes asks.
//
// A save writes the notice first and the header only after the notice is
// in the file, so a notice that could not be written never leaves a new
// header behind; a failed save tells the user and keeps the form's values.

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QScrollArea;
class QScrollBar;
class QWidget;

namespace ui {
class TDFDCmbBxEdit;
class TDFDDateEdit;
}  // namespace ui
namespace pel::payrolldata {
class Type_SocPO_obj;
class TExtObjectListSocPO;
}  // namespace pel::payrolldata

namespace pel::filings {

// The notice kind a list kind opens with (the notice's own SP002 for the
// lists of chosen notices, 7 and 8).
[[nodiscard]] std::uint8_t OnzNoticeKindAtOpening(int list_kind, std::uint8_t notice_kind);

class TF_22ONZ : public QDialog {
  Q_OBJECT

 public:
  // The notice belongs to the list, whose kind (1..9) is the list's file.
  TF_22ONZ(QWidget* owner, payrolldata::Type_SocPO_obj& notice, payrolldata::TExtObjectListSocPO& list,
           int list_kind);
  ~TF_22ONZ() override;

  void m_EditovatClick();
  // False when a check stopped it or the notice could not be written.
  bool m_UlozitClick() { return Save(false); }
  void m_ZavritClick() { close(); }

  // The checks before saving; true in read-only state.
  bool KontrolyPredPripUlozenim();

  // The checks the controls run when the user leaves them while editing
  // (the blank check, the date check, the digits of the new variable
  // symbol): false when the check refused the value; a refused control
  // takes the focus back, except a correction date that should be empty.
  bool EmptyPrvekExit(QWidget* control);
  bool DatumExit(QWidget* control);
  bool ValidNumExit(QWidget* control);

  [[nodiscard]] bool IsReadOnly() const { return read_only_; }
  [[nodiscard]] bool IsChanged() const { return changed_; }
  [[nodiscard]] std::uint8_t NoticeKind() const { return kind_; }

  QAction* m_Editovat = nullptr;
  QAction* m_Ulozit = nullptr;
  QAction* m_Zavrit = nullptr;
  QAction* m_Verze = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void LoadControls();
  void SetControlsEnabled(bool enabled);
  void UpdateCorrectionDateState();
  void MarkChanged(bool header);
  bool Save(bool unlock);
  void ReleaseEditing();
  void FocusAndReveal(QWidget* control);
  void ScrollToPosition(int p);

  // The checks: true means the check failed (blank) or passed (date), as
  // the names say.
  bool IsBlankItem(QWidget* control);
  // Digits only; blank refused for the employer's symbol, allowed for the
  // new one. True when the text passes.
  bool CheckVariableSymbolChars(QWidget* control);
  enum class ExitCheck { Blank, Date, Digits };
  void InstallExitChecks();
  bool CheckDateItem(ui::TDFDDateEdit* edit);
  bool IsValidOthers();
  bool Fail(QWidget* control, const std::string& text);

  QWidget* Control(const char* name) const;
  ui::TDFDDateEdit* Date(const char* name) const;
  ui::TDFDCmbBxEdit* Combo(const char* name) const;
  [[nodiscard]] std::string Label(QWidget* control) const;

  payrolldata::Type_SocPO_obj& notice_;
  payrolldata::TExtObjectListSocPO& list_;
  int list_kind_;
  std::uint8_t kind_ = 0;
  bool read_only_ = true;
  bool changed_ = true;
  bool header_changed_ = true;
  bool editing_ = false;
  // An exit check is running: the focus it moves and the message it shows
  // start no other control's check.
  bool in_exit_check_ = false;
  std::map<QObject*, ExitCheck> exit_checks_;

  QMenuBar* menu_ = nullptr;
  QScrollArea* viewport_ = nullptr;
  QWidget* panel_ = nullptr;
  QLabel* picture_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QComboBox* stcb_TypAkce_ = nullptr;
  std::map<std::string, QWidget*> controls_;
  std::vector<QWidget*> order_;
};

// Opens the editor modally on the notice and gives it back.
payrolldata::Type_SocPO_obj* ShowRegistrationNoticeEditor(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                          payrolldata::Type_SocPO_obj& notice);

}  // namespace pel::filings
