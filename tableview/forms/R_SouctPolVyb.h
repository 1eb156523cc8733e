#pragma once
// "Přidání vypočítávané položky": a computed column of a user table made
// from columns already chosen, either a signed sum (the "+" and "-" boxes)
// or a formula over the variables A..Z, one a row. The caller hands over
// its chosen columns; after the modal run the list holds only those the
// result uses, with their marks, and the formula text (empty for a plain
// sum past Z). Cancelling leaves the list empty.

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "tableview/engine/ViewFormulas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pel::tableview {

class TFSouctPolVyb : public QDialog {
  Q_OBJECT
 public:
  explicit TFSouctPolVyb(QWidget* parent = nullptr);

  // The candidates (at least 1, at most 676); set before PrenastavPolozky.
  std::vector<TViewVariable> Items;
  // Fills the grid from Items and clears every mark.
  void PrenastavPolozky();

  QTableWidget* PolGrid;  // variable, "+", "-", "Položka"
  QCheckBox* ChBVzorec;   // "přes vzorec"
  QLineEdit* EdVzorec;
  QLabel* LbNapoveda;
  QPushButton* ButtonSave;  // "Přidat", "Uložit" when editing
  QPushButton* ButtonCancel;
  QPushButton* BtTest;  // "Test vzorce"
  QPushButton* BtCE;
  std::vector<QPushButton*> OperatorButtons;  // + - * / ( ) Abs Sqr Sqrt Trunc Round Frac

  // Whether the formula of the edit is sound; the error is shown, and with
  // `report_ok` also "Vzorec OK".
  bool CheckFormula(bool report_ok = false);
  // "Přidat"/"Uložit": true (and the dialog accepted) when the choice holds.
  bool AcceptSelection();
  // A click on the "+" (column 1) or "-" (column 2) box of a data row.
  void ToggleSign(int row, int column);
  [[nodiscard]] const std::string& FormulaText() const { return formula_; }

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSigns(int row);
  void Append(const QString& text);
  void CellClicked(int row, int column);

  std::string formula_;
};

// Runs a choice dialog modally, or through the current context's
// TGridFormOpeners::run_choice_dialog; the dialog's result code.
int RunChoiceDialog(QDialog& dialog);

}  // namespace pel::tableview
