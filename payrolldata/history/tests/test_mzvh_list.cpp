// The employee's salary and function history as a list over the employee's
// file: making the file, loading it with the previous month's state,
// recording months, saving without repeated entries, the failure counter and
// the loads of the employee object and the master list.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/archive/zip_helpers.h"
#include "core/dates/S_DATETEXT.h"
#include "master/kmen/KmenRecord.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/history/tests/mzvhist_counted.h"
#include "payrolldata/rows/StandingItemRows.h"
#include "payrolldata/wageitems/WageItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::payrolldata {
namespace {

namespace fs = std::filesystem;
namespace kmen = master::kmen;

// May 2026, before computation.
struct HistoryList : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    for (auto [id, text] : std::vector<std::pair<int, const char*>>{{5, "--"}, {6, "Účetní"}}) {
      auto f = std::make_unique<Type_ExtCis_obj>();
      (void)f->SetItemByKey("ID", std::to_string(id));
      (void)f->SetItemByKey("Obsah", text);
      functions.Add(std::move(f));
    }
    auto item = std::make_unique<Type_NazMPol_obj>();
    item->SetNumber(84);
    item->SetName("Osobní příplatek");
    items.Add(std::move(item));
    employee = MakeEmployee(17);
  }
  void TearDown() override { records::FreeDfdFiles(); }

  std::unique_ptr<master::Type_Kmen_obj> MakeEmployee(std::int32_t id) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(kmen::ID_ZAM, id);
    k->m().set_u8(kmen::INDIKZAVEDMINMES, 1);
    EXPECT_TRUE(k->SetItemByKey("Y4c", "2"));
    EXPECT_TRUE(k->SetItemByKey("Y6c", "6"));
    EXPECT_TRUE(k->SetItemByKey("Y12a", "25000"));
    EXPECT_TRUE(k->SetItemByKey("Y13c", "84"));
    EXPECT_TRUE(k->SetItemByKey("Y13b", "2"));
    EXPECT_TRUE(k->SetItemByKey("Y13a", "1500"));
    k->m().set_u8(kmen::PPBITDOMZVH, 1);
    return k;
  }
  std::string path() { return company.params().GetPersonnelEmployeeFilePath(employee->EmployeeId(), 8); }
  std::int32_t records_in_file() { return static_cast<std::int32_t>(fs::file_size(path()) / kMZVHistFileRecordLength); }
  TMZVHistRecord read(std::int32_t n) {
    TMZVHistRecord r{};
    auto s = TMZVHistStream::CreateShared(path());
    EXPECT_TRUE(s->ReadRecord(r, n)) << n;
    return r;
  }
  std::string item(const TMZVHistRecord& r, std::string_view key) {
    Type_MZVHist_obj o(r);
    return o.ItemText(key);
  }
  std::unique_ptr<TExtObjectListMZVHist> list() {
    return std::make_unique<TExtObjectListMZVHist>(employee.get(), &functions, &items);
  }

  samples::CompanyFixture company{{.year = 2026, .month = 5}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 5}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed = period.Install();
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  TExtObjectListExtCis functions{1};
  TExtObjectListNazMPol items;
  std::unique_ptr<master::Type_Kmen_obj> employee;
};

TEST_F(HistoryList, CurrentRecordTakesTheMasterItems) {
  TMZVHistRecord r;
  list()->BuildCurrentRecord(r);
  EXPECT_EQ(r[0], 2);
  EXPECT_EQ(item(r, "PFZmD"), "01.05.2026");
  EXPECT_EQ(item(r, "PFFun"), "Účetní");
  EXPECT_DOUBLE_EQ(Type_MZVHist_obj(r).ItemValue("PFMzd"), 25000);
  EXPECT_EQ(item(r, "PFPh1"), "1500");
  EXPECT_EQ(item(r, "PFPt1"), "Osobní příplatek; 2-měsíční sazba");
  EXPECT_EQ(item(r, "PFPh2"), "0");

  // A function without a name, or named by two dashes, asks to be filled in.
  for (const char* code : {"5", "99"}) {
    ASSERT_TRUE(employee->SetItemByKey("Y6c", code));
    list()->BuildCurrentRecord(r);
    EXPECT_EQ(item(r, "PFFun"), "DOPLŇTE chybějící") << code;
  }
}

