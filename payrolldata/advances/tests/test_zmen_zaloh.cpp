// Advance changes: the round trip over the master list, amounts the file
// cannot hold, records of vanished employees and the label renewal.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/advances/AdvanceChangeFile.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "base/files/S_Soubor.h"
#include "testsupport/fixtures/concurrent_rounds.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using pel::payrolldata::test::file_bytes;

struct Advances : ::testing::Test {
  void SetUp() override {
    // The master's items by key, as the program has them.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.period_data_dir() + "MZ_ZALOH.DTA";
    for (std::int32_t id : {11, 12}) {
      auto k = std::make_unique<master::Type_Kmen_obj>();
      master::KmenImage image = k->Image();
      image.rec.f().set_i32(master::kmen::ID_ZAM, id);
      k->SetRecord(image, false);
      employees.Add(std::move(k));
    }
  }
  void TearDown() override {
    installed.reset();
    records::FreeDfdFiles();
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  master::TExtObjectListKmen employees;
  std::string path;
};

}  // namespace

TEST_F(Advances, ChangesRoundTripAndAmountsBeyondSixCharactersAreRefused) {
  employees.FindById(12)->m().set_i32(master::kmen::ZALOHA, 4500);
  {
    TExtObjectListZmenZaloh list(employees);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    auto a = std::make_unique<Type_ZmenZaloh_obj>();
    a->SetMaster(employees.FindById(12));
    ASSERT_TRUE(a->SetAmount(-99999));
    EXPECT_FALSE(a->SetAmount(-100000));
    EXPECT_FALSE(a->SetAmount(1000000));
    EXPECT_EQ(a->Amount(), -99999);
    auto orphan = std::make_unique<Type_ZmenZaloh_obj>();
    ASSERT_TRUE(orphan->SetAmount(5));
    auto b = std::make_unique<Type_ZmenZaloh_obj>();
    b->SetMaster(employees.FindById(11));
    ASSERT_TRUE(b->SetAmount(999999));
    list.Add(std::move(a));
    list.Add(std::move(orphan));
    list.Add(std::move(b));
    ASSERT_TRUE(list.BeginEdit());
    EXPECT_TRUE(list.SaveAll());
    list.EndEdit();
    EXPECT_EQ(host->entries().size(), 1u);  // the orphan is left out
  }
  const std::vector<std::uint8_t> bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 3u * 47);
  // Each change keeps the standing advance it replaces, employee 12's first.
  TVetaZmenZaloh replaced;
  replaced.set(zaloh::PUVODNIZALOHA, "4500");
  EXPECT_EQ(std::string(bytes.begin() + 47 + 33, bytes.begin() + 47 + 40),
            std::string(replaced.Span().begin() + 33, replaced.Span().begin() + 40));
  TExtObjectListZmenZaloh again(employees);
  ASSERT_EQ(again.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(again.Count(), 2);
  EXPECT_EQ(again.RecordAt(0)->ItemValue("ZmenZ"), -99999);
  EXPECT_EQ(again.FindByEmployeeId(11)->Amount(), 999999);
  EXPECT_TRUE(ResetAdvanceChangesFile(true));
  EXPECT_EQ(file_bytes(path)[7], 'Z');
}

TEST_F(Advances, ARecordOfAVanishedEmployeeStopsTheLoadWithItsMessage) {
  std::vector<std::uint8_t> file(47 * 2, 0);
  file[7] = 'Z';
  file[47] = 99;  // no such employee
  PutShortString(std::span(file).subspan(47), 40, 6, "100", 4);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 94);
  TExtObjectListZmenZaloh list(employees);
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text,
            "Chyba čtení dat z disku (změny záloh) nebo nekonzistence dat.\rInformujte prosím naši firmu");
}

// The advance-change screen of several clerks at once, each in a program of
// its own: the list read once when the screen opens, then round after round
// the lock of editing taken, the change raised by one and saved under it.
TEST_F(Advances, ClerksChangingOneAdvanceAtOnceLoseNoChange) {
  {
    TExtObjectListZmenZaloh seed(employees);
    ASSERT_EQ(seed.Load(nullptr), core::LoadResult::Loaded);
    auto change = std::make_unique<Type_ZmenZaloh_obj>();
    change->SetMaster(employees.FindById(12));
    ASSERT_TRUE(change->SetAmount(0));
    seed.Add(std::move(change));
    ASSERT_TRUE(seed.BeginEdit());
    ASSERT_TRUE(seed.SaveAll());
    ASSERT_TRUE(seed.EndEdit());
  }
  const bool locking = base::IsNetworkLockingOn();
  base::SetNetworkLockingOn(true);
  constexpr int kClerks = 4, kRounds = 200;
  const int failed = testsupport::RunConcurrentIncrements(kClerks, kRounds, [&](int) {
    auto list = std::make_shared<std::unique_ptr<TExtObjectListZmenZaloh>>();
    return testsupport::ConcurrentWorker{
        [list, this] {
          *list = std::make_unique<TExtObjectListZmenZaloh>(employees);
          if ((*list)->Load(nullptr) != core::LoadResult::Loaded) throw std::runtime_error("load");
        },
        [list] {
          TExtObjectListZmenZaloh& l = **list;
          if (l.BeginEditOnCurrentFile(false) == TPayrollFileList::TEditStart::Refused) return false;
          Type_ZmenZaloh_obj* change = l.RecordAt(0);
          const bool raised = change->SetAmount(change->Amount() + 1);
          const bool saved = raised && l.SaveAll();
          (void)l.EndEdit();
          if (!saved) throw std::runtime_error("save failed");
          return true;
        }};
  });
  base::SetNetworkLockingOn(locking);
  EXPECT_EQ(failed, 0);
  TExtObjectListZmenZaloh after(employees);
  ASSERT_EQ(after.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(after.Count(), 1);
  const int lost = kClerks * kRounds - after.RecordAt(0)->Amount();
  std::printf("advance changes: %d of %d changes lost\n", lost, kClerks * kRounds);
  EXPECT_EQ(lost, 0) << lost << " of " << kClerks * kRounds << " changes lost";
}
