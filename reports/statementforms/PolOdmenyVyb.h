#pragma once
// The dialog "Výběr Rozdělení odměn pro A104 ÚNP 4-01": one edit box per
// row of A104 with its list of wage items ("1,2,3..5"), the button that
// restores the original lists, "Přerušit" and "Pokračovat".

#include <QDialog>
#include <array>

#include "reports/statements/Unp4ItemSelection.h"

class QLineEdit;
class QPushButton;

namespace pel::reports {

class TVybPolOdmenForm : public QDialog {
  Q_OBJECT
 public:
  explicit TVybPolOdmenForm(QWidget* owner = nullptr);

  // The boxes' texts by the suffixes of their settings keys.
  void SetTexts(const TUnp4ItemTexts& texts);
  [[nodiscard]] TUnp4ItemTexts Texts() const;

  // "Obnovit původní": every box back to its default list.
  void BtnObnovClick();

  // In the order of Unp4ItemBoxes(), each named after its control.
  std::array<QLineEdit*, 16> edits{};
  QPushButton* BtnObnov = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* BtZobraz = nullptr;
};

// Shows the dialog (made on first use and kept until the program ends)
// over the texts; true, with the edited texts, for "Pokračovat".
bool AskUnp4ItemTexts(TUnp4ItemTexts& texts);
// Makes it the labour-cost statement's item dialog.
void InstallUnp4ItemDialog();

}  // namespace pel::reports
