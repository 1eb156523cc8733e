// The annex screens over their files: what the grid shows, how cells go
// back into the rows (by position, items without a column kept), the checks
// before a save, the opening of a damaged file and the opening by form
// number.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "filings/tax/annexforms/AnnexItems.h"
#include "filings/tax/annexforms/WDtDPp.h"
#include "filings/tax/annexforms/tests/annex_screen_test.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "records/builtin/territorial_code_tables.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/SaveDial.h"

namespace pel::filings::tax::annexforms {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// The file the tests prepare an annex in. The screen's save goes to the edited file instead, and
// loading prefers that one once it exists.
template <int N>
std::string NewPath() {
  return base::StartParams().GetRz26NdppFilePath(N);
}
template <int N>
std::string EditedPath() {
  return base::StartParams().GetRz26EdppFilePath(N);
}

// Each branch returns a different type, so the choice must be made at compile time; a plain if
// would not compile. The answer is nullptr while the annex's screen is not open.
template <int N>
TDTDPPRoluj<N>* ScreenOf() {
  if constexpr (N == 1) return Annex1Screen();
  else if constexpr (N == 2) return Annex2Screen();
  else if constexpr (N == 3) return Annex3Screen();
  else return Annex4Screen();
}

// Takes two real municipalities from the built-in table, so the expected grid texts follow that
// table and are not written out here. Expectations that end a function cannot be used in a
// constructor, hence the second look at the size before the rows are read.
struct AnnexLists : testing::AnnexScreenTest {
  AnnexLists() {
    const auto all = records::Municipalities();
    EXPECT_GE(all.size(), 2u);
    if (all.size() >= 2) {
      first = all.front();
      last = all.back();
    }
    // One folder is made for all four annexes; the tests write the files of annexes 2 to 4 without
    // making another.
    fs::create_directories(fs::path(NewPath<1>()).parent_path());
  }

  // Rows given item by item, written as the annex's new file.
  template <int N>
  void WriteAnnex(const std::vector<std::vector<std::pair<int, std::string>>>& rows) {
    std::ofstream out(NewPath<N>(), std::ios::binary | std::ios::trunc);
    for (const auto& items : rows) {
      Type_DanPrijPril_obj<N> row;
      // A failed assertion leaves this function but not the test that called it, so the file may
      // then hold fewer rows than asked for.
      for (const auto& [item, text] : items) ASSERT_TRUE(SetAnnexItem<N>(row, item, text)) << item << " " << text;
      // Zeros fill the record up to the fixed length of the file's rows; the row's data must fit
      // into it.
      std::vector<char> bytes(kTaxAnnexFileRecordLength, 0);
      std::copy(row.Data().begin(), row.Data().end(), bytes.begin());
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
  }
  // The items of every row of the annex as its files hold them now.
  template <int N>
  Rows ReadAnnex(const std::vector<int>& items) {
    // A list of its own, loaded anew, so the result shows what the files hold and not what a
    // screen still has in memory.
    TExtObjectListDanPrijPril<N> list;
    EXPECT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    Rows out;
    for (int i = 0; i < list.Count(); ++i) {
      std::vector<std::string> row;
      for (int item : items) row.push_back(AnnexItemText<N>(*list.RecordAt(i), item));
      out.push_back(row);
    }
    return out;
  }
  // Shows annex N; `during` runs on the open screen, which then closes (its
  // changes saved when `during` marked them).
  template <int N>
  void Open(const std::function<void(TDTDPPRoluj<N>&)>& during) {
    // The screen is modal, so the call that opens it does not return until it is closed. The work
    // is therefore queued first and runs from the screen's own event loop.
    QTimer::singleShot(0, [&] {
      TDTDPPRoluj<N>* s = ScreenOf<N>();
      // Without a screen the flag stays false; tests must check it, or the checks inside `during`
      // would be skipped unnoticed.
      if (s == nullptr || !s->Form) return;
      opened = true;
      // Answers the question asked on closing with "save" so that nothing waits for a user. A test
      // that must not write its changes clears the changed flag before it returns.
      s->Form->Edit.host.RunExitDialog = [](const tableview::TExitDialogRequest&) { return tableview::kExitSave; };
      if (during) during(*s);
      s->Form->close();
    });
    opened = false;
    // Annexes are numbered from 1 but the codes are indexed from 0.
    const std::string code = kAnnexScreenCodes[N - 1];
    if constexpr (N == 1) {
      OpenAnnex1List(code, false, "", nullptr, nullptr, -1);
      (void)CloseAnnex1List();
    } else if constexpr (N == 2) {
      OpenAnnex2List(code, false, "", nullptr, nullptr, -1);
      (void)CloseAnnex2List();
    } else if constexpr (N == 3) {
      OpenAnnex3List(code, false, "", nullptr, nullptr, -1);
      (void)CloseAnnex3List();
    } else {
      OpenAnnex4List(code, false, "", nullptr, nullptr, -1);
      (void)CloseAnnex4List();
    }
  }
  // The data rows of the grid, column by column.
  template <int N>
  static Rows Shown(TDTDPPRoluj<N>& s) {
    Rows out;
    auto& g = *s.Form->Stringgrid;
    // Row 0 and column 0 of the grid are not data, so both loops start at 1 and include the count
    // itself. Cells are addressed by column first, then row.
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      std::vector<std::string> row;
      for (int c = 1; c <= s.Columns.Count(); ++c) row.push_back(g.GetCells(c, r));
      out.push_back(row);
    }
    return out;
  }
  template <int N>
  static void Edit(TDTDPPRoluj<N>& s, int grid_row, int item, const std::string& text) {
    // Columns are found by item code and counted from 0, while the grid's data columns start at 1.
    // A code without a column must give an index below 0, which the assertion then catches.
    const int col = s.ColumnIndexByName(std::to_string(item)) + 1;
    ASSERT_GT(col, 0) << item;
    s.Form->Stringgrid->SetCells(col, grid_row, text);
    // The cell is set by code and not typed, so the change is marked here; closing saves only what
    // is marked as changed.
    s.SetChangedFlag(true);
  }

