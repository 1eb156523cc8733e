// The leavers' certificate list screen over a certificate file in the
// period folder: the rows it shows, the edit form it opens for the current
// row, what each print choice hands to the print, and the generated file
// becoming the edited one after a saved change.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "payrolldata/certificates/leaver_certificates.h"
#include "payrolldata/certificates/certificate_files.h"
#include "base/sessions/TGlobal.h"
#include "platform/files/shared_file.h"
#include "reports/leavercertforms/LeaverCertificateList.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"

namespace pel::reports::leavercertforms {
namespace {

namespace fs = std::filesystem;
namespace pd = payrolldata;
using Ids = std::vector<std::int32_t>;

// These openers belong to the current application context, so a function a test stores here is the
// one the screen calls in place of the real form, choice or print.
TLeaverCertFormOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TLeaverCertFormOpeners>(); }

class CertificateList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    // The company and its period folder must be in place before the master is written and the
    // certificate paths are asked for.
    ReportCompanyTest::SetUp();
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    // Both the generated and the edited file go, so each test starts with no certificates except
    // those it writes itself.
    fs::remove(File("MZ_NUP.DTA"));
    fs::remove(File("MZ_EUP.DTA"));
    // Answers the row choice at once with the value in choice, so no dialog waits for a user, and
    // keeps the offered texts and the preselected index.
    Openers().choose_rows = [this](const std::vector<std::string>& choices, int start) {
      offered = choices;
      offered_start = start;
      return choice;
    };
    // Keeps the employee IDs of the list the screen made current, not of the whole file. That is
    // how the tests see which rows a print choice let through.
    Openers().print_certificates = [this](pel::tableview::TExtTableIndexFilter*, pd::TExtObjectListPotUP& list,
                                          int mode) {
      core::TExtObjectList* chosen = list.GetIndexList(list.PrectiIndexOL());
      Ids ids;
      for (int i = 0; i < chosen->Count(); ++i) ids.push_back(static_cast<pd::Type_PotUP_obj*>(chosen->Items(i))->EmployeeId());
      printed.push_back(ids);
      printed_mode = mode;
    };
  }
  void TearDown() override {
    // The stored functions capture this fixture and locals of the test, so they must not stay
    // behind in the context once the test is over.
    Openers() = {};
    ReportCompanyTest::TearDown();
  }
  static std::string File(const char* name) { return pd::PeriodFilePath({}, name); }
  // The header record, then one certificate per employee ID.
  static void WriteFile(const Ids& ids) {
    // The header takes one full record length of zero bytes. IDs 11 and 12 therefore give a file
    // of three record lengths, with the certificates at offsets of one and two lengths.
    std::string bytes(pd::kPotUPFileRecordLength, '\0');
    for (std::int32_t id : ids) {
      pd::Type_PotUP_obj c;
      c.SetEmployeeId(id);
      // The record's own bytes go to the front of a zero-filled block, which keeps each
      // certificate at the full file record length.
      std::string record(pd::kPotUPFileRecordLength, '\0');
      std::copy(c.Record().begin(), c.Record().end(), record.begin());
      bytes += record;
    }
    fs::create_directories(fs::path(File("MZ_NUP.DTA")).parent_path());
    std::ofstream(File("MZ_NUP.DTA"), std::ios::binary) << bytes;
  }
  // Opens the list in the given mode, runs during on the live screen, then closes it. When the
  // screen or its form never came up, shown stays false and during is not run, so each test
  // asserts shown before its results.
  void Open(int mode, const std::function<void(TPotUPKovraRoluj&)>& during) {
    shown = false;
    // The timer is queued before the window opens and fires from the event loop that runs while it
    // is open. Closing the form at the end lets the opening call return; without it the test would
    // hang.
    QTimer::singleShot(0, [&] {
      TPotUPKovraRoluj* s = CertificateListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      s->Form->close();
    });
    OpenCertificateList("W1161T", false, "", mode, nullptr, nullptr, false);
    (void)CloseCertificateList();
  }
  static std::string Cell(TPotUPKovraRoluj& s, const char* ident, int row) {
    // The grid has one leading column ahead of the table's own, hence the shift by one. Row 0 is
    // the heading, so callers count data rows from 1.
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  bool Said(const std::string& text) const {
    for (const auto& e : dialogs->entries())
      if (e.message.text == text) return true;
    return false;
  }

  int choice = 0;
  std::vector<std::string> offered;
  int offered_start = -1;
  std::vector<Ids> printed;
  int printed_mode = -1;
  bool shown = false;
};