// The master record keeps the weekly hours in hundredths, the history's
// item in hours with two decimals.
TEST_F(HistoryList, CurrentRecordTakesTheWeeklyHoursInHours) {
  struct Case {
    std::int16_t stored;
    double hours;
  };
  for (const Case& c : {Case{4000, 40}, Case{3750, 37.5}, Case{0, 0}}) {
    SCOPED_TRACE(c.stored);
    employee->m().set_i16(kmen::SKUTUVAZEK, c.stored);
    TMZVHistRecord r;
    ASSERT_NO_THROW(list()->BuildCurrentRecord(r));
    EXPECT_DOUBLE_EQ(Type_MZVHist_obj(r).ItemValue("PFSkU"), c.hours);
  }
}

TEST_F(HistoryList, NewEmployeeFileHoldsTheLabelTheSnapshotsAndTheMonthBefore) {
  employee->m().set_u8(kmen::INDIKZAVEDMINMES, 0);
  ASSERT_TRUE(list()->OpenOrCreate(false));
  ASSERT_EQ(records_in_file(), kMZVHistFirstEntry);
  std::int32_t id = 0;
  ASSERT_TRUE(TMZVHistStream::CreateShared(path())->ReadLabelEmployeeId(id));
  EXPECT_EQ(id, 17);
  for (std::int32_t n = 1; n <= 12; ++n) EXPECT_EQ(IsHistoryRecordFilled(read(n)), n == 4) << n;
  EXPECT_EQ(item(read(4), "PFZmD"), "01.05.2026");

  // An employee of an earlier month gets no snapshot; a file made already
  // is only opened.
  employee = MakeEmployee(18);
  ASSERT_TRUE(list()->OpenOrCreate(true));
  for (std::int32_t n = 1; n <= 12; ++n) EXPECT_FALSE(IsHistoryRecordFilled(read(n))) << n;
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(HistoryList, EmptyFileGetsItsLabelAndTwelveSnapshots) {
  fs::create_directories(fs::path(path()).parent_path());
  { std::ofstream(path(), std::ios::binary); }
  ASSERT_TRUE(list()->OpenOrCreate(false));
  EXPECT_EQ(records_in_file(), kMZVHistFirstEntry);
  std::int32_t id = 0;
  ASSERT_TRUE(TMZVHistStream::CreateShared(path())->ReadLabelEmployeeId(id));
  EXPECT_EQ(id, 17);
}

TEST_F(HistoryList, ForeignLabelLoadsNothing) {
  ASSERT_TRUE(list()->OpenOrCreate(false));
  ASSERT_TRUE(TMZVHistStream::CreateSharedReadWrite(path())->WriteLabel(99, 0));
  auto l = list();
  EXPECT_EQ(l->Load({}), core::LoadResult::NotLoaded);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host->entries()[0].message.text,
            "Nesouhlasí ID zaměstnance v názvu souboru (17)\ra v jeho jmenovce (99)\rInformujte prosím naši firmu !");
  // The employee object holds no history after a failed load.
  EXPECT_FALSE(LoadSalaryHistory(*employee, false, 1, &functions, &items));
  EXPECT_EQ(employee->SalaryHistory(), nullptr);
}

