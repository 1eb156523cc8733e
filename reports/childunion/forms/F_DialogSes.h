#pragma once
// The dialog "Výběr položek": the order of a report's lines from the
// report's list, and the two variants, grouping into groups and a new page
// per group, each shown when the report offers it. A combination the
// report does not allow is refused when the dialog closes.

#include <QDialog>
#include <string>
#include <vector>

#include "reports/childunion/ReportOrder.h"

class QButtonGroup;
class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pel::reports::childunion {

// The installable dialog of ReportOrder.h, shown modally.
bool ShowReportOrderForm(const std::vector<std::string>& order_names, const std::string& grouping_text,
                         const std::string& page_break_text, bool& page_break, bool& grouping, int& order,
                         const TReportOrderRules& rules);

class TF_VyberDialogSes : public QDialog {
  Q_OBJECT
 public:
  // Without order names (or with order -1) no order is offered.
  TF_VyberDialogSes(QWidget* owner, const std::string& page_break_text, const std::string& grouping_text,
                    TReportOrderRules rules, bool page_break_shown, bool grouping_shown, int order,
                    const std::vector<std::string>* order_names);

  // The chosen order from 1 (-1 when none is offered).
  [[nodiscard]] int ChosenOrder() const;
  [[nodiscard]] bool GroupingChosen() const;
  [[nodiscard]] bool PageBreakChosen() const;
  // The close check: false after the refusal's message.
  [[nodiscard]] bool FormCloseQuery();

  QGroupBox* rg_Trideni;
  QGroupBox* gb_VariantaSes;
  QLabel* L_TypSdruzSkupNadpis;
  QLabel* L_TypSdruzSkup;
  QComboBox* cbxAN_SdruzSkup;
  QLabel* L_TypOdstrankovaniNadpis;
  QLabel* L_TypOdstrankovani;
  QComboBox* cbxAN_Odstrankovani;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void accept() override;
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TReportOrderRules rules_;
  QButtonGroup* orders_;
  std::vector<QRadioButton*> order_buttons_;
};

}  // namespace pel::reports::childunion
