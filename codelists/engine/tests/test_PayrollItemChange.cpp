// The mass change of payroll-sheet items: what a column's data field names,
// and the save that writes only the changed cells of employees who have a
// sheet for the month, one record per changed employee, and writes nothing
// when the sheet file cannot be opened for writing.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <memory>
#include <string>
#include <vector>

#include "codelists/engine/PayrollItemChange.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/pattern/list_edit_watch.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/killed_child.h"

namespace pel::codelists {
namespace {

namespace kmen = master::kmen;
namespace pd = payrolldata;

// An item number must lie between 1 and its kind's own limit and a month between 1 and 12. So M180
// and U4 pass while M181, U5, K0 and month 13 fail, and X1 fails because X is no kind.
TEST(PayrollItemField, NamesAnItemOfAKindInAMonth) {
  EXPECT_EQ(PayrollItemCode("XXH 12"), "H12");
  // The data field pads the month to two digits in parentheses, while the column identifier
  // appends it unpadded after an underscore. The two strings for one cell are therefore not
  // interchangeable.
  EXPECT_EQ(PayrollItemFieldName("H12", 3), "MZDPH12(03)");
  EXPECT_EQ(PayrollItemColumnIdent("H12", 3), "H12_3");
  struct Case {
    const char* id;
    char kind;  // 0: not an item
    int number, month, group;
  };
  const Case cases[] = {{"MZDPH12(03)", 'H', 12, 3, 0}, {"MZDPM180(12)", 'M', 180, 12, 1},
                        {"MZDPP60(01)", 'P', 60, 1, 3}, {"MZDPU4(07)", 'U', 4, 7, 4},
                        {"MZDPM181(01)", 0, 0, 0, 0},   {"MZDPU5(01)", 0, 0, 0, 0},
                        {"MZDPK0(01)", 0, 0, 0, 0},     {"MZDPK5(13)", 0, 0, 0, 0},
                        {"MZDPX1(01)", 0, 0, 0, 0},     {"Y1a", 0, 0, 0, 0}};
  for (const Case& c : cases) {
    const auto f = ParsePayrollItemField(c.id);
    // Stops the test on a wrong verdict, before an empty result could be dereferenced below.
    // Rejected names have no fields to compare and are skipped.
    ASSERT_EQ(f.has_value(), c.kind != 0) << c.id;
    if (!f) continue;
    EXPECT_EQ(f->kind->kind, c.kind) << c.id;
    EXPECT_EQ(f->number, c.number) << c.id;
    EXPECT_EQ(f->month, c.month) << c.id;
    EXPECT_EQ(f->kind->group, c.group) << c.id;
  }
  EXPECT_STREQ(PayrollItemKindOf('P')->list_name, "MzlPD");
}

// Employees 130 and 131 with a sheet record each: wage item 10 of every
// month 1000 + month; sheets exist from January to August, for 131 only to
// July.
struct PayrollItemSave : ::testing::Test {
  PayrollItemSave() {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    installed = period.Install();
    path = company.params().GetWageListFilePath(false);
    auto s = pd::TMzlPolStream::CreateForUpdate(path, 1);
    EXPECT_TRUE(s->WriteFileLabel('L', false));
    for (int i = 0; i < 2; ++i) {
      pd::TWageListDRecord r{};
      platform::ByteView sheet = pd::WageListFields(r);
      sheet.set(pd::mzlmp::ID_ZAM, 130 + i);
      // Both employees get a value in all twelve months, for example 1008 in August. Which months
      // count as having a sheet is decided by the positions LoadList sets, not by these records.
      for (int m = 1; m <= 12; ++m)
        pd::WageListFields(sheet.writable_bytes(pd::mzlmp::MESIC, m)).set(pd::mzlmes::SKUP1, 10, 1000 + m);
      // Records are numbered from 1, so 130 is record 1 and 131 is record 2. LoadList puts the
      // same numbers into the employees' position fields.
      EXPECT_TRUE(s->WriteRecord(r, i + 1));
    }
  }
  ~PayrollItemSave() override {
    // The period is released before the record definitions are freed, the reverse of the order in
    // the constructor.
    installed.reset();
    records::FreeDfdFiles();
  }
  // The list with the employees' sheets loaded as the screen loads them.
  void LoadList() {
    // Each call replaces the list and reads the file again, so a text compared after a second call
    // comes from the file and not from what a save left in memory.
    list = std::make_unique<master::TExtObjectListKmen>();
    auto s = pd::TMzlPolStream::CreateForRead(path, 0);
    for (int i = 0; i < 2; ++i) {
      auto e = std::make_unique<master::Type_Kmen_obj>();
      e->m().set_i32(kmen::ID_ZAM, 130 + i);
      e->m().set_u16(kmen::FPOS, static_cast<std::uint16_t>(i + 1));
      // Sheets for January to August; 131 has none for August.
      for (int m = 1; m <= 8; ++m) e->m().set_i32(kmen::MZLPOSNENUL_A, i == 1 && m == 8 ? 0 : i + 1, m);
      // A failed assertion in this helper leaves only LoadList; the calling test goes on with a
      // shorter list.
      ASSERT_TRUE(pd::LoadWageListsForMaster(*e, *s, 3, false));
      list->Add(std::move(e));
    }
  }
  // The field name is built and parsed back, as for a real column. The employee must be in the
  // list, because the result of the search is dereferenced unchecked.
  std::string Text(std::int32_t id, int month) {
    return PayrollItemCellText(*list->FindById(id), *ParsePayrollItemField(PayrollItemFieldName("M10", month)));
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.text);
    return out;
  }
  // The old value is the text the list shows at the moment of the call, so cells are built after
  // LoadList and before the save they are meant for.
  TPayrollItemCell Cell(std::int32_t id, int month, const std::string& typed) {
    return {PayrollItemFieldName("M10", month), PayrollItemColumnIdent("M10", month), Text(id, month), typed, true};
  }

