// The two overviews over fixture files: every line of the time and then
// the piece table with the name of its employee and the totals of the
// counted wage kinds, and the lines of the report set.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>

#include "tableview/forms/WLForm.h"

#include "mainwindow/frames/ListFrames.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/tickets.h"
#include "worktickets/forms/U_HCUMAll.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;

namespace {

struct Overviews : wf::testing::WtFormsTest {
  void WriteTickets(const std::string& name, char kind, const std::vector<wt::Type_HCUM_obj>& lines) {
    wt::TTicketFile f;
    f.Label = wt::MakeLabelRecord(wf::CurrentModule().Label, wt::kTicketRecordLength, kind);
    f.Records = lines;
    wt::WriteTicketFile(wt::JoinPath(DataDir(), name), f, 0);
  }
  static wt::Type_HCUM_obj Line(std::int32_t number, std::uint8_t kind, std::int16_t hours, std::int32_t wage) {
    wt::Type_HCUM_obj t;
    t.SetPersonalNumber(number);
    t.SetWageKind(kind);
    t.SetHours(hours);
    t.SetWage(wage);
    return t;
  }
};

QAction* PopUpItem(pel::tableview::THrprik& form, const char* caption) {
  for (QAction* a : form.PopMemu->actions())
    if (a->text() == QString::fromUtf8(caption)) return a;
  return nullptr;
}

}  // namespace

// The listing sums a personal number's lines from its pop-up: the number and
// the name stay, the columns a sum cannot carry show "-"; the frame offers
// no ended employees, the rows being lines.
TEST_F(Overviews, ListingSumsTheLinesOfAnEmployeeFromItsPopUp) {
  {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    wt::Type_DazudNdx_obj e;
    e.PersonalNumber = 1001;
    e.Name = "Novák Jiří";
    list.Records() = {e};
    ASSERT_TRUE(list.SaveAll());
  }
  WriteTickets(wt::kTimeTicketFileName, 'C', {Line(1001, 11, 800, 1200), Line(1001, 12, 200, 100)});
  bool ended_hidden = false;
  int rows_before = -1, rows_after = -1;
  std::string number, name, kind, wage;
  WhileShown<wf::THCUM_All_KovraRoluj>(
      &wf::TicketListingScreen,
      [&](wf::THCUM_All_KovraRoluj& s) {
        auto* ended = s.Form->findChild<QCheckBox*>("ChbFiltrujZrusene");
        ended_hidden = ended != nullptr && ended->isHidden();
        QAction* sum = PopUpItem(*s.Form, "Sečti stejné položky sloupce a přidej");
        ASSERT_NE(sum, nullptr);
        auto& g = *s.Form->Stringgrid;
        rows_before = g.RowCount();
        g.FocusCell(s.ColumnIndexByName("HCU2") + 1, 1, true);
        sum->trigger();
        rows_after = g.RowCount();
        // The added row is the one with the summed wage.
        for (int r = 1; r < g.RowCount(); ++r) {
          if (g.GetCells(s.ColumnIndexByName("HCU16") + 1, r) != "1300") continue;
          wage = "1300";
          number = g.GetCells(s.ColumnIndexByName("HCU2") + 1, r);
          name = g.GetCells(s.ColumnIndexByName("HMZ03") + 1, r);
          kind = g.GetCells(s.ColumnIndexByName("HCU5") + 1, r);
        }
      },
      [] {
        wf::ShowTicketListing("W137T", true, "", nullptr, nullptr, -1);
        (void)wf::CloseTicketListing();
      });
  EXPECT_TRUE(ended_hidden);
  EXPECT_EQ(rows_after, rows_before + 1);
  EXPECT_EQ(number, "1001");
  EXPECT_EQ(name, "Novák Jiří");
  EXPECT_EQ(kind, "-");
  EXPECT_EQ(wage, "1300");
}

TEST_F(Overviews, ListingShowsBothTablesAndCountsOnlyTheirKinds) {
  {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    wt::Type_DazudNdx_obj e;
    e.PersonalNumber = 1001;
    e.Name = "Novák Jiří";
    list.Records() = {e};
    ASSERT_TRUE(list.SaveAll());
  }
  // Kind 20 is not counted by default; kinds 11 and 12 are.
  WriteTickets(wt::kTimeTicketFileName, 'C', {Line(1001, 11, 800, 1200), Line(1001, 20, 200, 100)});
  WriteTickets(wt::kPieceTicketFileName, 'U', {Line(1002, 12, 350, 700)});
  WhileShown<wf::THCUM_All_KovraRoluj>(
      &wf::TicketListingScreen,
      [&](wf::THCUM_All_KovraRoluj& s) {
        EXPECT_EQ(s.Setup.Title, wf::kTicketListingTitle);
        ASSERT_EQ(s.GetDataRowCount(), 3);
        EXPECT_EQ(Cell(s, 1, "HMZ03"), "Novák Jiří");
        EXPECT_EQ(Cell(s, 3, "HCU2"), "1002");
        EXPECT_EQ(Cell(s, 3, "HMZ03"), "");
        EXPECT_EQ(Cell(s, 3, "HCU6"), "3.50");
        // The total below the grid counts kinds 11 and 12 only.
        const auto* bottom = dynamic_cast<const pel::mainwindow::TFDolniNastav2*>(s.FrameSettings()->At(4));
        ASSERT_NE(bottom, nullptr);
        EXPECT_EQ(bottom->Values[1], "11.50");
      },
      [] {
        wf::ShowTicketListing("W137T", true, "", nullptr, nullptr, -1);
        (void)wf::CloseTicketListing();
      });
}

TEST_F(Overviews, DetailShowsTheReportSetLines) {
  wt::TType_HrubeMzdySes r;
  r.SetEmployee(1001);
  r.SetTicketType(2);
  r.SetWageKind(12);
  r.SetHours(750);
  r.SetUnitCode("Z-7");
  r.SetWage(900);
  wt::Bytes file(r.Raw().begin(), r.Raw().end());
  wt::WriteWholeFile(wt::JoinPath(DataDir(), wt::kReportSetFileName), file);
  WhileShown<wf::THMZDKovraRoluj>(
      &wf::GrossWageDetailScreen,
      [&](wf::THMZDKovraRoluj& s) {
        EXPECT_EQ(s.Setup.Title, wf::kGrossWageDetailTitle);
        ASSERT_EQ(s.GetDataRowCount(), 1);
        EXPECT_EQ(Cell(s, 1, "Hms00"), "1001");
        EXPECT_EQ(Cell(s, 1, "Hms01"), "2");
        EXPECT_EQ(Cell(s, 1, "Hms09"), "Z-7");
        EXPECT_EQ(Cell(s, 1, "Hms10"), "900");
      },
      [] {
        wf::ShowGrossWageDetail("W133T", true, "", nullptr, nullptr, -1);
        (void)wf::CloseGrossWageDetail();
      });
}
