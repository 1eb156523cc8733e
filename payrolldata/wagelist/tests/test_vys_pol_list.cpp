// The output items: one employee's block into the employee's five lists,
// the fixed items' checks and the whole file into one list.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/OutputItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/vystu.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace vystu = vypoc::vystu;

namespace {

using VysPolListDisk = std::array<std::uint8_t, 6>;

// One record of six bytes: the value in the first four, then IDENT and TYP. In a header these are
// the employee's identifier, the number of items that follow and 4.
VysPolListDisk Rec(std::int32_t value, std::uint8_t b4, std::uint8_t b5) {
  VysPolListDisk d{};
  platform::ByteView item{std::span<std::uint8_t>(d)};
  item.set(vystu::HODN, value);
  item.set(vystu::IDENT, b4);
  item.set(vystu::TYP, b5);
  return d;
}

// A header and its items: the four fixed ones, then the extra ones.
std::vector<VysPolListDisk> VysPolListBlock(std::int32_t id, std::vector<VysPolListDisk> extra, int count = -1) {
  std::vector<VysPolListDisk> b = {Rec(id, 0, 4), Rec(11, 1, 5), Rec(12, 2, 5), Rec(13, 3, 5), Rec(14, 4, 5)};
  b.insert(b.end(), extra.begin(), extra.end());
  // By default the true number of items, 4 for a block without extras. A count given by the caller
  // makes a header that disagrees with its block, such as 9 in front of five items.
  b[0][4] = static_cast<std::uint8_t>(count >= 0 ? count : static_cast<int>(b.size()) - 1);
  return b;
}

// All tests share one employee with identifier 30, and a block is only accepted for that employee
// if its header holds the same number. The DFD files are set up before anything else and freed
// after the period is taken out.
struct OutputItemLists : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.params().GetPeriodDataDir(0) + "MZ_VYSTU.DTA";
    employee.m().set_i32(master::kmen::ID_ZAM, 30);
  }
  void TearDown() override {
    installed.reset();
    records::FreeDfdFiles();
  }
  // The records are numbered from 0 straight through all blocks, so a block's position, which
  // LoadAt puts into VFPOS, is the number of records before it.
  void Write(const std::vector<std::vector<VysPolListDisk>>& blocks) {
    auto s = records::TVysPolStream::CreateForUpdate(path, 1);
    std::int32_t n = 0;
    for (const auto& b : blocks)
      for (const VysPolListDisk& d : b) ASSERT_TRUE(s->WriteRawRecord(d, n++));
  }
  // The same employee is loaded again and again within a test, so what an earlier call attached
  // must be replaced or dropped by the next one.
  bool LoadAt(std::int32_t vfpos) {
    employee.m().set_i32(master::kmen::VFPOS, vfpos);
    auto s = records::TVysPolStream::CreateForRead(path, 0);
    return LoadOutputItemsForMaster(employee, *s);
  }
  // An empty result means that the employee has no output items at all, which differs from five
  // lists that are all empty.
  std::vector<int> Sizes() const {
    std::vector<int> v;
    if (TKmenOutputItems* items = OutputItemsOf(employee))
      for (const auto& l : items->lists) v.push_back(l->Count());
    return v;
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  master::Type_Kmen_obj employee;
};

}  // namespace

