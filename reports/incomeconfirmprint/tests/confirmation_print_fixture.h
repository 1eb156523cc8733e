#pragma once
// Confirmations of taxable income for the print's tests: certificates with
// names, amounts and children written through the record class, a
// certificate that also answers the items the editor stores (the period,
// the declaration, the settlement, the disability rows), and a table view
// owning a list of them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::reports::testing {

using Child = payrolldata::Type_PotZdpSlevaDeti_obj::Buffer;

inline Child MakeChild(const std::string& first, const std::string& surname, const std::string& birth,
                       const std::string& first_child_months = "1-12", const std::string& ztp = "") {
  Child b{};
  payrolldata::PutCertificateText(b.data(), 20, first);
  payrolldata::PutCertificateText(b.data() + 21, 28, surname);
  payrolldata::PutCertificateText(b.data() + 50, 11, birth);
  payrolldata::PutCertificateText(b.data() + 62, 13, first_child_months);
  payrolldata::PutCertificateText(b.data() + 119, 8, ztp);
  return b;
}

// A certificate answering, beside its own items, the items set here.
class EditedConfirmation : public payrolldata::Type_PotZdP_obj {
 public:
  std::map<int, std::string> items;
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int occurrence) override {
    if (const auto it = items.find(code); it != items.end()) {
      text = it->second;
      value = std::atof(it->second.c_str());
      return true;
    }
    return Type_PotZdP_obj::GetItem(key, code, value, text, occurrence);
  }
};

inline std::unique_ptr<EditedConfirmation> MakeConfirmation(std::int32_t number, const std::string& first,
                                                            const std::string& surname, std::int32_t income = 360000) {
  auto c = std::make_unique<EditedConfirmation>();
  c->SetEmployeeId(100 + number);
  c->SetPersonalNumber(number);
  c->SetName(payrolldata::kPzpFirstName, first);
  c->SetName(payrolldata::kPzpSurname, surname);
  c->SetAmount(5508, income);
  c->SetAmount(payrolldata::kPzpIncomeTo31, income);
  c->SetAmount(payrolldata::kPzpAdvancesRow2, income / 10);
  c->SetPosition(number);
  return c;
}

// The view the list screen hands to the print: it owns the confirmation
// list, whose current index list is the list itself.
struct ConfirmationView {
  tableview::TExtTableIndexFilter view;
  payrolldata::TExtObjectListPotZdP* list = nullptr;

  ConfirmationView() {
    auto l = std::make_unique<payrolldata::TExtObjectListPotZdP>();
    list = l.get();
    view.EOLPotZdP = std::move(l);
  }
  EditedConfirmation& Add(std::unique_ptr<EditedConfirmation> c) {
    EditedConfirmation& ref = *c;
    (void)list->Add(std::move(c));
    return ref;
  }
};

}  // namespace pel::reports::testing
