// The list screens with another program saving the same list while a screen
// shows it: the screen opened, another program adds a row and saves, then
// the clerk switches editing on, changes a row and saves. Both changes must
// be in the file; and while the screen holds the list after its save, no
// other program can start saving it.
#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/U_CreditorList.h"
#include "codelists/forms/U_DepartmentCounts.h"
#include "codelists/forms/U_PlaceOfWorkList.h"
#include "codelists/forms/tests/code_list_test.h"
#include "core/text/S_STR.h"
#include "params/files/S_Soubor.h"
#include "params/users/U_Uziv.h"
#include "payrolldata/accounting/U_SpolFond.h"
#include "payrolldata/departments/U_NazUt.h"
#include "payrolldata/placesofwork/U_MvpZuj.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/fixtures/killed_child.h"

namespace cl = pel::codelists;
namespace pd = pel::payrolldata;
namespace tv = pel::tableview;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// The company without funds: the creditors are creditor 0 and the file's.
std::unique_ptr<cl::TCreditorFunds> NoFunds() {
  auto f = std::make_unique<cl::TCreditorFunds>();
  f->funds = std::make_unique<pd::TExtObjectListSpolFond>(nullptr, nullptr, nullptr);
  return f;
}

// The creditors' list over the company without funds.
struct TCreditors : pd::TExtObjectListVeritel {
  TCreditors() : pd::TExtObjectListVeritel(Funds().funds.get()) {}
  static cl::TCreditorFunds& Funds() {
    static std::unique_ptr<cl::TCreditorFunds> funds = NoFunds();
    return *funds;
  }
};

// Another program's save of the list: read, add the row, save under the hold.
template <class List, class Add>
bool OtherProgramAdds(Add add) {
  List list;
  if (list.Load(nullptr) != pel::core::LoadResult::Loaded || !list.BeginEdit()) return false;
  add(list);
  const bool saved = list.SaveAll();
  (void)list.EndEdit();
  return saved;
}

// One screen: its rows laid out, its opening, the other program's added
// row, the cell the clerk changes and what the file holds (number, name).
struct ScreenCase {
  const char* what;
  std::function<void()> seed;
  std::function<void(const std::function<void(tv::TKovraRol&)>&)> open;
  std::function<bool()> other_adds;
  int column;    // grid column of the clerk's change
  int grid_row;  // grid row of the clerk's change
  std::function<Rows()> stored;
  Rows expected;  // after the other program's row and the clerk's change
};

struct ListScreensManyUsers : cl::testing::CodeListTest {
  cl::testing::ManualOpening manual_opening;
  ListScreensManyUsers() {
    std::filesystem::create_directories(fixture.data_dir());
    fixture.WriteMaster({{.id = 1, .oscis = 1, .utvar = 120, .name = "Adam", .pracstav = 1}}, 1);
    cl::TSesStrKovraRoluj::MayEdit = [] { return true; };
    cl::TDTMvpZujRoluj::MayEdit = [] { return true; };
    cl::TVeritelKovraRoluj::MayEdit = [] { return true; };
    cl::TVeritelKovraRoluj::LoadFunds = &NoFunds;
    locking = pel::params::IsNetworkLockingOn();
    pel::params::SetNetworkLockingOn(true);
  }
  ~ListScreensManyUsers() override {
    pel::params::SetNetworkLockingOn(locking);
    cl::TSesStrKovraRoluj::MayEdit = [] { return pel::params::UserMayEdit(true, true); };
    cl::TDTMvpZujRoluj::MayEdit = [] { return pel::params::UserMayEdit(true, true); };
    cl::TVeritelKovraRoluj::MayEdit = [] { return pel::params::UserMayEdit(true, true); };
    cl::TVeritelKovraRoluj::LoadFunds = &cl::LoadCreditorFunds;
    pel::params::ResetCompanyParams();
  }

