// The sick-leave windows driven offscreen: typed dates, the read-only
// look, the radio choice dialog, the manual end entry and the duration
// frame, each control found by its name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/codepages/code_pages.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/forms/DateEntryCheck.h"
#include "sickleave/forms/F_RucUkonceniDpn25.h"
#include "sickleave/forms/F_VyberRadioGroup.h"
#include "sickleave/forms/Fr_TrvaniDpn25.h"
#include "sickleave/records/NoticeItems.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::forms {
namespace {

// Runs the dialogs and frames as a user would and compares texts, colours, messages and the values
// left in the notices. A modal dialog blocks its caller, so WhenShown queues the clicks first and
// they run once the dialog is up; other forms are shown without blocking and driven directly. A
// Recording catches the messages and has to live as long as the window under test. Both notice
// families, dpn25 and dpn, pass through here, each with its own item codes.
struct Recording {
  // The order of the three members matters, as they are initialised from top to bottom: the host
  // is made, rec is bound to it, and then ownership moves on. Afterwards owned is empty and rec
  // still refers to the host.
  std::unique_ptr<platform::RecordingDialogHost> owned = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost& rec = *owned;
  platform::ScopedDialogHost host{std::move(owned)};
};

// Queues work for a modal dialog and must be called before the call that shows it. The zero timer
// can't fire until an event loop runs, and that is the dialog's own.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
  // The action is captured by value, because WhenShown has returned long before the timer fires.
  QTimer::singleShot(0, [act] {
    // The cast gives null when the window on top is of another class, so an unexpected dialog
    // fails the test and isn't clicked blindly.
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(*d);
  });
}

// Empties the field before typing, so an empty text leaves it blank. It doesn't set the focus,
// which lets a test see where the form itself puts it.
void Type(QLineEdit* edit, const char* text) {
  edit->clear();
  QTest::keyClicks(edit, QString::fromUtf8(text));
}

// Literals here are UTF-8 while the notices hold Windows-1250 bytes, so text with Czech letters is
// converted before it goes into a record.
std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

std::string Item(const dpn25::Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!dpn25::NoticeItemByCode(n, code, text, value)) return "<none>";
  return text;
}

// The check may rewrite the field: 1.2.2026 becomes 01.02.2026 when it passes. The first flag says
// whether a blank date is refused.
TEST(SickLeaveDateEdit, TypedDatesAreRewrittenOrRefusedNamingThePart) {
  qt_test_app();
  Recording r;
  QLineEdit edit;
  Type(&edit, "1.2.2026");
  EXPECT_TRUE(CheckDateEntry(&edit, "Neschopen od", true, true, {15, 6, 2026}));
  EXPECT_EQ(edit.text(), "01.02.2026");
  EXPECT_TRUE(r.rec.entries().empty());

  // February has no 31st, so the message names the day as the wrong part. The text stays as typed
  // for the user to correct.
  Type(&edit, "31.02.2026");
  EXPECT_FALSE(CheckDateEntry(&edit, "Neschopen od", true, true, {15, 6, 2026}));
  EXPECT_EQ(edit.text(), "31.02.2026");
  ASSERT_EQ(r.rec.entries().size(), 1u);
  EXPECT_EQ(r.rec.entries()[0].message.caption, "Chyba");
  EXPECT_EQ(r.rec.entries()[0].message.text, "Údaj \"Neschopen od\" nemá správně zadán Den [31.02.2026]");

  // Dots and spaces without a digit count as an empty date: accepted when the date is optional,
  // refused with its own message when it is required.
  Type(&edit, "  .  .    ");
  EXPECT_TRUE(CheckDateEntry(&edit, "Neschopen do", false, true, {15, 6, 2026}));
  EXPECT_FALSE(CheckDateEntry(&edit, "Neschopen do", true, true, {15, 6, 2026}));
  EXPECT_TRUE(r.rec.saw("Údaj \"Neschopen do\" musí být vyplněn"));
}

