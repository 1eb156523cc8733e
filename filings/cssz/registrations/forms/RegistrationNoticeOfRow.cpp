#include "filings/cssz/registrations/forms/RegistrationNoticeOfRow.h"

#include "filings/cssz/registrations/forms/F_22_ONZ.h"
#include "payrolldata/registrations/NoticeRowActions.h"

namespace pel::filings {

payrolldata::Type_SocPO_obj* OpenRegistrationNoticeOfRow(payrolldata::TExtObjectListSocPO& list, int list_kind,
                                                         std::int64_t row_key) {
  payrolldata::Type_SocPO_obj* notice = payrolldata::RegistrationNoticeOfRow(list, row_key);
  if (!notice) return nullptr;
  return ShowRegistrationNoticeEditor(list, list_kind, *notice);
}

}  // namespace pel::filings
