// The wage assessment letters' list screen (form 177) over written letter
// files and its letter form: which file is read, which letters are listed
// and printed, a saved change moving the letters to the edited file when
// the list closes, and what the form lets the user change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "params/company/TParam.h"
#include "payrolldata/certificates/certificate_files.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "reports/leavercertprint/tests/leaver_certificate_fixture.h"
#include "reports/wageletters/WageLetterPrint.h"
#include "reports/wagelettersforms/WageLetterForm.h"
#include "reports/wagelettersforms/WageLetterList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::wagelettersforms {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Ids = std::vector<std::int32_t>;

// Returns a reference into the current context, so what a test assigns here is what the screen
// finds when it asks for its openers.
TWageLetterFormOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TWageLetterFormOpeners>(); }

// One letter to be written to a file. The numbers in rows_used are the options switched on in it;
// left out, none is.
struct Letter {
  std::int32_t id;
  std::int32_t base_wage;
  std::vector<int> rows_used{};
};

// Fixture for the list screen and, through the class derived from it, for the letter form. The row
// choice and the print are replaced by functions that use the members choice and printed, so a
// test sets choice, calls Open and then looks at printed.
class WageLetterScreens : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                        {.id = 12, .oscis = 102, .name = "DVOŘÁK PETR", .pracstav = 30}},
                       12);
    // With the three files gone, a test finds just the letter files it writes itself.
    for (const char* f : {"MZ_EMZVYM.DTA", "MZ_NMZVYM.DTA", "MZ_MZVYMPAR.DTA"}) fs::remove(File(f));
    tableview::ClearTableFormOpeners();
    RegisterWageAssessmentForms();
    // The member is read when the screen asks, not when the function is set, so a test can change
    // choice between two openings. The index list passed over is not looked at.
    Openers().choose_rows = [this](const std::vector<std::string>&, int) { return choice; };
    // The ids are copied during the call because the screen goes back to its own index list after
    // the print, when the chosen letters can no longer be read as the current ones.
    Openers().print_letters = [this](tableview::TExtTableIndexFilter*, pd::TExtObjectListMzdVym& letters) {
      core::TExtObjectList* chosen = letters.GetIndexList(letters.PrectiIndexOL());
      Ids ids;
      for (int i = 0; i < chosen->Count(); ++i) ids.push_back(static_cast<pd::Type_MzdVym_obj*>(chosen->Items(i))->EmployeeId());
      printed.push_back(ids);
      return true;
    };
  }
  void TearDown() override {
    // The replaced functions hold this fixture or locals of a test by reference, so they are
    // dropped before those objects can be used after their end.
    Openers() = {};
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }
  static std::string File(const char* name) { return pd::PeriodFilePath({}, name); }
  // The label record, then one letter per record.
  static void WriteLetters(const char* name, const std::vector<Letter>& letters) {
    // The label is a record of zero bytes with the same length as a letter record, so the first
    // letter begins at one record length.
    std::string bytes(pd::kMzdVymFileRecordLength, '\0');
    for (const Letter& l : letters) {
      pd::Type_MzdVym_obj r;
      r.SetEmployeeId(l.id);
      r.SetBaseWage(l.base_wage);
      for (const int n : l.rows_used) r.SetOption(n, true);
      // The letter's data is copied to the start of a zero-filled record; what is left up to the
      // file's record length stays zero.
      std::string rec(pd::kMzdVymFileRecordLength, '\0');
      std::copy(r.Record().begin(), r.Record().end(), rec.begin());
      bytes += rec;
    }
    // Opening for output replaces an older file of the same name, and the temporary stream closes
    // at the end of the statement, so the file is complete before a screen reads it.
    std::ofstream(File(name), std::ios::binary) << bytes;
  }
  // Reads the file as plain bytes, so the check does not lean on the list's own loading. The order
  // is that of the file, and a missing file gives an empty result.
  static std::vector<std::int32_t> BaseWagesIn(const char* name) {
    pd::TExtObjectListMzdVym list;
    list.SetFileName(File(name));
    std::vector<std::int32_t> out;
    std::ifstream in(File(name), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // Starts past the label and stops before an incomplete record. With two letters and record
    // length L the file has 3L bytes: at takes L and 2L, while 3L would need 4L bytes.
    for (std::size_t at = pd::kMzdVymFileRecordLength; at + pd::kMzdVymFileRecordLength <= all.size();
         at += pd::kMzdVymFileRecordLength) {
      pd::Type_MzdVym_obj r;
      // Only the data part belongs to the letter object; the padding behind it is skipped.
      std::copy(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + pd::kMzdVymDataLength),
                r.Record().begin());
      out.push_back(r.BaseWage());
    }
    return out;
  }
  // Opens form 177 and runs `during` on the screen before it closes.
  void Open(const std::function<void(TMzdVymKovraRoluj&)>& during) {
    // Queued before the opener is called, so it fires inside the screen's event loop. Closing the
    // form at the end lets the opener return, and checks placed after Open therefore see the files
    // as the closed list left them.
    QTimer::singleShot(0, [&] {
      TMzdVymKovraRoluj* s = WageAssessmentListScreen();
      if (s == nullptr || !s->Form) return;
      // Nothing here sets it back to false, so a test that opens the screen more than once resets
      // it before the opening it wants to check.
      opened = true;
      if (during) during(*s);
      s->Form->close();
    });
    const tableview::TTableFormOpener* opener = tableview::TableFormOpener(kLetterListForm);
    ASSERT_NE(opener, nullptr);
    tableview::TTableFormCall call;
    call.form = kLetterListForm;
    call.table_code = "W178T";
    EXPECT_FALSE((*opener)(call));
  }
  // Grid row 0 and column 0 are left out, so index 1 of a row is "Os.Číslo" and index 3 is "ID
  // Zam.".
  static std::vector<std::vector<std::string>> Cells(TMzdVymKovraRoluj& s) {
    std::vector<std::vector<std::string>> out;
    auto& g = *s.Form->Stringgrid;
    for (int r = 1; r <= s.GetDataRowCount(); ++r) {
      out.emplace_back();
      for (int c = 1; c < g.ColCount(); ++c) out.back().push_back(g.GetCells(c, r));
    }
    return out;
  }

  int choice = 0;
  bool opened = false;
  // One entry per print run, so a print that never ran (no entry) differs from a print of no
  // letters (one empty entry).
  std::vector<Ids> printed;
};

