#pragma once
// One employee whose wage lists of the year are held in memory (every
// place kept), in period 3/2026, for the payroll-ledger tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "reportengine/definition/PageSettings.h"
#include "reportengine/definition/ReportHost.h"
#include "reports/ledger/PayrollLedger.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"

namespace pel::testsupport::ledger {

// A wage-list value: month, area (H hours, P working days, K calendar
// days, M wage items, S deductions), item number and text.
struct Put {
  int month;
  char area;
  int item;
  std::string value;
};

// A child of the rebate list: number 1-12, letters of months 1-12 and the
// months with the disability mark.
struct ChildSpec {
  int n;
  std::string surname, first, rc1, rc2;
  std::string letters;  // index 0 is month 1
  std::vector<int> disabled{};
};

class LedgerEmployee : public ReportCompanyTest {
 protected:
  void SetUp() override {
    ReportCompanyTest::SetUp();
    view = std::make_unique<reports::MZLTTableIndexFilter>();
    NewEmployee();
  }
  void TearDown() override {
    reports::SetPayrollLedgerView(nullptr);
    view.reset();
    ReportCompanyTest::TearDown();
  }

  // One employee with a wage list of zeros, read by place.
  void NewEmployee() {
    payrolldata::TWageListDRecord r{};
    payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, 30);
    const std::string path = base::StartParams().GetWageListFilePath(false);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      ASSERT_TRUE(s->WriteRecord(r, 1));
    }
    view->EOLKmen = std::make_unique<master::TExtObjectListKmen>();
    auto k = std::make_unique<master::Type_Kmen_obj>();
    employee = k.get();
    employee->m().set_i32(master::kmen::ID_ZAM, 30);
    employee->m().set_u16(master::kmen::FPOS, 1);
    employee->m().set_i32(master::kmen::VFPOS, 1);
    employee->m().set_text(master::kmen::PRIJMENI, "Nováková");
    employee->m().set_text(master::kmen::KRESTNI, "Jana");
    ASSERT_TRUE(employee->SetItemByKey("Y1a", "1234"));
    view->EOLKmen->Add(std::move(k));
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    ASSERT_TRUE(payrolldata::LoadWageListsForMaster(*employee, *s, 3, false));
    employee->SetSpecMzl(2);
  }

  void Set(const std::vector<Put>& puts) {
    for (const Put& p : puts) {
      int slot = 0;
      const char* list = "MzlHo";
      switch (p.area) {
        case 'H': slot = 0; break;
        case 'P': slot = 3; list = "MzlPD"; break;
        case 'K': slot = 3; list = "MzlKD"; break;
        case 'M': slot = 1; break;
        default: slot = 2; break;
      }
      ASSERT_TRUE(payrolldata::SetWageListItem(*employee, p.month, slot, p.item, {}, list, p.value))
          << p.area << p.item;
    }
  }

  void AddChild(const ChildSpec& c) {
    master::FieldBytes m = employee->m();
    namespace sl = master::sleva_row;
    const auto at = [&](const master::Field& f) { return master::Member(master::kmen::SLEVANADETI, c.n, f); };
    m.set_text(at(sl::RODCIS1), c.rc1);
    m.set_text(at(sl::RODCIS2), c.rc2);
    m.set_text(at(sl::KRESTNI), c.first);
    m.set_text(at(sl::PRIJMENI), c.surname);
    for (std::size_t i = 0; i < c.letters.size(); ++i)
      m.set_ch(at(sl::MESVYSEDANZVYH), c.letters[i], static_cast<int>(i) + 1);
    for (int month : c.disabled) m.set_u8(at(sl::ZTPP), 1, month);
  }

  // The output row titled so (trailing blanks cut), 0 when not printed.
  static int RowTitled(const reports::TLedgerData& d, const std::string& title) {
    for (int r = 1; r <= d.count; ++r) {
      std::string t = d.titles[static_cast<std::size_t>(r)];
      while (!t.empty() && t.back() == ' ') t.pop_back();
      if (t == title) return r;
    }
    return 0;
  }

  std::unique_ptr<reports::MZLTTableIndexFilter> view;
  master::Type_Kmen_obj* employee = nullptr;
};

}  // namespace pel::testsupport::ledger
