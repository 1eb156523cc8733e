// The JMHZ report list screen opened as table form 221 over a written
// report file: the title, the rows with the master data, the summary row
// with ID 0, the chosen rows handed to the export menu while the screen is
// open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <utility>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "core/text/utf8.h"
#include "filings/jmhz/creation/JmhzGuidRegister.h"
#include "filings/jmhz/creation/JmhzLock.h"
#include "filings/jmhz/screens/JmhzExportRun.h"
#include "filings/jmhz/screens/forms/JmhzReportListScreen.h"
#include "filings/jmhz/writer/tests/jmhz_writer_fixture.h"
#include "filings/records/JmhzFile.h"
#include "filings/records/JmhzReportList.h"
#include "mainwindow/frames/ButtonFrames.h"
#include "mainwindow/frames/ListFrames.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/tests/qt_test_app.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

namespace pel::filings::jmhz::screens {
namespace {

namespace fx = writer::fixture;

// Opens forms 220 and 221 through the registered table form openers over a small report file and
// checks the grid, the written files and the recorded dialogs. The forms block while a list is
// open, so a zero-delay timer queued beforehand runs the test's body inside the list and then
// closes it. Editors, selection dialogs and status queries are replaced through
// TJmhzScreenOpeners, which has to be filled before the action that asks for them. Most facts are
// gathered while the list is open and asserted after it has closed.
class JmhzReportList : public testsupport::ReportCompanyTest {
 protected:
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    // Only employee 11 gets a master record; the report also holds 99, which gives the tests a row
    // without master data.
    period.WriteMaster({{.id = 11, .oscis = 55, .name = "NOVÁK JAN", .pracpomer = 1}});
    tableview::ClearTableFormOpeners();
    RegisterJmhzReportScreen();
  }
  void TearDown() override {
    // The openers hold lambdas that refer to local variables of the finished test, so they must be
    // gone before another test opens a list.
    base::CurrentAppContext().ClearLayerOpeners();
    tableview::ClearTableFormOpeners();
    ReportCompanyTest::TearDown();
  }

  // Returns the live set of the current context by reference, so assigning a member is enough for
  // the screen to find it.
  static TJmhzScreenOpeners& Openers() { return base::CurrentAppContext().LayerOpeners<TJmhzScreenOpeners>(); }

  // The header, then a record of employee 11 and one of 99, who is not in
  // the master file.
  static void WriteReport() {
    const auto len = static_cast<std::size_t>(kJmhzFileRecordLength);
    // The file is three slots of equal length: the header at 0, employee 11 at one length and 99
    // at two. The slots start zeroed, and the copied size is capped at the slot so a record cannot
    // run into the next one.
    std::vector<std::uint8_t> bytes(3 * len, 0);
    const TParJMHZHlasRec header = fx::RegularHeader();
    std::memcpy(bytes.data(), header.Bytes().data(), std::min(len, header.Bytes().size()));
    int n = 1;
    for (std::int32_t id : {11, 99}) {
      TJMHZHlasRec r = fx::OrdinaryEmployee(id);
      // The written name carries the ID, so a row without a master record can be seen to take its
      // name from the report itself, as "Zapsaný99".
      r.SetText("10053", core::FromUtf8(core::CodeTable::Windows1250, "Zapsaný" + std::to_string(id)));
      std::memcpy(bytes.data() + n * len, r.Bytes().data(), std::min(len, r.Bytes().size()));
      ++n;
    }
    payrolldata::test::write_bytes_making_folder(base::StartParams().GetJmhzTabFilePath(), bytes);
  }

