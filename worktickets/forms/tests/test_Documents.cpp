// The work-ticket documents over fixture files: the register's refused
// numbers and rows written back from the end, and the documents in
// preparation: created through the head, their lines opened in the
// ticket-entry table, deleted, and posted into the month's time file.
#include <gtest/gtest.h>

#include <QPushButton>

#include "worktickets/files/tickets.h"
#include "base/app/AppContext.h"
#include "worktickets/forms/TicketDocuments.h"
#include "worktickets/forms/WorkTicketFormOpeners.h"
#include "worktickets/forms/tests/wt_forms_test.h"

namespace wf = pel::worktickets::forms;
namespace wt = pel::worktickets;
namespace tv = pel::tableview;

namespace {

// Drives the document screens through a shared fixture and judges them mostly by the files they
// leave. A test writes its documents to disk, opens a screen with a callback that acts on the grid
// while it is shown, and reads the files again once the opening has returned. Dialogs and the
// ticket-entry table are replaced by handlers in the application context, so no test waits for
// input. Locks held by separate lock objects play the part of a second user.
wt::Type_HCUM_obj Line(std::int32_t number, std::int16_t hours) {
  wt::Type_HCUM_obj t;
  t.SetPersonalNumber(number);
  t.SetWageKind(11);
  t.SetRateType(0);
  t.SetHours(hours);
  return t;
}

struct Documents : wf::testing::WtFormsTest {
  // The handlers live in the application context and outlast the test, so they are cleared here
  // before another test can meet them.
  ~Documents() override { pel::base::CurrentAppContext().ClearLayerOpeners(); }
  static wf::TWorkTicketFormOpeners& Openers() {
    return pel::base::CurrentAppContext().LayerOpeners<wf::TWorkTicketFormOpeners>();
  }
  // Returns only after the register is closed, so the caller may then read the file for what the
  // screen saved.
  void OpenRegister(const std::function<void(wf::THDokKovraRoluj&)>& during) {
    WhileShown<wf::THDokKovraRoluj>(&wf::DocumentTableScreen, during, [] {
      wf::ShowDocumentTable("W136T", false, "", nullptr, nullptr, -1);
      (void)wf::CloseDocumentTable();
    });
  }
  void OpenTimeDocuments(const std::function<void(wf::THMDKovraRoluj&)>& during) {
    WhileShown<wf::THMDKovraRoluj>(&wf::DocumentUpdateScreen, during, [] {
      wf::ShowDocumentUpdate("W134T", true, "", 2, nullptr, nullptr, -1);
      (void)wf::CloseDocumentUpdate();
    });
  }
  // The assertion in this helper ends only the helper: after a failed save the calling test still
  // runs on.
  void WriteDocuments(const std::vector<wt::TTicketDocument>& docs) {
    wt::TObjectListHCUM_D list(wt::JoinPath(DataDir(), wt::kTimeDocumentFileName));
    list.Documents() = docs;
    ASSERT_TRUE(list.SaveAll(0));
  }
  // Builds a new list from the path at each call, so the result is what is on disk and not what a
  // screen holds in memory.
  std::vector<wt::TTicketDocument> ReadDocuments() {
    return wt::TObjectListHCUM_D(wt::JoinPath(DataDir(), wt::kTimeDocumentFileName)).Documents();
  }
  // Every document gets department 120; tests tell them apart by number and lines.
  static wt::TTicketDocument Doc(std::int16_t number, std::vector<wt::Type_HCUM_obj> lines) {
    wt::TTicketDocument d;
    d.DocumentNumber = number;
    d.Department = 120;
    d.Tickets = std::move(lines);
    return d;
  }
};

}  // namespace