  template <class Screen>
  static void OpenOver(Screen* (*screen)(), const std::function<void()>& open_it,
                       const std::function<void(tv::TKovraRol&)>& during) {
    QTimer::singleShot(0, [&] {
      Screen* s = screen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    open_it();
  }

  std::vector<ScreenCase> Cases() {
    const auto department = [](int number, const char* name) {
      auto d = std::make_unique<pd::Type_NazUt_obj>();
      d->SetNumber(number);
      d->SetName(name);
      return d;
    };
    const auto creditor = [](int number, const char* name) {
      auto c = std::make_unique<pd::Type_Veritel_obj>(TCreditors::Funds().funds.get());
      c->Veritel = static_cast<std::int16_t>(number);
      c->ZkrVer = name;
      c->NazVer = name;
      return c;
    };
    const auto place = [](int number, const char* name) {
      auto p = std::make_unique<pd::Type_MvpZuj_obj>();
      p->SetNumber(number);
      p->SetMunicipalityName(name);
      return p;
    };
    return {
        {"departments",
         [=] {
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListNazUt>([&](pd::TExtObjectListNazUt& l) {
             l.Add(department(120, "Výroba"));
             l.Add(department(300, "Sklad"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TSesStrKovraRoluj>(
               &cl::DepartmentCountsScreen,
               [] {
                 cl::OpenDepartmentCounts("W130T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseDepartmentCounts();
               },
               during);
         },
         [=] {
           return OtherProgramAdds<pd::TExtObjectListNazUt>(
               [&](pd::TExtObjectListNazUt& l) { l.Add(department(400, "Správa")); });
         },
         2, 2,
         [] {
           pd::TExtObjectListNazUt list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           Rows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({std::to_string(list.RecordAt(i)->GetNumber()),
                            pel::core::TrimSpaces(list.RecordAt(i)->GetName())});
           return out;
         },
         {{"120", "Výroba"}, {"300", "Sklady"}, {"400", "Správa"}}},
        {"places of work",
         [=] {
           EXPECT_TRUE(OtherProgramAdds<pd::TExtObjectListMvpZuj>([&](pd::TExtObjectListMvpZuj& l) {
             l.Add(place(1, "Výroba"));
             l.Add(place(2, "Sklad"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TDTMvpZujRoluj>(
               &cl::PlaceOfWorkScreen,
               [] {
                 cl::OpenPlaceOfWorkList("W177T", false, "", nullptr, nullptr, -1);
                 (void)cl::ClosePlaceOfWorkList();
               },
               during);
         },
         [=] {
           return OtherProgramAdds<pd::TExtObjectListMvpZuj>(
               [&](pd::TExtObjectListMvpZuj& l) { l.Add(place(3, "Správa")); });
         },
         3, 3,
         [] {
           pd::TExtObjectListMvpZuj list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           Rows out;
           for (int i = 1; i < list.Count(); ++i)
             out.push_back({std::to_string(list.GetItem(i)->Number()), list.GetItem(i)->MunicipalityName()});
           return out;
         },
         {{"1", "Výroba"}, {"2", "Sklady"}, {"3", "Správa"}}},
        {"creditors",
         [=] {
           EXPECT_TRUE(OtherProgramAdds<TCreditors>([&](TCreditors& l) {
             l.Add(creditor(12, "Soud"));
             l.Add(creditor(37, "Exekutor"));
           }));
         },
         [](const std::function<void(tv::TKovraRol&)>& during) {
           OpenOver<cl::TVeritelKovraRoluj>(
               &cl::CreditorScreen,
               [] {
                 cl::OpenCreditorList("W151T", false, "", nullptr, nullptr, -1);
                 (void)cl::CloseCreditorList();
               },
               during);
         },
         [=] { return OtherProgramAdds<TCreditors>([&](TCreditors& l) { l.Add(creditor(50, "Banka")); }); },
         2, 3,
         [] {
           TCreditors list;
           EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
           Rows out;
           for (int i = 0; i < list.Count(); ++i)
             out.push_back({std::to_string(list.RecordAt(i)->Veritel), list.RecordAt(i)->NazVer});
           return out;
         },
         {{"0", "--"}, {"12", "Soud"}, {"37", "Sklady"}, {"50", "Banka"}}},
    };
  }

  bool locking = false;
};

}  // namespace

TEST_F(ListScreensManyUsers, ARowAnotherProgramSavedWhileTheScreenWasOpenIsKept) {
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(fixture.data_dir() + "MZ_NAZUT.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_MVPZUJ.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_VERIT.DTA");
    c.seed();
    int other = -1;
    int rows_shown = -1;
    c.open([&](tv::TKovraRol& s) {
      other = pel::testsupport::RunInChild(c.other_adds);
      s.Form->ZapVypEditClick();
      rows_shown = s.GetDataRowCount();
      s.Form->Stringgrid->SetCells(c.column, c.grid_row, "Sklady");
      s.SetChangedFlag(true);
    });
    EXPECT_EQ(other, 0) << "the other program could not save";
    EXPECT_EQ(rows_shown, static_cast<int>(c.expected.size()) + (std::string(c.what) == "places of work" ? 1 : 0))
        << "the screen shows the other program's row once editing starts";
    EXPECT_EQ(c.stored(), c.expected);
  }
}

TEST_F(ListScreensManyUsers, AfterItsSaveTheScreenStillHoldsTheList) {
  for (const ScreenCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(fixture.data_dir() + "MZ_NAZUT.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_MVPZUJ.DTA");
    std::filesystem::remove_all(fixture.data_dir() + "MZ_VERIT.DTA");
    c.seed();
    int while_held = -1;
    c.open([&](tv::TKovraRol& s) {
      s.Form->ZapVypEditClick();
      s.Form->Stringgrid->SetCells(c.column, c.grid_row, "Sklady");
      s.SetChangedFlag(true);
      s.Form->Edit.MUlozitZmenyClick();
      while_held = pel::testsupport::RunInChild(c.other_adds);
    });
    EXPECT_EQ(while_held, 1) << "another program saved while the screen held the list";
    EXPECT_EQ(pel::testsupport::RunInChild(c.other_adds), 0) << "the list is let go when the screen closes";
    EXPECT_EQ(c.stored(), c.expected);
  }
}
