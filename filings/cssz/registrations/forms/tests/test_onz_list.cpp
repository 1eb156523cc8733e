// The list screen of the older-layout registration notices opened as table
// form 37 over a written notice file: titles, rows and the master record's
// column, the row key of a small-scale notice, the export scopes with the
// cancelled and not cancelled rows, cancelling in the file, the symbol
// column and the print's choice of rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <map>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "filings/cssz/registrations/forms/RegistrationFormOpeners.h"
#include "filings/cssz/registrations/forms/OlderRegistrationList.h"
#include "filings/cssz/registrations/forms/tests/onz_fixture.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "ui/dialogs/VyberDial.h"

namespace pel::filings::registrations::onzlist {
namespace {

namespace pd = payrolldata;

pd::Type_SocPO_obj Notice(std::int32_t number, std::uint8_t kind, bool small_scale = false, bool cancelled = false) {
  pd::Type_SocPO_obj n = testing::FilledNotice(kind);
  n.Record().set(pd::socpoold::OSOBNI_CISLO_ZAMESTNANCE, number);
  if (small_scale) n.Record().set(pd::socpoold::ZAMESTNANI_MALEHO_ROZSAHU, 1);
  if (cancelled) n.Record().set(pd::SocPOOldLayout::kCancelMark, 1);
  return n;
}

class OnzNoticeList : public testing::OnzFileTest {
 protected:
  void SetUp() override {
    OnzFileTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 55, .name = "NOVÁK JAN", .pracpomer = 1},
                        {.id = 12, .oscis = 56, .name = "MALÁ EVA", .pracpomer = 22},
                        {.id = 13, .oscis = 57, .name = "DLOUHÝ PETR", .pracpomer = 3}});
    tableview::ClearTableFormOpeners();
    RegisterOnzNoticeList();
  }
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().print_notices = print_;
    tableview::ClearTableFormOpeners();
    OnzFileTest::TearDown();
  }
  // 55: an entry and a small-scale entry, 56 a cancelled entry, 57 an entry.
  void WriteFour(int kind) {
    WriteNoticeFile(kind, {Notice(55, 3), Notice(55, 3, true), Notice(56, 3, false, true), Notice(57, 3)});
  }
  void Open(int type, const std::function<void(TSocPOKovraRoluj&)>& during) {
    shown = false;
    QTimer::singleShot(0, [&] {
      TSocPOKovraRoluj* s = OnzNoticeListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kOnzListForm;
    call.table_code = "W38T";
    call.variant = static_cast<std::uint8_t>(type);
    call.mode = 6;
    (void)(*tableview::TableFormOpener(kOnzListForm))(call);
  }
  static std::string Cell(TSocPOKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  static std::string NoticeOfRow(TSocPOKovraRoluj& s, int r) {
    return Cell(s, "SP001", r) + "/" + Cell(s, "SP2MR", r) + (Cell(s, "SP046", r).empty() ? "" : "x");
  }
  static int RowOf(TSocPOKovraRoluj& s, const std::string& notice) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (NoticeOfRow(s, r) == notice) return r;
    return -1;
  }
  // The notices of the current index list, in its order.
  static std::vector<std::string> Chosen(TSocPOKovraRoluj& s) {
    std::vector<std::string> out;
    pd::TExtObjectListSocPO& list = s.Notices();
    core::TExtObjectList* chosen = list.GetIndexList(list.PrectiIndexOL());
    for (int i = 0; chosen != nullptr && i < chosen->Count(); ++i) {
      auto* n = static_cast<pd::Type_SocPO_obj*>(chosen->Items(i));
      out.push_back(std::to_string(n->Record().PersonalNumber()) + "/" + std::to_string(n->Record().KindCode()) +
                    (n->Record().u8(pd::SocPOOldLayout::kCancelMark) ? "x" : ""));
    }
    return out;
  }
  static std::vector<int> MarksInFile(int kind, int count) {
    const testing::Bytes file = testing::ReadBytes(base::StartParams().GetPrhFilePath(kind));
    std::vector<int> out;
    for (int i = 1; i <= count; ++i) {
      const std::size_t at = static_cast<std::size_t>(i) * pd::kSocPOOldFileRecordLength +
                             pd::SocPOOldLayout::kCancelMark.kOffset;
      out.push_back(at < file.size() ? file[at] : -1);
    }
    return out;
  }
  bool shown = false;

 private:
  const std::function<void(TSocPOKovraRoluj&, int)> print_ =
      base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().print_notices;
};

TEST_F(OnzNoticeList, TitlesRowsAndTheMastersColumn) {
  struct Case {
    int type;
    const char* title;
    bool symbol_column;
  } cases[] = {
      {3, "Aktualizace / Export / Tisk sestav ONZ nástup", false},
      {7, "Aktualizace / Export / Tisk sestav ONZ výběr hlášení", true},
      {9, "Aktualizace / Export / Tisk sestav ONZ převod", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WriteFour(c.type);
    std::string caption;
    std::vector<std::string> rows;
    std::string activity_55, activity_56;
    bool symbol = false;
    Open(c.type, [&](TSocPOKovraRoluj& s) {
      caption = s.Title();
      for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) rows.push_back(NoticeOfRow(s, r));
      activity_55 = Cell(s, "Y3f", RowOf(s, "55/43"));
      activity_56 = Cell(s, "Y3f", RowOf(s, "56/3x"));
      symbol = s.ColumnIndexByName("SP062") >= 0;
    });
    ASSERT_TRUE(shown);
    EXPECT_NE(caption.find(c.title), std::string::npos) << caption;
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<std::string>{"55/3", "55/43", "56/3x", "57/3"}));
    EXPECT_EQ(activity_55, "1");
    EXPECT_EQ(activity_56, "22");
    EXPECT_EQ(symbol, c.symbol_column);
  }
  EXPECT_EQ(OnzListTitle(10), "Aktualizace / Export / Tisk sestav přihlášek - odhlášek k nem. poj.");
}

