// The common frame of a case over its current-state record or a change,
// typed into and left offscreen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "core/codepages/code_pages.h"
#include "sickleave/forms/ControlLook.h"
#include "sickleave/forms/Fr_ObecDpn25.h"
#include "sickleave/records/NoticeItems.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::forms {
namespace {

// Drives the case frame through its own widgets and checks what it shows, refuses and writes back.
// A test first fills the shared record_ with Record, then builds a frame over it with Frame,
// because the layout and the locked fields depend on the kind, benefit and origin found there.
// ShowObec switches the locking afterwards, Type and Leave act as the user, and StoreObec moves
// the typed values into record_, where Item reads them by code. Messages the frame raises end up
// in host_, so nothing waits for a click.
std::string W(std::string_view utf8) { return core::FromUtf8(core::CodeTable::Windows1250, utf8); }

std::string Item(const dpn25::Type_Dpn_obj& n, int code) {
  std::string text;
  double value = 0;
  if (!dpn25::NoticeItemByCode(n, code, text, value)) return "<none>";
  return text;
}

// Keeps the record and the case as members, so they outlive the frames, which are locals of the
// test bodies and work on them by reference.
class SickLeaveCaseFrame : public ::testing::Test {
 protected:
  // The application object has to exist before a widget is made. The raw host pointer is taken
  // before ownership moves into scoped_, and it stays good for as long as scoped_ lives.
  SickLeaveCaseFrame() {
    qt_test_app();
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
  }
  // Starts from a blank record at each call, so a second call within one test inherits nothing
  // from the first. Kind 0 is hung on the case as its current state, and other kinds, such as the
  // change 5, as its start.
  void Record(std::uint8_t kind, std::uint8_t benefit, std::uint8_t origin, const char* id = "N-5") {
    record_ = dpn25::Type_Dpn_obj();
    record_.SetKind(kind);
    record_.SetBenefitKind(benefit);
    record_.SetOrigin(origin);
    record_.SetNotificationId(id);
    // Dates are given as day, month, year. The last day worked is the day before the start, so the
    // untouched record passes the check of one against the other.
    record_.Fields().set(dpn25::INCAPACITY_FROM, {2, 3, 2026});
    record_.Fields().set(dpn25::LAST_DAY_WORKED, {1, 3, 2026});
    record_.Fields().set(dpn25::kDoctor.provider, W("Poliklinika Žižkov"));
    record_.Fields().set(dpn25::PERSON_SURNAME, W("Nováková"));
    record_.SetRemark(W("Vycházky povoleny"));
    // The case is blanked too, or the pointer set for an earlier kind would remain beside the new
    // one.
    case_ = dpn25::Type_Neschopenka_obj();
    (kind == 0 ? case_.current : case_.start) = &record_;
  }
  // Today is pinned to 20 March 2026, so checks against the current date don't depend on the
  // clock. The frame must be shown for isVisible to say anything about its groups, and its window
  // made active for QApplication::focusWidget to find the field in focus.
  std::unique_ptr<TFr_ObecDpn25> Frame(int mode = kFrameCurrentState, bool read_only = false) {
    auto f = std::make_unique<TFr_ObecDpn25>(record_, case_, mode, read_only, true);
    f->SetToday({20, 3, 2026});
    f->show();
    QApplication::setActiveWindow(f.get());
    return f;
  }
  // Selecting the old text first makes the typed keys replace it. Real key events are sent because
  // setText would not count as an edit by the user. The field isn't left, so whatever runs on
  // leaving it waits for Leave.
  static void Type(QLineEdit* e, const char* text) {
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QString::fromUtf8(text));
  }
  // Return makes a line edit report that editing has finished while the focus stays where it is.
  static void Leave(QLineEdit* e) { QTest::keyClick(e, Qt::Key_Return); }
  // Looks a control up by its object name, which makes the names part of what these tests hold
  // fixed: findChild gives null for a name no child has.
  QLineEdit* E(TFr_ObecDpn25& f, const char* name) { return f.findChild<QLineEdit*>(name); }

  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  dpn25::Type_Dpn_obj record_;
  dpn25::Type_Neschopenka_obj case_;
};

