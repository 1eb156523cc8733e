// The split of the work-ticket departments among the workplaces over a
// fixture master file: which departments are listed, the pair list the
// export asks for, what a save stores, more than 100 departments refused
// with the file unchanged, and the copy of last month's assignment.
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <fstream>
#include <optional>

#include "core/protocol/ExtInfotext.h"
#include "worktickets/files/employees.h"
#include "worktickets/transfer/hmz_import.h"

#include "base/start/StartContext.h"
#include "worktickets/files/workplace_split.h"
#include "mainwindow/frames/FrameDolni.h"
#include "worktickets/forms/WorkplaceSplit.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/forms/tests/wt_forms_test.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;
namespace ts = pel::testsupport;

namespace {

struct WorkplaceSplit : wf::testing::WtFormsTest {
  // Period 0 is the current month. The folder comes with its closing separator, so the file name
  // is simply appended.
  [[nodiscard]] std::string SplitPath() const {
    return pel::base::StartParams().GetPeriodDataDir(0) + wt::kSplitFileName;
  }
  void Open(const std::function<void(wf::TSesStrHmzKovraRoluj&)>& during) {
    WhileShown<wf::TSesStrHmzKovraRoluj>(&wf::WorkplaceSplitScreen, during, [] {
      wf::ShowWorkplaceSplit("W74T", false, "", nullptr, nullptr, -11);
      (void)wf::CloseWorkplaceSplit();
    });
  }
  // The personal number is 100 + id, so employee 1 is 101. Status 1 is the default; the tests pass
  // another one to get an employee the list must leave out.
  static ts::EmployeeSpec Spec(std::int32_t id, std::int32_t department, std::uint8_t category,
                               std::uint8_t status = 1) {
    ts::EmployeeSpec e;
    e.id = id;
    e.oscis = 100 + id;
    e.utvar = department;
    e.name = "Zaměstnanec " + std::to_string(id);
    e.katzprac = category;
    e.pracstav = status;
    return e;
  }
};

}  // namespace

TEST_F(WorkplaceSplit, ListsWorkTicketDepartmentsAndStoresTheirPairs) {
  // Departments 9, 10 and 25 have a listed employee. Department 300 has just a category 1 employee
  // and 400 one of status 2, so neither appears; 10 has two employees and still gets one row.
  fixture.WriteMaster({Spec(1, 9, 2), Spec(2, 10, 3), Spec(3, 10, 9), Spec(4, 300, 1), Spec(5, 400, 2, 2),
                       Spec(6, 25, 2)});
  std::vector<std::string> pairs;
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    // Sorted as text, each department once.
    EXPECT_EQ(s.DepartmentTexts(), (std::vector<std::string>{"10", "25", "9"}));
    ASSERT_EQ(s.GetDataRowCount(), 3);
    EXPECT_EQ(Cell(s, 1, "NUT03Hmz"), "");
    EXPECT_EQ(Cell(s, 1, "NUT02"), "");  // no department file
    // The fixture turns automatic editing off, so editing is switched on by hand before cells are
    // filled.
    s.Form->ZapVypEditClick();
    Put(s, 1, "NUT03Hmz", "7");
    // The leading space is deliberate: " 7" and "7" must count as the same workplace, as the pairs
    // below show.
    Put(s, 3, "NUT03Hmz", " 7");
    pairs = s.BuildWorkplaceList(0);
    EXPECT_TRUE(s.BuildWorkplaceList(20).empty());  // no marked row
    // Put writes straight into the grid, so the change has to be marked for the close to save it.
    s.SetChangedFlag(true);
  });
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  // Pairs read workplace=department, with the workplace padded to two places, in row order. Row 2,
  // department 25, has no workplace and gives no pair.
  EXPECT_EQ(pairs, (std::vector<std::string>{" 7=10", " 7=9"}));
  const wt::Type_NazUtHmz_obj r = wt::LoadWorkplaceSplit(SplitPath());
  // The pairs fill the department slots in the same order, 10 and then 9. A department without a
  // workplace answers 0.
  EXPECT_EQ(r.Departments[0], 10);
  EXPECT_EQ(r.Departments[1], 9);
  EXPECT_EQ(r.WorkplaceOf(10), 7);
  EXPECT_EQ(r.WorkplaceOf(25), 0);
  // A second opening shows that the cells are filled from the stored file; the unassigned
  // department comes back blank, not as 0.
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    EXPECT_EQ(Cell(s, 1, "NUT03Hmz"), "7");
    EXPECT_EQ(Cell(s, 2, "NUT03Hmz"), "");
    EXPECT_EQ(Cell(s, 3, "NUT03Hmz"), "7");
  });
}