// The blocks take 5, 8, 4 and 5 records, so their headers lie at 0, 5, 13 and 17, and 22 is the
// first position past the end.
TEST_F(OutputItemLists, AnEmployeesBlockFillsItsListsByType) {
  // VysPolListBlock of another employee first, then ours at 5, then a count-3 and a count-4 block.
  Write({VysPolListBlock(7, {}), VysPolListBlock(30, {Rec(500, 9, 1), Rec(-3, 10, 3), Rec(8, 11, 2)}),
         {Rec(30, 3, 0), Rec(11, 1, 5), Rec(12, 2, 5), Rec(13, 3, 5)}, VysPolListBlock(30, {})});
  ASSERT_TRUE(LoadAt(5));
  // An item of type t goes into list t - 1: the extras of types 1, 3 and 2 fill the first three
  // lists and the four fixed items of type 5 the last. The header, of type 4, is not an item, so
  // the fourth list stays empty.
  EXPECT_EQ(Sizes(), (std::vector<int>{1, 1, 1, 0, 4}));
  TKmenOutputItems& items = *OutputItemsOf(employee);
  auto* first = static_cast<records::Type_VysPol_obj*>(items.lists[4]->Items(0));
  EXPECT_EQ(first->ItemValue("VysHo"), 11);
  EXPECT_EQ(first->ItemValue("VysKo"), 1);
  EXPECT_EQ(first->ItemValue("VysMe"), 4);
  EXPECT_EQ(static_cast<records::Type_VysPol_obj*>(items.lists[2]->Items(0))->ItemValue("VysHo"), -3);
  // Count 3: nothing; count 4: the four fixed items only; no block: nothing.
  ASSERT_TRUE(LoadAt(13));
  EXPECT_EQ(OutputItemsOf(employee), nullptr);
  ASSERT_TRUE(LoadAt(17));
  EXPECT_EQ(Sizes(), (std::vector<int>{0, 0, 0, 0, 4}));
  // Before the first record, just past the last and far beyond it: each loads successfully, and
  // the lists left by the load before are gone.
  for (std::int32_t none : {-1, 22, 1000}) {
    ASSERT_TRUE(LoadAt(none));
    EXPECT_EQ(OutputItemsOf(employee), nullptr);
  }
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(OutputItemLists, ABlockOfAnotherEmployeeOrWithoutItsFixedItemsIsRefused) {
  struct Case {
    std::vector<VysPolListDisk> block;
    const char* message;
  };
  // Turns fixed item k, from 1 to 4, into an ordinary item of type 1. The block keeps its length
  // and its count, so only the check of the fixed items can refuse it.
  auto missing = [](int k) {
    std::vector<VysPolListDisk> b = VysPolListBlock(30, {Rec(1, 9, 1)});
    b[static_cast<std::size_t>(k)][5] = 1;
    return b;
  };
  const Case cases[] = {
      {VysPolListBlock(31, {}), "Chybný odkaz VFPOS{ID_Zam} nesouhlasí s KMEN{ID_Zam}\r31 : 30"},
      {VysPolListBlock(0, {}), "VYSPOL - ID_Zam  je nulové"},
      {missing(1), "Soubor výstupních položek - CHYBÍ ÚTVAR"},
      {missing(2), "Soubor výstupních položek - CHYBÍ NaklStr"},
      {missing(3), "Soubor výstupních položek - CHYBÍ VykonZuct"},
      {missing(4), "Soubor výstupních položek - CHYBÍ KZAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without this the dialogs of earlier cases would be counted too, and the check for exactly
    // one entry would fail.
    host->clear();
    Write({c.block});
    EXPECT_FALSE(LoadAt(0));
    EXPECT_EQ(OutputItemsOf(employee), nullptr);
    ASSERT_EQ(host->entries().size(), 1u);
    EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
    EXPECT_EQ(host->entries()[0].message.text, c.message);
  }
}

// Ten items are five from each of the two blocks; headers are not counted. The single zero record
// between them is passed over in silence, whereas a header with identifier 0 that claims items
// stops the load, as the first case below shows. The zero record is at position 6, so the header
// of 30 is at 7.
TEST_F(OutputItemLists, TheWholeFileLoadsEveryBlockAndStopsAtADamagedOne) {
  Write({VysPolListBlock(7, {Rec(5, 9, 1)}), {Rec(0, 0, 0)}, VysPolListBlock(30, {Rec(6, 9, 3)})});
  auto list = TExtObjectListVysPol::Create();
  ASSERT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list->Count(), 10);
  const auto of_employee = [&](int id) -> records::Type_VysPol_obj* {
    for (int i = 0; i < list->Count(); ++i) {
      auto* item = static_cast<records::Type_VysPol_obj*>(list->Items(i));
      if (item->ItemValue("VysID") == id) return item;
    }
    return nullptr;
  };
  ASSERT_NE(of_employee(30), nullptr);
  // Items carry their header's position.
  EXPECT_EQ(of_employee(30)->ItemValue("VysVF"), 7);
  EXPECT_EQ(of_employee(8), nullptr);

  struct Case {
    std::vector<std::vector<VysPolListDisk>> blocks;
    const char* message;
  };
  const Case cases[] = {
      {{VysPolListBlock(7, {}), VysPolListBlock(0, {})}, "VYSPOL - ID_Zam  je nulové"},
      // A block that claims two items: the third fixed one is missing, and
      // the next employee's header is not read as one.
      {{{Rec(7, 2, 0), Rec(11, 1, 5), Rec(12, 2, 5)}, VysPolListBlock(30, {})}, "Soubor výstupních položek - CHYBÍ VykonZuct"},
      // A block longer than the file.
      {{VysPolListBlock(7, {Rec(1, 9, 1)}, 9)}, "Soubor výstupních položek je kratší než blok zaměstnance KMEN{ID_Zam 7}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    host->clear();
    // The cases write 10, 8 and 6 records. Starting without a file ensures that nothing of a
    // longer case lies behind a shorter one, which matters for the last: its header claims nine
    // items and must run past the end.
    std::filesystem::remove(path);
    Write(c.blocks);
    auto l = TExtObjectListVysPol::Create();
    // Damage gives Stopped and not merely a shorter list, and the last dialog names the reason.
    EXPECT_EQ(l->Load(nullptr), core::LoadResult::Stopped);
    ASSERT_FALSE(host->entries().empty());
    EXPECT_EQ(host->entries().back().message.text, c.message);
  }
}