TEST(SickLeaveControlLook, EachClassTakesItsReadOnlyLook) {
  qt_test_app();
  const QColor read_only = ColourOf(kReadOnlyColour);
  // Pins the colour to its numbers. The other comparisons go through ColourOf and would not notice
  // a change of the constant.
  EXPECT_EQ(read_only, QColor(0xC0, 0xDC, 0xC1));
  // Owns the controls created below and deletes them when the test ends.
  QWidget owner;
  auto* edit = new QLineEdit(&owner);
  auto* memo = new QPlainTextEdit(&owner);
  auto* combo = new QComboBox(&owner);
  auto* bound = new ui::TDFDCmbBxEdit(&owner);
  auto* box = new QCheckBox(&owner);
  // Starts editable, so the test can tell which call changes the style: the read-only one leaves
  // it, the editable one turns it off.
  combo->setEditable(true);
  // Takes the focus away first, so the strong focus expected below must have been set by
  // SetControlReadOnly.
  edit->setFocusPolicy(Qt::NoFocus);

  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(combo),
                     static_cast<QWidget*>(bound)}) {
    SetControlReadOnly(w, true);
    EXPECT_EQ(ShownColour(w), read_only) << w->metaObject()->className();
    EXPECT_EQ(w->focusPolicy(), Qt::StrongFocus) << "read-only controls keep their tab stop";
  }
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(memo->isReadOnly());
  EXPECT_TRUE(bound->IsReadOnly());
  EXPECT_TRUE(combo->isEditable()) << "made read-only, a combo box keeps its style";
  // A check box has no read-only state of its own, so it is disabled.
  SetControlReadOnly(box, true);
  EXPECT_FALSE(box->isEnabled());

  for (QWidget* w : {static_cast<QWidget*>(edit), static_cast<QWidget*>(memo), static_cast<QWidget*>(combo),
                     static_cast<QWidget*>(bound)}) {
    SetControlReadOnly(w, false);
    EXPECT_EQ(ShownColour(w), QColor(Qt::white)) << w->metaObject()->className();
  }
  EXPECT_FALSE(edit->isReadOnly());
  EXPECT_FALSE(memo->isReadOnly());
  EXPECT_FALSE(bound->IsReadOnly());
  EXPECT_FALSE(combo->isEditable()) << "an editable combo box is a plain drop-down list";
  SetControlReadOnly(box, false);
  EXPECT_TRUE(box->isEnabled());
  // Null must be accepted without effect; the test passes here by not crashing.
  SetControlReadOnly(nullptr, true);

  QGroupBox group;
  // A group carries its state in two ways, the background colour and the enabled flag, and both
  // must follow each call. Locked, it takes the button colour of the application's palette.
  SetGroupEditable(&group, true);
  EXPECT_EQ(ShownColour(&group), QColor(0xFF, 0xFF, 0xCA));
  EXPECT_TRUE(group.isEnabled());
  SetGroupEditable(&group, false);
  EXPECT_EQ(ShownColour(&group), QApplication::palette().color(QPalette::Button));
  EXPECT_FALSE(group.isEnabled());
}

