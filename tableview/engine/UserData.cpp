// The table view's user-defined employee data: the company's definitions
// and every employee's values, each read once, and the link of the rows to
// their values through a look-up by employee ID built in one pass.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "payrolldata/userdata/UserDataDefinitions.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/TCommonException.h"
#include "payrolldata/userdata/UserDataValues.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

void TExtTableIndexFilter::EnsureUserData(std::uint8_t mode) {
  if (!DefUzivData) {
    DefUzivData = std::make_unique<payrolldata::TDefUzivData>(payrolldata::UserDataDefinitionsPath());
    (void)DefUzivData->Load();  // its own messages; an empty set otherwise
  }
  if (!EOLUzivData) {
    EOLUzivData = std::make_unique<payrolldata::TExtObjectListUzivData>(mode);
    try {
      EOLUzivData->Load();
    } catch (const base::TCommonException& e) {
      e.Show();
    }
  }
}

void TExtTableIndexFilter::LinkUserData() {
  EnsureUserData(0);
  if (!EOLKmen) return;
  // The first record of each employee ID, as a search from the front finds.
  std::unordered_map<std::int32_t, payrolldata::Type_UzivData_obj*> by_id;
  for (int i = EOLUzivData->Count() - 1; i >= 0; --i) {
    payrolldata::Type_UzivData_obj* r = EOLUzivData->RecordAt(i);
    by_id[r->employee_id] = r;
  }
  for (int i = 0; i < EOLKmen->Count(); ++i) {
    master::Type_Kmen_obj* e = EOLKmen->RecordAt(i);
    if (e == nullptr || e->UserDataRecord() != nullptr) continue;
    payrolldata::Type_UzivData_obj*& record = by_id[e->EmployeeId()];
    if (record == nullptr) {
      auto made = std::make_unique<payrolldata::Type_UzivData_obj>();
      made->employee_id = e->EmployeeId();
      made->record_number = e->Ppos();
      record = &EOLUzivData->Add(std::move(made));
    }
    record->SetMaster(e);
    e->SetUserDataRecord(record);
  }
}

payrolldata::Type_UzivData_obj* TExtTableIndexFilter::UserDataOf(const master::Type_Kmen_obj& employee) const {
  auto* record = dynamic_cast<payrolldata::Type_UzivData_obj*>(employee.UserDataRecord());
  return record != nullptr && EOLUzivData && record->Master() == &employee ? record : nullptr;
}

void TExtTableIndexFilter::ReleaseUserData() {
  if (EOLUzivData && EOLKmen) {
    // Only the links into this view's values go; the rows are asked, not
    // the values, whose employees may come from an earlier list.
    std::unordered_set<const records::Type_Data_obj*> own;
    for (int i = 0; i < EOLUzivData->Count(); ++i) own.insert(EOLUzivData->RecordAt(i));
    for (int i = 0; i < EOLKmen->Count(); ++i)
      if (master::Type_Kmen_obj* e = EOLKmen->RecordAt(i); e != nullptr && own.contains(e->UserDataRecord()))
        e->SetUserDataRecord(nullptr);
  }
  EOLUzivData.reset();
  DefUzivData.reset();
}

}  // namespace pel::tableview
