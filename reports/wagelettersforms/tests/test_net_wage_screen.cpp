// The list screen of net wages of chosen months opened as table form 158 in
// processing month 3 over written master and wage-sheet files: its columns,
// the months without a wage list, and the total and average columns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "core/text/S_NUM.h"
#include "params/company/TParam.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "reports/recap/tests/recap_fixture.h"
#include "reports/wagelettersforms/NetWageScreen.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::wagelettersforms {
namespace {

namespace kmen = master::kmen;
using testsupport::recap::Value;

// A copy of what the screen showed, taken while it was open so that a test can check it after the
// screen has closed. When the screen never came up, opened stays false and the rest stays empty.
struct Shown {
  bool opened = false;
  std::string title;
  std::vector<std::string> captions;
  // A second row with the same id replaces the first, so the size of the map counts distinct ids,
  // not grid rows.
  std::map<std::string, std::vector<std::string>> rows;  // by the "Id Zam." cell
};

// Fixture for the tests of form 158. A test first calls Write, which fills the master, personnel
// and wage files, and then Open, which runs the form over them and returns what it showed.
class NetWageScreen : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // The expected average "10000,5" depends on this separator, so it is set here and not left to
    // an earlier setting.
    core::SetDecimalSeparator(',');
    // The table is emptied first, so the opener that Open finds for the form is the one registered
    // on the next line.
    tableview::ClearTableFormOpeners();
    RegisterNetWageList();
  }
  void TearDown() override {
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  // Employees 11 and 12; each one's sheet and the months that have a wage
  // list (the master record's month positions).
  void Write(const std::vector<std::vector<Value>>& sheets, const std::vector<std::vector<int>>& months) {
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"}},
                       12);
    {
      // The block ends the life of this list, and of the file it keeps open, before the other
      // files are written.
      master::TExtObjectListKmen list;
      list.SetFileName(period.path("MZ_KMEN.DTA"));
      list.KeepFileOpen = true;
      ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
      for (std::size_t i = 0; i < months.size(); ++i) {
        // The place in the outer vectors decides the employee: index 0 is id 11, index 1 is id 12.
        // A third entry would find no employee and stop here.
        master::Type_Kmen_obj* e = list.FindById(static_cast<std::int32_t>(11 + i));
        ASSERT_NE(e, nullptr);
        // Both members get i + 1, the number under which the employee's sheet is written below.
        // For employee 12 with {1, 3}, months 1 and 3 get 2 and month 2 is not set, which makes
        // February a month without a wage list. An employee with no months keeps both members as
        // they were.
        if (!months[i].empty()) e->m().set_i32(kmen::MZLPOSPRVNINENULMES, static_cast<std::int32_t>(i + 1));
        for (const int m : months[i]) e->m().set_i32(kmen::MZLPOSNENUL_A, static_cast<std::int32_t>(i + 1), m);
        ASSERT_TRUE(list.WriteChanged(*e, false));
      }
    }
    WritePersonnel();
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(period.company().params().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < sheets.size(); ++i) {
      payrolldata::TWageListDRecord r{};
      payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, static_cast<std::int32_t>(11 + i));
      // One record carries the values of all months; the last number of a Value is its month, so
      // {"M_MesMzd", 23000, 3} is the March wage.
      for (const Value& v : sheets[i]) testsupport::recap::PutValue(r, v);
      ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
    }
  }
  // The personnel records of 11 and 12, which the screen reads beside the
  // master records.
  void WritePersonnel() {
    const std::string path =
        period.company().params().GetPersonnelMasterPathByKind(master::TExtObjectListPers::kCurrentFile);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The extension is replaced on a temporary path, so path itself still names the data file that
    // the stream creates.
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto stream = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(stream->WriteFileLabel('W', false));
    for (const std::int32_t id : {11, 12}) {
      master::Type_Pers_obj person;
      master::TPersMemRecord r = person.Record();
      r.set(master::persmem::ID_ZAMESTNANCE, id);
      // Positions follow the order of writing: id 11 gets 1 and id 12 gets 2.
      r.set(master::persmem::POZICE, id - 10);
      person.SetRecord(r);
      person.CopyRecordTo(r);
      ASSERT_TRUE(stream->WriteRecord(r, false));
    }
  }
  std::string Said() const {
    std::string out;
    for (const auto& e : dialogs->entries()) out += e.message.text + "\n";
    return out;
  }
  // The timer is queued before the opener is called and fires once the screen's event loop runs.
  // It copies the cells and closes the form, which lets the opener return. The lambda writes to
  // shown by reference, so it has to run before this method returns.
  Shown Open() {
    Shown shown;
    QTimer::singleShot(0, [&] {
      TabAkKmUdKovraRoluj* s = NetWageListScreen();
      if (s == nullptr || !s->Form) return;
      shown.opened = true;
      shown.title = s->Setup.Title;
      auto& g = *s->Form->Stringgrid;
      for (int c = 0; c < s->Columns.Count(); ++c) shown.captions.push_back(s->Columns.Items(c)->ShortCaption);
      // Grid row 0 and column 0 are left out, so cells[0] is grid column 1 and cells[3] is the
      // fourth caption, "Id Zam.".
      for (int r = 1; r <= s->GetDataRowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c < g.ColCount(); ++c) cells.push_back(g.GetCells(c, r));
        shown.rows[cells.size() > 3 ? cells[3] : ""] = cells;
      }
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kNetWageListForm);
    EXPECT_NE(opener, nullptr);
    if (opener == nullptr) return shown;
    tableview::TTableFormCall call;
    call.form = kNetWageListForm;
    call.table_code = "W159T";
    call.read_only = true;
    EXPECT_FALSE((*opener)(call));
    return shown;
  }
};