  bool opened = false;
  records::ZujRow first, last;
};

TEST_F(AnnexLists, Annex1ShowsTheMunicipalityOfTheCodeAndAClearedCellKeepsTheCodes) {
  // The text a municipality has in the grid, made of its name, code and district.
  const std::string entry = last.name + " ( ZUJ " + last.code + " ) [ okres " + last.district + " ]";
  WriteAnnex<1>({{{6201, last.code}, {6202, last.name}, {6203, last.district_code}, {6204, last.district},
                  {6205, "Sklad"}, {6206, "12"}},
                 {{6201, "0"}, {6205, "Dílna"}, {6206, "3"}},
                 {{6201, "999998"}, {6202, "Nikde"}, {6205, "Kancelář"}}});
  Rows shown;
  Open<1>([&](TDTDPP1Roluj& s) {
    shown = Shown(s);
    s.Form->ZapVypEditClick();
    Edit(s, 1, 6202, "");
  });
  ASSERT_TRUE(opened);
  // The municipality's cell is looked up by the code: code 0 and the unknown code 999998 both show
  // nothing, even though the third row has the name "Nikde" stored. An employee count that was not
  // given shows as 0.
  EXPECT_EQ(shown, (Rows{{"Sklad", entry, "12"}, {"Dílna", "", "3"}, {"Kancelář", "", "0"}}));
  // Item 6202 cleared, the code, district code and district kept.
  EXPECT_EQ(ReadAnnex<1>({6202, 6201, 6203, 6204, 6205, 6206}),
            (Rows{{"", std::to_string(std::stoi(last.code)), std::to_string(std::stoi(last.district_code)),
                   last.district, "Sklad", "12"},
                  {"", "0", "0", "", "Dílna", "3"},
                  {"", "999998", "0", "", "Kancelář", "0"}}));
  EXPECT_TRUE(fs::exists(EditedPath<1>()));
  Open<1>([&](TDTDPP1Roluj& s) { shown = Shown(s); });
  ASSERT_FALSE(shown.empty());
  // The cell is full again after reopening, since the code was kept and the stored name is not
  // what the grid shows.
  EXPECT_EQ(shown[0][1], entry);
}

// Converting a cell can change more of the row than its own item: an entry with a known
// municipality also sets code, district code and district. An empty cell, "nenastaveno" or an
// entry with an unknown code stores an empty name and leaves those three alone. Number cells are
// trimmed, with blanks giving 0, while text cells keep their spaces.
TEST_F(AnnexLists, Annex1CellsBecomeItems) {
  const std::string entry = first.name + " ( ZUJ " + first.code + " ) [ okres " + first.district + " ]";
  struct Case {
    int item;
    std::string cell, stored;
    // items 6201, 6203, 6204 afterwards
    std::vector<std::string> codes;
  };
  const std::string code = std::to_string(std::stoi(first.code));
  const std::vector<Case> cases{
      {6202, entry, first.name, {code, std::to_string(std::stoi(first.district_code)), first.district}},
      {6202, "", "", {"777777", "12", "Staré"}},
      {6202, "nenastaveno", "", {"777777", "12", "Staré"}},
      {6202, "Obec ( ZUJ 999998 ) [ okres X ]", "", {"777777", "12", "Staré"}},
      {6206, "  ", "0", {"777777", "12", "Staré"}},
      {6206, " 42 ", "42", {"777777", "12", "Staré"}},
      {6205, " Sklad ", " Sklad ", {"777777", "12", "Staré"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    // A new row for every case, filled with values that differ from the expected municipality, so
    // both an overwritten and a kept code can be seen.
    Type_DanPrijPril1_obj row;
    ASSERT_TRUE(SetAnnexItem<1>(row, 6201, "777777"));
    ASSERT_TRUE(SetAnnexItem<1>(row, 6203, "12"));
    ASSERT_TRUE(SetAnnexItem<1>(row, 6204, "Staré"));
    EXPECT_EQ(AnnexCellTextToItem<1>(row, c.item, c.cell), c.stored);
    EXPECT_EQ((std::vector<std::string>{AnnexItemText<1>(row, 6201), AnnexItemText<1>(row, 6203),
                                        AnnexItemText<1>(row, 6204)}),
              c.codes);
  }
}

// Annex 2 is tried with a blank and annexes 3 and 4 with an empty text; both must count as no
// number.
TEST_F(AnnexLists, NumberCellsOfEveryAnnexStoreZeroWhenEmpty) {
  Type_DanPrijPril2_obj r2;
  Type_DanPrijPril3_obj r3;
  Type_DanPrijPril4_obj r4;
  for (int item : {6314, 6315, 6316, 6317, 6318}) EXPECT_EQ(AnnexCellTextToItem<2>(r2, item, " "), "0") << item;
  for (int item : {8403, 8404, 8405, 8407, 8408}) EXPECT_EQ(AnnexCellTextToItem<3>(r3, item, ""), "0") << item;
  for (int item : {8503, 8504, 8505, 8507, 8508}) EXPECT_EQ(AnnexCellTextToItem<4>(r4, item, ""), "0") << item;
  // Text columns keep what the cell holds.
  EXPECT_EQ(AnnexCellTextToItem<2>(r2, 6302, " Nováková "), " Nováková ");
  EXPECT_EQ(AnnexCellTextToItem<3>(r3, 8410, ""), "");
}

TEST_F(AnnexLists, AnEmptyAmountOfAnnex2IsSavedAsZero) {
  WriteAnnex<2>({{{6301, "SK"}, {6302, "Horváth"}, {6303, "Ján"}, {6304, "02.03.1980"}, {6314, "50000"}}});
  Open<2>([&](TDTDPP2Roluj& s) {
    s.Form->ZapVypEditClick();
    // One cell is emptied and the other filled with blanks; both end as 0 in the file. The first
    // replaces a stored 50000, so the zero cannot be just a value left from before.
    Edit(s, 1, 6314, "");
    Edit(s, 1, 6318, "   ");
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(ReadAnnex<2>({6301, 6302, 6303, 6304, 6314, 6318}),
            (Rows{{"SK", "Horváth", "Ján", "02.03.1980", "0", "0"}}));
}

// Rows are saved by position: the second row is written over the first record, the third over the
// second, and the last record disappears. The date must move with its row and be cleared from the
// record it leaves, which is why the last expected row ends with an empty text.
TEST_F(AnnexLists, DeletingTheFirstOfThreeRowsMovesTheOthersUp) {
  WriteAnnex<4>({{{8510, "D"}, {8503, "100"}, {8504, "1"}},
                 {{8510, "M"}, {8503, "200"}, {8504, "2"}, {8511, "15.02.2026"}},
                 {{8510, "D"}, {8503, "300"}, {8504, "3"}}});
  Open<4>([&](TDTDPP4Roluj& s) {
    s.Form->ZapVypEditClick();
    // One flag per data row, in grid order; true removes the row.
    s.Form->Stringgrid->RemoveDataRows({true, false, false});
    s.SetChangedFlag(true);
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(ReadAnnex<4>({8510, 8503, 8504, 8511}),
            (Rows{{"M", "200", "2", "15.02.2026"}, {"D", "300", "3", ""}}));
  // The file is replaced whole, so it shrinks to two records and keeps no remainder of the third.
  EXPECT_EQ(fs::file_size(EditedPath<4>()), 2u * kTaxAnnexFileRecordLength);
}

TEST_F(AnnexLists, ACorrectionWithASubjectButNoAmountIsNotSaved) {
  struct Case {
    int annex;
    std::string amount;
    bool accepted;
  };
  for (const Case& c : {Case{3, "", false}, Case{3, "0", false}, Case{3, "x", false}, Case{3, "15", true},
                        Case{4, " ", false}, Case{4, "7", true}}) {
    SCOPED_TRACE(std::to_string(c.annex) + " '" + c.amount + "'");
    // Messages pile up over the cases, so they are cleared before each one.
    host->clear();
    // Starts as the opposite of the expected answer, so the check has to set it in either case.
    bool accepted = !c.accepted;
    int col = -1, row = -1, amount_col = 0;
    // Generic, because the screens of annexes 3 and 4 are different types with different item
    // codes. The annex's file has one complete row, so the row added here is the second and the
    // one that a refusal must name.
    const auto check = [&](auto& s, int subject, int amount) {
      s.Form->ZapVypEditClick();
      s.Form->KontrPridaniRadku();
      Edit(s, 2, subject, "Z");
      Edit(s, 2, amount, c.amount);
      amount_col = s.ColumnIndexByName(std::to_string(amount)) + 1;
      s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
      // The incomplete row must not be saved when the screen closes.
      s.SetChangedFlag(false);
    };
    if (c.annex == 3) {
      WriteAnnex<3>({{{8410, "D"}, {8403, "10"}}});
      Open<3>([&](TDTDPP3Roluj& s) { check(s, 8410, 8403); });
    } else {
      WriteAnnex<4>({{{8510, "D"}, {8503, "10"}}});
      Open<4>([&](TDTDPP4Roluj& s) { check(s, 8510, 8503); });
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(accepted, c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(row, 2);
      // The column is given as the grid counts it, one more than the column's index, so that the
      // cell can be found from it.
      EXPECT_EQ(col, amount_col);
      EXPECT_EQ(Messages(), (std::vector<std::string>{"Doplňte si prosím částku na řádku 2\r\n"
                                                      "( pro podání musí být zadána nenulová částka)"}));
    }
  }
}

// Through the form's own save: a correction needs both its subject (the
// grid's required cell) and a non-zero amount; a refused save writes
// nothing.
TEST_F(AnnexLists, TheFormsSaveRefusesAnIncompleteCorrection) {
  // An empty amount is stopped by the grid's rule for required cells, whose message comes first.
  // An amount of 0 is a filled cell and passes that rule, so it is the annex's own check that
  // refuses it.
  struct Case {
    std::string subject, amount;
    bool saved;
    std::string message_start;
  };
  const std::vector<Case> cases{
      {"Z", "", false, "Tento údaj musí být před uložením vyplněn !!!"},
      {"Z", "0", false, "Doplňte si prosím částku na řádku 2"},
      {"", "15", false, "Tento údaj musí být před uložením vyplněn !!!"},
      {"Z", "15", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.subject + "' '" + c.amount + "'");
    // An edited file left by an earlier case would be read in place of the new file written next.
    fs::remove(EditedPath<3>());
    WriteAnnex<3>({{{8410, "D"}, {8403, "10"}}});
    host->clear();
    bool saved = !c.saved;
    Open<3>([&](TDTDPP3Roluj& s) {
      s.Form->ZapVypEditClick();
      s.Form->KontrPridaniRadku();
      Edit(s, 2, 8410, c.subject);
      Edit(s, 2, 8403, c.amount);
      // Saves while the screen is still open, to get the answer of the save itself.
      saved = s.Form->Edit.SaveData();
      // Keeps the closing that follows from saving a second time or writing the refused row.
      s.SetChangedFlag(false);
    });
    ASSERT_TRUE(opened);
    EXPECT_EQ(saved, c.saved);
    const Rows expected = c.saved ? Rows{{"D", "10"}, {"Z", "15"}} : Rows{{"D", "10"}};
    EXPECT_EQ(ReadAnnex<3>({8410, 8403}), expected);
    if (!c.saved) {
      ASSERT_FALSE(Messages().empty());
      // Searching backwards from position 0 can match only at the start, so this asks whether the
      // message begins with the expected text.
      EXPECT_EQ(Messages().front().rfind(c.message_start, 0), 0u) << Messages().front();
    }
  }
}

// 31 February has the form of a date but does not exist. The check must refuse it, name value,
// column and row in a single message and leave the stored date as it was.
TEST_F(AnnexLists, AValueTheRowCannotHoldIsRefusedBeforeTheSave) {
  WriteAnnex<2>({{{6301, "SK"}, {6302, "Horváth"}, {6304, "02.03.1980"}}});
  bool accepted = true;
  int col = -1, row = -1, date_col = 0;
  Open<2>([&](TDTDPP2Roluj& s) {
    s.Form->ZapVypEditClick();
    Edit(s, 1, 6304, "31.02.1980");
    date_col = s.ColumnIndexByName("6304") + 1;
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    s.SetChangedFlag(false);
  });
  ASSERT_TRUE(opened);
  EXPECT_FALSE(accepted);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, date_col);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("„31.02.1980“ ve sloupci „Dat. narození“ na řádku 1 nelze uložit"), std::string::npos);
  EXPECT_EQ(ReadAnnex<2>({6304}), (Rows{{"02.03.1980"}}));
}

TEST_F(AnnexLists, TheYearListsFollowTheProcessingYear) {
  const int year = params::CompanyParams().GetYear();
  // The expected lists below are written out for this year, so another one must stop the test
  // here.
  ASSERT_EQ(year, 2026);
  std::vector<std::string> back, correction, months;
  Open<3>([&](TDTDPP3Roluj& s) {
    // The lists belong to the screen, which is freed before Open returns, so they are copied while
    // it is open.
    back = *s.Columns.Items(s.ColumnIndexByName("8405"))->ValueList;
    correction = *s.Columns.Items(s.ColumnIndexByName("8408"))->ValueList;
    months = *s.Columns.Items(s.ColumnIndexByName("8404"))->ValueList;
  });
  ASSERT_TRUE(opened);
  // Item 8405 offers the processing year and the one before, item 8408 just the processing year;
  // both end with the entry for "not filled in".
  EXPECT_EQ(back, (std::vector<std::string>{"2026", "2025", "0 [nevyplněno]"}));
  EXPECT_EQ(correction, (std::vector<std::string>{"2026", "0 [nevyplněno]"}));
  // Twelve months and the entry 0, which comes last, so month m stands at index m - 1.
  ASSERT_EQ(months.size(), 13u);
  EXPECT_EQ(months.front(), "1 [ leden ]");
  EXPECT_EQ(months[11], "12 [ prosinec ]");
  EXPECT_EQ(months.back(), "0 [nevyplněno]");
  EXPECT_EQ(CorrectionSubjectValueList(3), (std::vector<std::string>{"D [Daň]", "Z [Záloha]"}));
  EXPECT_EQ(CorrectionSubjectValueList(4), (std::vector<std::string>{"D [Doplatek]", "M [Měsíční]"}));
}

// A missing file counts as an annex without rows and not as a failure, so the added row is row 1.
// Item 8404 is not filled in and must be saved as 0.
TEST_F(AnnexLists, AnAnnexWithoutAFileOpensEmptyAndItsFirstSaveWritesIt) {
  ASSERT_FALSE(fs::exists(NewPath<3>()));
  int rows = -1;
  Open<3>([&](TDTDPP3Roluj& s) {
    // Asked before the row is added and while the screen is open, as it is the open screen's list
    // that is counted.
    rows = Annex3RowCount();
    s.Form->ZapVypEditClick();
    s.Form->KontrPridaniRadku();
    Edit(s, 1, 8410, "Z");
    Edit(s, 1, 8403, "250");
    Edit(s, 1, 8402, "10.01.2026");
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(ReadAnnex<3>({8410, 8403, 8402, 8404}), (Rows{{"Z", "250", "10.01.2026", "0"}}));
}

TEST_F(AnnexLists, ADamagedFileKeepsTheScreenClosedWithItsWarning) {
  // One whole record and 7 bytes more: the size is no multiple of the record length, which makes
  // the file unreadable.
  std::ofstream(NewPath<2>(), std::ios::binary) << std::string(kTaxAnnexFileRecordLength + 7, '\0');
  // There is nothing to run on the screen, since it must not appear at all.
  Open<2>({});
  EXPECT_FALSE(opened);
  const std::vector<std::string> shown = Messages();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Chyba při načítání dat do formuláře: " + AnnexTitle(2) + "\r- formulář nebude spuštěn");
  EXPECT_EQ(Annex2Screen(), nullptr);
  // The refused file must stay on the disk as it was.
  EXPECT_EQ(fs::file_size(NewPath<2>()), kTaxAnnexFileRecordLength + 7u);
}

TEST_F(AnnexLists, TheDispatcherOpensEachAnnexByItsFormNumber) {
  // The openers are shared by the whole program, so they are emptied before and after, and what is
  // found here was registered by this test.
  tableview::ClearTableFormOpeners();
  RegisterTaxStatementAnnexForms();
  struct Case {
    int form;
    std::string title;
  };
  for (const Case& c : {Case{101, AnnexTitle(1)}, Case{100, AnnexTitle(2)}, Case{167, AnnexTitle(3)},
                        Case{168, AnnexTitle(4)}}) {
    SCOPED_TRACE(c.form);
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(c.form);
    ASSERT_NE(opener, nullptr);
    std::string caption;
    QTimer::singleShot(0, [&] {
      // The casts give the four branches a common type, without which the conditional expression
      // would not compile.
      tableview::TKovraRol* s = c.form == 101   ? static_cast<tableview::TKovraRol*>(Annex1Screen())
                                : c.form == 100 ? static_cast<tableview::TKovraRol*>(Annex2Screen())
                                : c.form == 167 ? static_cast<tableview::TKovraRol*>(Annex3Screen())
                                                : static_cast<tableview::TKovraRol*>(Annex4Screen());
      if (s == nullptr || !s->Form) return;
      caption = s->Setup.Title;
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = c.form;
    // Forms 167 and 168 are called with the code of annex 2 and still show their own titles, so
    // the form number alone decides which annex opens.
    call.table_code = c.form == 101 ? "W102T" : "W101T";
    // False means that the screen did not ask to be opened again.
    EXPECT_FALSE((*opener)(call));
    EXPECT_EQ(caption, c.title);
  }
  tableview::ClearTableFormOpeners();
}

// The statement's main form calls the table form with its own screen code
// and opens it again while the opener says so.
TEST_F(AnnexLists, TheTableFormKeepsTheCallersScreenCodeAndAsksToBeShownAgain) {
  int shown = 0;
  std::string code;
  bool read_only = false;
  std::function<void()> close_once;
  // Kept in a variable because it is queued twice, once before each opening. It refers to the
  // locals above, which outlive both calls.
  close_once = [&] {
    TDTDPP4Roluj* s = Annex4Screen();
    if (s == nullptr || !s->Form) return;
    code = s->Form->FTableId;
    read_only = s->Form->FReadOnly;
    // The first closing asks to be opened again, the second does not.
    s->SetClosedFlag(++shown == 1 ? 1 : 0);
    s->Form->close();
  };
  RegisterTaxStatementAnnexForms();
  const tableview::TTableFormOpener* opener = tableview::TableFormOpener(168);
  ASSERT_NE(opener, nullptr);
  tableview::TTableFormCall call;
  call.form = 168;
  call.table_code = kAnnexScreenCodes[3];
  call.read_only = true;
  // A single shot fires once, so it has to be queued again before the second opening; without it
  // the modal screen would never close.
  QTimer::singleShot(0, close_once);
  EXPECT_TRUE((*opener)(call));
  EXPECT_EQ(code, "W169T");
  EXPECT_TRUE(read_only);
  QTimer::singleShot(0, close_once);
  EXPECT_FALSE((*opener)(call));
  // Proves that both calls really showed the screen, as an opening that failed would also answer
  // false.
  EXPECT_EQ(shown, 2);
  tableview::ClearTableFormOpeners();
}

}  // namespace
}  // namespace pel::filings::tax::annexforms
