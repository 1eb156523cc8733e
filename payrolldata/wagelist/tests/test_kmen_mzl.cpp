// The employee's wage lists: the D record filed into month tables in each
// mode, the identifier checks, the filtered table, the accessors with their
// three corrections, and the record written back byte for byte.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_NUM.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

using namespace pel;
using namespace pel::payrolldata;
namespace kmen = master::kmen;

namespace {

platform::ByteView KmenMzlBlock(TWageListDRecord& r, int month) {
  return WageListFields(WageListFields(r).writable_bytes(mzlmp::MESIC, month));
}
void PutKind1(TWageListDRecord& r, int month, int n, std::int32_t v) { KmenMzlBlock(r, month).set(mzlmes::SKUP1, n, v); }
void PutKind2(TWageListDRecord& r, int month, int n, std::int32_t v) { KmenMzlBlock(r, month).set(mzlmes::SKUP2, n, v); }
void PutKind3(TWageListDRecord& r, int month, int n, std::int32_t v) { KmenMzlBlock(r, month).set(mzlmes::SKUP3, n, v); }
void PutKind5(TWageListDRecord& r, int month, int n, std::int32_t v) { KmenMzlBlock(r, month).set(mzlmes::SKUP5, n, v); }
void PutKind4(TWageListDRecord& r, int month, int n, std::uint16_t high, std::uint16_t low) {
  KmenMzlBlock(r, month).set(mzlmes::SKUP4H, n, high);
  KmenMzlBlock(r, month).set(mzlmes::SKUP4L, n, low);
}

// A record with a value in every kind of every month, and zeros elsewhere.
TWageListDRecord Sample(std::int32_t id) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    PutKind5(r, m, 2, 100 + m);
    PutKind2(r, m, 36, 16000 + m);
    PutKind1(r, m, 10, 30000 + m);
    PutKind1(r, m, 180, -7);
    PutKind3(r, m, 90, 5);
    PutKind4(r, m, 1, 1, 2);
    PutKind4(r, m, 60, 0xFFFF, 0xFFFE);  // -2
  }
  return r;
}

int EntryKinds(TMzlMonthList* list) {
  int real = 0;
  for (int i = 0; i < list->Count(); ++i)
    if (static_cast<Type_MzlPol_obj*>(list->Items(i))->GetEntryKind() != 0) ++real;
  return real;
}

struct KmenWageLists : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    installed = period.Install();
    path = company.params().GetWageListFilePath(false);
    employee.m().set_i32(kmen::ID_ZAM, 30);
    employee.m().set_u16(kmen::FPOS, 1);
    SetWageListSubtractSwitch(false);
  }
  void TearDown() override {
    SetWageListSubtractSwitch(false);
    installed.reset();
    records::FreeDfdFiles();
  }
  void Write(const std::vector<TWageListDRecord>& records) {
    auto s = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < records.size(); ++i) ASSERT_TRUE(s->WriteRecord(records[i], static_cast<int>(i + 1)));
  }
  bool Load(int mode, bool previous_year = false, const core::TItemFilter& filter = {}) {
    auto s = TMzlPolStream::CreateForRead(path, 0);
    return LoadWageListsForMaster(employee, *s, mode, previous_year, filter);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const auto& e : host->entries()) t.push_back(e.message.text);
    return t;
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
  master::Type_Kmen_obj employee;
};

// Clearing a table leaves none of its months, whichever way each was
// made or let go of before, and it holds months again as made afresh.
TEST(WageListMonthTables, AClearedTableHoldsNoMonthHoweverItWasMade) {
  Type_MzlPol_obj placeholder, item;
  item.Set(1, 1, 1, 1, 10);
  TMzlMonthTable table;
  table.MakeMonth(1);
  table.At(1, 0)->AddRef(&item);
  table.MakeMonth(12);
  table.MakeEmptyMonth(5, &placeholder);  // waiting to be made
  table.MakeEmptyMonth(6, &placeholder);
  ASSERT_EQ(table.At(6, 0)->Count(), WageListSlotPlaces(0));  // made by the read
  table.MakeMonth(7);
  table.FreeMonth(7);
  table.MakeMonth(8);
  table.MakeEmptyMonth(8, &placeholder);  // made, then waiting
  table.MakeMonth(9);
  table.MakeMonth(9);  // made twice
  table.Clear();
  for (int month = 1; month <= kWageListMonthCount; ++month)
    for (int slot = 0; slot < kWageListSlotCount; ++slot)
      EXPECT_EQ(table.At(month, slot), nullptr) << month << "/" << slot;
  table.MakeMonth(1);
  EXPECT_EQ(table.At(1, 0)->Count(), 0);
  table.MakeEmptyMonth(12, &placeholder);
  EXPECT_EQ(table.At(12, 3)->Count(), WageListSlotPlaces(3));
  table.Clear();
  for (const int month : {1, 12}) EXPECT_EQ(table.At(month, 0), nullptr) << month;
}

}  // namespace

// A month's list finds an item by its number in whatever order its entries
// came: in order (as the file gives them, left as they are), out of order
// (put in order on the first search, equal numbers in the order they
// came), or with a number twice (found by the search, not by the places).
TEST(WageListMonthTables, AnItemIsFoundByItsNumberInAListOfAnyOrder) {
  struct Case {
    const char* name;
    std::vector<int> numbers;  // in the order the entries are added
  };
  const Case cases[] = {
      {"in order", {3, 10, 17, 180}},
      {"out of order", {180, 17, 3, 10}},
      {"a number twice", {17, 3, 17, 180}},
      {"one entry", {255}},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::unique_ptr<Type_MzlPol_obj>> items;
    TMzlMonthList list;
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      items.push_back(std::make_unique<Type_MzlPol_obj>());
      items.back()->Set(1, 3, static_cast<std::uint8_t>(c.numbers[i]), 1, static_cast<std::int32_t>(100 + i));
      list.AddRef(items.back().get());
    }
    for (int n : {0, 1, 3, 4, 10, 17, 18, 180, 181, 255, 256}) {
      Type_MzlPol_obj* found = FindWageListItem(list, n);
      const auto first = std::find(c.numbers.begin(), c.numbers.end(), n);
      if (first == c.numbers.end()) {
        EXPECT_EQ(found, nullptr) << n;
        continue;
      }
      ASSERT_NE(found, nullptr) << n;
      EXPECT_EQ(found->GetListKind(), n);
      if (std::count(c.numbers.begin(), c.numbers.end(), n) == 1) {
        EXPECT_EQ(found->StoredValue(), 100 + (first - c.numbers.begin())) << n;
      }
    }
    EXPECT_TRUE(list.sorted);
    std::vector<std::pair<int, std::int32_t>> ordered, expected;
    for (int i = 0; i < list.Count(); ++i) {
      const auto* item = static_cast<Type_MzlPol_obj*>(list.Items(i));
      ordered.emplace_back(item->GetListKind(), item->StoredValue());
    }
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      expected.emplace_back(c.numbers[i], static_cast<std::int32_t>(100 + i));
    std::stable_sort(expected.begin(), expected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    EXPECT_EQ(ordered, expected);
  }
}

