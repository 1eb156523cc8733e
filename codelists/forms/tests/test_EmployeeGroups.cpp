// The computation groups over a fixture with groups 2 and 7 and the users
// eva (5) and novak (12): choosing an accountant fills login and ID, a
// typed login or an unknown ID links nobody, group 0 stays fixed, and the
// selection mode hands the marked groups back in grid order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "codelists/forms/CodeListTableForms.h"
#include "codelists/forms/EmployeeGroups.h"
#include "codelists/forms/tests/code_list_test.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/bytes/record.h"
#include "records/layouts/skupzamfile.h"
#include "tableview/engine/TableFormOpeners.h"

namespace cl = pel::codelists;
namespace rec = pel::records;
namespace tv = pel::tableview;
namespace fs = std::filesystem;

namespace {

// Checks the computation groups screen against a group file written byte by byte and a user
// directory kept in memory. The fixture installs a factory for that directory, so accountants are
// offered and looked up there, and Open runs a test's steps inside the form's event loop. Open
// leaves the screen object alive after its form closes, because the marked groups are asked for
// afterwards; a test that uses Open therefore closes the screen itself. Stored reads the saved
// groups back through a new list.
class EmployeeGroupsUser : public rec::Type_Data_obj {
 public:
  EmployeeGroupsUser(int id, std::string login) : id_(id), login_(std::move(login)) {}
  // The login comes back as text only, with value 0. Unknown keys also answer true, with an empty
  // text.
  bool GetItemByKey(std::string_view key, std::string& text, double& value) override {
    value = key == "ID" ? id_ : 0;
    text = key == "ID" ? std::to_string(id_) : key == "Login" ? login_ : "";
    return true;
  }

 private:
  int id_;
  std::string login_;
};

class Users : public rec::IGroupUserDirectory {
 public:
  bool Load() override { return true; }
  // The pointer leads into the map, so it is valid only as long as this directory. An unknown ID
  // such as 99 gives null, which is how a group ends up without an accountant.
  rec::Type_Data_obj* FindById(std::int32_t id) override {
    auto it = users_.find(id);
    return it == users_.end() ? nullptr : &it->second;
  }
  // Entries correspond by position with LoginTexts: 12 to novak, 5 to eva. The order is
  // deliberately not that of the sorted logins.
  std::vector<std::string> IdTexts() override { return {"12", "5"}; }
  std::vector<std::string> LoginTexts() override { return {"novak", "eva"}; }

 private:
  std::map<int, EmployeeGroupsUser> users_{{5, EmployeeGroupsUser(5, "eva")}, {12, EmployeeGroupsUser(12, "novak")}};
};

struct EmployeeGroups : pel::codelists::testing::CodeListTest {
  pel::codelists::testing::ManualOpening manual_opening;
  EmployeeGroups() {
    rec::SetGroupUserDirectoryFactory([] { return std::make_unique<Users>(); });
    const std::string path = fixture.company().params().GetPeriodTabDir(true) + "MZ_SKZAM.TAB";
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    // Group 2 starts with user 5 and group 7 with nobody. Group 0 is not written, yet the tests
    // expect it as the first of three rows, so it does not come from this file.
    for (const auto& [number, name, contact] : {std::tuple{2, "Dva", 5}, std::tuple{7, "Sedm", 0}}) {
      std::array<std::uint8_t, rec::kSkupZamRecordSize> r{};
      platform::ByteView group(r);
      group.set(rec::skupzamfile::CISLO, number);
      // The name is stored as a length byte followed by its characters: for "Dva" byte 4 holds 3
      // and bytes 5 to 7 the letters. The rest of the record stays zero.
      r[4] = static_cast<std::uint8_t>(std::string(name).size());
      std::copy(name, name + r[4], r.begin() + 5);
      group.set(rec::skupzamfile::KONTAKT, contact);
      out.write(reinterpret_cast<const char*>(r.data()), rec::kSkupZamRecordSize);
    }
  }
  // The factory is set globally, so it must not outlast the fixture.
  ~EmployeeGroups() override { rec::SetGroupUserDirectoryFactory({}); }

  void Open(bool selecting, int mode, const std::function<void(cl::TSkupZamKovraRoluj&)>& during) {
    QTimer::singleShot(0, [&] {
      auto* s = cl::EmployeeGroupScreen();
      if (s == nullptr || !s->Form) return;
      if (during) during(*s);
      s->SetClosedFlag(1);
      s->Form->close();
    });
    if (selecting) {
      cl::OpenEmployeeGroupSelection("W123T", true, "", nullptr, nullptr, mode);
    } else {
      cl::OpenEmployeeGroupList("W123T", false, "", nullptr, nullptr, mode);
    }
  }
  // Group number and the ID of its accountant (0 none).
  static std::vector<std::pair<int, int>> Stored() {
    rec::TExtObjectListSkupZam list;
    EXPECT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < list.Count(); ++i)
      out.emplace_back(list.RecordAt(i)->GroupNumber(), list.RecordAt(i)->ContactId());
    return out;
  }
};

}  // namespace

