// The module's parameter form over the period's parameter file: the checks
// of weekly hours, difficult environment and sickness compensations, the
// "nebo"/"min." captions, what a save writes (the record, the module's
// settings, the file labels in state IN), and the failures a save tells.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrinter>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/text/S_STR.h"
#include "params/company/social_security_offices.h"
#include "testsupport/fixtures/outside_tool.h"
#include "ui/app/form_print.h"
#include "worktickets/files/tickets.h"
#include "worktickets/forms/U_HPar123.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;

namespace {

struct ModuleParams : wf::testing::WtFormsTest {
  // Valid values for every checked field.
  static void Fill(wf::TFAktHParam& f) {
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"P017", "40"}, {"P224", "0"}, {"P225", "0"}, {"P089", "0"}, {"P090", "60"}, {"P091", "60"}})
      f.SetFieldText(key, text);
  }
};

}  // namespace

TEST_F(ModuleParams, ChecksRefuseValuesOutsideTheirLimits) {
  wf::TFAktHParam form;
  ASSERT_FALSE(form.IsReadOnly()) << form.findChild<QLabel*>("sbStatus")->text().toStdString();
  struct Case {
    const char* key;
    const char* text;
    const char* message;  // empty: passes
    int page;
  };
  const std::vector<Case> cases{
      {"P017", "45", "", 0},
      {"P017", "46", "Týdenní úvazek nemůže být větší než 45 hodin - opravte si.", 0},
      {"P017", "0", "Nevyplněn týdenní úvazek - opravte si (chyba 1001)", 0},
      {"P017", "-40", "Týdenní úvazek nemůže být záporný - opravte si.", 0},
      {"P224", "4,81", "", 1},
      {"P224", "4.80", "Sazba za ztížené prostředí může být BUĎ nulová NEBO >= 4,81 Kč", 1},
      {"P225", "10", "", 1},
      {"P225", "9", "Sazba za ztížené prostředí může být buď nulová nebo >= 10 procent", 1},
      {"P090", "0",
       "Náhrada za neschopnost nad rámec zákona\r(První 3 pracovní dny karantény)\rnesmí být menší než 60%", 1},
      {"P089", "0", "", 1},
      {"P091", "100,5",
       "Náhrada za neschopnost nad rámec zákona\r(Pracovní neschopnost od 4. dne)\rnesmí přesáhnout 100%", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.text);
    Fill(form);
    form.SetFieldText(c.key, c.text);
    host->clear();
    form.PageControl->setCurrentIndex(c.page == 0 ? 1 : 0);
    EXPECT_EQ(form.CheckAllPages(), *c.message == 0);
    if (*c.message) {
      ASSERT_EQ(Messages().size(), 1U);
      EXPECT_EQ(Messages()[0], c.message);
      EXPECT_EQ(form.PageControl->currentIndex(), c.page);
    }
  }
  // An amount together with a percentage is refused from either field.
  Fill(form);
  form.SetFieldText("P224", "5");
  form.SetFieldText("P225", "12");
  host->clear();
  EXPECT_FALSE(form.CheckAllPages());
  ASSERT_EQ(Messages().size(), 1U);
  EXPECT_EQ(Messages()[0], "Alespoň jedna z hodnot musí být nulová\r\"Sazba za ztížené prostředí\" BUĎ Kč NEBO procenta");
}

TEST_F(ModuleParams, BothFieldsOfAPairTurnTheCaptionToMin) {
  wf::TFAktHParam form;
  auto* caption = form.findChild<QLabel*>("lb_P205");
  ASSERT_NE(caption, nullptr);
  form.SetFieldText("P205", "10");
  form.SetFieldText("P221", "0,00");
  form.RefreshPairCaptions();
  EXPECT_EQ(caption->text().toStdString(), "nebo");
  form.SetFieldText("P221", "10");
  form.RefreshPairCaptions();
  EXPECT_EQ(caption->text().toStdString(), "min.");
}

