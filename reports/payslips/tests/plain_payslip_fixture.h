#pragma once
// The plain-paper payslip over the payslip test period: the employees and
// wage sheets of the form payslip's fixture, taken over by a plain payslip
// view, and the run settings put back after each test.

#include <memory>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "params/users/installation_switches.h"
#include "reports/payslips/PlainPayslip.h"
#include "reports/payslips/tests/payslip_fixture.h"

namespace pel::testsupport::payslips {

class PlainPayslipPeriod : public PayslipPeriod {
 protected:
  void SetUp() override {
    PayslipPeriod::SetUp();
    saved_ = reports::PlainPayslipSettings();
    reports::PlainPayslipSettings() = {};
    reports::PlainPayslipSettings().month = kMonth;
    reports::PlainPayslipSettings().year = 2026;
  }
  void TearDown() override {
    plain.reset();
    reports::PlainPayslipSettings() = saved_;
    params::ResetClientIdLists();
    PayslipPeriod::TearDown();
  }

  reports::VLTTableIndexFilter& PlainView(const std::vector<PayslipPerson>& people) {
    View(people);
    plain = std::make_unique<reports::VLTTableIndexFilter>();
    plain->EOLKmen = std::move(view->EOLKmen);
    return *plain;
  }

  std::string Item(int row, const std::string& key) {
    double value = 0;
    std::string text;
    (void)plain->GetRowItemByKey(row, key, -1, value, text);
    return text;
  }
  double Value(int row, const std::string& key) {
    double value = 0;
    std::string text;
    (void)plain->GetRowItemByKey(row, key, -1, value, text);
    return value;
  }
  master::Type_Kmen_obj& Employee(int row) { return *plain->EOLKmen->RecordAt(row, -1); }

  std::unique_ptr<reports::VLTTableIndexFilter> plain;
  reports::TPlainPayslipSettings saved_;
};

}  // namespace pel::testsupport::payslips
