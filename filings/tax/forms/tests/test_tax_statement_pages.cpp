// The three edit pages of the statement of withheld tax, offscreen: the
// live sums and formulas of the month table, Part II lines 8 and 10, the
// fields of page 1 into the file, the close query and what a failed save
// leaves behind.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <memory>
#include <string>

#include "filings/tax/TaxStatement.h"
#include "filings/tax/forms/TaxStatementPages.h"
#include "filings/tax/tests/tax_test_files.h"
#include "ui/tests/qt_test_app.h"

namespace pel::filings::tax {
namespace {

using platform::Answer;

// A statement as the creation leaves it: a regular settlement.
Type_DanPrijVyuct_obj Regular() {
  Type_DanPrijVyuct_obj r;
  r.SetText(vd6::vdadpz_typ, "B");
  return r;
}

// The fixture of every page test below. A test writes a record with Open, works on a page built
// over the returned statement, and reads the result with Stored. The statement is declared before
// the page in each test, so it is destroyed after the page that was given a reference to it.
class TaxStatementPageTest : public testfiles::TaxFileTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    new_path_ = dir_.path() + "/RZ26NDPV.DTA";
    edited_path_ = dir_.path() + "/RZ26EDPV.DTA";
  }

  // The record written as the new file, loaded and opened for writing.
  std::unique_ptr<TDanPrijVyuct_obj> Open(const Type_DanPrijVyuct_obj& record) {
    {
      // The block ends the stream's life before the statement opens the same file.
      auto stream = TDanPrijVyuctStream::CreateForUpdate(new_path_, 1);
      EXPECT_TRUE(stream->WriteRecord(record));
    }
    auto statement = std::make_unique<TDanPrijVyuct_obj>(new_path_, edited_path_);
    EXPECT_EQ(statement->Load(), kTaxRead);
    // 0 means the file was gained for writing. When someone else holds it, the call returns 1 and
    // the text passed here is shown, as AFailedWriteKeepsThePageOpenAndModified checks.
    EXPECT_EQ(statement->OpenForWrite("Data zobrazíme pouze v režimu prohlížení"), 0);
    return statement;
  }

  // What the file holds now.
  Type_DanPrijVyuct_obj Stored() {
    // A separate object loads the file again, so a test sees what was written and not what its own
    // statement has in memory. It only loads and never asks for writing, so it can be used while
    // the statement from Open is still alive. The record is copied out because this object ends
    // with the function.
    TDanPrijVyuct_obj s(new_path_, edited_path_);
    EXPECT_EQ(s.Load(), kTaxRead);
    Type_DanPrijVyuct_obj copy;
    copy.CopyRecordFrom(s.RecordBuffer());
    return copy;
  }