TEST(SickLeaveRadioChoice, AnswersTheChosenIndexOrMinusOne) {
  qt_test_app();
  // The last text is long on purpose: this dialog is expected to be 312 wide, against 213 for the
  // one with two short answers.
  const std::vector<std::string> texts = {"Trvalá adresa", "Přechodná adresa", std::string(30, 'a')};
  // Index 2 is preset and 1 is clicked, so an answer of 1 can't come from the preset.
  WhenShown<TF_VyberRadioG>([](TF_VyberRadioG& d) {
    EXPECT_EQ(d.width(), 312);
    EXPECT_TRUE(d.findChild<QRadioButton*>("rb_Obec_2")->isChecked());
    EXPECT_EQ(d.findChild<QLabel*>("p_Nadpis")->text(), "Adresa");
    d.findChild<QRadioButton*>("rb_Obec_1")->click();
    d.findChild<QPushButton*>("b_OK")->click();
  });
  EXPECT_EQ(ShowRadioChoice("Adresa", texts, 2), 1);
  // Preset 1, then 0 clicked, then cancelled: the answer is -1 and neither of the two indexes.
  WhenShown<TF_VyberRadioG>([](TF_VyberRadioG& d) {
    EXPECT_EQ(d.width(), 213);
    d.findChild<QRadioButton*>("rb_Obec_0")->click();
    d.findChild<QPushButton*>("b_Storno")->click();
  });
  EXPECT_EQ(ShowRadioChoice("Vyber", {"Ano", "Ne"}, 1), -1);
  // Closing the window counts as cancelling too, although index 0 was preset.
  WhenShown<TF_VyberRadioG>([](TF_VyberRadioG& d) { d.close(); });
  EXPECT_EQ(ShowRadioChoice("Vyber", {"Ano", "Ne"}, 0), -1);
}

// Holds a case with two notices: current_, from which the form takes the start and the remark, and
// end_, which the form fills in. The tests tell a refused entry from an accepted one by whether
// end_ has changed.
class ManualEndEntry : public ::testing::Test {
 protected:
  ManualEndEntry() {
    qt_test_app();
    current_ = Notice(0, "0", benefit_);
    current_.Fields().set(dpn25::INCAPACITY_FROM, {2, 3, 2026});
    // The form looks for quarantine in this remark and finds state 1 from its wording.
    current_.SetRemark(W("Nařízena karanténa"));
    end_ = Notice(3, "2", benefit_);
    // The provider is set in the end notice alone, so seeing it in the form shows that the doctor
    // is read from there.
    end_.Fields().set(dpn25::kDoctor.provider, W("Poliklinika"));
    case_.current = &current_;
    case_.end = &end_;
  }
  static dpn25::Type_Dpn_obj Notice(int kind, const char* id, std::uint8_t benefit) {
    dpn25::Type_Dpn_obj n;
    n.SetKind(static_cast<std::uint8_t>(kind));
    n.SetNotificationId(id);
    n.SetDecisionNumber("000042$2603051407F");
    n.SetBenefitKind(benefit);
    return n;
  }
  // Shows the form without blocking, so a test can work on it and still look at it after it
  // closes. The pinned today, 20 March 2026, makes the later date limits repeatable.
  std::unique_ptr<TF_Rucne_UkonceniDpnInfo25> Form() {
    auto f = std::make_unique<TF_Rucne_UkonceniDpnInfo25>(case_, current_, employee_);
    f->SetToday({20, 3, 2026});
    f->show();
    return f;
  }
  // Copies the whole record, so a test can prove that a refused entry left every byte of the end
  // notice as it was.
  std::vector<std::uint8_t> EndImage() const { return {end_.RecordBuffer().begin(), end_.RecordBuffer().end()}; }

  Recording r_;
  std::uint8_t benefit_ = 0;
  dpn25::Type_Dpn_obj current_, end_;
  dpn25::Type_Neschopenka_obj case_;
  // The spaces around the surname are deliberate: it must reach the end notice trimmed.
  TEndFormEmployee employee_{42, " Dvořák ", "Jiří", "8003121234", "12.03.1980"};
};

