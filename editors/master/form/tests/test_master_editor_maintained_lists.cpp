// The pick buttons over the code lists the user may edit in the opened
// screen (places of work, employee groups, units, recipients): the field's
// entries are rebuilt after the screen, a value whose row the user
// cancelled is put to 0 with the list's message, and in a multi-user
// installation the list is read anew first so that the screen shows what
// other users stored. Read-only, nothing is read anew and nothing written.
#include <gtest/gtest.h>

#include <QPushButton>
#include <filesystem>
#include <string>
#include <vector>

#include "editors/master/form/tests/editor_code_lists.h"
#include "editors/master/form/tests/editor_form_fixture.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/schedules/ScheduleFill.h"
#include "payrolldata/schedules/WorkScheduleList.h"
#include "params/company/TParam.h"
#include "base/sessions/TGlobal.h"
#include "payrolldata/banks/PayeeTables.h"
#include "payrolldata/placesofwork/PlacesOfWork.h"
#include "records/layouts/mvpzuj.h"
#include "records/groups/EmployeeGroupFile.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "testsupport/fixtures/group_records.h"

namespace pel::editors::master::testing {
namespace {

constexpr const char* kContract = "cb_FU_KodMistoVykonuZUJobceSmlouva";
constexpr const char* kActual = "cb_FU_KodMistoVykonuZUJobceSkutecne";
constexpr int kPlaceForm = 176;
constexpr int kGroupForm = 122;
constexpr int kJmhzPage = 9;

std::unique_ptr<payrolldata::TExtObjectListMvpZuj> Places(const std::vector<std::pair<int, const char*>>& rows) {
  auto list = std::make_unique<payrolldata::TExtObjectListMvpZuj>();
  for (const auto& [number, town] : rows) {
    auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
    place->Fields().set(payrolldata::mvpzuj::MVPCI, number);
    place->SetMunicipalityName(town);
    list->Add(std::move(place));
  }
  list->BuildCodeList();
  return list;
}

std::unique_ptr<records::TExtObjectListSkupZam> Groups(const std::vector<int>& numbers) {
  auto list = std::make_unique<records::TExtObjectListSkupZam>();
  for (int number : numbers) {
    auto group = std::make_unique<records::Type_SkupZam_obj>();
    testsupport::SetGroupNumber(*group, number);
    list->Add(std::move(group));
  }
  return list;
}

class EditorMaintainedLists : public EditorFormTest {
 protected:
  EditorMaintainedLists() {
    company.WriteParamFile();
    samples::write_file_at(company.dir() + "MZ_PARAM.LCK", "");
  }
  ~EditorMaintainedLists() override {
    tableview::ClearTableFormOpeners();
    (void)base::SetGlobal(previous_global_);
    f.EditorTable = nullptr;
  }
  void Open(bool editable = true) {
    f.EditorTable = &table;
    if (editable) {
      OpenEmployee(10);
    } else {
      company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 10, .ppos = 1}});
      list = company.OpenList();
      f.OpenRecord(*list, *list->FindById(101), {.company_allows_editing = false}, env);
      f.show();
      ASSERT_TRUE(f.Session().ReadOnlyMode);
    }
    f.PageChecks().PageChanged = {};
    f.PageChecks().RecordChanged = false;
  }
  void MultiUser() {
    global_.MultiUser = true;
    previous_global_ = base::SetGlobal(&global_);
  }
  // The stand-in of the code-list screen of `form`: it sees the editor's
  // table as it is when it opens, may change it, and answers `chosen`
  // (empty: closed without a choice).
  void Screen(int form, std::string chosen, std::function<void()> act = {}) {
    tableview::RegisterTableFormOpener(form, {});  // the screen of an earlier step goes
    tableview::RegisterTableFormOpener(form, [this, chosen, act](const tableview::TTableFormCall& c) {
      ++calls;
      view_only = c.mode < 0;
      if (act) act();
      if (c.selection != nullptr && c.mode >= 0 && !chosen.empty()) *c.selection = {"", chosen};
      return false;
    });
  }
  ui::TDFDCmbBxEdit* Combo(const char* name) { return Control<ui::TDFDCmbBxEdit>(name); }
  std::vector<std::string> Told() const {
    std::vector<std::string> out;
    for (const std::string& m : company.Messages())
      if (m.find("zrušili") != std::string::npos) out.push_back(m);
    return out;
  }
  static std::string Cancelled(const std::string& first_line, int value) {
    return "Chyba: " + first_line + std::to_string(value) +
           "\ra tato hodnota již nemůže být u žádného zaměstnance použita\r"
           "Pokud zrušenou hodnotu používají další zaměstnanci, tak jim bude vynulována a\r"
           "je možné, že program nebude dávat správné výsledky";
  }

  tableview::TExtTableIndexFilter table;
  base::TGlobal global_;
  base::TGlobal* previous_global_ = base::Global();
  int calls = 0;
  bool view_only = false;
};

