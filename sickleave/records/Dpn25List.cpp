#include "sickleave/records/Dpn25List.h"

#include <cstdio>

#include "sickleave/records/NoticeKeys.h"

namespace pel::sickleave::dpn25 {

void Generation::TakeOverReplaced(Record& received, const Record& stored) {
  received.RecordBuffer()[at::kReplacedKind] = stored.GetKind();
  received.SetEmployeeId(stored.GetEmployeeId());
  received.SetOrigin(stored.GetOrigin() == 0 || stored.GetOrigin() == 2 ? 2 : 3);
}

namespace {
bool by_identifier(const Type_Dpn_obj& r) { return r.GetBenefitKind() <= 1; }
std::string time_key(const Type_Dpn_obj& r) {
  char out[40];
  std::snprintf(out, sizeof out, "%020.9f", r.GetNoticeDateTime());
  return out;
}
}  // namespace

bool Generation::Newer(const Record& a, const Record& b) {
  if (by_identifier(a)) return PaddedNotificationId(a.GetNotificationId()) > PaddedNotificationId(b.GetNotificationId());
  return a.GetNoticeDateTime() > b.GetNoticeDateTime();
}

std::string Generation::ChangeKey(const Record& r) {
  return by_identifier(r) ? PaddedNotificationId(r.GetNotificationId()) : time_key(r);
}

}  // namespace pel::sickleave::dpn25