// In the first case three letters are written and two are shown, since 99 is not on the master
// list. In the second the edited file holds a letter for 11 alone and 12 disappears, which shows
// that the two files are not merged.
TEST_F(WageLetterScreens, TheEditedFileIsReadWhenThereIsOneAndOnlyListedEmployeesLetters) {
  const struct Case {
    const char* name;
    bool edited;
    std::vector<std::int32_t> ids_shown;
  } cases[] = {{"created only", false, {11, 12}}, {"created and edited", true, {11}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // letter 99 has no employee on the master list; 12 has work status 30
    WriteLetters("MZ_EMZVYM.DTA", {{11, 20000}, {99, 1}, {12, 21000}});
    if (c.edited) WriteLetters("MZ_NMZVYM.DTA", {{11, 25000}});
    std::vector<std::vector<std::string>> cells;
    opened = false;
    Open([&](TMzdVymKovraRoluj& s) { cells = Cells(s); });
    ASSERT_TRUE(opened);
    ASSERT_EQ(cells.size(), c.ids_shown.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
      EXPECT_EQ(cells[i][3], std::to_string(c.ids_shown[i]));  // "ID Zam."
      // The master records pair id 11 with 101 and id 12 with 102, hence 90 + id.
      EXPECT_EQ(cells[i][1], std::to_string(90 + c.ids_shown[i]));  // "Os.Číslo"
    }
    // only looking moves nothing
    EXPECT_TRUE(fs::exists(File("MZ_EMZVYM.DTA")));
    EXPECT_EQ(fs::exists(File("MZ_NMZVYM.DTA")), c.edited);
    // The next case must begin without an edited file unless it writes one.
    fs::remove(File("MZ_NMZVYM.DTA"));
  }
}

// The letter form is replaced by one that is built on the same letter and list, never shown, and
// saved at once. Its save is what makes the list move the file on closing; the first test covers
// closing without a save.
TEST_F(WageLetterScreens, ASavedChangeMovesTheLettersToTheEditedFileWhenTheListCloses) {
  WriteLetters("MZ_EMZVYM.DTA", {{11, 20000, {1}}, {12, 21000}});
  bool saved = false;
  Openers().open_letter_form = [&](pd::TExtObjectListMzdVym& letters, pd::Type_MzdVym_obj& letter) {
    TF_MzVym form(nullptr, letter, letters);
    form.e_ZaklMzda->setText("23500");
    saved = form.Save();
  };
  Open([&](TMzdVymKovraRoluj& s) {
    // Action 1 takes the current row, so row 1, the letter of employee 11, is made current first.
    s.Form->Stringgrid->SetRow(1);
    s.ExecuteAction(1);
    // the list still reads the created file until it closes
    EXPECT_TRUE(fs::exists(File("MZ_EMZVYM.DTA")));
  });
  ASSERT_TRUE(opened);
  EXPECT_TRUE(saved) << dialogs->texts();
  EXPECT_FALSE(fs::exists(File("MZ_EMZVYM.DTA")));
  ASSERT_TRUE(fs::exists(File("MZ_NMZVYM.DTA")));
  // The whole list is carried over: 11 has the new wage and 12, which nobody opened, keeps 21000.
  EXPECT_EQ(BaseWagesIn("MZ_NMZVYM.DTA"), (std::vector<std::int32_t>{23500, 21000}));
}

// The choice numbers are those of GetExportData. A choice that matches no row warns and does not
// print, while -1, the closed dialog, does neither.
TEST_F(WageLetterScreens, PrintingTakesTheChosenLettersOrWarnsOfAnEmptyChoice) {
  WriteLetters("MZ_EMZVYM.DTA", {{11, 20000}, {12, 21000}});
  const struct Case {
    int choice;
    std::vector<Ids> printed;
    bool warned;
  } cases[] = {
      {0, {{11, 12}}, false},
      {2, {{12}}, false},  // the current row
      {3, {}, true},       // nothing checked
      {-1, {}, false},     // the choice closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    choice = c.choice;
    printed.clear();
    dialogs->clear();
    // The two starting values differ, so the comparison below fails if the screen never came up.
    int current_after = -2, current_before = -1;
    Open([&](TMzdVymKovraRoluj& s) {
      // Makes the letter of employee 12 current, which is why choice 2 prints {12} and not the
      // first row.
      s.Form->Stringgrid->SetRow(2);
      current_before = s.Letters().PrectiIndexOL();
      s.ExecuteAction(2);
      current_after = s.Letters().PrectiIndexOL();
    });
    EXPECT_EQ(printed, c.printed);
    EXPECT_EQ(dialogs->saw("Výběru neodpovídají žádné položky."), c.warned);
    EXPECT_EQ(current_after, current_before);  // the list's own index list again
  }
  // Without a print the user is told so, and the list is as it was.
  Openers().print_letters = [](tableview::TExtTableIndexFilter*, pd::TExtObjectListMzdVym&) { return false; };
  // The last case left -1, with which the screen would stop before it asked for a print.
  choice = 0;
  dialogs->clear();
  Open([&](TMzdVymKovraRoluj& s) { s.ExecuteAction(2); });
  EXPECT_TRUE(dialogs->saw("Tisk mzdových výměrů není k dispozici.")) << dialogs->texts();
}

// The print the screen runs unless replaced: a page per chosen letter in
// the grid's order, each with its own employee's base wage.
TEST_F(WageLetterScreens, ThePrintGivesOnePagePerChosenRowInGridOrder) {
  // An unset function brings back the screen's own print; the fixture had replaced it.
  Openers().print_letters = nullptr;
  WriteLetters("MZ_EMZVYM.DTA", {{11, 20000}, {12, 21000}});
  const struct Case {
    int choice;
    std::vector<const char*> wages;
  } cases[] = {{0, {"20 000 Kč", "21 000 Kč"}}, {2, {"21 000 Kč"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    choice = c.choice;
    leavercerttest::PrintOutputs host;
    {
      // The host takes the report output just for this block. It is declared outside, so its pages
      // can still be read after the screen has closed.
      reportengine::ScopedReportHost scope(&host);
      Open([&](TMzdVymKovraRoluj& s) {
        s.Form->Stringgrid->SetRow(2);
        s.ExecuteAction(2);
      });
    }
    // The outer count is print runs and the inner one pages: choice 0 gives one run of two pages,
    // choice 2 one run of one page.
    ASSERT_EQ(host.pages.size(), 1u) << dialogs->texts();
    ASSERT_EQ(host.pages[0].size(), c.wages.size());
    for (std::size_t i = 0; i < c.wages.size(); ++i) {
      EXPECT_TRUE(testsupport::PageHas(host.pages[0][i], "Mzdový výměr"));
      EXPECT_TRUE(testsupport::PageHas(host.pages[0][i], c.wages[i])) << c.wages[i];
    }
  }
}

class WageLetterForm : public WageLetterScreens {
 protected:
  // Sets the company parameter that the form's variant follows. The value stays until it is set
  // again, so a test sets it before it builds the form.
  void Variant(int code) { ASSERT_TRUE(params::CompanyParams().SetItemByKey("P018", std::to_string(code))); }
};

// Whether the letter is linked to an employee record decides the mode: linked it is an employee's
// letter, unlinked the parameter letter. Option 1 is on and option 3 off, so row 1 is open in both
// modes, while row 3 opens only in the parameter letter. The logo needs both the parameter letter
// and variant 56; the attorney box follows the variant alone.
TEST_F(WageLetterForm, RowsLogoAndPositionAreChosenOnlyInTheParameterLetter) {
  master::Type_Kmen_obj employee;
  const struct Case {
    const char* name;
    bool linked;
    int variant;
    bool row3_open, rows_choosable, logo_open, attorney_shown, position_open;
  } cases[] = {
      {"letter, logo variant", true, 56, false, false, false, true, false},
      {"letter, other company", true, 12, false, false, false, false, false},
      {"parameter letter, logo variant", false, 56, true, true, true, true, true},
      {"parameter letter, other company", false, 12, true, true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Variant(c.variant);
    pd::TExtObjectListMzdVym letters;
    pd::Type_MzdVym_obj letter;
    letter.SetOption(1, true);
    if (c.linked) letter.SetLinkedRecord(&employee);
    TF_MzVym form(nullptr, letter, letters);
    EXPECT_EQ(form.ParameterMode(), !c.linked);
    EXPECT_TRUE(form.findChild<QLineEdit*>("De_Text1")->isEnabled());
    EXPECT_EQ(form.findChild<QLineEdit*>("De_Text3")->isEnabled(), c.row3_open);
    EXPECT_EQ(form.findChild<QLineEdit*>("De_Castka3")->isEnabled(), c.row3_open);
    EXPECT_EQ(form.findChild<QCheckBox*>("chb_text3")->isEnabled(), c.rows_choosable);
    EXPECT_EQ(form.findChild<QComboBox*>("Cb_Logo")->isEnabled(), c.logo_open);
    // The form is never shown, so isVisible would be false for each widget; isHidden tells whether
    // the widget itself was hidden.
    EXPECT_EQ(!form.findChild<QCheckBox*>("Chb_PlnaMoc")->isHidden(), c.attorney_shown);
    EXPECT_EQ(form.findChild<QLineEdit*>("DE_PoziceCastek")->isEnabled(), c.position_open);
    EXPECT_FALSE(form.findChild<QPushButton*>("m_Ulozit")->isEnabled());
    EXPECT_FALSE(form.Changed());
  }
}

// Each case types a pay day, presses Escape and answers the question: Cancel keeps the form open,
// No closes it, and the letter keeps pay day 0 both times. The second half saves through a new
// form on the same letter.
TEST_F(WageLetterForm, EscapeAsksBeforeLosingAChangeAndARefusedPayDayIsNotStored) {
  Variant(12);
  WriteLetters("MZ_MZVYMPAR.DTA", {{-1, 0}});
  pd::TExtObjectListMzdVym letters;
  ASSERT_EQ(letters.LoadTemplates(), core::LoadResult::Loaded);
  pd::Type_MzdVym_obj& letter = *letters.GetItem(0);
  const struct Case {
    platform::Answer answer;
    bool stays_open;
  } cases[] = {{platform::Answer::Cancel, true}, {platform::Answer::No, false}};
  for (const Case& c : cases) {
    TF_MzVym form(nullptr, letter, letters);
    form.show();
    form.De_PlatbaDoDne->setText("15");
    // setText alone does not emit textEdited, the signal of a user's typing, so it is emitted by
    // hand to make the form notice the change.
    form.De_PlatbaDoDne->textEdited("15");
    EXPECT_TRUE(form.findChild<QPushButton*>("m_Ulozit")->isEnabled());
    dialogs->clear();
    // The answer has to be queued before the key is sent, because the question is asked while
    // sendEvent is running.
    dialogs->queue_answer(c.answer);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(dialogs->saw("Chcete uložit provedené změny?"));
    EXPECT_EQ(form.isVisible(), c.stays_open);
    EXPECT_EQ(letter.PayDay(), 0);  // nothing saved either way
  }
  TF_MzVym form(nullptr, letter, letters);
  // 32 is past the last possible day of a month: Save returns false and the message names the
  // field. 31, the highest day, is accepted below.
  form.De_PlatbaDoDne->setText("32");
  dialogs->clear();
  EXPECT_FALSE(form.Save());
  EXPECT_TRUE(dialogs->saw("Výplata do dne"));
  form.De_PlatbaDoDne->setText("31");
  form.DE_PoziceCastek->setText("120");
  EXPECT_TRUE(form.Save()) << dialogs->texts();
  // A second list reads the file again, so the checks see what was stored and not the object the
  // form changed.
  pd::TExtObjectListMzdVym again;
  ASSERT_EQ(again.LoadTemplates(), core::LoadResult::Loaded);
  EXPECT_EQ(again.GetItem(0)->PayDay(), 31);
  EXPECT_EQ(again.GetItem(0)->AmountPosition(), 120);
  EXPECT_EQ(again.GetItem(0)->Logo(), 0);
}

}  // namespace
}  // namespace pel::reports::wagelettersforms
