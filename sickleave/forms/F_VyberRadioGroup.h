#pragma once
// "Vyberte z možností": a heading and a list of texts as radio buttons; OK
// answers the chosen index. The attachment's choice of a postal address
// uses it; both generations share it.

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <string>
#include <vector>

namespace pel::sickleave::forms {

class TF_VyberRadioG : public QDialog {
  Q_OBJECT
 public:
  TF_VyberRadioG(const std::string& heading, const std::vector<std::string>& texts, int initial_index,
                 QWidget* parent = nullptr);
  [[nodiscard]] int SelectedIndex() const { return buttons_->checkedId(); }

  QLabel* p_Nadpis = nullptr;
  QGroupBox* rg_Obec = nullptr;
  QPushButton* b_OK = nullptr;
  QPushButton* b_Storno = nullptr;

 private:
  QButtonGroup* buttons_ = nullptr;
};

// The chosen index, or -1 when the dialog was closed any other way than OK.
[[nodiscard]] int ShowRadioChoice(const std::string& heading, const std::vector<std::string>& texts,
                                  int initial_index, QWidget* parent = nullptr);

}  // namespace pel::sickleave::forms