// A place of work not entered shows the company's municipality code
// (P619). It is no change of the user's: a close without other changes asks
// nothing and writes nothing; the next save stores it. (The actual place,
// 40b, is unbound in the test build.)
TEST_F(EditorMaintainedLists, AnEmptyPlaceOfWorkShowsTheCompanysCodeAndTheNextSaveStoresIt) {
  auto param = params::TParam::Create(company.dir() + "MZ_PARAM.DTA");
  ASSERT_TRUE(param->SetItemByKey("P619", "5"));
  auto previous = params::SetCompanyParams(std::move(param));
  table.EOLMvpZuj = Places({{0, ""}, {5, "Brno"}, {6, "Kolín"}});
  const auto stored = [&] { return company.ReadBack(1).m().i32(pel::master::kmen::FU_KODMISTOVYKONUZUJOBCESMLOUVA); };
  const auto asked = [&] {
    for (const std::string& m : company.Messages())
      if (m.find("Chcete uložit") != std::string::npos) return true;
    return false;
  };
  // Nothing for the opening to repair: the birth surname and the cost
  // centre are given.
  company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 10, .ppos = 1}},
                          [](pel::master::TExtObjectListKmen& l) {
                            auto* k = l.ItemAs<pel::master::Type_Kmen_obj>(0);
                            k->m().set_text(pel::master::kmen::RODNEJMENO, "Zikmund");
                            (void)k->SetItemByCode(254, 0, "1");
                          });
  f.EditorTable = &table;
  OpenWritten(101);
  EXPECT_EQ(Combo(kContract)->SelectedNumber(), 5);
  EXPECT_FALSE(f.Session().SaveWithoutAsking);
  company.host().clear();
  f.close();
  EXPECT_FALSE(asked()) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(stored(), 0);

  OpenWritten(101);
  EXPECT_EQ(Combo(kContract)->SelectedNumber(), 5);
  EXPECT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << ::testing::PrintToString(company.Messages());
  EXPECT_EQ(stored(), 5);
  // Another place chosen is a change like any other.
  Combo(kContract)->SelectByNumber(6);
  company.host().queue_answer(platform::Answer::No);
  company.host().clear();
  f.close();
  EXPECT_TRUE(asked());
  EXPECT_EQ(stored(), 5);
  (void)params::SetCompanyParams(std::move(previous));
}

TEST_F(EditorMaintainedLists, APlaceOfWorkCancelledInItsScreenIsPutToZeroAndBothFieldsShowTheListAnew) {
  table.EOLMvpZuj = Places({{0, ""}, {5, "Brno"}, {6, "Kolín"}, {8, "Most"}});
  Open();
  const std::vector<std::string> entries = table.EOLMvpZuj->GetCodeList(-1);
  Combo(kContract)->SetItemsFromArray(entries);
  Combo(kContract)->SelectByNumber(6);
  Combo(kActual)->SetItemsFromArray(entries);
  Combo(kActual)->SelectByNumber(8);
  f.PageChecks().PageChanged = {};
  f.PageChecks().RecordChanged = false;
  // The screen reads the list anew, as the place-of-work screen does: place
  // 6 gone, place 9 added, and the list marked as saved.
  Screen(kPlaceForm, "", [&] {
    table.ReplacePlacesOfWork(Places({{0, ""}, {5, "Brno"}, {8, "Most"}, {9, "Tábor"}}));
    table.EOLMvpZuj->Changed = true;
  });
  Click("Bt_ZujSmlouva");
  ASSERT_EQ(calls, 1);
  EXPECT_EQ(Combo(kContract)->SelectedNumber(), 0);
  ASSERT_EQ(Told().size(), 1U);
  EXPECT_EQ(Told()[0], Cancelled("V číselníku jste zrušili řádek s hodnotou: ", 6));
  EXPECT_TRUE(f.PageChecks().PageChanged[kJmhzPage]);
  EXPECT_TRUE(f.PageChecks().RecordChanged);
  // Both fields show the list as the screen left it.
  for (const char* field : {kContract, kActual}) {
    SCOPED_TRACE(field);
    EXPECT_EQ(Combo(field)->count(), 4);
    EXPECT_GE(Combo(field)->findText(QString::fromStdString(table.EOLMvpZuj->GetCodeList(-1)[3])), 0);
  }
  EXPECT_EQ(Combo(kActual)->SelectedNumber(), 8);

  // Place 9 chosen in the actual place: written, the other field keeps 0.
  Screen(kPlaceForm, "9", [&] { table.EOLMvpZuj->Changed = true; });
  Click("Bt_ZujSkutecny");
  EXPECT_EQ(Combo(kActual)->SelectedNumber(), 9);
  EXPECT_EQ(Combo(kContract)->SelectedNumber(), 0);
  EXPECT_EQ(Told().size(), 1U);
}