TEST_F(KmenWageLists, ModesFileEveryKindIntoItsSlot) {
  Write({Sample(30)});
  struct Case {
    int mode;
    std::array<int, 5> counts;  // entries per slot in a month (placeholders included)
    std::array<int, 5> real;    // entries that are not the placeholder
  };
  const Case cases[] = {
      {0, {1, 2, 1, 2, 4}, {1, 2, 1, 2, 4}},
      {1, {1, 2, 1, 2, 4}, {1, 2, 1, 2, 4}},
      {2, {80, 180, 90, 60, 4}, {1, 2, 1, 2, 4}},
      {3, {80, 180, 90, 60, 4}, {80, 180, 90, 60, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ASSERT_TRUE(Load(c.mode));
    TKmenWageLists& lists = *WageListTablesOrNull(employee);
    EXPECT_EQ(lists.mode, c.mode);
    for (int m : {1, 7, 12})
      for (int s = 0; s < 5; ++s) {
        ASSERT_NE(lists.full.At(m, s), nullptr);
        EXPECT_EQ(lists.full.At(m, s)->Count(), c.counts[s]) << m << "/" << s;
        EXPECT_EQ(EntryKinds(lists.full.At(m, s)), c.real[s]) << m << "/" << s;
      }
  }
  // Mode 3 gives 414 entries a month.
  EXPECT_EQ(WageListTablesOrNull(employee)->full_items->Count(), 12 * 414);
  ASSERT_TRUE(Load(0));
  // A day entry holds both items: the calendar day in the high half, the
  // working day in the low one.
  EXPECT_EQ(WageListValue(employee, 3, 3, 1, {}, "MzlKD", 0), 1);
  EXPECT_EQ(WageListValue(employee, 3, 3, 1, {}, "MzlPD", 0), 2);
  EXPECT_EQ(WageListValue(employee, 3, 3, 60, {}, "MzlKD", 0), -1);
  EXPECT_EQ(WageListValue(employee, 3, 3, 60, {}, "MzlPD", 0), -0.2);  // working-day item 60 in tenths
  EXPECT_EQ(WageListValue(employee, 3, 1, 180, {}, "MzlHo", 0), -7);
  EXPECT_EQ(WageListValue(employee, 3, 4, 2, {}, "", 0), 103);
  // Slot 0 keeps hours in hundredths.
  EXPECT_EQ(WageListText(employee, 3, 0, 36, {}, "MzlHod", 0), "160.03");
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(KmenWageLists, AnEmployeeWithoutARecordGetsPlaceholdersExceptInMode1) {
  Write({});
  employee.m().set_u16(kmen::FPOS, 0);
  ASSERT_TRUE(Load(2));
  TKmenWageLists& lists = *WageListTablesOrNull(employee);
  const int places[] = {80, 180, 90, 60, 4};
  for (int s = 0; s < 5; ++s) {
    TMzlMonthList* list = lists.full.At(6, s);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), places[s]);
    EXPECT_EQ(EntryKinds(list), 0);
  }
  auto* placeholder = static_cast<Type_MzlPol_obj*>(lists.full.At(6, 1)->Items(0));
  EXPECT_EQ(placeholder->ItemValue("MzlHo"), 0);
  ASSERT_TRUE(Load(1));
  EXPECT_EQ(WageListTablesOrNull(employee)->full.At(6, 1), nullptr);
}

// Whether a sheet's months are filled at the load or an empty month only
// when first asked for, each month reads the same in any order: counts,
// entries, values, refused writes into the placeholder, and a list taken
// after an empty read keeps what is added to it.
TEST_F(KmenWageLists, EveryMonthReadsTheSameInAnyOrderWithOrWithoutASheet) {
  TWageListDRecord one_month{};
  WageListFields(one_month).set(mzlmp::ID_ZAM, 30);
  PutKind1(one_month, 5, 10, 30005);
  struct Case {
    const char* name;
    int fpos;
    TWageListDRecord record;
    int mode;
    std::uint16_t sheet_months;  // bit m: month m holds item 10 of slot 1
  };
  const Case cases[] = {
      {"no sheet, by number", 0, {}, 0, 0},
      {"no sheet, by place", 0, {}, 2, 0},
      {"one month", 1, one_month, 2, 1 << 5},
      {"all months", 1, Sample(30), 0, 0x1FFE},
      {"all months, by place", 1, Sample(30), 2, 0x1FFE},
  };
  const int places[] = {80, 180, 90, 60, 4};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Write({c.fpos == 0 ? Sample(30) : c.record});
    employee.m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(c.fpos));
    ASSERT_TRUE(Load(c.mode));
    TKmenWageLists& lists = *WageListTablesOrNull(employee);
    for (int m = 12; m >= 1; --m) {
      const bool sheet = (c.sheet_months >> m & 1) != 0;
      EXPECT_EQ(WageListValue(employee, m, 1, 10, {}, "MzlHo", 0),
                sheet ? (c.sheet_months == 0x1FFE ? 30000 + m : 30005) : 0)
          << m;
      EXPECT_EQ(HasWageListValue(employee, m, 1, 10, {}, "MzlHo", 0), sheet) << m;
      for (int s = 0; s < 5; ++s) {
        TMzlMonthList* list = lists.full.At(m, s);
        ASSERT_NE(list, nullptr) << m << "/" << s;
        // By number a month of a sheet keeps only its entries; each empty
        // place is the placeholder.
        const int real = EntryKinds(list);
        EXPECT_EQ(list->Count(), c.mode == 2 || c.fpos == 0 ? places[s] : real) << m << "/" << s;
        if (c.fpos == 0) {
          EXPECT_EQ(real, 0) << m << "/" << s;
          EXPECT_EQ(list->Items(0), lists.full_items->Placeholder()) << m << "/" << s;
        }
        EXPECT_EQ(lists.full.At(m, s), list) << "a second read gives the same list";
      }
    }
    TWageListDRecord written = c.record;
    WageListFields(written).set(mzlmp::ID_ZAM, 30);
    EXPECT_EQ(BuildWageListRecord(employee), written);
    // A list taken after an empty read keeps what is added to it.
    TMzlMonthList& april = *WageListTablesOrNull(employee)->full.At(4, 1);
    const int before = april.Count();
    Type_MzlPol_obj added;
    added.Set(30, 4, 77, 1, 900);
    april.AddRef(&added);
    EXPECT_EQ(WageListTablesOrNull(employee)->full.At(4, 1)->Count(), before + 1);
    EXPECT_EQ(WageListTablesOrNull(employee)->full.At(4, 1)->Items(before), &added);
    if (c.fpos != 0) continue;
    // The placeholder takes no write, in a month read before (3) or not
    // yet (9 after a new load).
    EXPECT_FALSE(SetWageListItem(employee, 3, 1, 10, {}, "MzlHo", "7"));
    ASSERT_TRUE(Load(c.mode));
    EXPECT_FALSE(SetWageListItem(employee, 9, 1, 10, {}, "MzlHo", "7"));
    // A load into the same table, in place of months not yet asked for,
    // reads the new sheet, not the old placeholders.
    Write({Sample(30)});
    employee.m().set_u16(kmen::FPOS, 1);
    auto owner = TExtObjectListMzlPol::Create();
    auto stream = TMzlPolStream::CreateForRead(path, 0);
    owner->UseStream(stream.get());
    ASSERT_TRUE(owner->LoadForMaster(employee, WageListTablesOf(employee).full, {}, 1, 12, 0, false));
    EXPECT_EQ(WageListTablesOrNull(employee)->full.At(8, 1)->Count(), 2);
    EXPECT_EQ(WageListValue(employee, 8, 1, 10, {}, "MzlHo", 0), 30008);
    FreeWageListTables(employee);
  }
  EXPECT_TRUE(host->entries().empty());
}

