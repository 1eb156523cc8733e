#include "editors/monthly/deviations/forms/EmployeeStepBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>

#include "tableview/engine/SelectedEmployees.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "tableview/forms/WU_Roluj.h"

namespace pel::editors::deviations {

std::vector<std::string> OneEmployeeNavigation(const tableview::TTableFormCall& call) {
  std::vector<std::string> numbers;
  if (call.selection != nullptr) numbers = *call.selection;
  if (numbers.empty())
    for (const std::int32_t n : tableview::SelectedEmployees().numbers) numbers.push_back(std::to_string(n));
  if (numbers.empty() && call.row_id > 0) numbers.push_back(std::to_string(call.row_id));
  return numbers;
}

void AddEmployeeStepBar(tableview::TKovraRol& screen, bool with_buttons, std::function<bool(int direction)> step) {
  tableview::TRolujForm* form = screen.Form.get();
  if (form == nullptr) return;
  auto* bar = new QWidget(form);
  bar->setObjectName("FKrokovani");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  if (with_buttons) {
    auto* prev = new QPushButton(QStringLiteral("<"), bar);
    prev->setObjectName("BtPredchozi");
    auto* next = new QPushButton(QStringLiteral(">"), bar);
    next->setObjectName("BtDalsi");
    // The form's own step: it asks about pending changes before moving.
    const auto moved = [form, step](int direction) {
      return [form, step, direction] {
        // The new employee's rows are his stored ones: nothing is changed.
        if (step && step(direction)) form->NastavPriznakEdit(false);
      };
    };
    form->Edit.callbacks.FOnPrevRecord = moved(-1);
    form->Edit.callbacks.FOnNextRecord = moved(1);
    QObject::connect(prev, &QPushButton::clicked, bar, [form] { form->Edit.PrevClick(); });
    QObject::connect(next, &QPushButton::clicked, bar, [form] { form->Edit.NextClick(); });
    row->addWidget(prev);
    row->addWidget(next);
  }
  auto* banner = new QLabel(QString::fromUtf8("Upozornění : Ukončený pracovní poměr"), bar);
  banner->setObjectName("LbUkonceny");
  row->addWidget(banner);
  row->addStretch();
  if (form->FTopFrame != nullptr && form->FTopFrame->layout() != nullptr) form->FTopFrame->layout()->addWidget(bar);
}

void ShowEmployeeStepState(tableview::TKovraRol& screen, const TEmployeeStep& here, bool ended) {
  tableview::TRolujForm* form = screen.Form.get();
  if (form == nullptr) return;
  if (auto* banner = form->findChild<QLabel*>("LbUkonceny")) banner->setVisible(ended);
  if (auto* prev = form->findChild<QPushButton*>("BtPredchozi")) prev->setEnabled(here.has_previous);
  if (auto* next = form->findChild<QPushButton*>("BtDalsi")) next->setEnabled(here.has_next);
}

}  // namespace pel::editors::deviations