TEST_F(WorkplaceSplit, MoreThanAHundredDepartmentsAreRefusedWhole) {
  std::vector<ts::EmployeeSpec> staff;
  // Departments 1001 to 1101, one employee in each, so the list has 101 rows, one above the limit.
  for (int i = 1; i <= 101; ++i) staff.push_back(Spec(i, 1000 + i, 2));
  fixture.WriteMaster(staff);
  // A valid assignment is on disk beforehand, so its bytes can show that the refusal neither
  // rewrote nor emptied the file.
  ASSERT_TRUE(wt::SaveWorkplaceSplit(SplitPath(), {{3, 1001}}));
  const wt::Bytes before = wt::ReadWholeFile(SplitPath()).value();
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 101);
    s.Form->ZapVypEditClick();
    // The remainder keeps workplaces within 1 to 99: row 1 gets 2, row 99 gets 1 and row 101 gets
    // 3. The limit is on assigned departments, so repeated workplaces don't lower the count.
    for (int r = 1; r <= 101; ++r) Put(s, r, "NUT03Hmz", std::to_string(r % 99 + 1));
    host->clear();
    // Starts as true, so a false afterwards can come just from the check.
    bool accepted = true;
    int col = 0, row = 0;
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_FALSE(accepted);
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_NE(Messages()[0].find("nejvýše 100 střediskům, přiděleno je jich 101"), std::string::npos);
    // Even a save that skipped the check writes nothing.
    EXPECT_FALSE(s.SaveChanges());
    // One department fewer fits.
    Put(s, 101, "NUT03Hmz", "");
    accepted = true;
    s.CheckBeforeSave(s.Form->Stringgrid, accepted, col, row);
    EXPECT_TRUE(accepted);
  });
  EXPECT_EQ(wt::ReadWholeFile(SplitPath()).value(), before);
}

TEST_F(WorkplaceSplit, LastMonthsAssignmentIsCopiedOnRequest) {
  fixture.WriteMaster({Spec(1, 9, 2)});
  // The fixture's period is month 3, so 2 names last month's folder. It has to be created below
  // before a split can be saved there.
  const std::string previous = pel::base::StartParams().GetPeriodDataDir(2) + wt::kSplitFileName;
  std::filesystem::create_directories(std::filesystem::path(previous).parent_path());
  ASSERT_TRUE(wt::SaveWorkplaceSplit(previous, {{4, 9}}));
  bool offered = false;
  std::uint8_t reopen = 0;
  // The copy asks for confirmation; the answer must be queued before the screen opens, since the
  // step runs inside that call.
  host->queue_answer(platform::Answer::Yes);
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    auto* bottom = s.Form->findChild<pel::mainwindow::TFrameDolni4S*>();
    ASSERT_NE(bottom, nullptr);
    offered = !bottom->BtnAkce->isHidden();
    EXPECT_EQ(Cell(s, 1, "NUT03Hmz"), "");
    s.LoadPreviousMonthSplit();
    // The copy itself sets the closed flag to 1, and the fixture's closing leaves a flag that is
    // already set alone.
    reopen = s.GetClosedFlag();
  });
  EXPECT_TRUE(offered);
  EXPECT_EQ(reopen, 1);
  EXPECT_EQ(wt::LoadWorkplaceSplit(SplitPath()).WorkplaceOf(9), 4);
}