  void Open(const std::function<void(TJMHZHlasKovraRoluj&)>& during, bool read_only = false) {
    shown = false;
    // When the form refuses to open a list, no event loop may have run and this timer can still be
    // waiting after the call returns. Tests that expect a refusal therefore process the events
    // themselves.
    QTimer::singleShot(0, [&] {
      TJMHZHlasKovraRoluj* s = JmhzReportScreen();
      // Leaving here keeps shown false, which is how a test learns that its body never ran; hence
      // the ASSERT_TRUE(shown) after Open.
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      // Closing ends the modal loop; without it the opener call below would not return.
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kJmhzReportForm;
    call.table_code = "W222T";
    call.read_only = read_only;
    (void)(*tableview::TableFormOpener(kJmhzReportForm))(call);
  }

  static std::string Cell(TJMHZHlasKovraRoluj& s, const char* ident, int row) {
    // The grid has one column ahead of the declared ones, so the declared index is shifted by one.
    // Row 0 is the header, and data rows start at 1.
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  // Finds the row by the employee ID shown in the grid, because the display order is not fixed by
  // the order in the file. A row hidden by the ticked filter is not found and gives -1.
  static int RowOf(TJMHZHlasKovraRoluj& s, const std::string& id) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, "Y1e", r) == id) return r;
    return -1;
  }
  // The owner registered for the GUID in the saved register, 0 when none.
  static std::int32_t SavedOwnerOf(const std::string& guid) {
    // Loads the register anew from disk, so an entry that the open screen holds only in memory
    // does not count.
    payrolldata::TExtObjectListPersCis reg(10);
    (void)reg.Load(nullptr);
    const std::string wanted = core::utf8_upper(guid);
    for (int i = 0; i < reg.Count(); ++i) {
      payrolldata::Type_Cis_obj* e = reg.RecordAt(i);
      // The owner stands in the digits above the last four of the entry's number: every number
      // from 110000 to 119999 gives 11.
      if (e != nullptr && core::utf8_upper(e->GetContent()).find(wanted) != std::string::npos)
        return e->GetNumber() / 10000;
    }
    return 0;
  }

