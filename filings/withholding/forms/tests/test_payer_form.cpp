// The payer form of both employer settlements, offscreen: what it shows of
// each record, what a save writes, the taxpayer type fixing the kind of
// income at once, the question on closing, a record held by another user
// and a write the record refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>

#include "filings/tax/TaxStatement.h"
#include "filings/withholding/forms/PayerForm.h"
#include "filings/withholding/forms/tests/withholding_forms_fixture.h"

namespace pel::filings::withholding {
namespace {

class WithholdingPayerForm : public testing::WithholdingFormsTest {
 protected:
  static void Choose(QWidget& form, const char* name, const char* code) {
    QComboBox* combo = Find<QComboBox>(form, name);
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < combo->count(); ++i)
      if (CodeOfEntry(combo->itemText(i).toStdString()) == code) {
        combo->setCurrentIndex(i);
        return;
      }
    FAIL() << code;
  }
  static std::string ChosenCode(QWidget& form, const char* name) {
    QComboBox* combo = Find<QComboBox>(form, name);
    return combo ? CodeOfEntry(combo->currentText().toStdString()) : std::string();
  }
};

// Both records show the same controls and take the same edits back into
// their own files: code 1 reaches the dependent-activity statement through
// the withholding item numbers.
TEST_F(WithholdingPayerForm, ShowsAndSavesEitherSettlement) {
  // The dependent-activity statement with the same payer.
  {
    tax::Type_DanPrijVyuct_obj d;
    d.SetText(tax::vd6::dic, "12345678");
    d.SetText(tax::vd6::typ_ds, "P");
    d.SetText(tax::vd6::zkrobchjm, "Zkušební firma s.r.o.");
    d.SetInt(tax::vd6::c_pop, 12);
    d.SetText(tax::vd6::zast_typ, "-");
    d.SetText(tax::vd6::zast_kod, "--");
    const std::string path = base::StartParams().GetRz26NdpvFilePath();
    std::filesystem::remove(base::StartParams().GetRz26EdpvFilePath());
    auto stream = tax::TDanPrijVyuctStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(stream->WriteRecord(d));
  }
  WriteSettlement(testing::Settlement());
  for (int code : {1, 2}) {
    SCOPED_TRACE(code);
    tax::TDanPrijVyuct_obj dependent;
    TSrazDanPrijVyuct_obj withholding;
    std::unique_ptr<TPayerRecord> payer;
    if (code == 1) {
      ASSERT_EQ(dependent.Load(), 0);
      ASSERT_EQ(dependent.OpenForWrite(""), 0);
      payer = DependentActivityPayer(dependent);
    } else {
      ASSERT_EQ(withholding.Load(), 0);
      ASSERT_EQ(withholding.OpenForWrite(""), 0);
      payer = WithholdingPayer(withholding);
    }
    {
      TF_OPlatci form(nullptr, payer.get(), code);
      form.show();
      EXPECT_EQ(Shown(form, "se_01_DIC"), "12345678");
      EXPECT_EQ(Shown(form, "se_NazevPravnicke"), QString::fromUtf8("Zkušební firma s.r.o."));
      EXPECT_EQ(Shown(form, "ne_CisloPopisne"), "12");
      EXPECT_EQ(ChosenCode(form, "cb_TypDanSubjektu"), "P");
      EXPECT_EQ(ChosenCode(form, "cb_ZastKod"), "--");
      EXPECT_FALSE(form.Modified());
      EXPECT_FALSE(Find<QAction>(form, "m_Ulozit")->isEnabled());
      Type(form, "se_SestOsPrijmeni", QString::fromUtf8("Malá"));
      Type(form, "ne_CisloPopisne", "345");
      Type(form, "de_ZastDatumNarozeni", "02.03.1970");
      Choose(form, "cb_ZastKod", "4b");
      Choose(form, "cb_ZastTyp", "F");
      EXPECT_TRUE(form.Modified());
      EXPECT_TRUE(Find<QAction>(form, "m_Ulozit")->isEnabled());
      EXPECT_TRUE(form.Save());
      EXPECT_FALSE(form.Modified());
    }
    if (code == 1) {
      dependent.CloseFile();
      tax::TDanPrijVyuct_obj again;
      ASSERT_EQ(again.Load(), 0);
      EXPECT_EQ(again.Text(tax::vd6::sest_prijmeni), "Malá");
      EXPECT_EQ(again.Int(tax::vd6::c_pop), 345);
      EXPECT_EQ(again.Date(tax::vd6::zast_dat_nar), (core::TYPDATUM{2, 3, 1970}));
      EXPECT_EQ(again.Text(tax::vd6::zast_kod), "4b");
      EXPECT_EQ(again.Text(tax::vd6::zast_typ), "F");
      EXPECT_EQ(again.Text(tax::vd6::dic), "12345678");
    } else {
      withholding.CloseFile();
      const Type_SrazDanPrijVyuct_obj again = Stored();
      EXPECT_EQ(again.Text(vd2::sest_prijmeni), "Malá");
      EXPECT_EQ(again.Int(vd2::c_pop), 345);
      EXPECT_EQ(again.Date(vd2::zast_dat_nar), (core::TYPDATUM{2, 3, 1970}));
      EXPECT_EQ(again.Text(vd2::zast_kod), "4b");
      EXPECT_EQ(again.Text(vd2::zast_typ), "F");
      EXPECT_EQ(again.Int(vd2::c_drp), 771);
    }
  }
}

// Choosing the payer's cash office clears a kind of income it cannot have
// in the record at once, before any save; a natural or legal person keeps
// it. The dependent-activity statement has no kind of income to fix.
TEST_F(WithholdingPayerForm, TheTaxpayerTypeFixesTheKindOfIncomeAtOnce) {
  struct Case {
    const char* type;
    std::int32_t before, after;
  } cases[] = {{"L", 5, 0}, {"L", 772, 772}, {"F", 5, 5}, {"P", 771, 771}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.before));
    Type_SrazDanPrijVyuct_obj s = testing::Settlement();
    s.SetText(vd2::typ_ds, "F");
    s.SetInt(vd2::c_drp, c.before);
    WriteSettlement(s);
    TSrazDanPrijVyuct_obj record;
    ASSERT_EQ(record.Load(), 0);
    ASSERT_EQ(record.OpenForWrite(""), 0);
    const auto payer = WithholdingPayer(record);
    TF_OPlatci form(nullptr, payer.get(), 2);
    Choose(form, "cb_TypDanSubjektu", c.type);
    EXPECT_EQ(record.Int(vd2::c_drp), c.after);
    EXPECT_EQ(form.Modified(), std::string(c.type) != "F");
  }
}