TEST_F(Documents, RegisterRefusesZeroAndDashAndWritesRowsBack) {
  {
    wt::TObjectListHDok docs(TableDir(), wf::CurrentModule().Label);
    docs.Documents() = {{1, "Dílna A"}, {2, "Dílna B"}, {3, "Montáž"}};
    docs.SaveAll();
  }
  OpenRegister([&](wf::THDokKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 3);
    // The refusal goes by the typed text, not by its numeric value: "0" is refused while "00"
    // passes, and so does an empty cell.
    for (const auto& [typed, accepted] :
         std::vector<std::pair<std::string, bool>>{{"0", false}, {"-", false}, {"00", true}, {"", true}}) {
      SCOPED_TRACE(typed);
      std::string text = typed, message;
      // Starts as the opposite of the expected result, so a check that leaves the flag untouched
      // fails too.
      bool ok = !accepted;
      s.CheckEditedCell(Col(s, "HM_1DI"), 1, true, message, ok, "HM_1DI", text, {}, {});
      EXPECT_EQ(ok, accepted);
      if (!accepted) {
        EXPECT_EQ(message, typed + " není povolená hodnota, zadejte si prosím jinou.");
      }
    }
    // The middle row deleted: the last row's texts move up, the last record goes.
    s.Form->ZapVypEditClick();
    // Data rows count from 1 under the heading, so row 2 is the document numbered 2.
    s.Form->Stringgrid->DeleteRow(2);
    s.SetChangedFlag(true);
  });
  // A message is not expected here; each one is reported as a failure with its text.
  for (const auto& m : Messages()) ADD_FAILURE() << m;
  wt::TObjectListHDok after(TableDir(), wf::CurrentModule().Label);
  ASSERT_EQ(after.Documents().size(), 2U);
  // Number and text must move together: the second record now holds 3 and "Montáž", not 2 with a
  // foreign text.
  EXPECT_EQ(after.Documents()[1].DocumentNumber, 3);
  EXPECT_EQ(after.Documents()[1].DocumentText, "Montáž");
}

TEST_F(Documents, NewDocumentIsAddedAndItsLinesOpened) {
  int chosen = 0, opened_form = 0;
  // Takes the calls for form 108 and opens nothing; it only notes which form was asked for and
  // which document the caller's filter carries.
  tv::RegisterTableFormOpener(108, [&](const tv::TTableFormCall& c) {
    opened_form = c.form;
    chosen = dynamic_cast<wf::TWtTableIndexFilter*>(c.filter)->ChosenDocument;
    return false;
  });
  // Answers for the head dialog: mode 0 is expected for a new document, and true accepts the
  // department, number and text filled in.
  Openers().edit_document_head = [](int mode, wf::THMDKovraRoluj&, wf::TDocumentHead& head) {
    EXPECT_EQ(mode, 0);
    head = {"120", "7", "A1"};
    return true;
  };
  WriteDocuments({Doc(5, {Line(1001, 800)})});
  OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 1);
    EXPECT_EQ(Cell(s, 1, "HCUX1"), "1");
    // One click does the whole path: the head is asked for, the row is appended, and the lines are
    // opened through the handler for form 108.
    s.Form->findChild<QPushButton*>("BTkmenS")->click();
    EXPECT_EQ(s.GetDataRowCount(), 2);
    EXPECT_EQ(Cell(s, 2, "HCUX0"), "2");
    EXPECT_EQ(Cell(s, 2, "HCU3"), "7");
    EXPECT_EQ(Cell(s, 2, "HCU14"), "A1");
    EXPECT_EQ(Cell(s, 2, "HCU4"), "120");
  });
  EXPECT_EQ(opened_form, 108);
  // The filter names the document by its row, 2, and not by its number, 7.
  EXPECT_EQ(chosen, 2);
  // Read after the screen has closed, so this shows that the new document was also saved.
  const auto docs = ReadDocuments();
  ASSERT_EQ(docs.size(), 2U);
  EXPECT_EQ(docs[1].DocumentNumber, 7);
  EXPECT_EQ(docs[1].Department, 120);
}

