// Wage-list D records: the working form without part B, loading with and
// without a filter, the identifier check, the entry's rescaled values and
// the file checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/U_MzlPol.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/mzlprac.h"
#include "testsupport/fixtures/CompanyFixture.h"
#include "testsupport/fixtures/TestCompanyPeriod.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

struct WageList : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.params().GetWageListFilePath(false);
  }
  void TearDown() override { installed.reset(); }
  void write(const std::vector<TWageListDRecord>& records) {
    auto s = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_TRUE(s->WriteRecord(records[i], static_cast<int>(i + 1)));
  }
  testsupport::CompanyFixture company{{.company = 2, .month = 4}};
  testsupport::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<params::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

TWageListDRecord MzlPolRecord(std::int32_t id) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView block = WageListFields(WageListFields(r).writable_bytes(mzlmp::MESIC, m));
    block.set(mzlmes::CASTB, std::string(mzlmes::CASTB.kWidth, '\xAB'));  // part B
    block.set(mzlmes::SKUP1, 10, 7);                                        // wage item 10
  }
  r[20190] = 0xCD;  // tail
  return r;
}

}  // namespace

TEST_F(WageList, DRecordsLoadWithoutPartBAndEmptyOnesOnlyWithAFilter) {
  write({MzlPolRecord(30), MzlPolRecord(0), MzlPolRecord(10)});
  TExtObjectListNewMzlPol list(false);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  const auto& r = list.Items(0) ? static_cast<Type_NewMzlPol_obj*>(list.Items(0))->Record() : TNewMzlPolRecord{};
  EXPECT_EQ(r[4 + 16], 0);
  EXPECT_EQ(WageListFields(WageListFields(r).field_bytes(mzlprac::MESIC, 1)).i32(mzlmes::SKUP1, 10), 7);
  EXPECT_EQ(WageListFields(r).i32(mzlprac::CISVETY), 1);
  list.SortByIndex(1, -1, false);
  ASSERT_TRUE(list.FindByEmployeeId(30));
  EXPECT_EQ(list.FindByEmployeeId(30)->GetRecordNumber(), 1);
  EXPECT_EQ(list.FindByEmployeeId(20), nullptr);
  TExtObjectListNewMzlPol all(false);
  ASSERT_EQ(all.Load([](core::TObject*, int) { return true; }), core::LoadResult::Loaded);
  EXPECT_EQ(all.Count(), 3);
}

TEST_F(WageList, SingleRecordsAreCheckedAgainstTheEmployee) {
  write({MzlPolRecord(30)});
  TWageListDRecord buffer{};
  EXPECT_EQ(LoadWageListDRecord(buffer, 1, false, 30), 0);
  EXPECT_EQ(LoadWageListDRecord(buffer, 1, false, 31), 3);
  EXPECT_EQ(host->entries().back().message.caption, "Kritická chyba");
  buffer.fill(1);
  EXPECT_EQ(LoadWageListDRecord(buffer, 0, true, 30), 99);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_TRUE(CheckWageListFileSize());
  EXPECT_TRUE(RelabelWageListFile(true));
  std::ofstream(path, std::ios::trunc).close();
  EXPECT_TRUE(RelabelWageListFile(true));
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(WageListEntry, ValuesRescaledByAliasAndCode) {
  Type_MzlPol_obj e;
  e.Set(1, 4, 9, 3, 125);
  EXPECT_EQ(e.ItemText("MzlPD.pd_DovolenaDny"), "12.5");
  EXPECT_EQ(e.ItemValue("MzlPD.pd_DovolenaDny"), 12.5);
  EXPECT_EQ(e.ItemText("MzlPD"), "125");
  double v = 0;
  std::string t;
  ASSERT_TRUE(RescaleByCode(5008, 153, 123456, v, t));
  EXPECT_EQ(v, 12.3456);
  EXPECT_EQ(t, "12.3456");
  EXPECT_FALSE(RescaleByCode(5008, 10, 5, v, t));
  auto h = std::make_unique<platform::RecordingDialogHost>();
  auto* host = h.get();
  platform::ScopedDialogHost dialogs(std::move(h));
  EXPECT_FALSE(e.SetItemByCode(5010, 3, "7,5"));
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "MzlPol_obj - DataS není číslem: 7,5 (H3)");
  EXPECT_TRUE(e.SetItemByCode(5010, 3, "7.5"));
  EXPECT_EQ(e.StoredValue(), 750);
}
