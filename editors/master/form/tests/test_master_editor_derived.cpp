/*
 * Types into or selects in named controls of the open employee editor and checks what the editor
 * works out from them: dates, reasons, hours, holiday, amounts, grades and groups. A test opens a
 * record through its fixture, finds the controls by object name, changes one and then reads the
 * dependent control or the messages collected by the company's host. Many results appear only when
 * the changed field loses the focus, so the tests name a second control to move to. The case
 * tables run on one open form, so whatever a case does not set itself is left over from the case
 * before. The salary classification tests also replace the company parameters, which are shared
 * outside the form and must be put back.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "core/dates/S_DATE.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/master/form/U_Kmen1_6.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/TParam.h"
#include "base/files/S_Soubor.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "ui/tests/qt_test_app.h"

namespace pel::editors::master {
namespace {

using testing::EditorCompany;

// The editor shown on one active employee of May 2026, the user typing into
// named controls and leaving them.
class EditorDerived : public testing::EditorFormTest {
 protected:
  void Open() { OpenEmployee(1); }
};

TEST_F(EditorDerived, LeavingAnActualEndPutsTheDayAfterIntoItsEndDate) {
  Open();
  // The end date is worked out when the field is left, so the typing needs another control that
  // can take the focus.
  auto* next = Control<QWidget>("ne_SkutUvazek");
  for (const auto& [actual_name, after_name] : {std::pair{"de_SkutVystup", "de_Vystup"},
                                                std::pair{"de_SkutPredVyst", "de_PredVyst"}}) {
    SCOPED_TRACE(actual_name);
    auto* actual = Control<ui::TDFDDateEdit>(actual_name);
    auto* after = Control<ui::TDFDDateEdit>(after_name);
    struct Case {
      const char* typed;
      core::TYPDATUM after;
    };
    // The day after is a calendar day: 31.12.2025 gives 1.1.2026, across both the month and the
    // year, and an empty field gives the empty date instead of a day counted from nothing.
    for (const Case& c : {Case{"15.03.2025", core::PackDate(16, 3, 2025)},
                          Case{"31.12.2025", core::PackDate(1, 1, 2026)}, Case{"", core::EmptyDate()}}) {
      SCOPED_TRACE(c.typed);
      TypeAndLeave(actual, QString::fromUtf8(c.typed), next);
      EXPECT_EQ(after->AsDate(), c.after);
    }
    EXPECT_TRUE(after->text().trimmed().isEmpty());  // an empty end shows nothing
    // A text that is no date leaves the end date as it was.
    TypeAndLeave(actual, "15.03.2025", next);
    // The valid date typed just before put 16.3.2025 into the end date; without it the check would
    // only compare with the empty date left by the last case.
    TypeAndLeave(actual, "32.13.2025", next);
    EXPECT_EQ(after->AsDate(), core::PackDate(16, 3, 2025));
    // The refused text keeps the user on the field until it is a date.
    EXPECT_EQ(QApplication::focusWidget(), actual);
    // The refused text would hold the focus on this field, so it is given up before the next pair
    // or the closing of the form.
    TypeAndLeave(actual, "", next);
  }
  f.close();
}

TEST_F(EditorDerived, AChangedParticipationSetsTheDiscountReasonByAgeAndRefusesItAbove30Hours) {
  Open();
  auto* participation = Control<ui::TDFDCmbBxEdit>("cb_UcastNaNP");
  auto* reason = Control<ui::TDFDCmbBxEdit>("cb_DuvodSlevaPoj");
  auto* birth = Control<ui::TDFDDateEdit>("de_Narozen");
  auto* weekly = Control<ui::TDFDNumEdit>("ne_SkutUvazek");
  // The reason is selected and read by the character in front of the dots, the participation by
  // its leading number, so these entries need no more than the right codes.
  reason->SetItemsFromArray({"-...bez slevy", "a...55 let", "c...jiný důvod", "g...do 21 let"});
  participation->SetItemsFromArray({"1...ne", "2...ano"});
  // The definition file of this build does not know the participation's
  // key, so the editor leaves the combo unbound and disabled; enabled here
  // as a bound one is.
  participation->setEnabled(true);
  participation->SelectByNumber(1);
  struct Case {
    const char* name;
    core::TYPDATUM born;
    const char* before;
    double hours;
    char after;
    // Part of a message that has to appear; nullptr skips this check.
    const char* info;
    bool refused;
  };
  // The ages are those of May 2026: born 15.3.1971 is already 55, born 10.6.2005 is still 20, and
  // born 10.5.2005 turns 21 within the month and loses reason g. The limit of hours itself is
  // allowed: 30 passes, 31 and 38.75 are refused. A refusal does not stop the reason from being
  // set by age, as the second case shows.
  const Case cases[] = {
      {"55 in April 2026", core::PackDate(15, 3, 1971), "-", 30, 'a', "55 nebo více let ", false},
      {"55 and over 30 hours", core::PackDate(15, 3, 1971), "-", 38.75, 'a', "55 nebo více let ", true},
      {"under 21", core::PackDate(10, 6, 2005), "-", 20, 'g', "ještě nedosáhne", false},
      {"21 reached", core::PackDate(10, 5, 2005), "g", 20, '-', "dosáhl v aktuální období", false},
      {"reason c over 30 hours", core::PackDate(1, 1, 1990), "c", 31, 'c', nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to 1 first, so that selecting 2 below is a real change in each case.
    participation->SelectByNumber(1);
    birth->SetAsDate(c.born);
    reason->SelectByCodeText(c.before);
    weekly->SetValue(c.hours);
    // Cleared after the preparation, so that only the messages raised by the selection are
    // searched.
    company.host().clear();
    participation->SelectByNumber(2);
    EXPECT_EQ(reason->SelectedCodeChar(), c.after);
    const std::string seen = company.host().texts();
    if (c.info != nullptr) {
      EXPECT_NE(seen.find(c.info), std::string::npos) << seen;
    }
    EXPECT_EQ(seen.find("je vyšší než 30 hodin") != std::string::npos, c.refused) << seen;
    if (c.refused) {
      // The refusal sends the user back to the participation, with the frame in its error state.
      EXPECT_EQ(QApplication::focusWidget(), participation);
      EXPECT_TRUE(f.Ramecek->property("error").toBool());
    }
  }
  // Outside participation 2 the reason stays.
  company.host().clear();
  // This birth date gave reason a under participation 2, so a reason still at "-" shows that
  // selecting 1 derives nothing.
  birth->SetAsDate(core::PackDate(15, 3, 1971));
  reason->SelectByCodeText("-");
  participation->SelectByNumber(1);
  EXPECT_EQ(reason->SelectedCodeChar(), '-');
  EXPECT_TRUE(company.host().entries().empty());
  f.close();
}

// The offered daily hours are a fifth of the weekly ones: 35 gives 7.00. Daily hours already
// filled in are replaced only after the answer Yes, while a zero is filled in without a question.
TEST_F(EditorDerived, ChangedWeeklyHoursOfferTheHolidayDailyHours) {
  Open();
  auto* weekly = Control<ui::TDFDNumEdit>("ne_SkutUvazek");
  auto* daily = Control<ui::TDFDNumEdit>("ne_DenniUvaz");
  auto* next = Control<QWidget>("de_SkutVystup");
  // The edits show and take hours; the record keeps hundredths.
  Select("cb_KatZprac", 1);
  Select("cb_DruhCinnosti", 0);
  struct Case {
    const char* name;
    double daily_before;
    std::optional<platform::Answer> answer;
    double daily_after;
  };
  for (const Case& c : {Case{"Ano", 8, platform::Answer::Yes, 7}, Case{"Ne", 8, platform::Answer::No, 8},
                        Case{"empty takes it unasked", 0, std::nullopt, 7}}) {
    SCOPED_TRACE(c.name);
    weekly->SetValue(40);
    // Makes 40 the value already shown, with which the leaving compares; the 35 typed below is
    // then the only change.
    weekly->MarkValueShown();
    daily->SetValue(c.daily_before);
    company.host().clear();
    // The question comes up while the field is being left, so its answer has to be waiting
    // beforehand.
    if (c.answer) company.host().queue_answer(*c.answer);
    TypeAndLeave(weekly, "35", next);
    EXPECT_DOUBLE_EQ(daily->Value(), c.daily_after);
    const auto& asked = company.host().entries();
    // This has to stop the test on a wrong count, because the first entry is read right below.
    ASSERT_EQ(asked.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      EXPECT_EQ(asked[0].message.caption, "Přepočítat 52e-Denní úvazek?");
      EXPECT_NE(asked[0].message.text.find("Skutečný úvazek: 35.00 hod.; Aktuální Denní úvazek: 8.00 hod.;"),
                std::string::npos);
      EXPECT_NE(asked[0].message.text.find("úvazku: 7.00 hod.;"), std::string::npos);
    }
  }
  // Leaving unchanged hours asks nothing again.
  company.host().clear();
  // The field still holds 35 hours, which would give 7, so a repeated calculation would show
  // itself by a question or by a value other than 8.
  daily->SetValue(8);
  weekly->setFocus();
  next->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(company.host().entries().empty());
  EXPECT_DOUBLE_EQ(daily->Value(), 8);
  f.close();
}

// Changed weekly hours of an employee with a schedule remind the user to
// check it, once per change; without a schedule or unchanged, nothing.
TEST_F(EditorDerived, ChangedWeeklyHoursOfAnEmployeeWithAScheduleAskForItsCheck) {
  Open();
  auto* weekly = Control<ui::TDFDNumEdit>("ne_SkutUvazek");
  auto* next = Control<QWidget>("de_SkutVystup");
  Select("cb_KatZprac", 1);
  Select("cb_DruhCinnosti", 0);
  Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SetItemsFromArray({"0 - žádný", "5 - ranní"});
  // The two sentences are joined by a carriage return alone, and the text is compared as a whole
  // below.
  const std::string reminder =
      "Překontrolujte prosím zaměstnanci rozvrh pracovní doby.\r"
      "Zdá se, že jste změnili skutečný úvazek a zaměstnanec již rozvrh zadaný má";
  struct Case {
    const char* name;
    int schedule;
    const char* typed;
    bool reminded;
  };
  // Typing 40 over the 40 already shown is no change, and schedule number 0 counts as having no
  // schedule.
  for (const Case& c : {Case{"changed with a schedule", 5, "30", true}, Case{"unchanged", 5, "40", false},
                        Case{"changed without a schedule", 0, "30", false}}) {
    SCOPED_TRACE(c.name);
    Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectByNumber(c.schedule);
    Control<ui::TDFDNumEdit>("ne_DenniUvaz")->SetValue(0);  // taken unasked
    weekly->SetValue(40);
    weekly->MarkValueShown();
    company.host().clear();
    TypeAndLeave(weekly, c.typed, next);
    int shown = 0;
    // Only entries with exactly this caption and text are counted, so another message raised by
    // the same leaving would not spoil the result.
    for (const auto& e : company.host().entries()) {
      if (e.message.caption == "Info" && e.message.text == reminder) ++shown;
    }
    EXPECT_EQ(shown, c.reminded ? 1 : 0) << company.host().texts();
    // Leaving again without a change says nothing more.
    company.host().clear();
    // The typed hours became the shown ones at the first leaving, so passing through the field
    // again compares equal values.
    weekly->setFocus();
    next->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(company.host().texts().find("rozvrh pracovní doby"), std::string::npos);
  }
  f.close();
}

TEST_F(EditorDerived, TheRemainingHolidayFollowsTheHolidayItemsAsTheyAreTyped) {
  OpenEmployee(1, false);
  auto* hours = Control<QLineEdit>("DFDNumEditZustatekHod");
  auto* days = Control<QLineEdit>("DFDNumEditZustatekDnu");
  EXPECT_TRUE(hours->isReadOnly());
  EXPECT_TRUE(days->isReadOnly());
  // The opening computed it once: no holiday and no daily working time.
  EXPECT_EQ(hours->text(), "0.00");
  EXPECT_EQ(days->text(), "");
  // A form that has opened no record still holds " - -", which proves that the 0.00 above was
  // computed by the opening.
  TF_Aktualizace_kmene fresh;
  EXPECT_EQ(fresh.findChild<QLineEdit*>("DFDNumEditZustatekHod")->text(), " - -");
  // The controls typed into below must lie on the page shown, or they could not take the focus.
  f.PageControl1->setCurrentIndex(2);
  QApplication::processEvents();
  auto* entitlement = Control<QLineEdit>("ne_DovNarokHod");
  auto* taken = Control<QLineEdit>("ne_DovCerpaniHod");
  auto* daily = Control<QLineEdit>("ne_DenniUvaz");
  // Worked through: 160 - 40 leaves 120 hours, and 120 / 8 gives 15 days.
  TypeAndLeave(daily, "8", taken);
  TypeAndLeave(entitlement, "160", taken);
  TypeAndLeave(taken, "40", entitlement);
  EXPECT_EQ(hours->text(), "120.00");
  EXPECT_EQ(days->text(), "15");
  // The actual daily hours are an input but no trigger.
  Control<ui::TDFDNumEdit>("ne_SkutDenUvaz")->SetValue(4);
  EXPECT_EQ(days->text(), "15");
  // Now 126 - 40 leaves 86 hours. They are divided by the 8 of the daily hours, not by the 4 just
  // set: 86 / 8 = 10.75.
  TypeAndLeave(entitlement, "126", taken);
  EXPECT_EQ(hours->text(), "86.00");
  EXPECT_EQ(days->text(), "10,5");  // 10.75 days to the half below, with the decimal comma
  f.close();
}

// The deductions page shows the non-seizable amount of May 2026 from the
// persons counted and follows its two adjustments as they are typed.
TEST_F(EditorDerived, TheNonSeizableAmountFollowsThePersonsAndTheAdjustments) {
  OpenEmployee(1, false);
  auto* base = Control<QLabel>("L_VypZaklNezabavitelneCastky");
  auto* with_permanent = Control<QLabel>("L_ZaklNezabCastkaMinusUpravaTrvale");
  auto* total = Control<QLabel>("L_ZaklNezabCastkaCELKEMpoOdectech");
  // The opening has already filled the labels, before their page is shown and before anything is
  // typed.
  EXPECT_EQ(base->text(), QString::fromUtf8("14102 Kč"));
  EXPECT_EQ(total->text(), QString::fromUtf8("14102 Kč"));
  f.PageControl1->setCurrentIndex(5);
  QApplication::processEvents();
  auto* persons = Control<QLineEdit>("ne_VyzOsExistMin");
  auto* permanent = Control<QLineEdit>("ne_UpravaZaklNezabavitelneCastky");
  auto* month = Control<QLineEdit>("ne_MesUpravaZaklNezabavitelneCastky");
  // Each field is left for the one typed next, and the last one for the first, so that all three
  // edits are completed.
  TypeAndLeave(persons, "2", permanent);
  TypeAndLeave(permanent, "100", month);
  TypeAndLeave(month, "-50", persons);
  // The first label leaves the adjustments out. They are signed and are added one after the other:
  // 21153 + 100 = 21253, then 21253 - 50 = 21203.
  EXPECT_EQ(base->text(), QString::fromUtf8("21153 Kč"));
  EXPECT_EQ(with_permanent->text(), QString::fromUtf8("21253 Kč"));
  EXPECT_EQ(total->text(), QString::fromUtf8("21203 Kč"));
  f.close();
}

// The editor of a company on the public-sector salary classification.
class EditorPractice : public testing::EditorFormTest {
 protected:
  // The parameters in force are shared by everything that asks for them, so this set with P004
  // switched on goes in before a record is opened, and the former set is kept for TearDown.
  void SetUp() override {
    company.WriteParamFile();
    auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
    ASSERT_TRUE(param->SetItemByKey("P004", "1"));
    previous_ = params::SetCompanyParams(std::move(param));
  }
  // The tests of this fixture do not close the form themselves. The session is closed while its
  // own parameters are still in force, and only then do the former ones return.
  void TearDown() override {
    f.Session().Close();
    (void)params::SetCompanyParams(std::move(previous_));
  }
  // The code lists of the test build are not loaded: the combo gets 0 to `last`.
  void SelectOf(const char* combo, int last, int number) {
    auto* c = Control<ui::TDFDCmbBxEdit>(combo);
    std::vector<std::string> items;
    // The entry for 3 reads "3 - 3"; the selection goes by the number in front and the text behind
    // it means nothing here.
    for (int n = 0; n <= last; ++n) items.push_back(std::to_string(n) + " - " + std::to_string(n));
    c->SetItemsFromArray(items);
    c->SelectByNumber(number);
  }
  // Owns the former parameters between SetUp and TearDown.
  std::unique_ptr<params::TParam> previous_;
};

TEST_F(EditorPractice, TheLengthOfPracticeSelectsTheGradeOfTheScaleAndLocksIt) {
  OpenEmployee(1);
  auto* practice = Control<ui::TDFDNumEdit>("ne_DelkaPraxe");
  auto* grade = Control<ui::TDFDCmbBxEdit>("cb_TarStupen");
  SelectOf("cb_TarStupen", 12, 2);
  struct Case {
    const char* what;
    int system, scale;
    const char* years;
    int grade;
    bool locked;
  };
  // The order matters: forty years select grade 12, and the three cases after it expect that 12 to
  // stay because they select nothing. The grade is locked only where the practice has decided it.
  const Case cases[] = {
      {"ten years in scale 1", 2, 1, "10", 6, true},
      {"eleven years in scale 4", 2, 4, "11", 3, true},
      {"beyond the last limit", 2, 1, "40", 12, true},
      {"no practice: the grade stays and can be chosen again", 2, 1, "0", 12, false},
      {"scale 3 has no grades by practice", 2, 3, "10", 12, false},
      {"an hourly wage has no scale grade", 1, 1, "4", 12, false},
  };
  for (const Case& c : cases) {
    SelectOf("cb_MzdSoust", 3, c.system);
    SelectOf("cb_StupnicePT", 4, c.scale);
    // The years go in last, when the system and the scale of the case are set. The field is not
    // left, so the grade has to follow the text itself.
    practice->setText(QString::fromUtf8(c.years));
    QApplication::processEvents();
    EXPECT_EQ(grade->SelectedNumber(), c.grade) << c.what;
    EXPECT_EQ(grade->IsReadOnly(), c.locked) << c.what;
  }
  // Without the classification the practice decides nothing.
  ASSERT_TRUE(params::CompanyParamsOrNull()->SetItemByKey("P004", "0"));
  // System 2 with scale 1 selected grades above, so the kept 12 and the unlocked combo come from
  // the parameter alone.
  SelectOf("cb_MzdSoust", 3, 2);
  SelectOf("cb_StupnicePT", 4, 1);
  practice->setText("2");
  QApplication::processEvents();
  EXPECT_EQ(grade->SelectedNumber(), 12);
  EXPECT_FALSE(grade->IsReadOnly());
}

TEST_F(EditorPractice, TheSalaryClassKeepsItsWorkGroupBesideIt) {
  OpenEmployee(1);
  auto* group = Control<QLineEdit>("e_SkupinaPraci");
  ASSERT_NE(group, nullptr);
  // The user never sees the group here, but its text is kept up to date all the same.
  EXPECT_TRUE(group->isHidden());
  struct Case {
    int salary_class;
    const char* group;
  };
  // The cases stand at the ends of the ranges: classes 1 to 2 give group 1, 3 to 5 give 2, 6 to 9
  // give 3 and 10 to 16 give 4. Class 2 comes last to show that the group also goes back down, and
  // it leaves "1" for the check below.
  for (const Case c : {Case{1, "1"}, Case{3, "2"}, Case{5, "2"}, Case{6, "3"}, Case{9, "3"}, Case{10, "4"},
                       Case{16, "4"}, Case{2, "1"}}) {
    SelectOf("cb_TarTrida", 16, c.salary_class);
    QApplication::processEvents();
    EXPECT_EQ(group->text().toStdString(), c.group) << c.salary_class;
  }
  // Without the classification the group stays as it was.
  ASSERT_TRUE(params::CompanyParamsOrNull()->SetItemByKey("P004", "0"));
  // Class 12 would give group 4, so the "1" still standing shows that nothing was derived.
  SelectOf("cb_TarTrida", 16, 12);
  QApplication::processEvents();
  EXPECT_EQ(group->text().toStdString(), "1");
}

}  // namespace
}  // namespace pel::editors::master

namespace pel::editors::master {
namespace {

TEST_F(EditorDerived, TheWageFormSwitchKeepsTheHundredthsOfTheAmounts) {
  Open();
  auto* base = Control<ui::TDFDNumEdit>("ne_MzdZaklad");
  auto* evaluation = Control<ui::TDFDNumEdit>("ne_OsOhod");
  auto* next = Control<ui::TDFDNumEdit>("ne_MzdZakladDalsiMes");
  // Both forms are set before the amounts, because a later switch would rescale what had been
  // entered.
  Select("cb_MzdSoust", 0);
  Select("cb_MzdSoustDalsiMes", 0);
  base->SetValue(25000);
  evaluation->SetValue(1250);
  next->SetValue(30000);
  // Form 1 reads the same digits with two decimals: 25000 becomes 250.00 and 1250 becomes 12.50.
  // The largest amount, 9999.99, takes seven characters, hence the new length.
  Select("cb_MzdSoust", 1);
  EXPECT_DOUBLE_EQ(base->Value(), 250);
  EXPECT_EQ(base->DecimalPlaces(), 2);
  EXPECT_EQ(base->maxLength(), 7);
  EXPECT_DOUBLE_EQ(base->MaxValue(), 9999.99);
  EXPECT_DOUBLE_EQ(evaluation->Value(), 12.5);
  EXPECT_DOUBLE_EQ(evaluation->MaxValue(), 999.99);
  EXPECT_DOUBLE_EQ(next->Value(), 30000) << "next month's wage follows its own form";
  // Form 2 shows whole amounts again, so the values are multiplied back without loss and the
  // length returns to the six digits of 999999.
  Select("cb_MzdSoust", 2);
  EXPECT_DOUBLE_EQ(base->Value(), 25000);
  EXPECT_EQ(base->maxLength(), 6);
  EXPECT_DOUBLE_EQ(base->MaxValue(), 999999);
  EXPECT_DOUBLE_EQ(evaluation->Value(), 1250);
  Select("cb_MzdSoustDalsiMes", 1);
  EXPECT_DOUBLE_EQ(next->Value(), 300);
}

// An hourly wage shown in crowns goes back to the record in the hellers it
// keeps, though the record reads the item of an hourly wage with decimals.
TEST_F(EditorDerived, AnHourlyBaseWageIsSavedInTheHellersItWasRead) {
  namespace kmen = pel::master::kmen;
  company.WriteMasterFile({Employee(1)}, [](pel::master::TExtObjectListKmen& l) {
    auto m = l.FindById(101)->m();
    m.set_u8(kmen::MZDSOUST, 1);
    m.set_i32(kmen::MZDZAKLAD, 15050);
  });
  OpenWritten(101);
  // The record is hourly already, so choosing form 1 again must not divide a second time: 15050
  // hellers show as 150.50, not as 1.505.
  Select("cb_MzdSoust", 1);
  auto* base = Control<ui::TDFDNumEdit>("ne_MzdZaklad");
  EXPECT_DOUBLE_EQ(base->Value(), 150.5);
  ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << (company.Messages().empty() ? "" : company.Messages().back());
  // Read back from the file, so the check covers the whole way from the control into the stored
  // record.
  const auto saved = company.ReadBack(1);
  EXPECT_EQ(saved.m().u8(kmen::MZDSOUST), 1);
  EXPECT_EQ(saved.m().i32(kmen::MZDZAKLAD), 15050);
}

}  // namespace
}  // namespace pel::editors::master
