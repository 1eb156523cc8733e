#pragma once
// The sick-leave case of the 2025 notices and the list of the cases. The
// hand-made cancellation, its undoing and the current state go by the names
// of this generation's screens. Loading the list brings the current state
// of every sickness case up to date (written only when it changed).

#include "sickleave/records/Dpn25List.h"
#include "sickleave/records/NoticeCase.h"

namespace pel::sickleave::dpn25 {

class Type_Neschopenka_obj : public TNoticeCase<Generation> {
 public:
  [[nodiscard]] bool WriteCancellation(List& notices) { return StornoCase(notices); }
  [[nodiscard]] bool UndoCancellation(List& notices) { return CancelStorno(notices); }
  [[nodiscard]] bool WriteCurrentState(List& notices) { return UpdateCurrentState(notices); }
  [[nodiscard]] std::int32_t GetIdDpn() const { return CaseId(); }
  [[nodiscard]] std::uint8_t GetTypDpn() const { return BenefitKind(); }
  [[nodiscard]] std::int32_t GetIdZam() const { return EmployeeId(); }
};

class TExtObjectListNeschopenka25 : public TNoticeCaseList<Generation> {
 public:
  explicit TExtObjectListNeschopenka25(TExtObjectListDpn25& notices) : TNoticeCaseList(notices) {}
};

}  // namespace pel::sickleave::dpn25
