// "Vytvoření Ukončení ručně" on the detail form the case list opens (of the
// 2025 and of the older notice file): the end the clerk enters goes into the
// notice file beside the current state it updates, and the form shows it on
// its end tab; a form with unsaved changes refuses and writes nothing, and
// a cancelled entry leaves the file as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/tests/file_test_support.h"
#include "programs/wiring/SickLeaveWiring.h"
#include "sickleave/forms/F_RucUkonceniDpn25.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/NoticeKeys.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "ui/tests/qt_test_app.h"

namespace pel::programs {
namespace {

namespace cf = sickleave::caseform;
namespace dpn25 = sickleave::dpn25;
namespace dpn = sickleave::dpn;

// A manual end form of either notice file, once it is up: the end date
// typed into both date fields, then confirmed or cancelled.
template <class EndForm>
void AnswerEndFormWhenShown(const char* end_date, bool confirm, const platform::RecordingDialogHost* dialogs) {
  // The lambda runs after this function has returned, so it copies its arguments; captured
  // references would dangle. Call this before the click that opens the modal form, as that click
  // doesn't return until the form is closed.
  QTimer::singleShot(0, [end_date, confirm, dialogs] {
    QWidget* modal = QApplication::activeModalWidget();
    // The cast gives null when another window is on top, such as a message box or the other notice
    // file's form, and the failure then names the class found.
    auto* d = qobject_cast<EndForm*>(modal);
    ASSERT_NE(d, nullptr) << (modal != nullptr ? modal->metaObject()->className() : "no modal window");
    for (const char* name : {"de_Ukonceni_DatumNeschopenDo", "de_Ukonceni_DatumRucZad"}) {
      auto* edit = d->template findChild<QLineEdit*>(name);
      ASSERT_NE(edit, nullptr) << name;
      // The field is emptied first so that the typed date doesn't mix with a preset one. Key
      // clicks send the text through the widget's own input handling, which setText would bypass.
      edit->clear();
      QTest::keyClicks(edit, QString::fromUtf8(end_date));
    }
    d->template findChild<QPushButton*>(confirm ? "b_UkonceniRucZad_Pridat" : "b_UkonceniRucZad_Zrusit")->click();
    // A form still visible has refused the entry. It is cancelled here, because the button click
    // that opened it would otherwise never return and the test would hang.
    if (d->isVisible()) {
      ADD_FAILURE() << "the form stayed open: " << dialogs->texts();
      d->template findChild<QPushButton*>("b_UkonceniRucZad_Zrusit")->click();
    }
  });
}

// The fixture for the 2025 notice file: one employee and one sickness case on disk, with the lists
// loaded from that file. The tests work on the case in memory and read the file back separately to
// see what was really written.
class SickLeaveManualEnd : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    master::FieldBytes m = employee_.m();
    m.set_i32(master::kmen::ID_ZAM, 5);
    m.set_text(master::kmen::PRIJMENI, "Novák");
    m.set_text(master::kmen::KRESTNI, "Jan");
    m.set_text(master::kmen::RODNECIS1, "800312");
    m.set_text(master::kmen::RODNECIS2, "1234");
    m.set_date(master::kmen::NAROZEN, core::TYPDATUM{12, 3, 1980});
    // The identity is taken from the record at this point, so the record's fields have to be
    // filled first.
    employees_ = std::make_unique<sickleave::EmployeeIndex>(
        std::vector<sickleave::EmployeeIdentity>{sickleave::MasterEmployeeIdentity(employee_)});
    // A sickness of employee 5 from 2 March 2026: its start and the current
    // state, no end yet.
    auto n = [](int kind, const char* id) {
      // Both notices carry the same decision number, by which the case is looked up below.
      dpn25::Type_Dpn_obj r = dpn25::test::notice("222222222N", kind, id);
      r.SetIncapacityFrom(Packed(2, 3, 2026));
      r.SetEmployeeId(5);
      return r;
    };
    make("MZ_DPN25.LCK", "");
    // The order matters to the tests: record 0 is the start and record 1 the current state, so an
    // added end is expected as record 2.
    const std::string p = make(
        "MZ_DPN25.DTA", dpn25::test::file_bytes({n(sickleave::kKindStart, "20"), n(sickleave::kKindCurrentState, "21")}));
    notices_ = std::make_unique<dpn25::TExtObjectListDpn25>(p);
    ASSERT_EQ(notices_->Load({}), core::LoadResult::Loaded);
    // The cases are built over the loaded notices, so the notice list has to be loaded first and
    // has to outlive the case list.
    cases_ = std::make_unique<dpn25::TExtObjectListNeschopenka25>(*notices_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    case_ = cases_->FindCaseByDecisionNumber("222222222N");
    ASSERT_NE(case_, nullptr);
    ASSERT_NE(case_->current, nullptr);
    // The case only gets a pointer to the fixture's record. The employee details expected on the
    // end notice, such as the birth date, belong to this record.
    case_->SetEmployeeRecord(&employee_);
  }
  // Day in the lowest byte, month in the next, year in the upper 16 bits: 2 March 2026 is 2 + 3 *
  // 256 + 2026 * 65536 = 132776706, or 0x07EA0302.
  static std::uint32_t Packed(int d, int m, int y) {
    return static_cast<std::uint32_t>(d) | (static_cast<std::uint32_t>(m) << 8) | (static_cast<std::uint32_t>(y) << 16);
  }
  // Decodes the records from the file's bytes and not from notices_, so a change made only in
  // memory doesn't count as written. An empty file gives an empty vector.
  std::vector<dpn25::Type_Dpn_obj> Stored() const {
    const std::string bytes = slurp(path("MZ_DPN25.DTA"));
    std::vector<dpn25::Type_Dpn_obj> out;
    for (std::size_t i = 0; i * dpn25::kFileRecordLength < bytes.size(); ++i)
      out.push_back(dpn25::test::image_of(bytes, i));
    return out;
  }
  // The item's text, or an empty string when the lookup fails; the numeric value is dropped.
  static std::string Item(dpn25::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    return dpn25::NoticeItemByCode(r, code, text, value) ? text : std::string();
  }

