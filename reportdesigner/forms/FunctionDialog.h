#pragma once
// The dialog "Nastavení parametrů funkce": one user function of a report
// definition (name, description, type, expression, initial value, reset
// level, further processing and output format). Its expression button opens
// the expression editor.

#include <QDialog>
#include <functional>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QWidget;

namespace pel::reportengine {
class TListFunkci;
class TRadekFunkce;
class TSestavaTyp;
}  // namespace pel::reportengine

namespace pel::reportdesigner::forms {

// How the modal dialogs of this folder are shown: QDialog::exec unless a
// test installs a runner that works the dialog and returns its result.
using TModalRunner = std::function<int(QDialog&)>;
void SetModalRunner(TModalRunner runner);
int RunModal(QDialog& dialog);

class TFunkceDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TFunkceDlg(QWidget* parent = nullptr);

  // What the expression button prepares the editor with.
  void SetSources(reportengine::TSestavaTyp* definition, reportengine::TListFunkci* functions, bool by_name);
  void AddGroupLevels(int group_count);
  void FillFrom(const reportengine::TRadekFunkce& row);
  // Writes the controls back; width and decimals that are not whole
  // numbers keep the row's values.
  void WriteTo(reportengine::TRadekFunkce& row) const;
  // Opens the expression editor over the current expression.
  void EditExpression();

 private:
  void ShowNumericPanel();

  reportengine::TSestavaTyp* definition_ = nullptr;
  reportengine::TListFunkci* functions_ = nullptr;
  bool by_name_ = false;
  QLineEdit* name_ = nullptr;
  QLineEdit* description_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* expression_ = nullptr;
  QLineEdit* initial_ = nullptr;
  QComboBox* reset_ = nullptr;
  QButtonGroup* processing_ = nullptr;
  QComboBox* format_ = nullptr;
  QLineEdit* width_ = nullptr;
  QLineEdit* decimals_ = nullptr;
  QWidget* numeric_panel_ = nullptr;
};

// Shows the dialog for one function row: 1 when confirmed (the row has been
// rewritten), 2 when cancelled.
int EditReportFunction(QWidget* owner, reportengine::TSestavaTyp* definition, reportengine::TListFunkci* functions,
                       bool by_name, int group_count, reportengine::TRadekFunkce& row);

}  // namespace pel::reportdesigner::forms
