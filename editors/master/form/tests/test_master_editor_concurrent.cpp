// The editor's concurrent-employment buttons, offscreen: putting an
// employee outside the register into it and making a concurrent employment
// the main one, with the other record locked until the save or the close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

#include "editors/master/form/tests/editor_form_fixture.h"
#include "editors/master/newemployee/NewEmploymentVariants.h"
#include "core/dates/S_DATE.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TKmenStream.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "platform/dialogs/dialog_host.h"
#include "ui/recordcontrols/DFDEdit.h"
#include "records/logs/gdpr_log.h"
#include "tableview/engine/SelectedEmployees.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using testing::EditorFormTest;
using testing::Person;

// Two lists are open on one master file. The editor works on the records of `list`, so a test can
// read its unsaved changes there through FindById. `other` stands for a second user and only
// probes whether a record is locked. What has reached the file is checked separately through
// ReadBack.
class ConcurrentButtons : public EditorFormTest {
 protected:
  // Writes the given people as the master file, with `amend` changing fields Person does not
  // cover, and opens the employee `id` in the editor. The id must be among the people, as the
  // result of FindById is dereferenced unchecked.
  void OpenOf(const std::vector<Person>& people, std::int32_t id,
              const std::function<void(pel::master::TExtObjectListKmen&)>& amend = {}) {
    company.WriteMasterFile(people, amend);
    // Locking goes on before either list is opened, as Free relies on a lock taken through one
    // list being refused to the other.
    base::SetNetworkLockingOn(true);
    list = company.OpenList();
    other = company.OpenList();
    f.OpenRecord(*list, *list->FindById(id), {}, env);
    f.show();
    f.activateWindow();
    // The window has to be active, not merely shown: Qt reports no focus widget for an inactive
    // application, and one test checks where the focus went.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_FALSE(f.Session().ReadOnlyMode);
    // Drops whatever was told during opening, so that later checks of the messages see just those
    // of the tested action.
    company.host().clear();
  }
  // Tries to lock the record through the second list and lets go at once, so the probe itself does
  // not stand in the editor's way. A result other than Read counts as held by the editor.
  bool Free(std::int32_t id) {
    const bool free = other->LockForChange(*other->FindById(id), false) == pel::master::TReadLockResult::Read;
    other->FileStream()->UnlockAll();
    return free;
  }
  std::unique_ptr<pel::master::TExtObjectListKmen> other;
};

// The concurrent employment 101 has status 30, outside the register, and names 102 as its main
// one. The click links the two in memory and offers the statuses, but neither chooses one nor
// saves, so the close has to take everything back.
TEST_F(ConcurrentButtons, IntoTheRegisterLinksTheMainEmploymentAndPutsTheUserOnTheWorkStatus) {
  OpenOf({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1, .concurrent = 1, .main_id = 102,
           .birth_number1 = "800315", .birth_number2 = "0001"},
          {.id = 102, .number = 2, .surname = "Hlavní", .ppos = 2, .birth_number1 = "800315", .birth_number2 = "0001"}},
         101);
  auto* button = Control<QPushButton>("bb_ZamDoStavu");
  ASSERT_TRUE(button->isVisible());
  // An employee still outside the register cannot be made the main employment; the two buttons
  // belong to different states.
  EXPECT_FALSE(Control<QPushButton>("BtSetHlavniPP")->isEnabled());
  QTest::mouseClick(button, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(button->isVisible());
  auto* status = Control<ui::TDFDCmbBxEdit>("cb_PracStav");
  EXPECT_EQ(status->count(), 17);
  // The 17 statuses are now on offer, yet 30 stays selected: the choice is left to the user, which
  // is why the focus moves here.
  EXPECT_EQ(status->SelectedNumber(), 30);
  EXPECT_EQ(QApplication::focusWidget(), status);
  EXPECT_EQ(f.Ramecek->isVisible(), true);
  EXPECT_TRUE(f.stcb_SoubehOsCis->currentText().startsWith(QStringLiteral("2...Hlavní")))
      << f.stcb_SoubehOsCis->currentText().toStdString();
  EXPECT_EQ(list->FindById(101)->m().i32(kmen::IDPROOPAKPOMER), 102);
  EXPECT_EQ(tableview::SelectedEmployees().numbers, std::vector<std::int32_t>{101});
  // The main employment stays locked until the editor saves or closes.
  EXPECT_FALSE(Free(102));
  f.Session().Close();
  EXPECT_TRUE(Free(102));
  // Closing without a save takes back the link as well as the lock: 102 goes back to 0 in the
  // record the list holds.
  EXPECT_EQ(list->FindById(101)->m().i32(kmen::IDPROOPAKPOMER), 0);
}