  // The raw pointer is kept for reading the messages; scoped, declared next and initialised from
  // it, owns the host.
  platform::RecordingDialogHost* host = new platform::RecordingDialogHost();
  platform::ScopedDialogHost scoped{std::unique_ptr<platform::DialogHost>(host)};
  samples::CompanyFixture company{{.company = 2, .month = 9}};
  samples::TestCompanyPeriod period{{.year = 2026, .month = 9, .state = 'I', .plant = 3}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed;
  std::string path;
  std::unique_ptr<master::TExtObjectListKmen> list;
};

TEST_F(PayrollItemSave, WritesOnlyChangedCellsOfSheetsThatExist) {
  LoadList();
  const std::string july = Text(130, 7);
  ASSERT_FALSE(july.empty());
  // Only July of 130 is a change, since its August differs by trailing blanks alone. For 131 July
  // is the same and August and September have no sheet, so its typed 5 is dropped twice. Employee
  // 50 is not in the list and causes the one message.
  std::vector<TPayrollItemRow> rows{
      {"130", {Cell(130, 7, "123"), Cell(130, 8, Text(130, 8) + "  ")}},
      {"131", {Cell(131, 7, Text(131, 7)), Cell(131, 8, "5"), Cell(131, 9, "5")}},
      {"50", {Cell(131, 7, "9")}}};
  std::unique_ptr<pd::TMzlPolStream> stream;
  int opened = 0;
  // The opener keeps the stream in the test's own variable and hands out a bare pointer, so the
  // stream outlives the save and the test has to reset it before reading the file again.
  const TPayrollItemSaveContext ctx{[&] {
                                      ++opened;
                                      stream = pd::TMzlPolStream::CreateForUpdate(path, 0);
                                      return stream.get();
                                    },
                                    {},
                                    {}};
  // An unknown employee number is reported, but it does not make the save fail.
  EXPECT_TRUE(SavePayrollItemRows(*list, rows, ctx));
  stream.reset();
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(rows[0].written);
  EXPECT_FALSE(rows[1].written);
  // After a successful write the typed text becomes the cell's old value, the one a later save
  // compares with.
  EXPECT_EQ(rows[0].cells[0].old_value, "123");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Interní chyba - chybné idzam50"}));
  const std::string august = Text(130, 8);
  EXPECT_EQ(Text(131, 8), "--");
  EXPECT_EQ(Text(131, 9), "--");
  LoadList();
  EXPECT_NE(Text(130, 7), july);
  // Searching backwards from position 0 tests for a prefix, because the reloaded text may carry
  // decimals after 123.
  EXPECT_EQ(Text(130, 7).rfind("123", 0), 0u) << Text(130, 7);
  EXPECT_EQ(Text(130, 8), august);
  EXPECT_EQ(Text(131, 7), july);

  // An empty new value of a column with a default is written as 0.
  std::vector<TPayrollItemRow> cleared{{"131", {Cell(131, 7, " ")}}};
  EXPECT_TRUE(SavePayrollItemRows(*list, cleared, ctx));
  stream.reset();
  LoadList();
  // Accepts zero with or without decimals, such as 0 or 0,00.
  EXPECT_EQ(Text(131, 7).find_first_not_of("0.,"), std::string::npos) << Text(131, 7);
  // The other months of the rewritten record keep their values.
  list->FindById(131)->m().set_i32(kmen::MZLPOSNENUL_A, 2, 8);
  // The month showed no value only because its position was 0. With the position set to 2 the
  // stored 1008 appears, the same as for 130.
  EXPECT_EQ(Text(131, 8), Text(130, 8));
  EXPECT_EQ(Text(131, 6), Text(130, 6));
}

// Another program saves employee 130's sheets after the screen read them:
// the screen's save, which writes the whole sheet record, leaves that
// employee's record to the other program and says so; the others are saved.
TEST_F(PayrollItemSave, SheetsAnotherProgramSavedSinceTheReadingAreNotWrittenOver) {
  LoadList();
  // Kind 1 (slot 1) item 10 of a month of a wage sheet.
  const auto month = [](pd::TWageListDRecord& r, int m) {
    return pd::WageListFields(pd::WageListFields(r).writable_bytes(pd::mzlmp::MESIC, m));
  };
  const std::string sheets = path;
  // The child changes March of record 1 from 1003 to 4242 after the list was loaded, so the list
  // in this process still holds the older sheet.
  ASSERT_EQ(testsupport::RunInChild([&] {
              auto s = pd::TMzlPolStream::CreateForUpdate(sheets, 0);
              pd::TWageListDRecord r{};
              if (s->ReadRecord(r, 1) != 0) return false;
              month(r, 3).set(pd::mzlmes::SKUP1, 10, 4242);
              return s->WriteRecord(r, 1);
            }),
            0);
  std::vector<TPayrollItemRow> rows{{"130", {Cell(130, 7, "123")}}, {"131", {Cell(131, 7, "124")}}};
  std::unique_ptr<pd::TMzlPolStream> stream;
  const TPayrollItemSaveContext ctx{[&] {
                                      stream = pd::TMzlPolStream::CreateForUpdate(path, 0);
                                      return stream.get();
                                    },
                                    {},
                                    {}};
  // One employee left out makes the whole result false although 131 is saved; the written flags
  // tell the rows apart.
  EXPECT_FALSE(SavePayrollItemRows(*list, rows, ctx));
  stream.reset();
  EXPECT_FALSE(rows[0].written);
  EXPECT_TRUE(rows[1].written);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind(pd::kListChangedText, 0), 0u) << Messages()[0];
  auto s = pd::TMzlPolStream::CreateForRead(path, 0);
  pd::TWageListDRecord first{}, second{};
  ASSERT_EQ(s->ReadRecord(first, 1), 0);
  ASSERT_EQ(s->ReadRecord(second, 2), 0);
  EXPECT_EQ(month(first, 3).i32(pd::mzlmes::SKUP1, 10), 4242) << "the other program's value";
  // July still holds the fixture's 1007, so the typed 123 was not merged into the other program's
  // record either.
  EXPECT_EQ(month(first, 7).i32(pd::mzlmes::SKUP1, 10), 1007);
  EXPECT_NE(month(second, 7).i32(pd::mzlmes::SKUP1, 10), 1007) << "the other employee's change";
}

TEST_F(PayrollItemSave, AFileThatCannotBeOpenedForWritingSavesNothing) {
  LoadList();
  const std::string july = Text(130, 7);
  std::vector<TPayrollItemRow> unchanged{{"130", {Cell(130, 7, july)}}};
  int opened = 0;
  // The comma operator counts the call and then returns null, which stands for a file that cannot
  // be opened.
  const TPayrollItemSaveContext refuse{[&]() -> pd::TMzlPolStream* { return ++opened, nullptr; }, {}, {}};
  // Without a changed cell the save succeeds and never asks for the file, so the refusing opener
  // is not called.
  EXPECT_TRUE(SavePayrollItemRows(*list, unchanged, refuse));
  EXPECT_EQ(opened, 0);
  std::vector<TPayrollItemRow> rows{{"130", {Cell(130, 7, "77")}}};
  EXPECT_FALSE(SavePayrollItemRows(*list, rows, refuse));
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Nelze otevřít výhradně soubor mzdových listů\n\rNebude uloženo ( spusťte si jako síťovou "
                            "verzi) !!!"}));
  LoadList();
  EXPECT_EQ(Text(130, 7), july);
}

}  // namespace
}  // namespace pel::codelists