// One owning list loads employee after employee (the list screen does):
// the entries of each stay his own while the next are loaded.
TEST_F(KmenWageLists, AListLoadingManyEmployeesKeepsEachOnesEntries) {
  TWageListDRecord second = Sample(31);
  PutKind1(second, 8, 10, 5);
  Write({Sample(30), second});
  master::Type_Kmen_obj other;
  other.m().set_i32(kmen::ID_ZAM, 31);
  other.m().set_u16(kmen::FPOS, 2);
  auto owner = TExtObjectListMzlPol::Create();
  auto stream = TMzlPolStream::CreateForRead(path, 0);
  owner->UseStream(stream.get());
  const auto refuse_180 = [](core::TObject* item, int) {
    return static_cast<Type_MzlPol_obj*>(item)->GetListKind() != 180;
  };
  ASSERT_TRUE(owner->LoadForMaster(employee, WageListTablesOf(employee).full, refuse_180, 1, 12, 0, false));
  ASSERT_TRUE(owner->LoadForMaster(other, WageListTablesOf(other).full, refuse_180, 1, 12, 0, false));
  // A month: four header entries, one of kind 2, one of kind 1 (180 is
  // refused), one of kind 3, two of kind 4.
  EXPECT_EQ(owner->Count(), 2 * 12 * 9);
  EXPECT_EQ(WageListValue(employee, 8, 1, 10, {}, "MzlHo", 0), 30008);
  EXPECT_EQ(WageListValue(other, 8, 1, 10, {}, "MzlHo", 0), 5);
  EXPECT_EQ(WageListValue(employee, 8, 1, 180, {}, "MzlHo", 0), 0);
  EXPECT_EQ(WageListValue(other, 12, 3, 60, {}, "MzlKD", 0), -1);
  for (int i = 0; i < owner->Count(); ++i)
    ASSERT_EQ(static_cast<Type_MzlPol_obj*>(owner->Items(i))->StoredValue() != 0 ||
                  static_cast<Type_MzlPol_obj*>(owner->Items(i))->GetEntryKind() == 5,
              true)
        << i;
  EXPECT_TRUE(host->entries().empty());
}

// A load of the months up to one reads only the start of each record,
// through that month's block: every month asked for has its figures, from
// January and from the month itself, up to December (the record whole).
// One stream reading where the file lies loads the employees one after the
// other while the file grows behind them: a record appended after the
// first load is found.
TEST_F(KmenWageLists, MonthsUpToTheLastAskedForAreReadFromTheRecordsStart) {
  Write({Sample(30)});
  const auto stream = TMzlPolStream::CreateForReadInPlace(path);
  struct Case {
    int first, last;
  };
  for (const Case c : {Case{1, 1}, Case{1, 3}, Case{3, 3}, Case{7, 11}, Case{12, 12}, Case{1, 12}}) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    master::Type_Kmen_obj e;
    e.m().set_i32(kmen::ID_ZAM, 30);
    e.m().set_u16(kmen::FPOS, 1);
    auto owner = TExtObjectListMzlPol::Create();
    owner->UseStream(stream.get());
    ASSERT_TRUE(owner->LoadForMaster(e, WageListTablesOf(e).full, {}, c.first, c.last, 0, false));
    for (int m = c.first; m <= c.last; ++m) {
      EXPECT_EQ(WageListValue(e, m, 1, 10, {}, "MzlHo", 0), 30000 + m) << m;
      EXPECT_DOUBLE_EQ(WageListValue(e, m, 0, 36, {}, "MzlHo", 0), (16000 + m) / 100.0) << m;
    }
    FreeWageListTables(e);
  }
  auto owner = TExtObjectListMzlPol::Create();
  owner->UseStream(stream.get());
  ASSERT_TRUE(owner->LoadForMaster(employee, WageListTablesOf(employee).full, {}, 1, 3, 0, false));
  {
    auto grow = TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(grow->WriteRecord(Sample(31), 2));
  }
  master::Type_Kmen_obj later;
  later.m().set_i32(kmen::ID_ZAM, 31);
  later.m().set_u16(kmen::FPOS, 2);
  ASSERT_TRUE(owner->LoadForMaster(later, WageListTablesOf(later).full, {}, 1, 3, 0, false));
  EXPECT_EQ(WageListValue(later, 3, 1, 10, {}, "MzlHo", 0), 30003);
  FreeWageListTables(later);
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(KmenWageLists, ARecordOfAnotherEmployeeIsRefusedWithItsText) {
  struct Case {
    std::uint8_t state;
    std::int32_t file_id;
    bool previous_year;
    const char* message;  // nullptr: loads without a message
  };
  const Case cases[] = {
      {0, 31, false, "Chybný odkaz MZLPOS{ID_Zam (31) } nesouhlasí s KMEN{ID_Zam (30)}"},
      {0, 31, true, "Chybný odkaz LoniMZLPOS{ID_Zam (31) } nesouhlasí s KMEN{ID_Zam  (30)}"},
      {0, 0, false, "MZLPOL - ID_Zam  je nulové"},
      {0, 0, true, "LoniMZLPOL - ID_Zam  je nulové"},
      {40, 31, false, "Chybný odkaz MZLPOS{ID_Zam} nesouhlasí s KMEN{ID_Zam}"},
      {40, 31, true, "Chybný odkaz LoniMZLPOS{ID_Zam} nesouhlasí s KMEN{ID_Zam}"},
      {40, 0, false, nullptr},
      {0, 30, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + "/" + std::to_string(c.file_id) + "/" + std::to_string(c.previous_year));
    host->clear();
    Write({Sample(c.file_id)});
    if (c.previous_year) {
      employee.m().set_u16(kmen::FPOS, 0);
      employee.m().set_i32(kmen::MZLPOSMINROK, 1);
    } else {
      employee.m().set_u16(kmen::FPOS, 1);
    }
    employee.m().set_u8(kmen::PRACSTAV, c.state);
    const bool loaded = Load(0, c.previous_year);
    EXPECT_EQ(loaded, c.message == nullptr);
    if (c.message) {
      ASSERT_EQ(host->entries().size(), 1u);
      EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
      EXPECT_EQ(host->entries()[0].message.text, c.message);
    } else {
      EXPECT_TRUE(host->entries().empty());
    }
  }
  host->clear();
  employee.m().set_u16(kmen::FPOS, 5);  // beyond the file
  employee.m().set_u8(kmen::PRACSTAV, 0);
  EXPECT_FALSE(Load(0));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Chyba čtení - read - mzdového listu KMEN{ID_Zam 30}"});
}