  // Members are destroyed in reverse order, so the cases go before the notices they were built
  // over, and the employee's record goes last. case_ points into cases_ and owns nothing.
  master::Type_Kmen_obj employee_;
  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::unique_ptr<dpn25::TExtObjectListDpn25> notices_;
  std::unique_ptr<dpn25::TExtObjectListNeschopenka25> cases_;
  dpn25::Type_Neschopenka_obj* case_ = nullptr;
};

TEST_F(SickLeaveManualEnd, TheEndEnteredByHandIsWrittenAndShownOnItsTab) {
  cf::TF_KonkrDpnInfo25 form(nullptr, *case_, cases_.get(), employees_.get(),
                             CaseFormParts(*case_, cases_.get(), nullptr, notices_.get()));
  auto* button = form.findChild<QPushButton*>("b_VytvorUkonceniRucne");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  AnswerEndFormWhenShown<sickleave::forms::TF_Rucne_UkonceniDpnInfo25>("10.03.2026", true, dialogs_);
  // Returns only after the manual end form has closed, so the checks below see the finished
  // result.
  button->click();

  std::vector<dpn25::Type_Dpn_obj> stored = Stored();
  // The two records of SetUp plus the new end. The current state is rewritten in its place and not
  // added again, which is why it is still read at index 1.
  ASSERT_EQ(stored.size(), 3u) << dialogs_->texts();
  dpn25::Type_Dpn_obj& end = stored[2];
  EXPECT_EQ(end.GetKind(), sickleave::kKindEnd);
  EXPECT_EQ(end.GetOrigin(), 1) << "Ručně";
  EXPECT_EQ(Item(end, 12319), "10.03.2026");
  EXPECT_EQ(end.GetEmployeeId(), 5);
  EXPECT_EQ(Item(end, 12616), "12.03.1980") << "the employee's copy on the end notice";
  dpn25::Type_Dpn_obj& current = stored[1];
  EXPECT_EQ(current.GetKind(), sickleave::kKindCurrentState);
  EXPECT_EQ(Item(current, 12319), "10.03.2026") << "the current state takes the end date";

  // The case object the form was given is updated too, without loading the files again.
  ASSERT_NE(case_->end, nullptr);
  // The case form has a date field of the same name as the manual end form; this one is looked up
  // in the case form, on its end tab.
  EXPECT_EQ(form.findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo")->text(), "10.03.2026");
  EXPECT_FALSE(button->isEnabled()) << "a case has one end";
  EXPECT_FALSE(form.Modified());
}

TEST_F(SickLeaveManualEnd, UnsavedChangesRefuseAndWriteNothing) {
  cf::TF_KonkrDpnInfo25 form(nullptr, *case_, cases_.get(), employees_.get(),
                             CaseFormParts(*case_, cases_.get(), nullptr, notices_.get()));
  // Marks the start page as changed without editing a field, which is enough to make the form
  // count as unsaved.
  form.SetTabChanged(cf::kPageStart);
  // Earlier messages are dropped so that the text found below can come only from this click. No
  // answer for the end form is queued, since the refusal has to come before that form opens.
  dialogs_->clear();
  form.findChild<QPushButton*>("b_VytvorUkonceniRucne")->click();
  EXPECT_TRUE(dialogs_->saw("Pro správné vytvoření Ukončení je nutné údaje uložit")) << dialogs_->texts();
  EXPECT_EQ(Stored().size(), 2u);
  EXPECT_EQ(case_->end, nullptr);
}

// The older notice file: a sickness of employee 5 from 2 March 2026, its
// start and the current state the authority's notices made (way "eDpn").
class OlderSickLeaveManualEnd : public base::test::FileLayerTest {
 protected:
  void SetUp() override {
    FileLayerTest::SetUp();
    (void)qt_test_app();
    // The index is empty and the case gets no employee record, so the employee number 5 expected
    // on the new end has to come from the case's own notices.
    employees_ = std::make_unique<sickleave::EmployeeIndex>(std::vector<sickleave::EmployeeIdentity>{});
    auto n = [](int kind, const char* id) {
      dpn::Type_Dpn_obj r = dpn::test::notice("333333333", kind, id);
      r.SetIncapacityFrom(dpn::test::packed_date(2, 3, 2026));
      r.SetEmployeeId(5);
      // The origin is set to 0 explicitly, as the test checks that entering the end by hand turns
      // the current state's origin into 5.
      r.SetOrigin(0);
      return r;
    };
    make("MZ_DPN.LCK", "");
    const std::string p =
        make("MZ_DPN.DTA", dpn::test::file_bytes({n(sickleave::kKindStart, "30"), n(sickleave::kKindCurrentState, "31")}));
    notices_ = std::make_unique<dpn::TExtObjectListDpn>(p);
    ASSERT_EQ(notices_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<dpn::TExtObjectListNeschopenka>(*notices_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
    case_ = cases_->FindCaseByDecisionNumber("333333333");
    ASSERT_NE(case_, nullptr);
    ASSERT_NE(case_->current, nullptr);
  }
  // Reads the older file back from disk, with that file's own record length.
  std::vector<dpn::Type_Dpn_obj> Stored() const {
    const std::string bytes = slurp(path("MZ_DPN.DTA"));
    std::vector<dpn::Type_Dpn_obj> out;
    for (std::size_t i = 0; i * dpn::kFileRecordLength < bytes.size(); ++i) out.push_back(dpn::test::image_of(bytes, i));
    return out;
  }
  static std::string Item(const dpn::Type_Dpn_obj& r, int code) {
    std::string text;
    double value = 0;
    return dpn::NoticeItemByCode(r, code, text, value) ? text : std::string();
  }

  std::unique_ptr<sickleave::EmployeeIndex> employees_;
  std::unique_ptr<dpn::TExtObjectListDpn> notices_;
  std::unique_ptr<dpn::TExtObjectListNeschopenka> cases_;
  dpn::Type_Neschopenka_obj* case_ = nullptr;
};

TEST_F(OlderSickLeaveManualEnd, TheEndEnteredByHandIsWrittenIntoTheOlderFile) {
  cf::TF_KonkrDpnInfo form(nullptr, *case_, cases_.get(), employees_.get(), OlderCaseFormParts(*case_, cases_.get()));
  auto* button = form.findChild<QPushButton*>("b_VytvorUkonceniRucne");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->isEnabled());
  // The template argument has to match the notice file: the older case form opens its own end
  // form, and the cast to the 2025 type would fail.
  AnswerEndFormWhenShown<sickleave::forms::TF_Rucne_UkonceniDpnInfo>("10.03.2026", true, dialogs_);
  button->click();

  std::vector<dpn::Type_Dpn_obj> stored = Stored();
  ASSERT_EQ(stored.size(), 3u) << dialogs_->texts();
  const dpn::Type_Dpn_obj& end = stored[2];
  EXPECT_EQ(end.GetKind(), sickleave::kKindEnd);
  EXPECT_EQ(end.GetOrigin(), 1) << "Ručně";
  // The older record keeps the end of the incapacity as its second date in packed form, so it is
  // compared as a number and not as text.
  EXPECT_EQ(end.GetSecondDate(), dpn::test::packed_date(10, 3, 2026));
  EXPECT_EQ(end.GetEmployeeId(), 5);
  EXPECT_EQ(end.GetNotificationId(), "2");
  const dpn::Type_Dpn_obj& current = stored[1];
  EXPECT_EQ(current.GetSecondDate(), dpn::test::packed_date(10, 3, 2026)) << "the current state takes the end date";
  EXPECT_EQ(current.GetOrigin(), 5) << "the authority's state updated by hand: Ruční akt. eDpn";
  EXPECT_EQ(current.GetNotificationId(), "2");

  ASSERT_NE(case_->end, nullptr);
  EXPECT_EQ(form.findChild<QLineEdit*>("de_Ukonceni_DatumNeschopenDo")->text(), "10.03.2026");
  EXPECT_FALSE(button->isEnabled()) << "a case has one end";
  EXPECT_FALSE(form.Modified());
}

TEST_F(OlderSickLeaveManualEnd, ACancelledEntryLeavesTheFileAndTheCaseAsTheyWere) {
  // The whole content is kept, because comparing the bytes also shows a change inside an existing
  // record, which a record count would miss.
  const std::string before = slurp(path("MZ_DPN.DTA"));
  cf::TF_KonkrDpnInfo form(nullptr, *case_, cases_.get(), employees_.get(), OlderCaseFormParts(*case_, cases_.get()));
  // The date is typed before the form is cancelled, so there is an entry to discard.
  AnswerEndFormWhenShown<sickleave::forms::TF_Rucne_UkonceniDpnInfo>("10.03.2026", false, dialogs_);
  form.findChild<QPushButton*>("b_VytvorUkonceniRucne")->click();
  EXPECT_EQ(slurp(path("MZ_DPN.DTA")), before);
  EXPECT_EQ(case_->end, nullptr);
  EXPECT_TRUE(form.findChild<QPushButton*>("b_VytvorUkonceniRucne")->isEnabled());
  // Both locks were given back: the end can be entered again.
  AnswerEndFormWhenShown<sickleave::forms::TF_Rucne_UkonceniDpnInfo>("11.03.2026", true, dialogs_);
  form.findChild<QPushButton*>("b_VytvorUkonceniRucne")->click();
  // Two original records and one end: the cancelled entry left nothing behind, and the second
  // entry through the same form was written once.
  EXPECT_EQ(Stored().size(), 3u) << dialogs_->texts();
}

}  // namespace
}  // namespace pel::programs
