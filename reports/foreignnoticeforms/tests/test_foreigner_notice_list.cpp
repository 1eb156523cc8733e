// The foreigner notice lists of form 208 over a written master file: the
// first opening of the month builds the file of its kind, later openings
// read the edited copy when there is one, the EU/EEA lists share one file,
// a renewal deletes both files of its kind only on yes and asks to be
// opened again, and the rows chosen for the export.
#include <algorithm>
#include <utility>

#include "reports/foreignnotices/ForeignerNoticeFile.h"
#include "reports/foreignnoticeforms/tests/foreign_notice_list_fixture.h"

namespace pel::reports::foreignnoticeforms {
namespace {

using fixture::Foreigner;
using fixture::ForeignNoticeListTest;
using Pairs = std::vector<std::pair<std::int32_t, int>>;
using Texts = std::vector<std::string>;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class ForeignerNoticeList : public ForeignNoticeListTest {};

// Of the four employees, list 3 takes only 11 and 14: 12 started in 2025, and 13 is a CZ citizen
// with foreigner kind 0. The second opening then has to prefer an edited copy over the built file
// lying beside it.
TEST_F(ForeignerNoticeList, TheFirstOpeningBuildsTheFileOfItsKindAndLaterOnesReadTheEditedCopy) {
  WriteEmployees({{11, "KOVALENKO OLENA"},
                  {12, "SHEVCHUK IVAN", 3, "UA", {2, 1, 2025}, {31, 3, 2026}},
                  {13, "NOVÁK JAN", 0, "CZ"},
                  {14, "BONDAR PETRO"}});
  Texts ids;
  std::string title;
  bool built = false;
  Open(3, [&](TNastVystCizKovraRoluj& s) {
    ids = Ids(s);
    title = s.Title();
    built = s.JustBuilt();
  });
  // The locals above are filled inside the callback, so the values checked below mean something
  // only when the screen was really shown.
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Sdělení o nástupu cizince (mimo EU)");
  EXPECT_TRUE(built);
  EXPECT_EQ(ids, (Texts{"11", "14"})) << "the starts from outside the EU";
  EXPECT_EQ(NoticesIn("MZ_neNC.DTA"), (Pairs{{11, 3}, {14, 3}}));
  EXPECT_FALSE(Exists("MZ_neVC.DTA")) << "only the kind opened is built";

  // The user's copy is what every later opening reads; the built file stays.
  const std::string built_file = Read("MZ_neNC.DTA");
  // The request ID EDITED marks where the rows come from: the built file holds the same two
  // employees, so their IDs alone could not tell the copies apart.
  Write("MZ_edNC.DTA", NoticeFile({{14, 3}, {11, 3}}, 3, "EDITED"));
  std::vector<std::string> requests;
  Open(3, [&](TNastVystCizKovraRoluj& s) {
    built = s.JustBuilt();
    for (int i = 0; i < s.Notices()->Count(); ++i) requests.push_back(s.Notices()->GetItem(i)->RequestId());
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(built);
  EXPECT_EQ(requests, (Texts{"EDITED", "EDITED"}));
  EXPECT_EQ(Read("MZ_neNC.DTA"), built_file);
}

// List 2 is opened while the shared file does not exist, so all three employees get a card of type
// 2, although 21 has no end date. Which rows appear is decided separately from what the file
// holds: only 22 and 23 end on 31.3.2026.
TEST_F(ForeignerNoticeList, TheEuListsShareOneFileBuiltFromEveryCardCaseOfTheMonth) {
  WriteEmployees({{21, "MÜLLER HANS", 1, "DE"},
                  {22, "SCHMIDT ANNA", 1, "DE", {1, 6, 2024}, {31, 3, 2026}},
                  {23, "NOWAK PIOTR", 1, "PL", {2, 3, 2026}, {31, 3, 2026}}});
  // The end list opened first builds cards for the starts too, as end cards.
  Texts ends;
  Open(2, [&](TNastVystCizKovraRoluj& s) { ends = Ids(s); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(NoticesIn("MZ_neNVEU.DTA"), (Pairs{{21, 2}, {22, 2}, {23, 2}}));
  EXPECT_EQ(ends, (Texts{"22", "23"})) << "only those who end in the month";

  // The start list then adds start cards; a start card also shows on the
  // end list of an employee who ends in the same month.
  Texts starts;
  Open(1, [&](TNastVystCizKovraRoluj& s) { starts = Ids(s); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(starts, (Texts{"21", "23"}));
  // List 1 finds the file present and extends it. Employees 21 and 23 must each get exactly one
  // type 1 card; 22 started in 2024 and is not on the start list.
  const Pairs file = NoticesIn("MZ_neNVEU.DTA");
  EXPECT_EQ(std::count(file.begin(), file.end(), std::make_pair(21, 1)), 1);
  EXPECT_EQ(std::count(file.begin(), file.end(), std::make_pair(23, 1)), 1);
}

// Files of both kinds are in place beforehand, new and edited, so that a renewal of kind 4 can be
// seen to leave kind 3 byte for byte as it was.
TEST_F(ForeignerNoticeList, ARenewalDeletesBothFilesOfItsKindOnYesAndAsksToBeOpenedAgain) {
  WriteEmployees({{31, "KOVALENKO OLENA", 3, "UA", {2, 1, 2025}, {31, 3, 2026}}, {32, "BONDAR PETRO"}});
  Write("MZ_neNC.DTA", NoticeFile({{32, 3}}, 3));
  Write("MZ_edNC.DTA", NoticeFile({{32, 3}}, 3));
  Write("MZ_neVC.DTA", NoticeFile({{31, 4}}, 4));
  Write("MZ_edVC.DTA", NoticeFile({{31, 4}}, 4, "TYPED"));
  const std::string start_new = Read("MZ_neNC.DTA"), start_edited = Read("MZ_edNC.DTA");
  const std::string end_new = Read("MZ_neVC.DTA"), end_edited = Read("MZ_edVC.DTA");

  // The answer is queued before the opening because the question appears while the callback is
  // still running. Open returns false after a No and true after a Yes, which is the request to
  // open the list again.
  dialogs->queue_answer(platform::Answer::No);
  EXPECT_FALSE(Open(4, [](TNastVystCizKovraRoluj& s) { s.ExecuteAction(5); }));
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said(foreignnotices::RenewalQuestion(4)));
  EXPECT_EQ(Read("MZ_neVC.DTA"), end_new);
  EXPECT_EQ(Read("MZ_edVC.DTA"), end_edited);

  dialogs->queue_answer(platform::Answer::Yes);
  // Starts as true so that the later check passes only if the callback ran and found the form
  // hidden right after the action.
  bool still_open = true;
  EXPECT_TRUE(Open(4, [&](TNastVystCizKovraRoluj& s) {
    s.ExecuteAction(5);
    still_open = s.Form->isVisible();
  }));
  EXPECT_FALSE(still_open);
  EXPECT_FALSE(Exists("MZ_neVC.DTA"));
  EXPECT_FALSE(Exists("MZ_edVC.DTA"));
  EXPECT_EQ(Read("MZ_neNC.DTA"), start_new) << "the start notices stay";
  EXPECT_EQ(Read("MZ_edNC.DTA"), start_edited);

  // Opened again, the kind is built anew from the master data.
  Texts ids;
  // No answer is queued here: this opening finds neither file of the kind, builds the new one
  // without asking and requests no further opening.
  EXPECT_FALSE(Open(4, [&](TNastVystCizKovraRoluj& s) { ids = Ids(s); }));
  EXPECT_EQ(ids, Texts{"31"});
  EXPECT_EQ(NoticesIn("MZ_neVC.DTA"), (Pairs{{31, 4}}));
  EXPECT_FALSE(Exists("MZ_edVC.DTA"));
}

// A record maker that fails on the second employee stops the build half-way. The screen must stay
// closed, the target name must not exist, and the next opening must be able to build normally.
TEST_F(ForeignerNoticeList, AFailedBuildKeepsTheScreenClosedAndLeavesNoFile) {
  WriteEmployees({{41, "KOVALENKO OLENA"}, {42, "BONDAR PETRO"}});
  const foreignnotices::NoticeRecordMaker real = foreignnotices::CreateForeignerNoticeRecord;
  // Position 0 reports success without writing and position 1 fails. The reported flag is left
  // unset, so the build itself has to show the message for the failed record.
  foreignnotices::CreateForeignerNoticeRecord = [](tableview::TExtTableIndexFilter&, int, int, std::int32_t position,
                                                   payrolldata::TNastVystCizStream&, master::Type_Kmen_obj&,
                                                   bool&) { return position == 0; };
  EXPECT_FALSE(Open(3, nullptr));
  // The maker is a global shared by all tests in the process, so the real one goes back at once;
  // the second opening below needs it too.
  foreignnotices::CreateForeignerNoticeRecord = real;
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Said(NoticeListLoadFailure("Sdělení o nástupu cizince (mimo EU)")));
  EXPECT_FALSE(Exists("MZ_neNC.DTA"));

  Texts ids;
  Open(3, [&](TNastVystCizKovraRoluj& s) { ids = Ids(s); });
  EXPECT_EQ(ids, (Texts{"41", "42"})) << "the next opening builds the file";
}

TEST_F(ForeignerNoticeList, TheUpdateActionOpensTheFormOfTheCurrentRowsNotice) {
  WriteEmployees({{51, "KOVALENKO OLENA"}, {52, "BONDAR PETRO"}});
  std::vector<std::int32_t> opened;
  // Replaces the form opener with one that records the employee ID, so action 1 can be checked
  // without a real form. The ASSERT inside leaves only this lambda, not the test.
  base::CurrentAppContext().LayerOpeners<TForeignNoticeFormOpeners>().open_notice_form =
      [&](TNastVystCizKovraRoluj& s, payrolldata::Type_NastVystCiz_obj& n) {
        EXPECT_EQ(s.GetExportOption(), 3);
        ASSERT_NE(n.GetLinkedRecord(), nullptr);
        opened.push_back(n.EmployeeId());
      };
  std::string current;
  Open(3, [&](TNastVystCizKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(2);
    // The ID is read from the grid cell instead of being written down, so the test does not depend
    // on how the rows are sorted.
    current = Cell(s, kForeignerNoticeKey, 2);
    s.ExecuteAction(1);
    s.ExecuteAction(2);
  });
  ASSERT_TRUE(shown);
  // Exactly one entry is expected: action 1 opens the form, while action 2 only shows the message
  // checked next.
  EXPECT_EQ(opened, std::vector<std::int32_t>{std::stoi(current)});
  EXPECT_TRUE(Said("Vše se zasílá elektronicky, formuláře nejsou k dispozici. Můžete si vytisknout celý editační "
                   "formulář"));

  // Without any notice nothing opens.
  WriteEmployees({{53, "NOVÁK JAN", 0, "CZ"}});
  // Both names must go, or the next opening would read the notices of 51 and 52 instead of the new
  // master data. Removing a name that does not exist is no error.
  for (const char* name : {"MZ_neNC.DTA", "MZ_edNC.DTA"}) std::filesystem::remove(Path(name));
  opened.clear();
  dialogs->clear();
  Open(3, [&](TNastVystCizKovraRoluj& s) {
    // On an empty list all three actions stay silent; even the renewal, action 5, asks no
    // question.
    for (int action : {1, 2, 5}) s.ExecuteAction(action);
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(dialogs->entries().empty());
}

// A successful choice switches the notices to a temporary index list, and FreeChosenNotices
// switches back. A choice without rows returns null and leaves the index as it was.
TEST_F(ForeignerNoticeList, TheExportTakesTheChosenRowsAsAnIndexListOfTheNotices) {
  WriteEmployees({{61, "KOVALENKO OLENA"}, {62, "BONDAR PETRO"}, {63, "SHEVCHUK IVAN"}});
  struct Case {
    const char* what;
    int choice;
    int expected;  // notices of the current index list, -1 for none
  };
  Open(3, [&](TNastVystCizKovraRoluj& s) {
    payrolldata::TExtObjectListNastVystCiz& list = *s.Notices();
    // The number of the index in use before any choice; every case has to end on it again,
    // otherwise the next case would start from a narrowed list.
    const int whole = list.PrectiIndexOL();
    s.Form->Stringgrid->SetRow(2);
    const std::int32_t current = std::stoi(Cell(s, kForeignerNoticeKey, 2));
    for (const Case& c : {Case{"all", 0, 3}, Case{"current row", 2, 1}, Case{"no marked row", 1, -1},
                          Case{"no checked row", 3, -1}, Case{"another choice", 7, -1}}) {
      SCOPED_TRACE(c.what);
      dialogs->clear();
      tableview::TExtTableIndexFilter* view = s.GetExportData(c.choice);
      if (c.expected < 0) {
        EXPECT_EQ(view, nullptr);
        EXPECT_EQ(list.PrectiIndexOL(), whole);
        // Choices 1 and 3 are known but have no rows, so the user is told; the unknown choice 7
        // returns null without a message.
        EXPECT_EQ(Said(kNoChosenNotice), c.choice != 7);
        continue;
      }
      ASSERT_EQ(view, s.DataObject);
      core::TExtObjectList* chosen = list.GetIndexList(list.PrectiIndexOL());
      ASSERT_EQ(chosen->Count(), c.expected);
      if (c.choice == 2) {
        EXPECT_EQ(static_cast<payrolldata::Type_NastVystCiz_obj*>(chosen->Items(0))->EmployeeId(), current);
        EXPECT_EQ(s.LastSelection(), std::vector<std::int32_t>{current});
      }
      s.FreeChosenNotices();
      EXPECT_EQ(list.PrectiIndexOL(), whole);
    }
    // FindRowById answers the position in the current index list.
    EXPECT_EQ(s.FindRowById(999), -1);
    // The whole list is current again after the loop, so the position found for 62 and GetItem
    // refer to the same index.
    EXPECT_EQ(list.GetItem(s.FindRowById(62))->EmployeeId(), 62);
  });
  ASSERT_TRUE(shown);
}

}  // namespace
}  // namespace pel::reports::foreignnoticeforms