TEST_F(Documents, PostingMovesTheLinesIntoTheTimeFile) {
  // Document 6 has no lines, so posting everything must also get rid of a document that adds
  // nothing to the time file. The three different hours make the posted order visible.
  WriteDocuments({Doc(5, {Line(1001, 100), Line(1001, 200)}), Doc(6, {}), Doc(8, {Line(1002, 300)})});
  OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
    ASSERT_EQ(s.GetDataRowCount(), 3);
    // The current grid row decides which document is posted; row 1 is document 5.
    s.Form->Stringgrid->SetRow(1);
    s.PostDocument();
    ASSERT_EQ(s.GetDataRowCount(), 2);
    // The rows are numbered again from 1.
    EXPECT_EQ(Cell(s, 1, "HCUX0"), "1");
    EXPECT_EQ(Cell(s, 1, "HCU3"), "6");
    s.PostAllDocuments();
    EXPECT_EQ(s.GetDataRowCount(), 0);
  });
  EXPECT_TRUE(ReadDocuments().empty());
  const auto file =
      wt::LoadTicketFile(wt::JoinPath(DataDir(), wt::kTimeTicketFileName), wf::CurrentModule().Label, 'C');
  std::vector<std::int16_t> hours;
  // Records with personal number 0 are passed over, as they belong to no employee.
  for (const auto& t : file.Records)
    if (t.PersonalNumber() != 0) hours.push_back(t.Hours());
  // Each document's last line first.
  EXPECT_EQ(hours, (std::vector<std::int16_t>{200, 100, 300}));
}

TEST_F(Documents, DeletingAsksAndTheEmptyRowIsRefused) {
  WriteDocuments({Doc(5, {}), Doc(6, {})});
  // Queued before the screen opens, so the deletion finds its Yes waiting.
  host->queue_answer(platform::Answer::Yes);
  OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(1);
    s.DeleteDocument();
    ASSERT_EQ(s.GetDataRowCount(), 1);
    EXPECT_EQ(Cell(s, 1, "HCU3"), "6");
    // Empties the messages so far, so the count below takes in the edit's refusal alone.
    host->clear();
    // One document is left, so row 2 lies past the last one and has nothing to edit.
    s.Form->Stringgrid->SetRow(2);
    s.EditDocument();
    ASSERT_EQ(Messages().size(), 1U);
    EXPECT_EQ(Messages()[0], "Nelze upravovat prázdný řádek");
  });
  ASSERT_EQ(ReadDocuments().size(), 1U);
}

// While one user works on the documents in preparation, another sees them
// only: every button that would change them says why and changes nothing,
// and a document's lines open for viewing. The lock goes with the screen.
TEST_F(Documents, DocumentsAnotherUserEditsOpenForViewing) {
  const std::string path = wt::JoinPath(DataDir(), wt::kTimeDocumentFileName);
  WriteDocuments({Doc(5, {Line(1001, 100)}), Doc(6, {})});
  bool items_read_only = false;
  tv::RegisterTableFormOpener(108, [&](const tv::TTableFormCall& c) {
    items_read_only = c.read_only;
    return false;
  });
  // Accepts a new document 7 at once: if the screen did ask for a head, a third document would
  // show up in the counts below.
  Openers().edit_document_head = [](int, wf::THMDKovraRoluj&, wf::TDocumentHead& head) {
    head = {"120", "7", ""};
    return true;
  };
  // With a Yes ready, a deletion that got as far as asking would go through; the documents
  // therefore stay because of the lock and not for want of an answer.
  host->queue_answer(platform::Answer::Yes);
  {
    // The lock lives in this block and is released at its end, which lets the second opening below
    // edit.
    wt::TWtFileLock other_user;
    ASSERT_TRUE(other_user.TryLock(path, wt::kWholeFileEditKey));
    OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
      EXPECT_TRUE(s.ViewOnly());
      s.Form->Stringgrid->SetRow(1);
      s.NewDocument();
      s.EditDocument();
      s.DeleteDocument();
      s.PostDocument();
      s.PostAllDocuments();
      s.ShowDocumentItems();
      EXPECT_EQ(s.GetDataRowCount(), 2);
    });
    // The whole vector is compared, so a different text or a seventh message fails as well.
    EXPECT_EQ(Messages(), std::vector<std::string>(6, wt::EditedElsewhereMessage(path)));
    EXPECT_TRUE(items_read_only);
    const auto docs = ReadDocuments();
    ASSERT_EQ(docs.size(), 2U);
    EXPECT_EQ(docs[0].Tickets.size(), 1U);
    // The time file was not there before, so its absence shows that neither posting wrote to it.
    EXPECT_FALSE(wt::FileExists(wt::JoinPath(DataDir(), wt::kTimeTicketFileName)));
  }
  host->clear();
  bool held = false;
  OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
    EXPECT_FALSE(s.ViewOnly());
    s.Form->Stringgrid->SetRow(1);
    s.ShowDocumentItems();
    // Another lock object in the same process is refused too, which lets one test play both users.
    wt::TWtFileLock second;
    held = !second.TryLock(path, wt::kWholeFileEditKey);
  });
  EXPECT_TRUE(held);
  EXPECT_FALSE(items_read_only);
  EXPECT_TRUE(Messages().empty());
  wt::TWtFileLock after;
  EXPECT_TRUE(after.TryLock(path, wt::kWholeFileEditKey));
}

