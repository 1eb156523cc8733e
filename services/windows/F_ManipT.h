#pragma once
// The choice of the table groups a table restore brings back ("Výběr
// kombinací"): accounting tables, bank payees and payers, funds.

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pel::services {

class TF_VyberManipTab : public QDialog {
  Q_OBJECT
 public:
  explicit TF_VyberManipTab(QWidget* parent = nullptr);

  // The groups checked when the dialog was accepted (kTables* flags).
  [[nodiscard]] int Groups() const { return groups_; }

  QLabel* L_Nadpis;
  QCheckBox *chb_Ucetni, *chb_PrijPrik, *chb_FondyPoj;
  QPushButton *b_Storno, *b_OK;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCloseQueryOk();
  int groups_ = 0;
};

// Shows the dialog modally; true with the chosen groups on OK.
[[nodiscard]] bool ChooseTableGroups(int& groups);

}  // namespace pel::services
