#pragma once
// The choice of one month of the processed year for a report or an action:
// the set of months that may be chosen, and the small dialog "Vyberte
// měsíc" shown only when there is a real choice.

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace pel::reports {

// One flag per month 1 to 12 (index 0 is January); non-zero: available.
using TAvailableMonths = std::array<std::uint8_t, 12>;

// Clears every flag, then sets months 1 to count (above 12: all twelve).
void ChooseAvailableMonthsInit(int count, TAvailableMonths& months);

// Clamps the proposal to 1..12; no month available: "Není k dispozici
// žádný měsíc na výběr" under "Chyba" and false; one month: that month and
// true without asking; otherwise the dialog, true on "OK". After "Storno"
// month keeps the clamped proposal.
bool ChooseMonthForReport(std::uint8_t& month, TAvailableMonths months);

class TF_VyberMesic : public QDialog {
  Q_OBJECT
 public:
  TF_VyberMesic(QWidget* owner, const TAvailableMonths& months, std::uint8_t month);
  // With a thirteenth month, offered as "01/" and the year after the
  // processed one (the confirmations that may be made for that January).
  TF_VyberMesic(QWidget* owner, const std::array<bool, 13>& months, int year, std::uint8_t month);

  // The month the dialog gives (the proposal until "OK" says otherwise).
  [[nodiscard]] std::uint8_t ChosenMonth() const { return chosen_; }

  QGroupBox* gb_VyberMesic;
  QRadioButton* rb_AktualniMesic;
  QLabel* P_AktMes;
  QRadioButton* rb_OstatniMes;
  QComboBox* cb_Mesic;
  QPushButton* b_OK;
  QPushButton* b_Storno;

  void rb_AktualniMesicClick();
  void rb_OstatniMesClick();
  void b_OKClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Build(const std::array<bool, 13>& months, int next_year);

  std::uint8_t proposed_;
  std::uint8_t chosen_;
};

}  // namespace pel::reports