TEST_F(ConcurrentButtons, MakeMainAsksSavesInCheckAllModeAndARefusedSaveLeavesBothRecordsLockedUntilTheClose) {
  // The test company holds no code lists: the full check of the save
  // refuses the empty processing category, so nothing is written yet.
  const std::vector<Person> people{
      {.id = 101, .number = 1, .surname = "Souběh", .ppos = 1, .concurrent = 1, .main_id = 102,
       .birth_number1 = "800315", .birth_number2 = "0001"},
      {.id = 102, .number = 2, .surname = "Hlavní", .ppos = 2, .links = {101}, .birth_number1 = "800315",
       .birth_number2 = "0001"}};
  // The answer No is the control case: it must leave the records, the mode and the lock as they
  // were. Yes changes both records in memory and locks the main one, though the save is refused.
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    // The session closes before its list is released, because the editor works on a record of that
    // list. Both lists go before OpenOf writes the file anew for the next answer.
    f.Session().Close();
    list.reset();
    other.reset();
    OpenOf(people, 101);
    // ReadBack goes by the employee number, not the id: 2 is the employee 102 and 1 is the
    // employee 101. Both are read before the click as the state the file must keep.
    const auto main_before = company.ReadBack(2);
    const auto own_before = company.ReadBack(1);
    auto* button = Control<QPushButton>("BtSetHlavniPP");
    ASSERT_TRUE(button->isEnabled());
    company.host().queue_answer(yes ? platform::Answer::Yes : platform::Answer::No);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(company.host().saw("Chcete tento pracovní poměr nastavit jako hlavní ?")) << company.host().texts();
    EXPECT_EQ(f.PageChecks().Modes.check_all, yes);
    EXPECT_EQ(company.host().saw("Kategorie zpracování nesmí být nulová"), yes) << company.host().texts();
    // Compared byte for byte, so a partial write of either record would show, whichever answer was
    // given.
    EXPECT_TRUE(std::ranges::equal(company.ReadBack(2).m().bytes(), main_before.m().bytes()));
    EXPECT_TRUE(std::ranges::equal(company.ReadBack(1).m().bytes(), own_before.m().bytes()));
    const auto& main = *list->FindById(102);
    // After Yes the roles are swapped in memory: 102 is marked concurrent and points to 101, and
    // the first link of 101 names 102. After No all three values stay 0.
    EXPECT_EQ(main.m().u8(kmen::SOUBEH), yes ? 1 : 0);
    EXPECT_EQ(main.m().i32(kmen::SOUBEHOSCIS_ID), yes ? 101 : 0);
    EXPECT_EQ(list->FindById(101)->m().i32(kmen::SOUBEHID, 1), yes ? 102 : 0);
    // The box shows the main employment, number 2, just as long as the edited one is still
    // concurrent.
    EXPECT_EQ(f.stcb_SoubehOsCis->currentText().startsWith(QStringLiteral("2...")), !yes);
    EXPECT_EQ(Free(102), !yes);
    f.Session().Close();
    EXPECT_TRUE(Free(102));
    // Never saved: the main employment is as its file holds it.
    EXPECT_TRUE(std::ranges::equal(list->FindById(102)->m().bytes(), main_before.m().bytes()));
  }
}

