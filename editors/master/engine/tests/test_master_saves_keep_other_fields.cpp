// Every screen and run that saves master records works on a copy it took
// when it opened. Between its opening and its save another program changes
// a field the screen does not show (a leaver's exit date); the save writes
// the screen's own change and the exit date survives, with record locks and
// without them. Where another program saved the very item a bulk screen
// changes, the screen refuses that employee's row.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "editors/bulk/engine/BulkCodeChange.h"
#include "editors/bulk/engine/BulkItemColumns.h"
#include "editors/bulk/engine/BulkItemSave.h"
#include "editors/master/engine/MasterEditorEngine.h"
#include "testsupport/editors/editor_test_support.h"
#include "editors/monthly/wageitems/engine/WageAdvances.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/files/S_Soubor.h"
#include "tableview/engine/U_WTIF.h"

namespace pel::editors::master {
namespace {

namespace kmen = pel::master::kmen;
using pel::master::KmenImage;
using pel::master::TExtObjectListKmen;
using testing::EditorCompany;

constexpr core::TYPDATUM kExit{15, 1, 2026};

// Another user's program, in a process of its own: `change` made to the
// employee at position 1 and written under its record lock. Exit 0 when it
// was written, 2 when the record was held.
void OtherProgramChanges(const EditorCompany& company, const std::function<void(pel::master::Type_Kmen_obj&)>& change,
                         bool may_be_held) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int code = 0;
    try {
      auto list = company.OpenList();
      pel::master::Type_Kmen_obj* e = list->FindById(101);
      if (e == nullptr) ::_exit(3);
      if (list->LockForChange(*e, false) != base::TReadLockResult::Read) ::_exit(2);
      change(*e);
      code = list->WriteChanged(*e, base::IsNetworkLockingOn()) ? 0 : 4;
    } catch (...) {
      code = 5;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_TRUE(WEXITSTATUS(status) == 0 || (may_be_held && WEXITSTATUS(status) == 2)) << "exit " << WEXITSTATUS(status);
}

void OtherProgramSetsExitDate(const EditorCompany& company) {
  OtherProgramChanges(
      company,
      [](pel::master::Type_Kmen_obj& e) {
        e.m().set_date(kmen::SKUTVYSTUP, kExit);
        e.m().set_u8(kmen::DUVVYSTUPU, 1);
      },
      true);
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
      base::SetNetworkLockingOn(multi_user);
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
      base::SetNetworkLockingOn(false);
    }
  }
}


// Another user saves an item of employee 101 between the opening of a bulk
// screen and its save. Where it is the very item the screen changes, that
// row is refused and named and the file keeps the other user's value; the
// other employee's row is saved. A value the other user saved in an item
// the screen left as shown stays, and one equal to the screen's new value
// is no conflict.
TEST(MasterSavesKeepOtherFields, ABulkSaveRefusesAnItemAnotherUserSavedSinceTheScreenShowedIt) {
  const std::vector<std::string> ids{"Y112a", "Y113a", "Y62m"};
  const std::string hours = bulk::ShownItemValue("5a", "4000");
  struct Case {
    const char* name;
    std::vector<std::string> keys;  // one key: the one-item save; more: the several-items save
    std::pair<const char*, const char*> other;  // the item and value the other user saves in 101
    std::vector<std::string> shown, typed;      // 101's row on the screen
    std::vector<std::string> typed_102;         // 102's row (shown as in `shown`)
    bool refused;
    std::vector<std::string> stored;  // 101's items afterwards
  };
  const Case cases[] = {
      {"the same item", {"1b"}, {"1b", "9"}, {"1"}, {"5"}, {"6"}, true, {"9"}},
      {"the same item, the same value", {"1b"}, {"1b", "5"}, {"1"}, {"5"}, {"6"}, false, {"5"}},
      {"another item, hours shown", {"5a"}, {"1b", "9"}, {hours}, {bulk::ShownItemValue("5a", "3750")},
       {bulk::ShownItemValue("5a", "3000")}, false, {"3750"}},
      // An empty activity type reads "-".
      {"one of several items", ids, {"Y112a", "9999999999"}, {"", "", "-"}, {"1234567890", "", "-"},
       {"2222222222", "", "-"}, true, {"9999999999", "", "-"}},
      {"an item of several the screen left", ids, {"Y113a", "PPV9"}, {"", "", "-"}, {"1234567890", "", "-"},
       {"2222222222", "", "-"}, false, {"1234567890", "PPV9", "-"}},
  };
  for (const bool multi_user : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (multi_user ? ", record locks" : ", no record locks"));
      EditorCompany company;
      company.WriteMasterFile({{.id = 101, .number = 1, .surname = "Adam", .ppos = 1, .unit = 1,
                                .actual_weekly_hundredths = 4000},
                               {.id = 102, .number = 2, .surname = "Beneš", .ppos = 2, .unit = 1,
                                .actual_weekly_hundredths = 4000}});
      base::SetNetworkLockingOn(multi_user);
      auto list = company.OpenList();
      OtherProgramChanges(
          company,
          [&c](pel::master::Type_Kmen_obj& e) {
            if (!e.SetItemByKey(c.other.first, c.other.second)) throw std::runtime_error("item not set");
          },
          false);
      const bulk::TBulkItemSaveContext ctx{.multi_user = multi_user, .processing_month = 5};
      bool saved = false;
      bool row_saved = false;
      if (c.keys.size() == 1) {
        std::vector<bulk::TBulkItemRow> rows{{"101", c.shown[0], c.typed[0]}, {"102", c.shown[0], c.typed_102[0]}};
        saved = bulk::SaveBulkMasterItem(*list, c.keys[0], rows, ctx);
        row_saved = rows[0].saved;
        EXPECT_TRUE(rows[1].saved);
      } else {
        std::vector<bulk::TBulkItemsRow> rows{{"101", c.shown, c.typed}, {"102", c.shown, c.typed_102}};
        saved = bulk::SaveBulkMasterItems(*list, c.keys, rows, ctx);
        row_saved = rows[0].saved;
        EXPECT_TRUE(rows[1].saved);
      }
      EXPECT_EQ(saved, !c.refused);
      EXPECT_EQ(row_saved, !c.refused);
      auto after = pel::master::Type_Kmen_obj::CreateFromRecord(company.ReadBack(1));
      for (std::size_t k = 0; k < c.keys.size(); ++k) EXPECT_EQ(after->ItemText(c.keys[k]), c.stored[k]) << c.keys[k];
      EXPECT_EQ(after->ItemText(c.other.first), c.other.second);
      auto other = pel::master::Type_Kmen_obj::CreateFromRecord(company.ReadBack(2));
      EXPECT_EQ(other->ItemText(c.keys[0]), bulk::StoredItemValue(c.keys[0], c.typed_102[0]).value_or("?"));
      const std::string named = c.keys[0] + " pro zaměstnance IdZam : 101 Adam";
      EXPECT_EQ(company.host().saw("Tabulku mezitím uložil jiný uživatel."), c.refused);
      EXPECT_EQ(company.host().saw(named), c.refused) << ::testing::PrintToString(company.Messages());
      base::SetNetworkLockingOn(false);
    }
  }
}

}  // namespace
}  // namespace pel::editors::master
