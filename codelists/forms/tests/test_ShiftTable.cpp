// The shift table over a fixture file: the derived cells of loaded and
// typed rows, misplaced breaks marked in their cells, duplicate
// identifiers refused, a file that cannot be read, and the records saved
// as the file layer writes them.
#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/ShiftTable.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/schedules/ShiftRowCheck.h"
#include "payrolldata/schedules/Shifts.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;

namespace {

// The tests write a shift file with the file layer, open the screen over it and read either the
// grid or the saved bytes. WriteShifts builds the file, Open runs a callback inside the form's
// event loop and then closes the form, and FileBytes gives the raw result. The constructor makes
// the folder and deletes the file, so each test starts without one. Column identifiers such as
// SzSOd are the link between record items and grid cells.
struct ShiftTable : cl::testing::CodeListTest {
  cl::testing::ManualOpening manual_opening;
  ShiftTable() {
    path = pel::base::StartParams().GetShiftsTablePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::filesystem::remove(path);
  }
  ~ShiftTable() override { pel::params::ResetCompanyParams(); }
  void WriteShifts(const std::vector<std::vector<std::pair<const char*, const char*>>>& shifts) {
    pd::TExtObjectListSmenyZam list;
    // The constructor has deleted the file, so this expects a missing file to count as an empty
    // list that loaded, not as an error.
    ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    for (const auto& items : shifts) {
      auto s = std::make_unique<pd::Type_SmenyZam_obj>();
      for (const auto& [key, text] : items) (void)s->SetItemByKey(key, text);
      list.Add(std::move(s));
    }
    // Saving has to stand between BeginEdit and EndEdit.
    ASSERT_TRUE(list.BeginEdit());
    ASSERT_TRUE(list.SaveAll());
    (void)list.EndEdit();
  }
  void Open(const std::function<void(cl::TSmenyZamKovraRoluj&)>& during, bool read_only = false) {
    // The timer is queued before the form opens because ShowShiftTable returns only after the form
    // has closed. The callback therefore runs while the grid exists, and the references it
    // captures are still alive.
    QTimer::singleShot(0, [&] {
      auto* s = cl::ShiftTableScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    cl::ShowShiftTable("W213T", read_only, "", nullptr, nullptr);
    (void)cl::CloseShiftTable();
  }
  static std::string Cell(cl::TSmenyZamKovraRoluj& s, int row, const char* ident) {
    // Grid column 0 is not a data column, so every column index is shifted by one. The trim drops
    // the padding of single-digit hours, as in " 6:00".
    return pel::core::TrimSpaces(s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row));
  }
  static int Col(cl::TSmenyZamKovraRoluj& s, const char* ident) { return s.ColumnIndexByName(ident) + 1; }
  std::vector<std::uint8_t> FileBytes() const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::string path;
};

// Reads four bytes, lowest first: 98 08 00 00 in hex is 2200. The top byte is widened to unsigned
// before the shift so that a value of 0x80 or more doesn't run into the sign bit of an int.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

}  // namespace

TEST_F(ShiftTable, LoadedRowsShowTheirLengthsAndNightMark) {
  // N1 runs past midnight, so its end is smaller than its start and the length still has to be
  // 8.00. R1 has a half-hour break: 8 hours less 30 minutes is 7.30, so the digits after the dot
  // are minutes, not a decimal fraction.
  WriteShifts({{{"SzISm", "N1"}, {"SzSOd", "22:00"}, {"SzSDo", "6:00"}},
               {{"SzISm", "R1"}, {"SzSOd", "6:00"}, {"SzSDo", "14:00"}, {"SzP1O", "10:00"}, {"SzP1D", "10:30"}}});
  std::vector<std::string> headers;
  Open([&](cl::TSmenyZamKovraRoluj& s) {
    EXPECT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 1, "SzISm"), "N1");
    EXPECT_EQ(Cell(s, 1, "SzDSC"), "8.00");
    // Without a break the net length stays empty instead of repeating the full one.
    EXPECT_EQ(Cell(s, 1, "SzDSm"), "");
    EXPECT_EQ(Cell(s, 1, "SzSND"), "N");
    // Read without trimming, since the leading space is what is checked here.
    EXPECT_EQ(s.Form->Stringgrid->GetCells(Col(s, "SzSDo"), 1), " 6:00");
    EXPECT_EQ(Cell(s, 2, "SzDSC"), "8.00");
    EXPECT_EQ(Cell(s, 2, "SzDSm"), "7.30");
    EXPECT_EQ(Cell(s, 2, "SzSND"), "D");
    for (int i = 0; i < s.Columns.Count(); ++i) headers.push_back(s.Columns.Items(i)->Ident);
  });
  EXPECT_EQ(headers, (std::vector<std::string>{"SzISm", "SzSOd", "SzSDo", "SzDSm", "SzSND", "SzP1O", "SzP1D",
                                                "SzP2O", "SzP2D", "SzDSC", "SzSZ", "SzSIn"}));
}