// Closing a changed form asks; Storno keeps it open with the changes, No
// closes and leaves the file as it was, Yes saves and closes.
TEST_F(WithholdingPayerForm, ClosingAChangedForm) {
  struct Case {
    platform::Answer answer;
    bool closes;
    const char* stored;
  } cases[] = {{platform::Answer::Cancel, false, "Praha"},
               {platform::Answer::No, true, "Praha"},
               {platform::Answer::Yes, true, "Brno"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    WriteSettlement(testing::Settlement());
    {
      TSrazDanPrijVyuct_obj record;
      ASSERT_EQ(record.Load(), 0);
      ASSERT_EQ(record.OpenForWrite(""), 0);
      const auto payer = WithholdingPayer(record);
      TF_OPlatci form(nullptr, payer.get(), 2);
      form.show();
      Type(form, "se_NazevObceMestskeCasti", "Brno");
      dialogs->clear();
      dialogs->queue_answer(c.answer);
      Find<QAction>(form, "m_Zavrit")->trigger();
      EXPECT_EQ(form.isVisible(), !c.closes);
      ASSERT_EQ(dialogs->entries().size(), 1u);
      EXPECT_EQ(dialogs->entries()[0].message.caption, "Dotaz");
      EXPECT_EQ(dialogs->entries()[0].message.text, "Chcete uložit provedené změny?");
      // Ano, Ne and Storno, Ano the default.
      EXPECT_EQ(dialogs->entries()[0].buttons, platform::Buttons::YesNoCancel);
      EXPECT_EQ(dialogs->entries()[0].default_answer, platform::Answer::Yes);
      if (!c.closes) {
        EXPECT_TRUE(form.Modified());
        EXPECT_EQ(Shown(form, "se_NazevObceMestskeCasti"), "Brno");
      }
      record.CloseFile();
    }
    EXPECT_EQ(Stored().Text(vd2::naz_obce), c.stored);
    std::filesystem::remove(paths.edited_file);
  }
}

// A record whose file another user holds is shown, never edited, and
// closing asks nothing.
TEST_F(WithholdingPayerForm, ARecordHeldByAnotherUserIsOnlyShown) {
  WriteSettlement(testing::Settlement());
  testing::HeldByAnotherUser other(paths);
  ASSERT_TRUE(other.Held());
  TSrazDanPrijVyuct_obj record;
  ASSERT_EQ(record.Load(), 0);
  ASSERT_EQ(record.OpenForWrite("Data zobrazíme pouze v režimu prohlížení"), 1);
  const auto payer = WithholdingPayer(record);
  TF_OPlatci form(nullptr, payer.get(), 2);
  form.show();
  EXPECT_TRUE(form.ReadOnly());
  for (const char* name : {"se_01_DIC", "se_NazevPravnicke", "cb_TypDanSubjektu", "cb_ZastKod"}) {
    QWidget* w = Find<QWidget>(form, name);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isEnabled()) << name;
  }
  EXPECT_EQ(Shown(form, "se_01_DIC"), "12345678");
  EXPECT_FALSE(form.Save());
  dialogs->clear();
  Find<QAction>(form, "m_Zavrit")->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(dialogs->entries().empty());
  record.CloseFile();
}

