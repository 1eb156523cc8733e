/*
 * Drives the manual start form through its widgets, found by object name, and checks the notice it
 * writes, the messages it raises and whether it closes. Before each test the fixture builds one
 * start notice, one employee and a temporary export directory, then opens the form over them. The
 * form works on the fixture's own case and context, so a test may change either after the form is
 * built and the next action sees it. A recording dialog host takes the messages, so refusals can
 * be read back as text. Most tests fill controls, press Add, then look at the dialog's result and
 * the record.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "sickleave/manual/forms/F_RucVznikDpn25.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::manual {
namespace {

using dpn::Type_Dpn_obj;

constexpr core::TYPDATUM kToday{20, 3, 2026};
// Tests compare this address and do not read the value; static storage keeps it valid for the
// whole run.
const int kOlderMaster = 0;  // the address stands for the employee's master record

// The older list's form over a fresh start notice of a case entered by hand.
class OlderManualStartForm : public ::testing::Test {
 protected:
  // The application object must exist before a widget is made, and the notice, employee and export
  // directory are set before the form, whose constructor already reads the case and context.
  void SetUp() override {
    qt_test_app();
    start_.SetKind(1);
    // Benefit kind 1 doubles as the "not yet written" mark: refused and cancelled entries must
    // still read 1, while an accepted care case turns it into 2.
    start_.SetBenefitKind(1);
    start_.SetOrigin(1);
    start_.SetNotificationId("1");
    ASSERT_TRUE(dpn::SetNoticeItemByCode(start_, 11737, "20.03.2026"));
    case_.start = &start_;
    ManualStartEmployee petr;
    petr.id = 11;
    petr.personal_number = 111;
    petr.surname = "Černý";
    petr.first_name = "Petr";
    petr.birth_number = "8001011236";
    petr.birth_date = "01.01.1980";
    petr.telephone = "603 111 222";
    petr.street = "Krátká";
    petr.house_number = "7";
    petr.town = "Olomouc";
    petr.postcode = "779 00";
    petr.country = "CZ";
    petr.master = &kOlderMaster;
    context_.employees = {petr};
    context_.today = kToday;
    // The process id keeps parallel test processes apart. Tests within one process reuse the same
    // path, so leftovers are removed before the directory is created.
    dir_ = std::filesystem::temp_directory_path() / ("pel_older_start_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    context_.registration_client.export_dir = dir_.string();
    form_ = std::make_unique<TF_Rucne_VznikDpnInfo>(context_, case_);
    form_->show();
  }
  void TearDown() override {
    // The form goes first, while the case and context it works on are still alive.
    form_.reset();
    std::filesystem::remove_all(dir_);
  }
  template <class W = QWidget>
  W* Control(const char* name) {
    // An ASSERT cannot be used in a function that returns a value, so a missing control is
    // reported by name and null is returned. Callers dereference the result at once, so the name
    // and class must match a real control.
    W* w = form_->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // isHidden() reads the control's own flag, so the answer does not depend on whether its parent
  // group is showing.
  bool Shown(const char* name) { return !Control(name)->isHidden(); }
  // Replaces the text by key events, one per character, so the field's input handling runs as it
  // would for a user, which setText() would bypass. In "u nádraží" the plain letters go through
  // keyClick, which takes a Latin-1 char, while "á", "ž" and "í" are sent as raw events carrying
  // their own text.
  void Type(const char* name, const QString& text) {
    auto* e = Control<QLineEdit>(name);
    e->clear();
    for (QChar ch : text) {
      if (ch.unicode() < 128) {
        QTest::keyClick(e, ch.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Press, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
    }
  }
  void Click(QAbstractButton* b) {
    // click() would still fire on a hidden button and do nothing on a disabled one, so both are
    // ruled out first. A failure leaves only this helper, not the calling test.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    b->click();
  }
  // Qt signals a change only when the index differs from the current one, so choosing the same
  // entry twice does not run the form's reaction again.
  void Choose(const char* combo, int index) { Control<QComboBox>(combo)->setCurrentIndex(index); }
  void ChoosePetr() { Choose("cb_Kmen_IDzam", 1); }
  void Add() { Click(Control<QPushButton>("b_VznikRucZad_Pridat")); }
  // The kind comes before the number, because changing the kind clears or replaces whatever number
  // was in the field.
  void FillSickness() {
    ChoosePetr();
    Choose("cb_TypDpn", 0);
    Type("se_Vznik_CisloRozhodnuti", "123456789012345678");
    Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
  }
  // Accepted; the form is made ready for the next case of a table.
  bool Accepted() {
    // The result is read before it is reset to 0, which is Rejected. Without the reset, a refused
    // Add in the next row would still look accepted.
    const bool accepted = form_->result() == QDialog::Accepted;
    form_->setResult(0);
    form_->show();
    return accepted;
  }
  bool Saw(const std::string& text) const { return host_->saw(text); }
  std::string LastMessage() const {
    return host_->entries().empty() ? std::string() : host_->entries().back().message.text;
  }
  // A refused Add must leave the dialog visible and its close state at cancel.
  bool StillOpen() const {
    return form_->isVisible() && form_->CloseState() == TF_Rucne_VznikDpnInfo25::kCloseCancel;
  }
  std::string Item(const Type_Dpn_obj& r, int code) const {
    std::string text;
    double value = 0;
    return dpn::NoticeItemByCode(r, code, text, value) ? text : std::string("<none>");
  }

  // Members are initialised in declaration order, so the recording host is installed before host_
  // fetches it, and the cast relies on that. form_ stands last and is therefore also destroyed
  // before the data it uses.
  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost* host_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  std::filesystem::path dir_;
  Type_Dpn_obj start_;
  dpn::Type_Neschopenka_obj case_;
  ManualStartContext context_;
  std::unique_ptr<TF_Rucne_VznikDpnInfo> form_;
};

TEST_F(OlderManualStartForm, OffersOnlyWhatTheOlderNoticeHolds) {
  EXPECT_EQ(form_->objectName(), "F_Rucne_VznikDpnInfo");
  EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Podrobné údaje o eNeschopence"));
  for (const char* present : {"cb_Kmen_IDzam", "se_Kmen_Prijmeni", "se_Kmen_Jmeno", "de_Kmen_DatumNarozeni",
                              "e_Kmen_RodneCislo", "cb_TypDpn", "cb_Vznik_OCRtypCoronaV", "de_Vznik_DatumRucZad",
                              "gb_Vznik_UpresneniNeschopnosti", "chb_Vznik_NEM_PracovniUraz",
                              "rg_Vznik_KarantenaIzolace", "gb_Vznik_Vychazky", "se_Vznik_CasVychazky6Do"})
    EXPECT_NE(form_->findChild<QWidget*>(present), nullptr) << present;
  // These names must not exist at all; a control that was merely hidden would still be found and
  // fail here.
  for (const char* absent :
       {"gb_DotazOST", "se_Vznik_Ost_RodneCislo", "L_Osoba", "chb_Vznik_Zahranicni", "cb_Vznik_OPPtypHospitalizace",
        "cb_Vznik_PPM_MatkaPece", "se_ZamestnanecTelefon", "se_ZamestnanecEmail", "e_Kmen_Prijmeni",
        "cb_Vznik_TypDpn", "gb_Vznik_NEM_Upresneni", "se_Vznik_LekTelefon", "se_Vznik_LekEmail"})
    EXPECT_EQ(form_->findChild<QWidget*>(absent), nullptr) << absent;
  EXPECT_EQ(Control<QGroupBox>("gb_Vznik_UpresneniNeschopnosti")->title(),
            QString::fromUtf8(" Upřesnění neschopnosti "));
  for (const char* label : {"Kontaktní telefon", "Kontaktní email", "Telefon", "Email"})
    for (QLabel* l : form_->findChildren<QLabel*>()) EXPECT_NE(l->text(), QString::fromUtf8(label));
  for (const char* disabled : {"se_Kmen_Prijmeni", "se_Kmen_Jmeno", "de_Kmen_DatumNarozeni"})
    EXPECT_FALSE(Control(disabled)->isEnabled()) << disabled;

  // Seven entries make indexes 0 to 6 valid in the tables of the other tests.
  EXPECT_EQ(Control<QComboBox>("cb_TypDpn")->count(), 7);
  EXPECT_EQ(Control<QComboBox>("cb_TypDpn")->currentText(), QString::fromUtf8("1...Nevyplněno"));
  EXPECT_EQ(Control<QLineEdit>("de_Vznik_DatumRucZad")->text(), "20.03.2026");  // the older record's day
  for (const char* hidden : {"gb_Vznik_AdresaMistaPobytu", "gb_PosledniDenPredDpn", "gb_Vznik_LekarVystavil",
                             "gb_Vznik_UpresneniNeschopnosti", "gb_Vznik_Vychazky", "de_Vznik_DatumNeschopenOd",
                             "se_Vznik_CisloRozhodnuti", "cb_Vznik_OCRtypCoronaV"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_TRUE(Shown("rg_Vznik_KarantenaIzolace"));

  // An untouched form gets this one general message; the more specific refusals appear once
  // something has been changed.
  Add();
  EXPECT_TRUE(Saw("Nemáte vyplněné povinné položky, nelze přidat"));
  EXPECT_TRUE(StillOpen());
  form_->close();
  EXPECT_EQ(form_->result(), QDialog::Rejected);
}

TEST_F(OlderManualStartForm, TheEmployeeOpensHisAddressAndLastDayAndTheKindItsSections) {
  Type_Dpn_obj end;
  // The end notice is attached after the form was built, yet choosing the employee writes the id
  // into both notices at once, without waiting for Add.
  case_.end = &end;
  ChoosePetr();
  EXPECT_EQ(start_.GetEmployeeId(), 11);
  EXPECT_EQ(end.GetEmployeeId(), 11);
  EXPECT_EQ(case_.EmployeeRecord(), &kOlderMaster);
  EXPECT_EQ(Control<QLineEdit>("se_Kmen_Prijmeni")->text(), QString::fromUtf8("Černý"));
  EXPECT_EQ(Control<QLineEdit>("de_Kmen_DatumNarozeni")->text(), "01.01.1980");
  // The employee's postcode is "779 00"; the form drops the space.
  EXPECT_EQ(Control<QLineEdit>("se_Vznik_PSC")->text(), "77900");
  // Unlike the 2025 form, the address is the employee's, not the kind's.
  EXPECT_TRUE(Shown("gb_Vznik_AdresaMistaPobytu"));
  EXPECT_TRUE(Shown("gb_PosledniDenPredDpn"));
  // The end notice is local to this test while the form lives until TearDown, so the pointer is
  // cleared before it could dangle.
  case_.end = nullptr;

  struct Case {
    int kind;
    bool sickness_sections;  // "Vystavil", quarantine, injuries, walks
    bool care_combo;
    bool own_number;
  };
  const Case cases[] = {
      {0, true, false, false}, {2, false, true, false}, {3, false, false, true},
      {4, false, false, true}, {5, false, false, true}, {6, false, false, false},
  };
  auto* number = Control<QLineEdit>("se_Vznik_CisloRozhodnuti");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Planted text shows that every change of kind discards the old number. Its 12 characters
    // cannot pass for a generated number of 18.
    number->setText("typed before");
    Choose("cb_TypDpn", c.kind);
    for (const char* s : {"gb_Vznik_LekarVystavil", "rg_Vznik_KarantenaIzolace", "gb_Vznik_UpresneniNeschopnosti",
                          "gb_Vznik_Vychazky"})
      EXPECT_EQ(Shown(s), c.sickness_sections) << s;
    EXPECT_EQ(Shown("cb_Vznik_OCRtypCoronaV"), c.care_combo);
    EXPECT_TRUE(Shown("gb_Vznik_AdresaMistaPobytu"));
    EXPECT_TRUE(Shown("de_Vznik_DatumNeschopenOd") && Shown("de_Vznik_DatumRucZad") && Shown("se_Vznik_CisloRozhodnuti"));
    EXPECT_EQ(!number->isEnabled(), c.own_number);
    // For kinds 3, 4 and 5 the program fills in the number and locks the field; for 0, 2 and 6 the
    // field is emptied and left open.
    if (c.own_number) {
      EXPECT_EQ(number->text().size(), 18);
      EXPECT_TRUE(DecisionNumberHasMarker(number->text().toStdString()));
      EXPECT_EQ(Control<QLabel>("L_CisloRozhodnuti")->text(), QString::fromUtf8("Kovra interní číslo rozhodnutí"));
    } else {
      EXPECT_TRUE(number->text().isEmpty());  // the clerk types the authority's number afresh
      EXPECT_EQ(Control<QLabel>("L_CisloRozhodnuti")->text(), QString::fromUtf8("Číslo rozhodnutí"));
    }
  }
  Choose("cb_TypDpn", 1);
  for (const char* hidden : {"de_Vznik_DatumNeschopenOd", "de_Vznik_DatumRucZad", "se_Vznik_CisloRozhodnuti"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  // Index 0 stands for no employee, so the sections that depend on one disappear again.
  Choose("cb_Kmen_IDzam", 0);
  EXPECT_FALSE(Shown("gb_Vznik_AdresaMistaPobytu"));
  EXPECT_FALSE(Shown("gb_PosledniDenPredDpn"));
}

TEST_F(OlderManualStartForm, TheAddRefusesInItsOrderAndNumbersAnUnnumberedCareCase) {
  // A case of the older list already carries the number typed below.
  dpn::TExtObjectListDpn notices("");
  notices.Add(std::make_unique<Type_Dpn_obj>(dpn::test::notice("999", 1, "1", 5).RecordBuffer()));
  dpn::TExtObjectListNeschopenka cases(notices);
  ASSERT_EQ(cases.Load({}), core::LoadResult::Loaded);
  cases.SortByIndex(dpn::TExtObjectListNeschopenka::kOrderDecision, -1, false);
  // Set after the form was built; the duplicate check below works because the list is looked up
  // when Add is pressed.
  context_.older_cases = &cases;

  Type("se_Vznik_Ulice", "x");  // something changed
  // Each step from here mends only what the last message named, which pins the order of the
  // checks: employee, kind, number present, number unused.
  Add();
  EXPECT_EQ(LastMessage(), "Musí být vybrán zaměstnanec, kterému DPN vytváříte");
  ChoosePetr();
  Add();
  EXPECT_EQ(LastMessage(), "Musí být vybrán Typ podání DPN");
  Choose("cb_TypDpn", 6);
  Add();
  EXPECT_EQ(LastMessage(), "Musí být vyplněno Číslo rozhodnutí");  // long-term care needs the authority's
  // The spaces around 999 must not hide the match with the number already in the list.
  Type("se_Vznik_CisloRozhodnuti", " 999 ");
  Add();
  EXPECT_EQ(LastMessage(),
            "Vámi uvedené Číslo rozhodnutí už je použito. Musíte zadat pouze takové, které v seznamu nemáte");
  EXPECT_TRUE(StillOpen());
  // Unlike the employee id, which is written on selection, the benefit kind waits for an Add that
  // passes every check.
  EXPECT_EQ(start_.GetBenefitKind(), 1);  // nothing written yet

  // Care without a number gets one of the program's, with the extended
  // care as its subtype, and goes on no registration request.
  host_->clear();
  // Changing from kind 6 to 2 also empties the number field, so the 999 refused above is gone and
  // Add has to supply a number.
  Choose("cb_TypDpn", 2);
  Choose("cb_Vznik_OCRtypCoronaV", 1);
  Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
  Add();
  ASSERT_TRUE(Accepted()) << LastMessage();
  EXPECT_TRUE(host_->entries().empty()) << LastMessage();
  const std::string own = start_.GetDecisionNumber();
  EXPECT_EQ(own, Control<QLineEdit>("se_Vznik_CisloRozhodnuti")->text().toStdString());
  EXPECT_TRUE(DecisionNumberHasMarker(own)) << own;
  EXPECT_EQ(start_.GetBenefitKind(), 2);
  EXPECT_EQ(start_.Fields().u8(dpn::CARE_KIND), 1);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "RM.CSV"));
}

TEST_F(OlderManualStartForm, TypedDatesAreCheckedAndTheWalksForEveryKind) {
  struct Case {
    int kind;
    const char* start;
    const char* worked;
    const char* walk_from;
    const char* walk_to;
    const char* message;  // empty: passes
  };
  // Today is 20.3.2026, so 21.3. is one day too late for kinds 0 and 4 but passes for 5. The last
  // day worked may equal the start, 2.3. against 2.3., but not follow it, as 3.3. does.
  const Case cases[] = {
      {0, "1.2.2026", "", "", "", ""},
      {0, "31.02.2026", "", "", "", "Údaj \"Neschopen od\" nemá správně zadán Den [31.02.2026]"},
      {0, "", "", "", "", "Údaj \"Neschopen od\" musí být vyplněn"},
      {0, "21.3.2026", "", "", "", "nesmí být vyšší než aktuální datum"},
      {4, "21.3.2026", "", "", "", "nesmí být vyšší než aktuální datum"},
      {5, "21.3.2026", "", "", "", ""},  // paternity may begin later
      {0, "2.3.2026", "3.3.2026", "", "", "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\""},
      {0, "2.3.2026", "2.3.2026", "", "", ""},
      {0, "2.3.2026", "", "1.3.2026", "", "\"Datum vycházky Od\" nemůže být nižší nežli \"Neschopen Od\""},
      {0, "2.3.2026", "", "7.3.2026", "6.3.2026",
       "\"Datum vycházky Od\" nemůže být vyšší nežli \"Datum vycházky Do\""},
      // Walk dates a kind does not show are checked all the same.
      {6, "2.3.2026", "", "", "6.3.2026", "\"Datum vycházky Do\" je vyplněno"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.start + "|" + c.worked + "|" + c.walk_from + "|" + c.walk_to);
    // Messages of the previous row are dropped, or they could satisfy this row's check.
    host_->clear();
    FillSickness();
    Choose("cb_TypDpn", c.kind);
    // Choosing the row's kind may have cleared the number just typed, so it is entered again,
    // except for kinds 4 and 5, whose field is locked.
    if (Control<QLineEdit>("se_Vznik_CisloRozhodnuti")->isEnabled())
      Type("se_Vznik_CisloRozhodnuti", "123456789012345678");
    Type("de_Vznik_DatumNeschopenOd", c.start);
    Type("de_Vznik_NaposledPracoval", c.worked);
    // Kind 6 hides the walks group, so these dates are set directly instead of being typed.
    Control<QLineEdit>("de_Vznik_DatumVychazkyOd")->setText(c.walk_from);
    Control<QLineEdit>("de_Vznik_DatumVychazkyDo")->setText(c.walk_to);
    Add();
    if (*c.message) {
      EXPECT_TRUE(Saw(c.message)) << LastMessage();
      EXPECT_TRUE(StillOpen());
    } else {
      EXPECT_TRUE(Accepted()) << LastMessage();
    }
  }
  // The last row typed "2.3.2026" and was refused, yet the field shows the day and month padded to
  // two digits.
  EXPECT_EQ(Control<QLineEdit>("de_Vznik_DatumNeschopenOd")->text(), "02.03.2026");
}

TEST_F(OlderManualStartForm, ASicknessIsWrittenInTheOlderLayoutAndSurvivesTheFile) {
  FillSickness();
  Type("se_Vznik_LekNazevPZS", "Poliklinika");
  Type("se_Vznik_LekJmenoLekare", "MUDr. Dvořák");
  Type("se_Vznik_LekPSC", "77900");
  Type("se_Vznik_AdresaDodatek", "u nádraží");
  Type("de_Vznik_NaposledPracoval", "1.3.2026");
  // The decimal comma is accepted: "4,5" hours is stored as 45 and shown as "4.5" on reopening,
  // and a shift of "8" is stored as 80.
  Type("ne_Vznik_NaposledOdpracoval", "4,5");
  Type("ne_Vznik_RucneDelkaSmenyPosl", "8");
  Type("de_Vznik_DatumVychazkyOd", "5.3.2026");
  Type("de_Vznik_DatumVychazkyDo", "9.3.2026");
  Type("se_Vznik_CasVychazky1Od", "10:00");
  Type("se_Vznik_CasVychazky6Do", "18:15");
  Click(Control<QCheckBox>("chb_Vznik_NEM_UrazJinaOsoba"));
  Click(Control<QRadioButton>("rb_Vznik_KarantenaIzolace1"));
  Add();
  // The result is read directly because Accepted() would reset it and show the form again.
  ASSERT_EQ(form_->result(), QDialog::Accepted) << LastMessage();

  // Through the older file and back, as the case list stores it.
  const Type_Dpn_obj stored = dpn::test::to_image(dpn::test::to_file(start_));
  struct Expect {
    int code;
    const char* text;  // UTF-8
  };
  // Street, house number, town, postcode and country were never typed here; they come from the
  // chosen employee, while 11518 is the doctor's postcode entered above.
  const Expect items[] = {
      {11504, "123456789012345678"}, {11506, "Černý"},      {11505, "Petr"},
      {11508, "8001011236"},         {11507, "01.01.1980"}, {11510, "02.03.2026"},
      {11735, "0"},                  {11512, "Poliklinika"}, {11513, "MUDr. Dvořák"},
      {11518, "77900"},              {11524, "Krátká"},     {11525, "7"},
      {11527, "Olomouc"},            {11528, "u nádraží"},  {11529, "77900"},
      {11530, "CZ"},                 {11531, "05.03.2026"}, {11532, "09.03.2026"},
      {11742, "Karanténa"},
  };
  for (const Expect& e : items) EXPECT_EQ(Item(stored, e.code), e.text) << e.code;
  EXPECT_EQ(stored.GetEmployeeId(), 11);
  EXPECT_EQ(stored.Fields().get(dpn::MANUAL_ENTRY_DATE), kToday);  // the day of the manual entry
  EXPECT_EQ(stored.Fields().get(dpn::LAST_DAY_WORKED), (core::TYPDATUM{1, 3, 2026}));
  EXPECT_EQ(stored.Fields().u16(dpn::HOURS_LAST_DAY_WORKED), 45);  // tenths of an hour
  EXPECT_EQ(stored.Fields().u16(dpn::SHIFT_LAST_DAY_WORKED), 80);
  EXPECT_EQ(stored.Fields().u8(dpn::WORK_INJURY), 0);
  EXPECT_EQ(stored.Fields().u8(dpn::INJURY_BY_OTHER), 1);
  // The outing times are indexed from zero, so the first and sixth fields land at 0 and 5, the two
  // ends of the row.
  EXPECT_EQ(stored.Fields().get(dpn::OUTING_TIME_FROM, 0, 0), (core::TYPHODMINSEK{10, 0, 0}));
  EXPECT_EQ(stored.Fields().get(dpn::OUTING_TIME_TO, 0, 5), (core::TYPHODMINSEK{18, 15, 0}));
  EXPECT_EQ(stored.GetKind(), 1);
  EXPECT_EQ(stored.GetOrigin(), 1);

  // Opened again, the form shows what was written.
  form_ = std::make_unique<TF_Rucne_VznikDpnInfo>(context_, case_);
  EXPECT_EQ(Control<QComboBox>("cb_Kmen_IDzam")->currentIndex(), 1);
  EXPECT_EQ(Control<QLineEdit>("se_Kmen_Prijmeni")->text(), QString::fromUtf8("Černý"));
  EXPECT_EQ(Control<QLineEdit>("de_Vznik_NaposledPracoval")->text(), "01.03.2026");
  EXPECT_EQ(Control<QLineEdit>("ne_Vznik_NaposledOdpracoval")->text(), "4.5");
  EXPECT_EQ(Control<QLineEdit>("se_Vznik_CasVychazky6Do")->text(), "18:15");
  EXPECT_TRUE(Control<QCheckBox>("chb_Vznik_NEM_UrazJinaOsoba")->isChecked());
}

TEST_F(OlderManualStartForm, TheModalEntryAnswersWhetherTheStartWasAdded) {
  // ShowManualStartEntry opens a form of its own, so the fixture's is removed first.
  form_.reset();
  for (const bool add : {true, false}) {
    SCOPED_TRACE(add);
    // The accepted round changes the benefit kind, so it is put back to 1 for the final check to
    // speak of the cancelled round alone.
    start_.SetBenefitKind(1);
    // The call below blocks in the dialog's event loop, so the clicks are queued beforehand and
    // run once that loop is turning, when the form is the active modal widget.
    QTimer::singleShot(0, [add] {
      auto* form = qobject_cast<TF_Rucne_VznikDpnInfo*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      if (add) {
        form->findChild<QComboBox*>("cb_Kmen_IDzam")->setCurrentIndex(1);
        form->findChild<QComboBox*>("cb_TypDpn")->setCurrentIndex(4);  // numbered here
        form->findChild<QLineEdit*>("de_Vznik_DatumNeschopenOd")->setText("2.3.2026");
        form->findChild<QPushButton*>("b_VznikRucZad_Pridat")->click();
      } else {
        form->findChild<QPushButton*>("b_VznikRucZad_Zrusit")->click();
      }
      if (form->isVisible()) form->reject();  // never leave the loop hanging
    });
    // If Add was refused, the reject above makes the answer false, and this check fails with the
    // refusing message.
    EXPECT_EQ(ShowManualStartEntry(context_, case_), add) << LastMessage();
  }
  EXPECT_EQ(start_.GetBenefitKind(), 1);  // the cancelled form wrote nothing more
}

}  // namespace
}  // namespace pel::sickleave::manual