  // Widgets are found by object name at run time. A misspelt name or a wrong widget type gives
  // null rather than a compile error, so the check prints the name.
  template <class T = QLineEdit>
  static T* Field(QWidget& page, const char* name) {
    T* w = page.findChild<T*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Replaces the whole content of a field the way a user would. With keys each character is an
  // edit of its own, so typing "100" takes the page through 1, 10 and 100 and its sums are worked
  // out on the way.
  static void Type(QWidget& page, const char* name, const QString& text) {
    QLineEdit* e = Field(page, name);
    e->selectAll();
    bool ascii = true;
    // One character outside ASCII is enough to send the whole text the other way.
    for (const QChar ch : text) ascii = ascii && ch.unicode() < 128;
    if (ascii) {
      QTest::keyClicks(e, text);
    } else {
      // The test library types only ASCII keys; the rest as one edit.
      e->setText(text);
      // setText emits textChanged but not textEdited, which Qt keeps for edits by the user, so the
      // signal is sent by hand.
      Q_EMIT e->textEdited(text);
    }
  }
  // For line edits only; the combo boxes are read through Field with their own type.
  static QString Shown(QWidget& page, const char* name) { return Field(page, name)->text(); }

  std::string new_path_, edited_path_;
};

// Adds nothing to the fixture. TEST_F uses the class name as the suite name, so each page gets its
// own group of tests.
class TaxStatementMonthTable : public TaxStatementPageTest {};

// Column 8 is column 4 plus column 5, and column 9 is column 1 less columns 3 and 8. For month 1
// that is 10 + 5 = 15 and 100 - 20 - 15 = 65, for month 2 it is 0 + 7 = 7 and 40 - 0 - 7 = 33.
TEST_F(TaxStatementMonthTable, TypedMonthValuesKeepTotalsAndFormulasUpToDate) {
  auto s = Open(Regular());
  TF_VyuctDPstr2 page(nullptr, *s);
  // Filling the fields from the record must not count as an edit.
  EXPECT_FALSE(page.IsModified());
  Type(page, "ne_MesicSloupec_01_1", "100");
  Type(page, "ne_MesicSloupec_01_3", "20");
  Type(page, "ne_MesicSloupec_01_4", "10");
  Type(page, "ne_MesicSloupec_01_5", "5");
  Type(page, "ne_MesicSloupec_02_1", "40");
  Type(page, "ne_MesicSloupec_02_5", "7");
  struct Case {
    const char* field;
    const char* value;
  };
  // The totals run over both months: 100 + 40 = 140 and 5 + 7 = 12. Total 8 is then 10 + 12 = 22,
  // and total 9 is 140 - 20 - 22 = 98.
  for (const Case& c : {Case{"ne_MesicSloupec_01_8", "15"}, Case{"ne_MesicSloupec_01_9", "65"},
                        Case{"ne_MesicSloupec_02_8", "7"}, Case{"ne_MesicSloupec_02_9", "33"},
                        Case{"ne_Suma1", "140"}, Case{"ne_Suma3", "20"}, Case{"ne_Suma4", "10"},
                        Case{"ne_Suma5", "12"},
                        // Totals of 8 and 9 come from the totals' formula.
                        Case{"ne_Suma8", "22"}, Case{"ne_Suma9", "98"}})
    EXPECT_EQ(Shown(page, c.field).toStdString(), c.value) << c.field;
  EXPECT_TRUE(page.IsModified());
  EXPECT_TRUE(page.findChild<QAction*>("m_Ulozit")->isEnabled());
  // None of the values passed through while typing may raise a message either.
  EXPECT_TRUE(host().entries().empty()) << host().texts();
}

// Columns 2, 10 and 11 take no part in the formulas, so editing them must leave columns 8 and 9
// alone. The stored 111 serves as a marker: the formula would give 500, so any needless
// recomputation shows at once.
TEST_F(TaxStatementMonthTable, ColumnsOutsideTheFormulaMoveOnlyTheirTotal) {
  Type_DanPrijVyuct_obj r;
  // A stored column 9 that disagrees with the formula.
  r.SetMonthValue(3, 1, 500);
  r.SetMonthValue(3, 9, 111);
  r.SetColumnSum(1, 500);
  r.SetColumnSum(9, 111);
  auto s = Open(r);
  TF_VyuctDPstr2 page(nullptr, *s);
  EXPECT_EQ(Shown(page, "ne_MesicSloupec_03_9"), "111") << "nothing is recomputed on opening";
  for (const char* name : {"ne_MesicSloupec_03_2", "ne_MesicSloupec_03_10", "ne_MesicSloupec_03_11"}) {
    Type(page, name, "9");
    EXPECT_EQ(Shown(page, "ne_MesicSloupec_03_9"), "111") << name;
    EXPECT_EQ(Shown(page, "ne_MesicSloupec_03_8"), "0") << name;
    EXPECT_EQ(Shown(page, "ne_Suma9"), "111") << name;
  }
  EXPECT_EQ(Shown(page, "ne_Suma2"), "9");
  EXPECT_EQ(Shown(page, "ne_Suma10"), "9");
  EXPECT_EQ(Shown(page, "ne_Suma11"), "9");
  // Column 1 is part of the formula, so this edit replaces the stored 111 by 600 - 0 - 0 = 600, in
  // the row and in the total.
  Type(page, "ne_MesicSloupec_03_1", "600");
  EXPECT_EQ(Shown(page, "ne_MesicSloupec_03_9"), "600");
  EXPECT_EQ(Shown(page, "ne_Suma9"), "600");
  // Column 3 is subtracted: 600 - 100 = 500.
  Type(page, "ne_MesicSloupec_03_3", "100");
  EXPECT_EQ(Shown(page, "ne_Suma3"), "100");
  EXPECT_EQ(Shown(page, "ne_MesicSloupec_03_9"), "500");
  EXPECT_EQ(Shown(page, "ne_Suma9"), "500");
}

TEST_F(TaxStatementMonthTable, AColumnTotalBeyondThirtyTwoBitsShowsZeroAndTheMessage) {
  Type_DanPrijVyuct_obj r;
  // The largest int in month 1, so that 1 in month 2 takes the total one past the range.
  r.SetMonthValue(1, 2, INT_MAX);
  auto s = Open(r);
  TF_VyuctDPstr2 page(nullptr, *s);
  Type(page, "ne_MesicSloupec_02_2", "1");
  EXPECT_EQ(Shown(page, "ne_Suma2"), "0");
  EXPECT_TRUE(host().saw("Zkontrolujte prosím částky ve sloupci")) << host().texts();
  // Without this the next check on messages could be met by one from the first half.
  host().clear();
  // The smallest int still fits column 9 while columns 3, 4 and 5 are empty. The 1 typed into
  // column 4 then asks for one less, which no longer fits. Both computed columns of the row show
  // 0, although column 8 alone would be 1 + 0 = 1.
  Type(page, "ne_MesicSloupec_02_1", "-2147483648");
  Type(page, "ne_MesicSloupec_02_4", "1");
  EXPECT_EQ(Shown(page, "ne_MesicSloupec_02_8"), "0");
  EXPECT_EQ(Shown(page, "ne_MesicSloupec_02_9"), "0");
  EXPECT_TRUE(host().saw("Zkontrolujte prosím částky v řádku (měsíci)")) << host().texts();
}

TEST_F(TaxStatementMonthTable, SavingWritesTheTableAndPartTwoLinesEvenWithoutPageThree) {
  Type_DanPrijVyuct_obj r;
  r.SetInt(vd6::kc_dpzii03, 3);
  r.SetInt(vd6::kc_dpzii04a, 2);
  auto s = Open(r);
  TF_VyuctDPstr2 page(nullptr, *s);
  Type(page, "ne_MesicSloupec_01_1", "100");
  Type(page, "ne_MesicSloupec_01_4", "10");
  Type(page, "ne_MesicSloupec_01_5", "5");
  Type(page, "ne_MesicSloupec_12_11", "50");
  // Set without textEdited, unlike the typed values; the text must reach the file all the same.
  Field(page, "se_cj_12_3")->setText("ČJ 15/2026");
  ASSERT_TRUE(page.SaveData()) << host().texts();
  EXPECT_FALSE(page.IsModified());
  EXPECT_FALSE(page.findChild<QAction*>("m_Ulozit")->isEnabled());
  const Type_DanPrijVyuct_obj f = Stored();
  EXPECT_EQ(f.MonthValue(1, 1), 100);
  // 100 less the 10 + 5 of column 8.
  EXPECT_EQ(f.MonthValue(1, 9), 85);
  EXPECT_EQ(f.ColumnSum(1), 100);
  EXPECT_EQ(f.ColumnSum(11), 50);
  EXPECT_EQ(f.MonthText(12), "ČJ 15/2026");
  // 100 - 10 + 3 - 5 + 2 and 50 - 90.
  EXPECT_EQ(f.Int(vd6::kc_dpzii08), 90);
  EXPECT_EQ(f.Int(vd6::kc_dpzii10), -40);
}

TEST_F(TaxStatementMonthTable, PartTwoLinesBeyondThirtyTwoBitsWriteNothing) {
  Type_DanPrijVyuct_obj r;
  r.SetInt(vd6::kc_dpzii03, INT_MAX);
  auto s = Open(r);
  TF_VyuctDPstr2 page(nullptr, *s);
  Type(page, "ne_MesicSloupec_01_1", "100");
  EXPECT_FALSE(page.SaveData());
  EXPECT_TRUE(host().saw("výsledek vzorce pro řádek 8 nebo 10")) << host().texts();
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(Stored().MonthValue(1, 1), 0);
  EXPECT_EQ(s->MonthValue(1, 1), 0) << "the record in memory keeps what the file holds";
}

// The fields of columns 6 and 7 still exist on the page, as Field finds them; they are hidden and
// a label stands in their place.
TEST_F(TaxStatementMonthTable, UnusedColumnsAreCoveredAndComputedOnesReadOnly) {
  auto s = Open(Regular());
  TF_VyuctDPstr2 page(nullptr, *s);
  for (const char* name : {"p_Neobsazeno_6", "p_Neobsazeno_7"})
    EXPECT_EQ(Field<QLabel>(page, name)->text(), "Neobsazeno");
  EXPECT_EQ(Field<QLabel>(page, "p_Sloupec8")->text(), "(sl. 4 + sl. 5)");
  EXPECT_TRUE(Field(page, "ne_MesicSloupec_05_6")->isHidden());
  EXPECT_TRUE(Field(page, "ne_MesicSloupec_05_7")->isHidden());
  for (const char* name : {"ne_MesicSloupec_05_8", "ne_MesicSloupec_05_9", "ne_Suma1", "ne_Suma9"})
    EXPECT_TRUE(Field(page, name)->isReadOnly()) << name;
  EXPECT_FALSE(Field(page, "ne_MesicSloupec_05_10")->isReadOnly());
}

class TaxStatementRecapitulation : public TaxStatementPageTest {};

TEST_F(TaxStatementRecapitulation, LinesEightAndTenFollowLinesThreeFiveAndTheAnnexCount) {
  Type_DanPrijVyuct_obj r;
  r.SetColumnSum(1, 1000);
  r.SetColumnSum(4, 100);
  r.SetColumnSum(5, 50);
  r.SetColumnSum(6, 7777);  // lines 6 and 7 never count
  r.SetColumnSum(7, 8888);
  r.SetColumnSum(11, 700);
  // The formulas would give 850 and -150, so 12 and 34 prove that opening the page computes
  // nothing.
  r.SetInt(vd6::kc_dpzii08, 12);  // stored values shown until something changes
  r.SetInt(vd6::kc_dpzii10, 34);
  auto s = Open(r);
  TF_VyuctDPstr3 page(nullptr, *s);
  EXPECT_EQ(Shown(page, "ne_II_1"), "1000");
  EXPECT_EQ(Shown(page, "ne_II_2"), "100");
  EXPECT_EQ(Shown(page, "ne_II_4"), "50");
  EXPECT_EQ(Shown(page, "ne_II_9"), "700");
  EXPECT_EQ(Shown(page, "ne_II_8"), "12");
  EXPECT_EQ(Shown(page, "ne_II_10"), "34");
  EXPECT_FALSE(page.IsModified());

  // The count sets off the recomputation but is not a term of it: 1000 - 100 - 50 = 850 and 700 -
  // 850 = -150.
  Type(page, "ne_PocetPriloh", "2");
  EXPECT_EQ(Shown(page, "ne_II_8"), "850");
  EXPECT_EQ(Shown(page, "ne_II_10"), "-150") << "less paid over than the recapitulation says";
  EXPECT_TRUE(page.IsModified());
  Type(page, "ne_II_3", "30");
  Type(page, "ne_II_5", "20");
  // 850 + 30 + 20 = 900, and 700 - 900 = -200.
  EXPECT_EQ(Shown(page, "ne_II_8"), "900");
  EXPECT_EQ(Shown(page, "ne_II_10"), "-200");
  ASSERT_TRUE(page.SaveData());
  const Type_DanPrijVyuct_obj f = Stored();
  EXPECT_EQ(f.Int(vd6::kc_dpzii03), 30);
  EXPECT_EQ(f.Int(vd6::kc_dpzii08), 900);
  EXPECT_EQ(f.Int(vd6::kc_dpzii10), -200);
  // The annex count, read through a field description built on the spot.
  EXPECT_EQ(f.Int(TTaxField{6130, "", 496, TaxFieldKind::Byte, 0}), 2);
  // Saving this page leaves the total of an unused column as it was.
  EXPECT_EQ(f.ColumnSum(6), 7777);
}

TEST_F(TaxStatementRecapitulation, UnusedLinesAreCoveredByPanels) {
  auto s = Open(Regular());
  TF_VyuctDPstr3 page(nullptr, *s);
  for (const char* name : {"p_Neobsazeno_6", "p_Neobsazeno_7"})
    EXPECT_EQ(Field<QLabel>(page, name)->text(), "Neobsazeno");
  EXPECT_TRUE(Field(page, "ne_II_6")->isHidden());
  EXPECT_TRUE(Field(page, "ne_II_7")->isHidden());
  for (const char* name : {"ne_II_1", "ne_II_8", "ne_II_9", "ne_II_10"})
    EXPECT_TRUE(Field(page, name)->isReadOnly()) << name;
}

TEST_F(TaxStatementRecapitulation, ContactPersonIsSaved) {
  auto s = Open(Regular());
  TF_VyuctDPstr3 page(nullptr, *s);
  // The surname goes through the setText branch of Type and the address through single keys, so
  // both ways of editing are followed into the file.
  Type(page, "se_SestOsPrijmeni", "Dvořáková");
  Type(page, "se_SestOsEmail", "mzdy@firma.example");
  ASSERT_TRUE(page.SaveData());
  EXPECT_EQ(Stored().Text(vd6::sest_prijmeni), "Dvořáková");
  EXPECT_EQ(Stored().Text(vd6::sest_email), "mzdy@firma.example");
}

class TaxStatementFirstPage : public TaxStatementPageTest {};

TEST_F(TaxStatementFirstPage, FieldsShowAndSaveTheirItems) {
  Type_DanPrijVyuct_obj r;
  r.SetInt(vd6::c_ufo_cil, 2000);
  r.SetText(vd6::vdadpz_typ, "D");
  r.SetText(vd6::k_rozl, "GB");
  r.SetDate(vd6::zdobd_od, core::TYPDATUM{1, 1, 2026});
  r.SetEmployees(12, 41);
  auto s = Open(r);
  TF_VyuctDPstr1 page(nullptr, *s);
  // Each code of this record is found in its list; a missing one would be told here.
  EXPECT_TRUE(host().entries().empty()) << host().texts();
  EXPECT_EQ(Field<QComboBox>(page, "cb_FUobvod")->currentText().toStdString(), "2000...HLAVNÍ MĚSTO PRAHA");
  EXPECT_EQ(Field<QComboBox>(page, "cb_01a_TypVyuctovani")->currentText().toStdString(), "D...dodatečné");
  EXPECT_EQ(Field<QComboBox>(page, "cb_01c_KodRozlisVyuct")->currentText(), "GB");
  EXPECT_EQ(Shown(page, "de_ZdanObdobiOd"), "01.01.2026");
  EXPECT_EQ(Shown(page, "ne_05_PocetZam_12"), "41");
  // The entries run from 0 to 12, so the index equals the month, and index 4 below is stored as
  // month 4.
  EXPECT_EQ(Field<QComboBox>(page, "cb_06_Mesic2")->count(), 13) << "the months offer 0 for an empty row";

  Type(page, "se_Prijmeni", "Nováková");
  Type(page, "ne_CisloPopisne", "1234");
  Type(page, "ne_05_PocetZam_3", "17");
  Type(page, "ne_06_Castka2", "2500");
  Type(page, "de_06_DatumZadosti2", "15.03.2026");
  auto* month = Field<QComboBox>(page, "cb_06_Mesic2");
  month->setCurrentIndex(4);
  auto* code = Field<QComboBox>(page, "cb_01c_KodRozlisVyuct");
  code->setCurrentIndex(1);
  ASSERT_TRUE(page.SaveData()) << host().texts();
  const Type_DanPrijVyuct_obj f = Stored();
  EXPECT_EQ(f.Text(vd6::prijmeni), "Nováková");
  EXPECT_EQ(f.Int(vd6::c_pop), 1234);
  EXPECT_EQ(f.Employees(3), 17);
  // A field nobody touched is saved with the value it was loaded with.
  EXPECT_EQ(f.Employees(12), 41);
  EXPECT_EQ(f.RefundRow(2).Refunded, 2500);
  EXPECT_EQ(f.RefundRow(2).Month, 4);
  // The parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(f.RefundRow(2).RequestDate, (core::TYPDATUM{15, 3, 2026}));
  EXPECT_EQ(f.Int(vd6::c_ufo_cil), 2000);
  EXPECT_EQ(f.Text(vd6::vdadpz_typ), "D");
}

TEST_F(TaxStatementFirstPage, ACodeMissingFromItsListIsToldAndKept) {
  Type_DanPrijVyuct_obj r = Regular();
  r.SetInt(vd6::c_ufo_cil, 9900);
  auto s = Open(r);
  TF_VyuctDPstr1 page(nullptr, *s);
  EXPECT_TRUE(host().saw("není hodnota: \"9900\"")) << host().texts();
  // No entry is selected, so a save that simply took the code from the box would lose 9900. The
  // edit of another field below makes the page worth saving, and the stored code must survive it.
  EXPECT_EQ(Field<QComboBox>(page, "cb_FUobvod")->currentIndex(), -1);
  Type(page, "se_Jmeno", "Jana");
  ASSERT_TRUE(page.SaveData());
  EXPECT_EQ(Stored().Int(vd6::c_ufo_cil), 9900);
}

// One bad field stops the whole save. The valid first name typed before it must reach neither the
// record in memory nor the file.
TEST_F(TaxStatementFirstPage, AValueItsFieldCannotHoldIsRefusedAndNothingStored) {
  auto s = Open(Regular());
  TF_VyuctDPstr1 page(nullptr, *s);
  Type(page, "se_Jmeno", "Jana");
  // A day that does not exist. setText is not checked by a field's validator, so the date is
  // certain to reach SaveData.
  Field(page, "de_01d_Datum")->setText("31.02.2026");
  EXPECT_FALSE(page.SaveData());
  EXPECT_TRUE(host().saw("Chybné datum: 31.02.2026")) << host().texts();
  EXPECT_TRUE(page.IsModified());
  EXPECT_EQ(s->Text(vd6::jmeno), "");
  EXPECT_EQ(Stored().Text(vd6::jmeno), "");
}

// The close query shared by the pages.
class TaxStatementPageClosing : public TaxStatementPageTest {};

TEST_F(TaxStatementPageClosing, AnUntouchedPageClosesWithoutAQuestion) {
  auto s = Open(Regular());
  TF_VyuctDPstr3 page(nullptr, *s);
  EXPECT_TRUE(page.FormCloseQuery());
  EXPECT_TRUE(host().entries().empty()) << host().texts();
}

// Cancel keeps the page open with its edits. No closes it, stores nothing and leaves it marked as
// modified. Yes saves first, and only this answer clears the mark.
TEST_F(TaxStatementPageClosing, TheAnswersDecideWhatHappensToTheEdits) {
  struct Case {
    Answer answer;
    bool closes;
    const char* stored;
    bool modified_after;
  };
  for (const Case& c : {Case{Answer::Cancel, false, "", true}, Case{Answer::No, true, "", true},
                        Case{Answer::Yes, true, "Petr", false}}) {
    host().clear();
    // Writes the file afresh in each round, so a name saved by one answer cannot be taken for the
    // result of another.
    auto s = Open(Regular());
    TF_VyuctDPstr1 page(nullptr, *s);
    Type(page, "se_Jmeno", "Petr");
    // Queued before the query, which takes its answer during the call.
    host().queue_answer(c.answer);
    EXPECT_EQ(page.FormCloseQuery(), c.closes) << static_cast<int>(c.answer);
    // An assertion that stops the test, because the checks below index the first entry.
    ASSERT_EQ(host().entries().size(), 1u) << host().texts() << static_cast<int>(c.answer);
    EXPECT_EQ(host().entries()[0].message.caption, "Dotaz");
    EXPECT_EQ(host().entries()[0].message.text, kTaxPageSaveQuestion);
    EXPECT_EQ(host().entries()[0].buttons, platform::Buttons::YesNoCancel);
    EXPECT_EQ(Stored().Text(vd6::jmeno), c.stored);
    EXPECT_EQ(s->Text(vd6::jmeno), c.stored) << "the record in memory";
    EXPECT_EQ(page.IsModified(), c.modified_after);
    if (!c.closes) {
      EXPECT_EQ(Shown(page, "se_Jmeno"), "Petr") << "the edits stay on the page";
    }
  }
}

// The answer is Yes, but the save fails, so the query must refuse to close. The first statement
// has to stay alive through the test, since it is what keeps the second from writing.
TEST_F(TaxStatementPageClosing, AFailedWriteKeepsThePageOpenAndModified) {
  // Another user holds the file: the statement is read for viewing only.
  auto s = Open(Regular());
  TDanPrijVyuct_obj second(new_path_, edited_path_);
  ASSERT_EQ(second.Load(), kTaxRead);
  ASSERT_EQ(second.OpenForWrite("Data zobrazíme pouze v režimu prohlížení"), 1);
  EXPECT_TRUE(host().saw("Data zobrazíme pouze v režimu prohlížení")) << host().texts();
  host().clear();
  TF_VyuctDPstr1 page(nullptr, second);
  Type(page, "se_Jmeno", "Petr");
  host().queue_answer(Answer::Yes);
  EXPECT_FALSE(page.FormCloseQuery());
  EXPECT_TRUE(page.IsModified());
  EXPECT_TRUE(page.findChild<QAction*>("m_Ulozit")->isEnabled());
  // The failed save must not leave the typed name in memory either.
  EXPECT_EQ(second.Text(vd6::jmeno), "");
  EXPECT_EQ(Stored().Text(vd6::jmeno), "");
}

TEST(TaxStatementPageScrolling, PositionsGiveThePanelEdge) {
  struct Case {
    int position, picture, visible, top;
  };
  // At position 100 the picture's lower edge ends 4 past the visible height: -396 + 886 = 490
  // against 486. Position 50 is 49 of the 99 steps, and 396 * 49 / 99 = 196. A picture smaller
  // than the view moves down instead, as 104 + 400 = 504 against 500.
  for (const Case& c : {Case{1, 886, 486, 0}, Case{50, 886, 486, -196}, Case{100, 886, 486, -396},
                        Case{100, 400, 500, 104}})
    EXPECT_EQ(TaxPageTopForScroll(c.position, c.picture, c.visible), c.top) << c.position;
  struct Offset {
    int position, picture, visible, divisor, far, edge, left_at;
  };
  // The edge moves by the hidden width times position / divisor: 353 * 25 / 50 = 176.5, expected
  // as -177. From the position "far" on, 20 more is added: 300 * 24 / 30 = 240 below it, but 300 *
  // 25 / 30 + 20 = 270 at it. Position 1 gives 0. A picture narrower than the view stays at 0 and
  // the position goes back to 1.
  for (const Offset& c : {Offset{1, 753, 400, 50, 40, 0, 1}, Offset{25, 753, 400, 50, 40, -177, 25},
                          Offset{40, 753, 400, 50, 40, -302, 40}, Offset{30, 300, 400, 50, 40, 0, 1},
                          Offset{24, 1100, 800, 30, 25, -240, 24}, Offset{25, 1100, 800, 30, 25, -270, 25}}) {
    const TTaxPageOffset o = TaxPage2Offset(c.position, c.picture, c.visible, c.divisor, c.far);
    EXPECT_EQ(o.edge, c.edge) << c.position << "/" << c.divisor;
    EXPECT_EQ(o.position, c.left_at) << c.position << "/" << c.divisor;
  }
}

}  // namespace
}  // namespace pel::filings::tax