TEST_F(ManualEndEntry, ShowsTheEmployeeTheSourceAndTheFoundQuarantine) {
  auto f = Form();
  EXPECT_EQ(f->windowTitle(), "Podrobné údaje o eNeschopence");
  EXPECT_EQ(f->findChild<QLineEdit*>("e_Kmen_IDzam")->text(), "42");
  EXPECT_EQ(f->findChild<QLineEdit*>("e_Kmen_Narozen")->text(), "12.03.1980");
  EXPECT_FALSE(f->findChild<QLineEdit*>("e_Kmen_Prijmeni")->isEnabled());
  EXPECT_EQ(f->findChild<QLineEdit*>("e_Ukonceni_TypDpn")->text(), "Nemocenské");
  EXPECT_EQ(f->findChild<QLineEdit*>("e_Ukonceni_CisloRozhodnuti")->text(), "000042$2603051407F");
  EXPECT_EQ(f->findChild<QLineEdit*>("e_Ukonceni_DatumNeschopenOd")->text(), "02.03.2026");
  EXPECT_EQ(f->findChild<QLineEdit*>("se_Ukonceni_LekNazevPZS")->text(), "Poliklinika");
  EXPECT_EQ(f->findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo")->text(), "");
  // The state found matches the number in the radio button's name, and presetting that button must
  // not mark the form as modified.
  EXPECT_EQ(f->FoundQuarantineState(), 1);
  EXPECT_TRUE(f->findChild<QRadioButton*>("rb_Ukonceni_KarantenaIzolace_1")->isChecked());
  EXPECT_TRUE(f->findChild<QGroupBox*>("rg_Ukonceni_KarantenaIzolace")->isVisible());
  EXPECT_FALSE(f->IsModified());
  EXPECT_EQ(f->CloseState(), kCloseCancel);
  for (const char* name : {"b_UkonceniRucZad_Pridat", "b_UkonceniRucZad_Zrusit", "de_Ukonceni_DatumRucZad",
                           "se_Ukonceni_LekKodStatu", "e_Kmen_RodneCislo", "e_Kmen_Jmeno"})
    EXPECT_NE(f->findChild<QWidget*>(name), nullptr) << name;

  // The form reads the benefit from the notice it is given, so the change is made before the
  // second form is built.
  current_.SetBenefitKind(2);  // care of a family member has no quarantine
  auto care = Form();
  EXPECT_FALSE(care->findChild<QGroupBox*>("rg_Ukonceni_KarantenaIzolace")->isVisible());
}

TEST_F(ManualEndEntry, AddingWithoutAChangeKeepsTheFormOpen) {
  auto f = Form();
  // Taken before the clicks, to be compared once the form has refused to add.
  const auto before = EndImage();
  f->findChild<QRadioButton*>("rb_Ukonceni_KarantenaIzolace_2")->click();  // not a change of the sheet
  f->findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->CloseState(), kCloseCancel) << "the refused close resets the state";
  ASSERT_EQ(r_.rec.entries().size(), 1u);
  EXPECT_EQ(r_.rec.entries()[0].message.caption, "Info");
  EXPECT_EQ(r_.rec.entries()[0].message.text, "Nemáte vyplněné povinné položky, nelze přidat");
  EXPECT_EQ(EndImage(), before);
}

