#pragma once
// Employees for the confirmation creation, made in memory with the master
// items the creation reads (by key) and the children of the child rebate,
// and a period laid out by RunFixture whose employee loading is replaced by
// these employees, so that a run writes the period's real file.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/certificates/income_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "reports/incomeconfirm/IncomeConfirmationFile.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::testsupport::incomeconfirm {

struct ClaimedChild {
  std::string first = "Anna";
  std::string surname = "Malá";
  std::string birth1 = "150101";
  std::string birth2 = "1234";
  std::string kinds = "";     // the benefit kind of months 1, 2 ... ("111 11")
  std::string ztp = "";       // months with the ZTP/P flag ("    1")
};

struct Employee {
  std::int32_t id = 101;
  std::vector<std::pair<std::string, std::string>> items{};  // master items by key
  std::vector<ClaimedChild> children{};
  std::uint8_t status = 21;
  std::int32_t repeated = 0;  // repeated-employment ID
  std::int32_t next = 0;      // following-employment ID
};

// Y23y of months 1..n set to the value.
inline std::vector<std::pair<std::string, std::string>> DeclaredMonths(int n, const std::string& value = "1") {
  std::vector<std::pair<std::string, std::string>> items;
  for (int m = 1; m <= n; ++m) items.emplace_back("Y23y" + std::to_string(m), value);
  return items;
}

inline std::unique_ptr<master::Type_Kmen_obj> MakeEmployee(const Employee& wanted) {
  auto k = std::make_unique<master::Type_Kmen_obj>();
  auto m = k->m();
  m.set_i32(master::kmen::ID_ZAM, wanted.id);
  m.set_i32(master::kmen::OSCIS, wanted.id);
  m.set_text(master::kmen::PRIJMENI, "Novák" + std::to_string(wanted.id));
  m.set_text(master::kmen::KRESTNI, "Jan");
  m.set_u8(master::kmen::PRACSTAV, wanted.status);
  m.set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
  m.set_i32(master::kmen::IDPROOPAKPOMER, wanted.repeated);
  m.set_i32(master::kmen::IDNASLEDNY, wanted.next);
  for (const auto& [key, text] : wanted.items) EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
  namespace sr = master::sleva_row;
  for (std::size_t i = 0; i < wanted.children.size(); ++i) {
    const ClaimedChild& c = wanted.children[i];
    const int n = static_cast<int>(i) + 1;
    const auto f = [n](const master::Field& field) { return master::Member(master::kmen::SLEVANADETI, n, field); };
    m.set_text(f(sr::KRESTNI), c.first);
    m.set_text(f(sr::PRIJMENI), c.surname);
    m.set_text(f(sr::RODCIS1), c.birth1);
    m.set_text(f(sr::RODCIS2), c.birth2);
    for (std::size_t month = 0; month < c.kinds.size(); ++month)
      if (c.kinds[month] != ' ') m.set_ch(f(sr::MESVYSEDANZVYH), c.kinds[month], static_cast<int>(month) + 1);
    for (std::size_t month = 0; month < c.ztp.size(); ++month)
      if (c.ztp[month] != ' ') m.set_u8(f(sr::ZTPP), 1, static_cast<int>(month) + 1);
  }
  return k;
}

// A run over a period of month 12 (unless told) whose employees are the
// given ones; protocols and dialogs are recorded.
class IncomeConfirmPeriod : public ReportRunTest {
 protected:
  void SetUp() override {
    ReportRunTest::SetUp();
    viewer = new core::RecordingProtocolViewer;
    viewer_scope = std::make_unique<core::ScopedProtocolViewer>(std::unique_ptr<core::IProtocolViewer>(viewer));
  }
  void TearDown() override {
    (void)reports::SetIncomeConfirmationLoader({});
    (void)reports::SetIncomeConfirmationWriter({});
    viewer_scope.reset();
    run.reset();
    ReportRunTest::TearDown();
  }
  void Start(const std::vector<Employee>& employees, int month = 12) {
    samples::RunOptions options;
    options.month = month;
    run = std::make_unique<samples::RunFixture>(options);
    WriteCompany(*run, {NumberedEmployee(101)});
    people = employees;
    (void)reports::SetIncomeConfirmationLoader(
        [this](const std::function<bool(master::Type_Kmen_obj&)>& filter, int, tableview::TExtTableIndexFilter& view) {
          view.EOLKmen = std::make_unique<master::TExtObjectListKmen>();
          for (const Employee& e : people) {
            auto k = MakeEmployee(e);
            if (filter(*k)) view.EOLKmen->Add(std::move(k));
          }
        });
  }
  static std::string Generated() { return payrolldata::PeriodFilePath({}, "MZ_NPZP.DTA"); }
  static std::string Edited() { return payrolldata::PeriodFilePath({}, "MZ_EPZP.DTA"); }

  // The confirmations of the file as the list reads them.
  static std::vector<std::unique_ptr<payrolldata::Type_PotZdP_obj>> ReadBack() {
    payrolldata::TExtObjectListPotZdP list;
    EXPECT_EQ(list.Load({}), core::LoadResult::Loaded);
    std::vector<std::unique_ptr<payrolldata::Type_PotZdP_obj>> out;
    for (int i = 0; i < list.Count(); ++i) {
      auto copy = std::make_unique<payrolldata::Type_PotZdP_obj>();
      copy->Record() = list.GetItem(i)->Record();
      copy->SetPosition(list.GetItem(i)->Position());
      out.push_back(std::move(copy));
    }
    return out;
  }

  std::unique_ptr<samples::RunFixture> run;
  std::vector<Employee> people;
  core::RecordingProtocolViewer* viewer = nullptr;
  std::unique_ptr<core::ScopedProtocolViewer> viewer_scope;
};

}  // namespace pel::testsupport::incomeconfirm