TEST_F(KmenWageLists, ASheetHoldsOnlyItsOwnRecordAndAShortRecordIsRefused) {
  // A sparse sheet read right after a full one: none of the full one's
  // items may show through in any month or slot.
  TWageListDRecord sparse{};
  WageListFields(sparse).set(mzlmp::ID_ZAM, 31);
  PutKind1(sparse, 2, 11, 42);
  Write({Sample(30), sparse});
  ASSERT_TRUE(Load(0));
  ASSERT_EQ(WageListTablesOrNull(employee)->full.At(2, 1)->Count(), 2);
  master::Type_Kmen_obj other;
  other.m().set_i32(kmen::ID_ZAM, 31);
  other.m().set_u16(kmen::FPOS, 2);
  {
    auto s = TMzlPolStream::CreateForRead(path, 0);
    ASSERT_TRUE(LoadWageListsForMaster(other, *s, 0, false, {}));
  }
  TKmenWageLists& lists = *WageListTablesOrNull(other);
  for (int m = 1; m <= 12; ++m)
    for (int slot = 0; slot < 5; ++slot) {
      SCOPED_TRACE(std::to_string(m) + "/" + std::to_string(slot));
      // Kind 5 keeps its four places whatever they hold.
      TMzlMonthList& list = *lists.full.At(m, slot);
      EXPECT_EQ(list.Count(), slot == 4 ? 4 : m == 2 && slot == 1 ? 1 : 0);
      for (int i = 0; slot == 4 && i < list.Count(); ++i)
        EXPECT_EQ(static_cast<Type_MzlPol_obj*>(list.Items(i))->StoredValue(), 0);
    }
  EXPECT_EQ(WageListValue(other, 2, 1, 11, {}, "MzlHo", 0), 42);
  EXPECT_EQ(WageListValue(other, 2, 1, 10, {}, "MzlHo", 0), 0);
  // A record the file holds only the start of is refused with the read's
  // message, as a record beyond the file is.
  {
    std::ofstream cut(path, std::ios::binary | std::ios::app);
    const std::string start(kWageListDRecordLength / 2, '\x01');
    cut.write(start.data(), static_cast<std::streamsize>(start.size()));
  }
  host->clear();
  employee.m().set_i32(kmen::ID_ZAM, 32);
  employee.m().set_u16(kmen::FPOS, 3);
  EXPECT_FALSE(Load(0));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Chyba čtení - read - mzdového listu KMEN{ID_Zam 32}"});
}

// A figure at any place of a group is found among the empty places around
// it: the first and last places, and places next to each other, of each
// kind whose values stand one after the other, in the modes that pass
// empty places over.
TEST_F(KmenWageLists, AFigureAtAnyPlaceOfAGroupIsTaken) {
  // The day entries keep their halves apart: a figure of only the high or
  // only the low half is a figure too.
  const auto put_days = [](TWageListDRecord& r, int month, int n, std::int32_t v) {
    PutKind4(r, month, n, static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) >> 16),
             static_cast<std::uint16_t>(v & 0xFFFF));
  };
  const auto plain = [](int n) { return 1000 + n; };
  const auto halves = [](int n) { return n % 2 == 1 ? (1000 + n) << 16 : 1000 + n; };
  // A figure of one byte, the highest of its value or of one of its halves.
  const auto top_byte = [](int n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(n) << (n % 2 == 1 ? 24 : 8));
  };
  const struct {
    int slot;
    void (*put)(TWageListDRecord&, int, int, std::int32_t);
    int places;
    std::int32_t (*value)(int n);
  } kinds[] = {{0, PutKind2, 80, plain},    {1, PutKind1, 180, plain},    {2, PutKind3, 90, plain},
               {3, put_days, 60, halves},   {0, PutKind2, 80, top_byte}, {1, PutKind1, 180, top_byte},
               {2, PutKind3, 90, top_byte}, {3, put_days, 60, top_byte}};
  for (const auto& k : kinds) {
    for (const std::vector<int>& at : std::vector<std::vector<int>>{
             {1}, {2}, {k.places - 1}, {k.places}, {1, 2}, {2, 3}, {k.places - 1, k.places}, {3, 40, 41, 77},
             {8}, {9}, {8, 9}, {16, 17}, {k.places - 8}, {k.places - 7}, {24, 33, k.places - 2},
             // sixteen places in a row, and the places around them
             {17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32}, {15, 16, 33, 34}}) {
      if (at.back() > k.places) continue;
      TWageListDRecord r{};
      WageListFields(r).set(mzlmp::ID_ZAM, 30);
      for (const int n : at) k.put(r, 4, n, k.value(n));
      Write({r});
      for (const int mode : {0, 1}) {
        SCOPED_TRACE(std::to_string(k.slot) + "/" + ::testing::PrintToString(at) + "/" + std::to_string(mode));
        ASSERT_TRUE(Load(mode));
        TMzlMonthList& list = *WageListTablesOrNull(employee)->full.At(4, k.slot);
        ASSERT_EQ(list.Count(), static_cast<int>(at.size()));
        for (std::size_t i = 0; i < at.size(); ++i) {
          const auto* item = static_cast<Type_MzlPol_obj*>(list.Items(static_cast<int>(i)));
          EXPECT_EQ(item->GetListKind(), at[i]);
          EXPECT_EQ(item->StoredValue(), k.value(at[i]));
        }
      }
    }
  }
}

TEST_F(KmenWageLists, FilteredTableKeepsAcceptedEntriesAndPadsInMode2) {
  Write({Sample(30)});
  ASSERT_TRUE(Load(0));
  auto view = TExtObjectListMzlPol::CreateNotOwning(2);
  const core::TItemFilter only_positive = [](core::TObject* o, int) {
    return static_cast<Type_MzlPol_obj*>(o)->StoredValue() > 0;
  };
  view->FilterFromMaster(employee, only_positive, 2, 3, 2);
  TKmenWageLists& lists = *WageListTablesOrNull(employee);
  EXPECT_EQ(lists.filtered.At(1, 1), nullptr);
  ASSERT_NE(lists.filtered.At(2, 1), nullptr);
  EXPECT_EQ(lists.filtered.At(2, 1)->Count(), 180);
  EXPECT_EQ(EntryKinds(lists.filtered.At(2, 1)), 1);  // -7 left out
  EXPECT_EQ(EntryKinds(lists.filtered.At(3, 3)), 1);  // -2 left out
  EXPECT_EQ(view->Count(), 2 * (1 + 1 + 1 + 1 + 1));  // kind 5: only item 2 is positive
  // A month missing in the full table leaves no filtered month either.
  lists.full.FreeMonth(4);
  view->FilterFromMaster(employee, {}, 4, 4, 0);
  EXPECT_EQ(lists.filtered.At(4, 0), nullptr);
}

