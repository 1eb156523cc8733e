// The employee table view: a new view, its columns, the row items by code
// range and by key, and the loaders of the employee list and wage sheets
// from the period's files and from the shared master view.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/recordlist/TExtObjectList.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/TKmenStream.h"
#include "base/app/AppContext.h"
#include "params/company/TParam.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/sessions/TGlobal.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/fund_code_list.h"
#include "payrolldata/accounting/fund_table.h"
#include "payrolldata/average/PromProVypPrumerZaObdobi.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/banks/BankCodeList.h"
#include "payrolldata/departments/Departments.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wagelist/EmployeeWageLists.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "payrolldata/wagelist/OutputItems.h"
#include "records/results/VysPol.h"
#include "master/kmen/KmenLayout.h"
#include "platform/bytes/record.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "base/layouts/jmenovka.h"
#include "records/layouts/vystu.h"

using namespace pel;
using tableview::TExtTableIndexFilter;

namespace {

// A record of a companion list that answers with its own name and the key
// it was asked for.
class NamedRecord : public records::Type_Data_obj {
 public:
  explicit NamedRecord(std::string name) : name_(std::move(name)) {}
  bool GetItem(std::string_view key, int code, double& value, std::string& text, int) override {
    text = name_ + ":" + std::string(key);
    value = code;
    return true;
  }

 private:
  std::string name_;
};

std::unique_ptr<core::TExtObjectList> NamedList(const std::vector<std::string>& names) {
  auto list = std::make_unique<core::TExtObjectList>();
  for (const auto& n : names) list->Add(std::make_unique<NamedRecord>(n));
  return list;
}

// The host that also keeps the range of every progress bar opened.
class RangeRecordingHost : public platform::RecordingDialogHost {
 public:
  int progress_begin(const std::string& caption, long minimum, long maximum) override {
    progress_ranges.emplace_back(minimum, maximum);
    return RecordingDialogHost::progress_begin(caption, minimum, maximum);
  }
  std::vector<std::pair<long, long>> progress_ranges;
};

struct Dialogs {
  Dialogs() {
    auto h = std::make_unique<RangeRecordingHost>();
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The internal errors shown (the fixture's master file has no companion
  // file, whose creation reports on its own).
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries())
      if (e.message.caption == "Interní chyba" &&
          e.message.text != "Jmenovku souboru nelze vyplnit bez parametrů firmy")
        out.push_back(e.message.text);
    return out;
  }
  RangeRecordingHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};

TEST(TableView, NewViewIsEmptyAndColumnsForwardToTheAliasList) {
  TExtTableIndexFilter view;
  EXPECT_EQ(view.ColumnCount(), 0);
  EXPECT_EQ(view.AktIndexOL, -1);
  EXPECT_FALSE(view.JeGlobal);
  EXPECT_EQ(view.EOLKmen, nullptr);
  EXPECT_EQ(view.EOLMzlPol, nullptr);
  EXPECT_EQ(view.RowCount(-1), 0);
  EXPECT_EQ(view.PersonalDataKind(), 0);

  view.AddColumn("Y10OSCIS", 3);
  view.AddColumnWithAlias("Y10PRIJMENI", "Příjmení", 7);
  ASSERT_EQ(view.ColumnCount(), 2);
  std::string name, alias;
  view.ColumnName(1, name);
  view.ColumnAlias(1, alias);
  EXPECT_EQ(name, "Y10PRIJMENI");
  EXPECT_EQ(alias, "Příjmení");
  view.ColumnAlias(0, alias);
  EXPECT_EQ(alias, "Y10OSCIS");
  EXPECT_EQ(view.ColumnAttr(1), 7);
  view.ResetAliases();
  EXPECT_EQ(view.ColumnCount(), 0);
  EXPECT_EQ(view.Columns().Count(), 0);
}

// Two companies opened in one process each have their own shared master
// view: one set for a company is not the other's, and a view gone takes
// itself off the company it was set for, whichever context is current then.
TEST(TableView, EachCompanyHasItsOwnSharedMasterView) {
  base::AppContext first, second;
  auto first_view = std::make_unique<TExtTableIndexFilter>();
  TExtTableIndexFilter second_view;
  {
    base::ScopedAppContext use(first);
    EXPECT_EQ(tableview::SetSharedMasterView(first_view.get()), nullptr);
  }
  {
    base::ScopedAppContext use(second);
    EXPECT_EQ(tableview::SharedMasterView(), nullptr);
    EXPECT_EQ(tableview::SetSharedMasterView(&second_view), nullptr);
    // The first company's view ends while the second company is current.
    first_view.reset();
    EXPECT_EQ(tableview::SharedMasterView(), &second_view);
  }
  {
    base::ScopedAppContext use(first);
    EXPECT_EQ(tableview::SharedMasterView(), nullptr);
  }
  EXPECT_EQ(tableview::SharedMasterView(), nullptr);

  // A view outliving its company's context no longer points at it.
  auto company = std::make_unique<base::AppContext>();
  TExtTableIndexFilter outliving;
  {
    base::ScopedAppContext use(*company);
    (void)tableview::SetSharedMasterView(&outliving);
  }
  EXPECT_EQ(outliving.SharedMasterOf, company.get());
  company.reset();
  EXPECT_EQ(outliving.SharedMasterOf, nullptr);
  {
    base::ScopedAppContext use(second);
    (void)tableview::SetSharedMasterView(nullptr);
  }
}

TEST(TableView, RowItemsByCodeRangeAndTheMessagesOfUnservedCodes) {
  Dialogs d;
  TExtTableIndexFilter view;
  view.EOLRZD = NamedList({"r0", "r1", "r2"});
  view.EOLPotZdPs = NamedList({"p0"});
  const std::string kElse = "Interní chyba: U_WTIF - GET_DATA ELSE\rKontaktujte prosím naši firmu";
  const std::string kDtml = "Interní chyba: U_WTIF - DTML\rKontaktujte prosím naši firmu";
  const std::string kDtpvp = "Interní chyba: U_WTIF - DTPVP\rKontaktujte prosím naši firmu";
  struct Case {
    int code;
    std::string message;  // empty: none
  } cases[] = {{0, kElse},  {5000, kElse}, {5200, kElse}, {10150, kElse}, {5050, kDtml}, {5150, kDtpvp},
               {5750, ""},  {6000, ""},    {7750, ""},    {6350, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    d.host->clear();
    std::string text = "stale";
    double value = 9;
    EXPECT_TRUE(view.GetRowItemByCode(0, "", -1, value, text, 0, c.code));
    EXPECT_EQ(text, "");
    EXPECT_EQ(value, 0);
    if (c.message.empty()) {
      EXPECT_TRUE(d.Texts().empty());
    } else {
      EXPECT_EQ(d.Texts(), std::vector<std::string>{c.message});
    }
  }
  d.host->clear();
  // The row indexes the list that serves the range, and the key is cut to
  // its first 50 characters.
  std::string text;
  double value = 0;
  const std::string long_key(60, 'k');
  EXPECT_TRUE(view.GetRowItemByCode(2, long_key, -1, value, text, 0, 9501));
  EXPECT_EQ(text, "r2:" + std::string(50, 'k'));
  EXPECT_EQ(value, 9501);
  EXPECT_TRUE(view.GetRowItemByCode(0, "x", -1, value, text, 0, 8050));
  EXPECT_EQ(text, "p0:x");
  // Beyond the list's end: the list's own message, False, empty.
  EXPECT_FALSE(view.GetRowItemByCode(3, "x", -1, value, text, 0, 10149));
  EXPECT_EQ(text, "");
  EXPECT_EQ(value, 0);
  EXPECT_EQ(d.host->entries().size(), 1u);
  // A range whose list is not filled, and master items before a load.
  EXPECT_FALSE(view.GetRowItemByCode(0, "x", -1, value, text, 0, 5301));
  EXPECT_FALSE(view.GetRowItemByCode(0, "x", -1, value, text, 0, 10));
  EXPECT_FALSE(view.GetRowItemByKey(0, "Y10OSCIS", -1, value, text));

  records::ItemVariant variant = std::string("x");
  text = "stale";
  EXPECT_TRUE(view.GetRowItemVariant(5, 77, 3, variant, text, 1, 2));
  EXPECT_EQ(text, "");
  EXPECT_EQ(variant, records::ItemVariant(0.0));
}

// ---- loaders -------------------------------------------------------------------------

// Kind 1 (slot 1) item 10 of every month: 1000 * id + month.
payrolldata::TWageListDRecord Sheet(std::int32_t id) {
  payrolldata::TWageListDRecord r{};
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m)
    payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m))
        .set(payrolldata::mzlmes::SKUP1, 10, 1000 * id + m);
  return r;
}

