#pragma once
// A company period (June 2026 unless a test asks another month) with the
// definition files, a recording dialog host and employees held in memory
// whose wage lists of the year keep every place, for the survey tests (after
// the computation unless a test asks the state before it).

#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "worktickets/settings/refund_survey.h"

namespace pel::filings::statistics::testing {

// A wage-list value: month, area (H hours, P working days, K calendar
// days, M wage items), item number and text.
struct Put {
  int month;
  char area;
  int item;
  std::string value;
};

// What a typical employee of the tests holds: in since 2020, full time,
// education, occupation, tariff and status filled in.
inline std::map<std::string, std::string> TypicalItems() {
  return {{"Y1a", "1234"},  {"Y2abc", "15.03.1980"}, {"Y2e", "1"},  {"Y6e", "K"},   {"Y61f", "CZ"}, {"Y6a", "24111"},
          {"Y6h", "A"},     {"Y4a", "10"},   {"Y4b", "5"},  {"Y4f", "1"},   {"Y5a", "40"},  {"Y5b", "40"},
          {"Y12a", "30000"}, {"Y6f", "1"},   {"Y6i", "CZ0207"}, {"Y6g", "N"}, {"Y8abc", "01.01.2020"},
          {"Y1c", "1"}};
}

// Survey parameters as a clerk fills them in.
inline worktickets::TISP Survey(std::uint8_t agreement = 4) {
  worktickets::TISP s;
  s.SetPerson("Ing. Jana Malá");
  s.SetEmail("mala@firma.cz");
  s.SetPhone("777123456");
  s.SetOrganisation("Město Horní Dolní & spol.");
  s.SetAA0017(4567);
  s.SetAA0179("CZ0207");
  s.SetAA0019(801);
  s.SetAA0116(12);
  s.SetAA0123(2500000);
  s.SetAA0119(10000);
  s.SetAA0676(agreement);
  return s;
}

class IspCompanyTest : public ::testing::Test {
 protected:
  explicit IspCompanyTest(int month = 6, int state = 2) : period{{.month = month, .state = state}} {}

  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope_ = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period.WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period.path("MZ_PARAM.DTA"));
    ASSERT_TRUE(p->SetItemByKey("P002", "12345678"));
    // A 40-hour week, kept in hundredths of an hour as the company keeps it.
    ASSERT_TRUE(p->SetItemByKey("P017", "4000"));
    previous_params_ = params::SetCompanyParams(std::move(p));
    employees = std::make_unique<master::TExtObjectListKmen>();
  }
  void TearDown() override {
    employees.reset();
    (void)params::SetCompanyParams(std::move(previous_params_));
    records::FreeDfdFiles();
  }

  // Employees with the given items over a wage-list file of zeros (IDs 1 ...).
  void AddEmployees(const std::vector<std::map<std::string, std::string>>& items) {
    const std::string path = base::StartParams().GetWageListFilePath(false);
    {
      auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
      ASSERT_TRUE(s->WriteFileLabel('L', false));
      for (std::size_t i = 0; i < items.size(); ++i) {
        payrolldata::TWageListDRecord r{};
        payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(i + 1));
        ASSERT_TRUE(s->WriteRecord(r, static_cast<std::int32_t>(i + 1)));
      }
    }
    auto s = payrolldata::TMzlPolStream::CreateForRead(path, 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      k->m().set_i32(master::kmen::ID_ZAM, static_cast<std::int32_t>(i + 1));
      k->m().set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      k->m().set_i32(master::kmen::VFPOS, static_cast<std::int32_t>(i + 1));
      k->m().set_text(master::kmen::PRIJMENI, "Nováková");
      k->m().set_text(master::kmen::KRESTNI, "Jana");
      for (const auto& [key, value] : items[i]) EXPECT_TRUE(k->SetItemByKey(key, value)) << key;
      ASSERT_TRUE(payrolldata::LoadWageListsForMaster(*k, *s, 3, false));
      k->SetSpecMzl(2);
      employees->Add(std::move(k));
    }
  }

  master::Type_Kmen_obj& Employee(int index) { return *employees->RecordAt(index, -1); }

  void Set(int index, const std::vector<Put>& puts) {
    for (const Put& p : puts) {
      int slot = 0;
      const char* list = "MzlHo";
      switch (p.area) {
        case 'H': slot = 0; break;
        case 'P': slot = 3; list = "MzlPD"; break;
        case 'K': slot = 3; list = "MzlKD"; break;
        default: slot = 1; break;
      }
      ASSERT_TRUE(payrolldata::SetWageListItem(Employee(index), p.month, slot, p.item, {}, list, p.value))
          << p.area << p.item;
    }
  }

  testsupport::PeriodFilesFixture period;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<master::TExtObjectListKmen> employees;

 private:
  std::unique_ptr<platform::ScopedDialogHost> scope_;
  std::unique_ptr<params::TParam> previous_params_;
};

}  // namespace pel::filings::statistics::testing