TEST_F(ManualEndEntry, AddingWritesTheEndTheEmployeeAndTheChosenMarker) {
  auto f = Form();
  // Ten days before the pinned today and after the start of 2 March, so the end passes both of its
  // limits.
  Type(f->findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo"), "10.3.2026");
  Type(f->findChild<QLineEdit*>("de_Ukonceni_DatumRucZad"), "25.3.2026");  // may lie ahead
  Type(f->findChild<QLineEdit*>("se_Ukonceni_LekKodStatu"), "CZ");
  f->findChild<QRadioButton*>("rb_Ukonceni_KarantenaIzolace_2")->click();
  f->findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
  EXPECT_TRUE(r_.rec.entries().empty()) << r_.rec.texts();
  EXPECT_EQ(f->result(), QDialog::Accepted);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(f->CloseState(), kCloseAdded);
  EXPECT_EQ(Item(end_, 12319), "10.03.2026");
  EXPECT_EQ(Item(end_, 12332), "25.03.2026");
  EXPECT_EQ(Item(end_, 12327), "CZ");
  EXPECT_EQ(Item(end_, 12320), "Poliklinika");
  EXPECT_EQ(Item(end_, 12302), "42");
  // The employee's details come from the form's caller and are written beside the typed end, the
  // surname without its spaces.
  EXPECT_EQ(Item(end_, 12615), "Dvořák");
  EXPECT_EQ(Item(end_, 12614), "Jiří");
  EXPECT_EQ(Item(end_, 12617), "8003121234");
  EXPECT_EQ(Item(end_, 12616), "12.03.1980");
  // The remark starts from that of current_. Choosing state 2 takes the old word out of "Nařízena
  // karanténa" but leaves the space before it, and the new word is added with a space of its own,
  // hence the two spaces.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, end_.GetRemark()), "Nařízena  Izolace");
}

TEST_F(ManualEndEntry, RefusedDatesKeepTheFormAndTheEndNotice) {
  // One refused pair of dates, the message it must raise and the name of the field that must have
  // the focus afterwards.
  struct Case {
    const char* end;
    const char* manual;
    const char* message;
    const char* focused;
  };
  // Each row breaks one rule: a day that doesn't exist, an end one day past today, an end before
  // the start of 2 March, a blank end, a blank manual date. The other date is left valid, so
  // exactly one message is expected.
  const Case cases[] = {
      {"31.02.2026", "20.03.2026", "Údaj \"Neschopen do\" nemá správně zadán Den [31.02.2026]",
       "de_Ukonceni_DatumNeschopenDo"},
      {"21.03.2026", "20.03.2026",
       "Údaj \"Neschopen do\" nesmí být vyšší než aktuální datum [případně zkontrolujte nastavení v PC]",
       "de_Ukonceni_DatumNeschopenDo"},
      {"01.03.2026", "20.03.2026", "Datum \"Neschopen Od\" nemůže být vyšší nežli datum \"Neschopen Do\"",
       "de_Ukonceni_DatumNeschopenDo"},
      {"", "20.03.2026", "Údaj \"Neschopen do\" musí být vyplněn", "de_Ukonceni_DatumNeschopenDo"},
      {"10.03.2026", "", "Údaj \"Ručně zadáno\" musí být vyplněn", "de_Ukonceni_DatumRucZad"},
  };
  // One copy serves all rows, because none of them may alter the end notice.
  const auto before = EndImage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    // The recorder is shared by the rows, so it is emptied to keep the count of one message true
    // for each.
    r_.rec.clear();
    auto f = Form();
    QApplication::setActiveWindow(f.get());
    Type(f->findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo"), c.end);
    Type(f->findChild<QLineEdit*>("de_Ukonceni_DatumRucZad"), c.manual);
    f->findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->CloseState(), kCloseCancel);
    ASSERT_EQ(r_.rec.entries().size(), 1u);
    EXPECT_EQ(r_.rec.entries()[0].message.caption, "Chyba");
    EXPECT_EQ(r_.rec.entries()[0].message.text, c.message);
    // Type sets no focus here, so the field named in the row shows where the form put it after
    // refusing.
    EXPECT_EQ(f->focusWidget(), f->findChild<QWidget*>(c.focused));
    EXPECT_EQ(EndImage(), before);
  }
}