// A write the record refuses (here its month table leaves 32 bits) keeps
// the form open with its changes instead of closing and losing them.
TEST_F(WithholdingPayerForm, ARefusedWriteKeepsTheFormOpenAndChanged) {
  Type_SrazDanPrijVyuct_obj s = testing::Settlement();
  WriteSettlement(s);
  TSrazDanPrijVyuct_obj record;
  ASSERT_EQ(record.Load(), 0);
  ASSERT_EQ(record.OpenForWrite(""), 0);
  record.SetMonthValue(1, 2, 2147483647);
  record.SetMonthValue(2, 2, 1);
  const auto payer = WithholdingPayer(record);
  TF_OPlatci form(nullptr, payer.get(), 2);
  form.show();
  Type(form, "se_Ulice", QString::fromUtf8("Krátká"));
  dialogs->queue_answer(platform::Answer::Yes);
  Find<QAction>(form, "m_Zavrit")->trigger();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(dialogs->saw("Zkontrolujte prosím částky ve sloupci"));
  record.CloseFile();
  EXPECT_EQ(Stored().Text(vd2::ulice), "Dlouhá");
}

// A typed date or house number the record cannot take is refused with a
// message, not dropped.
TEST_F(WithholdingPayerForm, AnUnreadableDateIsRefusedBeforeSaving) {
  WriteSettlement(testing::Settlement());
  TSrazDanPrijVyuct_obj record;
  ASSERT_EQ(record.Load(), 0);
  ASSERT_EQ(record.OpenForWrite(""), 0);
  const auto payer = WithholdingPayer(record);
  TF_OPlatci form(nullptr, payer.get(), 2);
  Type(form, "de_ZastDatumNarozeni", "31.02.1970");
  EXPECT_FALSE(form.Save());
  EXPECT_TRUE(form.Modified());
  EXPECT_TRUE(dialogs->saw("DD.MM.RRRR"));
  record.CloseFile();
}

// Any action code but 1 and 2 leaves the form unbound and empty.
TEST_F(WithholdingPayerForm, AnUnknownActionCode) {
  TSrazDanPrijVyuct_obj record(paths.new_file, paths.edited_file);
  record.LoadFromBuffer(testing::Settlement().RecordBuffer());
  const auto payer = WithholdingPayer(record);
  TF_OPlatci form(nullptr, payer.get(), 3);
  ASSERT_FALSE(dialogs->entries().empty());
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(dialogs->entries()[0].message.text, "Údaje o plátci zavolány s neplatným kódem akce");
  EXPECT_EQ(Shown(form, "se_01_DIC"), "");
  EXPECT_FALSE(form.Save());
}

}  // namespace
}  // namespace pel::filings::withholding