// While one user assigns the workplaces, another sees the assignment only:
// no copy of last month's is offered or done over the one being edited.
TEST_F(WorkplaceSplit, AnAssignmentAnotherUserEditsOpensForViewing) {
  fixture.WriteMaster({Spec(1, 9, 2)});
  const std::string previous = pel::base::StartParams().GetPeriodDataDir(2) + wt::kSplitFileName;
  std::filesystem::create_directories(std::filesystem::path(previous).parent_path());
  ASSERT_TRUE(wt::SaveWorkplaceSplit(previous, {{4, 9}}));
  // The two months differ on purpose: 2 now, 4 last month. A copy done in spite of the lock would
  // turn the 2 into a 4.
  ASSERT_TRUE(wt::SaveWorkplaceSplit(SplitPath(), {{2, 9}}));
  {
    // The block bounds the other user's lock: it ends with the brace, and the second half of the
    // test needs it gone.
    wt::TWtFileLock other_user;
    ASSERT_TRUE(other_user.TryLock(SplitPath(), wt::kWholeFileEditKey));
    bool viewed = false, offered = true;
    Open([&](wf::TSesStrHmzKovraRoluj& s) {
      viewed = s.Form->FReadOnly;
      offered = !s.Form->findChild<pel::mainwindow::TFrameDolni4S*>()->BtnAkce->isHidden();
      s.LoadPreviousMonthSplit();
    });
    EXPECT_TRUE(viewed);
    EXPECT_FALSE(offered);
    // Two equal messages: one from opening the screen, one from the copy asked for in the step.
    EXPECT_EQ(Messages(), std::vector<std::string>(2, wt::EditedElsewhereMessage(SplitPath())));
    EXPECT_EQ(wt::LoadWorkplaceSplit(SplitPath()).WorkplaceOf(9), 2);
  }
  host->clear();
  bool editable = false, held = false;
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    editable = !s.Form->FReadOnly;
    // A second lock object stands for another user; it must fail while the form is editable,
    // because the open form holds the edit lock. After closing, the same attempt has to succeed.
    wt::TWtFileLock second;
    held = !second.TryLock(SplitPath(), wt::kWholeFileEditKey);
  });
  EXPECT_TRUE(editable);
  EXPECT_TRUE(held);
  EXPECT_TRUE(Messages().empty());
  wt::TWtFileLock after;
  EXPECT_TRUE(after.TryLock(SplitPath(), wt::kWholeFileEditKey));
}