TEST_F(ModuleParams, SaveWritesRecordSettingsAndLabelsInStateIn) {
  const wf::TWtModule m = wf::CurrentModule();
  // A time file with a stale label, and a piece file of an irregular size.
  wt::TTicketFile time;
  time.Label = wt::MakeLabelRecord({9, 2019, 1, false}, wt::kTicketRecordLength, 'C');
  wt::WriteTicketFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), time, 0);
  const wt::Bytes odd(70, 1);
  wt::WriteWholeFile(wt::JoinPath(DataDir(), wt::kPieceTicketFileName), odd);
  {
    wf::TFAktHParam form;
    Fill(form);
    form.SetFieldText("P209", "25");
    form.SetFieldText("P220", "80");
    form.SetFieldText(wf::kWorkplaceGroupItem, "7");
    form.SetFieldText("Ed_DruhyProCasMzHodiny", "10,16");
    form.SetFieldText("ETypZadavaniDazud", "20");
    host->clear();
    ASSERT_TRUE(form.SaveParams(true));
  }
  ASSERT_EQ(Messages().size(), 1U) << host->texts();
  EXPECT_EQ(Messages()[0], "Chyba - soubor " + wt::JoinPath(DataDir(), wt::kPieceTicketFileName) +
                               " není regulérní vstupní soubor !!! ");
  pel::params::ResetCompanyParams();
  EXPECT_EQ(pel::params::CompanyParams().ItemValue("P209"), 25);
  // The lockout compensation reaches the pricing of the tickets.
  EXPECT_EQ(wf::CurrentSupplements().At(220), 80);
  EXPECT_EQ(pel::params::CompanyParams().ItemValue(wf::kWorkplaceGroupItem), 7);
  const wf::TWtSettings s = wf::ReadModuleSettings(DataDir());
  EXPECT_EQ(s.CountedKinds, "10,16");
  EXPECT_EQ(s.EntryType, "20");
  const wt::Bytes label = wt::ReadWholeFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName)).value();
  ASSERT_GE(label.size(), wt::kTicketRecordLength);
  EXPECT_EQ(label[1], m.Label.PlantNumber);
  EXPECT_EQ(label[2], m.Label.Year % 100);
  EXPECT_EQ(label[3], m.Label.Month);
  EXPECT_EQ(label[7], 'C');
  EXPECT_EQ(label[12], 'I');
  EXPECT_EQ(wt::ReadWholeFile(wt::JoinPath(DataDir(), wt::kPieceTicketFileName)).value(), odd);
}

// The company's week is kept in hundredths of an hour, as the computation
// reads it: a company of 40 hours opens at "40" and saves without the
// refusal of a week above 45 hours, and a typed week is kept in hundredths.
TEST_F(ModuleParams, TheWeeklyWorkingTimeIsShownInHoursAndKeptInHundredths) {
  {
    pel::params::TParam& p = pel::params::CompanyParams();
    ASSERT_EQ(p.ReadRecord(true), pel::base::TReadLockResult::Read);
    for (const auto& [key, text] : {std::pair{"P017", "4000"}, std::pair{"P090", "60"}, std::pair{"P091", "60"}})
      ASSERT_TRUE(p.SetItemByKey(key, text)) << key;
    ASSERT_TRUE(p.WriteRecord(true));
  }
  const auto shown = [](wf::TFAktHParam& form) { return qobject_cast<QLineEdit*>(form.Field("P017"))->text().toStdString(); };
  struct Case {
    const char* typed;  // nullptr: saved as opened
    const char* shown_after;
    int kept;
  };
  const Case cases[] = {{nullptr, "40", 4000}, {"37,5", "37,5", 3750}, {"45", "45", 4500}};
  std::string opened = "40";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "unchanged");
    {
      wf::TFAktHParam form;
      EXPECT_EQ(shown(form), opened);
      if (c.typed) form.SetFieldText("P017", c.typed);
      host->clear();
      ASSERT_TRUE(form.SaveParams(true)) << host->texts();
      EXPECT_TRUE(Messages().empty()) << host->texts();
    }
    pel::params::ResetCompanyParams();
    EXPECT_EQ(pel::params::CompanyParams().ItemValue("P017"), c.kept);
    opened = c.shown_after;
  }
}

// The postal code is stored as its digits and shown grouped "123 45".
TEST_F(ModuleParams, ThePostalCodeIsStoredWithoutItsBlankAndShownGrouped) {
  {
    wf::TFAktHParam form;
    Fill(form);
    form.SetFieldText("P013", "110 00");
    ASSERT_TRUE(form.SaveParams(true)) << host->texts();
  }
  pel::params::ResetCompanyParams();
  EXPECT_EQ(pel::core::TrimSpaces(pel::params::CompanyParams().ItemText("P013")), "11000");
  wf::TFAktHParam again;
  auto* shown = qobject_cast<QLineEdit*>(again.Field("P013"));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text().toStdString(), "110 00");
}