TEST_F(SickLeaveCaseFrame, FillsTheRecordAndLaysOutBySicknessOrOtherBenefit) {
  Record(0, 0, 0);
  auto f = Frame();
  EXPECT_EQ(E(*f, "de_Obec_DatumNeschopenOd")->text(), "02.03.2026");
  // Record sets no end, and an unset date shows as blank text.
  EXPECT_EQ(E(*f, "de_Obec_DatumNeschopenDo")->text(), "");
  EXPECT_EQ(E(*f, "se_Obec_LekNazevPZS")->text(), "Poliklinika Žižkov");
  EXPECT_EQ(E(*f, "se_Obec_Prijmeni")->text(), "Nováková");
  EXPECT_EQ(E(*f, "de_Obec_NaposledPracoval")->text(), "01.03.2026");
  EXPECT_EQ(f->mem_Obec_PoznDpn->toPlainText(), "Vycházky povoleny");
  EXPECT_EQ(f->L_Obec_Osoba->text(), "Pacient");
  EXPECT_EQ(f->L_Obec_ZpusobVytvoreni->text(), "eDpn");
  // Filling the controls from the record must not count as an edit, or an untouched frame would be
  // stored.
  EXPECT_FALSE(f->IsModified());
  for (const char* g : {"gb_Obec_Upresneni", "gb_Obec_Adresa", "gb_Obec_Adresa2", "gb_Obec_Vychazky",
                        "gb_Obec_PosledniDen"})
    EXPECT_TRUE(f->findChild<QGroupBox*>(g)->isVisible()) << g;
  EXPECT_FALSE(f->gb_Obec_AtributyZmeny->isVisible());
  // Built read-only: the last day's group locked, the downloaded dates too.
  EXPECT_EQ(ShownColour(f->gb_Obec_PosledniDen), QApplication::palette().color(QPalette::Button));
  EXPECT_TRUE(E(*f, "de_Obec_DatumNeschopenOd")->isReadOnly());
  EXPECT_TRUE(E(*f, "se_Obec_LekNazevPZS")->isReadOnly());
  // The argument says whether the frame is read-only. False unlocks the last day and the doctor,
  // while the fields that came with the notice stay locked.
  f->ShowObec(false);
  EXPECT_EQ(ShownColour(f->gb_Obec_PosledniDen), ColourOf(kEditableGroupColour));
  EXPECT_FALSE(E(*f, "de_Obec_NaposledPracoval")->isReadOnly());
  EXPECT_FALSE(E(*f, "se_Obec_LekNazevPZS")->isReadOnly());
  EXPECT_TRUE(E(*f, "de_Obec_DatumNeschopenOd")->isReadOnly()) << "a downloaded sickness keeps its dates";
  EXPECT_TRUE(E(*f, "se_Obec_IDdpn")->isReadOnly());

  struct Benefit {
    std::uint8_t kind;
    const char* person;
  };
  // Record refills record_ for each benefit, so a new frame is built in each round and the first
  // one isn't looked at again.
  for (const Benefit b : {Benefit{2, "Ošetřovaná osoba"}, Benefit{3, "Pojištěnka"}, Benefit{4, "Pojištěnka"},
                          Benefit{5, "Otec"}, Benefit{6, "Ošetřovaná osoba"}}) {
    SCOPED_TRACE(b.kind);
    Record(0, b.kind, 0);
    auto other = Frame();
    EXPECT_EQ(other->L_Obec_Osoba->text(), QString::fromUtf8(b.person));
    EXPECT_FALSE(other->gb_Obec_Upresneni->isVisible());
    EXPECT_FALSE(other->gb_Obec_Adresa->isVisible());
    other->ShowObec(false);
    EXPECT_FALSE(E(*other, "de_Obec_DatumNeschopenOd")->isReadOnly()) << "another benefit's dates may be corrected";
    // For benefits 2, 5 and 6 the surname stays open even after ShowObec(true). For 3 and 4 it
    // locks with the rest.
    const bool patient_editable = b.kind == 2 || b.kind == 5 || b.kind == 6;
    other->ShowObec(true);
    EXPECT_EQ(E(*other, "se_Obec_Prijmeni")->isReadOnly(), !patient_editable);
  }
}

