#pragma once
// The parameter dialog of the constant deductions listing: the sort, the
// lines per deduction and the ranges of kind, creditor, order and output
// code, for all or for selected employees.

#include <QDialog>
#include <optional>

#include "payrolldata/payrolldata_fwd.h"
#include "reports/wages/U_S_VypS.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::reports {

class TF_ParamKonstSraz : public QDialog {
  Q_OBJECT
 public:
  // The modal result of "OK, vybraným zam.".
  static constexpr int kSelectedEmployees = 6;

  TF_ParamKonstSraz(QWidget* owner, const payrolldata::TExtObjectListUcSraz* kinds,
                    const payrolldata::TExtObjectListBankyC* banks, bool single_employee);

  // The fields as the closing check read them.
  [[nodiscard]] TKonstSrazParams Params() const;

  QLabel* L_Nadpis;
  QLabel* L_Trideni;
  QComboBox* cbx_Trideni;
  QLabel* L_Radky;
  QComboBox* cbx_Radky;
  QGroupBox* gb_DruhSrazky;
  QComboBox* cbx_DruhSrazOD;
  QComboBox* cbx_DruhSrazDO;
  QPushButton* b_DruhSrazOD;
  QPushButton* b_DruhSrazDO;
  QGroupBox* gb_Veritel;
  QLineEdit* e_VeritelOD;
  QLineEdit* e_VeritelDO;
  QGroupBox* gb_Poradi;
  QComboBox* cbx_PoradiOD;
  QComboBox* cbx_PoradiDO;
  QGroupBox* gb_KodVystupu;
  QComboBox* cbx_KodVystOD;
  QComboBox* cbx_KodVystDO;
  QPushButton* b_KodVystOD;
  QPushButton* b_KodVystDO;
  QPushButton* b_OK_Vsem;
  QPushButton* b_VybranymZam;
  QPushButton* b_Cancel;

  // The closing check: false (after its message, the focus on the field)
  // keeps the form open.
  bool FormCloseQuery();

 private:
  void Close(int result);
  // The code-list picker beside a list: selects the entry of the value
  // chosen, the first entry when none matches.
  void Pick(QComboBox* list, int code_list);
};

// The dialog as the run procedure asks it: nothing after "Storno".
[[nodiscard]] std::optional<TKonstSrazParams> AskConstantDeductionsParams(const TKonstSrazDialogInput& input);

// Installs the dialog for the run procedure.
void InstallConstantDeductionsDialog();

}  // namespace pel::reports