TEST_F(KmenWageLists, BenefitsAreTakenOffTheGrossIncomeOf2024Lists) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  PutKind1(r, 5, 111, 40000);
  PutKind1(r, 5, 94, 500);
  PutKind1(r, 6, 111, 40000);  // no benefits in June
  Write({r});
  employee.m().set_i32(kmen::MZLPOSMINROK, 1);
  struct Case {
    std::uint16_t processing_year;
    int year;
    int month;
    double value;
    const char* text;
  };
  const Case cases[] = {
      {2025, 1, 5, 39500, "39500"}, {2024, 0, 5, 39500, "39500"}, {2026, 0, 5, 40000, "40000"},
      {2026, 1, 5, 40000, "40000"}, {2025, 0, 5, 40000, "40000"}, {2025, 1, 6, 40000, "40000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.processing_year) + "/" + std::to_string(c.year) + "/" + std::to_string(c.month));
    period.year = c.processing_year;
    ASSERT_TRUE(Load(0, c.year == 1));
    std::string text;
    double value = 0;
    ASSERT_TRUE(WageListData(employee, c.month, 1, 0, "M_HrubyPrijem", "MzlHo", text, value, c.year));
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(WageListValue(employee, c.month, 1, 111, {}, "MzlHo", c.year), c.value);
  }
}

// A month's list taken whole gives, for every number, what a read of the
// number gives: the numbers it holds with their values (the gross income
// less the benefits, item 162 in hundredths), every other one 0; lists
// read by place are not given.
TEST_F(KmenWageLists, AListTakenWholeGivesWhatEachReadGives) {
  TWageListDRecord r = Sample(30);
  PutKind1(r, 5, 111, 40000);
  PutKind1(r, 5, 94, 500);
  PutKind1(r, 5, 162, 12345);
  PutKind4(r, 5, 26, 1, 0);
  PutKind2(r, 5, 9, 800);
  PutKind3(r, 5, 18, 2130);
  Write({r});
  period.year = 2025;
  const struct {
    int slot;
    const char* list;
  } lists[] = {{0, "MzlHo"}, {1, "MzlHo"}, {2, "MzlHo"}, {3, "MzlPD"}, {3, "MzlKD"}, {4, "MzlHo"}};
  for (const int mode : {0, 1}) {
    ASSERT_TRUE(Load(mode));
    for (const auto& l : lists) {
      for (const int month : {5, 6}) {
        SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(l.slot) + l.list + "/" + std::to_string(month));
        std::map<int, double> given;
        ASSERT_TRUE(EachWageListValue(employee, month, l.slot, l.list, 0,
                                      [&](int n, double v) { EXPECT_TRUE(given.emplace(n, v).second) << n; }));
        for (int n = 1; n <= 255; ++n) {
          const auto at = given.find(n);
          EXPECT_EQ(at == given.end() ? 0.0 : at->second, WageListValue(employee, month, l.slot, n, {}, l.list, 0))
              << n;
        }
      }
    }
  }
  // A slot outside the five holds no list, whatever list name it is asked
  // with; a function passed by name is the one called, not a copy of it.
  ASSERT_TRUE(Load(0));
  for (const int slot : {-1, 5}) {
    bool given = false;
    EXPECT_TRUE(EachWageListValue(employee, 5, slot, "MzlPD", 0, [&](int, double) { given = true; })) << slot;
    EXPECT_FALSE(given) << slot;
  }
  struct Counter {
    int calls = 0;
    double sum = 0;
    void operator()(int, double v) {
      ++calls;
      sum += v;
    }
  } counter;
  ASSERT_TRUE(EachWageListValue(employee, 5, 1, "MzlHo", 0, counter));
  double sum = 0;
  for (int n = 1; n <= 255; ++n) sum += WageListValue(employee, 5, 1, n, {}, "MzlHo", 0);
  EXPECT_GE(counter.calls, 3);
  EXPECT_EQ(counter.sum, sum);
  ASSERT_TRUE(Load(2));
  employee.SetSpecMzl(2);
  bool called = false;
  EXPECT_FALSE(EachWageListValue(employee, 5, 1, "MzlHo", 0, [&](int, double) { called = true; }));
  EXPECT_FALSE(called);
}

// Lists as the load files them are read without a search for each entry;
// a list given entries afterwards (out of order, a number twice) is read
// as any other, and every reader still gives what a single read gives.
TEST_F(KmenWageLists, ListsGivenEntriesAfterTheLoadReadAsEachReadGives) {
  TWageListDRecord r = Sample(30);
  PutKind1(r, 5, 40, 4000);
  PutKind1(r, 5, 111, 40000);
  PutKind2(r, 5, 9, 800);
  Write({r});
  struct Added {
    int slot, number, kind;
    std::int32_t value;
  };
  const struct Case {
    const char* name;
    std::vector<Added> added;
    bool searched_first;  // the list was searched before it took them
  } cases[] = {
      {"as loaded", {}, false},
      {"a lower number after the others", {{1, 3, 1, 77}, {0, 1, 2, 55}}, false},
      {"a number twice", {{1, 10, 1, 999}, {1, 40, 1, 4444}}, false},
      {"a higher number", {{1, 150, 1, 1500}}, false},
      {"a number twice after a search", {{1, 10, 1, 999}}, true},
  };
  enum Reader { kEach, kMonth, kSingle };
  for (const int mode : {0, 1, 3}) {
    for (const Case& c : cases) {
      for (const Reader reader : {kEach, kMonth, kSingle}) {
        SCOPED_TRACE(std::to_string(mode) + "/" + c.name + "/" + std::to_string(reader));
        ASSERT_TRUE(Load(mode));
        if (c.searched_first) (void)WageListValue(employee, 5, 1, 10, {}, "MzlHo", 0);
        std::vector<std::unique_ptr<Type_MzlPol_obj>> items;
        for (const Added& a : c.added) {
          items.push_back(std::make_unique<Type_MzlPol_obj>());
          items.back()->Set(30, 5, static_cast<std::uint8_t>(a.number), static_cast<std::uint8_t>(a.kind), a.value);
          WageListTablesOf(employee).full.At(5, a.slot)->AddRef(items.back().get());
        }
        for (const int slot : {0, 1}) {
          const int places = WageListSlotPlaces(slot);
          std::vector<std::vector<double>> given(static_cast<std::size_t>(places) + 1);
          if (reader == kEach) {
            ASSERT_TRUE(EachWageListValue(employee, 5, slot, "MzlHo", 0, [&](int n, double v) {
              ASSERT_TRUE(n >= 1 && n <= places) << n;
              given[static_cast<std::size_t>(n)].push_back(v);
            }));
          } else if (reader == kMonth) {
            std::vector<double> values(static_cast<std::size_t>(places), -1.0);
            WageListValuesOfMonth(employee, 5, slot, 0, values);
            for (int n = 1; n <= places; ++n)
              given[static_cast<std::size_t>(n)].push_back(values[static_cast<std::size_t>(n - 1)]);
          }
          for (int n = 1; n <= places; ++n) {
            const double single = WageListValue(employee, 5, slot, n, {}, "MzlHo", 0);
            // What a search finds is an entry of that number.
            TMzlMonthList& list = *WageListTablesOf(employee).full.At(5, slot);
            if (Type_MzlPol_obj* found = FindWageListItem(list, n)) {
              EXPECT_EQ(found->GetListKind(), n);
            }
            for (const double v : given[static_cast<std::size_t>(n)]) EXPECT_EQ(v, single) << n;
            if (reader == kEach && single != 0) {
              EXPECT_FALSE(given[static_cast<std::size_t>(n)].empty()) << n;
            }
          }
        }
        // The entries added stand where a search finds them, unless the
        // list was sorted before it took them; one of a number the list held
        // already (every place's in mode 3) may give way to that one.
        if (!c.searched_first) {
          for (const Added& a : c.added) {
            const auto* found = FindWageListItem(*WageListTablesOf(employee).full.At(5, a.slot), a.number);
            ASSERT_NE(found, nullptr) << a.number;
            EXPECT_EQ(found->GetListKind(), a.number);
            if (mode != 3 && a.number != 10 && a.number != 40) {
              EXPECT_EQ(found->StoredValue(), a.value) << a.number;
            }
          }
        }
        FreeWageListTables(employee);
      }
    }
  }
}