TEST_F(OnzNoticeList, AnEmptyFileOpensNoScreen) {
  WriteNoticeFile(3, {});
  Open(3, {});
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Said(OnzListTitle(3) + "\r" + kNoOnzNotices));
}

// 0 all, 1 marked, 2 cancelled, 3 not cancelled, 4 current, 5 checked;
// the cancelled and not cancelled scopes answer an empty list without a
// word, the others warn and answer nothing.
TEST_F(OnzNoticeList, ExportScopes) {
  WriteFour(3);
  struct Taken {
    bool data = false;
    std::vector<std::string> notices;
  };
  std::map<std::string, Taken> taken;
  bool warned_marked = false, quiet_cancelled = false;
  Open(3, [&](TSocPOKovraRoluj& s) {
    auto take = [&](int scope) {
      Taken t;
      t.data = s.GetExportData(scope) != nullptr;
      if (t.data) t.notices = Chosen(s);
      std::sort(t.notices.begin(), t.notices.end());
      return t;
    };
    taken["1 none marked"] = take(1);
    warned_marked = Said("Výběru neodpovídají žádné položky.");
    taken["all"] = take(0);
    taken["cancelled"] = take(2);
    taken["not cancelled"] = take(3);
    s.Form->Stringgrid->SetRow(RowOf(s, "57/3"));
    taken["current"] = take(4);
    s.Form->Stringgrid->MarkRow(RowOf(s, "55/43"), 1);
    taken["marked"] = take(1);
    s.Form->Stringgrid->SetCellCheckMark(0, RowOf(s, "56/3x"), 1);
    taken["checked"] = take(5);
    taken["unknown"] = take(6);
    // No cancelled row left: an empty list, no message.
    s.Form->Stringgrid->SetRow(RowOf(s, "56/3x"));
    s.ExecuteAction(3);
    dialogs->clear();
    taken["cancelled after restoring"] = take(2);
    quiet_cancelled = dialogs->entries().empty();
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(taken["1 none marked"].data);
  EXPECT_TRUE(warned_marked);
  EXPECT_EQ(taken["all"].notices, (std::vector<std::string>{"55/3", "55/43", "56/3x", "57/3"}));
  EXPECT_EQ(taken["cancelled"].notices, (std::vector<std::string>{"56/3x"}));
  EXPECT_EQ(taken["not cancelled"].notices, (std::vector<std::string>{"55/3", "55/43", "57/3"}));
  EXPECT_EQ(taken["current"].notices, (std::vector<std::string>{"57/3"}));
  EXPECT_EQ(taken["marked"].notices, (std::vector<std::string>{"55/43"}));
  EXPECT_EQ(taken["checked"].notices, (std::vector<std::string>{"56/3x"}));
  EXPECT_FALSE(taken["unknown"].data);
  EXPECT_TRUE(taken["cancelled after restoring"].data);
  EXPECT_TRUE(taken["cancelled after restoring"].notices.empty());
  EXPECT_TRUE(quiet_cancelled);
}

// The current row toggles its notice in the file; the marked rows follow
// the first marked one; the small-scale notice of 55 is a row of its own.
TEST_F(OnzNoticeList, CancellingWritesTheFile) {
  WriteFour(3);
  std::vector<int> after_toggle, after_marked;
  std::string cell_after_toggle;
  Open(3, [&](TSocPOKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, "55/43"));
    s.ExecuteAction(3);
    after_toggle = MarksInFile(3, 4);
    cell_after_toggle = NoticeOfRow(s, s.Form->Stringgrid->Row());
    // The first marked row is cancelled: every marked row is restored.
    s.Form->Stringgrid->MarkRow(RowOf(s, "56/3x"), 1);
    s.Form->Stringgrid->MarkRow(RowOf(s, "57/3"), 1);
    s.ExecuteAction(4);
    after_marked = MarksInFile(3, 4);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(after_toggle, (std::vector<int>{0, 1, 1, 0}));
  EXPECT_EQ(cell_after_toggle, "55/43x");
  // Which of 56 and 57 was marked first follows the grid's order.
  EXPECT_TRUE(after_marked == (std::vector<int>{0, 1, 0, 0}) || after_marked == (std::vector<int>{0, 1, 1, 1}))
      << ::testing::PrintToString(after_marked);
}

// Two notices of one employee and kind share their row key: either row
// cancels both in the file and both rows show it; a new symbol for one
// marked row goes to both.
TEST_F(OnzNoticeList, TwoNoticesOfOneKeyGoTogether) {
  WriteNoticeFile(7, {Notice(55, 3), Notice(56, 3), Notice(55, 3)});
  std::vector<int> marks;
  std::vector<std::string> cells, symbols;
  testing::Bytes file;
  Open(7, [&](TSocPOKovraRoluj& s) {
    std::vector<int> rows_55;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, "SP001", r) == "55") rows_55.push_back(r);
    ASSERT_EQ(rows_55.size(), 2u);
    s.Form->Stringgrid->SetRow(rows_55.back());
    s.ExecuteAction(3);
    marks = MarksInFile(7, 3);
    for (int r : rows_55) cells.push_back(Cell(s, "SP046", r));
    s.Form->Stringgrid->MarkRow(rows_55.front(), 1);
    dialogs->queue_text(std::string("4711"));
    s.ExecuteAction(5);
    for (int r : rows_55) symbols.push_back(Cell(s, "SP062", r));
    file = testing::ReadBytes(base::StartParams().GetPrhFilePath(7));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(marks, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(cells, (std::vector<std::string>{"ZRUŠ", "ZRUŠ"}));
  EXPECT_EQ(symbols, (std::vector<std::string>{"4711", "4711"}));
  ASSERT_EQ(file.size(), 4 * pd::kSocPOOldFileRecordLength);
  for (int i : {1, 3}) {
    const std::size_t at = static_cast<std::size_t>(i) * pd::kSocPOOldFileRecordLength + 1137;
    EXPECT_EQ(std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4), "4711") << i;
  }
}

// The print asks for the rows, starts on the marked ones when there are
// any, prints the chosen notices and gives the list its index list back.
TEST_F(OnzNoticeList, PrintTheChosenNotices) {
  WriteFour(3);
  std::vector<std::string> printed;
  int index_after = 99, index_before = 99, started_on = -1, printed_runs = 0;
  base::CurrentAppContext().LayerOpeners<TRegistrationFormOpeners>().print_notices = [&](TSocPOKovraRoluj& s, int) {
    printed = Chosen(s);
    ++printed_runs;
  };
  const auto answer = [&](int choice) {
    QTimer::singleShot(0, [&started_on, choice] {
      auto* f = qobject_cast<ui::TVyberDialForm*>(QApplication::activeModalWidget());
      ASSERT_NE(f, nullptr);
      started_on = f->SelectedIndex();
      if (choice < 0) {
        f->BtStorno->click();
        return;
      }
      f->SelectIndex(choice);
      f->BtOk->click();
    });
  };
  int started_unmarked = -1;
  Open(3, [&](TSocPOKovraRoluj& s) {
    index_before = s.Notices().PrectiIndexOL();
    answer(-1);
    s.ExecuteAction(2);
    started_unmarked = started_on;
    s.Form->Stringgrid->MarkRow(RowOf(s, "57/3"), 1);
    answer(1);
    s.ExecuteAction(2);
    index_after = s.Notices().PrectiIndexOL();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(started_unmarked, 0);  // "Všechny"
  EXPECT_EQ(started_on, 1);        // "Vybrané (označené)"
  EXPECT_EQ(printed_runs, 1);
  EXPECT_EQ(printed, (std::vector<std::string>{"57/3"}));
  EXPECT_EQ(index_after, index_before);
}

}  // namespace
}  // namespace pel::filings::registrations::onzlist

namespace pel::filings::registrations::onzlist {
namespace {

// Table form 80 runs the ONZ builder of the chosen kind over the period's
// master file before form 37 opens over what it built: here the master
// file holds nobody who entered or left in the month, so the file holds
// its header only and the list says there is nothing to show.
TEST_F(OnzNoticeList, TheBuilderOfForm80WritesTheFileTheListReads) {
  const tableview::TTableFormPreparation* build = tableview::TableFormPreparation(kOnzBuildForm);
  ASSERT_NE(build, nullptr);
  WriteFour(8);  // an older file of the kind, which the run replaces
  EXPECT_TRUE((*build)(8)) << dialogs->texts();
  const std::string path = base::StartParams().GetPrhFilePath(8);
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), pd::kSocPOOldFileRecordLength);
  Open(8, {});
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Said(OnzListTitle(8) + "\r" + kNoOnzNotices)) << dialogs->texts();
}

}  // namespace
}  // namespace pel::filings::registrations::onzlist
