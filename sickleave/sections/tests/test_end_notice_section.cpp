/*
 * Drives TEndNoticeSection the way a user would: Load fills the widgets from a case and a
 * MapRecord, mouse and key events change them, and Store writes the answers to a fresh record.
 * Much of it turns on three values that must agree, the end of the incapacity, the date of return
 * and whether the employee worked the last day; they are checked both when the answer is clicked
 * and again at Store. The shift length, the current end date, the unsaved state, print and export
 * come in through hooks, which the tests replace with lambdas, often counting calls. The benefit
 * kind decides which part of the section is shown and which items Store writes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "sickleave/sections/EndNoticeSection.h"
#include "sickleave/sections/tests/section_fixture.h"

namespace pel::sickleave::sections {
namespace {

using testing::CaseOfKind;
using testing::Find;
using testing::MapRecord;
using testing::RecordedMessages;

// An employer's notice of an employee back at work on 15.01.2026 after an
// incapacity that ended on 14.01.2026.
MapRecord EmployerNotice() {
  // The values agree with each other: the return is the day after the end, so the last day was not
  // worked (12409 is "0"). A test that moves the return to 14.01.2026 has to set 12409 to "1" as
  // well, unless the disagreement is what it is after. The hours are written "0.0" because that is
  // how Store writes them back.
  return {{12319, "14.01.2026"}, {12399, "A"},          {12401, "20.01.2026"}, {12402, "N"},
          {12404, "1"},          {12406, "15.01.2026"}, {12409, "0"},          {12412, "papír"},
          {12413, "05.01.2026"}, {12425, "06.01.2026"}, {12407, "0.0"},        {12408, "0.0"}};
}

// Works without the section being on screen: it tells whether the widget would be visible once the
// section is, and a wrong name is recorded as a failure and read as hidden.
bool Shown(TEndNoticeSection& s, const char* name) {
  QWidget* w = Find<QWidget>(s, name);
  EXPECT_NE(w, nullptr) << name;
  return w != nullptr && w->isVisibleTo(&s);
}

TEST(EndNoticeSection, OnlySicknessShowsTheNoticeAndItsActions) {
  struct Row {
    int kind;
    bool notice, care, long_care;
  };
  // The three parts exclude each other: kind 0 has the notice with its buttons, kind 2 the care
  // details, kind 6 the long-term care details, and kind 3 none of them.
  for (const Row r : {Row{0, true, false, false}, Row{2, false, true, false}, Row{6, false, false, true},
                      Row{3, false, false, false}}) {
    SCOPED_TRACE(r.kind);
    CaseOfKind k(r.kind);
    TEndNoticeSection s;
    MapRecord end = EmployerNotice();
    s.Load(k.c, end);
    EXPECT_EQ(Shown(s, "gb_HlaseniZamestnavatele"), r.notice);
    EXPECT_EQ(Shown(s, "gb_HU_TlacitkaUkonceni"), r.notice);
    EXPECT_EQ(Shown(s, "gb_Ukonceni_OSE_Upresneni"), r.care);
    EXPECT_EQ(Shown(s, "gb_Ukonceni_DLO_Upresneni"), r.long_care);
  }
}

TEST(EndNoticeSection, PrintAndExportRefuseOtherKindsMissingIssueDateAndUnsavedChanges) {
  struct Row {
    int kind;
    const char* issue_date;
    bool unsaved;
    const char* print_refusal;  // nullptr: printed
    const char* export_refusal;
  };
  // Each refusal is met alone: the row with kind 2 has an issue date and no unsaved changes, so
  // just the kind can stop it. The wording for the kind differs between print and export, while
  // the other two refusals are the same for both.
  const Row rows[] = {
      {2, "20.01.2026", false,
       "Formulář Hlášení zaměstnavatele o ukončení Neschopnosti je k dispozici pouze pro Nemocenskou",
       "Export do XML pro Hlášení zaměstnavatele o ukončení Neschopnosti je k dispozici pouze pro Nemocenskou"},
      {0, "00.00.0000", false, "Je nutné mít vyplněno Datum vystavení", "Je nutné mít vyplněno Datum vystavení"},
      {0, "20.01.2026", true, "Je nutné údaje uložit", "Je nutné údaje uložit"},
      {0, "20.01.2026", false, nullptr, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    CaseOfKind k(r.kind);
    RecordedMessages messages;
    TEndNoticeSection s;
    int printed = 0, exported = 0;
    s.hooks.unsaved = [&] { return r.unsaved; };
    s.hooks.print = [&] { ++printed; };
    s.hooks.export_xml = [&] { ++exported; };
    MapRecord end = EmployerNotice();
    end.SetItem(12401, r.issue_date);
    s.Load(k.c, end);
    // The handlers are called directly because kind 2 hides the group with the buttons. The
    // refusal therefore has to sit in the handler itself and not depend on the buttons being out
    // of reach.
    s.b_Ukonceni_TiskFormulareClick();
    s.b_Ukonceni_ExportXMLClick();
    EXPECT_EQ(printed, r.print_refusal ? 0 : 1);
    EXPECT_EQ(exported, r.export_refusal ? 0 : 1);
    if (r.print_refusal) {
      ASSERT_EQ(messages.host->entries().size(), 2u);
      EXPECT_EQ(messages.host->entries()[0].message.caption, "Info");
      EXPECT_EQ(messages.host->entries()[0].message.text, r.print_refusal);
      EXPECT_EQ(messages.host->entries()[1].message.text, r.export_refusal);
    } else {
      EXPECT_TRUE(messages.host->entries().empty());
    }
  }
}

TEST(EndNoticeSection, StoreWritesBackWhatLoadShowedAndTheUsersChanges) {
  CaseOfKind k(0);
  TEndNoticeSection s;
  const MapRecord end = EmployerNotice();
  s.Load(k.c, end);
  MapRecord stored;
  ASSERT_TRUE(s.Store(stored));
  for (const auto& [code, text] : end.Items()) {
    if (code == 12319) continue;  // the tab's own date is not the section's
    EXPECT_EQ(stored.Item(code), text) << code;
  }
  // Neither item was in the loaded record. An empty date edit is still stored, as "00.00.0000", so
  // a date the user deletes overwrites the old one instead of leaving it in place.
  EXPECT_EQ(stored.Item(12414), "00.00.0000");
  EXPECT_EQ(stored.Item(12436), "00.00.0000");

  QTest::mouseClick(Find<QCheckBox>(s, "chb_HU_OpravnePodani"), Qt::LeftButton);
  auto* period = Find<QLineEdit>(s, "de_HU_VDobeDPNprace_Do_12");
  period->setText("12.01.2026");
  QLineEdit* reason = Find<QLineEdit>(s, "se_HU_DuvodVystaveniPisemne");
  reason->clear();
  // Fourteen characters are typed into the cleared edit and the first ten stay, so the stored
  // reason is "1234567890".
  QTest::keyClicks(reason, "12345678901234");
  ASSERT_TRUE(s.Store(stored));
  EXPECT_EQ(stored.Item(12402), "A");
  EXPECT_EQ(stored.Item(12436), "12.01.2026");
  EXPECT_EQ(stored.Item(12412), "1234567890");
}

TEST(EndNoticeSection, TheInsuredPersonsNoticeAsksNeitherReturnNorHours) {
  for (const bool returned : {true, false}) {
    SCOPED_TRACE(returned);
    CaseOfKind k(0);
    TEndNoticeSection s;
    MapRecord end = EmployerNotice();
    // Both answers to the return are tried because each would leave different fields open: "0"
    // shows the reason for not returning, while "1" with the last day worked shows the hours.
    // Switching to the insured person must hide all of these and show the return date in either
    // case.
    end.SetItem(12404, returned ? "1" : "0");
    end.SetItem(12409, "1");
    end.SetItem(12406, "14.01.2026");
    s.Load(k.c, end);
    QTest::mouseClick(Find<QRadioButton>(s, "rb_HU_HlaseniOSVC"), Qt::LeftButton);
    EXPECT_FALSE(Shown(s, "yn_HU_NavratDoPrace"));
    EXPECT_FALSE(Shown(s, "L_HU_NavratDoPrace"));
    EXPECT_TRUE(Shown(s, "L_HU_NavratOSVC"));
    EXPECT_FALSE(Shown(s, "ne_HU_PocetOdpracHodinPoslDenPD"));
    EXPECT_FALSE(Shown(s, "ne_HU_PracovniDobaPoslDenPD"));
    EXPECT_FALSE(Shown(s, "gb_HU_PoslDen"));
    EXPECT_FALSE(Shown(s, "se_HU_DuvodNEnavratDoPrace"));
    EXPECT_TRUE(Shown(s, "de_HU_DatumNavratDoPrace"));
    MapRecord stored;
    ASSERT_TRUE(s.Store(stored));
    EXPECT_EQ(stored.Item(12399), "N");
    // Loaded again, the notice is the insured person's.
    TEndNoticeSection again;
    // The stored "N" alone has to bring the same state back, with no click on the second section.
    again.Load(k.c, stored);
    EXPECT_TRUE(Find<QRadioButton>(again, "rb_HU_HlaseniOSVC")->isChecked());
    EXPECT_FALSE(Shown(again, "yn_HU_NavratDoPrace"));
  }
}

TEST(EndNoticeSection, NoReturnClearsTheDateAndForcesTheLastDayToNo) {
  CaseOfKind k(0, true);
  RecordedMessages messages;
  TEndNoticeSection s;
  int lookups = 0;
  s.hooks.shift_length = [&](int, const std::string&, const std::string&, double& hours) {
    ++lookups;
    hours = 8;
    return 0;
  };
  MapRecord end = EmployerNotice();
  // The employee starts as back on the very day the incapacity ended, with the last day worked and
  // 3.5 hours, so the hours are visible at first and the click has something to clear.
  end.SetItem(12406, "14.01.2026");
  end.SetItem(12409, "1");
  end.SetItem(12408, "3.5");
  s.Load(k.c, end);
  EXPECT_TRUE(Shown(s, "ne_HU_PocetOdpracHodinPoslDenPD"));
  QSignalSpy changed(&s, &TEndNoticeSection::Changed);
  QTest::mouseClick(Find<QCheckBox>(s, "yn_HU_NavratDoPrace"), Qt::LeftButton);
  auto* last_day = Find<QCheckBox>(s, "yn_HU_PosledniDenPracoval");
  EXPECT_FALSE(last_day->isChecked());
  // Without a return the last day cannot have been worked, so the answer is both set to "no" and
  // locked; leaving it open would let the user contradict the answer above it.
  EXPECT_FALSE(last_day->isEnabled());
  EXPECT_TRUE(Find<QLineEdit>(s, "de_HU_DatumNavratDoPrace")->text().isEmpty());
  EXPECT_FALSE(Shown(s, "de_HU_DatumNavratDoPrace"));
  EXPECT_TRUE(Shown(s, "se_HU_DuvodNEnavratDoPrace"));
  EXPECT_FALSE(Shown(s, "ne_HU_PocetOdpracHodinPoslDenPD"));
  // One click also clears the date and changes the last-day answer, so the number of signals is
  // left open; at least one is needed to mark the case as changed.
  EXPECT_GE(changed.count(), 1);
  // Turning the last day to "no" by hand can bring up the message about disagreeing dates. Here
  // the section makes the change itself, so no message may appear.
  EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
  // The forced answer runs the last day's handler: its working time is
  // looked up again.
  EXPECT_EQ(lookups, 1);
  MapRecord stored;
  ASSERT_TRUE(s.Store(stored));
  EXPECT_EQ(stored.Item(12404), "0");
  EXPECT_EQ(stored.Item(12406), "00.00.0000");
  EXPECT_EQ(stored.Item(12409), "0");
  // The 3.5 hours are reset along with the answer. The edit is hidden by then, so hours left in it
  // would be stored without the user seeing them.
  EXPECT_EQ(stored.Item(12408), "0.0");
}

TEST(EndNoticeSection, TheLastDayAnswerMustAgreeWithTheReturnDate) {
  struct Row {
    const char* return_date;
    bool click_to;          // the answer the click gives
    bool with_employee;
    const char* message;    // nullptr: accepted
    bool answer_after;
    int lookups;
  };
  // With the end on 14.01.2026, "yes" fits a return on the 14th and "no" a return on another day.
  // A click that breaks this shows a message, is turned back to the earlier answer and looks
  // nothing up. The third row is accepted as well, but with no employee there is no shift to look
  // up.
  const Row rows[] = {
      {"15.01.2026", true, true,
       "Je zakliknuto, že zaměstnanec poslední den nemoci již pracoval, ale datum \"Návratu do práce\" není stejné "
       "jako \"Neschopen Do\"",
       false, 0},
      {"14.01.2026", true, true, nullptr, true, 1},
      {"14.01.2026", true, false, nullptr, true, 0},
      {"14.01.2026", false, true,
       "Je zakliknuto, že zaměstnanec poslední den nemoci nepracoval, ale datum \"Návratu do práce\" je stejné jako "
       "\"Neschopen Do\"",
       true, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.return_date + std::string(r.click_to ? " yes" : " no"));
    CaseOfKind k(0, r.with_employee);
    RecordedMessages messages;
    TEndNoticeSection s;
    int lookups = 0;
    s.hooks.shift_length = [&](int mode, const std::string& from, const std::string& to, double& hours) {
      ++lookups;
      // The lookup asks for a single day, the last one of the incapacity, so both ends of its
      // range are the same date.
      EXPECT_EQ(mode, 0);
      EXPECT_EQ(from, "14.01.2026");
      EXPECT_EQ(to, "14.01.2026");
      hours = 7.5;
      return 0;
    };
    MapRecord end = EmployerNotice();
    end.SetItem(12406, r.return_date);
    // The record is loaded with the opposite answer, so that one click on the box gives the answer
    // the row is about.
    end.SetItem(12409, r.click_to ? "0" : "1");
    s.Load(k.c, end);
    QTest::mouseClick(Find<QCheckBox>(s, "yn_HU_PosledniDenPracoval"), Qt::LeftButton);
    EXPECT_EQ(Find<QCheckBox>(s, "yn_HU_PosledniDenPracoval")->isChecked(), r.answer_after);
    EXPECT_EQ(lookups, r.lookups);
    if (r.message) {
      EXPECT_TRUE(messages.host->saw(r.message)) << messages.host->texts();
    } else {
      EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
    }
    if (r.lookups == 1) {
      // A returned code of 0 means the length was found, and it replaces the loaded "0.0" in the
      // edit.
      EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(s, "ne_HU_PracovniDobaPoslDenPD")->value(), 7.5);
    }
  }
}

TEST(EndNoticeSection, ALookupThatFindsNoLengthLeavesTheWorkingTime) {
  struct Row {
    int code;
    int result;
  };
  // The hook fills in 9 hours along with a code other than 0, and those hours must not be used:
  // the edit keeps 6.0 in each row. Code 5 gives the result 0, so 0 from this method does not mean
  // that a length was set; 11 and 99 give 1, and 101 gives 2.
  for (const Row r : {Row{5, 0}, Row{11, 1}, Row{99, 1}, Row{101, 2}}) {
    SCOPED_TRACE(r.code);
    CaseOfKind k(0, true);
    TEndNoticeSection s;
    s.hooks.shift_length = [&](int, const std::string&, const std::string&, double& hours) {
      hours = 9;
      return r.code;
    };
    MapRecord end = EmployerNotice();
    end.SetItem(12406, "14.01.2026");
    end.SetItem(12409, "1");
    end.SetItem(12407, "6.0");
    s.Load(k.c, end);
    EXPECT_EQ(s.PripNaplnDelkuSmenyProNaposledPracNeboZacalPrac(0, true), r.result);
    EXPECT_DOUBLE_EQ(Find<QDoubleSpinBox>(s, "ne_HU_PracovniDobaPoslDenPD")->value(), 6.0);
    // Not forced and the answer unchanged: nothing is looked up again.
    EXPECT_EQ(s.PripNaplnDelkuSmenyProNaposledPracNeboZacalPrac(0, false), 0);
  }
}

TEST(EndNoticeSection, TheSaveRefusesAReturnThatDoesNotFitTheEnd) {
  struct Row {
    const char* end_date;
    const char* return_date;
    const char* last_day;
    const char* message;  // nullptr: stored
  };
  // The return may fall on the end date or later but not before it. On the same day the last day
  // must have been worked, so 14.01. with "1" is stored and with "0" refused, while 15.01. with
  // "0" passes.
  const Row rows[] = {
      {"00.00.0000", "15.01.2026", "0", "Chybí vyplnit datum \"Neschopen Do\" na záložce \"Aktuální\""},
      {"14.01.2026", "00.00.0000", "0", "Není vyplněno datum \"Návratu do práce\""},
      {"14.01.2026", "13.01.2026", "0", "Datum \"Návratu do práce\" nemůže být nižší nežli \"Neschopen Do\""},
      {"14.01.2026", "14.01.2026", "1", nullptr},
      {"14.01.2026", "14.01.2026", "0",
       "Je zakliknuto, že zaměstnanec poslední den nemoci nepracoval, ale datum \"Návratu do práce\" je stejné jako "
       "\"Neschopen Do\""},
      {"14.01.2026", "15.01.2026", "0", nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.return_date) + " " + r.last_day);
    CaseOfKind k(0);
    RecordedMessages messages;
    TEndNoticeSection s;
    std::string current_end = r.end_date;
    // The record still has 14.01.2026 as its end, yet the first row is refused because the hook
    // answers with the empty date. The date as it currently stands elsewhere in the form therefore
    // outweighs the loaded one.
    s.hooks.current_end_date = [&] { return current_end; };
    MapRecord end = EmployerNotice();
    end.SetItem(12406, r.return_date);
    end.SetItem(12409, r.last_day);
    s.Load(k.c, end);
    MapRecord stored;
    EXPECT_EQ(s.Store(stored), r.message == nullptr);
    if (r.message) {
      // A refusal comes before the first item is written and shows one message, so the record
      // stays empty.
      EXPECT_TRUE(stored.Items().empty());
      ASSERT_EQ(messages.host->entries().size(), 1u) << messages.host->texts();
      EXPECT_EQ(messages.host->entries()[0].message.text, r.message);
    } else {
      EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
      EXPECT_EQ(stored.Item(12406), r.return_date);
    }
  }
}

TEST(EndNoticeSection, CareAndLongTermCareKeepTheirDetails) {
  {
    CaseOfKind k(2);
    TEndNoticeSection s;
    const MapRecord end{{12452, "1"}, {12449, "A"}, {12450, "N"}, {12451, "1"},
                        {12722, "03.02.2026"}, {12723, "09.02.2026"}};
    s.Load(k.c, end);
    EXPECT_EQ(Find<QComboBox>(s, "cb_Ukonceni_OCRtypCoronaV")->currentIndex(), 1);
    QTest::mouseClick(Find<QCheckBox>(s, "chb_Ukonceni_OSE_NarizenaKarantena"), Qt::LeftButton);
    Find<QLineEdit>(s, "de_Ukonceni_OSE_DatumOd")->clear();
    MapRecord stored;
    ASSERT_TRUE(s.Store(stored));
    // Comparing the whole map also proves that no sickness item is written for this kind. The
    // click turns 12450 from "N" to "A", the untouched 12451 goes from "1" to "A", and the cleared
    // start is stored as the empty date.
    EXPECT_EQ(stored.Items(), (std::map<int, std::string>{{12452, "1"}, {12449, "A"}, {12450, "A"}, {12451, "A"},
                                                         {12722, "00.00.0000"}, {12723, "09.02.2026"}}));
  }
  CaseOfKind k(6);
  TEndNoticeSection s;
  const MapRecord end{{12723, "28.02.2026"}, {12399, "A"}};
  s.Load(k.c, end);
  MapRecord stored;
  ASSERT_TRUE(s.Store(stored));
  // 12399 was in the loaded record but belongs to the sickness notice, so for kind 6 it is not
  // passed on; the one date is all that is stored.
  EXPECT_EQ(stored.Items(), (std::map<int, std::string>{{12723, "28.02.2026"}}));
}

TEST(EndNoticeSection, WhoFilesIsReadAsTheRecordHoldsIt) {
  struct Row {
    const char* stored;
    bool employer;
  };
  // The record may hold the answer as a letter or as a digit, and both must select the same
  // button. Reading "1" as anything but the employer would hide the question about the return, as
  // the last check shows.
  for (const Row r : {Row{"A", true}, Row{"1", true}, Row{"N", false}, Row{"0", false}}) {
    SCOPED_TRACE(r.stored);
    CaseOfKind k(0);
    TEndNoticeSection s;
    MapRecord end = EmployerNotice();
    end.SetItem(12399, r.stored);
    s.Load(k.c, end);
    EXPECT_EQ(Find<QRadioButton>(s, "rb_HU_HlaseniZamestnavatele")->isChecked(), r.employer);
    EXPECT_EQ(Find<QRadioButton>(s, "rb_HU_HlaseniOSVC")->isChecked(), !r.employer);
    EXPECT_EQ(Shown(s, "yn_HU_NavratDoPrace"), r.employer);
  }
}

TEST(EndNoticeSection, LoadingIsNoChangeButTypingIs) {
  CaseOfKind k(0);
  TEndNoticeSection s;
  QSignalSpy changed(&s, &TEndNoticeSection::Changed);
  const MapRecord end = EmployerNotice();
  s.Load(k.c, end);
  // Filling the widgets in Load gives no signal, so opening a notice does not mark it as changed;
  // a single typed character in one of the period dates then does.
  EXPECT_EQ(changed.count(), 0);
  QTest::keyClicks(Find<QLineEdit>(s, "de_HU_VDobeDPNprace_Od_3"), "1");
  EXPECT_EQ(changed.count(), 1);
}

}  // namespace
}  // namespace pel::sickleave::sections

namespace pel::sickleave::sections {
namespace {

// The end notice keeps the last day's hours whole: a fraction in either
// edit is refused naming the field and the record is left as it was; whole
// hours are stored. Both generations alike.
TEST(EndNoticeSection, FractionalHoursOfTheLastDayAreRefusedByName) {
  struct Row {
    double worked, scheduled;
    const char* refusal;  // nullptr: stored
  };
  // One row has the fraction in the hours worked, the next in the scheduled hours, so each refusal
  // must name its own field. The value in the message is written with a decimal point, as in 7.5.
  const Row rows[] = {
      {7.5, 8, "Údaj \"zaměstnanec odpracoval\" (7.5 hod) musí být zadán v celých hodinách"},
      {4, 7.5, "Údaj \"Pracovní doba, která připadla na poslední den neschopnosti podle rozvrhu směn\" (7.5 hod)"},
      {4, 8, nullptr},
  };
  for (const bool older : {false, true})
    for (const Row& r : rows) {
      SCOPED_TRACE(std::to_string(older) + " " + std::to_string(r.worked) + "/" + std::to_string(r.scheduled));
      CaseOfKind k(0, true);
      RecordedMessages messages;
      TEndNoticeSection s(nullptr, older);
      MapRecord end = EmployerNotice();
      // The return on the end date and the worked last day agree, so the check of the dates passes
      // and the fractions are the one thing Store can refuse.
      end.SetItem(12406, "14.01.2026");
      end.SetItem(12409, "1");
      s.Load(k.c, end);
      Find<QDoubleSpinBox>(s, "ne_HU_PocetOdpracHodinPoslDenPD")->setValue(r.worked);
      Find<QDoubleSpinBox>(s, "ne_HU_PracovniDobaPoslDenPD")->setValue(r.scheduled);
      MapRecord stored;
      EXPECT_EQ(s.Store(stored), r.refusal == nullptr) << messages.host->texts();
      if (r.refusal != nullptr) {
        EXPECT_TRUE(messages.host->saw(r.refusal)) << messages.host->texts();
        // MapRecord reads an item that was not written as empty, so both checks together show that
        // the whole hours of the other field were not stored either.
        EXPECT_EQ(stored.Item(12408), "");
        EXPECT_EQ(stored.Item(12407), "");
      } else {
        EXPECT_TRUE(messages.host->entries().empty()) << messages.host->texts();
        // Whole hours are still stored with one decimal, so 4 becomes "4.0" and 8 becomes "8.0";
        // the rule concerns the value and not the form of the text.
        EXPECT_EQ(stored.Item(12408), "4.0");
        EXPECT_EQ(stored.Item(12407), "8.0");
      }
    }
}

}  // namespace
}  // namespace pel::sickleave::sections
