#pragma once
// The sick-leave case of the older notices and the list of the cases.

#include "sickleave/records/DpnList.h"
#include "sickleave/records/NoticeCase.h"

namespace pel::sickleave::dpn {

class Type_Neschopenka_obj : public TNoticeCase<Generation> {};

class TExtObjectListNeschopenka : public TNoticeCaseList<Generation> {
 public:
  explicit TExtObjectListNeschopenka(TExtObjectListDpn& notices) : TNoticeCaseList(notices) {}
};

}  // namespace pel::sickleave::dpn