TEST_F(CertificateList, ModeZeroShowsEveryCertificateOfAKnownEmployee) {
  WriteFile({11, 12, 99});  // 99 is not in the master list
  Ids ids;
  std::string title;
  bool editable = false;
  Open(0, [&](TPotUPKovraRoluj& s) {
    title = s.Title();
    editable = s.EditAllowed();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) ids.push_back(std::stoi(Cell(s, kCertificateKey, r)));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Aktualizace / Tisk formuláře čistého příjmu pro ÚP");
  // The screen's sort order is not under test here, so the IDs are sorted before they are
  // compared.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(ids, (Ids{11, 12}));
  EXPECT_TRUE(editable);
  EXPECT_EQ(CertificateListTitle(1), "Aktualizace / Tisk zápočtového listu");
}

TEST_F(CertificateList, TheWindowOffersTheTablesItemsAndTheDateTurn) {
  WriteFile({11});
  int min_width = 0, help = -1;
  bool items_enabled = false;
  QStringList popup;
  Open(1, [&](TPotUPKovraRoluj& s) {
    min_width = s.MinFormWidth;
    help = s.Form->GetHelpContext();
    items_enabled = s.Form->MnUpravPolTab != nullptr && s.Form->MnUpravPolTab->isEnabled();
    for (QAction* a : s.Form->PopMemu->actions()) popup << a->text();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(min_width, 750);
  EXPECT_EQ(help, 50000);
  EXPECT_TRUE(items_enabled);
  ASSERT_FALSE(popup.isEmpty());
  EXPECT_EQ(popup.front(), QString::fromUtf8("Otoč datum"));
}

TEST_F(CertificateList, PrintChoices) {
  WriteFile({11, 12});
  struct Case {
    int choice;
    Ids printed;
    const char* warning;
  };
  // Choice 0 prints both records, choice 1 finds nothing marked and must warn without printing,
  // and choice 2 prints the current row alone.
  for (const Case& c : {Case{0, {11, 12}, nullptr}, Case{1, {}, kNoChosenCertificate}, Case{2, {11}, nullptr}}) {
    choice = c.choice;
    printed.clear();
    dialogs->clear();
    Open(0, [&](TPotUPKovraRoluj& s) { s.ExecuteAction(2); });
    ASSERT_TRUE(shown);
    EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Aktuální řádek", "Zatržené"}));
    EXPECT_EQ(offered_start, 2);  // nothing marked: the current row first
    if (c.warning) {
      EXPECT_TRUE(printed.empty()) << c.choice;
      EXPECT_TRUE(Said(c.warning)) << c.choice;
      continue;
    }
    ASSERT_EQ(printed.size(), 1u) << c.choice;
    Ids got = printed[0];
    if (c.choice == 0) std::sort(got.begin(), got.end());
    // Which employee stands on the current row depends on the screen's order, so only the count is
    // checked for this choice.
    if (c.choice == 2) EXPECT_EQ(got.size(), 1u);
    else EXPECT_EQ(got, c.printed);
    EXPECT_EQ(printed_mode, 0);
  }
}

TEST_F(CertificateList, ASavedEditMakesTheFileTheEditedOne) {
  WriteFile({11});
  int edited_id = 0;
  // Plays the edit form: it changes one text and writes the record through the screen's own
  // certificate store, the step that turns the generated file into the edited one.
  Openers().edit_certificate = [&](TPotUPKovraRoluj& s, pd::Type_PotUP_obj& r) {
    edited_id = r.EmployeeId();
    r.SetText(pd::kPupJob, "Skladník");
    ASSERT_TRUE(s.Certificates().WriteCertificate(r));
  };
  Open(0, [&](TPotUPKovraRoluj& s) { s.ExecuteAction(1); });
  ASSERT_TRUE(shown);
  EXPECT_EQ(edited_id, 11);
  EXPECT_FALSE(fs::exists(File("MZ_NUP.DTA")));
  ASSERT_TRUE(fs::exists(File("MZ_EUP.DTA")));
  // Later edits keep the edited file.
  std::string job;
  // This second form only reads. The job text it finds can come only from the edited file, because
  // the generated one is gone by now.
  Openers().edit_certificate = [&](TPotUPKovraRoluj&, pd::Type_PotUP_obj& r) { job = r.Text(pd::kPupJob); };
  Open(0, [&](TPotUPKovraRoluj& s) { s.ExecuteAction(1); });
  EXPECT_EQ(job, "Skladník");
  EXPECT_TRUE(fs::exists(File("MZ_EUP.DTA")));
}

// Another user holds the file for writing: in a multi-user installation the
// screen still opens, read-only, and the forms get no "Editovat".
TEST_F(CertificateList, AnotherUsersFileOpensReadOnly) {
  WriteFile({11});
  base::TGlobal global;
  global.MultiUser = true;
  base::TGlobal* previous = base::SetGlobal(&global);
  platform::SharedFile other;
  // Sharing for reading lets the screen load the rows but denies it write access. The handle stays
  // open until the test ends, so it covers the whole showing.
  ASSERT_EQ(other.open_existing(File("MZ_NUP.DTA"), platform::FileAccess::ReadWrite, platform::FileShare::Read),
            platform::OpenError::None);
  bool editable = true;
  int rows = 0;
  Open(0, [&](TPotUPKovraRoluj& s) {
    editable = s.EditAllowed();
    rows = s.Form->Stringgrid->RowCount() - 1;
  });
  // Put back before the assertions below, since a failed ASSERT leaves the test at once and the
  // context would keep pointing at a local object.
  base::SetGlobal(previous);
  ASSERT_TRUE(shown);
  EXPECT_EQ(rows, 1);
  EXPECT_FALSE(editable);
  EXPECT_TRUE(Said("S údaji pravděpodobně pracuje jiný uživatel, zpřístupníme Vám je pouze k nahlížení\r"
                   "Pokud chcete údaje editovat, zavřete formulář a zkuste za chvíli znovu"));
}

}  // namespace
}  // namespace pel::reports::leavercertforms