TEST_F(SickLeaveCaseFrame, AChangeShowsItsAttributesAndHidesTheLastDay) {
  Record(5, 0, 0);
  record_.Fields().set(dpn25::CHANGED_ATTRIBUTES, std::uint8_t{0b100101});  // start, address and the particulars changed
  auto f = Frame(kFrameChange, true);
  EXPECT_TRUE(f->gb_Obec_AtributyZmeny->isVisible());
  EXPECT_FALSE(f->gb_Obec_PosledniDen->isVisible());
  // Bit i of the mask, counted from the lowest, belongs to box i: 0b100101 is 1 + 4 + 32, so boxes
  // 0, 2 and 5 are ticked.
  const bool expected[] = {true, false, true, false, false, true};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(f->changed_attributes[i]->isChecked(), expected[i]) << i;
  // One clear and one ticked box are clicked, so a box that toggled in either direction would show
  // up.
  f->changed_attributes[1]->click();  // only shows
  EXPECT_FALSE(f->changed_attributes[1]->isChecked());
  f->changed_attributes[0]->click();
  EXPECT_TRUE(f->changed_attributes[0]->isChecked());
  EXPECT_FALSE(f->IsModified());
}

// The replaced kind uses the same numbers as the notices themselves: 1, 3 and 5 have a caption of
// their own, and the other values tried, 0, 2 and 7, fall back to the plain word for a change.
TEST_F(SickLeaveCaseFrame, AChangeOfAnotherBenefitNamesTheNoticeItCorrects) {
  struct Case {
    std::uint8_t corrected;
    const char* shown;
  };
  for (const Case c : {Case{1, "Oprava Vzniku"}, Case{3, "Oprava Ukončení"}, Case{5, "Oprava Změny"},
                       Case{0, "Změna"}, Case{2, "Změna"}, Case{7, "Změna"}}) {
    SCOPED_TRACE(c.corrected);
    Record(5, 2, 0);
    record_.Fields().set(dpn25::REPLACED_KIND, c.corrected);
    auto f = Frame(kFrameChange, true);
    EXPECT_TRUE(f->L_TypZmeny1->isVisible());
    EXPECT_EQ(f->L_TypZmeny1->text(), QString::fromUtf8(c.shown));
  }
  // The same replaced kind 1 that gives a caption for benefit 2 must give none for benefit 0.
  Record(5, 0, 0);
  record_.Fields().set(dpn25::REPLACED_KIND, std::uint8_t{1});
  EXPECT_FALSE(Frame(kFrameChange, true)->L_TypZmeny1->isVisible()) << "a sickness's change has no kind line";
}

