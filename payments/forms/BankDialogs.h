#pragma once
// The small dialogs of the bank module: the order kinds to create
// ("Výběr kombinací") and their sort order ("Vyberte třídění") asked before
// a creation, and the module's general settings ("Obecné nastavení": the
// default bank and the accounting output kept in BANKY.TAB).

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdint>
#include <memory>

#include "payments/bank/order_choice.h"

class QAction;

namespace pel::payrolldata {
class TBankParam;
class TExtObjectListBankyC;
}  // namespace pel::payrolldata

namespace pel::payments::forms {

class TF_VyberVytvSFO : public QDialog {
 public:
  TF_VyberVytvSFO(QWidget* owner, const bank::TKindChoiceBoxes& boxes);
  [[nodiscard]] QCheckBox* CheckBoxOfKind(int index) const { return boxes_[static_cast<std::size_t>(index)]; }
  // The kinds of the checked boxes once the dialog ended with OK.
  [[nodiscard]] std::uint16_t ResultKinds() const { return result_; }
  void done(int r) override;

  QPushButton* b_OK;
  QPushButton* b_Storno;

 private:
  void Clicked(int index);
  std::array<QCheckBox*, bank::kKindChoiceCount> boxes_{};
  std::array<std::uint16_t, bank::kKindChoiceCount> bits_{};
  bool modified_ = false;
  std::uint16_t result_ = 0;
};

// True with the kinds chosen; the facts say what the period holds.
[[nodiscard]] bool ChooseOrderKinds(QWidget* owner, const bank::TKindChoiceFacts& facts, std::uint16_t& kinds);

class TF_VyberTridB : public QDialog {
 public:
  TF_VyberTridB(QWidget* owner, std::uint16_t kinds, int sort_kind);
  [[nodiscard]] int SelectedSortKind() const;
  [[nodiscard]] QRadioButton* Option(int sort_kind) const { return options_[static_cast<std::size_t>(sort_kind)]; }
  QLabel* L_Souctovano;
  QLabel* L_Nesouctovano;
  QPushButton* b_OK;
  QPushButton* b_Storno;

 private:
  void ShowGroup();
  std::array<QRadioButton*, 10> options_{};
};

[[nodiscard]] bool ChooseSortKind(QWidget* owner, std::uint16_t kinds, int& sort_kind);

// "Obecné nastavení": opened for viewing, "Editovat" takes the file for
// update (refused while another user edits it), "Uložit" writes it.
class TF_NastavBanky : public QDialog {
 public:
  // Throws when the settings file cannot be made or read.
  TF_NastavBanky(QWidget* owner, payrolldata::TExtObjectListBankyC* banks, const std::string& path = {});
  ~TF_NastavBanky() override;
  void Editovat();
  void Ulozit();
  [[nodiscard]] bool Modified() const { return modified_; }

  QComboBox* cb_DefaultBanka;
  QComboBox* cb_SpecUceBanka;
  QAction* M_Editovat;
  QAction* M_Ulozit;
  QAction* M_Zavrit;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  void Changed();
  std::unique_ptr<payrolldata::TBankParam> settings_;
  bool modified_ = true;
  bool edit_mode_ = false;
};

}  // namespace pel::payments::forms