TEST_F(ManualEndEntry, ShownModallyAnswersWhetherItClosedWithOk) {
  WhenShown<TF_Rucne_UkonceniDpnInfo25>([](TF_Rucne_UkonceniDpnInfo25& d) {
    d.findChild<QPushButton*>("b_UkonceniRucZad_Zrusit")->click();
  });
  EXPECT_FALSE(ShowManualEndEntry(case_, current_, employee_));
  WhenShown<TF_Rucne_UkonceniDpnInfo25>([](TF_Rucne_UkonceniDpnInfo25& d) {
    // The form is created inside ShowManualEndEntry, so the date can't be pinned until the form is
    // up.
    d.SetToday({20, 3, 2026});
    Type(d.findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo"), "10.3.2026");
    Type(d.findChild<QLineEdit*>("de_Ukonceni_DatumRucZad"), "11.3.2026");
    d.findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
  });
  EXPECT_TRUE(ShowManualEndEntry(case_, current_, employee_));
  EXPECT_EQ(Item(end_, 12319), "10.03.2026");
  // The note keeps its quarantine and gets the word once more.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Windows1250, end_.GetRemark()), "Nařízena karanténa Karanténa");

  // No action is queued for this call, so a form that did open would wait for ever. A case without
  // an end notice must be refused before anything is shown.
  case_.end = nullptr;
  EXPECT_FALSE(ShowManualEndEntry(case_, current_, employee_));
  EXPECT_EQ(r_.rec.entries().back().message.caption, "Interní chyba");
}

TEST(SickLeaveDurationFrame, ShowsTheDurationNoticeReadOnly) {
  qt_test_app();
  dpn25::Type_Dpn_obj n;
  n.SetKind(2);
  n.SetNotificationId("N-77");
  n.Fields().set(dpn25::INCAPACITY_FROM, {2, 3, 2026});
  n.Fields().set(dpn25::SECOND_DATE, {16, 3, 2026});
  n.Fields().set(dpn25::PERSON_SURNAME, W("Nováková"));
  n.Fields().set(dpn25::kDoctor.country, "CZ");
  n.SetRemark(W("Kontrola 16.3."));
  TFr_ObecTrvaniDpn25 frame(n);
  EXPECT_EQ(frame.findChild<QLineEdit*>("de_Trvani_DatumNeschopenOd")->text(), "02.03.2026");
  EXPECT_EQ(frame.findChild<QLineEdit*>("de_Trvani_DatumVystaveniKeDni")->text(), "16.03.2026");
  EXPECT_EQ(frame.findChild<QLineEdit*>("se_Trvani_IDdpn")->text(), "N-77");
  EXPECT_EQ(frame.findChild<QLineEdit*>("se_Trvani_Prijmeni")->text(), "Nováková");
  EXPECT_EQ(frame.findChild<QLineEdit*>("se_Trvani_LekKodStatu")->text(), "CZ");
  EXPECT_EQ(frame.findChild<QLineEdit*>("de_Trvani_DatumNarozeni")->text(), "") << "an empty date shows blank";
  EXPECT_EQ(frame.mem_Trvani_PoznDpn->toPlainText(), "Kontrola 16.3.");
  frame.SetReadOnly(true);
  // Each bound edit comes paired with its item code, so the loop reaches all of them without
  // naming them, and the failure text gives the name.
  for (const auto& [edit, code] : frame.BoundEdits()) {
    EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
    EXPECT_EQ(ShownColour(edit), ColourOf(kReadOnlyColour));
  }
  // Guards the loop above against passing over an empty or shortened list. A field bound to the
  // frame or taken from it changes this number.
  EXPECT_EQ(frame.BoundEdits().size(), 19u);
  EXPECT_TRUE(frame.mem_Trvani_PoznDpn->isReadOnly());
}

}  // namespace
}  // namespace pel::sickleave::forms

