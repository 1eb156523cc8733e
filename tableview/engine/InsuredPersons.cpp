// The insured persons of the year, each linked to the row with its
// personal number. One pass over the rows makes the map; a number several
// rows carry links to the last of them, as a walk over all rows for each
// record would leave it.

#include <memory>
#include <unordered_map>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/TCommonException.h"
#include "payrolldata/accounting/insured_persons.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::tableview {

namespace {

constexpr std::uint16_t kInsuredYear = 2026;

template <class Key>
std::unordered_map<std::int32_t, master::Type_Kmen_obj*> LastRowByKey(master::TExtObjectListKmen* list, int rows,
                                                                      int indexNo, Key key) {
  std::unordered_map<std::int32_t, master::Type_Kmen_obj*> map;
  for (int r = 0; list && r < rows; ++r)
    if (master::Type_Kmen_obj* e = list->RecordAt(r, indexNo)) map[key(*e)] = e;
  return map;
}

}  // namespace

void TExtTableIndexFilter::LoadInsuredPersons(int indexNo) {
  if (!EOLSeznamPoj) {
    EOLSeznamPoj = std::make_unique<payrolldata::TExtObjectListSeznamPoj>(kInsuredYear);
    try {
      (void)EOLSeznamPoj->Load({});
    } catch (const base::TCommonException& e) {
      e.Show();
    }
  }
  const auto rows = LastRowByKey(EOLKmen.get(), RowCount(indexNo), indexNo,
                                 [](master::Type_Kmen_obj& e) { return e.PersonalNumber(); });
  for (int i = 0; i < EOLSeznamPoj->Count(); ++i) {
    payrolldata::Type_SeznamPoj_obj* p = EOLSeznamPoj->RecordAt(i);
    const auto it = rows.find(p->PersonalNumber());
    if (it != rows.end()) p->SetMasterRecord(it->second);
  }
}

}  // namespace pel::tableview
