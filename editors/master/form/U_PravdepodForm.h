#pragma once
// The probable-earnings calculator `TPVForm`: the master data it works
// with, three common ways of computing the probable earnings and the
// employee's minimum or guaranteed hourly wage; the clerk may correct the
// numbers, recompute and take one value over. The numbers are the engine's
// (editors/master/engine/ProbableEarnings); the window writes nothing.
#include <QDialog>
#include <string>

#include "editors/master/engine/ProbableEarnings.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace pel::tableview {
class TExtTableIndexFilter;
}

namespace pel::editors::master {

class TPVForm : public QDialog {
  Q_OBJECT

 public:
  explicit TPVForm(QWidget* parent = nullptr);

  // Fills the window for the record: from the records, or on a
  // recomputation from the form's fields.
  void FillCalculation();
  void BtnPrepocitatClick();

  const pel::master::Type_Kmen_obj* Record = nullptr;
  int Purpose = 0;
  bool Recompute = false;
  double Result = -1;
  int ProcessingMonth = 1;
  int ProcessingYear = 2026;
  // Where the fill reads the quarter's records, the calendar and the
  // guaranteed wage (tests put their own).
  TEarningsSources Sources = ProgramEarningsSources();

  QGroupBox* gb_UdajeProVypocetPrumeruZP = nullptr;
  QLabel* LabelNadpisVlevo = nullptr;
  QLabel* LabelNadpisVpravo = nullptr;
  QFrame* BevelObdobi = nullptr;
  QFrame* BevelTop = nullptr;
  QLineEdit* ne_SkutUvazek = nullptr;
  QLineEdit* ne_ZakonUvazek = nullptr;
  QLineEdit* ne_MzdZaklad = nullptr;
  QLineEdit* Ne_OsOhod = nullptr;
  QLineEdit* ne_DnyCtvrtleti = nullptr;
  QLineEdit* ne_HodCtvrtleti = nullptr;
  QLineEdit* ne_HrubaMzdaCtvrtleti = nullptr;
  QLineEdit* ne_HrubaMzdaIQ = nullptr;
  QLineEdit* ne_FondPD_Q = nullptr;
  QComboBox* cb_MzdSoust = nullptr;
  QPushButton* BtnPrepocitat = nullptr;
  QLabel* LbMinZar = nullptr;
  QLineEdit* DFDNumMinZarMzda = nullptr;
  QPushButton* BtnPrevzitMinPrumer = nullptr;
  QGroupBox* GBPracPomer = nullptr;
  QLabel* LabelvzorecPopis1 = nullptr;
  QLabel* LbVzorec1 = nullptr;
  QLabel* LbVzorec2 = nullptr;
  QLabel* LbVzorec3 = nullptr;
  QLabel* LbVzorec4 = nullptr;
  QLineEdit* LEVz1 = nullptr;
  QLineEdit* LEVz2 = nullptr;
  QLineEdit* LEVz3 = nullptr;
  QPushButton* BtnPrevzitV1 = nullptr;
  QPushButton* BtnPrevzitV2 = nullptr;
  QPushButton* BtnPrevzitV3 = nullptr;
  QGroupBox* GBDohoda = nullptr;
  QLineEdit* ne_HodDohoda960 = nullptr;
  QLabel* LbhodDohoda = nullptr;
  QLabel* LbKcDohoda = nullptr;
  QMenuBar* MainMenuIsp = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* NumberField(QWidget* parent, const char* name);
  void Take(QLineEdit* field);
  [[nodiscard]] TEarningsNumbers TypedNumbers() const;
  void ShowNumbers(const TEarningsNumbers& n);
  bool filling_ = false;
};

// The calculator for one record (none: -1 and no window): the value taken
// over with "Převzít", -1 when the window was closed without one.
[[nodiscard]] double RunProbableEarningsCalculator(tableview::TExtTableIndexFilter* table,
                                                   const pel::master::Type_Kmen_obj* record, int purpose);

}  // namespace pel::editors::master