int RealEntries(const payrolldata::TMzlMonthTable& table, int month, int slot) {
  payrolldata::TMzlMonthList* list = table.At(month, slot);
  if (!list) return -1;
  int n = 0;
  for (int i = 0; i < list->Count(); ++i)
    if (static_cast<payrolldata::Type_MzlPol_obj*>(list->Items(i))->GetEntryKind() != 0) ++n;
  return n;
}

struct Loaders : ::testing::Test {
  void SetUp() override {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    fixture.WriteParam();
    fixture.WriteMaster({
        {.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
        {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = 30},
        {.id = 13, .oscis = 103, .name = "ČERNÁ EVA"},
        {.id = 14, .oscis = 104, .name = "BENEŠ OTA", .pracstav = 40},
    });
  }
  void TearDown() override { records::FreeDfdFiles(); }
  void WriteSheets() {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(fixture.company().params().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(s->WriteRecord(Sheet(11 + i), i + 1));
  }
  static std::vector<std::int32_t> Ids(TExtTableIndexFilter& v, int list = -1) {
    std::vector<std::int32_t> out;
    for (int i = 0; i < v.RowCount(list); ++i)
      out.push_back(static_cast<master::Type_Kmen_obj*>(v.EOLKmen->GetItemChecked(i, list))->EmployeeId());
    return out;
  }

  Dialogs d;
  testsupport::PeriodFilesFixture fixture{{.month = 1, .state = 1}};
};

TEST_F(Loaders, WithoutThisYearsSheetsKeptEmployeesGetEmptyMonthsAndOneMessagePerLoad) {
  TExtTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, false, true, false, true);
  EXPECT_EQ(Ids(view), (std::vector<std::int32_t>{11, 12, 13}));
  EXPECT_EQ(view.RowCount(-1), 3);
  for (int i = 0; i < 3; ++i) {
    auto* e = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(*e);
    ASSERT_NE(t, nullptr);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(RealEntries(t->filtered, m, 1), 0);
  }
  const std::vector<std::string> expected{
      "Funkce \"NaplnData_Kmen_MzlPol\" použita v 01/IN pro naplnění ne-globálních datKontaktuje prosím naši "
      "firmu"};
  EXPECT_EQ(d.Texts(), expected);
  EXPECT_EQ(view.EOLKmen->FirstWageMonth, 0);

  // With the items read before the employee test, nobody is kept.
  TExtTableIndexFilter pre;
  pre.NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, true, true, true, true);
  EXPECT_EQ(pre.RowCount(-1), 0);
}

// The file load's bar says that the wage sheets come with the employees
// and starts one below the first record; a load of the master list on its
// own afterwards keeps its own caption and range.
TEST_F(Loaders, TheFileLoadsBarNamesTheWageSheetsAndAPlainMasterLoadKeepsItsOwn) {
  WriteSheets();
  TExtTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, false, true, false, true);
  ASSERT_EQ(Ids(view), (std::vector<std::int32_t>{11, 12, 13}));
  master::TExtObjectListKmen plain;
  ASSERT_EQ(plain.Load({}), core::LoadResult::Loaded);
  EXPECT_EQ(d.host->progress_captions(),
            (std::vector<std::string>{"Čtení kmene a mzdových listů", "Čtení kmenových dat"}));
  const auto& ranges = d.host->progress_ranges;
  ASSERT_EQ(ranges.size(), 2U);
  EXPECT_EQ(ranges[0].first, -1);
  EXPECT_EQ(ranges[1].first, 0);
  EXPECT_EQ(ranges[0].second, ranges[1].second);
  EXPECT_GE(ranges[0].second, 3);
  EXPECT_EQ(d.host->open_progress_bars(), 0);
}