  bool shown = false;
};

TEST_F(JmhzReportList, RowsShowTheMasterDataAndTheSummaryRowHasIdZero) {
  WriteReport();
  std::vector<std::vector<std::string>> rows;
  std::string title;
  Open([&](TJMHZHlasKovraRoluj& s) {
    title = s.Title();
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      rows.push_back({Cell(s, "Y1e", r), Cell(s, "Y1a", r), Cell(s, "Jmeno", r), Cell(s, "x3E80", r)});
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(title, "Aktualizace / Export / Tisk sestav JMHZ");
  // Two employee records and the summary row; the header record gets no row of its own apart from
  // that summary.
  ASSERT_EQ(rows.size(), 3u);
  const auto row = [&](const std::string& id) {
    for (const auto& r : rows)
      if (r[0] == id) return r;
    return std::vector<std::string>{};
  };
  EXPECT_EQ(row("11")[1], "55");
  EXPECT_EQ(row("11")[3], "Řádné");
  EXPECT_EQ(row("99")[1], "") << "no master record";
  EXPECT_EQ(row("99")[2], "Zapsaný99");
  EXPECT_EQ(row("0")[2], "Údaje o podání(Souhrn/Pvpoj/Firma)");
  // Both the screen pointer and the export hook must be empty after the close, since the rows they
  // would hand out are gone.
  EXPECT_EQ(JmhzReportScreen(), nullptr) << "closed";
  EXPECT_FALSE(static_cast<bool>(CurrentJmhzScreenExportData())) << "the export hook goes with the screen";
}

TEST_F(JmhzReportList, TheOpenScreenHandsItsChosenRowsToTheExport) {
  WriteReport();
  int all = -1;
  int correction = -1;
  bool hooked = false;
  Open([&](TJMHZHlasKovraRoluj& s) {
    hooked = static_cast<bool>(CurrentJmhzScreenExportData());
    // The chosen list lives only as long as this if statement. The check on the next line thus
    // sees the report list after the choice has been released, with its index back at -1.
    if (auto chosen = CurrentJmhzScreenExportData()(0)) all = chosen->CurrentCount();
    EXPECT_EQ(s.Reports().PrectiIndexOL(), -1) << "the list has its index back";
    // The start value -1 tells "no list returned" from "an empty list returned"; the expected 0 is
    // the latter.
    if (auto chosen = CurrentJmhzScreenExportData()(14)) correction = chosen->CurrentCount();
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(hooked);
  EXPECT_EQ(all, 3) << "the summary row's 0 takes the record without a master too";
  EXPECT_EQ(correction, 0);
}

TEST_F(JmhzReportList, TheEditActionsOpenTheEditorOfTheRowAndKeepTheGuidHistory) {
  WriteReport();
  std::vector<std::string> opened;
  std::vector<std::string> employee_rows;
  // Each editor records the GUID of the case; only some say the history changed.
  std::string guid;
  // Both guid and tell_changed are captured by reference, so the two editors follow the case being
  // run without being assigned again.
  bool tell_changed = false;
  Openers().open_employee_editor = [&](const TJmhzEditorCall& call, std::int32_t id,
                                                std::vector<std::string> rows, bool& saved, bool& changed) {
    opened.push_back("employee " + std::to_string(id));
    employee_rows = std::move(rows);
    EXPECT_NE(call.List, nullptr);
    call.RecordGuid(id, 3, guid, "O");
    // The employee editor reports no save even when it reports a changed history. The register
    // must then still be written, which shows that the two answers are handled apart.
    saved = false;
    changed = tell_changed;
  };
  Openers().open_submission_editor = [&](const TJmhzEditorCall& call, bool& saved, bool& changed) {
    opened.push_back("submission");
    call.RecordGuid(jmhzcreation::kSubmissionOwnerId, 3, guid, "R");
    saved = true;
    changed = tell_changed;
  };
  struct Case {
    const char* row_id;
    int action;
    const char* opens;
    const char* guid;
    bool changed;
    std::int32_t saved_owner;  // whom the saved register names for the GUID
  };
  // The fourth case opens the submission editor from an employee's row, because action 5 ignores
  // the row. In the fifth the GUID is recorded but the change is not reported, so nothing reaches
  // the disk and the owner is 0. In the last, action 3 opens no editor at all, so its GUID is
  // never recorded.
  const std::vector<Case> cases{
      {"11", 1, "employee 11", "aaaaaaaa-0000-4000-8000-000000000011", true, 11},
      {"99", 1, "employee 99", "aaaaaaaa-0000-4000-8000-000000000099", true, 99},
      {"0", 1, "submission", "bbbbbbbb-0000-4000-8000-000000000001", true, jmhzcreation::kSubmissionOwnerId},
      {"11", 5, "submission", "bbbbbbbb-0000-4000-8000-000000000002", true, jmhzcreation::kSubmissionOwnerId},
      {"11", 1, "employee 11", "cccccccc-0000-4000-8000-000000000011", false, 0},
      {"11", 3, "", "dddddddd-0000-4000-8000-000000000011", true, 0},
  };
  std::vector<std::int32_t> owners;
  std::size_t row_count = 0;
  Open([&](TJMHZHlasKovraRoluj& s) {
    row_count = static_cast<std::size_t>(s.Form->Stringgrid->RowCount() - 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.row_id) + " action " + std::to_string(c.action));
      opened.clear();
      guid = c.guid;
      tell_changed = c.changed;
      const int row = RowOf(s, c.row_id);
      ASSERT_GT(row, 0);
      s.Form->Stringgrid->SetRow(row);
      s.ExecuteAction(c.action);
      EXPECT_EQ(opened, *c.opens ? std::vector<std::string>{c.opens} : std::vector<std::string>{});
      // Read right after the action, while the list is still open, so the save must come from the
      // action and not from the close.
      owners.push_back(SavedOwnerOf(c.guid));
    }
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(owners.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(owners[i], cases[i].saved_owner) << cases[i].guid;
  // The editor moves through the list positions of the grid rows (the header row's first).
  ASSERT_EQ(employee_rows.size(), row_count + 1);
  // Three data rows give four entries; the first belongs to the header row and is dropped. The
  // rest are sorted because only the set of positions matters here, not the display order.
  std::vector<std::string> positions(employee_rows.begin() + 1, employee_rows.end());
  std::sort(positions.begin(), positions.end());
  EXPECT_EQ(positions, (std::vector<std::string>{"0", "1", "2"}));
  EXPECT_EQ(dialogs->texts(), "");
}

// The selection frame's two buttons edit the current employee's form and
// the submission; its print and cancel buttons are not offered here.
TEST_F(JmhzReportList, TheSelectionFrameEditsTheEmployeesFormOrTheSubmission) {
  // The frames have to be registered before the list opens, because the buttons looked up below
  // belong to them.
  mainwindow::RegisterListFrames();
  WriteReport();
  std::vector<std::string> opened;
  Openers().open_employee_editor = [&](const TJmhzEditorCall&, std::int32_t id, std::vector<std::string>, bool& saved,
                                       bool& changed) {
    opened.push_back("employee " + std::to_string(id));
    saved = changed = false;
  };
  Openers().open_submission_editor = [&](const TJmhzEditorCall&, bool& saved, bool& changed) {
    opened.push_back("submission");
    saved = changed = false;
  };
  struct Seen {
    std::string text, hint;
    bool shown = false;
  };
  std::map<std::string, Seen> seen;
  Open([&](TJMHZHlasKovraRoluj& s) {
    // The test reads isHidden, which tells whether a button was hidden on purpose. The two buttons
    // not offered still exist, so four entries are expected in seen.
    for (const char* name : {"BtPrevzit1", "BtnVarSymb", "BtSes3", "BtZrus2"})
      if (auto* b = s.Form->findChild<QPushButton*>(QString::fromLatin1(name)))
        seen[name] = {b->text().toStdString(), b->toolTip().toStdString(), !b->isHidden()};
    // The first button edits the current row, so the row is set before the click. The second opens
    // the submission although the current row is still employee 11.
    s.Form->Stringgrid->SetRow(RowOf(s, "11"));
    if (auto* b = s.Form->findChild<QPushButton*>(QStringLiteral("BtPrevzit1"))) QTest::mouseClick(b, Qt::LeftButton);
    if (auto* b = s.Form->findChild<QPushButton*>(QStringLiteral("BtnVarSymb"))) QTest::mouseClick(b, Qt::LeftButton);
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen["BtPrevzit1"].text, "Aktualizace údajů formulářů zaměstnanců");
  EXPECT_TRUE(seen["BtPrevzit1"].shown);
  EXPECT_EQ(seen["BtnVarSymb"].text, "Aktualizace údajů podání (Souhrn/Pvpoj/Firma)");
  EXPECT_EQ(seen["BtnVarSymb"].hint, "Aktualizace údajů podání(Souhrn/Pvpoj/Firma)");
  EXPECT_TRUE(seen["BtnVarSymb"].shown);
  EXPECT_FALSE(seen["BtSes3"].shown);
  EXPECT_FALSE(seen["BtZrus2"].shown);
  EXPECT_EQ(opened, (std::vector<std::string>{"employee 11", "submission"})) << dialogs->texts();
}

TEST_F(JmhzReportList, TheFrameButtonsSendTheQueriesAndFileAndShowTheAnswers) {
  namespace fs = std::filesystem;
  mainwindow::RegisterButtonFrames();
  WriteReport();
  params::TParam& company = *params::CompanyParamsOrNull();
  const int month = company.GetMonth();
  const int year = company.GetYear();
  const std::string dzmh = base::StartParams().GetDzmhDir();
  const std::string month_dir = JmhzResultsFolder(dzmh, year, month);
  // One answer named by its period, one known by its month and year only,
  // one of another month, which stays where it is.
  fs::create_directories(dzmh);
  const auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dzmh + name) << text; };
  // The body of this answer says nothing about a period, so only the file name can place it. The
  // next one has a neutral name and is placed by its content, whose tags carry a namespace prefix.
  write("odpoved(" + std::to_string(month) + "_" + std::to_string(year) + ").xml", "<a/>");
  write("odpoved_obsah.xml", "<ns0:x><ns0:mesic>" + std::to_string(month) + "</ns0:mesic><ns0:rok>" +
                                 std::to_string(year) + "</ns0:rok></ns0:x>");
  // Gives a different month within 1 to 12: 6 becomes 7 and 12 becomes 1. The year stays the same,
  // so the month alone keeps that answer out.
  const int other = month % 12 + 1;
  write("jina.xml", "<x><mesic>" + std::to_string(other) + "</mesic><rok>" + std::to_string(year) + "</rok></x>");

  auto viewer_owned = std::make_unique<core::RecordingProtocolViewer>();
  // The reference is taken before the pointer is moved into the scope, which then owns the viewer
  // until the end of the test.
  core::RecordingProtocolViewer& viewer = *viewer_owned;
  core::ScopedProtocolViewer viewer_scope(std::move(viewer_owned));
  std::vector<std::string> calls;
  std::string header_guid;
  std::vector<std::string> in_folder;
  Openers().query_by_id = [&](const std::string& guid) { calls.push_back("by id " + guid); };
  Openers().query_by_period = [&] { calls.push_back("by period"); };
  Openers().show_documents = [&](QWidget*, const std::string& folder, const std::string& caption,
                                           const dzmh::TJmhzAnswerContext* context) {
    calls.push_back("browse " + folder + " " + caption);
    // The folder is listed at the moment the browser is asked for, so the answers must have been
    // filed before it opens.
    for (const auto& e : fs::directory_iterator(folder)) in_folder.push_back(e.path().filename().string());
    std::sort(in_folder.begin(), in_folder.end());
    EXPECT_TRUE(context != nullptr && context->form_guids != nullptr && context->employee_name);
    if (context != nullptr && context->employee_name) {
      // The name lookup is answered from the master data: 11 has a record, while 99 gives no value
      // although it is in the report.
      EXPECT_TRUE(context->employee_name(11).has_value()) << "the screen's employees name the forms";
      EXPECT_FALSE(context->employee_name(99).has_value());
    }
  };
  Open([&](TJMHZHlasKovraRoluj& s) {
    header_guid = core::TrimSpaces(s.Reports().ParHlas()->Record().Text("3E8"));
    for (const char* name : {"BtNacistNove", "BtImportNesch", "BtTabNotif"}) {
      auto* button = s.Form->findChild<QPushButton*>(QString::fromLatin1(name));
      // A failed assertion leaves only this lambda; Open still closes the list afterwards, so the
      // test cannot hang.
      ASSERT_NE(button, nullptr) << name;
      button->click();
    }
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(header_guid.empty()) << "the header names its submission";
  // The buttons are clicked in a fixed order, so the comparison covers order and count too: one
  // call for each, with the GUID trimmed as it was read from the header.
  EXPECT_EQ(calls, (std::vector<std::string>{"by id " + header_guid, "by period",
                                             "browse " + month_dir + " Výsledky JMHZ podání"}));
  EXPECT_EQ(in_folder, (std::vector<std::string>{"odpoved(" + std::to_string(month) + "_" + std::to_string(year) +
                                                     ").xml",
                                                 "odpoved_obsah.xml"}));
  EXPECT_TRUE(fs::exists(dzmh + "jina.xml")) << "another month's answer stays";
  ASSERT_EQ(viewer.shown.size(), 1u) << "one protocol of the filing";
  std::string lines;
  for (const auto& l : viewer.shown[0].lines) lines += l.Text + "\n";
  EXPECT_NE(lines.find("Zahájen import výsledků podání do mezd."), std::string::npos) << lines;
}

TEST_F(JmhzReportList, WithoutAReportTheListOffersTheCreationAfterTheComputation) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    int form;
    bool computed;
    std::optional<platform::Answer> answer;  // to the offer of the creation
    bool created;                            // what the creation answers
    bool asks_creation;
    bool opens;
    const char* message;  // part of what the user is told
  };
  const std::vector<Case> cases{
      {"offer accepted", kJmhzReportForm, true, platform::Answer::Yes, true, true, true, "Chcete jej vytvořit ?"},
      {"offer declined", kJmhzReportForm, true, platform::Answer::No, true, false, false, "Chcete jej vytvořit ?"},
      {"not computed", kJmhzReportForm, false, std::nullopt, true, false, false, kJmhzNotComputed},
      {"creation form", kJmhzCreationForm, true, std::nullopt, true, true, true, ""},
      {"creation failed", kJmhzCreationForm, true, std::nullopt, false, true, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Earlier cases may have written the report, and each case must start without one; otherwise
    // form 221 would open the list directly.
    fs::remove(base::StartParams().GetJmhzTabFilePath());
    dialogs->clear();
    // The computation date puts the period in state OUT.
    ASSERT_TRUE(params::CompanyParamsOrNull()->SetItemByKey("P023", c.computed ? "20261130" : "0"));
    ASSERT_EQ(params::CompanyParamsOrNull()->IsStateOut(), c.computed);
    // An answer is queued only for the cases that ask, so the table also shows where no question
    // is expected.
    if (c.answer) dialogs->queue_answer(*c.answer);
    bool asked = false;
    bool locked_during = false;
    Openers().create_report = [&] {
      asked = true;
      // The creation runs under the lock the form took.
      locked_during = static_cast<bool>(jmhzcreation::JmhzLockHolder());
      // The run writes the report just when it claims success, which gives the list a file to
      // open. In the failed case the answer false must keep the list closed.
      if (c.created) WriteReport();
      return c.created;
    };
    shown = false;
    QTimer::singleShot(0, [&] {
      if (TJMHZHlasKovraRoluj* s = JmhzReportScreen(); s != nullptr && s->Form) {
        shown = true;
        s->Form->close();
      }
    });
    tableview::TTableFormCall call;
    call.form = c.form;
    call.table_code = c.form == kJmhzReportForm ? "W222T" : "";
    EXPECT_FALSE((*tableview::TableFormOpener(c.form))(call));
    // The waiting timer refers to variables of this loop pass, so it has to run before they go out
    // of scope.
    if (!shown) QApplication::processEvents();  // the timer of a list never opened
    EXPECT_EQ(asked, c.asks_creation);
    // One comparison covers both sides: where the creation ran the lock was held, and where it did
    // not run the flag kept its false.
    EXPECT_EQ(locked_during, asked);
    EXPECT_EQ(shown, c.opens);
    // For the creation form the expected text is empty, which is found in any string, so those two
    // cases place no demand on the dialogs.
    EXPECT_NE(dialogs->texts().find(c.message), std::string::npos) << dialogs->texts();
    EXPECT_FALSE(static_cast<bool>(jmhzcreation::JmhzLockHolder())) << "the lock goes with the form";
  }
}

TEST_F(JmhzReportList, AReportLockedByAnotherUserIsNotOpened) {
  WriteReport();
  std::unique_ptr<platform::SharedFile> other;
  bool created = false;
  // The lock is taken through a separate handle in the period's folder and held in a local until
  // the test ends, so the form meets it as held by someone else.
  ASSERT_TRUE(jmhzcreation::AcquireJmhzLock(other, base::StartParams().GetPeriodTabDir(false),
                                            jmhzcreation::kJmhzLockName, created));
  Open(nullptr);
  EXPECT_FALSE(shown);
  EXPECT_NE(dialogs->texts().find(jmhzcreation::kJmhzLockedMessage), std::string::npos) << dialogs->texts();
  // Lets a timer left over from the refused opening run now, while no list is open, instead of
  // inside a later test's list.
  QApplication::processEvents();
}

TEST_F(JmhzReportList, TypeAndGuidChangesOfTheCurrentRowAreWrittenAndRegistered) {
  WriteReport();
  std::vector<int> choices;  // answers of the selection dialogs, in turn
  Openers().choose = [&](const std::vector<std::string>&, int, const std::string&) {
    // With the answers used up the dialog counts as cancelled, so an unexpected further question
    // stops the action instead of repeating an old choice.
    if (choices.empty()) return 0;
    const int c = choices.front();
    choices.erase(choices.begin());
    return c;
  };
  // Opens the list afresh for every reading, so the values come from the written report and not
  // from the memory of the screen that changed them.
  const auto state = [&](std::string& type, std::string& guid, std::string& other_guid) {
    Open([&](TJMHZHlasKovraRoluj& s) {
      type = Cell(s, "x3E80", RowOf(s, "11"));
      guid = Cell(s, "2EE0", RowOf(s, "11"));
      other_guid = Cell(s, "2EE0", RowOf(s, "99"));
    });
  };
  std::string type0, guid0, other0;
  state(type0, guid0, other0);
  const auto act = [&](int action, std::vector<int> answers) {
    choices = std::move(answers);
    Open([&](TJMHZHlasKovraRoluj& s) {
      s.Form->Stringgrid->SetRow(RowOf(s, "11"));
      s.ExecuteAction(action);
    });
  };
  // Cancelled at the type, then at the scope: nothing changes.
  act(2, {0});
  // Choices count from 1 and 0 cancels. Here 3 picks a form type and 0 then cancels the scope, so
  // the type chosen first must not be applied.
  act(2, {3, 0});
  std::string type, guid, other;
  state(type, guid, other);
  EXPECT_EQ(type, type0);
  // Storno for the current row.
  act(2, {3, 3});
  state(type, guid, other);
  EXPECT_NE(type, type0);
  EXPECT_EQ(type, JmhzFormTypeText("S"));
  EXPECT_EQ(guid, guid0) << "a type change keeps the GUID";
  // New GUIDs only after a yes.
  dialogs->queue_answer(platform::Answer::No);
  // This action asks for no type; its single 3 is the scope, the current row. The queued No must
  // leave the GUID as it was.
  act(6, {3});
  state(type, guid, other);
  EXPECT_EQ(guid, guid0);
  dialogs->queue_answer(platform::Answer::Yes);
  act(6, {3});
  state(type, guid, other);
  EXPECT_NE(guid, guid0);
  EXPECT_FALSE(guid.empty());
  EXPECT_EQ(other, other0) << "only the current row";
  // The grid proves the change in the report, and this proves the separate write to the register
  // under the employee's ID.
  EXPECT_EQ(SavedOwnerOf(guid), 11) << "the new GUID is in the history";
}

// The frame's "Stornování/ Zrušení storna" turns over the cancellation mark
// of the current row; over marked rows the first one decides for all. The
// list shows the marks in "ZRUŠ".
TEST_F(JmhzReportList, TheCancelButtonTurnsOverTheMarksOfTheChosenRecords) {
  mainwindow::RegisterButtonFrames();
  WriteReport();
  using V = std::vector<std::string>;
  std::vector<V> seen;
  bool visible = false;
  bool eleven_first = false;
  Open([&](TJMHZHlasKovraRoluj& s) {
    auto* button = s.Form->findChild<QPushButton*>(QStringLiteral("BtStono"));
    ASSERT_NE(button, nullptr);
    visible = !button->isHidden();
    // The display order decides which of two marked rows is the first, so it is noted here and the
    // last expectation depends on it.
    eleven_first = RowOf(s, "11") < RowOf(s, "99");
    const auto click = [&](const V& marked, const std::string& current) {
      // Marks stay on the rows after a click, so each step clears them all before setting its own.
      // With none marked, the button acts on the current row.
      for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) (void)s.Form->Stringgrid->MarkRow(r, 0);
      for (const std::string& id : marked) (void)s.Form->Stringgrid->MarkRow(RowOf(s, id), 1);
      if (!current.empty()) s.Form->Stringgrid->SetRow(RowOf(s, current));
      button->click();
      seen.push_back({Cell(s, "xZrus", RowOf(s, "11")), Cell(s, "xZrus", RowOf(s, "99"))});
    };
    click({}, "11");
    click({}, "11");
    click({"11", "99"}, "");
    click({}, "99");
    click({"11", "99"}, "");  // one of the two marked: the first row decides
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(visible);
  // The third click marks both, as the first row had no mark. The fourth removes it from 99 alone.
  // For the fifth, 11 has the mark and 99 has not: if 11 comes first both are cleared, if 99 comes
  // first both are set.
  const std::vector<V> expected = {
      {"ZRUŠ", ""}, {"", ""}, {"ZRUŠ", "ZRUŠ"}, {"ZRUŠ", ""}, eleven_first ? V{"", ""} : V{"ZRUŠ", "ZRUŠ"}};
  EXPECT_EQ(seen, expected) << dialogs->texts();
  // Read only, the list offers no mark.
  visible = true;
  // The flag is set to true beforehand, so the check passes only if the button is found and is
  // hidden; a button that was not found would leave it true.
  Open(
      [&](TJMHZHlasKovraRoluj& s) {
        if (auto* button = s.Form->findChild<QPushButton*>(QStringLiteral("BtStono"))) visible = !button->isHidden();
      },
      true);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(visible);
}

// The frame's box keeps only the rows whose "Id Zam." is ticked; the
// export and the actions then take no hidden row, not even for "Všechny".
TEST_F(JmhzReportList, OnlyTickedRowsAreShownAndTakenByTheExportAndTheActions) {
  mainwindow::RegisterButtonFrames();
  WriteReport();
  // Every selection answers 1, which is "Všechny" for the scope of the GUID action, the widest
  // choice it can be given.
  Openers().choose = [](const std::vector<std::string>&, int, const std::string&) { return 1; };
  const auto ids = [](TJMHZHlasKovraRoluj& s) {
    std::vector<std::string> v;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) v.push_back(Cell(s, "Y1e", r));
    std::sort(v.begin(), v.end());
    return v;
  };
  bool box_shown = false;
  std::vector<std::string> ticked_only, all_again;
  int exported_all = -1;
  int exported_ticked = -1;
  std::string guid11, guid99, guid0, new11, new99, new0;
  dialogs->queue_answer(platform::Answer::Yes);
  Open([&](TJMHZHlasKovraRoluj& s) {
    // The GUIDs are read before the filter is switched on, because a hidden row has no grid row to
    // read from.
    guid11 = Cell(s, "2EE0", RowOf(s, "11"));
    guid99 = Cell(s, "2EE0", RowOf(s, "99"));
    guid0 = Cell(s, "2EE0", RowOf(s, "0"));
    auto* box = s.Form->findChild<QCheckBox*>(QStringLiteral("ChbZobrZaskrtnute"));
    ASSERT_NE(box, nullptr);
    box_shown = !box->isHidden();
    s.Form->SetCheckMark(RowOf(s, "11"));
    // The tick has to be set before this click, since the filter keeps the rows ticked at that
    // moment.
    box->click();
    ticked_only = ids(s);
    // Code 0 stands for all rows and gives 3 without the filter; here it must give 1, the same as
    // code 3 for the ticked rows.
    if (auto chosen = CurrentJmhzScreenExportData()(0)) exported_all = chosen->CurrentCount();
    if (auto chosen = CurrentJmhzScreenExportData()(3)) exported_ticked = chosen->CurrentCount();
    s.ExecuteAction(6);  // new GUIDs for "Všechny"
    // The second click brings the hidden rows back. Without it, the rows of 99 and the summary
    // could not be found below.
    box->click();
    all_again = ids(s);
    new11 = Cell(s, "2EE0", RowOf(s, "11"));
    new99 = Cell(s, "2EE0", RowOf(s, "99"));
    new0 = Cell(s, "2EE0", RowOf(s, "0"));
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(box_shown);
  EXPECT_EQ(ticked_only, (std::vector<std::string>{"11"}));
  EXPECT_EQ(all_again, (std::vector<std::string>{"0", "11", "99"}));
  EXPECT_EQ(exported_all, 1) << "the hidden summary row must not pull in the record without a master";
  EXPECT_EQ(exported_ticked, 1);
  EXPECT_NE(new11, guid11);
  EXPECT_EQ(new99, guid99);
  EXPECT_EQ(new0, guid0);
}

// The writer names a refused form by its employee ID; on this screen the
// ID is the row's first column and the personal number (55 for employee
// 11) the second, so only the ID may pick the row.
TEST_F(JmhzReportList, TheRowOfARefusedFormIsMarkedByItsEmployeeId) {
  WriteReport();
  samples::TempDir out;
  fx::FakeCatalogue catalogue;
  TJmhzExportBindings b;
  // The hook is looked up at each call and not when the bindings are made, because it exists only
  // while the list is open.
  b.export_data = [](int code) { return CurrentJmhzScreenExportData()(code); };
  b.ask_output_file = [&](std::string&, std::string& folder, const std::string&) {
    folder = out.path();
    return true;
  };
  b.processing_year = [] { return 2026; };
  b.export_folder = [&] { return out.path(); };
  b.catalogue = &catalogue;
  b.blocks = writer::JmhzPersonBlockWriters(fx::FakeEldpCode);
  // The capture copies the original wage writer before the member is replaced, so the new one
  // calls the original and not itself. It throws for employee 11 only; the form of 99 goes through
  // the original.
  b.blocks->Mzda = [wage = b.blocks->Mzda](writer::TJMHZXml26& w, writer::TJmhzOut block) {
    if (w.EmployeeId() == 11) throw std::runtime_error("refused");
    wage(w, block);
  };
  std::vector<std::pair<std::string, bool>> marks;
  Open([&](TJMHZHlasKovraRoluj& s) {
    TJmhzExportRun run(std::move(b));
    run.Export(0);
    // The run has to be finished before the rows are marked, because the predicate asks it which
    // forms were refused. It receives the texts of a whole row, so it must pick the ID column
    // itself.
    s.Form->OznacRadkyFiltr([&](const std::vector<std::string>& row) { return run.IsRowInError(row); });
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) marks.emplace_back(Cell(s, "Y1e", r), s.Form->IsRowMarked(r));
  });
  ASSERT_TRUE(shown);
  std::sort(marks.begin(), marks.end());
  // Exactly one row is marked. Comparing the ID of the refused form, 11, with the personal number,
  // 55, would have marked none.
  EXPECT_EQ(marks, (std::vector<std::pair<std::string, bool>>{{"0", false}, {"11", true}, {"99", false}}));
}

// The channel "#KO" puts the warning in front and a run that is not normal puts one behind. The
// last case meets both conditions but has no records, which leaves the plain title.
TEST(JmhzReportListTitle, TheTitleWarnsOutsideTheMainDataAndBranch) {
  EXPECT_EQ(JmhzReportScreenTitle("#KO", true, true), " Pozor - vytvořeno mimo hlavní data - " + std::string(kJmhzScreenTitle));
  EXPECT_EQ(JmhzReportScreenTitle("", false, true),
            std::string(kJmhzScreenTitle) + " [ !!! Pozor - nejste v hlavní větvi programu !!!]");
  EXPECT_EQ(JmhzReportScreenTitle("#KO", false, false), kJmhzScreenTitle) << "no records: the plain title";
}

}  // namespace
}  // namespace pel::filings::jmhz::screens
