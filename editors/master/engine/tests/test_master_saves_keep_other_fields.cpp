// Every screen and run that saves master records works on a copy it took
// when it opened. Between its opening and its save another program changes
// a field the screen does not show (a leaver's exit date); the save writes
// the screen's own change and the exit date survives, with record locks and
// without them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editors/bulk/engine/BulkCodeChange.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "editors/master/engine/MasterEditorEngine.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/monthly/wageitems/engine/WageAdvances.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/files/S_Soubor.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using pel::master::KmenImage;
using pel::master::TExtObjectListKmen;
using testing::EditorCompany;

constexpr core::TYPDATUM kExit{15, 1, 2026};

// Another user's program, in a process of its own: the exit date of the
// employee at position 1 written under its record lock. Exit 0 when it was
// written, 2 when the record was held.
void OtherProgramSetsExitDate(const EditorCompany& company) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      auto list = company.OpenList();
      pel::master::Type_Kmen_obj* e = list->FindById(101);
      if (e == nullptr) ::_exit(3);
      if (list->LockForChange(*e, false) != params::TReadLockResult::Read) ::_exit(2);
      e->m().set_date(kmen::SKUTVYSTUP, kExit);
      e->m().set_u8(kmen::DUVVYSTUPU, 1);
      code = list->WriteChanged(*e, params::IsNetworkLockingOn()) ? 0 : 4;
    } catch (...) {
      code = 5;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2) << "exit " << WEXITSTATUS(status);
}

// A screen opened over the company: what it holds until its save, and the
// save itself (true when it reports success).
using Save = std::function<bool()>;

struct Screen {
  const char* name;
  // The employee's record before the screen opens (fields the screen works on).
  std::function<void(pel::master::Type_Kmen_obj&)> prepare;
  std::function<Save(EditorCompany&, bool multi_user)> open;
  // The screen's own change as the file holds it after the save.
  std::function<bool(const KmenImage&)> own_change_written;
};

std::vector<Screen> Screens() {
  std::vector<Screen> screens;
  screens.push_back(
      {"master editor",
       nullptr,
       [](EditorCompany& co, bool multi_user) -> Save {
         auto list = std::shared_ptr<TExtObjectListKmen>(co.OpenList());
         auto session = std::make_shared<TMasterEditorSession>();
         const TOpeningEnv env{.multi_user = multi_user, .state_out = false, .processed_month = 5,
                               .period_text = "05/2026"};
         session->Open(*list, *list->FindById(101), {}, env);
         return [list, session] {
           session->EditedRecord()->m().set_text(kmen::PRIJMENI, "Adamová");
           const bool saved = session->Save({.logged_items = {377}}) == TSaveOutcome::Saved;
           session->Close();
           return saved;
         };
       },
       [](const KmenImage& r) { return r.m().text(kmen::PRIJMENI) == "Adamová"; }});
  screens.push_back(
      {"wage advance run",
       [](pel::master::Type_Kmen_obj& e) { e.m().set_i32(kmen::ZALOHA, 3000); },
       [](EditorCompany& co, bool multi_user) -> Save {
         auto list = std::shared_ptr<TExtObjectListKmen>(co.OpenList());
         return [list, multi_user] {
           wageitems::TAdvanceServices s = wageitems::CompanyAdvanceServices(*list);
           s.set_date = [](bool) { return true; };
           s.write_account_file = [](const auto&) { return true; };
           s.remove_account_file = [] {};
           std::vector<wageitems::TProtocolLine> protocol;
           return wageitems::ComputeWageAdvances(*list, nullptr, s, true, multi_user, protocol).outcome ==
                  wageitems::TAdvanceOutcome::Completed;
         };
       },
       [](const KmenImage& r) { return r.m().i32(kmen::ZALOHAVYPL) == 3000; }});
  screens.push_back(
      {"bulk change of one item",
       nullptr,
       [](EditorCompany& co, bool multi_user) -> Save {
         auto list = std::shared_ptr<TExtObjectListKmen>(co.OpenList());
         return [list, multi_user] {
           std::vector<bulk::TBulkItemRow> rows{{"101", "1", "5"}};
           return bulk::SaveBulkMasterItem(*list, "1b", rows,
                                           {.multi_user = multi_user, .processing_month = 5});
         };
       },
       [](const KmenImage& r) { return r.m().i32(kmen::UTVAR) == 5; }});
  screens.push_back(
      {"bulk change of the health insurer",
       [](pel::master::Type_Kmen_obj& e) { e.m().set_u8(kmen::POJISTOVNA, 11); },
       [](EditorCompany& co, bool) -> Save {
         auto list = std::shared_ptr<TExtObjectListKmen>(co.OpenList());
         return [list] {
           const bulk::TBulkCodeChange change{.kind = bulk::TBulkChangeKind::HealthInsurer, .old_code = 11,
                                              .new_code = 27};
           return bulk::ApplyBulkCodeChange(*list, change, true, {}) == bulk::TBulkOutcome::Done;
         };
       },
       [](const KmenImage& r) { return r.m().u8(kmen::POJISTOVNA) == 27; }});
  screens.push_back(
      {"check of the gross-wage links",
       [](pel::master::Type_Kmen_obj& e) { e.m().set_u16(kmen::HFPOS, 4); },
       [](EditorCompany& co, bool) -> Save {
         auto view = std::make_shared<tableview::TExtTableIndexFilter>();
         view->EOLKmen = co.OpenList();
         return [view] { return view->CheckGrossWageLinks(-1); };
       },
       [](const KmenImage& r) { return r.m().u16(kmen::HFPOS) == 0; }});
  return screens;
}

TEST(MasterSavesKeepOtherFields, NoSaveChangesAFieldItsScreenDoesNotShow) {
  for (const bool multi_user : {false, true}) {
    for (const Screen& screen : Screens()) {
      SCOPED_TRACE(std::string(screen.name) + (multi_user ? ", record locks" : ", no record locks"));
      EditorCompany company;
      company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1, .unit = 1},
                               {.id = 102, .number = 2, .surname = "Beneš", .ppos = 2, .unit = 1}},
                              [&screen](TExtObjectListKmen& l) {
                                if (screen.prepare) screen.prepare(*l.FindById(101));
                              });
      params::SetNetworkLockingOn(multi_user);
      const Save save = screen.open(company, multi_user);
      OtherProgramSetsExitDate(company);
      // What the other program left: its exit date, or nothing where the
      // screen holds the record's lock.
      const core::TYPDATUM exit_before_save = company.ReadBack(1).m().date(kmen::SKUTVYSTUP);
      if (!multi_user) {
        EXPECT_EQ(exit_before_save, kExit);
      }
      EXPECT_TRUE(save());
      const KmenImage after = company.ReadBack(1);
      EXPECT_TRUE(screen.own_change_written(after));
      EXPECT_EQ(after.m().date(kmen::SKUTVYSTUP), exit_before_save);
      EXPECT_EQ(after.m().u8(kmen::DUVVYSTUPU), exit_before_save == kExit ? 1 : 0);
      // The other employee is as he was.
      EXPECT_EQ(company.ReadBack(2).m().text(kmen::PRIJMENI), "Beneš");
      params::SetNetworkLockingOn(false);
    }
  }
}

}  // namespace
}  // namespace pel::editors::master
