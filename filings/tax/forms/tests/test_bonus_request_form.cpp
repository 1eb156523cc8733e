// The editor of the monthly tax-bonus request, offscreen: what it shows of
// the request, what a save writes into the file, the question on closing
// and the edit loop with its buttons.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "filings/tax/BonusRequest.h"
#include "filings/tax/forms/TaxFormOpeners.h"
#include "filings/tax/forms/F_SesMesDanBonus.h"
#include "filings/tax/forms/tests/tax_print_fixture.h"
#include "ui/dialogs/U_Infotext.h"
#include "xml/bindings/XmlSchemaCheck.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::tax {
namespace {

Type_MesDanBon_obj Request(const char* way) {
  Type_MesDanBon_obj b;
  b.SetText(mb1::dokument, "MB1");
  b.SetText(mb1::k_uladis, "DPZ");
  b.SetInt(mb1::bonus_rok, 2026);
  b.SetInt(mb1::bonus_mesic, 3);
  b.SetText(mb1::dic, "12345678");
  b.SetText(mb1::typ_ds, "P");
  b.SetInt(mb1::c_ufo_cil, 2100);
  b.SetInt(mb1::kc_bonus_celk, 15204);
  b.SetInt(mb1::kc_zalohy, 9000);
  b.SetInt(mb1::kc_bonus_vl, 6204);
  b.SetDate(mb1::d_bonus, core::TYPDATUM{10, 4, 2026});
  b.SetText(mb1::zad_typ, "B");
  b.SetText(mb1::vr_zpusob, way);
  b.SetText(mb1::vr_c_komds, "123456789");
  b.SetText(mb1::vr_naz_obce, "Praha");
  return b;
}

class BonusRequestEditor : public testing::TaxPrintTest {
 protected:
  void SetUp() override {
    TaxPrintTest::SetUp();
    base::CurrentAppContext().ClearLayerOpeners();
  }
  void TearDown() override {
    base::CurrentAppContext().ClearLayerOpeners();
    TaxPrintTest::TearDown();
  }
  // The request as the file holds it now (the edited file first).
  static Type_MesDanBon_obj Stored() {
    TMesDanBon_obj b;
    EXPECT_EQ(b.Load(), 0);
    Type_MesDanBon_obj copy;
    copy.SetRecord(b.RecordBuffer());
    return copy;
  }
  template <class W>
  static W* Find(QWidget& form, const char* name) {
    W* w = form.findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static void Type(QWidget& form, const char* name, const QString& text) {
    QLineEdit* e = Find<QLineEdit>(form, name);
    e->setText(text);
    emit e->textEdited(text);
  }
};

TEST_F(BonusRequestEditor, ShowsTheRequest) {
  struct Case {
    const char* way;
    bool account;
  } cases[] = {{"A", false}, {"U", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    TMesDanBon_obj record;
    record.SetRecord(Request(c.way).RecordBuffer());
    TF_MesDanBonus form(nullptr, record);
    EXPECT_EQ(form.windowTitle(), "Žádost - měsíční daňový bonus");
    EXPECT_EQ(Find<QLineEdit>(form, "ne_MesDanBonCelkem")->text(), "15204");
    EXPECT_EQ(Find<QLineEdit>(form, "ne_ZTohoUspokojeno")->text(), "9000");
    EXPECT_EQ(Find<QLineEdit>(form, "ne_MesDanBonVyplVlastni")->text(), "6204");
    EXPECT_EQ(Find<QLineEdit>(form, "de_DatumVyplDanBon")->text(), "10.04.2026");
    EXPECT_EQ(Find<QLineEdit>(form, "se_CisloUctu")->text(), "123456789");
    EXPECT_EQ(Find<QLineEdit>(form, "se_Obec")->text(), "Praha");
    EXPECT_EQ(Find<QLabel>(form, "l_Obdobi")->text(), "03/2026");
    EXPECT_TRUE(Find<QRadioButton>(form, "rb_Bezna")->isChecked());
    EXPECT_EQ(Find<QRadioButton>(form, "rb_Ucet")->isChecked(), c.account);
    EXPECT_EQ(Find<QGroupBox>(form, "gb_PlatbaNaUcet")->isEnabled(), c.account);
    EXPECT_EQ(Find<QGroupBox>(form, "gb_PrijemcePlatby")->isEnabled(), !c.account);
    EXPECT_TRUE(Find<QPushButton>(form, "b_Formular")->isDefault());
    EXPECT_FALSE(form.IsChanged());
    // Choosing the other way swaps the enabled group and counts as a change.
    QRadioButton* other = Find<QRadioButton>(form, c.account ? "rb_Adresa" : "rb_Ucet");
    other->click();
    EXPECT_TRUE(form.IsChanged());
    EXPECT_EQ(Find<QGroupBox>(form, "gb_PlatbaNaUcet")->isEnabled(), !c.account);
  }
}

// The question on closing a changed form: Storno keeps it open, No closes
// without saving, Yes saves the edits, the kind and the way into the file.
TEST_F(BonusRequestEditor, ClosingAChangedForm) {
  WriteBonus(Request("A"));
  struct Case {
    platform::Answer answer;
    bool closes;
    std::int32_t stored_total;
    const char* stored_kind;
    const char* stored_way;
  } cases[] = {
      {platform::Answer::Cancel, false, 15204, "B", "A"},
      {platform::Answer::No, true, 15204, "B", "A"},
      {platform::Answer::Yes, true, 777, "D", "U"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    TMesDanBon_obj record;
    ASSERT_EQ(record.Load(), 0);
    ASSERT_EQ(record.OpenForEdit("Zkuste prosím později"), 0);
    {
      TF_MesDanBonus form(nullptr, record);
      form.show();
      Type(form, "ne_MesDanBonCelkem", "777");
      Find<QRadioButton>(form, "rb_Dodatecna")->click();
      Find<QRadioButton>(form, "rb_Ucet")->click();
      dialogs->queue_answer(c.answer);
      Find<QPushButton>(form, "b_Konec")->click();
      EXPECT_EQ(form.isVisible(), !c.closes);
      EXPECT_EQ(form.ClosingButton(), kBonusEnd);
      if (c.answer == platform::Answer::No) {
        EXPECT_EQ(record.Int(mb1::kc_bonus_celk), 15204);
      }
    }
    record.CloseFile();
    const Type_MesDanBon_obj stored = Stored();
    EXPECT_EQ(stored.Int(mb1::kc_bonus_celk), c.stored_total);
    EXPECT_EQ(stored.Text(mb1::zad_typ), c.stored_kind);
    EXPECT_EQ(stored.Text(mb1::vr_zpusob), c.stored_way);
  }
  bool asked = false;
  for (const auto& e : dialogs->entries())
    asked = asked || (e.message.caption == "Dotaz" && e.message.text == "Chcete uložit provedené změny?");
  EXPECT_TRUE(asked);
}

// A save that cannot write (the file is not held for editing) keeps the
// form open and the record as it was.
TEST_F(BonusRequestEditor, FailedSaveKeepsTheFormOpen) {
  WriteBonus(Request("A"));
  TMesDanBon_obj record;
  ASSERT_EQ(record.Load(), 0);
  TF_MesDanBonus form(nullptr, record);
  form.show();
  Type(form, "ne_MesDanBonCelkem", "777");
  dialogs->queue_answer(platform::Answer::Yes);
  Find<QPushButton>(form, "b_Konec")->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.IsChanged());
  EXPECT_EQ(record.Int(mb1::kc_bonus_celk), 15204);
  record.CloseFile();
  EXPECT_EQ(Stored().Int(mb1::kc_bonus_celk), 15204);
}

// An unchanged form and "Znovu naplnit původními hodnotami" close without
// the question.
TEST_F(BonusRequestEditor, ClosesWithoutAskingWhenNothingIsLost) {
  TMesDanBon_obj record;
  record.SetRecord(Request("A").RecordBuffer());
  for (const char* button : {"b_Konec", "b_PuvHodnoty"}) {
    SCOPED_TRACE(button);
    TF_MesDanBonus form(nullptr, record);
    form.show();
    if (std::string(button) == "b_PuvHodnoty") Type(form, "se_Obec", "Brno");
    Find<QPushButton>(form, button)->click();
    EXPECT_FALSE(form.isVisible());
  }
  EXPECT_TRUE(dialogs->entries().empty());
}

// The loop acts on each button and shows the form again: the print gets
// the values as last saved (the edits of a form closed with "No" are
// dropped), the export writes the filing and shows its protocol, the web
// button opens the form's page; "Konec" ends with true.
TEST_F(BonusRequestEditor, EditLoopActsOnTheButtons) {
  WriteBonus(Request("U"));
  const std::string xml = ::testing::TempDir() + "DPZMB1.XML";
  std::filesystem::remove(xml);
  std::vector<int> printed;
  std::vector<std::string> pages;
  int shown = 0;
  bool protocol_shown = false;
  TBonusFormHooks hooks;
  hooks.show = [&](TF_MesDanBonus& form) {
    form.show();
    ++shown;
    // The unsaved edit stays in the form, so every closing asks again.
    dialogs->queue_answer(platform::Answer::No);
    if (shown == 1) {
      Type(form, "ne_MesDanBonCelkem", "999");
      Find<QPushButton>(form, "b_Formular")->click();
    } else if (shown == 2) {
      Find<QPushButton>(form, "b_Export")->click();
    } else if (shown == 3) {
      protocol_shown = form.findChild<::ui::TInfotextForm*>("InfotextForm") != nullptr;
      Find<QPushButton>(form, "b_WebFU")->click();
    } else {
      Find<QPushButton>(form, "b_Konec")->click();
    }
    return form.ClosingButton();
  };
  hooks.print = [&](const TMesDanBon_obj& b) { printed.push_back(b.Int(mb1::kc_bonus_celk)); };
  hooks.open_page = [&](const std::string& address) { pages.push_back(address); };
  hooks.choose_export_file = [&](std::string& path) {
    path = xml;
    return true;
  };
  base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().bonus = hooks;
  EXPECT_TRUE(RunBonusRequestForm(nullptr));
  EXPECT_EQ(shown, 4);
  EXPECT_EQ(printed, std::vector<int>{15204});
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("/adistc/adis/idpr_epo/epo2/form/form_uvod.faces?pisemnost=DPZMB1&ext=t"),
            std::string::npos)
      << pages[0];
  ASSERT_TRUE(std::filesystem::exists(xml));
  std::ifstream in(xml, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  EXPECT_NE(bytes.find("DPZMB1"), std::string::npos);
  EXPECT_NE(bytes.find("kc_bonus_celk=\"15204\""), std::string::npos) << bytes;
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("filings/schemas/mfcr/dpzmb1.xsd"), bytes), "") << bytes;
  EXPECT_TRUE(protocol_shown);
  EXPECT_EQ(Stored().Int(mb1::kc_bonus_celk), 15204);
}

// "Znovu naplnit původními hodnotami" fills the file again and reopens the
// form over it; a failed fill ends the loop with false.
TEST_F(BonusRequestEditor, RefillStartsOverOrEnds) {
  for (bool fill_succeeds : {true, false}) {
    SCOPED_TRACE(fill_succeeds);
    WriteBonus(Request("A"));
    int shown = 0, fills = 0;
    std::vector<std::string> totals;
    TBonusFormHooks hooks;
    hooks.show = [&](TF_MesDanBonus& form) {
      form.show();
      totals.push_back(Find<QLineEdit>(form, "ne_MesDanBonCelkem")->text().toStdString());
      ++shown;
      Find<QPushButton>(form, shown == 1 ? "b_PuvHodnoty" : "b_Konec")->click();
      return form.ClosingButton();
    };
    hooks.regenerate = [&] {
      ++fills;
      if (!fill_succeeds) return false;
      Type_MesDanBon_obj fresh = Request("A");
      fresh.SetInt(mb1::kc_bonus_celk, 20000);
      WriteBonus(fresh);
      return true;
    };
    base::CurrentAppContext().LayerOpeners<TTaxFormOpeners>().bonus = hooks;
    EXPECT_EQ(RunBonusRequestForm(nullptr), fill_succeeds);
    EXPECT_EQ(fills, 1);
    if (fill_succeeds) {
      EXPECT_EQ(totals, (std::vector<std::string>{"15204", "20000"}));
    } else {
      EXPECT_EQ(totals, std::vector<std::string>{"15204"});
    }
  }
}

}  // namespace
}  // namespace pel::filings::tax