TEST_F(Loaders, FromTheFilesTheFiltersSeeTheSelectedItems) {
  WriteSheets();
  struct Case {
    bool pre_filter;
    int mode;
    std::vector<std::int32_t> ids;
  } cases[] = {{true, 1, {13}}, {false, 1, {11, 13}}, {true, 2, {13}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pre_filter * 10 + c.mode);
    TExtTableIndexFilter view;
    std::vector<std::int32_t> tested;
    // Keeps employee 11 when its items are not yet read, and 13 once its
    // March item is seen.
    const tableview::TEmployeeFilter employees = [&](master::Type_Kmen_obj& e) {
      tested.push_back(e.EmployeeId());
      payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
      const int seen = t ? RealEntries(t->filtered, 3, 1) : -1;
      // The wage-sheet accessors the filters call read what was just loaded.
      if (c.pre_filter && t) {
        EXPECT_EQ(t->WageLists, &t->filtered) << e.EmployeeId();
      }
      return c.pre_filter ? seen == 1 && e.EmployeeId() == 13 : e.EmployeeId() != 14 && e.EmployeeId() != 12;
    };
    view.NaplnData_Kmen_MzlPol(employees, {}, 2, 3, c.mode, c.pre_filter, false, true, true);
    EXPECT_EQ(Ids(view), c.ids);
    EXPECT_EQ(tested, (std::vector<std::int32_t>{11, 13, 14}));  // 30 skipped before any test
    auto* e = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(static_cast<int>(c.ids.size()) - 1));
    payrolldata::TKmenWageLists& t = *payrolldata::WageListTablesOrNull(*e);
    EXPECT_EQ(t.WageLists, &t.filtered);
    EXPECT_EQ(t.mode, c.mode);
    EXPECT_EQ(t.filtered.At(1, 1), nullptr);  // outside the range
    ASSERT_NE(t.filtered.At(2, 1), nullptr);
    if (c.mode == 2) {
      // Positional: item n at n - 1, placeholders around it.
      ASSERT_EQ(t.filtered.At(2, 1)->Count(), 180);
      EXPECT_EQ(static_cast<payrolldata::Type_MzlPol_obj*>(t.filtered.At(2, 1)->Items(9))->StoredValue(), 13002);
    } else {
      EXPECT_EQ(RealEntries(t.filtered, 2, 1), 1);
    }
    view.ReleaseWageSheets(-1);
    EXPECT_EQ(view.EOLMzlPol, nullptr);
    EXPECT_EQ(t.filtered.At(2, 1), nullptr);
    EXPECT_EQ(t.WageLists, &t.full);
  }
  EXPECT_TRUE(d.Texts().empty());
}

TEST_F(Loaders, SheetsOnDemandAreReadWhenLookedAtAndHeldOneEmployeeAtATime) {
  WriteSheets();
  TExtTableIndexFilter view;
  std::vector<double> seen;
  // The filter's own look reads the sheets of the employee it tests.
  view.NaplnData_Kmen_SheetsOnDemand(
      [&seen](master::Type_Kmen_obj& e) {
        seen.push_back(payrolldata::WageListValueByCode(e, 2, 1, 10, 5008, 0));
        return e.EmployeeId() != 14;
      },
      {}, 1, 3, 2, false, true, true);
  ASSERT_EQ(Ids(view), (std::vector<std::int32_t>{11, 13}));
  EXPECT_EQ(seen, (std::vector<double>{11002, 13002, 14002}));
  auto& e11 = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(0));
  auto& e13 = *static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(1));
  payrolldata::TKmenWageLists& t11 = *payrolldata::WageListTablesOrNull(e11);
  payrolldata::TKmenWageLists& t13 = *payrolldata::WageListTablesOrNull(e13);
  // The refused employee's look freed 13's sheets; nobody's are held.
  EXPECT_EQ(t11.filtered.At(2, 1), nullptr);
  EXPECT_EQ(t13.filtered.At(2, 1), nullptr);
  EXPECT_EQ(payrolldata::WageListValueByCode(e13, 3, 1, 10, 5008, 0), 13003);
  ASSERT_NE(t13.filtered.At(3, 1), nullptr);
  EXPECT_EQ(t13.filtered.At(3, 1)->Count(), 180);  // positional, as the fill asked
  EXPECT_EQ(t13.filtered.At(4, 1), nullptr);       // outside the months
  EXPECT_EQ(payrolldata::WageListValueByCode(e11, 1, 1, 10, 5008, 0), 11001);
  EXPECT_EQ(t13.filtered.At(3, 1), nullptr);
  EXPECT_EQ(payrolldata::WageListValueByCode(e13, 1, 1, 10, 5008, 0), 13001);
  EXPECT_EQ(t11.filtered.At(1, 1), nullptr);
  // Released, the rows read nothing any more.
  view.ReleaseWageSheets(-1);
  EXPECT_EQ(t13.on_demand, nullptr);
  EXPECT_EQ(t13.WageLists, &t13.full);
  EXPECT_EQ(payrolldata::WageListValueByCode(e13, 1, 1, 10, 5008, 0), 0);
  EXPECT_TRUE(d.Texts().empty());
}

TEST_F(Loaders, WageSheetsForTheRowsOfAnIndexList) {
  WriteSheets();
  TExtTableIndexFilter view;
  view.NaplnData_Kmen_MzlPol({}, {}, 1, 1, 1, false, false, false, true);
  ASSERT_EQ(Ids(view), (std::vector<std::int32_t>{11, 13}));
  // Filled already: a second load of this year's sheets keeps the first.
  payrolldata::TExtObjectListMzlPol* first = view.EOLMzlPol.get();
  view.LoadWageSheets(4, 4, 1, -1, false, {});
  EXPECT_EQ(view.EOLMzlPol.get(), first);
  view.ReleaseWageSheets(-1);

  const int only13 = view.EOLKmen->CreateFilteredIndexList(
      [](core::TObject* o, int) { return static_cast<master::Type_Kmen_obj*>(o)->EmployeeId() == 13; });
  EXPECT_EQ(view.RowCount(only13), 1);
  view.LoadWageSheets(4, 5, 1, only13, false, {});
  ASSERT_NE(view.EOLMzlPol, nullptr);
  auto* e11 = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(0));
  auto* e13 = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(1));
  payrolldata::TKmenWageLists& t13 = *payrolldata::WageListTablesOrNull(*e13);
  EXPECT_EQ(RealEntries(t13.filtered, 4, 1), 1);
  EXPECT_EQ(RealEntries(t13.filtered, 5, 1), 1);
  EXPECT_EQ(RealEntries(t13.filtered, 1, 1), -1);
  EXPECT_EQ(RealEntries(payrolldata::WageListTablesOrNull(*e11)->filtered, 4, 1), -1);
  // No last year's file: nothing is made.
  view.LoadWageSheets(1, 12, 1, -1, true, {});
  EXPECT_EQ(view.EOLMzlPolLR, nullptr);
  EXPECT_TRUE(d.Texts().empty());
}