TEST_F(ShiftTable, TypedCellsAreCheckedWithTheWholeRow) {
  WriteShifts({{{"SzISm", "R1"}, {"SzSOd", "6:00"}, {"SzSDo", "14:00"}}});
  Open([&](cl::TSmenyZamKovraRoluj& s) {
    struct Case {
      const char* column;
      const char* typed;
      bool accepted;
      const char* message;
      const char* net;
    };
    // The cases build on each other in one row, so their order matters. A break counts only when
    // both its ends are known: 10:00 alone gives no net length, and 10:45 as the end of the second
    // break changes nothing. Its start of 10:15 lies before the first break ends at 10:30, so it
    // is refused, yet both half hours are taken off: 8.00 less 1.00 is 7.00.
    const std::vector<Case> cases{
        {"SzP1O", "10:00", true, "", ""},
        {"SzP1D", "10:30", true, "", "7.30"},
        {"SzP2D", "10:45", true, "", "7.30"},
        // The row is derived with the refused text until the cell is mended.
        {"SzP2O", "10:15", false, "\"2.přestávka může začínat až po přestávce 1.\"", "7.00"},
        {"SzP2O", "", true, "", "7.30"},
        // A refused time leaves the row as it was.
        {"SzSDo", "24:00", false, "", "7.30"},
        {"SzSDo", "13:75", false, "", "7.30"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.column) + " " + c.typed);
      host->clear();
      std::string text = c.typed, message;
      // Starts as the opposite of the expected result, so a check that leaves the flag alone
      // fails.
      bool accepted = !c.accepted;
      s.CheckEditedCell(Col(s, c.column), 1, true, message, accepted, c.column, text, {}, {});
      EXPECT_EQ(accepted, c.accepted);
      if (*c.message) {
        EXPECT_EQ(message, c.message);
      }
      if (!c.accepted) {
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], message);
      }
      // An accepted text stands in the cell the way the editor leaves it.
      if (accepted) s.Form->Stringgrid->SetCells(Col(s, c.column), 1, text);
      EXPECT_EQ(Cell(s, 1, "SzDSm"), c.net);
    }
    // The host is cleared for each case, so the first message is the one for the last typed time,
    // 13:75.
    EXPECT_EQ(Messages()[0], std::string(pd::kShiftTimeInvalid) + "13:75]");
    // The refused second break was marked until it was emptied.
    std::string note;
    // Emptying the cell has to take the mark away as well, not only let the text through.
    s.ReadCellMessage(Col(s, "SzP2O"), 1, note);
    EXPECT_EQ(note, "");
  });
}

TEST_F(ShiftTable, DuplicateIdentifiersCannotBeSaved) {
  WriteShifts({{{"SzISm", "R1"}}, {{"SzISm", "R2"}}, {{"SzISm", "R3"}}});
  struct Case {
    const char* second;
    const char* third;
    bool accepted;
  };
  // Row 1 keeps R1 from the file, so R1 typed in row 2 repeats it. 0 and empty text count as no
  // identifier and may stand in several rows.
  for (const Case& c : {Case{"R1", "R3", false}, Case{"0", "0", true}, Case{"", "", true}}) {
    SCOPED_TRACE(c.second);
    Open([&](cl::TSmenyZamKovraRoluj& s) {
      auto& g = *s.Form->Stringgrid;
      g.SetCells(Col(s, "SzISm"), 2, c.second);
      g.SetCells(Col(s, "SzISm"), 3, c.third);
      host->clear();
      bool accepted = !c.accepted;
      int col = 0, row = 0;
      s.CheckBeforeSave(&g, accepted, col, row);
      EXPECT_EQ(accepted, c.accepted);
      if (!c.accepted) {
        // The row reported is the first of the equal pair, row 1, not row 2 where the repeat was
        // typed.
        EXPECT_EQ(row, 1);
        ASSERT_EQ(Messages().size(), 1U);
        EXPECT_EQ(Messages()[0], "Duplicita ID směny...nesmí být stejné(už je ve sloupci použito).\n\rOpravte si.");
      }
    });
  }
}

