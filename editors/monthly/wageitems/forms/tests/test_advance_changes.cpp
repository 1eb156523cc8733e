// The changes of advances over a fixture period, offscreen: a damaged
// record of MZ_ZALOH.DTA gives the list's message, the changes read before
// it are shown and nothing is saved over the rest; a whole file is edited
// and written back in grid order; employees out of the records are refused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/monthly/wageitems/forms/AdvanceChanges.h"
#include "editors/monthly/wageitems/forms/tests/screen_test_fixture.h"
#include "mainwindow/frames/FrameDolni.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "payrolldata/pattern/payroll_file.h"

namespace pel::editors::wageitems {
namespace {

struct AdvanceChangesScreenTest : screentest::GridScreenTest {
  AdvanceChangesScreenTest() {
    fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                         {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR"},
                         {.id = 13, .oscis = 103, .name = "MALÁ EVA", .pracstav = 25}});
  }
  // MZ_ZALOH.DTA with a label and one record per (employee id, new advance).
  void WriteChanges(const std::vector<std::pair<std::int32_t, std::string>>& changes) {
    std::vector<std::uint8_t> file(47 * (changes.size() + 1), 0);
    file[7] = 'Z';
    for (std::size_t i = 0; i < changes.size(); ++i) {
      auto record = std::span(file).subspan(47 * (i + 1), 47);
      record[0] = static_cast<std::uint8_t>(changes[i].first);
      payrolldata::PutShortString(record, 40, 6, changes[i].second, 4);
    }
    std::ofstream(fixture.path("MZ_ZALOH.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  void Open(const std::function<void(TZmenZalohKovraRoluj&)>& during) {
    (void)RunScreen(AdvanceChangesScreen, [] { ShowAdvanceChanges("W118T", false, "", -1, nullptr); }, during);
    (void)CloseAdvanceChanges();
  }
};

TEST_F(AdvanceChangesScreenTest, ADamagedRecordIsReportedAndNothingIsSavedOverTheRest) {
  WriteChanges({{11, "1500"}, {99, "700"}, {12, "800"}});
  const auto before = fixture.ReadFile("MZ_ZALOH.DTA");
  int rows = 0;
  bool read_only = false, saved = true;
  Open([&](TZmenZalohKovraRoluj& s) {
    rows = s.GetDataRowCount();
    read_only = s.Form->FReadOnly;
    s.SetChangedFlag(true);
    saved = s.SaveChanges();
  });
  EXPECT_EQ(rows, 1) << "the change read before the damaged record is shown";
  EXPECT_TRUE(read_only);
  EXPECT_FALSE(saved);
  EXPECT_EQ(fixture.ReadFile("MZ_ZALOH.DTA"), before);
  ASSERT_FALSE(Messages().empty());
  EXPECT_EQ(Messages().front(),
            "Chyba čtení dat z disku (změny záloh) nebo nekonzistence dat.\rInformujte prosím naši firmu");
}

TEST_F(AdvanceChangesScreenTest, ChangesAreWrittenBackInGridOrderAndOnlyForEmployeesInTheRecords) {
  WriteChanges({{11, "1500"}, {12, "800"}});
  bool saved = false;
  std::string refused;
  Open([&](TZmenZalohKovraRoluj& s) {
    auto& g = *s.Form->Stringgrid;
    std::string text = "103";
    EXPECT_FALSE(s.Form->CheckAndCommitCell(s.ColumnIndexByName("Y1a") + 1, 2, true, "Y1a", text));
    refused = g.GetCellMessage(s.ColumnIndexByName("Y1a") + 1, 2);
    // The second row's employee and advance replaced, the first kept.
    g.SetCells(s.ColumnIndexByName("Y1a") + 1, 2, "101");
    g.SetCells(s.ColumnIndexByName("Y1a") + 1, 1, "102");
    g.SetCells(s.ColumnIndexByName("ZmenZ") + 1, 2, "0");
    g.SetCells(s.ColumnIndexByName("Jmeno") + 1, 1, "DVOŘÁK PETR");
    g.SetCells(s.ColumnIndexByName("Jmeno") + 1, 2, "NOVÁK JAN");
    g.SetCellError(s.ColumnIndexByName("Y1a") + 1, 2, false);
    s.SetChangedFlag(true);
    saved = s.Form->Edit.SaveData();
  });
  EXPECT_EQ(refused, "Chyba - zalohu lze zadat a editovat pouze zaměstnanci v evid. stavu");
  ASSERT_TRUE(saved) << (Messages().empty() ? "" : Messages().back());
  const auto bytes = fixture.ReadFile("MZ_ZALOH.DTA");
  ASSERT_EQ(bytes.size(), 3U * 47);
  EXPECT_EQ(bytes[47], 12);
  EXPECT_EQ(bytes[94], 11);
  EXPECT_EQ(bytes[94 + 40], 1) << "a change of 0 is written as \"0\"";
  EXPECT_EQ(bytes[94 + 41], '0');
}

// The lower frame shows the totals of the standing and the new advances
// under their columns, for the user to read only: they follow the rows
// shown and a new advance typed once its row is left.
TEST_F(AdvanceChangesScreenTest, TheLowerFrameShowsTheTotalsOfTheStandingAndTheNewAdvances) {
  fixture.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .zaloha = 2000},
                       {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .zaloha = 1000}});
  WriteChanges({{11, "1500"}, {12, "800"}});
  mainwindow::RegisterLowerFrames();
  struct Unregister {
    ~Unregister() { mainwindow::UnregisterLowerFrames(); }
  } unregister;
  std::vector<std::string> captions;
  std::vector<std::vector<std::string>> totals;
  Open([&](TZmenZalohKovraRoluj& s) {
    auto* frame = s.Form->findChild<mainwindow::TFrameDolni2S*>();
    ASSERT_NE(frame, nullptr);
    const auto shown = [&] {
      totals.push_back({frame->Edits[0]->text().toStdString(), frame->Edits[1]->text().toStdString()});
    };
    for (int i = 0; i < 2; ++i) {
      captions.push_back(frame->Labels[i]->text().toStdString());
      EXPECT_FALSE(frame->Edits[i]->isEnabled() && !frame->Edits[i]->isReadOnly());
      EXPECT_TRUE(frame->Edits[i]->isVisibleTo(frame));
    }
    shown();
    // The clerk types a new advance into the first row and goes down.
    auto& g = *s.Form->Stringgrid;
    const int advance = s.ColumnIndexByName("ZmenZ") + 1;
    QApplication::setActiveWindow(s.Form.get());
    g.setFocus();
    g.FocusCell(advance, 1, true);
    QApplication::processEvents();
    for (int i = 0; i < 7; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    for (const char k : std::string("1700")) QTest::keyClick(QApplication::focusWidget(), k);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QApplication::processEvents();
    shown();
  });
  EXPECT_EQ(captions, (std::vector<std::string>{"Záloha - Původní Kč:", "Nová Kč:"}));
  EXPECT_EQ(totals, (std::vector<std::vector<std::string>>{{"3000", "2300"}, {"3000", "2500"}}));
}

}  // namespace
}  // namespace pel::editors::wageitems