TEST_F(Loaders, CopiesFromTheSharedMasterShareItsRecords) {
  WriteSheets();
  base::TGlobal global;
  base::TGlobal* before = base::SetGlobal(&global);
  global.UseVirtualMaster = true;
  auto shared = std::make_unique<TExtTableIndexFilter>();
  shared->JeGlobal = true;
  shared->NaplnData_Kmen_MzlPol({}, {}, 1, 12, 1, false, true, true, true);
  ASSERT_EQ(Ids(*shared), (std::vector<std::int32_t>{11, 12, 13, 14}));
  global.VirtualMasterLoaded = true;
  tableview::SetSharedMasterView(shared.get());
  auto* first = static_cast<master::Type_Kmen_obj*>(shared->EOLKmen->Items(0));
  EXPECT_EQ(RealEntries(payrolldata::WageListTablesOrNull(*first)->full, 12, 1), 1);

  {
    TExtTableIndexFilter view;
    // Only March items of kind 1 pass the item filter.
    const core::TItemFilter march = [](core::TObject* item, int) {
      auto* entry = static_cast<payrolldata::Type_MzlPol_obj*>(item);
      return entry->StoredValue() % 1000 == 3;
    };
    view.NaplnData_Kmen_MzlPol([](master::Type_Kmen_obj& e) { return e.EmployeeId() != 13; }, march, 2, 3, 1,
                               false, false, true, true);
    EXPECT_EQ(Ids(view), (std::vector<std::int32_t>{11, 14}));
    EXPECT_FALSE(view.EOLKmen->OwnsObjects());
    EXPECT_EQ(view.EOLKmen->Items(0), shared->EOLKmen->Items(0));
    payrolldata::TKmenWageLists& t = *payrolldata::WageListTablesOrNull(*first);
    EXPECT_EQ(RealEntries(t.filtered, 2, 1), 0);
    EXPECT_EQ(RealEntries(t.filtered, 3, 1), 1);
    EXPECT_EQ(RealEntries(t.full, 2, 1), 1);
    // Sheets of other months are copied afresh into a new selection.
    view.LoadWageSheets(5, 5, 1, -1, false, {});
    EXPECT_EQ(RealEntries(t.filtered, 5, 1), 1);
    EXPECT_FALSE(view.EOLMzlPol->OwnsObjects());
  }
  // The copied view is gone; the shared records and their items are not.
  ASSERT_EQ(shared->RowCount(-1), 4);
  EXPECT_EQ(static_cast<master::Type_Kmen_obj*>(shared->EOLKmen->Items(0))->EmployeeId(), 11);
  EXPECT_EQ(RealEntries(payrolldata::WageListTablesOrNull(*first)->full, 12, 1), 1);
  EXPECT_TRUE(d.Texts().empty());

  shared.reset();
  EXPECT_EQ(tableview::SharedMasterView(), nullptr);
  base::SetGlobal(before);
}

}  // namespace

namespace {

TEST_F(Loaders, TheProgramsGlobalStateFillsTheSharedMasterAndItsCompanionLists) {
  WriteSheets();
  samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .plant = 3}};
  const auto installed = period.Install();
  tableview::InstallSharedMasterLoader();
  {
    base::TGlobal global;  // single-user: the data cannot change under the program
    base::TGlobal* before = base::SetGlobal(&global);
    global.EnsureVirtualMasterLoaded();
    ASSERT_TRUE(global.VirtualMasterLoaded);
    TExtTableIndexFilter* shared = tableview::SharedMasterView();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Ids(*shared), (std::vector<std::int32_t>{11, 12, 13, 14}));
    {
      TExtTableIndexFilter view;
      view.NaplnData_Kmen_MzlPol({}, {}, 1, 1, 1, false, false, false, true);
      EXPECT_FALSE(view.EOLKmen->OwnsObjects());
      // The units are read once, into the shared table, and referred to.
      view.EnsureUnits();
      ASSERT_NE(view.EOLNazUt, nullptr);
      ASSERT_NE(shared->EOLNazUt, nullptr);
      EXPECT_FALSE(view.EOLNazUt->OwnsObjects());
      EXPECT_TRUE(shared->EOLNazUt->OwnsObjects());
      EXPECT_TRUE(global.CacheUnits);
      // With the switch off every view reads its own.
      global.CacheWageItemNames = false;
      view.EnsureWageItems2();
      ASSERT_NE(view.EOLNazMPol2, nullptr);
      EXPECT_TRUE(view.EOLNazMPol2->OwnsObjects());
      EXPECT_EQ(shared->EOLNazMPol2, nullptr);
    }
    global.FreeVirtualMaster();
    EXPECT_EQ(tableview::SharedMasterView(), nullptr);
    // The next demand loads it again.
    global.EnsureVirtualMasterLoaded();
    EXPECT_NE(tableview::SharedMasterView(), nullptr);
    base::SetGlobal(before);
  }
  // The object is gone, and its shared table with it.
  EXPECT_EQ(tableview::SharedMasterView(), nullptr);
  base::SetDefaultVirtualMasterHooks({}, {});
  EXPECT_TRUE(d.Texts().empty());
}

// The period's departments, as the file holds them (number, name).
void WriteTestDepartments(const base::TParamSpust_obj& p,
                          const std::vector<std::pair<std::int32_t, std::string>>& rows) {
  std::string file;
  for (const auto& [number, text] : rows) {
    const std::string name = core::FromUtf8(core::CodeTable::Kamenicky, text);
    std::string record(payrolldata::kNazUtFileRecordLength, '\0');
    for (int b = 0; b < 4; ++b) record[static_cast<std::size_t>(b)] = static_cast<char>((number >> (8 * b)) & 0xFF);
    record[4] = static_cast<char>(name.size());
    record.replace(5, name.size(), name);
    file += record;
  }
  samples::write_file_at(p.GetDepartmentsFilePath(), file);
}

