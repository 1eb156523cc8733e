#pragma once
// "Přidání skládané textové položky": a text column composed from chosen
// columns, each written into the template as (A), (B) ... After the modal
// run the list holds the columns the template binds, with the marks of
// their variables (VariableNumberOfName); cancelling leaves it empty.

#include <QDialog>

#include <string>
#include <vector>

#include "tableview/engine/ViewFormulas.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace pel::tableview {

class TFTextPolVyb : public QDialog {
  Q_OBJECT
 public:
  explicit TFTextPolVyb(QWidget* parent = nullptr);

  std::vector<TViewVariable> Items;  // at least 1, at most 676
  void PrenastavPolozky();

  QTableWidget* PolGrid;  // "(A)", "Položka"
  QLineEdit* EdVzorec;
  QPushButton* ButtonSave;  // "Přidat", "Uložit" when editing
  QPushButton* ButtonCancel;
  QPushButton* BtCE;

  // "Přidat"/"Uložit": true (and the dialog accepted) when the template
  // holds a variable.
  bool AcceptText();
  [[nodiscard]] const std::string& Template() const { return template_; }

  void reject() override;

 private:
  std::string template_;
};

}  // namespace pel::tableview