// A month's lists once let go of (their blocks serve the months made next)
// hold nothing of what they held: no entry, and neither the order a load
// or a search found in them, however the month went.
TEST_F(KmenWageLists, AMonthMadeAfterAnotherWentHoldsNothingOfIt) {
  Write({Sample(30)});
  Type_MzlPol_obj placeholder;
  std::array<Type_MzlPol_obj, 3> items;
  const int numbers[] = {30, 10, 20};
  for (std::size_t i = 0; i < items.size(); ++i)
    items[i].Set(30, 5, static_cast<std::uint8_t>(numbers[i]), 1, static_cast<std::int32_t>(i + 1));
  // A list made afresh: empty, and taking entries out of order it finds
  // each of them by its number.
  const auto expect_fresh = [&](TMzlMonthTable& table, int month) {
    for (int slot = 0; slot < kWageListSlotCount; ++slot) {
      SCOPED_TRACE(std::to_string(month) + "/" + std::to_string(slot));
      TMzlMonthList& list = *table.At(month, slot);
      EXPECT_EQ(list.Count(), 0);
      EXPECT_FALSE(list.sorted);
      for (auto& item : items) list.AddRef(&item);
      EXPECT_FALSE(list.InAscendingOrder());
      for (const int n : numbers) {
        const Type_MzlPol_obj* found = FindWageListItem(list, n);
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(found->GetListKind(), n);
      }
    }
  };
  const struct Case {
    const char* name;
    std::function<void(TKmenWageLists&)> let_go;
    bool month_5_remade;  // the employee's month 5 is made anew
  } cases[] = {
      {"the employee's tables freed", [&](TKmenWageLists&) { FreeWageListTables(employee); }, false},
      {"the month made anew", [](TKmenWageLists& l) { l.full.MakeMonth(5); }, true},
      {"the month made empty", [&](TKmenWageLists& l) { l.full.MakeEmptyMonth(5, &placeholder); }, false},
      {"the month freed", [](TKmenWageLists& l) { l.full.FreeMonth(5); }, false},
      {"the table cleared", [](TKmenWageLists& l) { l.full.Clear(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load(0));
    TKmenWageLists& lists = WageListTablesOf(employee);
    for (int month = 1; month <= kWageListMonthCount; ++month)
      for (int slot = 0; slot < kWageListSlotCount; ++slot) {
        TMzlMonthList& list = *lists.full.At(month, slot);
        (void)FindWageListItem(list, 10);
        ASSERT_TRUE(list.sorted);
      }
    c.let_go(lists);
    if (c.month_5_remade) expect_fresh(lists.full, 5);
    TMzlMonthTable table;
    for (int month = 1; month <= kWageListMonthCount; ++month) {
      table.MakeMonth(month);
      expect_fresh(table, month);
    }
    FreeWageListTables(employee);
  }
}

// A month read at once gives, for every number of every slot, what a read
// of the number gives (the gross income less the benefits, item 162 in
// hundredths, the working and calendar halves of a day entry), in the
// load modes that address by number and by place.
TEST_F(KmenWageLists, AMonthReadAtOnceGivesWhatEachReadGives) {
  TWageListDRecord r = Sample(30);
  PutKind1(r, 5, 111, 40000);
  PutKind1(r, 5, 94, 500);
  PutKind1(r, 5, 162, 12345);
  PutKind4(r, 5, 26, 1, 0);
  PutKind4(r, 5, 9, 3, 125);
  PutKind2(r, 5, 9, 800);
  PutKind3(r, 5, 18, 2130);
  Write({r});
  period.year = 2024;
  for (const int mode : {0, 1, 2}) {
    ASSERT_TRUE(Load(mode));
    if (mode == 2) employee.SetSpecMzl(2);
    for (int slot = 0; slot < kWageListSlotCount; ++slot) {
      for (const int month : {5, 6}) {
        SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(slot) + "/" + std::to_string(month));
        std::vector<double> values(static_cast<std::size_t>(WageListSlotPlaces(slot)), -1.0);
        std::vector<double> days(values.size(), -1.0);
        WageListValuesOfMonth(employee, month, slot, 0, values,
                              slot == 3 ? std::span<double>(days) : std::span<double>{});
        for (int n = 1; n <= static_cast<int>(values.size()); ++n) {
          const auto at = static_cast<std::size_t>(n - 1);
          EXPECT_EQ(values[at], WageListValue(employee, month, slot, n, {}, "MzlHo", 0)) << n;
          if (slot == 3) {
            EXPECT_EQ(days[at], WageListValue(employee, month, slot, n, {}, "MzlPD", 0)) << n;
          }
        }
        if (month == 5 && slot == 1) {
          EXPECT_EQ(values[110], 39500);
          EXPECT_DOUBLE_EQ(values[161], 123.45);
        }
        if (month == 5 && slot == 3) {
          EXPECT_EQ(values[8], 3);
          EXPECT_NE(days[8], 0);
        }
      }
    }
  }
}

// A figure's text made from the value a pass over the month has read is
// the text the single read gives with it: every slot and list, the items
// kept in tenths, hundredths and ten-thousandths, negative values, both
// halves of a day entry, lists by place and by number; the gross income
// and item 162, which the single read reckons itself, are left to it.
TEST_F(KmenWageLists, AFiguresTextMadeFromItsValueIsTheSingleReadsText) {
  TWageListDRecord r = Sample(30);
  for (const auto& [n, v] : std::vector<std::pair<int, std::int32_t>>{
           {11, 25000}, {111, 40000}, {129, 12345}, {153, 987654}, {162, 12345}, {94, 500}, {17, -1234}})
    PutKind1(r, 5, n, v);
  PutKind2(r, 5, 9, 800);
  PutKind2(r, 5, 31, -55);
  PutKind3(r, 5, 18, 2130);
  PutKind5(r, 5, 3, 4);
  for (const int n : {9, 34, 35, 41, 26, 5}) PutKind4(r, 5, n, static_cast<std::uint16_t>(n), static_cast<std::uint16_t>(3 * n + 1));
  PutKind4(r, 5, 49, 0xFFFF, 0xFFF0);
  Write({r});
  period.year = 2024;
  const std::string gross_alias = "M_HrubyPrijem";
  for (const int mode : {0, 2}) {
    ASSERT_TRUE(Load(mode));
    if (mode == 2) employee.SetSpecMzl(2);
    int made = 0;
    for (int slot = 0; slot < kWageListSlotCount; ++slot)
      for (const char* list : {"MzlHo", "MzlPD"})
        for (int n = 1; n <= WageListSlotPlaces(slot); ++n) {
          SCOPED_TRACE(testing::Message() << "mode " << mode << " slot " << slot << " " << list << " item " << n);
          std::string text = "old", single;
          double value = 0;
          ASSERT_TRUE(WageListData(employee, 5, slot, n, {}, list, single, value, 0) || value == 0);
          if (value == 0) {
            EXPECT_FALSE(WageListTextOfValue(slot, n, {}, list, value, text));
            continue;
          }
          const bool reckoned = slot == 1 && (n == 111 || n == 162);
          ASSERT_EQ(WageListTextOfValue(slot, n, {}, list, value, text), !reckoned);
          if (reckoned) continue;
          EXPECT_EQ(text, single);
          ++made;
        }
    // The sheet's figures are where the comparison looks.
    EXPECT_GE(made, 20);
  }
  std::string text;
  EXPECT_FALSE(WageListTextOfValue(1, 111, gross_alias, "MzlHo", 39500, text));
}

TEST_F(KmenWageLists, Item162IsInHundredthsWhenThePersonalDataSaySo) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  for (int m : {1, 2}) PutKind1(r, m, 162, 12345);
  // The flag is the calendar-day item 26 (high half); the working-day item
  // 26 beside it must not count.
  PutKind4(r, 1, 26, 1, 7);
  PutKind4(r, 2, 26, 2, 1);
  Write({r});
  ASSERT_TRUE(Load(0));
  std::string text;
  double value = 0;
  ASSERT_TRUE(WageListData(employee, 1, 1, 162, {}, "MzlHo", text, value, 0));
  EXPECT_DOUBLE_EQ(value, 123.45);
  EXPECT_EQ(text, "123.45");
  ASSERT_TRUE(WageListData(employee, 2, 1, 162, {}, "MzlHo", text, value, 0));
  EXPECT_EQ(value, 12345);
  EXPECT_EQ(text, "12345");
  EXPECT_TRUE(host->entries().empty());
}

