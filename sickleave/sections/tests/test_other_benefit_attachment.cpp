// The attachment of a claim for a benefit other than sickness: what each
// kind and each part of the case shows and stores.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <stdexcept>

#include "sickleave/sections/F_NemPriOST25.h"
#include "sickleave/sections/tests/section_fixture.h"

namespace pel::sickleave::sections {
namespace {

using testing::Find;
using testing::MapRecord;

class OtherBenefitAttachmentForm : public ::testing::Test {
 protected:
  void SetUp() override { (void)qt_test_app(); }
  std::unique_ptr<TF_NemPriOST> Open(MapRecord& r, int kind) {
    auto f = std::make_unique<TF_NemPriOST>(r, kind, [this] {
      ++writes_;
      if (fail_) throw std::runtime_error("disk full");
      return true;
    });
    f->show();
    return f;
  }
  static bool Shown(QWidget& f, const char* name) {
    QWidget* w = f.findChild<QWidget*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w != nullptr && w->isVisible();
  }

  testing::RecordedMessages messages_;
  int writes_ = 0;
  bool fail_ = false;
};

TEST_F(OtherBenefitAttachmentForm, EachKindShowsItsGroups) {
  struct Row {
    const char* name;
    int kind;
    const char* parts;
    std::vector<const char*> shown, hidden;
  };
  const Row rows[] = {
      {"sickness", 0, "2", {"gb_Zamestnanec", "se_ZamestnanecTelefon"}, {"gb_Zadost", "gb_Podklady", "P_VTU"}},
      {"equalisation", 4, "1", {"se_ZamestnanecEmail"}, {"gb_Zadost", "gb_Podklady"}},
      {"maternity", 3, "1", {"gb_Zadost", "gb_Vznik_PPM", "de_Vznik_OST_OdeDne"},
       {"gb_Podklady", "gb_DiteOsetrovanaOsoba", "P_VTU"}},
      {"care at its start", 2, "1", {"P_VTU", "gb_Vznik_OSE_DLO", "cb_Vznik_OSE_DuvodOsetrovani", "de_Vznik_OST_OdeDne"},
       {"de_TrvUkon_OST_DoDne", "gb_TrvUkon_Osetrovani", "gb_Podklady", "gb_OSE_ZavrenaSkola"}},
      {"care at its end", 2, "4", {"de_TrvUkon_OST_DoDne", "gb_TrvUkon_Osetrovani", "gb_Ukonceni_PosledniDen",
                                   "rg_Ukonceni_OSE_PracovalPoslDen"},
       {"de_Vznik_OST_OdeDne", "cb_Vznik_OSE_DuvodOsetrovani", "de_Ukonceni_OPP_DLO_DatumNavratDoPrace"}},
      {"long-term care", 6, "7", {"rg_Vznik_DLO_JeStridani", "rg_TrvUkon_DLO_PracovniVolno",
                                  "de_Ukonceni_OPP_DLO_DatumNavratDoPrace"},
       {"cb_Vznik_OSE_DuvodOsetrovani", "rg_Vznik_OSE_JeOsamely"}},
      // Paternity covers the whole case whatever was stored, without "do".
      {"paternity", 5, "1", {"gb_Vznik_OPP", "de_Vznik_OST_OdeDne", "gb_Podklady", "gb_Ukonceni_PosledniDen"},
       {"de_TrvUkon_OST_DoDne", "P_VTU", "gb_Vznik_OSE_DLO"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MapRecord r{{12628, row.parts}, {12618, "777 1"}, {12634, "1"}};
    auto f = Open(r, row.kind);
    for (const char* name : row.shown) EXPECT_TRUE(Shown(*f, name)) << name;
    for (const char* name : row.hidden) EXPECT_FALSE(Shown(*f, name)) << name;
    EXPECT_EQ(f->se_ZamestnanecTelefon->text(), "777 1");
    EXPECT_FALSE(f->Changed());
    EXPECT_FALSE(f->m_Ulozit->isEnabled());
  }
}

TEST_F(OtherBenefitAttachmentForm, PaternityStoresEveryPartButNeverTheEndOfTheRequest) {
  MapRecord r{{12628, "1"}, {12647, "31.12.2026"}};
  auto f = Open(r, 5);
  EXPECT_TRUE(f->StartPart() && f->DurationPart() && f->EndPart());
  f->de_Vznik_OST_OdeDne->setText("02.03.2026");
  f->de_TrvUkon_OST_DoDne->setText("09.03.2026");
  f->de_Ukonceni_OPP_DLO_DatumNavratDoPrace->setText("16.03.2026");
  f->ne_Ukonceni_OST_OdpracovalHod->setText("4");
  ASSERT_TRUE(f->SaveOstAttachment());
  EXPECT_EQ(r.Item(12626), "02.03.2026");
  EXPECT_EQ(r.Item(12647), "31.12.2026");  // untouched
  EXPECT_EQ(r.Item(12718), "16.03.2026");
  EXPECT_EQ(r.Item(12720), "4");
  EXPECT_EQ(r.Item(12673), "0");
  EXPECT_EQ(writes_, 1);
}

TEST_F(OtherBenefitAttachmentForm, CareRulesOfTheClosedSchoolAndTheOtherPerson) {
  MapRecord r{{12628, "1"}, {12634, "0"}, {12644, "ZŠ Kolín"}, {12632, "1"}, {12646, "1"}, {12643, "1"}};
  auto f = Open(r, 2);
  EXPECT_FALSE(Shown(*f, "gb_OSE_ZavrenaSkola"));
  EXPECT_TRUE(Shown(*f, "gb_Vznik_OSE_DLO_Paragraf57"));
  EXPECT_TRUE(Shown(*f, "gb_Vznik_OSE_JinaOsoba"));
  // Reason 2 shows the facility; another reason keeps its stored name.
  f->cb_Vznik_OSE_DuvodOsetrovani->setCurrentIndex(2);
  emit f->cb_Vznik_OSE_DuvodOsetrovani->activated(2);
  EXPECT_TRUE(Shown(*f, "gb_OSE_ZavrenaSkola"));
  EXPECT_EQ(f->mem_Vznik_OSE_NazevZavreneSkoly->toPlainText(), QString::fromUtf8("ZŠ Kolín"));
  f->mem_Vznik_OSE_NazevZavreneSkoly->setPlainText("jiná");
  f->cb_Vznik_OSE_DuvodOsetrovani->setCurrentIndex(1);
  emit f->cb_Vznik_OSE_DuvodOsetrovani->activated(1);
  EXPECT_FALSE(Shown(*f, "gb_OSE_ZavrenaSkola"));
  // "ne" to the other person's claim hides both questions and stores "0"
  // for all three, whatever their buttons show.
  f->findChild<QRadioButton*>("rb_Vznik_OSE_DLO_NarokNaPPMjinouOsobou_NE")->click();
  EXPECT_FALSE(Shown(*f, "gb_Vznik_OSE_DLO_Paragraf57"));
  EXPECT_FALSE(Shown(*f, "gb_Vznik_OSE_JinaOsoba"));
  EXPECT_TRUE(f->Changed());
  EXPECT_TRUE(f->m_Ulozit->isEnabled());
  ASSERT_TRUE(f->SaveOstAttachment());
  EXPECT_EQ(r.Item(12634), "1");
  EXPECT_EQ(r.Item(12644), "ZŠ Kolín");
  EXPECT_EQ(r.Item(12632), "0");
  EXPECT_EQ(r.Item(12646), "0");
  EXPECT_EQ(r.Item(12643), "0");
  EXPECT_FALSE(f->m_Ulozit->isEnabled());
}

TEST_F(OtherBenefitAttachmentForm, MaternityChildrenFollowTheReason) {
  MapRecord r{{12628, "1"}, {12634, "0"}, {12637, "Malá"}};
  auto f = Open(r, 3);
  EXPECT_FALSE(Shown(*f, "gb_PPM_DetiVpeci"));
  f->cb_Vznik_PPM_DuvodPece->setCurrentIndex(1);
  emit f->cb_Vznik_PPM_DuvodPece->activated(1);
  EXPECT_TRUE(Shown(*f, "gb_PPM_DetiVpeci"));
  EXPECT_EQ(f->findChild<QLineEdit*>("se_Vznik_PPM_DetiVpeci_Prijmeni_1")->text(), QString::fromUtf8("Malá"));
  f->findChild<QLineEdit*>("se_Vznik_PPM_DetiVpeci_Jmeno_2")->setText("Eva");
  ASSERT_TRUE(f->SaveOstAttachment());
  EXPECT_EQ(r.Item(12634), "1");
  EXPECT_EQ(r.Item(12636), "Eva");
  EXPECT_EQ(r.Item(12673), "");  // nothing of the payment for maternity
}

TEST_F(OtherBenefitAttachmentForm, AFailedWriteKeepsTheChangesUnsavedAndTheCloseAsksAgain) {
  MapRecord r{{12628, "1"}};
  auto f = Open(r, 6);
  QTest::keyClicks(f->se_ZamestnanecTelefon, "602");
  fail_ = true;
  EXPECT_FALSE(f->SaveOstAttachment());
  EXPECT_TRUE(f->Changed());
  EXPECT_TRUE(f->m_Ulozit->isEnabled());
  EXPECT_TRUE(messages_.host->saw("Přílohu PN se nepodařilo zapsat do souboru."));
  // Yes saves again; the failure keeps the form open. No closes it.
  messages_.host->queue_answer(platform::Answer::Yes);
  f->close();
  EXPECT_TRUE(f->isVisible());
  EXPECT_TRUE(messages_.host->saw("Chcete uložit provedené změny?"));
  messages_.host->queue_answer(platform::Answer::Cancel);
  f->close();
  EXPECT_TRUE(f->isVisible());
  fail_ = false;
  messages_.host->queue_answer(platform::Answer::Yes);
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(r.Item(12618), "602");
  EXPECT_EQ(writes_, 3);
}

}  // namespace
}  // namespace pel::sickleave::sections
