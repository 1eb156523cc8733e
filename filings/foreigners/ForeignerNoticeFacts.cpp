#include "filings/foreigners/ForeignerNoticeFacts.h"

#include <cmath>

#include "core/text/S_STR.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/Type_Param_obj.h"
#include "params/users/user_rights.h"
#include "payrolldata/foreignnotices/ForeignNotices.h"

namespace pel::filings::foreigners {

namespace {

std::string Text(records::Type_Data_obj& r, int code) { return core::TrimSpaces(r.ItemTextByCode(code, 0)); }
int Number(records::Type_Data_obj& r, int code) { return static_cast<int>(std::lround(r.ItemValueByCode(code, 0))); }
core::TYPDATUM Date(records::Type_Data_obj& r, int code) { return r.ItemDateByCode(code, 0, true); }

}  // namespace

TForeignerFacts ForeignerFactsOf(payrolldata::Type_NastVystCiz_obj& notice, master::Type_Kmen_obj& employee,
                                 params::Type_Param_obj* company, params::Type_Uziv_obj* user) {
  TForeignerFacts f;
  f.employee_id = Number(employee, 4);
  f.personal_number = Text(employee, 2);
  f.name = Text(employee, 376);
  f.surname = Text(employee, 377);
  f.first_name = Text(employee, 378);
  f.birth_date = Date(employee, 6);
  f.woman = Number(employee, 10) != 0;
  f.relation_kind = Number(employee, 19);
  f.cz_isco = Text(employee, 31);
  f.education = Text(employee, 35);
  f.birth_place = Text(employee, 2975);
  // Items 2974 and 2973 give the countries' names for the screens; the
  // documents need the codes they are looked up by (citizenship 261, the
  // permanent address's country 389), or every Czech address would count
  // as one abroad.
  f.citizenship = Text(employee, 261);
  f.country = Text(employee, 389);
  f.street = Text(employee, 385);
  f.house_number = Text(employee, 386);
  f.town = Text(employee, 387);
  f.postcode = Text(employee, 388);
  f.orientation_number = Text(employee, 439);
  f.street_line = core::TrimSpaces(employee.StreetLineByCode());
  f.contact_street = Text(employee, 899);
  f.contact_house = Text(employee, 900);
  f.contact_orientation = Text(employee, 901);
  f.contact_town = Text(employee, 902);
  f.contact_postcode = Text(employee, 903);
  if (auto* pers = dynamic_cast<master::Type_Pers_obj*>(employee.PersonalRecord())) {
    f.has_personal_record = true;
    // The residence permit stands first only for a tax resident.
    const master::TPersIdentityDocument doc = pers->PrimaryIdentityDocument(Number(employee, 94) == 0);
    f.document_number = core::TrimSpaces(doc.number);
    f.document_authority = core::TrimSpaces(doc.authority);
  }

  // The notice answers the codes below 3000 from the master record it is
  // linked to; link it for the reading when the caller has not.
  master::Type_Kmen_obj* linked = notice.GetLinkedRecord();
  if (linked == nullptr) notice.SetLinkedRecord(&employee);
  f.request_id = Text(notice, 12038);
  f.previous_notice_id = Text(notice, 12039);
  f.branch = Number(notice, 12003);
  f.work_from = Date(notice, 12006);
  f.work_to = Date(notice, 12007);
  f.required_education = Text(notice, 12008);
  f.agency = Number(notice, 12009) != 0;
  f.status = Number(notice, 12012);
  f.work_town = Text(notice, 12014);
  f.work_street = Text(notice, 12015);
  f.work_house = Text(notice, 12016);
  f.work_orientation = Text(notice, 12017);
  f.work_postcode = Text(notice, 12018);
  f.permit_kind = Number(notice, 12022);
  f.permit_branch = Number(notice, 12023);
  f.permit_number = Text(notice, 12025);
  f.permit_issued = Date(notice, 12026);
  f.employment_form = Number(notice, 12027);
  f.variant = Number(notice, 12028);
  f.work_place_text = Text(notice, 12029);
  f.end_type = Number(notice, 12030);
  f.end_date = Date(notice, 12031);
  f.permit_not_needed_from = Date(notice, 12034);
  f.birth_number = Text(notice, 12035);
  f.insurance_number = Text(notice, 12036);
  f.permit_valid_until = Date(notice, 12040);
  f.vacancy_number = Text(notice, 12041);
  if (linked == nullptr) notice.SetLinkedRecord(nullptr);

  if (company != nullptr) {
    f.company_name = core::TrimSpaces(company->ItemText("P001"));
    // The parameter gives the company ID as eight digits; a shorter stored
    // value gets its leading zeros back.
    f.company_id = core::TrimSpaces(company->ItemText("P002"));
    if (!f.company_id.empty()) f.company_id = core::PadLeftToWidth("0", f.company_id, 8);
    f.company_street = core::TrimSpaces(company->ItemText("P011"));
    f.company_town = core::TrimSpaces(company->ItemText("P012"));
    f.company_postcode = core::TrimSpaces(company->ItemText("P013"));
    f.company_orientation = core::TrimSpaces(company->ItemText("P046"));
    f.company_house = core::TrimSpaces(company->ItemText("P073"));
    f.company_nace = core::TrimSpaces(company->ItemText("P918"));
  }
  if (user != nullptr) {
    f.user_name = core::TrimSpaces(user->ItemText("Ucetni"));
    f.user_phone = core::TrimSpaces(user->ItemText("Phone"));
    f.user_email = core::TrimSpaces(user->ItemText("Email"));
  }
  return f;
}

}  // namespace pel::filings::foreigners
