// The two overviews over fixture files: every line of the time and then
// the piece table with the name of its employee and the totals of the
// counted wage kinds, and the lines of the report set.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include "tableview/forms/WLForm.h"

#include "mainwindow/engine/TableDispatch.h"
#include "mainwindow/frames/ListFrames.h"
#include "worktickets/files/employees.h"
#include "worktickets/files/report_set.h"
#include "worktickets/files/tickets.h"
#include "worktickets/forms/TicketOverviews.h"
#include "worktickets/forms/WtTableForms.h"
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

// The listing opens with its lines summed by personal number: the lines of
// both tables stay, one sum row per number comes in below the first row
// (the last number first), and the totals below the grid add up the lines
// of the counted wage kinds only, never the sum rows. Entry type 20 shows
// hours, wages and premiums; any other the norm hours and the hours.
TEST_F(Overviews, ListingOpensSummedByPersonalNumberAndTotalsOnlyTheCountedLines) {
  struct Case {
    const char* what;
    wf::TWtSettings settings;
    std::vector<std::pair<std::string, std::string>> totals;  // caption, value
  };
  const std::vector<Case> cases{
      // Kind 20 is not counted by default; kinds 11 and 12 are.
      {"default kinds", {"", "0"}, {{"NHodiny celkem:", "2,5"}, {"Hodiny celkem:", "11,5"}}},
      {"every kind, entry type 20",
       {"*", "20"},
       {{"Hodiny celkem:", "13,5"}, {"Mzdy celkem:", "2000"}, {"Prémie celkem:", "75"}}},
      {"listed kinds", {"012, 20", "20"}, {{"Hodiny celkem:", "5,5"}, {"Mzdy celkem:", "800"}, {"Prémie celkem:", "55"}}},
  };
  {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    wt::Type_DazudNdx_obj e;
    e.PersonalNumber = 1001;
    e.Name = "Novák Jiří";
    list.Records() = {e};
    ASSERT_TRUE(list.SaveAll());
  }
  auto line = [](std::int32_t number, std::uint8_t kind, std::int16_t hours, std::int32_t wage,
                 std::int32_t norm_hours, std::int32_t premium) {
    wt::Type_HCUM_obj t = Line(number, kind, hours, wage);
    t.SetNormHours(norm_hours);
    t.SetPremium(premium);
    return t;
  };
  WriteTickets(wt::kTimeTicketFileName, 'C',
               {line(1001, 11, 800, 1200, 100, 20), line(1001, 20, 200, 100, 400, 25)});
  WriteTickets(wt::kPieceTicketFileName, 'U', {line(1002, 12, 350, 700, 150, 30)});
  wf::RegisterWorkTicketTableForms();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(wf::WriteModuleSettings(DataDir(), c.settings));
    std::vector<std::string> numbers, wages;
    std::vector<bool> sum_rows;
    std::vector<std::pair<std::string, std::string>> totals;
    std::string name, piece_hours;
    bool shown = false;
    QTimer::singleShot(0, [&] {
      wf::THCUM_All_KovraRoluj* s = wf::TicketListingScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      EXPECT_EQ(s->Setup.Title, wf::kTicketListingTitle);
      for (int r = 1; r <= s->GetDataRowCount(); ++r) {
        numbers.push_back(Cell(*s, r, "HCU2"));
        wages.push_back(Cell(*s, r, "HCU16"));
        sum_rows.push_back(s->Form->IsSumRow(r));
      }
      name = Cell(*s, 1, "HMZ03");
      piece_hours = Cell(*s, 5, "HCU6");
      for (int i = 1; i <= 3; ++i) {
        auto* label = s->Form->findChild<QLabel*>(QStringLiteral("Label%1").arg(i));
        auto* edit = s->Form->findChild<QLineEdit*>(QStringLiteral("MEdit%1").arg(i));
        if (label && edit && label->isVisibleTo(s->Form.get()) && edit->isVisibleTo(s->Form.get()))
          totals.emplace_back(label->text().toStdString(), edit->text().toStdString());
      }
      // Closed by the window's close: the dispatcher does not open it again.
      s->Form->close();
    });
    pel::mainwindow::RunTableAction(137);
    ASSERT_TRUE(shown);
    EXPECT_EQ(numbers, (std::vector<std::string>{"1001", "1002", "1001", "1001", "1002"}));
    EXPECT_EQ(wages, (std::vector<std::string>{"1200", "700", "1300", "100", "700"}));
    EXPECT_EQ(sum_rows, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(name, "Novák Jiří");
    EXPECT_EQ(piece_hours, "3.50");
    EXPECT_EQ(totals, c.totals);
  }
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