// Net wage is the wage less the insurance: 20000 - 1420 = 18580 for January and February, 23000 -
// 1633 = 21367 for March. That totals 58527, and a third of it is 19509.
TEST_F(NetWageScreen, AColumnPerMonthToTheProcessingMonthThenTotalAndAverage) {
  Write({{{"M_MesMzd", 20000, 1}, {"S_SocPoj", 1420, 1}, {"M_MesMzd", 20000, 2}, {"S_SocPoj", 1420, 2},
          {"M_MesMzd", 23000, 3}, {"S_SocPoj", 1633, 3}},
         // February without a wage list: the wage written there is not his
         {{"M_MesMzd", 10000, 1}, {"M_MesMzd", 9999, 2}, {"M_MesMzd", 10001, 3}}},
        {{1, 2, 3}, {1, 3}});
  const Shown shown = Open();
  ASSERT_TRUE(shown.opened) << Said();
  EXPECT_EQ(shown.title, "Čistá mzda zaměstnanců ve vybraných měsících ");
  EXPECT_EQ(shown.captions, (std::vector<std::string>{"Útvar", "Os.Číslo", "Příjmení a Jméno", "Id Zam.",
                                                      "Dat. Narození", "ČM/1", "ČM/2", "ČM/3", "Celkem",
                                                      "Průměrná čistá"}));
  ASSERT_EQ(shown.rows.size(), 2u);
  const auto& novak = shown.rows.at("11");
  // The first five cells are the fixed columns of the employee; the months, the total and the
  // average follow.
  EXPECT_EQ(std::vector<std::string>(novak.begin() + 5, novak.end()),
            (std::vector<std::string>{"18580", "18580", "21367", "58527", "19509"}));
  const auto& dvorak = shown.rows.at("12");
  EXPECT_EQ(dvorak[1], "102");
  // the average is over the two months with a wage list, not the total
  EXPECT_EQ(std::vector<std::string>(dvorak.begin() + 5, dvorak.end()),
            (std::vector<std::string>{"10000", "0", "10001", "20001", "10000,5"}));
}

}  // namespace
}  // namespace pel::reports::wagelettersforms
