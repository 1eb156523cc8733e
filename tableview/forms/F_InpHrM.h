#pragma once
// The net-to-gross wage dialog `TF_CistaHrubaMzda` and its entry
// `ShowNetToGross`: the user types an employee's net wage and sees the gross
// wage that yields it; the dialog stays open for the next try.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::tableview {

// The gross wage of a net wage; may change the net wage to the nearest one
// a gross wage reaches.
using TGrossOfNet = std::function<std::int32_t(std::int32_t& net)>;

class TF_CistaHrubaMzda : public QDialog {
  Q_OBJECT
 public:
  TF_CistaHrubaMzda(const std::string& employee_text, const std::string& caption, const std::string& prompt,
                    const std::string& result_caption, int max_length, int decimals, bool currency,
                    long double initial, TGrossOfNet gross_of_net, QWidget* parent = nullptr);

  QLabel* L_Zamestnanec;
  QLabel* L_ZadejteNum;
  QLineEdit* ce_EdNum;
  QLabel* L_Vypocteno;
  QLabel* P_HrubaMzda;
  QLabel* L_PocitaSe;
  QPushButton* b_OK;
  QPushButton* b_Cancel;

  // "Vypočítej": shows the gross wage of the typed net wage.
  void Compute();

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int decimals_ = 0;
  TGrossOfNet gross_of_net_;
};

// "Y1a" and the full name of the employee, as the dialog heads it.
[[nodiscard]] std::string NetToGrossEmployeeText(const master::Type_Kmen_obj& employee);

// Shows the dialog for the employee in the processing period.
void ShowNetToGross(master::Type_Kmen_obj& employee, int year, int month);

}  // namespace pel::tableview