// The split's "Export" menu: a folder per workplace with the files the
// workplace needs and the index of its employees, made from their master
// data; the several-places variant asks before each further workplace.
TEST_F(WorkplaceSplit, TheExportMenuWritesAFolderPerWorkplace) {
  // Both working times are in hundredths of an hour. Employee 1 works 2000 of 4000, half the full
  // time, which the export turns into a day of 400.
  auto employee = [](std::int32_t id, std::int32_t department, std::uint8_t category, std::int16_t hours) {
    ts::EmployeeSpec e = Spec(id, department, category);
    e.skutuvazek = hours;
    e.zakonuvazek = 4000;
    return e;
  };
  fixture.WriteMaster({employee(1, 9, 2, 2000), employee(2, 10, 3, 4000), employee(3, 25, 2, 4000)});
  const std::string data = pel::base::StartParams().GetPeriodDataDir(0);
  for (const char* name : {"MZ_NAZUT.DTA", "MZ_NAZMZ.DTA"}) std::ofstream{data + name};
  wf::RegisterWorkplaceExportMenu();
  pel::params::TParam& p = pel::params::CompanyParams();
  ASSERT_TRUE(p.SetItemByKey("P099", "20"));
  // The export works with this parameter for each workplace's copy. The text is kept to prove at
  // the end that the company's own value is back.
  const std::string remembered = p.ItemText(wf::kWorkplaceGroupItem);
  const std::string out = fixture.company().root() + "export/";
  std::filesystem::create_directories(out);
  // The scoped object owns the viewer; the plain pointer is kept to count the protocols shown and
  // stays valid until the test ends.
  auto* viewer = new pel::core::RecordingProtocolViewer();
  pel::core::ScopedProtocolViewer scoped_viewer{std::unique_ptr<pel::core::IProtocolViewer>(viewer)};
  std::vector<int> asked_after;
  auto& openers = pel::base::CurrentAppContext().LayerOpeners<wf::TWorkTicketFormOpeners>();
  openers.ask_next_folder = [&](std::string&, int last) {
    asked_after.push_back(last);
    return false;  // "Přerušit export"
  };
  // The protocols are copied out, because the menu belongs to the form and is not there after
  // closing.
  std::vector<wt::TExportLine> one_place, several;
  Open([&](wf::TSesStrHmzKovraRoluj& s) {
    s.Form->ZapVypEditClick();
    Put(s, 1, "NUT03Hmz", "7");  // department 10
    Put(s, 2, "NUT03Hmz", "3");  // 25
    Put(s, 3, "NUT03Hmz", "7");  // 9
    s.Form->FAskFolder = [&](const std::string&) { return std::optional<std::string>(out); };
    auto* menu = s.Form->findChild<wf::TExportMenu6*>("TExportMenu6");
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction*>("VsechnyJednoMisto")->trigger();
    one_place = menu->Protocol;
    EXPECT_EQ(s.Form->FSettings.ExportPathDAzud, out);
    // Removed so that its absence after the second run shows that the interrupted export didn't
    // write it again.
    std::filesystem::remove_all(out + "Dazud07");
    menu->findChild<QAction*>("VsechnyViceMist")->trigger();
    several = menu->Protocol;
  });
  // The opener refers to the local asked_after, so it must not outlive this test.
  openers.ask_next_folder = nullptr;
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  ASSERT_FALSE(one_place.empty());
  for (const auto& l : one_place) if (l.Style == 'R') ADD_FAILURE() << l.Text;
  EXPECT_EQ(one_place.back().Text, "Export ukončen");
  for (const char* name : {"MZ_NAZUT.DTA", "MZ_NAZMZ.DTA", "HMZ_PARA.DTA", "Hmz_mz03.dta"})
    EXPECT_TRUE(std::filesystem::exists(out + "Dazud03/" + name)) << name;
  wt::TExtObjectListDazudNda seven;
  (void)seven.LoadIndexFile(data + "Hmz_mz07.dta");
  // Workplace 7 has departments 10 and 9. Row order would put employee 102 first, but the index
  // follows the master file, where 101 stands before.
  ASSERT_EQ(seven.Records().size(), 2U);
  // In the master list's order, numbered from 1; the part-timer's day is 4 hours.
  EXPECT_EQ(seven.Records()[0].PersonalNumber, 101);
  EXPECT_EQ(seven.Records()[0].Department, 9);
  EXPECT_EQ(seven.Records()[0].IndexPosition, 1);
  EXPECT_EQ(seven.Records()[0].DailyHours, 400);
  EXPECT_EQ(seven.Records()[1].PersonalNumber, 102);
  EXPECT_EQ(seven.Records()[1].IndexPosition, 2);
  // Workplace 3 went first; before 7 the user broke the export off.
  EXPECT_EQ(asked_after, std::vector<int>{3});
  ASSERT_FALSE(several.empty());
  EXPECT_EQ(several.back().Text, "Export přerušen");
  EXPECT_TRUE(std::filesystem::exists(out + "Dazud03/Hmz_mz03.dta"));
  EXPECT_FALSE(std::filesystem::exists(out + "Dazud07"));
  EXPECT_EQ(viewer->shown.size(), 2U);
  EXPECT_EQ(p.ItemText(wf::kWorkplaceGroupItem), remembered);
  // Each workplace's parameter copy names it, as the import reads it back.
  EXPECT_EQ(wt::ReadHmzWorkplaceNumber(out + "Dazud03/HMZ_PARA.DTA"), 3);
}
