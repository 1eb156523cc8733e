#pragma once
// "Vyberte ...": which parts of a case (start, duration, end) an
// attachment to a benefit claim of care or long-term care covers, chosen
// once when the attachment is created. The 2025 generation only.

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace pel::sickleave::forms {

// The parts as the attachment stores them (its item 12628).
inline constexpr int kCombinationStart = 1;
inline constexpr int kCombinationDuration = 2;
inline constexpr int kCombinationEnd = 4;

class TF_KombinaceNempri : public QDialog {
  Q_OBJECT
 public:
  TF_KombinaceNempri(bool start, bool duration, bool end, QWidget* parent = nullptr);
  // The ticked parts summed; 0 when none is ticked.
  [[nodiscard]] int Combination() const;

  QLabel* L_Text = nullptr;
  QCheckBox *chb_Vznik = nullptr, *chb_Trvani = nullptr, *chb_Ukonceni = nullptr;
  QPushButton *b_OK = nullptr, *b_Storno = nullptr;

 private:
  // "OK" with nothing ticked is refused and the dialog stays open.
  void Confirm();
};

// The dialog while ChooseNempriCombination shows it; null otherwise.
[[nodiscard]] TF_KombinaceNempri* ShownNempriCombination();

// Shows the dialog with the parts preset; true with the chosen combination
// after "OK", false with 0 after "Storno" or the window's close.
[[nodiscard]] bool ChooseNempriCombination(int& combination, bool start, bool duration, bool end,
                                           QWidget* parent = nullptr);

}  // namespace pel::sickleave::forms