// Posted lines join their employees' tickets: while another user has one
// of those employees' tickets open, his save would put his tickets over
// the posted ones, so the posting waits for him, documents and files kept.
TEST_F(Documents, PostingWaitsWhileAnotherUserHasALineEmployeesTicketsOpen) {
  // The employees' locks are taken on the ticket file with a key for each employee, unlike the
  // documents' lock, which covers the whole document file.
  const std::string tickets = wt::JoinPath(DataDir(), wt::kTimeTicketFileName);
  WriteDocuments({Doc(5, {Line(1001, 100), Line(1002, 200)}), Doc(6, {})});
  const std::string refused = "Lístky zaměstnance 1002 právě edituje jiný uživatel,\rdoklady nebyly přihrány.";
  {
    wt::TWtFileLock other_user;
    // Only the employee of the second line is locked. The document must stay whole all the same:
    // the line of 1001 may not be posted alone.
    ASSERT_TRUE(other_user.TryLock(tickets, wt::EmployeeEditKey(1002)));
    OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
      s.Form->Stringgrid->SetRow(1);
      s.PostDocument();
      EXPECT_EQ(s.GetDataRowCount(), 2);
      // Posting all still drops the empty document, as a failed opening of the file does.
      s.PostAllDocuments();
      EXPECT_EQ(s.GetDataRowCount(), 1);
    });
    // One refusal from posting the row and one from posting all, both naming the locked employee.
    EXPECT_EQ(Messages(), (std::vector<std::string>{refused, refused}));
    const auto docs = ReadDocuments();
    ASSERT_EQ(docs.size(), 1U);
    // Document 5 still has both lines, and the empty document 6 is the one that went.
    EXPECT_EQ(docs[0].Tickets.size(), 2U);
    EXPECT_FALSE(wt::FileExists(tickets));
  }
  host->clear();
  // The other user's lock ended with the block above, so the same posting now succeeds.
  OpenTimeDocuments([&](wf::THMDKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(1);
    s.PostDocument();
    EXPECT_EQ(s.GetDataRowCount(), 0);
  });
  EXPECT_TRUE(ReadDocuments().empty());
  std::size_t posted = 0;
  for (const auto& t : wt::LoadTicketFile(tickets, wf::CurrentModule().Label, 'C').Records)
    posted += t.PersonalNumber() != 0 ? 1 : 0;
  // Both lines of document 5 arrive once; the refused attempts left no copies behind.
  EXPECT_EQ(posted, 2U);
  // The employees' locks went with the posting.
  wt::TWtFileLock after;
  EXPECT_TRUE(after.TryLock(tickets, wt::EmployeeEditKey(1002)));
}