TEST_F(EditorMaintainedLists, AGroupPickRebuildsTheGroupEntriesAndTellsOfACancelledGroup) {
  table.EOLSkupZam = Groups({0, 2, 7});
  Open();
  struct Case {
    const char* what;
    std::vector<int> after;  // the groups the screen leaves (none: unchanged)
    const char* chosen;
    int before, expected;
    bool told, marked;
  } cases[] = {
      {"unchanged, one chosen", {}, "2", 7, 2, false, true},
      {"edited, the group still there", {0, 2, 7, 9}, "", 7, 7, false, false},
      {"edited, the group cancelled", {0, 2, 9}, "", 7, 0, true, true},
      {"edited, group 0 stays", {0, 9}, "", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table.ReplaceEmployeeGroups(Groups({0, 2, 7}));
    Combo("cb_SkupZam")->SetItemsFromArray(table.EOLSkupZam->FillCodeList());
    Combo("cb_SkupZam")->SelectByNumber(c.before);
    f.PageChecks().PageChanged = {};
    f.PageChecks().RecordChanged = false;
    const std::size_t told = Told().size();
    Screen(kGroupForm, c.chosen, [&] {
      if (c.after.empty()) return;
      table.ReplaceEmployeeGroups(Groups(c.after));
      table.EOLSkupZam->Changed = true;
    });
    Click("b_SkupZam");
    EXPECT_EQ(Combo("cb_SkupZam")->SelectedNumber(), c.expected);
    EXPECT_EQ(Combo("cb_SkupZam")->count(), c.after.empty() ? 3 : static_cast<int>(c.after.size()));
    ASSERT_EQ(Told().size(), told + (c.told ? 1 : 0));
    if (c.told) {
      EXPECT_EQ(Told().back(), Cancelled("V číselníku Skupin zaměstnanců jste zrušili řádek s hodnotou: ", 7));
    }
    EXPECT_EQ(f.PageChecks().PageChanged[0], c.marked);
    if (!c.marked) {
      EXPECT_FALSE(f.PageChecks().RecordChanged);
    }
  }
}

TEST_F(EditorMaintainedLists, AMultiUserPickReadsTheListAnewBeforeTheScreenAndReadOnlyReadsNothing) {
  // Another user's places in the file: 5 and 9; the editor's table still
  // holds 5 and 6.
  {
    payrolldata::TExtObjectListMvpZuj stored;
    ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
    for (const auto& [number, town] : {std::pair{5, "Brno"}, std::pair{9, "Tábor"}}) {
      auto place = std::make_unique<payrolldata::Type_MvpZuj_obj>();
      place->Fields().set(payrolldata::mvpzuj::MVPCI, number);
      place->SetMunicipalityName(town);
      stored.Add(std::move(place));
    }
    ASSERT_TRUE(stored.BeginEdit());
    ASSERT_TRUE(stored.SaveAll());
    ASSERT_TRUE(stored.EndEdit());
  }
  struct Case {
    bool multi_user, editable;
  } cases[] = {{false, true}, {true, true}, {true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.multi_user ? "multi-user" : "single-user") + (c.editable ? "" : ", read-only"));
    if (c.multi_user) MultiUser();
    table.ReplacePlacesOfWork(Places({{0, ""}, {5, "Brno"}, {6, "Kolín"}}));
    payrolldata::TExtObjectListMvpZuj* held = table.EOLMvpZuj.get();
    Open(c.editable);
    Combo(kContract)->SetItemsFromArray(held->GetCodeList(-1));
    Combo(kContract)->SelectByNumber(6);
    f.PageChecks().PageChanged = {};
    f.PageChecks().RecordChanged = false;
    bool screen_saw_other_users_place = false;
    calls = 0;
    Screen(kPlaceForm, "", [&] { screen_saw_other_users_place = table.EOLMvpZuj->FindByNumber(9) != nullptr; });
    const std::size_t told = Told().size();
    Click("Bt_ZujSmlouva");
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(view_only, !c.editable);
    const bool read_anew = c.multi_user && c.editable;
    EXPECT_EQ(screen_saw_other_users_place, read_anew);
    EXPECT_EQ(table.EOLMvpZuj.get() != held, read_anew);
    // The list held before stays alive for whatever was made over it.
    EXPECT_EQ(held->FindByNumber(6)->MunicipalityName(), "Kolín");
    // Multi-user, the entries are rebuilt from the list read anew, and place
    // 6, which another user cancelled, is put to 0.
    EXPECT_EQ(Combo(kContract)->SelectedNumber(), read_anew ? 0 : 6);
    EXPECT_EQ(Told().size(), told + (read_anew ? 1 : 0));
    EXPECT_EQ(f.PageChecks().PageChanged[kJmhzPage], read_anew);
    (void)base::SetGlobal(previous_global_);
    f.Session().Close();
    list.reset();
  }
}

