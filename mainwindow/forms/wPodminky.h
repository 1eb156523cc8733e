#pragma once
// The dialog of an item's conditions ("Zadání podmínek položky"): five rows
// of an operator and a value, joined by "a" or "nebo". It is made once for
// the run and reused; each call starts it from the given stored lines.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pel::mainwindow {

using TConditionLines = std::vector<std::string>;

class TPodminkyForm : public QDialog {
  Q_OBJECT
 public:
  explicit TPodminkyForm(QWidget* parent = nullptr);

  std::array<QComboBox*, 5> CB{};        // CB1 ... CB5
  std::array<QLineEdit*, 5> EdVal{};     // EdVal1 ... EdVal5
  std::array<QComboBox*, 4> Joins{};     // CbAn1, CbAn2, Cban3, CbAn4
  QPushButton *BtOK, *BtVynuluj;

  // Every row back to "--", empty, "a"; the operators with the numeric ones
  // only for a numeric item; then the stored lines (the description last)
  // into rows 1, 2 ...
  void Start(TConditionLines* lines, bool numeric);
  // False (after the warning, with the focus on the value) for a value the
  // row's operator cannot read. Rows count from 1.
  bool CheckRow(int row);
  // The rows in their stored form into the list; none (the list freed)
  // when no row carries a condition.
  void BuildConditionList();
  // "Vynuluj podmínky": empty values and "--" everywhere; joins stay.
  void ClearConditions();

  // The list being edited; the dialog answers with it.
  std::unique_ptr<TConditionLines> List;
  bool Numeric = false;
  bool OkPressed = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Row 5 has no join box of its own and takes that of row 1.
  [[nodiscard]] QComboBox* JoinOf(int row) const { return Joins[static_cast<std::size_t>(row < 4 ? row : 0)]; }
};

// Edits the stored lines of an item's conditions: with OK and a condition,
// the new lines with their description; with OK and none, none; closed in
// any other way, the given list emptied (none when none was given).
std::unique_ptr<TConditionLines> EditItemConditions(std::unique_ptr<TConditionLines> lines, bool numeric,
                                                    QWidget* caller);
// The dialog of the run, made on first use.
[[nodiscard]] TPodminkyForm* ItemConditionsDialog();

// The item-condition dialog of a context (AppOpeners::edit_item_conditions):
// the condition cells of the view choice form ("Výběrová tabulka") edit
// through this dialog.
[[nodiscard]] std::function<std::optional<std::vector<std::string>>(const std::vector<std::string>& lines,
                                                                    bool numeric)>
ItemConditionsDialogEditor();

}  // namespace pel::mainwindow
