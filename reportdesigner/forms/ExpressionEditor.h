#pragma once
// The expression editor "Tvorba výrazu pro výpočet funkce": builds a report
// expression from the definition's data fields, parameters, system
// variables and user functions, the built-in functions and the operators,
// and checks it with the engine's own evaluator (there is no second parser).

#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pel::reportengine {
class TListFunkci;
class TSestavaTyp;
}  // namespace pel::reportengine

namespace pel::reportdesigner::forms {

// "1  ", "12 ", "123": the number of entry i (0-based) as the lists show it.
[[nodiscard]] std::string EntryNumberText(int i);
// The system variables a definition offers, as the list shows them
// ("%1  Datum tisku" ...): 1-3, 4 only outside a detail definition, then two
// per group (2g+6, 2g+7); 5 is never offered.
[[nodiscard]] std::vector<std::string> SystemVariableEntries(const reportengine::TSestavaTyp& definition);
// The built-in functions of the four function lists, by their numbers.
[[nodiscard]] const std::array<std::vector<int>, 4>& BuiltinFunctionGroups();

// The result of checking an expression with the engine's evaluator.
struct TExpressionCheck {
  int error = 0;           // 0 valid, else the engine's code (-1 aborted)
  int position = 0;        // 0-based, in characters of the text
  std::string reason;      // why an aborted evaluation stopped
};
// Evaluates the text against the definition (its names and values answer
// the references) and restores the resolver slot afterwards. An evaluation
// the engine aborts (too long, too deep) counts as an error at position 0.
[[nodiscard]] TExpressionCheck CheckExpression(reportengine::TSestavaTyp* definition, const std::string& text);

class TSest_FnEditVyraz : public QDialog {
  Q_OBJECT
 public:
  explicit TSest_FnEditVyraz(QWidget* parent = nullptr);

  // Fills the field, parameter, variable and function lists; restricted
  // disables the variable and function lists; by_name ticks "Položky podle
  // názvu". The definition is kept for "Kontrola".
  void Prepare(reportengine::TSestavaTyp* definition, const reportengine::TListFunkci& functions,
               bool restricted, bool by_name);

  [[nodiscard]] QString Expression() const;
  void SetExpression(const QString& text);

  // Inserts the remembered list's chosen entry at the caret.
  void InsertChosen();
  // Runs "Kontrola".
  void CheckNow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct List {
    QComboBox* combo = nullptr;
    QPushButton* insert = nullptr;
    int tag = 0;
  };
  void Forget();
  void Choose(int list, int index);
  void InsertText(const QString& text, int advance);
  void ShowPosition();

  reportengine::TSestavaTyp* definition_ = nullptr;
  std::array<List, 8> lists_{};
  int chosen_list_ = -1;
  int chosen_index_ = -1;
  // The edit's selection when it lost the focus: Qt drops it then, but the
  // user picks from a list and expects the selection to be replaced.
  int kept_selection_start_ = -1;
  int kept_selection_length_ = 0;
  QLineEdit* edit_ = nullptr;
  QCheckBox* by_name_ = nullptr;
  QLabel* position_ = nullptr;
  QPushButton* insert_ = nullptr;
};

}  // namespace pel::reportdesigner::forms