// What the screen saves is what the file layer writes: 370-byte records,
// the identifier as a short string, times and lengths in hundredths, an
// unset break as 99.
TEST_F(ShiftTable, SavedRecordsAreTheFileLayersBytes) {
  WriteShifts({{{"SzISm", "R1"}, {"SzSOd", "6:00"}, {"SzSDo", "14:00"}}});
  // Set from inside the callback and checked after it, so the test also fails if the callback
  // never ran.
  bool edit_mode = false;
  Open([&](cl::TSmenyZamKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    edit_mode = s.Form->Edit.EditMode();
    auto& g = *s.Form->Stringgrid;
    // SetCells writes the text without any check, so the derived cells still belong to the old
    // times. The one CheckEditedCell call below works out the whole row anew.
    g.SetCells(Col(s, "SzISm"), 1, "N1");
    g.SetCells(Col(s, "SzSOd"), 1, "22:00");
    g.SetCells(Col(s, "SzSDo"), 1, " 6:00");
    g.SetCells(Col(s, "SzP1O"), 1, " 2:00");
    g.SetCells(Col(s, "SzP1D"), 1, " 2:30");
    std::string text = " 2:30", message;
    bool accepted = false;
    s.CheckEditedCell(Col(s, "SzP1D"), 1, true, message, accepted, "SzP1D", text, {}, {});
    EXPECT_TRUE(accepted) << message;
    // Cells set from code don't count as a user's change, so the flag is raised by hand and
    // closing the form saves the row.
    s.SetChangedFlag(true);
  });
  EXPECT_TRUE(edit_mode);
  // Any message at all is a failure: a valid row has to be saved without a question or a warning.
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  const std::vector<std::uint8_t> b = FileBytes();
  ASSERT_EQ(b.size(), 370U);
  // The length byte comes first and the characters follow it, so N1 takes bytes 0 to 2.
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 3), "N1");
  EXPECT_EQ(I32(b, 6), 2200);
  EXPECT_EQ(I32(b, 10), 600);
  // The break from 2:00 to 2:30 falls after midnight, inside a shift that began at 22:00. It is
  // stored as 200 and 230, and the net length below as 730.
  EXPECT_EQ(I32(b, 14), 200);
  EXPECT_EQ(I32(b, 18), 230);
  // Both ends of the second break are unset: 99 in hundredths is 9900.
  EXPECT_EQ(I32(b, 126), 9900);
  EXPECT_EQ(I32(b, 130), 9900);
  EXPECT_EQ(I32(b, 134), 730);
  EXPECT_EQ(I32(b, 138), 800);
  EXPECT_EQ(b[22], 1);
  EXPECT_EQ(b[23], 'N');
  EXPECT_EQ(I32(b, 163), 0);
  // The number at 163 takes four bytes, so the unused tail starts at 167 and has to be zero up to
  // byte 369.
  EXPECT_TRUE(std::all_of(b.begin() + 167, b.end(), [](std::uint8_t x) { return x == 0; }));
}

TEST_F(ShiftTable, AnUnreadableFileShowsNoForm) {
  std::filesystem::create_directories(path);  // a folder where the file should be
  cl::ShowShiftTable("W213T", false, "", nullptr, nullptr);
  EXPECT_EQ(cl::ShiftTableScreen(), nullptr);
  // No screen was created, so there is nothing to close and the call says so.
  EXPECT_FALSE(cl::CloseShiftTable());
  ASSERT_FALSE(Messages().empty());
  const std::string last = Messages().back();
  EXPECT_NE(last.find("Chyba při načítání dat do formuláře: \rTabulka směn zaměstnanců\r- formulář nebude spuštěn"),
            std::string::npos);
  // Removes the empty folder so that the path is free for a file again.
  std::filesystem::remove(path);
}

TEST_F(ShiftTable, OpensAsTableForm212) {
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  // The form number is 212 while the table code passed in the call is W213T; the opener is found
  // by the form number.
  const tv::TTableFormOpener* opener = tv::TableFormOpener(212);
  ASSERT_NE(opener, nullptr);
  std::string title;
  QTimer::singleShot(0, [&] {
    auto* s = cl::ShiftTableScreen();
    if (s == nullptr || !s->Form) return;
    title = s->Setup.Title;
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 212;
  call.table_code = "W213T";
  EXPECT_FALSE((*opener)(call));
  // Looks for the table title within the form's title, which may hold more text than that.
  EXPECT_NE(title.find(cl::kShiftTableTitle), std::string::npos);
}