// The new main employment takes the person's months accounted for the
// advance and the withholding tax from the former main one, which keeps them.
TEST_F(ConcurrentButtons, MakeMainTakesTheMonthsAccountedForTheTax) {
  OpenOf({{.id = 101, .number = 1, .surname = "Souběh", .ppos = 1, .concurrent = 1, .main_id = 102,
           .birth_number1 = "800315", .birth_number2 = "0001"},
          {.id = 102, .number = 2, .surname = "Hlavní", .ppos = 2, .links = {101}, .birth_number1 = "800315",
           .birth_number2 = "0001"}},
         101, [](pel::master::TExtObjectListKmen& l) {
           // The two kinds of month do not overlap, 1 to 4 against 5, so a mix-up of the two
           // arrays would be seen.
           for (int month = 1; month <= 4; ++month) l.FindById(102)->m().set_u8(kmen::ZUCTOVANO, 1, month);
           l.FindById(102)->m().set_u8(kmen::ZUCTSRAZDAN, 1, 5);
         });
  company.host().queue_answer(platform::Answer::Yes);
  QTest::mouseClick(Control<QPushButton>("BtSetHlavniPP"), Qt::LeftButton);
  QApplication::processEvents();
  const pel::master::Type_Kmen_obj& now = *list->FindById(101);
  const pel::master::Type_Kmen_obj& former = *list->FindById(102);
  // Proves the swap took place before the months are compared; if it did not, the messages told by
  // the editor are printed.
  ASSERT_EQ(now.m().i32(kmen::SOUBEHID, 1), 102) << company.host().texts();
  // All twelve months are checked, so nothing may spill over: month 4 has just the first mark,
  // month 5 just the second, month 6 neither.
  for (int month = 1; month <= 12; ++month) {
    SCOPED_TRACE(month);
    EXPECT_EQ(now.m().u8(kmen::ZUCTOVANO, month), month <= 4 ? 1 : 0);
    EXPECT_EQ(now.m().u8(kmen::ZUCTSRAZDAN, month), month == 5 ? 1 : 0);
    EXPECT_EQ(former.m().u8(kmen::ZUCTOVANO, month), month <= 4 ? 1 : 0);
  }
}

// The new main employment shows the former main one's personal bankruptcy,
// its document number trimmed and without the insolvency administrator's
// expenses, and keeps its own mark of the bonus deducted.
TEST_F(ConcurrentButtons, MakeMainShowsTheFormerMainEmploymentsBankruptcy) {
  namespace bk = pel::master::bankrot;
  // Addresses a field inside the bankruptcy block of the employee record, so that the ordinary
  // setters can fill it.
  const auto at = [](const pel::master::Field& f) { return pel::master::Member(kmen::BANKROT, 0, f); };
  OpenOf({{.id = 101, .number = 1, .surname = "Souběh", .ppos = 1, .concurrent = 1, .main_id = 102,
           .birth_number1 = "800315", .birth_number2 = "0001"},
          {.id = 102, .number = 2, .surname = "Hlavní", .ppos = 2, .links = {101}, .birth_number1 = "800315",
           .birth_number2 = "0001"}},
         101, [&](pel::master::TExtObjectListKmen& l) {
           auto m = l.FindById(102)->m();
           m.set_date(at(bk::ZACATEK), core::PackDate(1, 3, 2026));
           m.set_i32(at(bk::DLUH), 50000);
           m.set_i32(at(bk::DOSUDUHRAZENO), 1200);
           // Blanks at both ends make the trimming visible: the editor has to show "KSB 12/2026".
           m.set_text(at(bk::CISDOKL), "  KSB 12/2026  ");
           // Not zero on purpose: the 0 expected in the editor then proves the expenses were left
           // out rather than empty at the source.
           m.set_u16(at(bk::VYDAJEIS), 99);
         });
  // Set on the edited employment before the click. The test does not set this mark on 102, so
  // finding it still on afterwards shows it was not taken from there.
  Control<ui::TDFDYesNoEdit>("yn_BankrotSrazetBonus")->SetYes(true);
  company.host().queue_answer(platform::Answer::Yes);
  QTest::mouseClick(Control<QPushButton>("BtSetHlavniPP"), Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_EQ(list->FindById(101)->m().i32(kmen::SOUBEHID, 1), 102) << company.host().texts();
  EXPECT_EQ(Control<ui::TDFDDateEdit>("de_ZacatekBankrotu")->AsDate(), core::PackDate(1, 3, 2026));
  EXPECT_EQ(Control<ui::TDFDNumEdit>("ne_DluhBankrot")->AsInteger(), 50000);
  EXPECT_EQ(Control<ui::TDFDNumEdit>("ne_UhrazenoBankrot")->AsInteger(), 1200);
  EXPECT_EQ(Control<QLineEdit>("se_CisDoklBankrot")->text().toStdString(), "KSB 12/2026");
  EXPECT_EQ(Control<ui::TDFDNumEdit>("ne_VydajeISbankrot")->AsInteger(), 0);
  EXPECT_TRUE(Control<ui::TDFDYesNoEdit>("yn_BankrotSrazetBonus")->IsYes());
  f.Session().Close();
}

TEST_F(ConcurrentButtons, IntoTheRegisterFillsTheDefaultsOfTheControls) {
  // Started on Saturday 2 May 2026, the birth number's first part not
  // matching the date of birth.
  OpenOf({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1, .entry = core::PackDate(2, 5, 2026),
           .weekly_hundredths = 3750, .actual_weekly_hundredths = 3750, .born = core::PackDate(15, 3, 1980),
           .birth_number1 = "800316", .birth_number2 = "0001"}},
         101);
  // An empty date may still show the dots and blanks of its mask, so they are removed before
  // comparing with empty text.
  EXPECT_EQ(Control<QLineEdit>("de_Vstup")->text().trimmed().remove('.').remove(' '), QString());
  QTest::mouseClick(Control<QPushButton>("bb_ZamDoStavu"), Qt::LeftButton);
  QApplication::processEvents();
  // The entry is the first working day after the start, by the calendar.
  EXPECT_EQ(Control<ui::TDFDDateEdit>("de_Vstup")->AsDate(), core::PackDate(4, 5, 2026));
  // Rebuilt from the date of birth: 15 March 1980 gives 800315, which replaces the stored 800316.
  EXPECT_EQ(Control<QLineEdit>("se_RodneCIS1")->text().trimmed(), QStringLiteral("800315"));
  // The stored weekly hours are hundredths: 3750 is 37.5 hours, over five days 7.5 a day.
  EXPECT_DOUBLE_EQ(Control<ui::TDFDNumEdit>("ne_DenniUvaz")->Value(), 7.5);
  // Nothing is saved before the user chooses the status.
  EXPECT_TRUE(core::IsEmptyDate(company.ReadBack(1).m().date(kmen::VSTUP)));
  f.Session().Close();
}

