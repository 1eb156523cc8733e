/*
 * Drives the manual sick-leave form offscreen through its named controls and checks what it shows,
 * refuses, writes into the start notice and appends to the registration requests. The fixture
 * hands the form a prepared case and context by reference, so a test can change either after the
 * form is built and then read the outcome from the notice, the recorded dialogs or the request
 * file. Input goes in a fixed order: employee, kind, then number, dates and person, because a
 * change of kind can replace the number. Several tests send a table of rows through one form and
 * reopen it after an accepted row.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "sickleave/manual/forms/F_RucVznikDpn25.h"
#include "sickleave/records/DecisionNumbers.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::manual {
namespace {

using dpn25::Type_Dpn_obj;

constexpr core::TYPDATUM kToday{20, 3, 2026};
const int kMaster = 0;  // the address stands for the employee's master record

// The form keeps references to the case and the context, so the fixture owns all of them and lets
// the form go first. Google Test builds a new fixture for each test, so nothing carries over
// between tests, only between the rows inside one.
class ManualStartForm : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this has to stay
    // ahead of the form.
    qt_test_app();
    // Process id and test name together keep test processes that run side by side out of each
    // other's export files.
    dir_ = std::filesystem::temp_directory_path() /
           ("pel_manual_start_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so leftovers under the same name are removed; an old
    // request file would upset the checks that none was written.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "export");
    // The caller's fresh start notice of a case entered by hand.
    start_.SetKind(1);
    // Kind 1 is the combo's "1...Nevyplněno" entry, so the form opens with no kind chosen.
    start_.SetBenefitKind(1);
    start_.SetOrigin(1);
    start_.SetNotificationId("1");
    start_.Fields().set(dpn25::MANUAL_ENTRY_DATE, kToday);
    case_.start = &start_;
    ManualStartEmployee jana;
    jana.id = 7;
    jana.personal_number = 107;
    jana.surname = "Nováková";
    jana.first_name = "Jana";
    // The number agrees with the birth date below: 85 is the year, 51 is month 01 plus the 50
    // added for women, 01 is the day. It also passes the check by 11: 8551011238 = 11 × 777364658.
    jana.birth_number = "8551011238";
    jana.birth_date = "01.01.1985";
    jana.telephone = "777 123 456";
    jana.street = "Dlouhá";
    jana.house_number = "12";
    jana.town = "Brno";
    // Written with a space on purpose of the comparison further down, where the form shows
    // "60200".
    jana.postcode = "602 00";
    jana.country = "CZ";
    jana.activity_type = "Zaměstnanec";
    jana.master = &kMaster;
    // The only employee sits at combo index 1, as index 0 is the entry for no available ID.
    context_.employees = {jana};
    context_.today = kToday;
    context_.registration_client.export_dir = (dir_ / "export").string();
    // Built only after the employees, the date and the export folder are in the context. Replacing
    // the look-up, the picker or the folder later still takes effect, since the form refers to
    // this same context object.
    form_ = std::make_unique<TF_Rucne_VznikDpnInfo25>(context_, case_);
    form_->show();
  }
  void TearDown() override {
    // The form goes before the case, the notice and the context it refers to.
    form_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Finds a control by its object name. A missing one is reported by name and comes back as null;
  // a fatal assertion cannot be used in a function that returns a value.
  template <class W = QWidget>
  W* Control(const char* name) {
    W* w = form_->findChild<W*>(name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Looks at the control's own hidden state. isVisible() would also be false whenever a parent is
  // hidden, which would blur which of the two the form had hidden.
  bool Shown(const char* name) { return !Control(name)->isHidden(); }
  // Typed key by key; the letters beyond ASCII come as the key's text.
  void Type(const char* name, const QString& text) {
    // Key events go through the line edit's own input handling, including validators and
    // textEdited, which setText() would bypass. An empty text just clears the field, and the
    // tables use that to wipe the previous row's value.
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
  // The button's click, as the user's (the offscreen window does not grow
  // with the sections the kind shows, so no position is relied on).
  void Click(QAbstractButton* b) {
    // click() on a disabled button does nothing and says nothing, so the state is asserted first.
    // The assertion leaves only this helper; the calling test runs on.
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    b->click();
  }
  // Qt signals a change only when the index differs, so choosing the current entry again does not
  // run the form's handler. For the kind combo the index is the kind itself: index 0 ends up as
  // benefit kind 0 in the notice.
  void Choose(const char* combo, int index) { Control<QComboBox>(combo)->setCurrentIndex(index); }
  void ChooseJana() { Choose("cb_Kmen_IDzam", 1); }
  void Add() { Click(Control<QPushButton>("b_VznikRucZad_Pridat")); }
  // A sickness of Jana from 2 March 2026 with the authority's number.
  void FillSickness() {
    // The number is typed after the kind, since a kind the program numbers itself puts its own
    // number into that field.
    ChooseJana();
    Choose("cb_Vznik_TypDpn", 0);
    Type("se_Vznik_CisloRozhodnuti", "123456789012345678");
    Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
  }
  bool Saw(const std::string& text) const { return host_->saw(text); }
  // Gives an empty text when no dialog was shown, so it can be used as the failure text of any
  // assertion.
  std::string LastMessage() const {
    return host_->entries().empty() ? std::string() : host_->entries().back().message.text;
  }
  // Being visible is not enough: a refused add must also put the close state back to cancel, so
  // that closing the window afterwards cancels. A failed registration request leaves the state at
  // kCloseAdd, and its test therefore checks the two separately.
  bool StillOpen() const { return form_->isVisible() && form_->CloseState() == TF_Rucne_VznikDpnInfo25::kCloseCancel; }
  std::string RegistrationFile() const {
    // If the file does not exist the stream yields nothing and the result is empty, which is how
    // the tests tell that no request was written.
    std::ifstream in(dir_ / "export" / "RM.CSV", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // Must be declared before host_: members are initialised in this order, and host_ picks up the
  // dialog host that this guard has just installed.
  platform::ScopedDialogHost guard_{std::make_unique<platform::RecordingDialogHost>()};
  platform::RecordingDialogHost* host_ = static_cast<platform::RecordingDialogHost*>(&platform::dialog_host());
  std::filesystem::path dir_;
  Type_Dpn_obj start_;
  dpn25::Type_Neschopenka_obj case_;
  ManualStartContext context_;
  std::unique_ptr<TF_Rucne_VznikDpnInfo25> form_;
};

TEST_F(ManualStartForm, OpensWithTheEmployeeBlockTheKindAndTheQuarantineOnly) {
  EXPECT_EQ(form_->windowTitle(), QString::fromUtf8("Podrobné údaje o eNeschopence"));
  for (const char* shown : {"gb_Zamestnanec", "cb_Kmen_IDzam", "cb_Vznik_TypDpn", "rg_Vznik_KarantenaIzolace"})
    EXPECT_TRUE(Shown(shown)) << shown;
  for (const char* hidden :
       {"gb_Vznik_AdresaMistaPobytu", "gb_PosledniDenPredDpn", "gb_Vznik_LekarVystavil", "gb_Vznik_NEM_Upresneni",
        "gb_Vznik_Vychazky", "gb_DotazOST", "cb_Vznik_OCRtypCoronaV", "cb_Vznik_OPPtypHospitalizace",
        "cb_Vznik_PPM_MatkaPece", "de_Vznik_DatumNeschopenOd", "de_Vznik_DatumRucZad", "se_Vznik_CisloRozhodnuti"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
  EXPECT_EQ(Control<QComboBox>("cb_Vznik_TypDpn")->currentText(), QString::fromUtf8("1...Nevyplněno"));
  EXPECT_EQ(Control<QLineEdit>("de_Vznik_DatumRucZad")->text(), "20.03.2026");

  // With nothing entered the add answers with one general message. The test of the refusal order
  // first types a digit into the telephone to get past this and reach the single checks.
  Add();
  EXPECT_TRUE(Saw("Nemáte vyplněné povinné položky, nelze přidat"));
  EXPECT_TRUE(StillOpen());  // refused once, so that closing the window cancels
  form_->close();
  EXPECT_EQ(form_->result(), QDialog::Rejected);
}

TEST_F(ManualStartForm, ChoosingTheEmployeeLinksEveryNoticeAndShowsHisData) {
  Type_Dpn_obj end;
  // A second notice in the case shows that the choice of employee reaches each notice present and
  // not just the start.
  case_.end = &end;
  ChooseJana();
  EXPECT_EQ(start_.GetEmployeeId(), 7);
  EXPECT_EQ(end.GetEmployeeId(), 7);
  EXPECT_EQ(case_.EmployeeRecord(), &kMaster);
  EXPECT_EQ(Control<QLineEdit>("e_Kmen_Prijmeni")->text(), QString::fromUtf8("Nováková"));
  EXPECT_EQ(Control<QLineEdit>("e_Kmen_DatumNarozeni")->text(), "01.01.1985");
  EXPECT_FALSE(Control<QLineEdit>("e_Kmen_Prijmeni")->isEnabled());
  EXPECT_EQ(Control<QLineEdit>("se_ZamestnanecTelefon")->text(), "777 123 456");
  // The master data hold "602 00"; the form drops the space.
  EXPECT_EQ(Control<QLineEdit>("se_Vznik_PSC")->text(), "60200");
  EXPECT_TRUE(Shown("gb_PosledniDenPredDpn"));
  EXPECT_FALSE(Shown("se_Vznik_CisloRozhodnuti"));  // kind 1 still
  // Going back to the entry without an ID has to undo the link, the shown data and the section for
  // the last day worked.
  Choose("cb_Kmen_IDzam", 0);
  EXPECT_EQ(start_.GetEmployeeId(), 0);
  EXPECT_EQ(case_.EmployeeRecord(), nullptr);
  EXPECT_TRUE(Control<QLineEdit>("e_Kmen_Prijmeni")->text().isEmpty());
  EXPECT_FALSE(Shown("gb_PosledniDenPredDpn"));
  // The end notice is a local of this test, while the case and the form live on until TearDown, so
  // the pointer is cleared before it dangles.
  case_.end = nullptr;
}

TEST_F(ManualStartForm, TheKindShowsItsSections) {
  ChooseJana();
  struct Case {
    int kind;
    std::vector<const char*> shown;
    // Expected caption of the person section; empty means the caption is not checked for that
    // kind.
    const char* person;
  };
  // Each kind is compared with this whole list, so a section left over from the previously chosen
  // kind is caught as well as one that fails to appear.
  const std::vector<const char*> sections = {"gb_Vznik_AdresaMistaPobytu", "gb_Vznik_LekarVystavil",
                                             "rg_Vznik_KarantenaIzolace",  "gb_Vznik_NEM_Upresneni",
                                             "gb_Vznik_Vychazky",          "gb_DotazOST",
                                             "cb_Vznik_OCRtypCoronaV",     "cb_Vznik_PPM_MatkaPece",
                                             "cb_Vznik_OPPtypHospitalizace"};
  const Case cases[] = {
      {0,
       {"gb_Vznik_AdresaMistaPobytu", "gb_Vznik_LekarVystavil", "rg_Vznik_KarantenaIzolace", "gb_Vznik_NEM_Upresneni",
        "gb_Vznik_Vychazky"},
       ""},
      {2, {"gb_DotazOST", "cb_Vznik_OCRtypCoronaV"}, "OŠETŘOVANÁ OSOBA"},
      {3, {"cb_Vznik_PPM_MatkaPece"}, ""},
      {4, {}, ""},
      {5, {"gb_DotazOST", "cb_Vznik_OPPtypHospitalizace"}, "DÍTĚ"},
      {6, {"gb_DotazOST"}, "OŠETŘOVANÁ OSOBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Choose("cb_Vznik_TypDpn", c.kind);
    for (const char* s : sections) {
      // Compared as strings, because two equal literals need not share one address.
      const bool expected = std::find_if(c.shown.begin(), c.shown.end(),
                                         [s](const char* x) { return std::string(x) == s; }) != c.shown.end();
      EXPECT_EQ(Shown(s), expected) << s;
    }
    EXPECT_TRUE(Shown("de_Vznik_DatumNeschopenOd"));
    EXPECT_TRUE(Shown("chb_Vznik_Zahranicni"));
    if (*c.person) {
      EXPECT_EQ(Control<QLabel>("L_Osoba")->text(), QString::fromUtf8(c.person));
    }
  }
  // Kind 1 comes after the others so that the common fields are already showing and must be hidden
  // again.
  Choose("cb_Vznik_TypDpn", 1);
  for (const char* hidden : {"de_Vznik_DatumNeschopenOd", "se_Vznik_CisloRozhodnuti", "chb_Vznik_Zahranicni"})
    EXPECT_FALSE(Shown(hidden)) << hidden;
}

TEST_F(ManualStartForm, TheProgramNumbersTheCasesTheAuthorityDoesNot) {
  ChooseJana();
  auto* number = Control<QLineEdit>("se_Vznik_CisloRozhodnuti");
  auto* label = Control<QLabel>("L_CisloRozhodnuti");
  auto* abroad = Control<QCheckBox>("chb_Vznik_Zahranicni");
  Choose("cb_Vznik_TypDpn", 4);  // VPM
  // The generated number is kept for comparison: switching to sickness unlocks the field but must
  // leave this text in it.
  const std::string own = number->text().toStdString();
  EXPECT_EQ(own.size(), 18u);
  EXPECT_TRUE(DecisionNumberHasMarker(own));
  EXPECT_FALSE(number->isEnabled());
  EXPECT_EQ(label->text(), QString::fromUtf8("Kovra interní číslo rozhodnutí"));
  Choose("cb_Vznik_TypDpn", 0);  // NEM: typed by the clerk, the text stays
  EXPECT_TRUE(number->isEnabled());
  EXPECT_EQ(number->text().toStdString(), own);
  EXPECT_EQ(label->text(), QString::fromUtf8("Číslo rozhodnutí"));

  // Which kinds and subtypes carry own numbers.
  struct Case {
    int kind;
    const char* subtype_combo;
    int subtype;
    bool own;
  };
  // A disabled number field is the sign that the program numbers the case. The subtype can decide
  // it within one kind: maternity 0 is left to the authority and 2 is numbered here, while for
  // kind 5 it is the other way round, 0 here and 1 by the authority.
  const Case cases[] = {{2, "cb_Vznik_OCRtypCoronaV", 1, false}, {3, "cb_Vznik_PPM_MatkaPece", 0, false},
                        {3, "cb_Vznik_PPM_MatkaPece", 2, true},  {5, "cb_Vznik_OPPtypHospitalizace", 0, true},
                        {5, "cb_Vznik_OPPtypHospitalizace", 1, false}, {6, nullptr, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.subtype));
    Choose("cb_Vznik_TypDpn", c.kind);
    if (c.subtype_combo) Choose(c.subtype_combo, c.subtype);
    EXPECT_EQ(!number->isEnabled(), c.own);
  }
  // Abroad every kind is numbered here; back home NEM is typed again.
  for (int kind : {0, 2, 3, 5, 6}) {
    Choose("cb_Vznik_TypDpn", kind);
    // A click toggles, so the box is clicked only when it is clear; otherwise the second kind
    // would switch the mark off again.
    if (!abroad->isChecked()) Click(abroad);
    EXPECT_FALSE(number->isEnabled()) << kind;
    EXPECT_TRUE(DecisionNumberHasMarker(number->text().toStdString())) << kind;
  }
  Choose("cb_Vznik_TypDpn", 0);
  Click(abroad);
  EXPECT_TRUE(number->isEnabled());
}

TEST_F(ManualStartForm, TheAddRefusesInItsOrderAndKeepsTheFormOpen) {
  // A case already in the list under the number typed below.
  dpn25::TExtObjectListDpn25 notices("");
  // The stored number is "999"; the test later types it with blanks and a leading zero.
  notices.Add(std::make_unique<Type_Dpn_obj>(dpn25::test::notice("999", 1, "1", 5).RecordBuffer()));
  dpn25::TExtObjectListNeschopenka25 cases(notices);
  ASSERT_EQ(cases.Load({}), core::LoadResult::Loaded);
  // The context expects the case list in decision-number order, so it is sorted before it is
  // handed over.
  cases.SortByIndex(dpn25::TExtObjectListNeschopenka25::kOrderDecision, -1, false);
  context_.cases = &cases;

  Type("se_ZamestnanecTelefon", "1");  // something changed
  Add();
  // From here each step satisfies just the check that refused last, so the next message proves
  // which check follows: employee, kind, number present, number not yet used.
  EXPECT_EQ(LastMessage(), "Musí být vybrán zaměstnanec, kterému DPN vytváříte");
  EXPECT_TRUE(StillOpen());
  ChooseJana();
  Add();
  EXPECT_EQ(LastMessage(), "Musí být vybrán Typ podání DPN");
  Choose("cb_Vznik_TypDpn", 0);
  Add();
  EXPECT_EQ(LastMessage(), "Musí být vyplněno Číslo rozhodnutí");
  // Blanks around the number and a leading zero do not make it a new one: " 0999 " is still found
  // as "999".
  Type("se_Vznik_CisloRozhodnuti", " 0999 ");
  Add();
  EXPECT_EQ(LastMessage(),
            "Vámi uvedené Číslo rozhodnutí už je použito. Musíte zadat pouze takové, které v seznamu nemáte");
  EXPECT_TRUE(StillOpen());
  EXPECT_EQ(start_.GetBenefitKind(), 1);  // nothing written
}

TEST_F(ManualStartForm, TypedDatesAreCheckedAndRewritten) {
  struct Case {
    int kind;
    const char* typed;
    const char* message;  // empty: passes
    // Read only for rows that pass; the refused rows leave it null.
    const char* shown;
  };
  // With today at 20.3.2026 the last but one row is a day ahead: refused for a sickness, accepted
  // for maternity. 31.02 is blamed on the day and 1.13 on the month, so the message must name the
  // part that is wrong.
  const Case cases[] = {
      {0, "1.2.2026", "", "01.02.2026"},
      {0, "31.02.2026", "Údaj \"Neschopen od\" nemá správně zadán Den [31.02.2026]", nullptr},
      {0, "1.13.2026", "nemá správně zadán Měsíc", nullptr},
      {0, "", "Údaj \"Neschopen od\" musí být vyplněn", nullptr},
      {0, "21.3.2026", "nesmí být vyšší než aktuální datum", nullptr},
      {3, "21.3.2026", "", "21.03.2026"},  // maternity may begin later
      {0, "31.12.2025", "", "31.12.2025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host_->clear();
    // Refills the form for each row, since the previous row may have left another kind, a
    // generated number or a bad date behind.
    FillSickness();
    Choose("cb_Vznik_TypDpn", c.kind);
    if (c.kind == 3) Choose("cb_Vznik_PPM_MatkaPece", 1);  // own number, no registration
    if (c.kind == 0) Type("se_Vznik_CisloRozhodnuti", "123456789012345678");
    Type("de_Vznik_DatumNeschopenOd", c.typed);
    Add();
    if (*c.message) {
      EXPECT_TRUE(Saw(c.message)) << LastMessage();
      EXPECT_TRUE(StillOpen());
      // A refused date also gets the focus back, so the clerk lands in the field to correct.
      EXPECT_TRUE(form_->focusWidget() == Control("de_Vznik_DatumNeschopenOd"));
    } else {
      EXPECT_TRUE(host_->entries().empty()) << LastMessage();
      EXPECT_EQ(form_->result(), QDialog::Accepted);
      EXPECT_EQ(Control<QLineEdit>("de_Vznik_DatumNeschopenOd")->text(), c.shown);
      // An accepted add only hides the form. Clearing the result keeps this Accepted from
      // satisfying a later row, and showing it again gives that row an open form.
      form_->setResult(0);
      form_->show();
    }
  }
  // The accepted rows write into the same notice one after another, so the last row's date is what
  // remains.
  EXPECT_EQ(start_.Fields().get(dpn25::INCAPACITY_FROM), (core::TYPDATUM{31, 12, 2025}));
}

TEST_F(ManualStartForm, LastDayWorkedAndWalksFollowTheStart) {
  struct Case {
    const char* worked;
    const char* walk_from;
    const char* walk_to;
    const char* message;
  };
  // The start is 2.3.2026 in each row. A walk may have a first day without a last one, but not the
  // reverse. In the final row the end, 1.3., lies before both the walk's first day and the start,
  // and the message looked for is the one about the start.
  const Case cases[] = {
      {"2.3.2026", "", "", ""},  // the same day as the start
      {"3.3.2026", "", "", "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\""},
      {"", "5.3.2026", "", ""},
      {"", "", "6.3.2026", "\"Datum vycházky Do\" je vyplněno"},
      {"", "1.3.2026", "", "\"Datum vycházky Od\" nemůže být nižší nežli \"Neschopen Od\""},
      {"", "7.3.2026", "6.3.2026", "\"Datum vycházky Od\" nemůže být vyšší nežli \"Datum vycházky Do\""},
      {"", "2.3.2026", "1.3.2026", "\"Datum vycházky Do\" nemůže být nižší nežli \"Neschopen Od\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.worked) + "|" + c.walk_from + "|" + c.walk_to);
    host_->clear();
    FillSickness();
    Type("de_Vznik_NaposledPracoval", c.worked);
    Type("de_Vznik_DatumVychazkyOd", c.walk_from);
    Type("de_Vznik_DatumVychazkyDo", c.walk_to);
    Add();
    if (*c.message) {
      EXPECT_TRUE(Saw(c.message)) << LastMessage();
      EXPECT_TRUE(StillOpen());
    } else {
      EXPECT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
      form_->setResult(0);
      form_->show();
    }
  }
}

TEST_F(ManualStartForm, ASicknessIsWrittenIntoTheStartNotice) {
  FillSickness();
  Type("se_Vznik_LekJmenoLekare", "MUDr. Dvořák");
  Type("de_Vznik_DatumVychazkyOd", "5.3.2026");
  Type("de_Vznik_DatumVychazkyDo", "9.3.2026");
  Type("se_Vznik_CasVychazky1Od", "10:00");
  Type("se_Vznik_CasVychazky1Do", "12:30");
  Click(Control<QCheckBox>("chb_Vznik_NEM_PracovniUraz"));
  // The second choice of the quarantine group reaches the notice as its remark, "Izolace".
  Click(Control<QRadioButton>("rb_Vznik_KarantenaIzolace2"));
  Add();
  ASSERT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
  EXPECT_EQ(start_.GetEmployeeId(), 7);
  EXPECT_EQ(start_.GetBenefitKind(), 0);
  EXPECT_EQ(start_.GetDecisionNumber(), "123456789012345678");
  EXPECT_EQ(start_.Fields().get(dpn25::INCAPACITY_FROM), (core::TYPDATUM{2, 3, 2026}));
  EXPECT_EQ(start_.GetSurname(), std::string("Nov\xe1kov\xe1"));  // Windows-1250
  EXPECT_EQ(start_.Fields().text(dpn25::PERSON_SURNAME), std::string("Nov\xe1kov\xe1"));  // the patient herself
  EXPECT_EQ(start_.Fields().text(dpn25::kDoctor.name), std::string("MUDr. Dvo\xf8\xe1k"));
  // Nobody typed this street: the address of stay was filled from the employee's data when she was
  // chosen.
  EXPECT_EQ(start_.Fields().text(dpn25::kStayAddress[0].street), "Dlouh\xe1");
  EXPECT_EQ(start_.GetRemark(), "Izolace");
  EXPECT_EQ(start_.Fields().u8(dpn25::WORK_INJURY), 1);
  // A box left clear is stored as 0.
  EXPECT_EQ(start_.Fields().u8(dpn25::INJURY_BY_OTHER), 0);
  EXPECT_EQ(start_.Fields().get(dpn25::OUTING_TO, 0), (core::TYPDATUM{9, 3, 2026}));
  // "12:30" becomes 12 hours, 30 minutes and 0 seconds, in the first time slot of the first walk.
  EXPECT_EQ(start_.Fields().get(dpn25::OUTING_TIME_TO, 0, 0), (core::TYPHODMINSEK{12, 30, 0}));
  EXPECT_TRUE(RegistrationFile().empty());  // the authority numbered it
}

// "Zahraniční" is stored in the start notice (12725) and shown again.
TEST_F(ManualStartForm, TheAbroadMarkIsWrittenAndShownAgain) {
  for (const bool abroad : {true, false}) {
    SCOPED_TRACE(abroad);
    // Each round starts with a new form over the same case, so the second one opens on what the
    // first one stored.
    form_ = std::make_unique<TF_Rucne_VznikDpnInfo25>(context_, case_);
    form_->show();
    ChooseJana();
    Choose("cb_Vznik_TypDpn", 6);
    auto* box = Control<QCheckBox>("chb_Vznik_Zahranicni");
    // The second round can open with the mark already set from the notice, so the box is clicked
    // only when it differs from the wanted state.
    if (box->isChecked() != abroad) Click(box);
    // Abroad the program fills in the number and locks the field; at home it has to be typed.
    if (!abroad) Type("se_Vznik_CisloRozhodnuti", "DLO000000000000009");
    Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
    Type("se_Vznik_Ost_RodneCislo", "1506121232");
    Add();
    ASSERT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
    std::string text;
    double value = 0;
    ASSERT_TRUE(dpn25::NoticeItemByCode(start_, 12725, text, value));
    EXPECT_EQ(value != 0, abroad);
    form_ = std::make_unique<TF_Rucne_VznikDpnInfo25>(context_, case_);
    // Read from a form that was never shown: loading the notice is enough to set the box.
    EXPECT_EQ(Control<QCheckBox>("chb_Vznik_Zahranicni")->isChecked(), abroad);
    start_.SetEmployeeId(0);  // the next round chooses her again
  }
}

TEST_F(ManualStartForm, CasesForTheAuthorityAreRegisteredBeforeTheFormCloses) {
  ChooseJana();
  Choose("cb_Vznik_TypDpn", 2);  // OSE for a child
  Type("se_Vznik_CisloRozhodnuti", "OSE000000000000001");
  Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
  // Without a birth number the person needs a full name beside the birth date, so the missing
  // first name is refused, and once the surname is cleared that one is reported first.
  Type("se_Vznik_Ost_Prijmeni", "Novák");
  Type("de_Vznik_Ost_DatumNarozeni", "12.6.2015");
  Add();
  EXPECT_EQ(LastMessage(), "\"Jméno\" není vyplněno");
  EXPECT_TRUE(StillOpen());
  Type("se_Vznik_Ost_Prijmeni", "");
  Add();
  EXPECT_EQ(LastMessage(), "\"Příjmení\" není vyplněno");
  Type("de_Vznik_Ost_DatumNarozeni", "");
  // A birth number alone identifies the person; neither name nor birth date is needed with it.
  Type("se_Vznik_Ost_RodneCislo", "1506121232");
  Add();
  ASSERT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
  EXPECT_EQ(start_.Fields().text(dpn25::PERSON_BIRTH_NUMBER), "1506121232");
  EXPECT_EQ(start_.Fields().text(dpn25::VARIABLE_SYMBOL), "");
  // The employee's activity type "Zaměstnanec" is stored as the letter "Z".
  EXPECT_EQ(start_.Fields().text(dpn25::ACTIVITY_KIND), "Z");
  const std::string requests = RegistrationFile();
  EXPECT_NE(requests.find("OSE000000000000001"), std::string::npos) << requests;
  EXPECT_NE(requests.find("1506121232"), std::string::npos);
  // 107 is the personal number, not the ID 7. The separators keep it from matching inside a longer
  // number.
  EXPECT_NE(requests.find(";107;"), std::string::npos);
}

TEST_F(ManualStartForm, TheRegistrationPersonIsCheckedByKind) {
  struct Case {
    int kind;
    bool abroad;
    const char* birth_number;
    const char* birth_date;
    const char* message;  // empty: passes
  };
  // 1506121232 carries 12.6.2015 and is divisible by 11 (11 × 136920112); 1506121233 leaves a
  // remainder of 1 and fails. The fourth row pairs the valid number with a date one day off, and
  // the last gives neither.
  const Case cases[] = {
      {6, false, "1506121232", "", ""},
      {6, false, "1506121233", "", "rodné číslo"},  // fails the Czech check
      {6, true, "1506121233", "", ""},        // abroad it is not checked
      {5, false, "1506121232", "13.6.2015", "\"Rodné číslo\" neodpovídá údaji \"Datum narození\""},
      {5, false, "", "", "Musí být vyplněn aspoň jeden z údajů \"Rodné číslo\" nebo \"Datum narození\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + " " + c.birth_number);
    host_->clear();
    ChooseJana();
    Choose("cb_Vznik_TypDpn", c.kind);
    // Subtype 1 of kind 5 is numbered by the authority, so the case needs a registration request
    // and the child's data are checked.
    if (c.kind == 5) Choose("cb_Vznik_OPPtypHospitalizace", 1);
    auto* abroad = Control<QCheckBox>("chb_Vznik_Zahranicni");
    if (abroad->isChecked() != c.abroad) Click(abroad);
    if (!c.abroad) Type("se_Vznik_CisloRozhodnuti", "DLO000000000000001");
    Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
    Type("se_Vznik_Ost_RodneCislo", c.birth_number);
    Type("de_Vznik_Ost_DatumNarozeni", c.birth_date);
    Add();
    if (*c.message) {
      EXPECT_TRUE(Saw(c.message)) << LastMessage();
      EXPECT_TRUE(StillOpen());
    } else {
      EXPECT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
      form_->setResult(0);
      form_->show();
    }
  }
}

TEST_F(ManualStartForm, MaternityChecksTheMotherHerself) {
  ChooseJana();
  Choose("cb_Vznik_TypDpn", 3);  // started by the mother: the authority numbers it
  Type("se_Vznik_CisloRozhodnuti", "PPM000000000000001");
  Type("de_Vznik_DatumNeschopenOd", "1.4.2026");
  Add();
  ASSERT_EQ(form_->result(), QDialog::Accepted) << LastMessage();
  // The clerk typed no person at all: the form takes the mother's birth number from the chosen
  // employee, although maternity does not show the person section.
  EXPECT_EQ(Control<QLineEdit>("se_Vznik_Ost_RodneCislo")->text(), "8551011238");
  EXPECT_EQ(start_.Fields().text(dpn25::PERSON_BIRTH_NUMBER), "8551011238");
  EXPECT_NE(RegistrationFile().find("PPM000000000000001"), std::string::npos);
}

TEST_F(ManualStartForm, ARequestThatCannotBeWrittenKeepsTheFormOpenUntilCancelled) {
  // A plain file takes the place of a folder, so nothing can be created below it and writing the
  // request has to fail.
  std::ofstream(dir_ / "blocker") << "x";
  context_.registration_client.export_dir = (dir_ / "blocker" / "export").string();  // below a file
  ChooseJana();
  Choose("cb_Vznik_TypDpn", 2);
  Type("se_Vznik_CisloRozhodnuti", "OSE000000000000002");
  Type("de_Vznik_DatumNeschopenOd", "2.3.2026");
  Type("se_Vznik_Ost_RodneCislo", "1506121232");
  Add();
  EXPECT_TRUE(form_->isVisible());
  // The add itself went through and only the request failed, so the state stays at kCloseAdd,
  // unlike after a refused entry.
  EXPECT_EQ(form_->CloseState(), TF_Rucne_VznikDpnInfo25::kCloseAdd);
  EXPECT_FALSE(host_->entries().empty());
  // Cancelling must still get out, without trying the request again in a way that would hold the
  // form open.
  Click(Control<QPushButton>("b_VznikRucZad_Zrusit"));
  EXPECT_FALSE(form_->isVisible());
  EXPECT_EQ(form_->result(), QDialog::Rejected);
  EXPECT_EQ(form_->CloseState(), TF_Rucne_VznikDpnInfo25::kCloseCancel);
}

TEST_F(ManualStartForm, TheShiftLengthIsLookedUpForTheDayBeforeTheStart) {
  // The look-up refuses a start before the payroll version's boundary and
  // answers 7.5 hours otherwise.
  std::vector<std::pair<core::TYPDATUM, core::TYPDATUM>> asked;
  context_.find_shift_length = [&asked](const ManualStartEmployee& e, core::TYPDATUM start, core::TYPDATUM worked,
                                        double& length) {
    EXPECT_EQ(e.id, 7);
    asked.emplace_back(start, worked);
    // Compared as year, month, day, because the struct starts with the day. The start 30.12.2025
    // is below the boundary and gets 101, while 31.12.2025 is not and gets 7.5.
    if (std::tie(start.ROK, start.MES, start.DEN) < std::make_tuple(2025, 12, 31)) return 101;
    length = 7.5;
    return 0;
  };
  struct Case {
    const char* start;
    const char* worked;
    const char* length;
  };
  // Each row types 8 beforehand: a successful look-up replaces it with 7.5, a failed one must
  // leave the clerk's 8 alone.
  const Case cases[] = {{"31.12.2025", "30.12.2025", "7.5"}, {"30.12.2025", "29.12.2025", "8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    asked.clear();
    FillSickness();
    Type("ne_Vznik_RucneDelkaSmenyPosl", "8");
    Type("de_Vznik_DatumNeschopenOd", c.start);
    Type("de_Vznik_NaposledPracoval", c.worked);
    QTest::keyClick(Control("de_Vznik_NaposledPracoval"), Qt::Key_Return);  // leaving the field
    // Typing alone must not start a look-up; leaving the field asks exactly once.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(Control<QLineEdit>("ne_Vznik_RucneDelkaSmenyPosl")->text(), c.length);
    EXPECT_TRUE(form_->isVisible());  // Enter in a field does not add
  }
}

TEST_F(ManualStartForm, LeavingTheBirthNumberFillsOrChecksTheBirthDate) {
  ChooseJana();
  Choose("cb_Vznik_TypDpn", 6);
  auto* date = Control<QLineEdit>("de_Vznik_Ost_DatumNarozeni");
  struct Case {
    const char* number;
    const char* date_before;
    const char* date_after;
    const char* message;  // empty: none
  };
  // An empty date is filled from the number and a matching one passes silently. A differing date
  // is kept and only reported, and a number that fails its check fills nothing in.
  const Case cases[] = {
      {"1506121232", "", "12.06.2015", ""},
      {"1506121232", "12.06.2015", "12.06.2015", ""},
      {"1506121232", "13.06.2015", "13.06.2015", "Datum neodpovídá rodnému číslu"},
      {"1506121233", "", "", "rodné číslo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " " + c.date_before);
    host_->clear();
    date->setText(c.date_before);
    Type("se_Vznik_Ost_RodneCislo", c.number);
    form_->se_Vznik_Ost_RodneCisloExit();  // leaving the field (no focus offscreen)
    EXPECT_EQ(date->text(), c.date_after);
    if (*c.message) {
      EXPECT_TRUE(Saw(c.message)) << LastMessage();
    } else {
      EXPECT_TRUE(host_->entries().empty()) << LastMessage();
    }
  }
}

TEST_F(ManualStartForm, ThePickerChoosesTheEmployeeAndItsFailuresAreSwallowed) {
  QString preset;
  context_.pick_employees = [&preset](const QString& text) {
    // 9 is not among the context's employees; the notice must end up with 7.
    preset = text;
    return std::vector<std::int32_t>{7, 9};
  };
  Click(Control<QPushButton>("b_Kmen_IDzam"));
  EXPECT_EQ(preset, QString::fromUtf8("0...ID není ve mzdách k dispozici"));
  EXPECT_EQ(start_.GetEmployeeId(), 7);
  context_.pick_employees = [](const QString&) -> std::vector<std::int32_t> { throw std::runtime_error("picker"); };
  Click(Control<QPushButton>("b_Kmen_IDzam"));
  // The exception must not leave the click handler, and the employee picked before stays chosen.
  EXPECT_EQ(Control<QComboBox>("cb_Kmen_IDzam")->currentIndex(), 1);
}

TEST_F(ManualStartForm, TheModalEntryAnswersWhetherTheStartWasAdded) {
  // The modal entry makes a form of its own over the same case, so the fixture's form is taken
  // away first.
  form_.reset();
  struct Case {
    bool add;
    bool answer;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.add);
    // The round that adds writes kind 4, so the notice is set back to 1 before each round.
    start_.SetBenefitKind(1);
    // The call below blocks in its own event loop. A zero timer queued beforehand fires once that
    // loop runs and works the form from inside it.
    QTimer::singleShot(0, [this, c] {
      auto* form = qobject_cast<TF_Rucne_VznikDpnInfo25*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      if (c.add) {
        form->findChild<QComboBox*>("cb_Kmen_IDzam")->setCurrentIndex(1);
        form->findChild<QComboBox*>("cb_Vznik_TypDpn")->setCurrentIndex(4);  // numbered here
        form->findChild<QLineEdit*>("de_Vznik_DatumNeschopenOd")->setText("2.3.2026");
        form->findChild<QPushButton*>("b_VznikRucZad_Pridat")->click();
      } else {
        form->findChild<QPushButton*>("b_VznikRucZad_Zrusit")->click();
      }
      if (form->isVisible()) form->reject();  // never leave the loop hanging
    });
    EXPECT_EQ(ShowManualStartEntry(context_, case_), c.answer) << LastMessage();
  }
  EXPECT_EQ(start_.GetBenefitKind(), 1);  // the cancelled form wrote nothing more
}

}  // namespace
}  // namespace pel::sickleave::manual