namespace pel::sickleave::forms {
namespace {

// The older notices keep the remark as an ordinary field, NOTE, and number their items
// differently: the first bound edit carries 11510, where the newer codes used in these tests start
// with 12.
TEST(SickLeaveDurationFrame, TheOlderTwinShowsItsOwnItems) {
  qt_test_app();
  dpn::Type_Dpn_obj n;
  n.SetKind(2);
  n.SetNotificationId("OLD-3");
  n.Fields().set(dpn::INCAPACITY_FROM, {5, 1, 2026});
  n.Fields().set(dpn::SECOND_DATE, {19, 1, 2026});
  n.Fields().set(dpn::NOTE, W("Stará poznámka"));
  TFr_ObecTrvaniDpn frame(n);
  EXPECT_EQ(frame.objectName(), "Fr_ObecTrvaniDpn");
  EXPECT_EQ(frame.findChild<QLineEdit*>("de_Trvani_DatumNeschopenOd")->text(), "05.01.2026");
  EXPECT_EQ(frame.findChild<QLineEdit*>("de_Trvani_DatumVystaveniKeDni")->text(), "19.01.2026");
  EXPECT_EQ(frame.findChild<QLineEdit*>("se_Trvani_IDdpn")->text(), "OLD-3");
  EXPECT_EQ(frame.mem_Trvani_PoznDpn->toPlainText(), "Stará poznámka");
  EXPECT_EQ(frame.BoundEdits().front().second, 11510);
  frame.SetReadOnly(true);
  EXPECT_TRUE(frame.mem_Trvani_PoznDpn->isReadOnly());
}

}  // namespace
}  // namespace pel::sickleave::forms

namespace pel::sickleave::forms {
namespace {

TEST(ManualEndEntryOlder, WritesTheEmployeeIntoTheNoticesOwnFields) {
  qt_test_app();
  Recording r;
  dpn::Type_Dpn_obj start, end;
  // The case here has a start and no current state, so the form must work from the start notice.
  start.SetKind(1);
  start.Fields().set(dpn::INCAPACITY_FROM, {5, 1, 2026});
  // This wording gives state 2, although the word stands at the beginning and with a capital
  // letter.
  start.Fields().set(dpn::NOTE, W("Izolace nařízena"));
  end.SetKind(3);
  end.SetNotificationId("2");
  dpn::Type_Neschopenka_obj c;
  c.start = &start;
  c.end = &end;
  TF_Rucne_UkonceniDpnInfo f(c, start, {7, "Malá", "Eva", "9051011234", "10.01.1990"});
  f.SetToday({20, 3, 2026});
  f.show();
  EXPECT_EQ(f.objectName(), "F_Rucne_UkonceniDpnInfo");
  EXPECT_EQ(f.findChild<QLineEdit*>("e_Ukonceni_DatumNeschopenOd")->text(), "05.01.2026");
  EXPECT_EQ(f.FoundQuarantineState(), 2);
  // One day before the start of 5 January. After the refusal the same form stays open and accepts
  // the corrected 14 January.
  Type(f.findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo"), "4.1.2026");
  Type(f.findChild<QLineEdit*>("de_Ukonceni_DatumRucZad"), "20.3.2026");
  f.findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
  EXPECT_TRUE(r.rec.saw("Datum \"Neschopen Od\" nemůže být vyšší nežli datum \"Neschopen Do\""));
  EXPECT_TRUE(f.isVisible());
  Type(f.findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo"), "14.1.2026");
  // State 0 takes the word out and adds none: "Izolace nařízena" is stored as "nařízena", without
  // the space that followed the word.
  f.findChild<QRadioButton*>("rb_Ukonceni_KarantenaIzolace_0")->click();
  f.findChild<QPushButton*>("b_UkonceniRucZad_Pridat")->click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  std::string text;
  double value = 0;
  // Stands in for Item, which takes the newer notice type. The text is returned by value, so the
  // shared buffer may be reused by the next call.
  const auto item = [&](int code) { return dpn::NoticeItemByCode(end, code, text, value) ? text : "<none>"; };
  EXPECT_EQ(item(11550), "14.01.2026");
  EXPECT_EQ(item(11506), "Malá");
  EXPECT_EQ(item(11505), "Eva");
  EXPECT_EQ(item(11508), "9051011234");
  EXPECT_EQ(item(11507), "10.01.1990");
  EXPECT_EQ(item(11742), "nařízena");
  // The employee's number is read through the notice's getter, the other details through their
  // item codes.
  EXPECT_EQ(end.GetEmployeeId(), 7);
}

}  // namespace
}  // namespace pel::sickleave::forms
