#include "editors/monthly/FinancingFormOpener.h"

#include "core/app/message_box.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors {

namespace {

TFinancingFormContext& Context() {
  struct TSlot {
    TFinancingFormContext value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

TFinancingFormMaker& Maker() {
  struct TSlot {
    TFinancingFormMaker value;
  };
  return pel::base::CurrentAppContext().LayerState<TSlot>().value;
}

}  // namespace

const TFinancingFormContext& FinancingFormContext() { return Context(); }

void SetFinancingFormMaker(TFinancingFormMaker maker) { Maker() = std::move(maker); }

void OpenEmployeeFinancingForm(tableview::TExtTableIndexFilter* data, std::int32_t employee_id,
                               const std::vector<std::string>* order, int position) {
  if (employee_id == 0) return;
  TFinancingFormContext& c = Context();
  c = TFinancingFormContext{};
  c.data = data;
  c.employee_id = employee_id;
  c.state_out = params::CompanyParams().IsStateOut();
  c.order = order;
  c.position = position;
  c.master = data != nullptr && data->EOLKmen ? data->EOLKmen->FindById(employee_id, -1) : nullptr;
  if (c.master == nullptr) return;
  if (!Maker()) {
    core::ShowInfoBox(kFinancingFormMissing, 'W');
    return;
  }
  std::unique_ptr<TFormP104Financovani> form = Maker()();
  if (!form) return;
  form->setWindowTitle(QString::fromUtf8(kFinancingFormCaption));
  form->SetSteppingEnabled(order != nullptr && order->size() > 1);
  form->exec();
}

}  // namespace pel::editors