std::vector<std::string> DepartmentNames(const payrolldata::TExtObjectListNazUt& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i)
    out.push_back(static_cast<payrolldata::Type_NazUt_obj*>(list.Items(i))->GetName());
  return out;
}

// With the virtual master in use the department, wage-item and bank lists
// are read once into the shared table; every list loaded afterwards refers
// to those records, through its own filter, whatever the files hold since.
TEST_F(Loaders, CodeListsLoadedWhileTheVirtualMasterIsInUseReadTheirFilesOnce) {
  WriteSheets();
  samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .plant = 3}};
  const auto installed = period.Install();
  const base::TParamSpust_obj& p = fixture.company().params();
  WriteTestDepartments(p, {{2, "SKLAD"}, {1, "DILNA"}});
  const std::string wage_items = p.GetWageItemNamesFilePath();
  samples::write_file_at(wage_items, std::string(payrolldata::kNazMzFileLength, '\0'));
  const std::vector<std::uint8_t> image = payrolldata::BankConsFileImage();
  samples::write_file_at(p.GetBankConsTablePath(), std::string(image.begin(), image.end()));
  tableview::InstallSharedMasterLoader();
  base::TGlobal global;
  base::TGlobal* before = base::SetGlobal(&global);
  global.EnsureVirtualMasterLoaded();
  ASSERT_TRUE(global.VirtualMasterLoaded);
  TExtTableIndexFilter* shared = tableview::SharedMasterView();
  ASSERT_NE(shared, nullptr);
  const auto refers = [](const core::TObjectList& mine, const core::TObjectList& theirs) {
    EXPECT_FALSE(mine.OwnsObjects());
    EXPECT_TRUE(theirs.OwnsObjects());
    for (int i = 0; i < mine.Count(); ++i) EXPECT_GE(theirs.IndexOf(mine.Items(i)), 0) << i;
  };
  {
    payrolldata::TExtObjectListNazUt first;
    ASSERT_EQ(first.Load({}), core::LoadResult::Loaded);
    ASSERT_NE(shared->EOLNazUt, nullptr);
    refers(first, *shared->EOLNazUt);
    EXPECT_EQ(DepartmentNames(first), (std::vector<std::string>{"DILNA", "SKLAD"}));
    EXPECT_TRUE(global.CacheUnits);

    payrolldata::TExtObjectListNazMPol items;
    ASSERT_EQ(items.Load({}), core::LoadResult::Loaded);
    ASSERT_NE(shared->EOLNazMPol, nullptr);
    refers(items, *shared->EOLNazMPol);
    EXPECT_EQ(items.Count(), 88);  // 6, then 10 .. 96

    payrolldata::TExtObjectListBankyC banks;
    ASSERT_EQ(banks.Load({}), core::LoadResult::Loaded);
    ASSERT_NE(shared->EOLBankyC, nullptr);
    refers(banks, *shared->EOLBankyC);
    const int bank_count = banks.Count();

    // The files change or go; the lists loaded now show what was read.
    WriteTestDepartments(p, {{3, "EXPEDICE"}, {2, "SKLAD"}});
    std::filesystem::remove(wage_items);
    std::filesystem::remove(p.GetBankConsTablePath());
    payrolldata::TExtObjectListNazUt second;
    ASSERT_EQ(second.Load([](core::TObject* d, int) {
      return static_cast<payrolldata::Type_NazUt_obj*>(d)->GetNumber() != 1;
    }),
              core::LoadResult::Loaded);
    refers(second, *shared->EOLNazUt);
    EXPECT_EQ(DepartmentNames(second), (std::vector<std::string>{"SKLAD"}));
    payrolldata::TExtObjectListNazMPol some_items;
    ASSERT_EQ(some_items.Load([](core::TObject* item, int) {
      const int n = static_cast<payrolldata::Type_NazMPol_obj*>(item)->GetNumber();
      return n >= 10 && n <= 12;
    }),
              core::LoadResult::Loaded);
    refers(some_items, *shared->EOLNazMPol);
    EXPECT_EQ(some_items.Count(), 3);
    EXPECT_EQ(some_items.RecordAt(0)->GetNumber(), 10);
    payrolldata::TExtObjectListBankyC more_banks;
    ASSERT_EQ(more_banks.Load({}), core::LoadResult::Loaded);
    EXPECT_EQ(more_banks.Count(), bank_count);
    refers(more_banks, *shared->EOLBankyC);
    // A table view's companion lists are such lists too.
    TExtTableIndexFilter view;
    view.EnsureUnits();
    view.EnsureBankCodes();
    ASSERT_NE(view.EOLNazUt, nullptr);
    refers(*view.EOLNazUt, *shared->EOLNazUt);
    refers(*view.EOLBankyC, *shared->EOLBankyC);
    // The lists of the other modes hold computed items the shared list has
    // not: they read their file, which is gone now.
    payrolldata::TExtObjectListNazMPol computed;
    computed.SetLoadMode(1);
    EXPECT_EQ(computed.Load({}), core::LoadResult::NotLoaded);
    EXPECT_TRUE(d.host->saw("Tabulka mzdových položek a indikací neexistuje"));

    // A list of its own saved over the departments: the shared list and
    // every list loaded later show the saved ones; the lists loaded before
    // keep valid records.
    global.CacheUnits = false;
    payrolldata::TExtObjectListNazUt edited;
    ASSERT_EQ(edited.Load({}), core::LoadResult::Loaded);
    EXPECT_TRUE(edited.OwnsObjects());
    global.CacheUnits = true;
    ASSERT_EQ(DepartmentNames(edited), (std::vector<std::string>{"SKLAD", "EXPEDICE"}));
    edited.RecordAt(0)->SetName("SKLAD NOVY");
    edited.Delete(1);
    ASSERT_TRUE(edited.BeginEdit());
    ASSERT_TRUE(edited.SaveAll());
    ASSERT_TRUE(edited.EndEdit());
    payrolldata::TExtObjectListNazUt after;
    ASSERT_EQ(after.Load({}), core::LoadResult::Loaded);
    refers(after, *shared->EOLNazUt);
    EXPECT_EQ(DepartmentNames(after), (std::vector<std::string>{"SKLAD NOVY"}));
    // The first shared department took the saved one; the second, no longer
    // shared, is still there for the list that refers to it.
    EXPECT_EQ(DepartmentNames(first), (std::vector<std::string>{"SKLAD NOVY", "SKLAD"}));
    // Saved with one more department, the shared list grows by it.
    edited.Add(std::make_unique<payrolldata::Type_NazUt_obj>());
    edited.RecordAt(1)->SetNumber(9);
    edited.RecordAt(1)->SetName("NOVE");
    ASSERT_TRUE(edited.BeginEdit());
    ASSERT_TRUE(edited.SaveAll());
    ASSERT_TRUE(edited.EndEdit());
    payrolldata::TExtObjectListNazUt grown;
    ASSERT_EQ(grown.Load({}), core::LoadResult::Loaded);
    EXPECT_EQ(DepartmentNames(grown), (std::vector<std::string>{"SKLAD NOVY", "NOVE"}));
  }
  // The month-cycle action drops the shared table: the next load reads the
  // files as they are now.
  WriteTestDepartments(p, {{7, "ÚDRŽBA"}});
  global.FreeVirtualMaster();
  global.EnsureVirtualMasterLoaded();
  {
    payrolldata::TExtObjectListNazUt again;
    ASSERT_EQ(again.Load({}), core::LoadResult::Loaded);
    EXPECT_FALSE(again.OwnsObjects());
    EXPECT_EQ(DepartmentNames(again), (std::vector<std::string>{"ÚDRŽBA"}));
  }
  base::SetGlobal(before);
  base::SetDefaultVirtualMasterHooks({}, {});
}