TEST_F(ConcurrentButtons, TheSuccessorOfAnEndedMainEmploymentIsOfferedTheCopyOfItsPersonnelData) {
  struct Case {
    const char* name;
    core::TYPDATUM main_end;
    bool offered;
  };
  // Both cases give 102 the same status 20, so the end date alone decides whether the copy is
  // offered. The empty date stands for an employment that has not ended.
  const Case cases[] = {{"main employment ended in April", core::PackDate(30, 4, 2026), true},
                        {"main employment active", core::TYPDATUM{}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    f.Session().Close();
    list.reset();
    other.reset();
    OpenOf({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1, .concurrent = 1, .main_id = 102,
             .birth_number1 = "800315", .birth_number2 = "0001"},
            {.id = 102, .number = 2, .surname = "Hlavní", .status = 20, .ppos = 2, .links = {101},
             .birth_number1 = "800315", .birth_number2 = "0001"}},
           101, [&](auto& l) { l.FindById(102)->m().set_date(kmen::SKUTVYSTUP, c.main_end); });
    std::vector<std::pair<std::int32_t, std::int32_t>> asked;  // new employee, source
    // Takes the place of the dialog and notes who was to be filled from whom. Clearing the choices
    // answers that nothing is to be copied.
    editors::master::SetVariantsDialog([&](const pel::master::Type_Kmen_obj& now,
                                           const pel::master::Type_Kmen_obj& source,
                                           editors::master::TVariantFlags& choices, int kind) {
      EXPECT_EQ(kind, editors::master::kVariantKindConcurrent);
      asked.emplace_back(now.EmployeeId(), source.EmployeeId());
      choices = {};
    });
    QTest::mouseClick(Control<QPushButton>("bb_ZamDoStavu"), Qt::LeftButton);
    QApplication::processEvents();
    editors::master::SetVariantsDialog({});
    using Asked = std::vector<std::pair<std::int32_t, std::int32_t>>;
    // One call with 101 as the new employee and 102 as the source, or no call at all while the
    // main employment is active.
    const Asked expected = c.offered ? Asked{{101, 102}} : Asked{};
    EXPECT_EQ(asked, expected);
    f.Session().Close();
  }
}