// A day entry of the sheet carries two items: the working day (table 5006,
// "MzlPD") and the calendar day (table 5007, "MzlKD") of the same number.
// Each read gives its own half, by number and by code, in the load
// modes that address by number and by place.
TEST_F(KmenWageLists, DayItemsReadTheHalfOfTheirOwnTable) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  PutKind4(r, 3, 23, 31, 22);              // the month's fund: 31 calendar, 22 working days
  PutKind4(r, 3, 9, 3, 125);               // working-day item 9 in tenths
  PutKind4(r, 3, 34, 0, 850);              // working-day item 34 in hundredths
  PutKind4(r, 3, 5, 4, 0);                 // a calendar day alone
  PutKind4(r, 3, 57, 0xFFFF, 0xFFFE);      // negative halves
  Write({r});
  struct Case {
    int n;
    double working;
    const char* working_text;
    double calendar;
  };
  const Case cases[] = {
      {23, 22, "22", 31}, {9, 12.5, "12.5", 3}, {34, 8.5, "8.50", 0}, {5, 0, "0", 4}, {57, -2, "-2", -1},
  };
  for (int mode : {0, 2}) {
    ASSERT_TRUE(Load(mode));
    // The load tells the employee how its lists are addressed.
    EXPECT_EQ(employee.SpecMzl, mode);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " item " << c.n);
      EXPECT_EQ(WageListValue(employee, 3, 3, c.n, {}, "MzlPD", 0), c.working);
      EXPECT_EQ(WageListText(employee, 3, 3, c.n, {}, "MzlPD", 0), c.working_text);
      EXPECT_EQ(WageListValue(employee, 3, 3, c.n, {}, "MzlKD", 0), c.calendar);
      EXPECT_EQ(WageListInteger(employee, 3, 3, c.n, {}, "MzlKD", 0), c.calendar);
      if (mode == 2) {
        EXPECT_EQ(WageListValueByCode(employee, 3, 3, c.n, 5006, 0), c.working);
        EXPECT_EQ(WageListIntegerByCode(employee, 3, 3, c.n, 5007, 0), c.calendar);
      }
    }
  }
  EXPECT_TRUE(host->entries().empty());
}

// Writing one item of a day entry leaves the other table's item beside it,
// also in the record written back; a value beyond 16 bits is refused.
TEST_F(KmenWageLists, WritingADayItemKeepsTheOtherHalf) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  PutKind4(r, 3, 23, 31, 22);
  PutKind4(r, 3, 9, 3, 125);
  Write({r});
  ASSERT_TRUE(Load(0));
  ASSERT_TRUE(SetWageListItem(employee, 3, 3, 23, {}, "MzlKD", "30"));
  ASSERT_TRUE(SetWageListItem(employee, 3, 3, 9, {}, "MzlPD", "13.5"));
  EXPECT_THROW((void)SetWageListItem(employee, 3, 3, 23, {}, "MzlPD", "40000"), core::RangeError);
  PutKind4(r, 3, 23, 30, 22);
  PutKind4(r, 3, 9, 3, 135);
  EXPECT_EQ(BuildWageListRecord(employee), r);
}