// The virtual master in use with its switches on but no shared table to
// hold the list: each list says so and loads nothing.
TEST_F(Loaders, ACodeListWithoutTheSharedTableTellsAndLoadsNothing) {
  tableview::InstallSharedMasterLoader();
  base::TGlobal global;
  base::TGlobal* before = base::SetGlobal(&global);
  global.UseVirtualMaster = global.VirtualMasterLoaded = true;
  global.CacheUnits = global.CacheWageItemNames = global.CacheBankConnections = true;
  ASSERT_EQ(tableview::SharedMasterView(), nullptr);
  struct Case {
    const char* what;
    std::function<std::pair<core::LoadResult, int>()> load;
    const char* message;
  };
  const std::vector<Case> cases{
      {"departments",
       [] {
         payrolldata::TExtObjectListNazUt list;
         const core::LoadResult r = list.Load({});
         return std::pair{r, list.Count()};
       },
       "CHYBA načtení virtuální tabulky útvarů."},
      {"wage items",
       [] {
         payrolldata::TExtObjectListNazMPol list;
         const core::LoadResult r = list.Load({});
         return std::pair{r, list.Count()};
       },
       "CHYBA načtení virtuální tabulky útvarů."},
      {"banks",
       [] {
         payrolldata::TExtObjectListBankyC list;
         const core::LoadResult r = list.Load({});
         return std::pair{r, list.Count()};
       },
       "CHYBA načtení virtuální tabulky seznamu bank."},
  };
  for (const Case& c : cases) {
    d.host->clear();
    const auto [result, count] = c.load();
    EXPECT_EQ(result, core::LoadResult::NotLoaded) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(d.host->texts(), c.message) << c.what;
  }
  base::SetGlobal(before);
  base::SetDefaultVirtualMasterHooks({}, {});
}

// The company's payees (code, account) over an empty payer table.
void WriteSharedTestPayees(const std::vector<std::pair<std::int32_t, std::string>>& rows) {
  payrolldata::TExtObjectListBankPrik payers;
  ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
  payrolldata::TExtObjectListBankPrij list(&payers, false);
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  while (list.Count() > 1) list.Delete(list.Count() - 1);  // the placeholder stays
  for (const auto& [code, account] : rows) {
    auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
    payee->SetRecipientCode(code);
    payee->SetAccount(account);
    list.Add(std::move(payee));
  }
  ASSERT_TRUE(list.BeginEdit());
  ASSERT_TRUE(list.SaveAll());
  ASSERT_TRUE(list.EndEdit());
}

// The installation's fund code list and the company's fund table, its
// first fund deactivated.
void WriteSharedTestFunds(const base::TParamSpust_obj& p) {
  std::filesystem::create_directories(p.GetGlobalTabDir());
  const auto codes = payrolldata::BuiltInFundCodeList();
  std::ofstream(p.GetGlobalTabDir() + "TFONCONS.TAB", std::ios::binary)
      .write(reinterpret_cast<const char*>(codes.data()), static_cast<std::streamsize>(codes.size()));
  std::filesystem::create_directories(p.GetModuleDir(5));
  std::filesystem::create_directories(std::filesystem::path(p.GetFundsTablePath()).parent_path());
  TExtTableIndexFilter own;
  own.EnsureFundLists(false);
  ASSERT_GE(own.EOLSpolFond->Count(), 2);
  ASSERT_TRUE(own.EOLSpolFond->RecordAt(0)->SetItemByKey("DeaF", "Ano"));
  ASSERT_TRUE(own.EOLSpolFond->BeginEdit());
  ASSERT_TRUE(own.EOLSpolFond->SaveAll());
  ASSERT_TRUE(own.EOLSpolFond->EndEdit());
}