// The settings file that cannot be written and a re-pricing that fails are
// told, where they used to pass in silence.
TEST_F(ModuleParams, FailuresOfTheSettingsAndTheRepricingAreTold) {
  std::filesystem::create_directories(wt::JoinPath(DataDir(), wf::kModuleSettingsFileName));
  {
    wt::TExtObjectListDazudNda list;
    (void)list.LoadIndexFile(wt::JoinPath(DataDir(), wt::kEmployeeListFileName));
    wt::Type_DazudNdx_obj e;
    e.PersonalNumber = 1001;
    e.IndexPosition = 1;
    e.HourlyWage = 70000;  // 700 Kč: more than a ticket's rate holds
    list.Records() = {e};
    ASSERT_TRUE(list.SaveAll());
  }
  wt::TTicketFile time;
  time.Label = wt::MakeLabelRecord(wf::CurrentModule().Label, wt::kTicketRecordLength, 'C');
  wt::Type_HCUM_obj t;
  t.SetPersonalNumber(1001);
  t.SetWageKind(11);
  t.SetRateType(1);
  t.SetHours(800);
  time.Records = {t};
  wt::WriteTicketFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), time, 0);
  wf::TFAktHParam form;
  Fill(form);
  form.PageControl->setCurrentIndex(1);
  form.SetFieldText("P209", "30");
  host->clear();
  EXPECT_TRUE(form.SaveParams(false));
  const std::string all = host->texts();
  EXPECT_NE(all.find("Nastavení úlohy nelze zapsat do souboru"), std::string::npos) << all;
  EXPECT_NE(all.find("Přepočet tabulek časové mzdy podle nových parametrů neproběhl"), std::string::npos) << all;
}

TEST_F(ModuleParams, AfterTheComputationOnlySomeFieldsAreOpen) {
  pel::params::TParam& p = pel::params::CompanyParams();
  ASSERT_EQ(p.ReadRecord(true), pel::base::TReadLockResult::Read);
  ASSERT_TRUE(p.SetItemByKey("P306", "1"));
  ASSERT_TRUE(p.WriteRecord(true));
  wf::TFAktHParam form;
  EXPECT_EQ(form.findChild<QLabel*>("sbStatus")->text(), QString::fromUtf8("Po výpočtu lze měnit pouze některé údaje"));
  EXPECT_FALSE(form.Field("P017")->isEnabled());
  EXPECT_FALSE(form.PageControl->widget(1)->isEnabled());
  EXPECT_TRUE(form.Field("Ed_DruhyProCasMzHodiny")->isEnabled());
  EXPECT_TRUE(form.Field(wf::kWorkplaceGroupItem)->isEnabled());
  EXPECT_FALSE(form.findChild<QCheckBox*>("yn_NahrSvatekMesMzda")->isEnabled());
}

// The holiday pay of a monthly wage is the processed month's own setting:
// a click on its box saves it into that month's item and no other.
TEST_F(ModuleParams, TheMonthlyWagesHolidayPayIsKeptForTheProcessedMonth) {
  const int month = pel::params::CompanyParams().GetMonth();
  ASSERT_GE(month, 1);
  const std::string own = QString::asprintf("PNS%02d", month).toStdString();
  const std::string other = QString::asprintf("PNS%02d", month % 12 + 1).toStdString();
  {
    wf::TFAktHParam form;
    auto* box = form.findChild<QCheckBox*>("yn_NahrSvatekMesMzda");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(form.Field(own), box);
    EXPECT_FALSE(box->isChecked());
    box->show();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    ASSERT_TRUE(box->isChecked());
    Fill(form);
    host->clear();
    ASSERT_TRUE(form.SaveParams(true)) << host->texts();
  }
  pel::params::ResetCompanyParams();
  EXPECT_EQ(pel::core::TrimSpaces(pel::params::CompanyParams().ItemText(own)), "A");
  EXPECT_NE(pel::core::TrimSpaces(pel::params::CompanyParams().ItemText(other)), "A");
  // The rates stand in their groups.
  wf::TFAktHParam form;
  std::vector<std::string> groups;
  for (auto* g : form.PageControl->widget(1)->findChildren<QGroupBox*>()) groups.push_back(g->title().toStdString());
  EXPECT_EQ(groups, (std::vector<std::string>{"Pracovní režimy", "Práce v So, Ne", "Práce přesčas", "Přesčas ve svátek",
                                              "Pohotovost", "Ztížené prostředí",
                                              "Náhrady při prac. neschopnosti nad rámec zákona",
                                              "Procenta náhrad při překážkách v práci"}));
}