TEST_F(SickLeaveCaseFrame, DateChecksByOriginAndBenefit) {
  // A downloaded record with no start passes the entry check but not the cross check.
  Record(0, 0, 0);
  // Blanks the start that Record has just set. The entry check looks at one field by itself, the
  // cross check at how the dates fit together.
  record_.Fields().set(dpn25::INCAPACITY_FROM, {});
  auto f = Frame();
  EXPECT_TRUE(f->IsValidDateObec(f->de_Obec_DatumNeschopenOd));
  EXPECT_FALSE(f->CheckNeschopenOd());
  EXPECT_EQ(host_->entries().back().message.text, "Datum \"Neschopen Od\" nemůže být nevyplněné");

  // The last day worked on the start passes, a day later fails.
  Record(0, 0, 0);
  f = Frame();
  f->ShowObec(false);
  // The start is 02.03.2026, so the same day is the latest one allowed and 3.3.2026 is one day too
  // late.
  Type(f->de_Obec_NaposledPracoval, "02.03.2026");
  EXPECT_TRUE(f->CheckNaposledPracoval());
  Type(f->de_Obec_NaposledPracoval, "3.3.2026");
  host_->clear();
  EXPECT_FALSE(f->CheckNaposledPracoval());
  EXPECT_EQ(host_->entries().back().message.text,
            "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\"");
  // Type had already put the focus here, so this checks that the refusal leaves the user in the
  // field to be corrected.
  EXPECT_EQ(QApplication::focusWidget(), f->de_Obec_NaposledPracoval);

  // Maternity and paternity may lie ahead; a sickness entered by hand may not end ahead.
  for (const std::uint8_t benefit : {3, 5}) {
    SCOPED_TRACE(benefit);
    // Origin 1 makes the record one entered by hand. Both dates typed below lie after the pinned
    // 20 March, the last day worked still before the start.
    Record(0, benefit, 1, "1");
    f = Frame();
    f->ShowObec(false);
    Type(f->de_Obec_DatumNeschopenOd, "01.05.2026");
    Type(f->de_Obec_NaposledPracoval, "30.04.2026");
    EXPECT_TRUE(f->IsValidDateObec(f->de_Obec_DatumNeschopenOd));
    EXPECT_TRUE(f->IsValidDateObec(f->de_Obec_NaposledPracoval));
  }
  Record(0, 0, 1, "1");
  f = Frame();
  EXPECT_TRUE(f->IsEnteredByHand());
  EXPECT_FALSE(f->de_Obec_DatumNeschopenOd->isReadOnly()) << "a hand-made record's dates may be corrected";
  // One day past the pinned today, the smallest step that must be refused.
  Type(f->de_Obec_DatumNeschopenDo, "21.03.2026");
  host_->clear();
  EXPECT_FALSE(f->IsValidDateObec(f->de_Obec_DatumNeschopenDo));
  EXPECT_TRUE(host_->saw("Údaj \"Neschopen do\" nesmí být vyšší než aktuální datum"));
  // This date is not in the future, so it is the cross check that refuses it: 1 March lies before
  // the start of 2 March, which the message quotes in brackets.
  Type(f->de_Obec_DatumNeschopenDo, "1.3.2026");
  EXPECT_FALSE(f->CheckNeschopenDo());
  EXPECT_EQ(host_->entries().back().message.text,
            "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"[02.03.2026]");
}

TEST_F(SickLeaveCaseFrame, LeavingAChangedStartMarksTheRecordUpdatedByHand) {
  Record(0, 2, 0);  // care: the dates may be corrected
  auto f = Frame();
  f->ShowObec(false);
  // The callbacks write to these by reference, so they have to stay in scope while the frame is
  // being driven.
  int start_left = 0, saved = 0, changed = 0;
  f->OnNeschopenOdExit = [&] { ++start_left; };
  f->OnSaveChange = [&] { ++saved; };
  f->OnChange = [&] { ++changed; };
  Leave(f->de_Obec_DatumNeschopenOd);  // unchanged: nothing happens
  EXPECT_EQ(start_left, 0);
  Type(f->de_Obec_DatumNeschopenOd, "3.3.2026");
  // Typing may report several changes, one key after another, so the exact count is left open.
  EXPECT_GT(changed, 0);
  Leave(f->de_Obec_DatumNeschopenOd);
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
  // The origin goes from 0 to 5 in the record as soon as the field is left, while the new date
  // itself waits in the frame for StoreObec.
  EXPECT_EQ(record_.GetOrigin(), 5);
  EXPECT_EQ(f->L_Obec_ZpusobVytvoreni->text(), "Ruční akt. eDpn");
  // isHidden asks about the field's own flag, whatever the state of the groups around it.
  EXPECT_FALSE(f->de_Obec_DatumUpdate->isHidden());
  EXPECT_EQ(f->de_Obec_DatumUpdate->text(), "20.03.2026");
  EXPECT_EQ(start_left, 1);
  EXPECT_TRUE(f->IsModified());
  EXPECT_EQ(saved, 0) << "typing marked the frame modified already";
  EXPECT_EQ(Item(record_, 12316), "02.03.2026") << "the record changes only when the frame is stored";
}

TEST_F(SickLeaveCaseFrame, StoringWritesTheCheckedValuesOrNothing) {
  Record(0, 0, 1, "1");
  // A stored end that would fail the cross check. It shows that StoreObec returns early for an
  // unmodified frame, since otherwise this date would be refused.
  record_.Fields().set(dpn25::INCAPACITY_TO, {1, 3, 2026});  // before the start
  auto f = Frame();
  f->ShowObec(false);
  EXPECT_FALSE(f->IsModified());
  EXPECT_TRUE(f->StoreObec()) << "an unchanged frame stores nothing and checks nothing";
  EXPECT_TRUE(host_->entries().empty());

  Type(f->de_Obec_DatumNeschopenDo, "15.3.2026");
  f->cb_Obec_KodDruhuNemoci->setCurrentIndex(1);
  f->injury[0]->click();
  Type(f->findChild<QLineEdit*>("se_Obec_NazevObce"), "Brno");
  Type(f->ne_Obec_DelkaSmenyPosl, "8");
  EXPECT_TRUE(f->IsModified());
  // A copy of the bytes, because the buffer belongs to the live record and would change along with
  // it.
  const std::vector<std::uint8_t> before(record_.RecordBuffer().begin(), record_.RecordBuffer().end());
  // The last day now lies after the start of 2 March. This single bad field must hold back the
  // good ones typed above as well, so the checks have to be finished before the first value is
  // written.
  Type(f->de_Obec_NaposledPracoval, "5.3.2026");
  EXPECT_FALSE(f->StoreObec());
  EXPECT_TRUE(std::equal(before.begin(), before.end(), record_.RecordBuffer().begin()));

  // With the one bad date put right, the same frame stores everything typed since it was built,
  // including what the refused attempt held back.
  Type(f->de_Obec_NaposledPracoval, "1.3.2026");
  host_->clear();
  ASSERT_TRUE(f->StoreObec()) << host_->texts();
  EXPECT_EQ(Item(record_, 12319), "15.03.2026");
  EXPECT_EQ(Item(record_, 12356), "1");
  EXPECT_EQ(Item(record_, 12357), "1");
  EXPECT_EQ(Item(record_, 12358), "0");
  EXPECT_EQ(Item(record_, 12346), "Brno");
  EXPECT_EQ(Item(record_, 12336), "8");
  EXPECT_EQ(Item(record_, 12335), "01.03.2026");
}

}  // namespace
}  // namespace pel::sickleave::forms