// While the shared master keeps the bank and fund connections, the payers,
// payees and funds are read once, into the shared table, and every view
// refers to its records; a screen that changes the payees takes lists of
// its own, and from then on views read the files again.
TEST_F(Loaders, TheSharedMasterKeepsTheBankAndFundConnectionsWhileItsSwitchesAreOn) {
  WriteSheets();
  samples::TestCompanyPeriod period{{.year = 2026, .month = 1, .plant = 3}};
  const auto installed = period.Install();
  const base::TParamSpust_obj& p = fixture.company().params();
  WriteSharedTestPayees({{5, "111"}, {6, "222"}});
  WriteSharedTestFunds(p);
  tableview::InstallSharedMasterLoader();
  base::TGlobal global;
  base::TGlobal* before = base::SetGlobal(&global);
  global.EnsureVirtualMasterLoaded();
  ASSERT_TRUE(global.VirtualMasterLoaded);
  TExtTableIndexFilter* shared = tableview::SharedMasterView();
  ASSERT_NE(shared, nullptr);
  const auto refers = [shared](const auto& mine, const auto& theirs, int skipped) {
    ASSERT_NE(mine, nullptr);
    ASSERT_NE(theirs, nullptr);
    EXPECT_FALSE(mine->OwnsObjects());
    EXPECT_TRUE(theirs->OwnsObjects());
    ASSERT_EQ(mine->Count() + skipped, theirs->Count());
    for (int i = 0; i < mine->Count(); ++i) EXPECT_EQ(mine->Items(i), theirs->Items(i + skipped));
  };
  {
    TExtTableIndexFilter reader;
    reader.EnsureCreditorList();  // the active funds over the payees
    refers(reader.EOLBankPrik, shared->EOLBankPrik, 0);
    refers(reader.EOLBankPrij, shared->EOLBankPrij, 0);
    EXPECT_EQ(reader.EOLBankPrij->PayerList(), reader.EOLBankPrik.get());
    refers(reader.EOLSpolFond, shared->EOLSpolFond, 1);  // the deactivated first fund left out
    EXPECT_TRUE(global.CacheBankConnections && global.CacheFundConnections);
    TExtTableIndexFilter all_funds;
    all_funds.EnsureFundLists(false);
    refers(all_funds.EOLSpolFond, shared->EOLSpolFond, 0);

    // Read once: a payee another user adds meanwhile is not in the copies.
    WriteSharedTestPayees({{6, "999"}, {9, "444"}});
    TExtTableIndexFilter later;
    later.EnsureBankOrderLists(0);
    refers(later.EOLBankPrij, shared->EOLBankPrij, 0);
    EXPECT_EQ(later.EOLBankPrij->FindByRecipientCode(9), nullptr);
    // The archive payees are never the shared ones.
    TExtTableIndexFilter archive;
    archive.EnsureBankOrderLists(1);
    EXPECT_TRUE(archive.EOLBankPrij->OwnsObjects());

    // A screen about to change the payees makes the view's lists its own,
    // as the files hold them; the shared records and the views referring
    // to them stay as they were.
    payrolldata::TExtObjectListBankPrij* kept = later.EOLBankPrij.get();
    later.OwnBankOrderLists();
    EXPECT_EQ(later.EOLBankPrij.get(), kept);
    EXPECT_TRUE(later.EOLBankPrik->OwnsObjects());
    EXPECT_TRUE(later.EOLBankPrij->OwnsObjects());
    ASSERT_NE(later.EOLBankPrij->FindByRecipientCode(9), nullptr);
    EXPECT_EQ(later.EOLBankPrij->FindByRecipientCode(5), nullptr);
    EXPECT_EQ(reader.EOLBankPrij->FindByRecipientCode(5)->Account(), "111");
    EXPECT_FALSE(global.CacheBankConnections);
    TExtTableIndexFilter after_edit;
    after_edit.EnsureBankOrderLists(0);
    EXPECT_TRUE(after_edit.EOLBankPrij->OwnsObjects());
    EXPECT_NE(after_edit.EOLBankPrij->FindByRecipientCode(9), nullptr);

    // With the fund switch off a view reads its own funds.
    global.CacheFundConnections = false;
    TExtTableIndexFilter own_funds;
    own_funds.EnsureFundLists(true);
    EXPECT_TRUE(own_funds.EOLSpolFond->OwnsObjects());
    EXPECT_EQ(own_funds.EOLSpolFond->Count(), shared->EOLSpolFond->Count() - 1);
  }
  // The next month-cycle action drops the shared table; the next load
  // shares again.
  global.FreeVirtualMaster();
  global.EnsureVirtualMasterLoaded();
  {
    TExtTableIndexFilter again;
    again.EnsureBankOrderLists(0);
    refers(again.EOLBankPrij, tableview::SharedMasterView()->EOLBankPrij, 0);
    EXPECT_NE(again.EOLBankPrij->FindByRecipientCode(9), nullptr);
  }
  base::SetGlobal(before);
  base::SetDefaultVirtualMasterHooks({}, {});
}

TEST_F(Loaders, BothYearsKeepEveryStatusAndGiveRefusedRecordsASecondChance) {
  WriteSheets();
  std::vector<std::int32_t> first, second;
  const tableview::TEmployeeFilter employees = [&](master::Type_Kmen_obj& e) {
    first.push_back(e.EmployeeId());
    return e.EmployeeId() != 11 && e.EmployeeId() != 13;
  };
  const tableview::TEmployeeFilter again = [&](master::Type_Kmen_obj& e) {
    second.push_back(e.EmployeeId());
    return e.EmployeeId() == 11;
  };
  TExtTableIndexFilter view;
  view.LoadEmployeesWithBothYears(employees, again, {}, {}, 2, 3, 1, false, false);
  // Work statuses 30 (12) and 40 (14) stay; 13 fails both tests.
  EXPECT_EQ(Ids(view), (std::vector<std::int32_t>{11, 12, 14}));
  EXPECT_EQ(first, (std::vector<std::int32_t>{11, 12, 13, 14}));
  EXPECT_EQ(second, (std::vector<std::int32_t>{11, 13}));
  ASSERT_NE(view.EOLMzlPolLR, nullptr);
  for (int i = 0; i < 3; ++i) {
    auto* e = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(i));
    payrolldata::TKmenWageLists& t = *payrolldata::WageListTablesOrNull(*e);
    EXPECT_EQ(t.WageLists, &t.filtered);
    EXPECT_EQ(RealEntries(t.filtered, 2, 1), 1);
    EXPECT_EQ(RealEntries(t.filtered, 3, 1), 1);
    EXPECT_EQ(RealEntries(t.filtered, 4, 1), -1);
  }

  // With the items read first, the test sees them.
  std::vector<int> seen;
  const tableview::TEmployeeFilter sees = [&](master::Type_Kmen_obj& e) {
    payrolldata::TKmenWageLists* t = payrolldata::WageListTablesOrNull(e);
    seen.push_back(t ? RealEntries(t->filtered, 2, 1) : -1);
    return true;
  };
  TExtTableIndexFilter pre;
  pre.LoadEmployeesWithBothYears(sees, {}, {}, {}, 2, 2, 1, true, false);
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 1}));
  EXPECT_TRUE(d.Texts().empty());
}