// The backup targets: each box opens its drive list or folder, and what
// the group holds is written with the record.
TEST_F(ModuleParams, TheBackupTargetsAreKeptWithTheParameters) {
  {
    wf::TFAktHParam form;
    Fill(form);
    auto* medium = form.findChild<QCheckBox*>("chb_Medium");
    auto* folder = form.findChild<QLineEdit*>("de_KopieMedium");
    auto* network = form.findChild<QComboBox*>("cb_SitovyDisk");
    ASSERT_NE(medium, nullptr);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(network, nullptr);
    medium->setChecked(false);
    EXPECT_FALSE(folder->isEnabled());
    medium->setChecked(true);
    EXPECT_TRUE(folder->isEnabled());
    form.SetFieldText("P083", "/zalohy/medium");
    form.SetFieldText("P923", "/zalohy/disk");
    network->setCurrentIndex(network->findText("S"));
    // No diskette drive here: the diskette cannot be chosen.
    EXPECT_FALSE(form.findChild<QCheckBox*>("chb_Disketa")->isEnabled());
    host->clear();
    ASSERT_TRUE(form.SaveParams(true)) << host->texts();
  }
  pel::params::ResetCompanyParams();
  pel::params::TParam& p = pel::params::CompanyParams();
  EXPECT_EQ(pel::core::TrimSpaces(p.ItemText("P083")), "/zalohy/medium");
  EXPECT_EQ(pel::core::TrimSpaces(p.ItemText("P923")), "/zalohy/disk");
  EXPECT_EQ(pel::core::TrimSpaces(p.ItemText("P045")), "S");
  wf::TFAktHParam again;
  EXPECT_TRUE(again.findChild<QCheckBox*>("chb_Medium")->isChecked());
  EXPECT_EQ(again.findChild<QComboBox*>("cb_SitovyDisk")->currentText().toStdString(), "S");
  EXPECT_TRUE(again.findChild<QLineEdit*>("de_KopieMedium")->isEnabled());
}

// "Tisk formuláře" prints the form as shown after the print dialog; the
// page is a PDF the reader accepts.
TEST_F(ModuleParams, TheFormIsPrintedAfterThePrintDialog) {
  const std::string pdf = DataDir() + "parametry.pdf";
  int asked = 0;
  ui::SetPrintDialogAsk([&](QPrinter& printer, QWidget*) {
    ++asked;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  {
    wf::TFAktHParam form;
    form.resize(700, 900);
    form.mtTiskForm->click();
  }
  ui::SetPrintDialogAsk({});
  EXPECT_EQ(asked, 1);
  const pel::testsupport::ToolResult check = pel::testsupport::RunTool({"qpdf", "--check", pdf});
  EXPECT_EQ(check.exit_code, 0) << check.output;
}

// The district office is chosen from the built-in offices and stored as
// its code; the form shows the stored office again.
TEST_F(ModuleParams, TheDistrictOfficeIsChosenFromTheOfficesAndStoredAsItsCode) {
  const std::string praha = "111..." + pel::params::SocialSecurityOfficeName(111);
  {
    wf::TFAktHParam form;
    Fill(form);
    auto* office = form.findChild<QComboBox*>("cb_CisloOkresuCSSZ");
    ASSERT_NE(office, nullptr);
    ASSERT_EQ(office->count(), 90);
    EXPECT_EQ(office->itemText(0).toStdString(), "0...Nevyplněno");
    office->setCurrentIndex(office->findText(QString::fromStdString(praha)));
    ASSERT_TRUE(form.SaveParams(true)) << host->texts();
  }
  pel::params::ResetCompanyParams();
  EXPECT_EQ(pel::params::CompanyParams().ItemValue("P059"), 111);
  wf::TFAktHParam again;
  EXPECT_EQ(again.findChild<QComboBox*>("cb_CisloOkresuCSSZ")->currentText().toStdString(), praha);
  // The one-character lists keep reading their first character.
  EXPECT_EQ(again.findChild<QComboBox*>("cb_TypOrganizace")->currentIndex(), 0);
}