TEST_F(HistoryList, RecordingAMonthAddsAnEntryOnlyForAChange) {
  auto l = list();
  ASSERT_TRUE(l->OpenOrCreate(false));
  // April as May is now: nothing changed, only May's snapshot is written.
  TMZVHistRecord april;
  l->BuildCurrentRecord(april);
  april[counted_mzvhist::kDate + 1] = 4;
  ASSERT_TRUE(TMZVHistStream::CreateSharedReadWrite(path())->WriteRecord(april, 4));
  ASSERT_TRUE(l->RecordCurrentMonth());
  EXPECT_EQ(records_in_file(), kMZVHistFirstEntry);
  EXPECT_TRUE(IsHistoryRecordFilled(read(5)));

  // A new wage in May: the entry of 1 May is appended.
  ASSERT_TRUE(employee->SetItemByKey("Y12a", "27000"));
  ASSERT_TRUE(l->RecordCurrentMonth());
  ASSERT_EQ(records_in_file(), kMZVHistFirstEntry + 1);
  EXPECT_EQ(item(read(13), "PFZmD"), "01.05.2026");
  EXPECT_DOUBLE_EQ(Type_MZVHist_obj(read(13)).ItemValue("PFMzd"), 27000);

  // Changed again with the entry loaded: the entry is replaced where it lies.
  ASSERT_EQ(l->Load({}), core::LoadResult::Loaded);
  ASSERT_TRUE(employee->SetItemByKey("Y12a", "28000"));
  ASSERT_TRUE(l->RecordCurrentMonth());
  ASSERT_EQ(records_in_file(), kMZVHistFirstEntry + 1);
  EXPECT_DOUBLE_EQ(Type_MZVHist_obj(read(13)).ItemValue("PFMzd"), 28000);
  EXPECT_DOUBLE_EQ(Type_MZVHist_obj(read(5)).ItemValue("PFMzd"), 28000);
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(HistoryList, LoadAddsThePreviousMonthMarkedWhenTheStateChanged) {
  auto l = list();
  ASSERT_TRUE(l->OpenOrCreate(false));
  TMZVHistRecord april;
  l->BuildCurrentRecord(april);
  ASSERT_TRUE(TMZVHistStream::CreateSharedReadWrite(path())->WriteRecord(april, 4));
  struct Case {
    std::uint8_t mode;
    bool after_computation;
    const char* wage;
    int entries;
  };
  const Case cases[] = {
      {0, false, "25000", 0},  // no change
      {0, false, "30000", 1},  // April's state marked
      {0, true, "30000", 0},   // mode 0 after computation adds nothing
      {1, true, "30000", 1},
      {3, false, "30000", 2},  // and the current state
  };
  for (const Case& c : cases) {
    period.after_computation = c.after_computation;
    ASSERT_TRUE(employee->SetItemByKey("Y12a", c.wage));
    l->SetMode(c.mode);
    ASSERT_EQ(l->Load({}), core::LoadResult::Loaded);
    ASSERT_EQ(l->Count(), c.entries) << int(c.mode) << c.wage;
    // Only the earlier state is marked.
    for (int i = 0; i < c.entries; ++i) {
      EXPECT_EQ(l->EntryAt(i)->Flag(), i == 0) << i;
    }
    if (c.entries) {
      EXPECT_DOUBLE_EQ(l->EntryAt(0)->ItemValue("PFMzd"), 25000);
    }
  }
}

TEST_F(HistoryList, SaveWritesEqualNeighboursOnceAndFindsByDate) {
  auto l = list();
  ASSERT_TRUE(l->OpenOrCreate(false));
  TMZVHistRecord a;
  l->BuildCurrentRecord(a);
  TMZVHistRecord b = a;
  Type_MZVHist_obj older(a);
  ASSERT_TRUE(older.SetItemByKey("PFZmD", "01.02.2026"));
  ASSERT_TRUE(older.SetItemByKey("PFMzd", "20000"));
  l->Add(std::make_unique<Type_MZVHist_obj>(older));
  l->Add(std::make_unique<Type_MZVHist_obj>(a));
  l->Add(std::make_unique<Type_MZVHist_obj>(b));  // equal to the one before
  l->Add(std::make_unique<Type_MZVHist_obj>(TMZVHistRecord{}));  // empty
  ASSERT_TRUE(l->SaveAll());
  ASSERT_EQ(records_in_file(), kMZVHistFirstEntry + 2);
  EXPECT_EQ(item(read(13), "PFZmD"), "01.02.2026");
  EXPECT_EQ(item(read(14), "PFZmD"), "01.05.2026");

  period.after_computation = true;  // mode 0 then adds no month state
  ASSERT_EQ(l->Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(l->Count(), 2);
  EXPECT_EQ(l->FindByDate(core::PackDate(1, 2, 2026)), l->EntryAt(0));
  EXPECT_EQ(l->FindByDate(core::PackDate(1, 5, 2026)), l->EntryAt(1));
  EXPECT_EQ(l->FindByDate(core::PackDate(1, 3, 2026)), nullptr);
  EXPECT_EQ(l->FindByDate(core::TYPDATUM{}), nullptr);
}

TEST_F(HistoryList, SavedHistoryJoinsThePersonnelArchive) {
  auto l = list();
  ASSERT_TRUE(l->OpenOrCreate(false));
  TMZVHistRecord r;
  l->BuildCurrentRecord(r);
  l->Add(std::make_unique<Type_MZVHist_obj>(r));
  const std::string other = company.params().GetPersonnelDir() + "NOTE.TXT";
  {
    std::ofstream(other) << "note";
  }
  const std::string zip = company.params().GetPersonnelDir() + "PERS.ZIP";
  ASSERT_TRUE(core::ZipFiles(zip, other, false, false, false, ""));
  ASSERT_TRUE(l->SaveAll());
  std::vector<std::uint8_t> stored;
  ASSERT_TRUE(core::ReadFileOrZipEntry(zip, path().substr(1), &stored, ""));
  std::ifstream in(path(), std::ios::binary);
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(stored, file);
  EXPECT_EQ(file.size(), (kMZVHistFirstEntry + 1) * static_cast<std::size_t>(kMZVHistFileRecordLength));
}

TEST_F(HistoryList, TheFourthFailedRecordingTellsTheUserOnce) {
  auto l = list();
  // A folder where the file should be: every opening fails.
  fs::create_directories(path());
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FALSE(l->RecordCurrentMonth()) << i;
    EXPECT_EQ(host->entries().size(), i >= 4 ? 1u : 0u) << i;
  }
  EXPECT_EQ(host->entries()[0].message.caption, "Chyba");
  EXPECT_EQ(host->entries()[0].message.text,
            "Opakovaně nelze otevřít soubory nebo do nich zapsat: \rHistorie platový a funkční vývoj\r"
            "Příští měsíc nebude správně vyhodnoceno případné automatické nastavení\r"
            "NEBO vyjímečně také mohlo dojít k chybě při související práci s kmenem\r"
            "Toto není kritická chyba - přesto nás prosím kontaktujte");
}

TEST_F(HistoryList, EmployeesLoadTheirHistoryOnce) {
  ASSERT_TRUE(LoadSalaryHistory(*employee, false, 1, &functions, &items));
  core::TObject* first = employee->SalaryHistory();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(LoadSalaryHistory(*employee, false, 1, &functions, &items));
  EXPECT_EQ(employee->SalaryHistory(), first);
  EXPECT_TRUE(LoadSalaryHistory(*employee, true, 1, &functions, &items));
  EXPECT_NE(employee->SalaryHistory(), nullptr);

  master::TExtObjectListKmen list;
  list.Add(MakeEmployee(21));
  list.Add(MakeEmployee(22));
  ASSERT_TRUE(FillWageHistory(list, false, 0, -1, &functions, &items));
  for (int i = 0; i < 2; ++i) {
    auto* k = static_cast<master::Type_Kmen_obj*>(list.Items(i));
    EXPECT_NE(k->SalaryHistory(), nullptr) << i;
    EXPECT_TRUE(fs::exists(company.params().GetPersonnelEmployeeFilePath(k->EmployeeId(), 8))) << i;
  }
}

}  // namespace
}  // namespace pel::payrolldata