namespace pel::sickleave::forms {
namespace {

// The link to a previous sick leave: shown from the record, its details
// only while ticked, a click reported to the owner, and what is stored.
TEST_F(SickLeaveCaseFrame, TheLinkToAPreviousSickLeaveShowsItsDetailsAndStoresWhatIsTicked) {
  Record(0, 0, 0);
  record_.Fields().set(dpn25::EXTRA_VALUES_IN_USE, std::uint8_t{1});
  // An ID of -1 stands for a previous case that isn't known: it is shown as a word, and the word
  // is turned back into -1 on storing.
  record_.Fields().set(dpn25::PRECEDING_CASE_ID, -1);
  record_.Fields().set(dpn25::PRECEDING_DAYS, std::uint16_t{12});
  auto f = Frame();
  auto* box = f->findChild<QCheckBox*>("chb_Obec_JeNavazujiciDpn");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), QString::fromUtf8("Dpn navazuje na předchozí"));
  EXPECT_TRUE(f->gb_Obec_Navaznost->isVisible());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(f->L_Obec_InternIDpredDpn_Hodnota->text(), QString::fromUtf8("neznámé"));
  EXPECT_EQ(E(*f, "ne_Obec_PocDnuPredchDpn")->text(), "12");
  EXPECT_TRUE(f->L_Obec_InternIDpredDpn_Hodnota->isVisible());
  // Built read-only: the group is locked but its box still answers.
  EXPECT_EQ(ShownColour(f->gb_Obec_Navaznost), QApplication::palette().color(QPalette::Button));
  EXPECT_TRUE(box->isEnabled());
  EXPECT_TRUE(E(*f, "ne_Obec_PocDnuPredchDpn")->isReadOnly());

