#pragma once
// "Platový a funkční vývoj", the personnel editor's page of the current pay
// beside the pay and function history: the master record's pay read-only
// with its totals, the two dates of the wage assessment to enter, and the
// history records browsed one at a time, with the history grid (table
// form 67) behind a button.

#include <array>

#include "editors/personnel/pages/PersonnelPage.h"
#include "editors/personnel/paydev/engine/PayHistoryRules.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::payrolldata {
class TExtObjectListMZVHist;
}

namespace pel::editors::personnel::paydev {

class TPayDevelopmentPage : public TPersonnelPage {
  Q_OBJECT
 public:
  TPayDevelopmentPage(TPersonnelEditorContext& context, QWidget* parent = nullptr);
  ~TPayDevelopmentPage() override;

  void ShowValues() override;
  // The two dates into PE029 and PE030; a text that is no date is refused.
  bool CollectValues() override;
  bool Modified() const override { return modified_; }
  void ClearModified() override { modified_ = false; }
  void SetReadOnly(bool readOnly) override;

  // The editor calls these on its page change: entering loads the history
  // anew (false when it cannot be loaded: the editor stays on the page it
  // came from) and shows its last record; leaving frees it.
  bool EnterPage();
  void LeavePage();

  // Navigator steps: -2 first, -1 previous, 1 next, anything else last.
  void b_PlatFuncVyvojZacClick() { Navigate(-2); }
  void b_PlatFuncVyvojVzadClick() { Navigate(-1); }
  void b_PlatFuncVyvojVpredClick() { Navigate(1); }
  void b_PlatFuncVyvojKonClick() { Navigate(2); }
  // The history grid: the pending record leaves the list, the grid edits
  // it, then the history is loaded anew and shown from its last record.
  void b_PlatFuncVyvojHistClick();

  [[nodiscard]] payrolldata::TExtObjectListMZVHist* History() const;

 private:
  void Navigate(int step);
  void ShowHistoryRecord();
  void ShowTotals();
  bool LoadHistory();

  QGroupBox *current_, *history_;
  QComboBox *cb_MzdSoust, *cb_TarStupen, *cb_TarTrida, *cb_StupnicePT, *cb_Funkce;
  QLineEdit *ne_SkutUvazek, *ne_Mzda, *ne_OsOhod;
  std::array<QLineEdit*, 5> ne_Pripl{}, e_PriplText{};
  std::array<QCheckBox*, 5> chb_PP_DoPers{};
  QLineEdit *de_MzdVymerPlatnostOD, *de_MzdVymerDatumVystaveni;
  QLabel *L_CelkemBezPripl, *L_CelkemPripl, *L_Celkem, *L_CelkemDoHistPripl, *L_CelkemDoHist;

  QLineEdit *e_MzdSoustHist, *e_TarStupenHist, *e_TarTridaHist, *e_StupnicePTHist, *e_SkutUvazekHist,
      *e_FunkceHist, *p_MzdaHist, *p_OsOhodHist, *e_DatumZmeny;
  std::array<QLineEdit*, 5> p_PriplHist{}, e_PriplTextHist{};
  QLabel *L_Pending, *L_CelkemBezPriplHist, *L_CelkemPriplHist, *L_CelkemHist, *L_PlatFuncVyvojUkaz;
  QPushButton *b_PlatFuncVyvojZac, *b_PlatFuncVyvojVzad, *b_PlatFuncVyvojVpred, *b_PlatFuncVyvojKon,
      *b_PlatFuncVyvojHist;

  TNavigator navigator_;
  bool modified_ = false;
  bool showing_ = false;
};

inline constexpr const char* kPendingHistoryNote = "* Údaje budou přidány do historie po výpočtu";

TPersonnelPage* MakePayDevelopmentPage(TPersonnelEditorContext& context, QWidget* parent);

}  // namespace pel::editors::personnel::paydev
