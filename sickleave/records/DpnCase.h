#pragma once
// The sick-leave case of the older notices and the list of the cases.

#include "sickleave/records/DpnList.h"
#include "sickleave/records/NoticeCase.h"

namespace pel::sickleave::dpn {

// The names the case list screen of both generations calls.
class Type_Neschopenka_obj : public TNoticeCase<Generation> {
 public:
  [[nodiscard]] bool WriteCancellation(List& notices) { return StornoCase(notices); }
  [[nodiscard]] bool UndoCancellation(List& notices) { return CancelStorno(notices); }
  [[nodiscard]] std::int32_t GetIdDpn() const { return CaseId(); }
  [[nodiscard]] std::uint8_t GetTypDpn() const { return BenefitKind(); }
  [[nodiscard]] std::int32_t GetIdZam() const { return EmployeeId(); }
};

class TExtObjectListNeschopenka : public TNoticeCaseList<Generation> {
 public:
  explicit TExtObjectListNeschopenka(TExtObjectListDpn& notices) : TNoticeCaseList(notices) {}
};

// The number of cases the list's table view shows (its current index
// list); 0 without a list. The older list's grid is built with a row for
// each and one for its header.
[[nodiscard]] inline int OlderCaseCount(TExtObjectListNeschopenka* cases) {
  return cases != nullptr ? cases->CountOf(cases->PrectiIndexOL()) : 0;
}

}  // namespace pel::sickleave::dpn
