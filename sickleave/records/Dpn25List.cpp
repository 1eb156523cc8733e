#include "sickleave/records/Dpn25List.h"

namespace pel::sickleave::dpn25 {

void Generation::TakeOverReplaced(Record& received, const Record& stored) {
  received.RecordBuffer()[at::kReplacedKind] = stored.GetKind();
  received.SetEmployeeId(stored.GetEmployeeId());
  received.SetOrigin(stored.GetOrigin() == 0 || stored.GetOrigin() == 2 ? 2 : 3);
}

}  // namespace pel::sickleave::dpn25
