// The pages of the settlement offscreen: part I's totals and column 8a
// following the typed amounts, part II's rows written on saving part I,
// part II computed from the stored totals, page 1's lists, the question on
// closing and a save the record refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <cstdio>
#include <filesystem>
#include <string>

#include "filings/withholding/forms/PayerForm.h"
#include "filings/withholding/forms/F_SrazDanPrij.h"
#include "filings/withholding/forms/tests/withholding_forms_fixture.h"

namespace pel::filings::withholding {
namespace {

std::string Cell(int month, const char* column) {
  char b[40];
  std::snprintf(b, sizeof b, "ne_MesicSloupec_%02d_%s", month, column);
  return b;
}

class WithholdingPages : public testing::WithholdingFormsTest {
 protected:
  void SetUp() override {
    WithholdingFormsTest::SetUp();
    WriteSettlement(testing::Settlement());
    ASSERT_EQ(record.Load(), 0);
    ASSERT_EQ(record.OpenForWrite(""), 0);
  }
  void TearDown() override {
    record.CloseFile();
    WithholdingFormsTest::TearDown();
  }
  TSrazDanPrijVyuct_obj record;
};

TEST_F(WithholdingPages, PartOneKeepsTotalsAndColumn8aLive) {
  TF_VyuctSDPstr2 page(nullptr, record);
  page.show();
  Type(page, Cell(1, "1").c_str(), "100");
  Type(page, Cell(1, "7").c_str(), "30");
  EXPECT_EQ(Shown(page, Cell(1, "8a").c_str()), "70");
  EXPECT_EQ(Shown(page, Cell(1, "8").c_str()), "0");
  EXPECT_EQ(Shown(page, "ne_Suma1"), "100");
  EXPECT_EQ(Shown(page, "ne_Suma7"), "30");
  EXPECT_EQ(Shown(page, "ne_Suma8a"), "70");
  Type(page, Cell(2, "1").c_str(), "50");
  EXPECT_EQ(Shown(page, Cell(2, "8a").c_str()), "50");
  EXPECT_EQ(Shown(page, "ne_Suma1"), "150");
  EXPECT_EQ(Shown(page, "ne_Suma8a"), "120");
  EXPECT_TRUE(page.Modified());
  EXPECT_TRUE(Find<QAction>(page, "m_Ulozit")->isEnabled());
  // Nothing reaches the record before a save.
  EXPECT_EQ(record.MonthValue(1, 1), 0);
}

// Columns 2, 3, 6, 9 and 10 change only their own total.
TEST_F(WithholdingPages, OtherColumnsChangeOnlyTheirTotal) {
  for (int column : {2, 3, 6, 9, 10}) {
    SCOPED_TRACE(column);
    TF_VyuctSDPstr2 page(nullptr, record);
    const std::string c = std::to_string(column);
    Type(page, Cell(3, c.c_str()).c_str(), "40");
    Type(page, Cell(5, c.c_str()).c_str(), "2");
    EXPECT_EQ(Shown(page, ("ne_Suma" + c).c_str()), "42");
    EXPECT_EQ(Shown(page, Cell(3, "8a").c_str()), "0");
    EXPECT_EQ(Shown(page, "ne_Suma8a"), "0");
    for (int other : {1, 2, 3, 6, 7, 9, 10}) {
      if (other != column) {
        EXPECT_EQ(Shown(page, ("ne_Suma" + std::to_string(other)).c_str()), "0") << other;
      }
    }
  }
}

// The form's unused columns stay hidden under their panels.
TEST_F(WithholdingPages, UnusedColumnsAreCovered) {
  TF_VyuctSDPstr2 page(nullptr, record);
  page.show();
  for (const char* column : {"4", "5", "8"}) {
    EXPECT_FALSE(Find<QLineEdit>(page, Cell(1, column).c_str())->isVisible()) << column;
    QLabel* panel = Find<QLabel>(page, (std::string("pn_Neobsazeno_") + column).c_str());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->text(), "Neobsazeno");
  }
  EXPECT_TRUE(Find<QLineEdit>(page, Cell(1, "8a").c_str())->isReadOnly());
  EXPECT_TRUE(Find<QLineEdit>(page, "ne_Suma1")->isReadOnly());
}

// Saving part I with totals 1 = 500 and 10 = 700 writes part II's row 5 =
// 200 and row 3 = 0 into the file.
TEST_F(WithholdingPages, SavingPartOneWritesPartTwosRows) {
  record.SetInt(vd2::PartTwoRow(3), 9);
  {
    TF_VyuctSDPstr2 page(nullptr, record);
    Type(page, Cell(1, "1").c_str(), "300");
    Type(page, Cell(4, "1").c_str(), "200");
    Type(page, Cell(6, "10").c_str(), "700");
    Type(page, Cell(6, "7").c_str(), "25");
    Type(page, "se_cj_06_7", "12/2026");
    EXPECT_TRUE(page.Save());
    EXPECT_FALSE(page.Modified());
  }
  record.CloseFile();
  const Type_SrazDanPrijVyuct_obj s = Stored();
  EXPECT_EQ(s.TotalValue(1), 500);
  EXPECT_EQ(s.TotalValue(10), 700);
  EXPECT_EQ(s.Int(vd2::PartTwoRow(5)), 200);
  EXPECT_EQ(s.Int(vd2::PartTwoRow(3)), 0);
  EXPECT_EQ(s.Int(vd2::Column8a(6)), -25);
  EXPECT_EQ(s.Int(vd2::total_8a), 475);
  EXPECT_EQ(s.Text(vd2::Reference(6)), "12/2026");
}

// Part II takes its rows from the totals the record holds: an unsaved
// change of part I (closed with No) leaves it showing the old values.
TEST_F(WithholdingPages, PartTwoComputesFromTheStoredTotals) {
  record.SetMonthValue(1, 1, 500);
  record.SetMonthValue(1, 10, 800);
  ASSERT_TRUE(SumTwelveChecked(record, 1));
  ASSERT_TRUE(SumTwelveChecked(record, 10));
  {
    TF_VyuctSDPstr2 part1(nullptr, record);
    part1.show();
    Type(part1, Cell(2, "1").c_str(), "1000");
    dialogs->queue_answer(platform::Answer::No);
    Find<QAction>(part1, "m_Zavrit")->trigger();
    EXPECT_FALSE(part1.isVisible());
  }
  TF_VyuctSDPstr3 part2(nullptr, record);
  EXPECT_EQ(Shown(part2, "ne_II_1"), "500");
  EXPECT_EQ(Shown(part2, "ne_II_4"), "800");
  Type(part2, "ne_PocetPriloh", "2");
  EXPECT_EQ(Shown(part2, "ne_II_5"), "300");
  EXPECT_EQ(Shown(part2, "ne_II_3"), "0");
  EXPECT_TRUE(part2.Modified());
  Type(part2, "se_SestOsJmeno", "Eva");
  EXPECT_TRUE(part2.Save());
  record.CloseFile();
  const Type_SrazDanPrijVyuct_obj s = Stored();
  EXPECT_EQ(s.Int(vd2::annex_count), 2);
  EXPECT_EQ(s.Int(vd2::PartTwoRow(5)), 300);
  EXPECT_EQ(s.Text(vd2::sest_jmeno), "Eva");
  EXPECT_FALSE(Find<QLineEdit>(part2, "ne_II_3")->isVisibleTo(&part2));
}

// The question on closing a changed page: Storno keeps it open, No closes
// without writing, Yes writes.
TEST_F(WithholdingPages, ClosingAChangedPage) {
  struct Case {
    platform::Answer answer;
    bool closes;
    const char* stored;
  } cases[] = {{platform::Answer::Cancel, false, "12345678"},
               {platform::Answer::No, true, "12345678"},
               {platform::Answer::Yes, true, "87654321"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    {
      TF_VyuctSDPstr1 page(nullptr, record);
      page.show();
      Type(page, "se_01_DIC", "87654321");
      dialogs->clear();
      dialogs->queue_answer(c.answer);
      Find<QAction>(page, "m_Zavrit")->trigger();
      EXPECT_EQ(page.isVisible(), !c.closes);
      ASSERT_EQ(dialogs->entries().size(), 1u);
      EXPECT_EQ(dialogs->entries()[0].message.caption, "Dotaz");
      EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete uložit provedené změny?");
      // Ano, Ne and Storno, Ano the default.
      EXPECT_EQ(dialogs->entries()[0].buttons, platform::Buttons::YesNoCancel);
      EXPECT_EQ(dialogs->entries()[0].default_answer, platform::Answer::Yes);
    }
    record.CloseFile();
    EXPECT_EQ(Stored().Text(vd2::dic), c.stored);
    ASSERT_EQ(record.OpenForWrite(""), 0);
  }
}

// A month table whose total leaves 32 bits: the column message, the total
// shown as 0, the save refused and the page left open with its changes.
TEST_F(WithholdingPages, AnOverflowingColumnRefusesTheSave) {
  TF_VyuctSDPstr2 page(nullptr, record);
  page.show();
  Type(page, Cell(1, "2").c_str(), "2147483647");
  Type(page, Cell(2, "2").c_str(), "1");
  EXPECT_TRUE(dialogs->saw("Zkontrolujte prosím částky ve sloupci"));
  EXPECT_EQ(Shown(page, "ne_Suma2"), "0");
  dialogs->queue_answer(platform::Answer::Yes);
  Find<QAction>(page, "m_Zavrit")->trigger();
  EXPECT_TRUE(page.isVisible());
  EXPECT_TRUE(page.Modified());
  record.CloseFile();
  EXPECT_EQ(Stored().MonthValue(1, 2), 0);
}

// Column 8a of a month leaving 32 bits: the row message and 0 shown.
TEST_F(WithholdingPages, AnOverflowingRowShowsZeroAfterItsMessage) {
  TF_VyuctSDPstr2 page(nullptr, record);
  Type(page, Cell(4, "1").c_str(), "2147483647");
  EXPECT_EQ(Shown(page, Cell(4, "8a").c_str()), "2147483647");
  Type(page, Cell(4, "7").c_str(), "-1");
  EXPECT_TRUE(dialogs->saw("Zkontrolujte prosím částky v řádku (měsíci)"));
  EXPECT_EQ(Shown(page, Cell(4, "8a").c_str()), "0");
  EXPECT_EQ(Shown(page, "ne_Suma7"), "-1");
}

// Page 1 shows the codes of its lists and stores the chosen code.
TEST_F(WithholdingPages, PageOneListsStoreTheirCodes) {
  record.SetText(vd2::k_rozl, "A ");
  record.SetInt(vd2::c_pracufo, 2001);
  TF_VyuctSDPstr1 page(nullptr, record);
  const auto chosen = [&](const char* name) {
    return Find<QComboBox>(page, name)->currentText().toStdString();
  };
  EXPECT_EQ(chosen("cb_FUobvod"), "2000...HLAVNÍ MĚSTO PRAHA");
  EXPECT_EQ(chosen("cb_FUprac"), "2001...PRAHA 1");
  EXPECT_EQ(chosen("cb_DruhPrijmu"), "771...Právnická osoba");
  EXPECT_EQ(chosen("cb_01a_Vyuctovani"), "B...řádné");
  EXPECT_EQ(chosen("cb_01c_KodRozlisVyuct"), "A ");
  EXPECT_EQ(Shown(page, "de_ZdanObdobiOd"), "01.01.2026");
  QComboBox* office = Find<QComboBox>(page, "cb_FUobvod");
  office->setCurrentIndex(office->findText(QString::fromUtf8("3000...JIHOMORAVSKÝ KRAJ")));
  QComboBox* kind = Find<QComboBox>(page, "cb_01a_Vyuctovani");
  kind->setCurrentIndex(kind->findText(QString::fromUtf8("E...dodatečné-opravné")));
  QComboBox* code = Find<QComboBox>(page, "cb_01c_KodRozlisVyuct");
  code->setCurrentIndex(code->findText("GB"));
  Type(page, "de_05_Lhuta", "31.01.2027");
  EXPECT_TRUE(page.Save());
  record.CloseFile();
  const Type_SrazDanPrijVyuct_obj s = Stored();
  EXPECT_EQ(s.Int(vd2::c_ufo_cil), 3000);
  EXPECT_EQ(s.Text(vd2::dapdps_forma), "E");
  EXPECT_EQ(s.Text(vd2::k_rozl), "GB");
  EXPECT_EQ(s.Date(vd2::lh_odv), (core::TYPDATUM{31, 1, 2027}));
  EXPECT_EQ(s.Int(vd2::c_pracufo), 2001);
}

}  // namespace
}  // namespace pel::filings::withholding
