#pragma once
// The dialog "Výběr variant pro zkopírování údajů původního zaměstnance":
// which personnel data of the source employee are copied to a new
// employment record. A variant without data to copy is disabled.

#include <QDialog>
#include <array>

#include "editors/master/newemployee/NewEmploymentVariants.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace pel::codelists {

class TF_VariantyPNovZam : public QDialog {
  Q_OBJECT
 public:
  TF_VariantyPNovZam(const master::Type_Kmen_obj& new_employee, const master::Type_Kmen_obj& source, int kind,
                     QWidget* parent = nullptr);
  // Each variant whose box is enabled and checked.
  [[nodiscard]] editors::master::TVariantFlags Choices() const;

  QLabel *LbPuvodni, *LbNovy, *LbOdKtereho, *LbUpozorneni;
  std::array<QCheckBox*, editors::master::kEmploymentVariantCount> ChbVarianty{};
  QPushButton *BtOK, *BtZadnaKopie;

 protected:
  void showEvent(QShowEvent* event) override;
};

// Shows the dialog modally; the choices of "OK", all false after "Žádná kopie".
void ShowVariantsDialog(const master::Type_Kmen_obj& new_employee, const master::Type_Kmen_obj& source,
                        editors::master::TVariantFlags& choices, int kind);

}  // namespace pel::codelists