TEST_F(EditorMaintainedLists, AMultiUserRecipientPickChecksTheRowsAgainstTheListReadAnew) {
  // The file holds recipients 6 and 8; the table holds 5, 6 and 8.
  {
    payrolldata::TExtObjectListBankPrik payers;
    ASSERT_EQ(payers.Load({}), core::LoadResult::Loaded);
    payrolldata::TExtObjectListBankPrij stored(&payers, false);
    ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
    for (int code : {6, 8}) {
      auto payee = std::make_unique<payrolldata::Type_BankPrij_obj>(&payers);
      payee->SetRecipientCode(code);
      stored.Add(std::move(payee));
    }
    ASSERT_TRUE(stored.BeginEdit());
    ASSERT_TRUE(stored.SaveAll());
    ASSERT_TRUE(stored.EndEdit());
  }
  GiveRecipients(table, {0, 5, 6, 8});
  payrolldata::Type_BankPrij_obj* five = table.EOLBankPrij->FindByRecipientCode(5);
  MultiUser();
  Open();
  const std::vector<std::string> codes{"0", "5", "6", "8"};
  for (const char* row : {"cb_SR_PenUstav_3", "cb_SR_PenUstav_7"}) {
    Combo(row)->SetItemsFromArray(codes);
    Combo(row)->SelectByNumber(5);
  }
  Combo("cb_SR_Poradi_7")->SetItemsFromArray({"0", "1", "2", "4"});
  Combo("cb_SR_Poradi_7")->SelectByNumber(4);
  f.PageChecks().PageChanged = {};
  Screen(0, "8");
  Click("b_SR_PenUstav_3");
  EXPECT_EQ(Combo("cb_SR_PenUstav_3")->SelectedNumber(), 8);
  EXPECT_EQ(Combo("cb_SR_PenUstav_7")->SelectedNumber(), 0);
  ASSERT_EQ(Told().size(), 1U);
  EXPECT_EQ(Told()[0], "Chyba: V tabulce příjemců jste zrušili řádek s hodnotou kódu příjemce: 5\r"
                       "(v pořadí: 4 ) a tento kód příjemce již nemůže být použit pro srážky.\r"
                       "Hodnotu tedy vynulujeme !");
  EXPECT_TRUE(f.PageChecks().PageChanged[5]);
  // The recipient of the list held before is still there to be read.
  EXPECT_EQ(five->RecipientCode(), 5);
  EXPECT_EQ(table.EOLBankPrij->FindByRecipientCode(5), nullptr);
}