TEST_F(KmenWageLists, AddressingByPlaceOrNumberAndTheAccountingCorrection) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  PutKind1(r, 4, 5, 55);
  PutKind1(r, 4, 88, 10000);
  PutKind1(r, 4, 145, 2500);
  PutKind1(r, 4, 89, 0);
  PutKind1(r, 4, 146, 300);
  PutKind1(r, 5, 88, -3);
  Write({r});
  ASSERT_TRUE(Load(0));
  // By number item 4 is missing; by place (mode 0 keeps no places) the
  // fourth entry is item 146, whatever number it carries.
  EXPECT_EQ(WageListValue(employee, 4, 1, 5, {}, "MzlHo", 0), 55);
  EXPECT_FALSE(HasWageListValue(employee, 4, 1, 4, {}, "MzlHo", 0));
  employee.SetSpecMzl(2);
  EXPECT_EQ(WageListValue(employee, 4, 1, 4, {}, "MzlHo", 0), 300);
  EXPECT_EQ(WageListValueByCode(employee, 4, 1, 4, 5008, 0), 300);
  employee.SetSpecMzl(0);
  EXPECT_EQ(WageListValueByCode(employee, 4, 1, 4, 5008, 0), 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "Funkce \"VratDataMZL_GET_DATA\" volaná nově není správně naplněna [SpecMzl <> 2]Informujte "
                         "co nejdříve naši firmu"});

  struct Case {
    bool on;
    int month;
    int item;
    const char* list;
    std::int32_t expected;
  };
  const Case cases[] = {
      {false, 4, 88, "MzlHo", 10000}, {true, 4, 88, "MzlHo", 7500}, {true, 4, 88, "MzlPD", 10000},
      {true, 4, 89, "MzlHo", 0},      {true, 5, 88, "MzlHo", -3},   {true, 4, 5, "MzlHo", 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.on) + "/" + std::to_string(c.month) + "/" + std::to_string(c.item) + c.list);
    SetWageListSubtractSwitch(c.on);
    EXPECT_EQ(WageListInteger(employee, c.month, 1, c.item, {}, c.list, 0), c.expected);
  }
  SetWageListSubtractSwitch(false);
  EXPECT_FALSE(HasWageListValue(employee, 5, 1, 88, {}, "MzlHo", 0));
  EXPECT_TRUE(HasWageListValue(employee, 4, 1, 88, {}, "MzlHo", 0));
  EXPECT_EQ(WageListValueSum(employee, 5, 3, 1, 88, {}, "MzlHo", 0), 0);
  EXPECT_EQ(WageListValueSum(employee, 3, 5, 1, 88, {}, "MzlHo", 0), 9997);
  EXPECT_TRUE(SumWageListValueInMonths(employee, 1, 12, 1, 88, {}, "MzlHo", 0));
  EXPECT_FALSE(SumWageListValueInMonths(employee, 5, 3, 1, 88, {}, "MzlHo", 0));
  EXPECT_TRUE(HasWageListValueInMonths(employee, 5, 6, 1, 88, {}, "MzlHo", 0));
  // A key the table does not name, a month without a list, a wrong slot.
  EXPECT_EQ(WageListText(employee, 4, 1, 0, "M_NeniTakova", "MzlHo", 0), "");
  EXPECT_EQ(WageListValue(employee, 4, 1, 0, "M_VyplacenaMzd ", "MzlHo", 0), 0);
  EXPECT_THROW((void)WageListValue(employee, 13, 1, 88, {}, "MzlHo", 0), core::RangeError);
  host->clear();
  int n = 1, table = 0;
  EXPECT_FALSE(NastavFDtmlPripCisloMZL(5, n, {}, "MzlHo", table));
  EXPECT_EQ(Texts(), std::vector<std::string>{"NastavFDtmlPripCisloMZL - neznámý TypPol"});
  ASSERT_TRUE(NastavFDtmlPripCisloMZL(3, n, {}, "MzlPD", table));
  EXPECT_EQ(table, 5006);
}

TEST_F(KmenWageLists, MonthsWithAWageListFollowTheMasterPositions) {
  employee.m().set_i32(kmen::MZLPOSNENUL_A, 3, 4);
  employee.m().set_i32(kmen::MZLPOSMINROK_A, 1, 12);
  EXPECT_TRUE(HasWageListOfMonth(employee, 4, 2, 0));
  EXPECT_FALSE(HasWageListOfMonth(employee, 5, 2, 0));
  EXPECT_TRUE(HasWageListInMonths(employee, 1, 12, 0));
  EXPECT_FALSE(HasWageListInMonths(employee, 5, 12, 0));
  EXPECT_FALSE(HasWageListOfMonth(employee, 13, 0, 1));
  EXPECT_EQ(Texts(), std::vector<std::string>{"Pozice MZLMinRok za měsíc: 13\r\"VratMzlPosMesMinRok\"\r"
                                              "Kontaktujte prosím co nejdříve naši firmu"});
}

TEST_F(KmenWageLists, TheRecordIsWrittenBackByteForByteWithItsChanges) {
  TWageListDRecord r = Sample(30);
  Write({r});
  for (int mode : {0, 2, 3}) {
    SCOPED_TRACE(mode);
    ASSERT_TRUE(Load(mode));
    EXPECT_EQ(BuildWageListRecord(employee), r);
  }
  ASSERT_TRUE(Load(0));
  ASSERT_TRUE(SetWageListItem(employee, 7, 1, 10, {}, "MzlHo", "123"));
  ASSERT_TRUE(SetWageListItem(employee, 7, 0, 36, {}, "MzlHod", "8.5"));
  // An empty place has no entry to write into.
  EXPECT_FALSE(SetWageListItem(employee, 7, 1, 11, {}, "MzlHo", "1"));
  {
    auto s = TMzlPolStream::CreateForUpdate(path, 0);
    ASSERT_TRUE(WriteWageListRecord(employee, *s));
  }
  PutKind1(r, 7, 10, 123);
  PutKind2(r, 7, 36, 850);
  TWageListDRecord back{};
  auto s = TMzlPolStream::CreateForRead(path, 0);
  ASSERT_EQ(s->ReadRecord(back, 1), 0);
  EXPECT_EQ(back, r);
  // Places are kept in mode 2: an empty place stays the shared placeholder and is not written.
  ASSERT_TRUE(Load(2));
  EXPECT_FALSE(SetWageListItem(employee, 7, 1, 11, {}, "MzlHo", "1"));
  EXPECT_EQ(BuildWageListRecord(employee), r);
}

TEST_F(KmenWageLists, ItemsAtAnIndexAndByNumber) {
  Write({Sample(30)});
  ASSERT_TRUE(Load(0));
  TMzlMonthList& wage_items = *WageListTablesOrNull(employee)->full.At(2, 1);
  EXPECT_EQ(FindWageListItem(wage_items, 180)->StoredValue(), -7);
  EXPECT_EQ(FindWageListItem(wage_items, 10)->StoredValue(), 30002);
  EXPECT_EQ(FindWageListItem(wage_items, 11), nullptr);
  EXPECT_TRUE(wage_items.sorted);
}

TEST_F(KmenWageLists, TheAverageReadsTheEmployeesLists) {
  TWageListDRecord r{};
  WageListFields(r).set(mzlmp::ID_ZAM, 30);
  PutKind1(r, 3, 10, 20000);
  PutKind2(r, 3, 36, 16000);
  Write({r});
  ASSERT_TRUE(Load(2));
  employee.SetSpecMzl(2);
  const WageListValueReader read = WageListValueReaderOf(employee);
  EXPECT_EQ(read(3, 1, 10, 5008, 0), 20000);
  EXPECT_EQ(read(3, 0, 36, 5010, 0), 160);
  EXPECT_EQ(read(3, 1, 10, 5008, 1), 0);  // last year not loaded
  EXPECT_TRUE(host->entries().empty());
}