TEST_F(Loaders, BothYearsWithoutThisYearsFileAskOnlyTheSecondTest) {
  std::vector<std::int32_t> first, second;
  TExtTableIndexFilter view;
  view.LoadEmployeesWithBothYears(
      [&](master::Type_Kmen_obj& e) {
        first.push_back(e.EmployeeId());
        return true;
      },
      [&](master::Type_Kmen_obj& e) {
        second.push_back(e.EmployeeId());
        return e.EmployeeId() > 12;
      },
      {}, {}, 1, 12, 1, true, false);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, (std::vector<std::int32_t>{11, 12, 13, 14}));
  EXPECT_EQ(Ids(view), (std::vector<std::int32_t>{13, 14}));
  // Kept records get twelve empty months of this year.
  auto* e = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(0));
  EXPECT_EQ(RealEntries(payrolldata::WageListTablesOrNull(*e)->filtered, 12, 1), 0);
}

TEST_F(Loaders, AnAverageSpanLoadsTheSheetsOfItsRunsInPositionalMode) {
  WriteSheets();
  payrolldata::TExtObjectListNazMPol items;
  struct Case {
    const char* what;
    core::TYPOBDOBI a, b, c, d;
    bool this_year_list;
  };
  const Case cases[] = {
      {"this year only", {13, 2025}, {12, 2025}, {2, 2026}, {3, 2026}, true},
      // Last year's run without last year's file makes no list.
      {"last year only", {3, 2025}, {5, 2025}, {1, 2026}, {0, 2026}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TExtTableIndexFilter view;
    view.NaplnData_Kmen_MzlPol({}, {}, 1, 1, 1, false, false, false, true);
    view.ReleaseWageSheets(-1);
    payrolldata::Type_PromProVypPrumerZaObdobi_obj span;
    span.SetProm(items, c.a.MES <= 12, c.c.MES <= c.d.MES, c.a, c.b, c.c, c.d);
    view.LoadWageSheetsForPeriods(span, -1);
    EXPECT_EQ(view.EOLMzlPol != nullptr, c.this_year_list);
    EXPECT_EQ(view.EOLMzlPolLR, nullptr);
    if (c.this_year_list) {
      auto* e = static_cast<master::Type_Kmen_obj*>(view.EOLKmen->Items(0));
      payrolldata::TKmenWageLists& t = *payrolldata::WageListTablesOrNull(*e);
      ASSERT_NE(t.filtered.At(3, 1), nullptr);
      EXPECT_EQ(t.filtered.At(3, 1)->Count(), 180);  // positional
      EXPECT_EQ(t.filtered.At(4, 1), nullptr);
    }
  }
}

}  // namespace

namespace {

}  // namespace

namespace {

// The master file's label bytes 1-5 (plant, year, month, record length)
// cleared, as a damaged label is found.
void BlankMasterLabel(const std::string& path) {
  std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(1);
  const char zeros[5] = {};
  f.write(zeros, 5);
}

std::vector<std::uint8_t> LabelBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<std::uint8_t> b(13);
  f.read(reinterpret_cast<char*>(b.data()), 13);
  return b;
}

struct MasterLabel : Loaders {
  void SetUp() override {
    Loaders::SetUp();
    std::ofstream(fixture.company().params().GetParamLockFilePath(), std::ios::binary) << std::string(16, '\0');
    (void)params::CompanyParams();
    path = fixture.company().params().GetMasterFilePath();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    Loaders::TearDown();
  }
  std::string path;
};

TEST_F(MasterLabel, OnlyABlankLabelIsRestoredWithTheHighestIdAndTheMonthBefore) {
  const std::vector<std::uint8_t> kept = LabelBytes(path);
  EXPECT_FALSE(TExtTableIndexFilter::RepairMasterLabel());
  EXPECT_EQ(LabelBytes(path), kept);

  BlankMasterLabel(path);
  ASSERT_TRUE(TExtTableIndexFilter::RepairMasterLabel());
  const std::vector<std::uint8_t> b = LabelBytes(path);
  EXPECT_EQ(b[1], 3);   // plant
  EXPECT_EQ(b[2], 26);  // 2026
  EXPECT_EQ(b[3], 1);   // the processed month
  const platform::ConstByteView label{std::span<const std::uint8_t>(b).first(base::jmenovka::kSize)};
  EXPECT_EQ(label.u16(base::jmenovka::DELKAVETY), kept[4] | (kept[5] << 8));
  EXPECT_EQ(b[7], 'K');
  EXPECT_EQ(label.i32(base::jmenovka::POZICEMESICE), 14);  // status 30 and 40 records counted too
  EXPECT_EQ(b[12], 'I');
  EXPECT_EQ(b[0], 12);  // IN in January: December
  EXPECT_EQ(b[6], 1);
  EXPECT_TRUE(d.Texts().empty());
}

TEST_F(MasterLabel, NoFileAnEmptyFileAnOddLengthAndALabelInUse) {
  // Held by another user: refused with its message.
  BlankMasterLabel(path);
  {
    auto other = master::TKmenStream::CreateWithSecondFile(path);
    ASSERT_EQ(other->ReadFileLabel('K', true), base::TReadLockResult::Read);
    EXPECT_FALSE(TExtTableIndexFilter::RepairMasterLabel());
    ASSERT_FALSE(d.host->entries().empty());
    EXPECT_EQ(d.host->entries().back().message.text, "Se jmenovkou souboru kmene se právě pracuje, data nelze měnit");
  }
  // A file that is not a whole number of records.
  std::ofstream(path, std::ios::binary | std::ios::app) << "xyz";
  EXPECT_FALSE(TExtTableIndexFilter::RepairMasterLabel());
  EXPECT_EQ(d.host->entries().back().message.caption, "Kritická chyba");
  // Empty: removed.
  std::ofstream(path, std::ios::binary | std::ios::trunc).close();
  EXPECT_TRUE(TExtTableIndexFilter::RepairMasterLabel());
  EXPECT_FALSE(std::filesystem::exists(path));
  // None at all.
  EXPECT_TRUE(TExtTableIndexFilter::RepairMasterLabel());
}

}  // namespace
