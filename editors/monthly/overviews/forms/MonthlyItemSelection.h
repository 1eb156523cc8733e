#pragma once
// The dialog "Výběr měsíčních položek" (`TVybMesPolForm`, form 72 "W73T"):
// what the all-employee list of the month's items shows. It reads its
// choices from "MainTab.ini" when it is made and writes them back when it
// goes; "Zobrazit" opens the list and the dialog comes back after it.

#include <QDialog>
#include <string>

#include "editors/monthly/overviews/engine/MonthlyItemChoices.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::overviews {

class TVybMesPolForm : public QDialog {
  Q_OBJECT
 public:
  // settings_path: "MainTab.ini" to read and write; company: its section.
  TVybMesPolForm(std::string settings_path, int company, QWidget* parent = nullptr);
  ~TVybMesPolForm() override;

  [[nodiscard]] TMonthlyItemChoices Choices() const;
  void SetChoices(const TMonthlyItemChoices& c);
  // Each "Vybrat" button and edit field is enabled only with its radio
  // "Výběr".
  void ApplyRadioRule();
  void MoveSelectedEntry(int by);

  QCheckBox *ChbMzdove, *ChbSrazky, *ChbOdchylky;
  QRadioButton *RBMzdoveVse, *RBMzdyVyber, *RBSrazkyVse, *RBSrazkyVyber, *RBOdchylkyVse, *RBOdchylkyVyber,
      *RBUtvarVse, *RBUtvarVyber;
  QLineEdit *EdMzdove, *EdSrazky, *EdOdchylky, *EdUtvar;
  QPushButton *BtMzdove, *BtSrazky, *BtOdchylky, *BtUtvar;
  QListWidget* ChListPolozky;
  QPushButton *BitBtn1, *BitBtn2;
  QCheckBox *ChbShowZkratky, *ChBZadal, *ChBPrintSoucty;
  QPushButton *BtZobraz, *CancelBtn;

 private:
  std::string settings_path_;
  int company_;
};

// The open dialog, none outside ShowMonthlyItemSelection.
[[nodiscard]] TVybMesPolForm* MonthlyItemSelectionForm();

// Shows the dialog until "Zavřít"; every "Zobrazit" opens the list of all
// employees' items with the choices (after the checks of the kinds and of
// the document files not yet transferred).
void ShowMonthlyItemSelection(const std::string& table_code, bool read_only, const std::string& parameter, int mode,
                              tableview::TExtTableIndexFilter* data);

// Registers form 46 ("W47T", one employee's overview) and form 72 ("W73T",
// this dialog, which opens the all-employee list).
void RegisterOverviewTableForms();

}  // namespace pel::editors::overviews