// The opening reads the employee's schedules into the table's schedule
// list: the general ones and his own (number 100 and above, the record
// carrying his ID), which it remembers with its position.
class EditorOpeningSchedules : public EditorFormTest {
 protected:
  void OpenWithSchedule(std::uint8_t number, std::uint16_t position, bool editable = true) {
    company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Zikmund", .status = 10, .ppos = 1}},
                            [&](pel::master::TExtObjectListKmen& l) {
                              pel::master::Type_Kmen_obj* e = l.FindById(101);
                              e->m().set_u8(pel::master::kmen::KALENDAR, number);
                              e->m().set_u16(pel::master::kmen::KALPOS, position);
                            });
    base::SetNetworkLockingOn(true);
    table.EOLKmen = company.OpenList();
    GiveTableCodeLists(company, table);
    f.EditorTable = &table;
    f.OpenRecord(*table.EOLKmen, *table.EOLKmen->FindById(101), {.company_allows_editing = editable}, env);
    ASSERT_EQ(f.Session().ReadOnlyMode, !editable);
  }
  // The session reads the table's employee list when it closes: before the table goes.
  ~EditorOpeningSchedules() override {
    f.Session().Close();
    f.EditorTable = nullptr;
  }
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    auto* c = Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby");
    for (int i = 0; i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
    return out;
  }
  bool Noticed() const {
    for (const std::string& m : company.Messages())
      if (m == "Info: Kvůli chybě rozvrhu možná budete chtít vybrat Rozvrh = 0") return true;
    return false;
  }
  tableview::TExtTableIndexFilter table;
};

TEST_F(EditorOpeningSchedules, TheOwnScheduleIsFoundAndOfferedBesideTheGeneralOnes) {
  WriteSchedules(company, {5, 7}, {{101, 100}});
  OpenWithSchedule(100, 100);
  ASSERT_NE(table.EOLRozvrhPD(), nullptr);
  EXPECT_EQ(f.OwnScheduleNo, 100);
  EXPECT_EQ(f.OrigOwnScheduleNo, 100);
  ASSERT_NE(f.OwnScheduleRecord, nullptr);
  EXPECT_EQ(f.OwnScheduleRecord->Number(), 101);
  EXPECT_EQ(f.OwnSchedulePos, 100);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"0", "5", "7", "100"}));
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectedNumber(), 100);
  EXPECT_FALSE(Noticed()) << ::testing::PrintToString(company.Messages());
}

TEST_F(EditorOpeningSchedules, AGeneralScheduleIsNoOwnOneAndIsShownFromTheList) {
  WriteSchedules(company, {5, 7});
  OpenWithSchedule(7, 7);
  EXPECT_EQ(f.OwnScheduleNo, 0);
  EXPECT_EQ(f.OrigOwnScheduleNo, 7);
  EXPECT_EQ(f.OwnScheduleRecord, nullptr);
  ASSERT_NE(table.EOLRozvrhPD(), nullptr);
  EXPECT_NE(table.EOLRozvrhPD()->FindByNumber(5), nullptr);
  EXPECT_EQ(Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->SelectedNumber(), 7);
  EXPECT_EQ(f.Session().EditedRecord()->WorkSchedule(), table.EOLRozvrhPD()->FindByNumber(7));
  EXPECT_FALSE(Noticed());
}