  f->ShowObec(false);
  EXPECT_EQ(ShownColour(f->gb_Obec_Navaznost), ColourOf(kEditableGroupColour));
  EXPECT_FALSE(E(*f, "ne_Obec_PocDnuPredchDpn")->isReadOnly());
  int clicks = 0;
  f->OnJeNavazujiciDpnClick = [&] { ++clicks; };
  // A check box answers clicks on its mark and label, not across its whole width, so the click is
  // aimed near the left edge at half height.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(f->L_Obec_InternIDpredDpn_Hodnota->isVisible());
  EXPECT_TRUE(f->IsModified());
  // Unticked, the link is stored as three zeros: the flag, the ID and the days. The old 12 days
  // are cleared in the frame too.
  ASSERT_TRUE(f->StoreObec()) << host_->texts();
  EXPECT_EQ(Item(record_, 12353), "0");
  EXPECT_EQ(Item(record_, 12354), "0");
  EXPECT_EQ(Item(record_, 12355), "0");
  EXPECT_EQ(E(*f, "ne_Obec_PocDnuPredchDpn")->text(), "0");

  // Ticked again with a case found: its ID and days are stored; "neznámé"
  // is stored as -1.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
  f->ShowPreviousCase("41", 9);
  ASSERT_TRUE(f->StoreObec());
  EXPECT_EQ(Item(record_, 12353), "1");
  EXPECT_EQ(Item(record_, 12354), "41");
  EXPECT_EQ(Item(record_, 12355), "9");
  // Days of -1 leave the shown number alone, so the 9 from the call before is stored again beside
  // the new ID.
  f->ShowPreviousCase("neznámé", -1);
  ASSERT_TRUE(f->StoreObec());
  EXPECT_EQ(Item(record_, 12354), "-1");
  EXPECT_EQ(Item(record_, 12355), "9");

  // Another benefit and a change frame have no such group.
  Record(0, 2, 0);
  EXPECT_FALSE(Frame()->gb_Obec_Navaznost->isVisible());
  Record(5, 0, 0);
  EXPECT_FALSE(Frame(kFrameChange, true)->gb_Obec_Navaznost->isVisible());
}

TEST_F(SickLeaveCaseFrame, HospitalisationsOfCareByModeAndCorrection) {
  Record(0, 2, 4, "2");  // a care case whose end was entered by hand
  // Entries count from 1 here, so this fills the control whose name carries 1, while
  // hospitalisation_entries starts at 0.
  record_.Fields().set(dpn25::HOSPITALISED_FROM, 1, {3, 3, 2026});
  auto f = Frame(kFrameCurrentState, true);
  EXPECT_TRUE(f->gb_Obec_Hospitalizace->isVisible());
  for (QGroupBox* entry : f->hospitalisation_entries) EXPECT_TRUE(entry->isVisible());
  auto* first_from = E(*f, "de_Obec_OST_Hospitalizace_1od");
  EXPECT_EQ(first_from->text(), "03.03.2026");
  EXPECT_FALSE(first_from->isReadOnly()) << "entered by hand: editable whatever the frame says";
  // The second entry gets an end without a start, and storing accepts it.
  Type(E(*f, "de_Obec_OST_Hospitalizace_2do"), "9.3.2026");
  ASSERT_TRUE(f->StoreObec()) << host_->texts();
  EXPECT_EQ(Item(record_, 12443), "09.03.2026");

  Record(5, 2, 0);
  // In a change frame the replaced kind decides: 0 leaves the first entry alone visible, 1 hides
  // the whole group.
  record_.Fields().set(dpn25::REPLACED_KIND, static_cast<std::uint8_t>(0));
  f = Frame(kFrameChange, true);
  EXPECT_TRUE(f->gb_Obec_Hospitalizace->isVisible());
  EXPECT_TRUE(f->hospitalisation_entries[0]->isVisible());
  EXPECT_FALSE(f->hospitalisation_entries[1]->isVisible());
  record_.Fields().set(dpn25::REPLACED_KIND, static_cast<std::uint8_t>(1));
  f = Frame(kFrameChange, true);
  EXPECT_FALSE(f->gb_Obec_Hospitalizace->isVisible()) << "a corrected start brings no hospitalisation";

  Record(0, 0, 0);
  f = Frame();
  EXPECT_FALSE(f->gb_Obec_Hospitalizace->isVisible()) << "a sickness has none";
}

}  // namespace
}  // namespace pel::sickleave::forms