// With the company's settings: the legal weekly hours the company keeps in
// hundredths are shown in hours, the sick and free days and the insurance
// participation are given their defaults and saved, and the save of an
// employee put into the register logs his activation; a log another user
// holds is told and the save goes on without the entry.
class RegisterActivation : public ConcurrentButtons {
 protected:
  // Installs company parameters, puts the employee into the register, chooses a status and saves.
  // With `log_held` the log is kept open exclusively during the save; the employee's saved values
  // must be the same either way.
  void PutIntoTheRegisterAndSave(bool log_held) {
    company.WriteParamFile();
    auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
    // Hundredths of an hour: 4000 has to appear as 40 in the editor.
    ASSERT_TRUE(param->SetItemByKey("P017", "4000"));
    ASSERT_TRUE(param->SetItemByKey("P326", "1"));
    // The sick and free days get different values, 5 and 3, so that the saved fields cannot be
    // confused.
    ASSERT_TRUE(param->SetItemByKey("P901", "5"));
    ASSERT_TRUE(param->SetItemByKey("P907", "3"));
    // Puts the previous parameters back on leaving the function, also when a failed ASSERT returns
    // early, so later tests do not run with these.
    struct Installed {
      std::unique_ptr<params::TParam> previous;
      ~Installed() { (void)params::SetCompanyParams(std::move(previous)); }
    } installed{params::SetCompanyParams(std::move(param))};
    OpenOf({{.id = 101, .number = 1, .surname = "Nový", .status = 30, .ppos = 1, .entry = core::PackDate(4, 5, 2026),
             .born = core::PackDate(15, 3, 1980), .birth_number1 = "800315", .birth_number2 = "0001"}},
           101);
    QTest::mouseClick(Control<QPushButton>("bb_ZamDoStavu"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(Control<ui::TDFDNumEdit>("ne_ZakonUvazek")->Value(), 40);
    // The click leaves the choice of status open; the user's choice of 0 is made here and read
    // back from the file after the save.
    Control<ui::TDFDCmbBxEdit>("cb_PracStav")->SelectByNumber(0);
    // The test company holds no code lists for the page checks of "Uložit".
    f.PageChecks().Modes.check_all = false;
    // Hides the fixture's member of the same name: here it is the log, not the employee list, that
    // another user holds.
    records::TExtObjectListGdprLog other;
    if (log_held) {
      ASSERT_TRUE(other.OpenExclusive());
    }
    company.host().clear();
    EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
    // Given up before the log is loaded below; the call is also made when the log was never opened
    // here.
    other.CloseFile();
    // The message has to appear when the log is held and must not appear when it is free.
    EXPECT_EQ(company.host().saw("Nelze přidat zaměstnanci Gdpr záznam - převedení do stavu"), log_held)
        << company.host().texts();
    QApplication::processEvents();
    EXPECT_EQ(company.ReadBack(1).m().u8(kmen::PRACSTAV), 0) << company.host().texts();
    const auto saved = company.ReadBack(1);
    EXPECT_EQ(saved.m().u8(kmen::SRAZITPOJISTNESOC), 1);
    EXPECT_EQ(saved.m().u8(kmen::SICKDAYSNAROK), 5);
    EXPECT_EQ(saved.m().u8(kmen::FREEDAYSROCNAR), 3);
    // The 3 days fill both the yearly figure and the entitlement, while FREEDAYSCERP stays 0.
    EXPECT_EQ(saved.m().u8(kmen::FREEDAYSNAROK), 3);
    EXPECT_EQ(saved.m().u8(kmen::FREEDAYSCERP), 0);
    records::TExtObjectListGdprLog gdpr;
    // The log has to load in both cases; when it was held it is simply empty.
    ASSERT_EQ(gdpr.Load({}), core::LoadResult::Loaded);
    if (log_held) {
      EXPECT_EQ(gdpr.Count(), 0);
    } else {
      // Exactly one entry, for the employee 101, so the save logs the activation once.
      ASSERT_EQ(gdpr.Count(), 1);
      EXPECT_EQ(gdpr.RecordAt(0)->ActionCode(), 8);
      EXPECT_EQ(gdpr.RecordAt(0)->EmployeeId(), 101);
    }
    f.Session().Close();
  }
};

TEST_F(RegisterActivation, IntoTheRegisterTakesTheCompanysHoursAndTheSaveLogsTheActivation) {
  PutIntoTheRegisterAndSave(false);
}

TEST_F(RegisterActivation, ALogAnotherUserHoldsIsToldAndTheSaveGoesOn) { PutIntoTheRegisterAndSave(true); }

}  // namespace
}  // namespace pel::editors::master