TEST_F(EditorOpeningSchedules, AnOwnScheduleThatCannotBeReadIsToldAndForgotten) {
  // The schedule file cannot be opened.
  std::filesystem::create_directories(company.dir() + "MZ_ROZPD.DTA");
  OpenWithSchedule(100, 100);
  EXPECT_EQ(f.OwnScheduleNo, 0);
  EXPECT_EQ(f.OrigOwnScheduleNo, 0);
  EXPECT_EQ(f.OwnSchedulePos, 0);
  EXPECT_EQ(f.OwnScheduleRecord, nullptr);
  // The combo still offers "0" and the own number, so the clerk is told.
  EXPECT_GT(Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby")->count(), 0);
  EXPECT_TRUE(Noticed()) << ::testing::PrintToString(company.Messages());
}

TEST_F(EditorOpeningSchedules, AReadOnlyOpeningReadsNoSchedulesAndWritesNothing) {
  WriteSchedules(company, {5, 7}, {{101, 100}});
  // The read links the employee and may set his schedule right in the
  // master file: a read-only opening does neither.
  OpenWithSchedule(100, 100, false);
  EXPECT_EQ(table.EOLRozvrhPD(), nullptr);
  EXPECT_EQ(f.Session().EditedRecord()->WorkSchedule(), nullptr);
  EXPECT_EQ(f.OwnScheduleNo, 0);
  EXPECT_FALSE(Noticed());
}

// Schedule 0 chosen for an employee with his own schedule: his schedule
// record is freed in the schedule file once the record saved without it is
// closed, however the editor is closed; a close that writes nothing keeps it.
TEST_F(EditorOpeningSchedules, AnOwnScheduleGivenUpIsFreedInTheScheduleFileWhenTheSavedRecordCloses) {
  enum class Close { SavedThenClosed, AskedAndSaved, SavedThenForced, AskedAndDropped, SavedOnly, ForcedUnsaved };
  struct Case {
    const char* what;
    Close how;
    bool freed;
    int master_schedule;  // the master file's schedule afterwards
  } cases[] = {
      {"saved, then closed unchanged", Close::SavedThenClosed, true, 0},
      {"closed and saved at the question", Close::AskedAndSaved, true, 0},
      {"saved, then closed without checks", Close::SavedThenForced, true, 0},
      {"closed without saving at the question", Close::AskedAndDropped, false, 100},
      {"saved, the editor still open", Close::SavedOnly, false, 0},
      // Saved while still on his own schedule: the master file names it.
      {"saved on it, schedule 0 chosen, closed without checks", Close::ForcedUnsaved, false, 100},
  };
  // The number the schedule file holds at his position (-1: a free record) and its kind.
  const auto stored = [&] {
    payrolldata::Type_RozvrhPD_obj r;
    EXPECT_EQ(payrolldata::TRozvrhPDStream::CreateShared(company.dir() + "MZ_ROZPD.DTA")->ReadRecord(r, 100, false),
              payrolldata::TScheduleReadResult::Read);
    return std::pair<int, int>{r.Number(), r.Stav()};
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The files of the case before are let go before they are written anew.
    f.EditorTable = nullptr;
    table.EOLKmen.reset();
    const_cast<payrolldata::TScheduleFillState&>(table.ScheduleFillState()).EOLRozvrhPD.reset();
    WriteSchedules(company, {5, 7}, {{101, 100}});
    OpenWithSchedule(100, 100);
    ASSERT_EQ(f.OwnScheduleNo, 100);
    f.show();
    if (k.how == Close::ForcedUnsaved) {
      ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
    }
    auto* combo = Control<ui::TDFDCmbBxEdit>("cb_RozvrhPracDoby");
    combo->SelectByNumber(0);
    ASSERT_EQ(combo->SelectedNumber(), 0);
    ASSERT_EQ(f.OrigOwnScheduleNo, 0);
    const std::size_t told = company.Messages().size();
    switch (k.how) {
      case Close::SavedThenClosed:
      case Close::SavedThenForced:
      case Close::SavedOnly:
        ASSERT_EQ(f.SaveRecord(), TSaveOutcome::Saved) << company.host().texts();
        // Not at the save itself: the editor may still go back to it.
        EXPECT_EQ(stored().first, 101);
        if (k.how == Close::SavedThenClosed) f.close();
        if (k.how == Close::SavedThenForced) f.M_KonecBezKontrol->trigger();
        break;
      case Close::AskedAndSaved:
        company.host().queue_answer(platform::Answer::Yes);
        f.close();
        break;
      case Close::AskedAndDropped:
        company.host().queue_answer(platform::Answer::No);
        f.close();
        break;
      case Close::ForcedUnsaved:
        company.host().queue_answer(platform::Answer::Yes);  // "Ukončit násilně?"
        f.M_KonecBezKontrol->trigger();
        break;
    }
    QApplication::processEvents();
    EXPECT_EQ(f.isVisible(), k.how == Close::SavedOnly);
    const std::vector<std::string> messages = company.Messages();
    for (std::size_t i = told; i < messages.size(); ++i)
      EXPECT_EQ(messages[i].rfind("Chyba", 0), std::string::npos) << messages[i];
    const auto [number, kind] = stored();
    EXPECT_EQ(number, k.freed ? -1 : 101);
    EXPECT_EQ(kind == 0, k.freed);
    EXPECT_EQ(company.ReadBack(1).m().u8(pel::master::kmen::KALENDAR), k.master_schedule);
    if (k.freed) { EXPECT_EQ(f.OwnScheduleNo, 0); }
    if (f.isVisible()) f.close();
    QApplication::processEvents();
  }
}
}  // namespace
}  // namespace pel::editors::master::testing
