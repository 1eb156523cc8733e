/*
 * Drives the case detail form through its widgets, its public checks and its service hooks, on
 * cases built in memory or loaded from a notice file. A fixture puts the notices of a case
 * together, opens the form with recording hooks and compares what was written, locked and asked.
 * Two derived fixtures add real files, one for the decision number and one for several users
 * saving the same case; a third turns to the older form. Questions appear while a click or a close
 * is still running, so their answers are queued before it. The case, its notices and the employee
 * index have to outlive the form that works on them.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "base/files/tests/file_test_support.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "sickleave/caseform/CaseDetailForm.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "sickleave/screens/engine/CaseExport.h"
#include "testsupport/fixtures/killed_child.h"
#include "ui/tests/qt_test_app.h"

namespace pel::sickleave::caseform {
namespace {

using dpn25::Type_Dpn_obj;
using dpn25::Type_Neschopenka_obj;
using dpn25::test::packed_date;

constexpr int kAnyone = 7;  // a master record stands behind each pointer
// Empty master records: the form reads the titles of the employee behind a
// case from his record.
master::Type_Kmen_obj g_records[3];

// The birth number is made from the id, 800101 followed by 1000 + id: employee 5 gets 8001011005
// and employee 7 gets 8001011007. The slot picks the master record behind him, so a test can
// recognise the employee by the record's address.
EmployeeIdentity Employee(std::int32_t id, const char* surname, int slot) {
  EmployeeIdentity e;
  e.id = id;
  e.surname = surname;
  e.first_name = "Jan";
  e.birth_number = "800101" + std::to_string(1000 + id);
  e.birth_date = core::TYPDATUM{1, 1, 1980};
  e.record = &g_records[slot];
  return e;
}

// Holds everything a form under test points to: the notices, the employees and the record of what
// the hooks were asked. Its defaults write to no file; the tests that need one replace the hooks
// or leave them out.
class CaseDetailFormTest : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    // The two employees come after the entry for "no employee" in the form's list, so index 1 is
    // employee 5 and index 2 is employee 7.
    employees_ = std::make_unique<EmployeeIndex>(
        std::vector<EmployeeIdentity>{Employee(5, "Novak", 0), Employee(kAnyone, "Svoboda", 1)});
  }

  // A notice of the case in memory, owned by the test.
  Type_Dpn_obj& Part(int kind, const char* id, int benefit = 0, const char* decision = "123456789") {
    // Separate allocations keep the returned references valid while further parts are added, since
    // the case holds plain pointers to them.
    auto r = std::make_unique<Type_Dpn_obj>(dpn25::test::notice(decision, kind, id, 1, 0,
                                                                static_cast<std::uint8_t>(benefit)));
    // The number is the count of parts made so far, so the parts are numbered 0, 1, 2 in the order
    // of their creation and written_ shows which of them were stored.
    r->SetRecordNumber(static_cast<std::int32_t>(owned_.size()));
    r->Fields().set(dpn25::PERSON_SURNAME, "Novak");
    r->SetEmployeeId(5);
    owned_.push_back(std::move(r));
    return *owned_.back();
  }
  // Sets the id and the master record together. Part puts employee 5 on each notice, yet a case
  // that was not linked here still counts as one without an employee when the 2025 form saves it.
  template <class Case>
  void Link(Case& c, std::int32_t id, int slot) {
    c.SetEmployeeId(id);
    c.SetEmployeeRecord(&g_records[slot]);
  }

  // Supplies only the hooks a test has left empty, so a test replaces just the one it examines.
  // The case list may be null; the form then knows no other cases.
  std::unique_ptr<TF_KonkrDpnInfo25> Open(Type_Neschopenka_obj& c, CaseFormServices services = {},
                                          dpn25::TExtObjectListNeschopenka25* cases = nullptr) {
    if (!services.write_notice)
      services.write_notice = [this](const Type_Dpn_obj& r) {
        written_.push_back(r.GetRecordNumber());
        written_numbers_.push_back(r.GetDecisionNumber());
        return true;
      };
    if (!services.lock_notices)
      services.lock_notices = [this](const std::vector<std::int32_t>& n) {
        locked_ = n;
        // Remembers whether the lock was asked for before the first write, which is the order a
        // save has to keep.
        lock_before_writes_ = written_.empty();
        return true;
      };
    if (!services.unlock_notices) services.unlock_notices = [this] { ++unlocks_; };
    return std::make_unique<TF_KonkrDpnInfo25>(nullptr, c, cases, employees_.get(), std::move(services));
  }

  // A function that returns a value cannot use ASSERT, so a missing widget is reported by its name
  // and the caller gets null.
  template <class T>
  static T* Get(QWidget& form, const char* name) {
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  static QString TabText(QWidget& form, int page) { return Get<QTabWidget>(form, "PageControl1")->tabText(page); }
  // The Save action is enabled exactly while the form has something to store, so the tests take it
  // as the form's own word on that.
  static bool Saving(QWidget& form) { return Get<QAction>(form, "mUlozit")->isEnabled(); }

  std::vector<std::unique_ptr<Type_Dpn_obj>> owned_;
  std::unique_ptr<EmployeeIndex> employees_;
  std::vector<std::int32_t> written_;
  std::vector<std::string> written_numbers_;
  std::vector<std::int32_t> locked_;
  bool lock_before_writes_ = false;
  int unlocks_ = 0;
};

// ---- loading -------------------------------------------------------------------

TEST_F(CaseDetailFormTest, ACaseWithOnlyItsStartShowsTheStartAndMarksTheMissingParts) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  // The first name is set on the start alone. Finding it in the header proves that the header is
  // filled from the leading notice.
  c.start->Fields().set(dpn25::PERSON_FIRST_NAME, "Petr");
  auto form = Open(c);
  EXPECT_EQ(form->MainRecord(), c.start);
  EXPECT_EQ(TabText(*form, kPageStart), "Vznik");
  EXPECT_EQ(TabText(*form, kPageDuration), QString::fromUtf8(" -- (trvání)"));
  EXPECT_EQ(TabText(*form, kPageEnd), QString::fromUtf8(" -- (ukončení)"));
  EXPECT_EQ(TabText(*form, kPageChanges), QString::fromUtf8(" -- (změny)"));
  EXPECT_EQ(TabText(*form, kPageAttachment), QString::fromUtf8(" -- (přílohaPN)"));
  EXPECT_EQ(TabText(*form, kPageCurrent), QString::fromUtf8(" -- (aktuální)"));
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_Prijmeni")->text(), "Novak");
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_Jmeno")->text(), "Petr");
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->text(), "Novak");
  EXPECT_EQ(Get<QLabel>(*form, "L_Vznik_Osoba")->text(), "Pacient");
  // An end can be created by hand only while the case has none, and printing needs one that
  // exists; the two buttons are therefore opposite here.
  EXPECT_TRUE(Get<QPushButton>(*form, "b_VytvorUkonceniRucne")->isEnabled());
  EXPECT_FALSE(Get<QPushButton>(*form, "b_Ukonceni_TiskFormulare")->isEnabled());
  // The filling itself changed nothing.
  EXPECT_FALSE(Saving(*form));
  EXPECT_FALSE(form->Modified());
}

// The newest duration fills the tab's own fields, and each earlier one gets a frame numbered from
// 0. Three durations thus make two frames, for 200 and 201, and none with the number 2.
TEST_F(CaseDetailFormTest, EarlierDurationsBecomeNumberedFramesAndCountInTheCaption) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  for (const char* id : {"200", "201", "202"}) c.durations.push_back(&Part(kKindDuration, id));
  c.changes.push_back(&Part(kKindChange, "300"));
  auto form = Open(c);
  EXPECT_EQ(TabText(*form, kPageDuration), QString::fromUtf8("Trvání (3)"));
  EXPECT_EQ(TabText(*form, kPageChanges), QString::fromUtf8("Změny"));  // one change keeps the caption
  EXPECT_EQ(form->MainRecord(), c.durations.back());  // the last duration leads the header
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Trvani_IDdpn")->text(), "202");
  EXPECT_NE(form->findChild<QWidget*>("Fr_ObecTrvaniDpn25_0"), nullptr);
  EXPECT_NE(form->findChild<QWidget*>("Fr_ObecTrvaniDpn25_1"), nullptr);
  // Searched for directly and not through Get, which would report the missing widget as a failure.
  EXPECT_EQ(form->findChild<QWidget*>("Fr_ObecTrvaniDpn25_2"), nullptr);
  EXPECT_NE(form->findChild<QWidget*>("Fr_ObecDpn25_0"), nullptr);
}

TEST_F(CaseDetailFormTest, TheWindowCaptionNamesTheKindAndWhatTheNoteSays) {
  // The note is searched without regard to case or accents, since "KARANTENA" counts as well as
  // "karanténa". Quarantine is preferred: a note with both words gets only the quarantine suffix.
  struct Row {
    const char* note;
    const char* suffix;
  } rows[] = {
      {"", ""},
      {"nařízená karanténa", " - Karanténa"},
      {"IZOLACE a KARANTENA", " - Karanténa"},
      {"izolace", " - Izolace"},
  };
  for (const Row& row : rows) {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.start->SetInternalId(42);
    // The notice keeps its remark in Windows-1250, so the UTF-8 literal is converted first.
    c.start->SetRemark(core::FromUtf8(core::CodeTable::Windows1250, row.note));
    auto form = Open(c);
    EXPECT_EQ(form->windowTitle().toStdString(),
              std::string("Podrobné údaje o eNeschopence ID: 42 - Nemocenské (NEM)") + row.suffix)
        << row.note;
  }
}

// Four cases one after another, from a form closed to everyone to one that is closed only in part.
// Each builds a case of its own, so nothing is carried over between them.
TEST_F(CaseDetailFormTest, ReadOnlyRulesFollowRightsCancellationAndTheCurrentState) {
  // A cancelled case: read-only for everyone, the storno label with its date.
  {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.start->SetOrigin(1);  // hand-made: editable unless something forbids it
    c.cancellation = &Part(kKindCancellation, "900");
    auto form = Open(c);
    EXPECT_TRUE(form->ReadOnlyForm());
    // isHidden reads the widget's own flag and works on a form that was never shown, where
    // isVisible would be false for every child.
    EXPECT_FALSE(Get<QLabel>(*form, "L_Obec_Storno")->isHidden());
    EXPECT_TRUE(Get<QLabel>(*form, "L_Obec_Storno")->text().startsWith(QString::fromUtf8("S T O R N O V Á N O: ")));
    EXPECT_FALSE(Get<QComboBox>(*form, "cb_Kmen_IDzam")->isEnabled());
    EXPECT_FALSE(Get<QGroupBox>(*form, "gb_HU_TlacitkaUkonceni")->isEnabled());
    EXPECT_FALSE(Get<QGroupBox>(*form, "gb_PrilPN_aktivace")->isEnabled());
    EXPECT_TRUE(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->isReadOnly());
    EXPECT_TRUE(Get<QLineEdit>(*form, "de_Vznik_DatumNeschopenOd")->isReadOnly());
  }
  // Without the edit right (or with the month computed) the same.
  {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    // Made by hand, so the start would be editable; the missing right alone has to close it.
    c.start->SetOrigin(1);
    CaseFormServices s;
    s.edit_access = [] { return 5; };
    auto form = Open(c, s);
    EXPECT_TRUE(form->ReadOnlyForm());
    EXPECT_FALSE(Get<QComboBox>(*form, "cb_Kmen_IDzam")->isEnabled());
    EXPECT_TRUE(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->isReadOnly());
  }
  // A hand-made start of a case without end: its fields and its start date open.
  {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "1");
    c.start->SetOrigin(1);
    // Opened with no rights hook at all, which leaves the form editable.
    auto form = Open(c);
    EXPECT_FALSE(form->ReadOnlyForm());
    EXPECT_FALSE(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->isReadOnly());
    EXPECT_FALSE(Get<QLineEdit>(*form, "de_Vznik_DatumNeschopenOd")->isReadOnly());
    EXPECT_FALSE(Get<QLineEdit>(*form, "de_Vznik_RucniZadani")->isHidden());
  }
  // The authority's start with a current state: the notices are read-only,
  // the end and attachment stay open.
  {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.current = &Part(kKindCurrentState, "100");
    // Same notices as a case of the authority: the start was not entered by hand and a current
    // state exists. The clerk still creates the end and the attachment and links the employee, so
    // those controls stay open.
    auto form = Open(c);
    EXPECT_FALSE(form->ReadOnlyForm());
    for (int page : {kPageStart, kPageDuration, kPageChanges}) EXPECT_TRUE(form->TabReadOnly(page)) << page;
    for (int page : {kPageEnd, kPageCurrent, kPageAttachment}) EXPECT_FALSE(form->TabReadOnly(page)) << page;
    EXPECT_TRUE(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->isReadOnly());
    EXPECT_TRUE(Get<QGroupBox>(*form, "gb_HU_TlacitkaUkonceni")->isEnabled());
    EXPECT_TRUE(Get<QComboBox>(*form, "cb_Kmen_IDzam")->isEnabled());
    EXPECT_TRUE(Get<QGroupBox>(*form, "gb_Aktual_Akce")->isHidden());  // a sickness is not registered
  }
}

// A start shows the group of its own benefit and hides the sickness group, and the word for the
// person changes with the kind.
TEST_F(CaseDetailFormTest, TheStartTabShowsTheGroupsOfTheBenefitKind) {
  // For a paternity the flag decides twice: with 0 the person is the father and the hospital dates
  // are hidden, with 1 the person is the child and the dates are shown.
  struct Row {
    int benefit;
    int paternity;  // 2176: the hospitalisations of a paternity are in use
    const char* person;
    const char* group;
    bool dates_shown;
  } rows[] = {
      {5, 0, "Otec", "gb_Vznik_OPP", false},
      {5, 1, "Dítě", "gb_Vznik_OPP", true},
      {2, 0, "Ošetřovaná osoba", "gb_Vznik_OSE", false},
      {3, 0, "Pojištěnka", "gb_Vznik_PPM", false},
      {6, 0, "Ošetřovaná osoba", "gb_Vznik_DLO", false},
  };
  for (const Row& row : rows) {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100", row.benefit, "12345N");
    c.start->Fields().set(dpn25::BENEFIT_FLAG, static_cast<std::uint8_t>(row.paternity));
    auto form = Open(c);
    form->show();
    EXPECT_EQ(Get<QLabel>(*form, "L_Vznik_Osoba")->text(), QString::fromUtf8(row.person)) << row.benefit;
    EXPECT_FALSE(Get<QGroupBox>(*form, row.group)->isHidden()) << row.benefit;
    EXPECT_TRUE(Get<QGroupBox>(*form, "gb_Vznik_NEM_Vychazky")->isHidden()) << row.benefit;
    // The dates belong to the paternity group, so for the other kinds their state says nothing and
    // is not compared.
    if (row.benefit == 5) {
      EXPECT_EQ(!Get<QLineEdit>(*form, "de_Vznik_OPP_HospitalizaceOd")->isHidden(), row.dates_shown);
    }
  }
}

TEST_F(CaseDetailFormTest, ACaseWithoutAnyNoticeSaysSoAndOpensEmpty) {
  Type_Neschopenka_obj c;
  auto form = Open(c);
  EXPECT_TRUE(dialogs_->saw("Pro Neschopenku není k dispozici žádný z prvků Ukončení, Trvání, Vznik"));
  // A case with no notice leaves the form without a leading record; whatever uses MainRecord has
  // to reckon with null.
  EXPECT_EQ(form->MainRecord(), nullptr);
}

// The start page is what a caller asks for when he has no wish of his own, so a case with a
// current state opens on that instead. Page 2 and page 5 are kept as asked.
TEST_F(CaseDetailFormTest, TheOpeningPageMovesToTheCurrentStateOnlyForTheStartPage) {
  for (auto [asked, shown] : {std::pair{0, kPageCurrent}, std::pair{2, kPageEnd}, std::pair{5, kPageAttachment}}) {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.current = &Part(kKindCurrentState, "100");
    int seen = -1;
    // ShowCaseDetailForm returns only after the form is closed. The timer fires inside its event
    // loop, notes the page and closes the form; without it the call would not come back.
    QTimer::singleShot(0, [&] {
      TF_KonkrDpnInfo25* open = OpenCaseDetailForm();
      // Inside a lambda this ends the lambda only, and the form would then stay open.
      ASSERT_NE(open, nullptr);
      seen = open->findChild<QTabWidget*>("PageControl1")->currentIndex();
      open->close();
    });
    CaseFormServices s;
    // The case has no list behind it, so the release of the locks gets a hook that does nothing.
    s.unlock_notices = [] {};
    EXPECT_TRUE(ShowCaseDetailForm(c, nullptr, employees_.get(), asked, s));
    EXPECT_EQ(seen, shown) << asked;
    // The pointer to the open form has to be cleared with it, or a later caller would reach a form
    // that is gone.
    EXPECT_EQ(OpenCaseDetailForm(), nullptr);
  }
}

// ---- leaving a tab, the employee -------------------------------------------------

TEST_F(CaseDetailFormTest, UnsavedChangesKeepTheEndTabOfASicknessAndTheCurrentTab) {
  // Two forms are used, because two tabs hold the user back for different reasons: the end tab by
  // the form's own change mark, the current tab by what its frame reports.
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.end = &Part(kKindEnd, "2");
  c.end->SetOrigin(1);  // hand-made: its dates open
  auto form = Open(c);
  form->show();
  auto* pages = Get<QTabWidget>(*form, "PageControl1");
  pages->setCurrentIndex(kPageEnd);
  // Without this the later check that the tab did not change could pass without the tab ever
  // having been open.
  ASSERT_EQ(pages->currentIndex(), kPageEnd);
  auto* to = Get<QLineEdit>(*form, "de_Ukonceni_DatumNeschopenDo");
  ASSERT_FALSE(to->isReadOnly());
  // Typed as keys because QLineEdit reports a user's edit only for real input; setText does not
  // mark the tab, and the tests that use it set the mark themselves.
  QTest::keyClicks(to, "1");
  EXPECT_TRUE(form->TabChanged(kPageEnd));
  EXPECT_TRUE(Saving(*form));
  pages->setCurrentIndex(kPageStart);
  // The request to leave is accepted by the tab control and then undone by the form, so the index
  // is back on the end tab when the call returns.
  EXPECT_EQ(pages->currentIndex(), kPageEnd);
  EXPECT_TRUE(dialogs_->saw("Před opuštěním této záložky musíte údaje uložit"));

  // The current state's frame reports its own changes.
  Type_Neschopenka_obj d;
  d.start = &Part(kKindStart, "100");
  d.current = &Part(kKindCurrentState, "100");
  bool frame_changed = true;
  int refills = 0;
  CaseFormServices s;
  // The form hands in its hooks object, and the frame fills in what it can answer. Only the frame
  // of the current state is asked these things; the others get a bare widget owned by its parent.
  s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
    if (mode == FrameMode::Current) {
      hooks.changed = [&] { return frame_changed; };
      hooks.clear_changed = [&] { frame_changed = false; };
      // Counts the call and answers 0; an answer of 1 would mean that no shift length was found.
      hooks.fill_shift_lengths = [&](bool, bool) { return ++refills, 0; };
    }
    return new QWidget(parent);
  };
  auto second = Open(d, s);
  second->OpenOnPage(kPageCurrent);
  auto* pages2 = Get<QTabWidget>(*second, "PageControl1");
  // Drops the message of the first form, so the same text has to come again from the second.
  dialogs_->clear();
  pages2->setCurrentIndex(kPageStart);
  EXPECT_EQ(pages2->currentIndex(), kPageCurrent);
  EXPECT_TRUE(dialogs_->saw("Před opuštěním této záložky musíte údaje uložit"));
  frame_changed = false;
  pages2->setCurrentIndex(kPageStart);
  EXPECT_EQ(pages2->currentIndex(), kPageStart);
  // One refill over the whole course of opening, a refused leave and an allowed one; a refused
  // leave must not add another.
  EXPECT_EQ(refills, 1);
}

// The counterpart to the sickness above: the same unsaved mark on the end tab of a care case does
// not hold the user, and leaving takes the mark away.
TEST_F(CaseDetailFormTest, TheEndTabOfAnotherBenefitMayBeLeftWithChanges) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1", 2, "12345N");
  c.end = &Part(kKindEnd, "2", 2, "12345N");
  auto form = Open(c);
  form->OpenOnPage(kPageEnd);
  form->SetTabChanged(kPageEnd);
  Get<QTabWidget>(*form, "PageControl1")->setCurrentIndex(kPageStart);
  EXPECT_EQ(Get<QTabWidget>(*form, "PageControl1")->currentIndex(), kPageStart);
  EXPECT_FALSE(form->TabChanged(kPageEnd));
}

// Linking another employee reaches every notice of the case, the master record behind it and the
// identity shown in the current state. Taking the employee away also resets the frame's shift
// length and follow-up, because both rest on his data.
TEST_F(CaseDetailFormTest, RelinkingTheEmployeeChangesEveryPartAndResetsTheCurrentFrame) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  c.current = &Part(kKindCurrentState, "100");
  Link(c, 5, 0);
  // These two variables play the part of the frame's fields; the hooks below read and set them.
  int shift = 8;
  bool follow = true;
  CaseFormServices s;
  s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
    if (mode == FrameMode::Current) {
      hooks.last_shift_length = [&] { return shift; };
      hooks.set_last_shift_length = [&](int v) { shift = v; };
      hooks.follow_up = [&] { return follow; };
      hooks.set_follow_up = [&](bool v) { follow = v; };
    }
    return new QWidget(parent);
  };
  auto form = Open(c, s);
  auto* combo = Get<QComboBox>(*form, "cb_Kmen_IDzam");
  // Two employees and the leading entry for a case without one.
  ASSERT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->itemText(0), QString::fromUtf8("0...ID není ve mzdách k dispozici"));
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(Get<QLineEdit>(*form, "e_Kmen_RodneCislo")->text(), "8001011005");

  // Choosing the one linked already does nothing.
  combo->setCurrentIndex(1);
  EXPECT_FALSE(form->Modified());

  combo->setCurrentIndex(2);  // Svoboda
  EXPECT_TRUE(form->Modified());
  EXPECT_TRUE(Saving(*form));
  // The id is changed in each notice, and below the pointer to the master record is checked too,
  // since one without the other would join the number of one employee to the data of another.
  EXPECT_EQ(c.start->GetEmployeeId(), kAnyone);
  EXPECT_EQ(c.current->GetEmployeeId(), kAnyone);
  EXPECT_EQ(c.current->GetEmployee(), &g_records[1]);
  EXPECT_EQ(Get<QLineEdit>(*form, "e_Kmen_RodneCislo")->text(), "8001011007");
  EXPECT_EQ(c.current->GetSurname(), "Svoboda");  // the state takes the employee's identity

  // The relink ran the continuity check, which found no start date in the
  // frame and cleared the box; tick it again.
  EXPECT_TRUE(dialogs_->saw("Není zadán údaj Neschopen-Od"));
  EXPECT_FALSE(follow);
  follow = true;
  // Set again so that the reset to 0 below can come only from the last choice.
  shift = 8;
  combo->setCurrentIndex(0);  // no employee: the frame's shift and follow-up go
  EXPECT_EQ(c.current->GetEmployeeId(), 0);
  EXPECT_EQ(shift, 0);
  EXPECT_FALSE(follow);
  EXPECT_TRUE(dialogs_->saw("Proto délku směny nulujeme"));
  EXPECT_TRUE(dialogs_->saw("Proto návaznost na předchozí DPN rušíme"));
  // With nobody linked the header must not go on showing the birth number of the former employee.
  EXPECT_TRUE(Get<QLineEdit>(*form, "e_Kmen_RodneCislo")->text().isEmpty());
}

// When the end report has been filled in, linking another employee needs a confirmation. A No has
// to leave the notices, the marks and the employee as they were.
TEST_F(CaseDetailFormTest, ADeclinedRelinkQuestionKeepsTheEmployee) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  c.end = &Part(kKindEnd, "300");
  Link(c, 5, 0);
  CaseFormServices s;
  s.end_report_filled = [] { return true; };
  // The hook ends its text with a blank, and the item read back below is without it.
  s.employee_titles = [](const void*) { return std::string("Ing. "); };
  auto form = Open(c, s);
  // The question comes up within setCurrentIndex, so its answer has to be waiting already.
  dialogs_->queue_answer(platform::Answer::No);
  Get<QComboBox>(*form, "cb_Kmen_IDzam")->setCurrentIndex(2);
  EXPECT_TRUE(dialogs_->saw("již máte zadáno UKONČENÍ Dpn - Datum vystavení"));
  EXPECT_EQ(c.end->GetEmployeeId(), 5);
  EXPECT_FALSE(form->Modified());
  // The end notice took the linked employee's titles at load.
  std::string titles;
  double value = 0;
  ASSERT_TRUE(dpn25::NoticeItemByCode(*c.end, 12403, titles, value));
  // Titles taken over while the form loads do not count as a change by the clerk; Modified was
  // still false above.
  EXPECT_EQ(titles, "Ing.");
}

// ---- the decision number -----------------------------------------------------------

class CaseDetailFormFile : public CaseDetailFormTest {
 protected:
  // Two cases in a notice file: A (start, duration, end) and B (start).
  void LoadFile() {
    // The three kinds share one benefit and one start date. Only a duration, kind 2, also gets a
    // date of its own, 5 March.
    auto n = [](const char* d, int kind, const char* id) {
      Type_Dpn_obj r = dpn25::test::notice(d, kind, id, 1, kind == 2 ? packed_date(5, 3, 2026) : 0, 2);
      r.SetIncapacityFrom(packed_date(2, 3, 2026));
      return r;
    };
    make("MZ_DPN25.LCK", "");
    const std::string p =
        make("MZ_DPN25.DTA", dpn25::test::file_bytes({n("111111111N", 1, "10"), n("111111111N", 2, "11"),
                                                      n("111111111N", 3, "12"), n("222222222N", 1, "20")}));
    // The case list is built over this notice list, so the notices have to be loaded first.
    notices_ = std::make_unique<dpn25::TExtObjectListDpn25>(p);
    ASSERT_EQ(notices_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<dpn25::TExtObjectListNeschopenka25>(*notices_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    cases_->SortByIndex(dpn25::TExtObjectListNeschopenka25::kOrderDecision, -1, false);
    a_ = cases_->FindCaseByDecisionNumber("111111111N");
    ASSERT_NE(a_, nullptr);
    // The notices in the file carry no employee, so the link is made in memory before a form opens
    // the case.
    Link(*a_, 5, 0);
  }
  // Reads the file again each time, so the checks see what was stored and not what the objects
  // hold.
  std::string stored_bytes() const { return slurp(path("MZ_DPN25.DTA")); }
  std::unique_ptr<dpn25::TExtObjectListDpn25> notices_;
  // Declared after the notice list and therefore destroyed before it, which suits a list built
  // from the other one.
  std::unique_ptr<dpn25::TExtObjectListNeschopenka25> cases_;
  Type_Neschopenka_obj* a_ = nullptr;
};

// A text of zeros and blanks is no number and the dialog opens again; a number used by another
// case ends the attempt. Neither may set the change flag.
TEST_F(CaseDetailFormFile, ANumberOfOnlyZerosIsAskedAgainAndAnotherCasesNumberIsRefused) {
  LoadFile();
  auto form = Open(*a_, {}, cases_.get());
  auto* button = Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti");
  // Both answers are used by one press of the button: the first is turned down and asked again,
  // the second is case B's number.
  dialogs_->queue_text(std::string(" 0 00 "));
  dialogs_->queue_text(std::string("222222222N"));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(dialogs_->saw("V Čísle rozhodnutí nesmí být pouze nuly,"));
  EXPECT_EQ(dialogs_->text_requests().size(), 2u);
  EXPECT_TRUE(dialogs_->saw("Vámi uvedené Číslo rozhodnutí už je použito. Musíte zadat pouze takové, které v "
                            "seznamu nemáte"));
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_CisloRozhodnuti")->text(), "111111111N");
  EXPECT_FALSE(form->DecisionNumberChanged());

  // A cancelled dialog changes nothing.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_FALSE(form->DecisionNumberChanged());
  EXPECT_EQ(dialogs_->text_requests().back().caption, "Číslo rozhodnutí");
  EXPECT_EQ(dialogs_->text_requests().back().max_length, 18);
}

// Enter confirms a field and presses no button of the form: only on the
// focused "Změnit" itself does it ask for the new decision number.
TEST_F(CaseDetailFormFile, EnterInAFieldPressesNoButtonOfTheForm) {
  LoadFile();
  auto form = Open(*a_, {}, cases_.get());
  form->show();
  // Keyboard focus goes to a control only within the active window, so the form is made active
  // before the rows set it.
  QApplication::setActiveWindow(form.get());
  // A disabled button would not react to Enter in any case, and the rows that expect no question
  // would pass for the wrong reason.
  ASSERT_TRUE(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti")->isEnabled());
  struct Row {
    const char* control;
    int key;
    bool asked;
  };
  const Row rows[] = {
      {"e_Kmen_RodneCislo", Qt::Key_Return, false},
      {"se_Kmen_Prijmeni", Qt::Key_Enter, false},
      {"de_Ukonceni_DatumNeschopenDo", Qt::Key_Return, false},
      {"b_ZmenCisloRozhodnuti", Qt::Key_Return, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    // The recorded requests add up over the rows, so each row is judged by its own increase.
    const std::size_t asked_before = dialogs_->text_requests().size();
    auto* control = Get<QWidget>(*form, row.control);
    control->setFocus();
    QTest::keyClick(control, static_cast<Qt::Key>(row.key));
    EXPECT_EQ(dialogs_->text_requests().size() - asked_before, row.asked ? 1u : 0u);
    // Enter must not close the form either.
    EXPECT_TRUE(form->isVisible());
  }
  // The one press that did ask found no answer queued, so the number is still the old one.
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_CisloRozhodnuti")->text(), "111111111N");
  form->hide();
}

// The number is part of every notice, so a change writes all notices of the case, with all of them
// locked before the first write. The check goes on to the bytes in the file, the neighbouring case
// and the search by the new number.
TEST_F(CaseDetailFormFile, AChangedNumberRewritesEveryNoticeOfTheCaseUnderItsLocks) {
  LoadFile();
  CaseFormServices s;
  // The real notice file: its writes and its record locks.
  s.write_notice = [this](const Type_Dpn_obj& r) {
    written_.push_back(r.GetRecordNumber());
    return dpn25::WriteNotice(*notices_->Stream(), r, false);
  };
  s.lock_notices = [this](const std::vector<std::int32_t>& n) {
    locked_ = n;
    // Noted when the lock is asked for: written_ must still be empty at that moment.
    lock_before_writes_ = written_.empty();
    return notices_->Stream()->LockRecordList(n);
  };
  s.unlock_notices = [this] {
    ++unlocks_;
    notices_->Stream()->UnlockAll();
  };
  auto form = Open(*a_, s, cases_.get());
  dialogs_->queue_text(std::string("333333333N"));
  QTest::mouseClick(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
  EXPECT_TRUE(form->DecisionNumberChanged());
  ASSERT_TRUE(Saving(*form));
  Get<QAction>(*form, "mUlozit")->trigger();
  EXPECT_FALSE(Saving(*form));
  EXPECT_FALSE(form->DecisionNumberChanged());
  EXPECT_TRUE(lock_before_writes_);
  // The numbers are collected after the save from the case itself, and the current state is added
  // when the case has one.
  std::vector<std::int32_t> parts = {a_->start->GetRecordNumber(), a_->durations[0]->GetRecordNumber(),
                                     a_->end->GetRecordNumber()};
  if (a_->current) parts.push_back(a_->current->GetRecordNumber());
  // Equal counts together with the loop below mean that every notice was written once and none was
  // left under the old number.
  EXPECT_EQ(written_.size(), parts.size());
  for (std::int32_t n : parts) {
    // A record written without being in the lock list could be overwritten by another user at the
    // same moment.
    EXPECT_NE(std::find(locked_.begin(), locked_.end(), n), locked_.end()) << n;
    EXPECT_EQ(dpn25::test::image_of(stored_bytes(), static_cast<std::size_t>(n)).GetDecisionNumber(), "333333333N")
        << n;
  }
  // Records are counted from 0 in the order of LoadFile: start, duration and end of case A, then
  // the start of case B as record 3.
  EXPECT_EQ(dpn25::test::image_of(stored_bytes(), 3).GetDecisionNumber(), "222222222N");  // case B untouched
  EXPECT_GE(unlocks_, 1);
  // The list finds the case by its new number now.
  EXPECT_EQ(cases_->FindCaseByDecisionNumber("333333333N"), a_);

  // Going back to the saved number only sets the flags.
  dialogs_->queue_text(std::string("111111111N"));
  QTest::mouseClick(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
  dialogs_->queue_text(std::string("333333333N"));
  QTest::mouseClick(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
  EXPECT_TRUE(form->DecisionNumberChanged());
  EXPECT_EQ(Get<QLabel>(*form, "L_Obec_CisloRozhodnuti1")->text(), QString::fromUtf8("Číslo"));
}

// The form is opened without any services, so its own defaults have to find the stream, take the
// locks and release them.
TEST_F(CaseDetailFormFile, WithoutHooksTheSaveWritesTheCaseListsOwnFile) {
  LoadFile();
  TF_KonkrDpnInfo25 form(nullptr, *a_, cases_.get(), employees_.get());
  dialogs_->queue_text(std::string("444444444N"));
  QTest::mouseClick(Get<QPushButton>(form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
  // Saving is called directly here; the dialogs are printed on failure because a refusal gives its
  // reason there.
  ASSERT_TRUE(form.SaveCase()) << dialogs_->texts();
  for (const Type_Dpn_obj* r : {a_->start, a_->durations[0], a_->end})
    EXPECT_EQ(dpn25::test::image_of(stored_bytes(), static_cast<std::size_t>(r->GetRecordNumber())).GetDecisionNumber(),
              "444444444N");
  // Every lock went with the save: another user may take the records.
  auto other = dpn25::TDpnStream::CreateSharedReadWrite(path("MZ_DPN25.DTA"));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->LockRecordList({a_->start->GetRecordNumber(), a_->end->GetRecordNumber()}));
  other->UnlockAll();
  // The check on the check: a lock held by the first stream must be refused to the second, or the
  // success above would prove nothing.
  ASSERT_TRUE(notices_->Stream()->LockRecordList({a_->end->GetRecordNumber()}));
  EXPECT_FALSE(other->LockRecordList({a_->end->GetRecordNumber()}));  // a held lock would show
  notices_->Stream()->UnlockAll();
}

// ---- saving beside other users --------------------------------------------------

// A notice file that several users work on: case A (a sickness start
// entered by hand and a duration) and case B (a start). Each user has his
// own notice list, case list and stream.
class CaseFormBesideOthers : public CaseDetailFormTest {
 public:  // the rows' lambdas open forms of their own
  // The member a points into the case list. Both lists are allocated on their own, so it stays
  // valid when a User is returned or moved.
  struct User {
    std::unique_ptr<dpn25::TExtObjectListDpn25> notices;
    std::unique_ptr<dpn25::TExtObjectListNeschopenka25> cases;
    Type_Neschopenka_obj* a = nullptr;
  };
  void SetUp() override {
    // The base has to run first: it prepares the file layer's directory and the employees that
    // Open and FormOf rely on.
    CaseDetailFormTest::SetUp();
    make("MZ_DPN25.LCK", "");
    WriteFile();
  }
  // Called again for every row of a test, because a row leaves the file changed and the next one
  // needs the first state.
  void WriteFile() {
    auto n = [](const char* d, int kind, const char* id) {
      Type_Dpn_obj r = dpn25::test::notice(d, kind, id, 1, kind == 2 ? packed_date(5, 3, 2026) : 0, 0);
      r.SetIncapacityFrom(packed_date(2, 3, 2026));
      // Entered by hand and linked to employee 5, so the start is open for editing and the case
      // may be saved.
      r.SetOrigin(1);
      r.SetEmployeeId(5);
      return r;
    };
    file_ = make("MZ_DPN25.DTA", dpn25::test::file_bytes({n("111111111N", 1, "10"), n("111111111N", 2, "11"),
                                                            n("222222222N", 1, "20")}));
    (void)Open();  // the first list to load writes each case's current state, records 3 and 4
    // Taken after the first load, when the file has grown from three records to five; later loads
    // are compared with this state.
    before_ = slurp(file_);
  }
  // Every user loads the file anew and so keeps his own idea of what it held when he opened the
  // case.
  User Open() {
    User u;
    u.notices = std::make_unique<dpn25::TExtObjectListDpn25>(file_);
    EXPECT_EQ(u.notices->Load({}), core::LoadResult::Loaded);
    u.cases = std::make_unique<dpn25::TExtObjectListNeschopenka25>(*u.notices);
    EXPECT_EQ(u.cases->Load({}), core::LoadResult::Loaded);
    u.cases->SortByIndex(dpn25::TExtObjectListNeschopenka25::kOrderDecision, -1, false);
    u.a = u.cases->FindCaseByDecisionNumber("111111111N");
    // EXPECT is used because the function returns a value; a missing case is reported before the
    // link below touches it.
    EXPECT_NE(u.a, nullptr);
    Link(*u.a, 5, 0);
    return u;
  }
  // Without hooks the form writes through the user's own stream, which makes two forms behave like
  // two users of one file.
  std::unique_ptr<TF_KonkrDpnInfo25> FormOf(User& u, CaseFormServices s = {}) {
    return std::make_unique<TF_KonkrDpnInfo25>(nullptr, *u.a, u.cases.get(), employees_.get(), std::move(s));
  }
  static void TypeStreet(TF_KonkrDpnInfo25& form, const char* street) {
    // setText does not count as typing, so the tab is marked as changed by hand.
    Get<QLineEdit>(form, "se_Vznik_Adr1Ulice")->setText(QString::fromUtf8(street));
    form.SetTabChanged(kPageStart);
  }
  static void TickInjury(TF_KonkrDpnInfo25& form) {
    Get<QCheckBox>(form, "chb_Vznik_PracovniUraz")->setChecked(true);
    form.SetTabChanged(kPageStart);
  }
  // Records have a fixed length and follow each other without a file header: record n begins at n
  // times that length.
  static std::string Record(const std::string& bytes, std::size_t n) {
    return bytes.substr(n * dpn25::kFileRecordLength, dpn25::kFileRecordLength);
  }
  Type_Dpn_obj Stored(std::size_t n) const { return dpn25::test::image_of(slurp(file_), n); }
  // Every record but A's start as it was.
  void ExpectOthersUntouched() const {
    const std::string now = slurp(file_);
    // Five records: the start and duration of A, the start of B and the current state of each
    // case.
    ASSERT_EQ(now.size(), 5 * static_cast<std::size_t>(dpn25::kFileRecordLength));
    ASSERT_EQ(now.size(), before_.size());
    // Begins with 1, since record 0 is A's start and the only one these tests are meant to change.
    for (std::size_t n = 1; n < 5; ++n) EXPECT_EQ(Record(now, n), Record(before_, n)) << n;
  }
  std::string file_, before_;
};

// While the clerk has case A open, another user or program writes to its
// start notice; the clerk then types the street of stay and saves. What
// the other wrote stays unless the clerk edited the same field.
TEST_F(CaseFormBesideOthers, TheSaveKeepsWhatOthersWroteToTheCaseMeanwhile) {
  using Other = void (*)(CaseFormBesideOthers&, User&);
  // The other user's action is a plain function pointer, which a lambda without captures converts
  // to. It therefore gets the fixture as an argument, and the fixture's members are public for its
  // sake.
  struct Row {
    const char* name;
    Other other;
    // A field written by the other side alone. It has to be there after the clerk's save, though
    // the clerk's form was opened before it was written.
    std::uint32_t mark;
    int injury;
    const char* street;
    // The warning belongs only to the row in which both changed the same field: the clerk's street
    // is kept and he is told that another user had saved too.
    bool warned;
  } rows[] = {
      {"the absence export stamps the start",
       [](CaseFormBesideOthers&, User& u) {
         // The export changes the start without a form, through the other user's own lists.
         ASSERT_TRUE(screens::StampExportPeriod(*u.notices, *u.a, core::TYPDATUM{31, 3, 2026}));
       },
       core::DateToWord(core::TYPDATUM{31, 3, 2026}), 0, "Dlouha 5", false},
      {"another clerk saves the injury",
       [](CaseFormBesideOthers& t, User& u) {
         auto form = t.FormOf(u);
         TickInjury(*form);
         ASSERT_TRUE(form->SaveCase());
       },
       0, 1, "Dlouha 5", false},
      {"another clerk saves another street",
       [](CaseFormBesideOthers& t, User& u) {
         auto form = t.FormOf(u);
         TypeStreet(*form, "Kratka 1");
         ASSERT_TRUE(form->SaveCase());
       },
       0, 0, "Dlouha 5", true},
  };
  for (const Row& row : rows) {
    // Each row starts from the same five records, with neither a mark nor an injury nor a street
    // from the row before.
    WriteFile();
    // Both users load before either saves, so the second save meets a file that has changed since
    // its case was opened.
    User mine = Open(), theirs = Open();
    auto form = FormOf(mine);
    // Typed before the other side writes. The edit is older than the foreign change and still must
    // not undo it.
    TypeStreet(*form, "Dlouha 5");
    row.other(*this, theirs);
    // The other user's form may have recorded dialogs of its own, and the warning looked for below
    // has to come from this save.
    dialogs_->clear();
    ASSERT_TRUE(form->SaveCase()) << row.name << dialogs_->texts();
    EXPECT_FALSE(Saving(*form)) << row.name;
    // Read from the file, because the clerk's objects alone could not show what he had
    // overwritten.
    const Type_Dpn_obj start = Stored(0);
    EXPECT_EQ(start.Fields().text(dpn25::kStayAddress[0].street), row.street) << row.name;
    EXPECT_EQ(static_cast<std::uint32_t>(start.Fields().i32(dpn25::EXPORT_MARK)), row.mark) << row.name;
    EXPECT_EQ(start.Fields().u8(dpn25::WORK_INJURY), row.injury) << row.name;
    EXPECT_EQ(dialogs_->saw("mezitím uložil i jiný uživatel"), row.warned) << row.name << dialogs_->texts();
    // The case list's notice holds what the file holds.
    EXPECT_EQ(static_cast<std::uint32_t>(mine.a->start->Fields().i32(dpn25::EXPORT_MARK)), row.mark) << row.name;
    ExpectOthersUntouched();
  }
}

// A save does not bring a deleted case back. It is refused, the file keeps the bytes it had after
// the deletion, and the clerk's edit stays marked as unsaved.
TEST_F(CaseFormBesideOthers, ACaseDeletedMeanwhileIsNotWrittenAndTheSaveStaysOpen) {
  User mine = Open(), theirs = Open();
  auto form = FormOf(mine);
  TypeStreet(*form, "Dlouha 5");
  ASSERT_TRUE(theirs.a->DeleteCase(*theirs.notices));
  // The state after the deletion is the one to compare with; before_ still holds the case.
  const std::string deleted = slurp(file_);
  dialogs_->clear();
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("Neschopenku mezitím smazal nebo nahradil jiný uživatel")) << dialogs_->texts();
  EXPECT_EQ(slurp(file_), deleted);
  EXPECT_TRUE(Saving(*form));
  EXPECT_TRUE(form->TabChanged(kPageStart));
}

// Two clerks save case A at the same moment from two programs: one waits
// for the other's locks, and the start ends with both their edits.
TEST_F(CaseFormBesideOthers, TwoProgramsSavingOneCaseAtOnceKeepBothEdits) {
  // Both forms are opened and edited before the fork, so each child starts from the same old image
  // and holds only its own edit.
  User first = Open(), second = Open();
  auto street = FormOf(first), injury = FormOf(second);
  TypeStreet(*street, "Dlouha 5");
  TickInjury(*injury);
  // The pipe is the starting signal. Each child waits for one byte, and the parent writes two at
  // once when both are running, so the saves begin as close together as possible.
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  auto save_in_child = [&go](TF_KonkrDpnInfo25& form) {
    const pid_t child = ::fork();
    // fork returns twice: the parent gets the child's number and goes back to the test, and only
    // the child goes on below.
    if (child != 0) return child;
    char c = 0;
    (void)!::read(go[0], &c, 1);
    // A refused lock is the other's save in progress: try again.
    for (int attempt = 0; attempt < 2000; ++attempt) {
      // Up to 2000 attempts with a pause of 500 microseconds make at least a second of waiting
      // before the child gives up with 1. The child leaves by _exit, so it runs neither the
      // destructors nor the remaining tests of the parent's copy.
      if (form.SaveCase()) ::_exit(0);
      ::usleep(500);
    }
    ::_exit(1);
  };
  const pid_t children[] = {save_in_child(*street), save_in_child(*injury)};
  // A failed fork gives a negative number; waiting for it later would make no sense.
  ASSERT_GT(children[0], 0);
  ASSERT_GT(children[1], 0);
  (void)!::write(go[1], "gg", 2);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status, so a normal end is asked for first and then
    // the 0 of a successful save.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  ::close(go[0]);
  ::close(go[1]);
  const Type_Dpn_obj start = Stored(0);
  // The parent's copy never saw the children's edits and still counts as the same notice, so
  // neither the street nor the injury takes part in that comparison.
  EXPECT_TRUE(dpn25::SameNotice(*first.a->start, start));
  // The street comes from one child and the injury from the other. Whichever saved second had to
  // take over what the first had written.
  EXPECT_EQ(start.Fields().text(dpn25::kStayAddress[0].street), "Dlouha 5");
  EXPECT_EQ(start.Fields().u8(dpn25::WORK_INJURY), 1);
  ExpectOthersUntouched();
}

// A save that rewrites every notice of case A (a new decision number),
// killed after each of its writes: every record is the old one or the new
// one, never a piece of each.
TEST_F(CaseFormBesideOthers, ASaveKilledBetweenItsWritesLeavesEachRecordOldOrNew) {
  // The current state is written first, then the duration, then the start.
  const std::size_t order[] = {3, 1, 0};
  // With 0 the process dies before its first write, with 2 between the second and the third, so
  // every state of a half-done save is seen.
  for (int writes_before_kill = 0; writes_before_kill < 3; ++writes_before_kill) {
    // The former round left part of the records changed, so the file is made anew.
    WriteFile();
    User mine = Open();
    CaseFormServices s;
    int writes = 0;
    s.write_notice = [&](const Type_Dpn_obj& r) {
      // The counter is compared before it grows. For writes_before_kill = 1 the first call
      // compares 0 with 1 and writes, and the second compares 1 with 1 and dies before its write.
      if (writes++ == writes_before_kill) ::raise(SIGKILL);
      return dpn25::WriteNotice(*mine.notices->Stream(), r, false);
    };
    auto form = FormOf(mine, s);
    // The start gets an edit of its own besides the number, so its new image differs from the old
    // one in more than one place.
    TypeStreet(*form, "Dlouha 5");
    dialogs_->queue_text(std::string("333333333N"));
    QTest::mouseClick(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
    ASSERT_TRUE(form->DecisionNumberChanged());
    // Only the child is killed. The test process keeps running and reads the file the child left
    // behind.
    EXPECT_EQ(testsupport::RunInChild([&] { return form->SaveCase(); }), -SIGKILL) << writes_before_kill;
    const std::string now = slurp(file_);
    // All three writes go to existing records, so a broken save must not change the length of the
    // file.
    ASSERT_EQ(now.size(), before_.size());
    for (int w = 0; w < 3; ++w) {
      const std::size_t n = order[w];
      // Records whose turn had not come have to equal the old ones byte for byte; the others must
      // carry the new number and still be the notice they were.
      if (w >= writes_before_kill) {
        EXPECT_EQ(Record(now, n), Record(before_, n)) << writes_before_kill << " " << n;
        continue;
      }
      const Type_Dpn_obj r = dpn25::test::image_of(now, n);
      const Type_Dpn_obj was = dpn25::test::image_of(before_, n);
      EXPECT_EQ(r.GetDecisionNumber(), "333333333N") << n;
      EXPECT_EQ(r.GetKind(), was.GetKind()) << n;
      EXPECT_EQ(r.GetNotificationId(), was.GetNotificationId()) << n;
    }
    // Records 2 and 4 belong to case B, its start and its current state, which the save of case A
    // has no business with.
    EXPECT_EQ(Record(now, 2), Record(before_, 2));
    EXPECT_EQ(Record(now, 4), Record(before_, 4));
  }
}

// ---- saving ---------------------------------------------------------------------

TEST_F(CaseDetailFormTest, ACaseWithoutAnEmployeeIsNotSaved) {
  // The case is left without Link on purpose; the employee id on the notice itself is not enough
  // for the save.
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.start->SetOrigin(1);
  auto form = Open(c);
  form->SetTabChanged(kPageStart);
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("Pracovní neschopnost nemáte přiřazenu k žádnému zaměstnanci"));
  EXPECT_TRUE(written_.empty());
  // The refusal comes before the locks, so other users are not held up by a save that cannot
  // succeed.
  EXPECT_TRUE(locked_.empty());
}

TEST_F(CaseDetailFormTest, AttachmentPathsOfSixtyCharactersPassAndLongerOnesAreRefused) {
  struct Row {
    // The way of payment decides what has to be filled in: 1 asks for an account, 3 for a postal
    // address, and 2 asks for neither. With 0 the 2025 form still saves.
    int way;
    std::size_t length;
    int file;  // 1..4
    // Null stands for a row in which the save has to succeed.
    const char* refusal;
  } rows[] = {
      {2, 60, 4, nullptr},
      {2, 61, 3, "Cesta na soubor přílohy 3 je delší než 60 znaků a bude uložena chybně."},
      {1, 10, 1, "musíte zadat Číslo účtu a Směrový kód banky"},
      {3, 10, 1, "musíte zadat Obec a PSČ"},
      {0, 10, 1, nullptr},
  };
  for (const Row& row : rows) {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.attachment = &Part(kKindAttachment, "400");
    Link(c, 5, 0);
    AttachmentInput input;
    input.payment_way = row.way;
    // The file number counts from 1, the array from 0. The path gets three blanks around it, 63
    // characters for a path of 60, so the row that passes shows that the length is taken after
    // trimming.
    input.file_paths[static_cast<std::size_t>(row.file - 1)] = "  " + std::string(row.length, 'x') + " ";
    CaseFormServices s;
    // The input is copied into the hook, so the form does not depend on the local variable.
    s.attachment_input = [input] { return input; };
    auto form = Open(c, s);
    form->SetTabChanged(kPageAttachment);
    dialogs_->clear();
    written_.clear();
    const bool saved = form->SaveCase();
    EXPECT_EQ(saved, row.refusal == nullptr) << row.way << " " << row.length;
    if (row.refusal) {
      EXPECT_TRUE(dialogs_->saw(row.refusal)) << dialogs_->texts();
      EXPECT_TRUE(written_.empty());
    } else {
      // Only the attachment's tab was marked, so only the attachment is written; the start of the
      // same case stays out.
      EXPECT_EQ(written_, std::vector<std::int32_t>{c.attachment->GetRecordNumber()});
    }
  }
  // A path's length counts characters, not bytes.
  AttachmentInput wide;
  // One letter of two bytes and 59 of one byte: 61 bytes but 60 characters, so the path is just
  // short enough.
  wide.file_paths[0] = std::string("č") + std::string(59, 'x');
  EXPECT_EQ(CheckAttachmentInput(wide), "");
  // The town and the postcode are now given, so the check gets further and asks for the house
  // numbers.
  wide.payment_way = 3;
  wide.postal_town = "Brno";
  wide.postal_postcode = "60200";
  EXPECT_NE(CheckAttachmentInput(wide).find("Číslo popisné, Číslo orientační"), std::string::npos);
}

// A save writes several notices, and a failure in the middle leaves the first ones stored. Each
// notice therefore loses its change mark with its own write, so only what failed is still waiting.
TEST_F(CaseDetailFormTest, AFailedWriteIsReportedAndTheSaveAnswersFalse) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  c.current = &Part(kKindCurrentState, "100");
  c.end = &Part(kKindEnd, "300");
  Link(c, 5, 0);
  bool frame_changed = true;
  int writes = 0;
  CaseFormServices s;
  s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
    if (mode == FrameMode::Current) {
      hooks.changed = [&] { return frame_changed; };
      hooks.clear_changed = [&] { frame_changed = false; };
    }
    return new QWidget(parent);
  };
  // The current state is written, the end notice after it fails.
  for (bool by_exception : {false, true}) {
    writes = 0;
    frame_changed = true;
    s.write_notice = [&writes, by_exception](const Type_Dpn_obj&) {
      // The first write, the current state's, succeeds and the second one fails.
      if (++writes < 2) return true;
      if (by_exception) throw std::runtime_error("disk");
      return false;
    };
    unlocks_ = 0;
    auto form = Open(c, s);
    form->SetTabChanged(kPageEnd);
    dialogs_->clear();
    EXPECT_FALSE(form->SaveCase()) << by_exception;
    // After the failure no further notice is tried.
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(dialogs_->saw("se nepodařilo zapsat")) << dialogs_->texts();
    EXPECT_TRUE(Saving(*form));
    EXPECT_TRUE(form->TabChanged(kPageEnd));
    EXPECT_FALSE(frame_changed);  // the state was written
    // The locks are released once although the save ended early.
    EXPECT_EQ(unlocks_, 1);
  }
}

// When another user holds a record, the save ends with the file untouched and the changes still
// marked as unsaved, so the clerk can try again later.
TEST_F(CaseDetailFormTest, ARecordHeldByAnotherUserStopsTheSaveBeforeAnyWrite) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.start->SetOrigin(1);
  c.start->SetIncapacityFrom(packed_date(2, 3, 2026));  // a start by hand has its date
  Link(c, 5, 0);
  CaseFormServices s;
  s.lock_notices = [](const std::vector<std::int32_t>&) { return false; };
  auto form = Open(c, s);
  form->SetTabChanged(kPageStart);
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(written_.empty());
  EXPECT_TRUE(Saving(*form));
  // The release is called even though the lock was refused, so the hook must bear a call when
  // nothing is held.
  EXPECT_EQ(unlocks_, 1);
}

TEST_F(CaseDetailFormTest, TheStartTabIsStoredByTheBenefitKind) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.start->SetOrigin(1);
  c.start->SetIncapacityFrom(packed_date(2, 3, 2026));  // a start by hand has its date
  Link(c, 5, 0);
  // The form is opened with the default hooks, which record the written numbers and grant every
  // lock.
  auto form = Open(c);
  form->show();
  auto* injury = Get<QCheckBox>(*form, "chb_Vznik_PracovniUraz");
  ASSERT_TRUE(injury->isEnabled());
  // A click and real keys are used, so it is the form and not the test that marks the tab as
  // changed.
  injury->click();
  auto* street = Get<QLineEdit>(*form, "se_Vznik_Adr1Ulice");
  street->setFocus();
  QTest::keyClicks(street, "Dlouha 5");
  EXPECT_TRUE(form->TabChanged(kPageStart));
  EXPECT_TRUE(form->SaveCase());
  EXPECT_EQ(written_, std::vector<std::int32_t>{c.start->GetRecordNumber()});
  // The fields of the notice are filled from the widgets during the save, so the object in memory
  // has to agree with what went to the write hook.
  EXPECT_EQ(c.start->Fields().u8(dpn25::WORK_INJURY), 1);
  EXPECT_EQ(c.start->Fields().text(dpn25::kStayAddress[0].street), "Dlouha 5");
  EXPECT_FALSE(form->TabChanged(kPageStart));
  EXPECT_FALSE(Saving(*form));
}

// ---- closing ---------------------------------------------------------------------

TEST_F(CaseDetailFormTest, NoToTheCloseQuestionPutsTheFormerEmployeeBack) {
  // A relink takes effect in the notices at once, before anything is saved, so closing without
  // saving has to undo it in memory.
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  c.current = &Part(kKindCurrentState, "100");
  c.start->SetOrigin(1);
  Link(c, 5, 0);
  CaseFormServices s;
  int restored = 0;
  s.restore_payment = [&] { ++restored; };
  auto form = Open(c, s);
  form->show();
  Get<QComboBox>(*form, "cb_Kmen_IDzam")->setCurrentIndex(2);
  ASSERT_EQ(c.current->GetSurname(), "Svoboda");
  // Together with origin 4 below this is the state after a start date corrected by hand; No has to
  // give the start its former origin 1 back.
  form->SetManualStartDateEdited(true);
  c.start->SetOrigin(4);

  dialogs_->queue_answer(platform::Answer::Cancel);  // "Storno": the form stays
  form->close();
  EXPECT_TRUE(form->isVisible());
  dialogs_->queue_answer(platform::Answer::No);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(dialogs_->saw("Chcete uložit provedené změny?"));
  // The current state had taken the new employee's identity at the relink, and now shows the
  // former one's again.
  EXPECT_EQ(c.current->GetSurname(), "Novak");
  EXPECT_EQ(c.current->GetFirstName(), "Jan");
  EXPECT_EQ(c.start->GetOrigin(), 1);
  // Called once over both attempts to close: the cancelled one must not restore anything, because
  // the clerk goes on working with his changes.
  EXPECT_EQ(restored, 1);
  EXPECT_TRUE(written_.empty());
}

TEST_F(CaseDetailFormTest, YesToTheCloseQuestionSavesAndAFailedSaveKeepsTheFormOpen) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.start->SetOrigin(1);
  c.start->SetIncapacityFrom(packed_date(2, 3, 2026));  // a start by hand has its date
  Link(c, 5, 0);
  // Captured by reference, so the same open form fails the first time and succeeds the second.
  bool fail = true;
  CaseFormServices s;
  s.write_notice = [&](const Type_Dpn_obj&) { return !fail; };
  auto form = Open(c, s);
  form->show();
  form->SetTabChanged(kPageStart);
  dialogs_->queue_answer(platform::Answer::Yes);
  // The save fails, and a form that closed all the same would lose the clerk's changes without a
  // trace.
  form->close();
  EXPECT_TRUE(form->isVisible());
  fail = false;
  dialogs_->queue_answer(platform::Answer::Yes);
  form->close();
  EXPECT_FALSE(form->isVisible());
}

// ---- date checks -----------------------------------------------------------------

// The start date of a case as the clerk types it, against its kind, its
// way of creation and its end, with today on 20 March 2026.
TEST_F(CaseDetailFormTest, TheStartDateIsCheckedByItsKindItsOriginAndTheEnd) {
  // The column "shown" tells two things apart: a date that can be read is rewritten with leading
  // zeros even when it is refused for another reason, as 10.2.2026 becomes 10.02.2026, while a
  // date that cannot be read stays as it was typed.
  struct Row {
    const char* name;
    int benefit, origin;
    const char* typed;
    const char* end;  // the end notice's "Neschopen do"; none: no end notice
    bool accepted;
    const char* shown;    // the edit afterwards
    const char* message;  // part of the refusal
  };
  // The limits lie one day apart: with today on 20 March a sickness from the 21st is refused and a
  // maternity is allowed, and a start equal to the end passes. A start from the authority is
  // accepted as it stands, even with a day that does not exist.
  const Row rows[] = {
      {"rewritten", 0, 1, "1.2.2026", nullptr, true, "01.02.2026", nullptr},
      {"no such day", 0, 1, "31.02.2026", nullptr, false, "31.02.2026",
       "Údaj \"Vznik: neschopen od\" nemá správně zadán Den [31.02.2026]"},
      {"no month", 0, 1, "1.13.2026", nullptr, false, "1.13.2026", "nemá správně zadán Měsíc"},
      {"empty", 0, 1, "", nullptr, false, "", "Údaj \"Vznik: neschopen od\" musí být vyplněn"},
      {"sickness tomorrow", 0, 1, "21.3.2026", nullptr, false, "21.3.2026",
       "Údaj \"Vznik: neschopen od\" nesmí být vyšší než aktuální datum [případně zkontrolujte nastavení v PC]"},
      {"maternity tomorrow", 3, 1, "21.3.2026", nullptr, true, "21.03.2026", nullptr},
      {"the authority's start", 0, 0, "31.02.2026", nullptr, true, "31.02.2026", nullptr},
      {"after its end", 0, 1, "10.2.2026", "09.02.2026", false, "10.02.2026",
       "Datum \"Neschopen Od\" nemůže být vyšší nežli \"Neschopen Do\""},
      {"on its end", 0, 1, "9.2.2026", "09.02.2026", true, "09.02.2026", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    dialogs_->clear();
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "1", row.benefit);
    c.start->SetOrigin(static_cast<std::uint8_t>(row.origin));
    // Without an end notice there is nothing to compare the start with, and only the date itself
    // is checked.
    if (row.end != nullptr) {
      c.end = &Part(kKindEnd, "3", row.benefit);
      ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.end, 12319, row.end));
    }
    Link(c, 5, 0);
    CaseFormServices s;
    s.today = [] { return core::TYPDATUM{20, 3, 2026}; };
    auto form = Open(c, s);
    auto* start = Get<QLineEdit>(*form, "de_Vznik_DatumNeschopenOd");
    start->setText(QString::fromUtf8(row.typed));
    EXPECT_EQ(form->CheckStartDate(), row.accepted);
    EXPECT_EQ(start->text(), QString::fromUtf8(row.shown));
    if (row.message != nullptr) {
      EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
    } else {
      // Any message at all would be wrong for an accepted date, so the whole list has to be empty.
      EXPECT_TRUE(dialogs_->entries().empty()) << dialogs_->texts();
    }
    // A start entered by hand that passes is marked as corrected by hand.
    const bool marked = row.accepted && row.origin == 1;
    EXPECT_EQ(c.start->GetOrigin(), marked ? 4 : row.origin);
    EXPECT_EQ(form->TabChanged(kPageStart), marked);
    if (marked) {
      EXPECT_EQ(Get<QLabel>(*form, "L_Vznik_ZpusobVytvoreni")->text(), QString::fromUtf8("Ruční akt. ručního"));
      // The day of the update is the today of the hook, not of the computer.
      EXPECT_EQ(Get<QLineEdit>(*form, "de_Vznik_AktualizaceUdaju")->text(), "20.03.2026");
    }
  }
}

// The last day worked and the end against the start, and the save that
// runs the checks again.
TEST_F(CaseDetailFormTest, TheLastDayWorkedAndTheEndAreCheckedAgainstTheStart) {
  // Both dates are measured against the start on 10.02.2026. The last day worked may not lie after
  // it and the end may not lie before it; the same day is allowed for both.
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1");
  c.start->SetOrigin(1);
  c.start->SetIncapacityFrom(packed_date(10, 2, 2026));
  c.end = &Part(kKindEnd, "3");
  c.end->SetOrigin(1);
  ASSERT_TRUE(dpn25::SetNoticeItemByCode(*c.end, 12319, "20.02.2026"));
  Link(c, 5, 0);
  CaseFormServices s;
  s.today = [] { return core::TYPDATUM{20, 3, 2026}; };
  auto form = Open(c, s);
  auto* worked = Get<QLineEdit>(*form, "de_Vznik_NaposledPracoval");
  auto* end = Get<QLineEdit>(*form, "de_Ukonceni_DatumNeschopenDo");
  // The rows hold pointers to the widgets of one open form, so each row starts from the text the
  // former one left in the other field.
  struct Row {
    QLineEdit* edit;
    const char* typed;
    bool accepted;
    const char* message;
  };
  // The order matters at the end: the last row puts a valid end date back, so the end passes its
  // check and the save below can be stopped only by the last day worked. An empty last day is
  // allowed, an empty end is not.
  const Row rows[] = {
      {worked, "", true, nullptr},
      {worked, "10.2.2026", true, nullptr},
      {worked, "11.2.2026", false, "Datum \"Naposled pracoval\" nemůže být vyšší nežli \"Neschopen Od\""},
      {worked, "21.3.2026", false, "nesmí být vyšší než aktuální datum"},
      {end, "5.2.2026", false, "Datum \"Neschopen Do\" nemůže být nižší nežli \"Neschopen Od\"[10.02.2026]"},
      {end, "21.3.2026", false, "Údaj \"Ukončení: neschopen do\" nesmí být vyšší než aktuální datum"},
      {end, "", false, "Údaj \"Ukončení: neschopen do\" musí být vyplněn"},
      {end, "10.2.2026", true, nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.edit->objectName().toStdString()) + " " + row.typed);
    dialogs_->clear();
    row.edit->setText(QString::fromUtf8(row.typed));
    // The widget of the row decides which of the two checks is run.
    EXPECT_EQ(row.edit == worked ? form->CheckLastWorkedDate() : form->CheckEndDate(), row.accepted);
    if (row.message != nullptr) {
      EXPECT_TRUE(dialogs_->saw(row.message)) << dialogs_->texts();
    }
  }
  EXPECT_EQ(c.end->GetOrigin(), 4);  // the end by hand passed at last
  // A refused date stops the save before anything is written.
  worked->setText("11.2.2026");
  // The checks have been run on leaving the fields, but the save runs them again: 11.2. is after
  // the start and stops it, 9.2. lets it through.
  form->SetTabChanged(kPageStart);
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(written_.empty());
  worked->setText("9.2.2026");
  EXPECT_TRUE(form->SaveCase()) << dialogs_->texts();
  EXPECT_FALSE(written_.empty());
}

// Each button has to reach its own service and no other, and the employee picker has to do the
// same as a choice in the list.
TEST_F(CaseDetailFormTest, TheActionButtonsCallTheirServicesAndThePickerRelinks) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100", 2, "12345N");
  c.current = &Part(kKindCurrentState, "100", 2, "12345N");
  c.end = &Part(kKindEnd, "300", 2, "12345N");
  Link(c, 5, 0);
  std::vector<std::string> calls;
  CaseFormServices s;
  s.print_end = [&] { calls.push_back("print"); };
  s.export_end = [&] { calls.push_back("export"); };
  // One hook serves two buttons; its argument tells a new registration from a deregistration.
  s.register_case = [&](bool again) { calls.push_back(again ? "register" : "deregister"); };
  s.choose_employee = [] { return std::optional<std::int32_t>(kAnyone); };
  s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
    // The current state's frame gives an end date that the end notice does not have, which is what
    // brings up the mark on the end tab.
    if (mode == FrameMode::Current) hooks.end_date = [] { return std::string("20.03.2026"); };
    return new QWidget(parent);
  };
  auto form = Open(c, s);
  form->show();
  // A care case not abroad is registered with the authority.
  ASSERT_FALSE(Get<QGroupBox>(*form, "gb_Aktual_Akce")->isHidden());
  // The case already has an end, so a second one cannot be created by hand.
  EXPECT_FALSE(Get<QPushButton>(*form, "b_VytvorUkonceniRucne")->isEnabled());
  for (const char* name : {"b_Ukonceni_TiskFormulare", "b_Ukonceni_ExportXML", "b_ZnovuRegistrovat",
                           "b_OdhlasitRegistraci"}) {
    auto* b = Get<QPushButton>(*form, name);
    ASSERT_TRUE(b->isEnabled()) << name;
    b->click();
  }
  // One list for all services shows both the right target and that every click made one call.
  EXPECT_EQ(calls, (std::vector<std::string>{"print", "export", "register", "deregister"}));

  // The end tab marks an end date the current state sees otherwise.
  Get<QTabWidget>(*form, "PageControl1")->setCurrentIndex(kPageEnd);
  // The date of the current state takes precedence, and the label says so with the date itself.
  auto* text = Get<QLabel>(*form, "L_HU_TextOdlisneDatumyUkonceni");
  EXPECT_FALSE(Get<QLabel>(*form, "L_HU_HvezdickaOdlisneDatumyUkonceni")->isHidden());
  EXPECT_EQ(text->text(), QString::fromUtf8("20.03.2026 - Neschopen Do ze záložky \"Aktuální\" je přednostní."));

  Get<QPushButton>(*form, "b_Kmen_IDzam")->click();
  EXPECT_EQ(c.start->GetEmployeeId(), kAnyone);
  // The relink by the picker has to move the list as well: employee 7 stands at index 2.
  EXPECT_EQ(Get<QComboBox>(*form, "cb_Kmen_IDzam")->currentIndex(), 2);
}

// ---- the current-state frame ------------------------------------------------------

TEST_F(CaseDetailFormTest, TheFollowUpBoxLooksForThePreviousSickLeave) {
  auto march = [](int day) { return core::PackDate(day, 3, 2026); };
  // A previous sick leave of the linked employee, 5, within March 2026.
  auto sickness = [&](std::int32_t id, int from, int to) {
    ContinuityCase k;
    k.case_id = id;
    k.employee_id = 5;
    k.start = march(from);
    k.end = march(to);
    k.has_employee_record = true;
    k.employee_record_id = 5;
    return k;
  };
  // A previous case is looked for by its end. For a start on the 11th one ending on the 10th is
  // found, and in the row with two cases the one ending on the 11th counts as well, so the result
  // is ambiguous.
  struct Row {
    const char* what;
    std::vector<ContinuityCase> cases;
    core::TYPDATUM start, last_worked;
    // A last day with as many hours worked as the shift is long, 8 of 8, speaks against a
    // follow-up; without the length of the shift, 0, that cannot be judged and the clerk is asked
    // to complete it.
    double shift, hours;
    bool linked;
    const char* message;  // nullptr: none
    // The box stays ticked when one case is found, and also when none is found, so that the clerk
    // can fill the number in by hand. In the other rows it is cleared.
    bool box_stays;
    const char* previous;  // the label, nullptr: untouched
  } rows[] = {
      {"found", {sickness(9, 1, 10)}, march(11), core::PackDate(27, 2, 2026), 8, 0, true, nullptr, true, "9"},
      {"whole shift worked", {sickness(9, 1, 10)}, march(11), march(10), 8, 8, true, "Tato DPN není navazující !!",
       false, nullptr},
      {"no shift length", {sickness(9, 1, 10)}, march(11), march(10), 0, 4, true,
       "Našli jsme možnou předchozí DPN. Přečtěte si komentář a doplňte chybějící:", false, nullptr},
      {"none", {sickness(9, 1, 10)}, march(11), march(12), 8, 0, true,
       "Nenašli jsme žádnou předchozí DPN. Buď vyplňte ručně nebo zrušte návaznost", true, "neznámé"},
      {"two", {sickness(9, 1, 10), sickness(4, 5, 11)}, march(11), march(1), 8, 0, true,
       "Našli jsme více možných předchozích DPN", false, nullptr},
      {"no employee", {}, march(11), march(1), 8, 0, false, "Neschopnost není navázána na žádného zaměstnance",
       false, nullptr},
      {"no start", {}, core::TYPDATUM{}, march(1), 8, 0, true, "Není zadán údaj Neschopen-Od", false, nullptr},
      {"no last day", {}, march(11), core::TYPDATUM{}, 8, 0, true,
       "Není zadán údaj: Datum, kdy zaměstnanec naposled pracoval", false, nullptr},
  };
  for (const Row& row : rows) {
    Type_Neschopenka_obj c;
    c.start = &Part(kKindStart, "100");
    c.current = &Part(kKindCurrentState, "100");
    if (row.linked) Link(c, 5, 0);
    bool follow = true;
    std::string previous = "<untouched>";
    // Points at the hooks object of the open form and may be used only as long as that form lives.
    CurrentFrameHooks* frame = nullptr;
    CaseFormServices s;
    s.continuity_cases = [&] { return row.cases; };
    s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
      if (mode == FrameMode::Current) {
        frame = &hooks;
        hooks.follow_up = [&] { return follow; };
        hooks.set_follow_up = [&](bool v) { follow = v; };
        hooks.continuity_input = [&] { return FrameContinuityInput{row.start, row.last_worked, row.hours, row.shift}; };
        hooks.show_previous = [&](const std::string& id, int) { previous = id; };
      }
      return new QWidget(parent);
    };
    auto form = Open(c, s);
    ASSERT_NE(frame, nullptr);
    // Opening the form may have recorded messages already; those of the search are the ones that
    // count.
    dialogs_->clear();
    // Stands for the clerk leaving the field; the search runs on that and takes its data from
    // continuity_input, not from the text passed here.
    frame->exited(FrameField::HoursWorked, "0");
    if (row.message) {
      EXPECT_TRUE(dialogs_->saw(row.message)) << row.what << ": " << dialogs_->texts();
    } else {
      EXPECT_TRUE(dialogs_->entries().empty()) << row.what << ": " << dialogs_->texts();
    }
    EXPECT_EQ(follow, row.box_stays) << row.what;
    // The untouched mark tells a label that was never set from one that was set to an empty text.
    EXPECT_EQ(previous, row.previous ? row.previous : "<untouched>") << row.what;
  }
}

// The frame reports each field that is left, and the form decides what follows from it: names and
// dates go to the header, the two working dates ask for the shift lengths.
TEST_F(CaseDetailFormTest, LeavingTheFramesFieldsFillsTheHeaderAndTheShiftLengths) {
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "100");
  c.current = &Part(kKindCurrentState, "100");
  Link(c, 5, 0);
  CurrentFrameHooks* frame = nullptr;
  std::vector<std::pair<bool, bool>> fills;
  int fill_result = 0;
  int focused = 0;
  CaseFormServices s;
  s.make_frame = [&](QWidget* parent, Type_Dpn_obj&, FrameMode mode, CurrentFrameHooks& hooks) {
    if (mode == FrameMode::Current) {
      frame = &hooks;
      hooks.fill_shift_lengths = [&](bool forced, bool first) {
        // Both arguments are kept, because the calls differ in them: leaving the start date asks
        // for an ordinary fill, leaving the last day worked forces one.
        fills.emplace_back(forced, first);
        return fill_result;
      };
      hooks.focus_hours_worked = [&] { ++focused; };
    }
    return new QWidget(parent);
  };
  auto form = Open(c, s);
  ASSERT_NE(frame, nullptr);
  frame->exited(FrameField::Surname, "Horak");
  frame->exited(FrameField::BirthDate, "02.02.1990");
  EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_Prijmeni")->text(), "Horak");
  EXPECT_EQ(Get<QLineEdit>(*form, "de_Obec_DatumNarozeni")->text(), "02.02.1990");
  // The answer is still 0 here, so the cursor stays where it is.
  frame->exited(FrameField::IncapacityFrom, "11.03.2026");
  fill_result = 1;  // no length found: the cursor goes to the hours worked
  frame->exited(FrameField::LastWorked, "10.03.2026");
  // Two calls from four fields that were left: the surname and the birth date ask for no shift
  // lengths.
  EXPECT_EQ(fills, (std::vector<std::pair<bool, bool>>{{false, false}, {true, false}}));
  EXPECT_EQ(focused, 1);
}

// ---- the older twin -------------------------------------------------------------

class OlderCaseDetailForm : public CaseDetailFormTest {
 protected:
  // The older counterpart of Part, numbered by its own list, since the older notices are of
  // another type and cannot share owned_.
  dpn::Type_Dpn_obj& OlderPart(int kind, const char* id, int benefit = 0, const char* decision = "987654321") {
    auto r = std::make_unique<dpn::Type_Dpn_obj>(dpn::test::notice(decision, kind, id, 1));
    r->SetBenefitKind(static_cast<std::uint8_t>(benefit));
    r->SetRecordNumber(static_cast<std::int32_t>(older_.size()));
    r->Fields().set(dpn::SURNAME, "Dvorak");
    older_.push_back(std::move(r));
    return *older_.back();
  }
  // The case list is null here too. Locks are granted and released without being recorded, so the
  // tests of the older form look at the writes and the dialogs.
  std::unique_ptr<TF_KonkrDpnInfo> OpenOlder(dpn::Type_Neschopenka_obj& c, OlderCaseFormServices s = {}) {
    if (!s.write_notice)
      s.write_notice = [this](const dpn::Type_Dpn_obj& r) {
        written_.push_back(r.GetRecordNumber());
        return true;
      };
    if (!s.lock_notices) s.lock_notices = [](const std::vector<std::int32_t>&) { return true; };
    if (!s.unlock_notices) s.unlock_notices = [] {};
    return std::make_unique<TF_KonkrDpnInfo>(nullptr, c, nullptr, employees_.get(), std::move(s));
  }
  std::vector<std::unique_ptr<dpn::Type_Dpn_obj>> older_;
};

TEST_F(OlderCaseDetailForm, BindsTheOlderCodesAndAlwaysShowsTheSicknessGroups) {
  // The number may be changed for benefits 2 and 6 whatever their origin, and for a sickness only
  // when it was entered or corrected by hand, origin 1 or 4. A maternity stays closed even when it
  // was entered by hand.
  struct Row {
    int benefit, origin;
    bool change_number;
  } rows[] = {{2, 0, true}, {6, 0, true}, {0, 0, false}, {0, 1, true}, {0, 4, true}, {3, 1, false}};
  for (const Row& row : rows) {
    dpn::Type_Neschopenka_obj c;
    c.start = &OlderPart(kKindStart, "100", row.benefit);
    c.start->SetOrigin(static_cast<std::uint8_t>(row.origin));
    auto form = OpenOlder(c);
    form->show();
    EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_Prijmeni")->text(), "Dvorak");
    EXPECT_EQ(Get<QLineEdit>(*form, "se_Obec_CisloRozhodnuti")->text(), "987654321");
    EXPECT_EQ(Get<QLineEdit>(*form, "se_Vznik_Prijmeni")->text(), "Dvorak");
    // Unlike the 2025 form, the older one shows the sickness address for every kind and never the
    // group of a care case.
    EXPECT_FALSE(Get<QGroupBox>(*form, "gb_Vznik_NEM_AdresaMistaPobytu")->isHidden()) << row.benefit;
    EXPECT_TRUE(Get<QGroupBox>(*form, "gb_Vznik_OSE")->isHidden());
    EXPECT_TRUE(Get<QLineEdit>(*form, "se_Vznik_LekTelefon")->isHidden());
    EXPECT_EQ(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti")->isEnabled(), row.change_number)
        << row.benefit << " " << row.origin;
  }
}

// The older form differs from the 2025 one in two rules: a case without an employee may be saved,
// and a sickness with an attachment needs a way of payment, where the 2025 form accepts 0.
TEST_F(OlderCaseDetailForm, SavesWithoutAnEmployeeButNotWithoutAPaymentWayOfASickness) {
  dpn::Type_Neschopenka_obj c;
  c.start = &OlderPart(kKindStart, "1");
  c.start->SetOrigin(1);
  c.start->SetIncapacityFrom(packed_date(2, 3, 2026));  // a start by hand has its date
  c.attachment = &OlderPart(kKindAttachment, "4");
  int way = 0;
  OlderCaseFormServices s;
  // The way is captured by reference, so the second attempt sees the new value in the same open
  // form.
  s.attachment_input = [&way] {
    AttachmentInput input;
    input.payment_way = way;
    return input;
  };
  auto form = OpenOlder(c, s);
  // Only the start was changed, and still the attachment's way of payment is checked, because the
  // check concerns the case and not the tab.
  form->SetTabChanged(kPageStart);
  EXPECT_FALSE(form->SaveCase());
  EXPECT_TRUE(dialogs_->saw("nemáte vybrán způsob platby"));
  EXPECT_TRUE(written_.empty());
  way = 2;
  EXPECT_TRUE(form->SaveCase());
  EXPECT_FALSE(dialogs_->saw("nemáte přiřazenu k žádnému zaměstnanci"));
  // After all the checks only the changed start is written; the attachment stays as it was.
  EXPECT_EQ(written_, std::vector<std::int32_t>{c.start->GetRecordNumber()});
}

// An older care case still under the program's own number is printed or
// exported only with the foreign answer; the 2025 attachment always is.
TEST_F(OlderCaseDetailForm, AnOwnCareNumberNeedsTheForeignAnswerBeforeTheAttachmentGoesOut) {
  // Three things have to come together for a refusal: a care case, a number of the program's own
  // making and no foreign answer. Each of the other rows changes one of them and goes out.
  struct Row {
    int benefit;
    const char* number;
    bool foreign;
    bool goes_out;
  };
  const Row rows[] = {
      {2, "123456#89", false, false}, {2, "123456#89", true, true}, {2, "123456789", false, true},
      {0, "123456#89", false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.number) + (row.foreign ? " foreign" : ""));
    dialogs_->clear();
    dpn::Type_Neschopenka_obj c;
    c.start = &OlderPart(kKindStart, "1", row.benefit, row.number);
    c.attachment = &OlderPart(kKindAttachment, "4", row.benefit, row.number);
    OlderCaseFormServices s;
    // The row is captured by reference, which holds because the form ends with the same turn of
    // the loop.
    s.attachment_input = [&row] {
      AttachmentInput input;
      input.foreign_without_number = row.foreign;
      return input;
    };
    auto form = OpenOlder(c, s);
    EXPECT_EQ(form->CheckAttachmentDecisionNumber(), row.goes_out);
    // The message has to appear exactly when the attachment is held back, so the two truth values
    // are compared as opposites.
    EXPECT_EQ(dialogs_->saw("Zadejte buď reálné Číslo rozhodnutí nebo v údaji \"Zahraniční/ošetřovné při "
                            "uzavření\" vyberte ANO"),
              !row.goes_out);
  }
  // The same number on a 2025 care case: no such rule.
  Type_Neschopenka_obj c;
  c.start = &Part(kKindStart, "1", 2, "123456#89");
  c.attachment = &Part(kKindAttachment, "4", 2, "123456#89");
  auto form = Open(c);
  EXPECT_TRUE(form->CheckAttachmentDecisionNumber());
}

// An empty number means something for a care case: the form makes up an internal one. The text of
// blanks counts as empty, and it must not fall into the rule about a number of zeros only.
TEST_F(OlderCaseDetailForm, AnEmptyNumberGivesACareCaseAnInternalNumber) {
  dpn::Type_Neschopenka_obj c;
  c.start = &OlderPart(kKindStart, "100", 2);
  Link(c, 5, 0);
  auto form = OpenOlder(c);
  dialogs_->queue_text(std::string("   "));
  QTest::mouseClick(Get<QPushButton>(*form, "b_ZmenCisloRozhodnuti"), Qt::LeftButton);
  EXPECT_TRUE(form->DecisionNumberChanged());
  EXPECT_EQ(Get<QLabel>(*form, "L_Obec_CisloRozhodnuti1")->text(), QString::fromUtf8("Kovra interní č."));
  // The internal number begins with the id of the linked employee in six digits, 5 as 000005; that
  // is why the case is linked first.
  EXPECT_TRUE(Get<QLineEdit>(*form, "se_Obec_CisloRozhodnuti")->text().startsWith("000005"));
  EXPECT_FALSE(dialogs_->saw("nesmí být pouze nuly"));
}

}  // namespace
}  // namespace pel::sickleave::caseform
