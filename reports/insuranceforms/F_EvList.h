#pragma once
// The editor of one pension record sheet half (ELDP): header, personal data
// and address, the three insurance rows with their month marks and sums,
// and the three company parameters printed on every sheet. It opens
// read-only; "Editovat" takes the sheet file for writing and locks the
// company parameters, "Uložit" writes the half with its partner as one
// sheet, odd half first.

#include <QDialog>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "payrolldata/payrolldata_fwd.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace pel::params {
class TParam;
}
namespace ui {
class TDfdBound;
class TDFDNumEdit;
class TDFDCmbBxEdit;
}  // namespace ui

namespace pel::reports {

inline constexpr const char* kRecordSheetFormCaption = "Aktualizace evidenčních listů";
inline constexpr const char* kOrganisationNameMissing = "Název organizace musí být vyplněn";
inline constexpr const char* kAskSaveChanges = "Chcete uložit provedené změny?";

class TF_Evidencni_Listy : public QDialog {
  Q_OBJECT
 public:
  // The half must belong to the list; both outlive the form.
  TF_Evidencni_Listy(payrolldata::TExtObjectListEvList& list, payrolldata::Type_EvList_obj& half,
                     QWidget* owner = nullptr);
  ~TF_Evidencni_Listy() override;

  [[nodiscard]] bool IsModified() const { return modified_; }
  [[nodiscard]] bool IsViewOnly() const { return view_only_; }
  [[nodiscard]] bool ParamsChanged() const { return params_changed_; }
  [[nodiscard]] bool PersonalDataChanged() const { return personal_changed_; }

  QAction* m_Editovat = nullptr;
  QAction* m_Ulozit = nullptr;
  QAction* m_Zavrit = nullptr;
  QAction* m_Verze = nullptr;

  void m_EditovatClick();
  // False when a check refused or the sheet could not be written.
  bool m_UlozitClick();
  void m_ZavritClick() { close(); }
  // unlock: the parameter file's locks are released after the write.
  bool Save(bool unlock);

  // Refuses an empty organisation name with a message and the focus on it.
  bool CheckOrganisationName();
  // The variable symbol holds digits only (the message names the first
  // other character).
  bool se_VS_SSZExit();
  // The office list must not show "0...Nevyplněno" (nor "--").
  bool cb_CisloOkresuCSSZExit();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape closes through the same questions as the close box.
  void reject() override { close(); }
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class Kind { Num, Str, Mask, Date, Combo };
  QWidget* AddBound(QWidget* parent, const char* name, const char* key, int file, Kind kind,
                    const std::vector<std::string>* items = nullptr, bool personal = false, bool param = false);
  void BuildControls();
  void LoadControls();
  void SetEditing(bool on);
  void MarkChanged(bool personal, bool param);
  void UpdateSum(int which);

  payrolldata::TExtObjectListEvList& list_;
  payrolldata::Type_EvList_obj& half_;
  params::TParam* param_ = nullptr;
  std::vector<QWidget*> bound_;
  std::vector<QWidget*> enabled_when_editing_;
  // Per row: excluded days, base and deducted days; then the three sums.
  std::array<std::array<ui::TDFDNumEdit*, 3>, 3> row_numbers_{};
  std::array<ui::TDFDNumEdit*, 3> sums_{};
  std::array<std::array<QCheckBox*, 13>, 3> marks_{};
  QLineEdit* org_name_ = nullptr;
  QLineEdit* vs_ = nullptr;
  ui::TDFDCmbBxEdit* office_ = nullptr;
  bool modified_ = false;
  bool params_changed_ = false;
  bool personal_changed_ = false;
  bool view_only_ = true;
  bool loading_ = false;
  // The form took the sheet file for writing and gives it back on closing.
  bool began_edit_ = false;
};

// Opens the editor modally on the half with the key (employee number × 10
// + part number) of the list; nothing when the list has no such half.
void ShowRegistrationListsForm(payrolldata::TExtObjectListEvList& list, std::int32_t key);

}  // namespace pel::reports