TEST_F(EmployeeGroups, ChoosingAnAccountantFillsLoginAndIdAndOnlyTheIdLinks) {
  std::string login, id;
  std::vector<bool> first_row, second_row;
  Open(false, -1, [&](cl::TSkupZamKovraRoluj& s) {
    for (int c = 1; c <= s.Columns.Count(); ++c) {
      // The row counts from 0 here, so 0 is group 0 and 1 is group 2, whereas grid rows start at 1
      // below the header.
      first_row.push_back(s.IsCellEditable(c, 0));
      second_row.push_back(s.IsCellEditable(c, 1));
    }
    s.Form->ZapVypEditClick();
    auto& g = *s.Form->Stringgrid;
    const int login_col = s.ColumnIndexByName("Login") + 1;
    const int id_col = s.ColumnIndexByName("ID") + 1;
    // The logins are offered sorted: "eva [5]", "novak [12]".
    pel::core::TObject* user = s.GetPickListObject(login_col, 1, {});
    // One picked user supplies the text of both columns, so login and ID cannot come from
    // different users.
    s.PickObjectToCellText(user, "Login", login);
    s.PickObjectToCellText(user, "ID", id);
    g.SetCells(login_col, 2, login);
    g.SetCells(id_col, 2, id);
    // A typed login names nobody; an ID no user has links nobody.
    g.SetCells(login_col, 3, "eva");
    // Group 7 gets an existing login beside an ID nobody has. It is stored with contact 0, which
    // shows that the login is not used to find the user.
    g.SetCells(id_col, 3, " 99 ");
    // The blanks must be gone after saving; GroupName is compared below without trimming.
    g.SetCells(s.ColumnIndexByName("SKZ02") + 1, 3, "  Sedmička ");
    s.SetChangedFlag(true);
  });
  (void)cl::CloseEmployeeGroups();
  EXPECT_EQ(first_row, std::vector<bool>(4, false));
  EXPECT_EQ(second_row, std::vector<bool>(4, true));
  EXPECT_EQ(login, "novak");
  EXPECT_EQ(id, "12");
  // Group 2 went from user 5 to 12.
  EXPECT_EQ(Stored(), (std::vector<std::pair<int, int>>{{0, 0}, {2, 12}, {7, 0}}));
  rec::TExtObjectListSkupZam list;
  ASSERT_EQ(list.Load(nullptr), pel::core::LoadResult::Loaded);
  EXPECT_EQ(list.FindByNumber(7)->GroupName(), "Sedmička");
}

TEST_F(EmployeeGroups, TheSelectionModeIsReadOnlyAndAnswersTheMarkedGroupsInGridOrder) {
  std::vector<bool> editable;
  bool read_only = false;
  Open(true, 4, [&](cl::TSkupZamKovraRoluj& s) {
    for (int r = 0; r < s.GetDataRowCount(); ++r)
      for (int c = 1; c <= s.Columns.Count(); ++c) editable.push_back(s.IsCellEditable(c, r));
    read_only = s.Form->FReadOnly;
    // Marked from the bottom up on purpose: rows 3 and 2 hold groups 7 and 2, and the answer must
    // still be 2, 7.
    s.Form->MarkRow(3);
    s.Form->MarkRow(2);
  });
  EXPECT_TRUE(read_only);
  // Three rows of four columns give the 12 cells.
  EXPECT_EQ(editable, std::vector<bool>(12, false));
  // Starts as true so that the call has to clear it.
  bool locked = true;
  EXPECT_EQ(cl::MarkedEmployeeGroups("SKZ01", locked), (std::vector<std::int32_t>{2, 7}));
  EXPECT_FALSE(locked);
  // With the lock set, the same marks yield an empty answer and locked comes back true, so a
  // caller can tell this from nothing marked.
  cl::EmployeeGroupScreen()->SetSelectionLock(1);
  EXPECT_TRUE(cl::MarkedEmployeeGroups("SKZ01", locked).empty());
  EXPECT_TRUE(locked);
  (void)cl::CloseEmployeeGroups();
  EXPECT_EQ(cl::EmployeeGroupScreen(), nullptr);
}

TEST_F(EmployeeGroups, OpensByFormNumber) {
  // Emptied before and after, so the opener found comes from this registration and none is left
  // for other tests.
  tv::ClearTableFormOpeners();
  cl::RegisterCodeListTableForms();
  const tv::TTableFormOpener* opener = tv::TableFormOpener(122);
  ASSERT_NE(opener, nullptr);
  int rows = -1;
  std::string title;
  QTimer::singleShot(0, [&] {
    auto* s = cl::EmployeeGroupScreen();
    if (s == nullptr || !s->Form) return;
    rows = s->GetDataRowCount();
    title = s->Setup.Title;
    s->SetClosedFlag(1);
    s->Form->close();
  });
  tv::TTableFormCall call;
  call.form = 122;
  call.table_code = "W123T";
  call.mode = -1;
  EXPECT_TRUE((*opener)(call));  // the closer asks to reopen
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(title, cl::kEmployeeGroupListTitle);
  tv::ClearTableFormOpeners();
}
