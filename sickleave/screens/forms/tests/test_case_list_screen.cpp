// The 2025 sick-leave case list offscreen over a written notice file: the
// rows and their texts, the tabs, the automatic-download box with its
// timer, the rights of the editing buttons, the reload of new notices, the
// export of sick days into the month's deviations, and the opening loop of
// table form 215.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/frames/ButtonFrames.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "master/pers/TPersStream.h"
#include "master/pers/Type_Pers_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/screens/forms/SickLeaveCaseList.h"
#include "tableview/engine/TableFormOpeners.h"
#include "tableview/engine/U_WTIF.h"
#include "tableview/forms/WLForm.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "ui/dialogs/U_Infotext.h"
#include "ui/tests/qt_test_app.h"
#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_STR.h"
#include "filings/cssz/registrations/export/OnzExportMenu.h"
#include "sickleave/records/CaseRegistration.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/screens/forms/tests/case_list_places.h"
#include "sickleave/xml/CaseListFilings.h"
#include "sickleave/xml/DpnNotificationFile.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::sickleave::screens {
namespace {

namespace fs = std::filesystem;
namespace d25 = dpn25;
using d25::test::notice;
using d25::test::packed_date;

// A start notice of Jiří Dvořák as the client hands it over, its employer
// and employment marked with the variable symbol given (none when empty).
std::string StartResponse(const std::string& id, std::string vs) {
  // The tests pass the company's own item P088 here, which may be padded. Trimming first makes a
  // symbol of blanks count as empty, so the checks below leave its elements out instead of writing
  // an empty one.
  vs = core::TrimSpaces(vs);
  // The symbol stands at two places of the response, under the employment as VariabilniSymbol and
  // under the employer as VS. Both are written or both left out by the same test, so a response
  // cannot contradict itself about its employer.
  const std::string employment =
      "<Zamestnani>" + (vs.empty() ? std::string() : "<VariabilniSymbol>" + vs + "</VariabilniSymbol>") +
      "<KodDruhuCinnosti>1</KodDruhuCinnosti><NazevDruhuCinnosti>Zaměstnanec</NazevDruhuCinnosti></Zamestnani>";
  // Apart from the notification ID and the symbol the response is fixed. The tests rely on two of
  // its values: the decision number 1234567-89, by which they look the case up, and the birth
  // number 8003121234, by which the import finds the employee. Change them here and in those tests
  // together.
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved xmlns=\"") + xml::kDzdpn20V2Namespace +
         "\"><Zamestnavatel>" + (vs.empty() ? std::string() : "<VS>" + vs + "</VS>") +
         "</Zamestnavatel><Notifikace><VznikDpnInfo><IdNotifikace>" + id + "</IdNotifikace>"
         "<CisloRozhodnuti>1234567-89</CisloRozhodnuti><DatumVznikuNotifikace>2026-12-02T10:30:00"
         "</DatumVznikuNotifikace><CasStazeni>2026-12-03T06:00:00</CasStazeni><IdPripadu>P-1</IdPripadu>"
         "<DatumNeschopenOd>2026-12-01</DatumNeschopenOd><Zamestnanec><Jmeno>Jiří</Jmeno><Prijmeni>Dvořák</Prijmeni>"
         "<RodneCislo>8003121234</RodneCislo><DatumNarozeni>1980-03-12</DatumNarozeni></Zamestnanec>" + employment +
         "<LekarVystavil><NazevPzs>Poliklinika Lesná</NazevPzs><JmenoLekare>MUDr. Nováková</JmenoLekare>"
         "<AdresaIcpe><Ulice>Halasovo nám.</Ulice><CisloPopisne>1</CisloPopisne><NazevObce>Brno</NazevObce>"
         "<PostovniSmerovaciCislo>63800</PostovniSmerovaciCislo><KodStatu>CZ</KodStatu></AdresaIcpe></LekarVystavil>"
         "<UpresneniNeschopnosti><KodDruhuNemoci>NEM</KodDruhuNemoci></UpresneniNeschopnosti>"
         "</VznikDpnInfo></Notifikace></DZDPNOdpoved>";
}

// A test writes its notice file, opens the list through Open and works with the live screen inside
// the callback. The list blocks until it is closed, so whatever is checked afterwards has to be
// copied out of the grid during the callback. The hooks replaced in SetUp stand in for the dialogs
// and the downloader and report into the members below.
class SickLeaveCaseListForm : public testsupport::ReportCompanyTest {
 protected:
  // The Qt application has to exist before the first widget is made, so it comes ahead of
  // everything else. The hooks come last; they capture this fixture and are taken out again in
  // TearDown.
  void SetUp() override {
    (void)qt_test_app();
    ReportCompanyTest::SetUp();
    mainwindow::RegisterButtonFrames();
    // The record ID and the personal number differ on purpose: notices link to an employee by ID
    // (11, 12), while the grid and the file export show the personal number (101, 102). A mix-up
    // of the two would show at once.
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"}, {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    root = period.data_dir() + "sick/";
    // This creates the sick-leave folder itself along with DZDPN25. Without it the streams in
    // WriteNotices would have no folder to write into, as opening a file creates none.
    fs::create_directories(root + "DZDPN25");
    places = test::DecemberPlaces(root);
    // DecemberPlaces leaves the notice file empty, so it has to be filled in before a list is
    // opened with these places.
    places.notice_file = root + "MZ_DPN25.DTA";
    // The lambda reads `choice` when the screen asks, not when it is installed, so a test can set
    // its answer inside the Open callback just before the click. The captions offered and the
    // preselected index are kept for checking.
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows =
        [this](const std::vector<std::string>& choices, int start) {
          offered = choices;
          offered_start = start;
          return choice;
        };
    // The access state is likewise read at each question, which lets one test go through several
    // states with the same hook.
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().edit_access_state = [this] { return access; };
    base::CurrentAppContext().LayerOpeners<mainwindow::TFrameOpeners>().signal_sick_leave_downloader =
        [this](int mode) { signalled.push_back(mode); };
  }
  // The replaced hooks hold a pointer to this fixture, so they must be gone before it is
  // destroyed; a later test calling them would reach a dead object. The table form openers are
  // cleared too, since some tests register the case list and the next one must be able to register
  // it again. The base class is torn down last, as it was set up before the hooks.
  void TearDown() override {
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows = choose_;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().edit_access_state = access_;
    base::CurrentAppContext().LayerOpeners<mainwindow::TFrameOpeners>() = {};
    tableview::ClearTableFormOpeners();
    // SetUp does not touch this hook, but the test of the failing import replaces it, so it is put
    // back here for every test.
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files = import_;
    ReportCompanyTest::TearDown();
  }
  // Case 7: a sickness of employee 11 from the 10th to the 14th; case 8:
  // a running sickness of employee 12 since November; case 9: a
  // maternity-like benefit (VPM) without an employee.
  void WriteNotices(const std::vector<d25::Type_Dpn_obj>& more = {}) {
    // The arguments used here are the decision number, the kind of notice (1 start, 3 end), the
    // notification ID and the case's internal ID. Records with the same internal ID form one row
    // of the list, so the four records below make three cases.
    d25::Type_Dpn_obj a = notice("A", 1, "100", 7);
    a.SetEmployeeId(11);
    a.SetIncapacityFrom(packed_date(10, 12, 2026));
    d25::Type_Dpn_obj a_end = notice("A", 3, "200", 7);
    a_end.SetEmployeeId(11);
    a_end.SetIncapacityFrom(packed_date(10, 12, 2026));
    // The end date is set through the record's fields, which take a full date, so the packed date
    // is converted first. The start date above has a setter that takes the packed form directly.
    a_end.Fields().set(d25::INCAPACITY_TO, core::WordToDate(packed_date(14, 12, 2026)));
    d25::Type_Dpn_obj b = notice("B", 1, "300", 8);
    b.SetEmployeeId(12);
    b.SetIncapacityFrom(packed_date(20, 11, 2026));
    // The sixth argument is the kind of benefit; 4 is what the list shows as VPM. No employee ID
    // is set, which later gives the personal number 0 in the grid and the refusal in the exports.
    d25::Type_Dpn_obj c = notice("C", 1, "400", 9, 0, 4);
    c.SetIncapacityFrom(packed_date(1, 12, 2026));
    // The order matters to callers: the filing tests read the first four records back by position
    // and take index 1 as the end of case 7. Extra records therefore go behind these four.
    std::vector<d25::Type_Dpn_obj> all = {a, a_end, b, c};
    all.insert(all.end(), more.begin(), more.end());
    // Opening the stream truncates the file, so a test may call this again to return to the plain
    // state after an earlier opening changed it. Both streams are temporaries and are flushed and
    // closed at the end of their statements, before a list reads the files.
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes(all);
    std::ofstream(root + "MZ_DPN25.LCK") << "";
  }
  // Runs one complete showing of the list: the timer is queued first, fires once the list's own
  // event loop runs, hands the screen to `during` and then closes the form, which lets
  // ShowSickLeaveCaseList return. A failed ASSERT inside `during` leaves just that callback, so
  // the form is still closed and the test does not hang.
  void Open(const std::function<void(TDPNKovraRoluj&)>& during) {
    shown = false;
    // The lambda holds references to the arguments and locals of Open. That works because
    // ShowSickLeaveCaseList does not return before the form is closed, and so not before the timer
    // has fired.
    QTimer::singleShot(0, [&] {
      // Without a screen or form `shown` stays false. That is why the tests assert `shown` after
      // Open: otherwise a callback that never ran would leave its checks unmade.
      TDPNKovraRoluj* s = SickLeaveCaseListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      if (during) during(*s);
      // The form is looked up again because a button clicked in `during` may already have closed
      // it, as the loading of new notices does when it asks for a reopening.
      if (s->Form) s->Form->close();
    });
    tableview::TExtTableIndexFilter filter;
    ShowSickLeaveCaseList("W195T", &filter, places);
    // Closing the screen also tells whether it asked to be opened again; the tests of new notices
    // read this from `reopen`.
    reopen = CloseSickLeaveCaseList();
  }
  // Finds the column by its identifier, so the tests do not depend on the column order. The grid
  // has one leading column before the list's own, hence the + 1, and row 0 holds the headings.
  static std::string Cell(TDPNKovraRoluj& s, const char* ident, int row) {
    return s.Form->Stringgrid->GetCells(s.ColumnIndexByName(ident) + 1, row);
  }
  // Searches the data rows, which start at 1, for the case's internal ID in the key column. It
  // gives -1 when the case is not shown, for example because the current tab leaves it out.
  static int RowOf(TDPNKovraRoluj& s, int id) {
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r)
      if (Cell(s, kCaseKeyColumn, r) == std::to_string(id)) return r;
    return -1;
  }
  // The IDs are sorted as texts, so the tests compare which cases are shown and not their order in
  // the grid. Text order puts "10" before "7", which is why an expectation with a new case begins
  // with "10".
  static std::vector<std::string> Ids(TDPNKovraRoluj& s) {
    std::vector<std::string> ids;
    for (int r = 1; r < s.Form->Stringgrid->RowCount(); ++r) ids.push_back(Cell(s, kCaseKeyColumn, r));
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool Said(const std::string& text) const { return dialogs->saw(text); }

  std::string root;
  CaseListPlaces places;
  // An index into the choices the screen offers: 0 all cases, 1 the marked ones, 2 the current
  // row, 3 the checked ones. The export menu's entry codes used further below follow the same
  // meaning for 0, 1 and 2.
  int choice = 0;
  // With 0 a case can be entered by hand; 8 refuses both that and a cancellation, 2 refuses a
  // cancellation, and 4 permits a cancellation but with a warning about the changed period.
  int access = 0;
  std::vector<std::string> offered;
  int offered_start = -1;
  std::vector<int> signalled;
  bool shown = false, reopen = false;

 private:
  // These three are initialised when the fixture is constructed, before SetUp installs the test
  // hooks, so they hold what was there before. Initialising them later would save the test's own
  // lambdas and leave them installed.
  const std::function<int(const std::vector<std::string>&, int)> choose_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().choose_rows;
  const std::function<int()> access_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().edit_access_state;
  const std::function<void(const CaseListPlaces&)> import_ =
      base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files;
};

TEST_F(SickLeaveCaseListForm, RowsShowTheirCases) {
  WriteNotices();
  std::vector<std::vector<std::string>> rows;
  std::string caption;
  Open([&](TDPNKovraRoluj& s) {
    for (int id : {7, 8, 9}) {
      const int r = RowOf(s, id);
      ASSERT_GT(r, 0) << id;
      rows.push_back({Cell(s, "2", r), Cell(s, "12316", r), Cell(s, "12319", r), Cell(s, "12401", r),
                      Cell(s, "14", r)});
    }
    caption = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("12334") + 1, 0);
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(reopen);
  // Case 7 has both dates, from its start and its end record; case 8 still runs and shows no end.
  // The start date of case 9 is taken from the result itself and so is not compared. "---" in the
  // fourth column is shown for the VPM case and not for the two sicknesses.
  const std::vector<std::vector<std::string>> expected = {
      {"101", "2026.12.10", "2026.12.14", "", "NEM"},
      {"102", "2026.11.20", "", "", "NEM"},
      {"0", rows[2][1], "", "---", "VPM"},
  };
  EXPECT_EQ(rows, expected);
  EXPECT_EQ(caption, "Obd.exp.");
}

// "Dat.reg." is the earliest download of a case's start, durations, end and
// changes of the benefits other than sickness; the current state and the
// attachment do not count, nor does a sickness case, and a case never
// downloaded shows nothing.
TEST_F(SickLeaveCaseListForm, TheRegistrationDateIsTheEarliestDownloadOfTheOtherBenefitsNotices) {
  // Takes the notice by value and returns the changed copy, so each entry of the list below can be
  // built and dated in one expression. Day and month are given; the year is 2026 throughout.
  const auto downloaded = [](d25::Type_Dpn_obj n, int day, int month) {
    n.Fields().set(d25::DOWNLOADED, core::WordToDate(packed_date(day, month, 2026)));
    return n;
  };
  // The second argument of `notice` decides whether a date counts: 1 start, 2 duration, 3 end and
  // 5 change do, 4 is the attachment and does not. The sixth is the kind of benefit, and where it
  // is absent the case is a sickness.
  const std::vector<d25::Type_Dpn_obj> more = {
      // Sickness (case 7): its download dates are not the registration's.
      downloaded(notice("A", 2, "150", 7, packed_date(12, 12, 2026)), 2, 12),
      // The VPM case 9: a change and a duration downloaded, the earlier wins;
      // its attachment, downloaded earlier still, does not count.
      downloaded(notice("C", 5, "410", 9, 0, 4), 3, 12),
      downloaded(notice("C", 2, "420", 9, packed_date(6, 12, 2026), 4), 6, 12),
      downloaded(notice("C", 4, "430", 9, 0, 4), 1, 11),
      // A long-term care case 10 (DLO) with a start and an end downloaded.
      downloaded(notice("D", 1, "500", 10, 0, 6), 20, 11),
      downloaded(notice("D", 3, "510", 10, 0, 6), 15, 11),
      // A care case 11 (OSE) never downloaded.
      notice("E", 1, "600", 11, 0, 2),
  };
  WriteNotices(more);
  std::vector<std::string> shown_dates;
  std::string caption;
  Open([&](TDPNKovraRoluj& s) {
    for (int id : {7, 9, 10, 11}) {
      const int r = RowOf(s, id);
      ASSERT_GT(r, 0) << id;
      shown_dates.push_back(Cell(s, "17", r));
    }
    caption = s.Form->Stringgrid->GetCells(s.ColumnIndexByName("17") + 1, 0);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(caption, "Dat.reg.");
  // Case 7 was downloaded on 2 December but is a sickness, so it shows nothing. Case 9 has 3 and 6
  // December to choose from, its attachment of 1 November being left out, and gives 2026.12.03.
  // Case 10 has 20 November for the start and 15 November for the end and gives the latter. Case
  // 11 has no date.
  EXPECT_EQ(shown_dates, (std::vector<std::string>{"", "2026.12.03", "2026.11.15", ""}));
}

TEST_F(SickLeaveCaseListForm, TabsKeepTheirCases) {
  WriteNotices();
  std::vector<std::vector<std::string>> seen;
  Open([&](TDPNKovraRoluj& s) {
    auto* frame = s.Frame();
    ASSERT_NE(frame, nullptr);
    // Tab 0 comes last so that its full list is reached by a real switch from tab 6. Qt reports a
    // tab change just when the index differs, so setting the tab that is already current would
    // filter nothing anew.
    for (int tab : {1, 2, 6, 0}) {
      frame->PageControlObdobi->setCurrentIndex(tab);
      seen.push_back(Ids(s));
    }
  });
  ASSERT_TRUE(shown);
  // Case 7 is the one with an end, on 14 December, before the test's day of the 29th. It appears
  // on tab 2 and is missing from tabs 1 and 6, which hold the two cases without an end. Tab 0
  // shows all three.
  const std::vector<std::vector<std::string>> expected = {
      {"8", "9"}, {"7"}, {"8", "9"}, {"7", "8", "9"}};
  EXPECT_EQ(seen, expected);
}

TEST_F(SickLeaveCaseListForm, CheckedOnlyShowsTheCheckedEmployeesCases) {
  WriteNotices();
  std::vector<std::string> checked, all;
  Open([&](TDPNKovraRoluj& s) {
    // The check marks hold personal numbers as text, not record IDs: "102" is employee 12, whose
    // case is 8. They are cleared first so that marks from elsewhere cannot add cases to the
    // result.
    s.Form->FCheckMarks.Clear();
    s.Form->FCheckMarks.Add("102");
    s.Frame()->ChbZobrZaskrtnute->click();
    checked = Ids(s);
    s.Frame()->ChbZobrZaskrtnute->click();
    all = Ids(s);
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(checked, std::vector<std::string>{"8"});
  EXPECT_EQ(all, (std::vector<std::string>{"7", "8", "9"}));
}

TEST_F(SickLeaveCaseListForm, TheDownloadBoxArmsItsOneShotTimer) {
  WriteNotices();
  bool armed = false, after_tick = true, saved = false;
  Open([&](TDPNKovraRoluj& s) {
    auto* frame = s.Frame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ChbAutomatickyStahovat->objectName(), "ChbAutomatickyStahovat");
    EXPECT_FALSE(frame->ChbAutomatickyStahovat->isChecked());
    // The export file names are stored with the option, in the company's
    // parameters "Q031" and "Q032".
    frame->FilenameEditAktCSV->setText("/export/akt.csv");
    frame->FilenameEditNaslCSV->setText("/export/nasl.csv");
    // One click on the box does three things checked here: it starts the ten-second timer, stores
    // the option and stores both file names. The names therefore have to be in their fields before
    // the click.
    frame->ChbAutomatickyStahovat->click();
    armed = frame->TimerAutomatenaeschDownload->isActive();
    EXPECT_EQ(frame->TimerAutomatenaeschDownload->interval(), 10000);
    // Emits the timer's signal by hand so the test need not wait ten seconds. This bypasses the
    // single-shot handling inside QTimer, which would stop the timer on a real expiry; if it is
    // inactive afterwards, the screen's own handler has stopped it.
    QMetaObject::invokeMethod(frame->TimerAutomatenaeschDownload, "timeout", Qt::DirectConnection);
    after_tick = frame->TimerAutomatenaeschDownload->isActive();
    // The option is read while the box is still ticked. The click below unticks it, which must
    // stop the timer and clear the stored option again, as checked after the list has closed.
    saved = params::CompanyParams().GetAutoSickLeaveDownload();
    frame->ChbAutomatickyStahovat->click();
    EXPECT_FALSE(frame->TimerAutomatenaeschDownload->isActive());
  });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(armed);
  EXPECT_FALSE(after_tick);
  // Ticking the box, one expiry and unticking together signal the downloader once, with mode 1. A
  // second entry would mean that a click signals as well.
  EXPECT_EQ(signalled, std::vector<int>{1});
  EXPECT_TRUE(saved);
  EXPECT_FALSE(params::CompanyParams().GetAutoSickLeaveDownload());
  EXPECT_EQ(params::CompanyParams().ItemText("Q031"), "/export/akt.csv");
  EXPECT_EQ(params::CompanyParams().ItemText("Q032"), "/export/nasl.csv");
  std::string shown_names;
  // A second showing builds its fields anew, so the names can come just from the stored company
  // parameters. This proves they are read back as well as written.
  Open([&](TDPNKovraRoluj& s) {
    shown_names = s.Frame()->FilenameEditAktCSV->text().toStdString() + "|" +
                  s.Frame()->FilenameEditNaslCSV->text().toStdString();
  });
  EXPECT_EQ(shown_names, "/export/akt.csv|/export/nasl.csv");
}

TEST_F(SickLeaveCaseListForm, EditingNeedsTheRight) {
  WriteNotices();
  struct Row {
    int access;
    bool cancelled;
    const char* message;
  };
  const Row rows[] = {
      {8, false, "Nelze smazat - nemáte pravděpodobně práva pro storno Dpn záznamů"},
      {2, false, "Nelze smazat - nemáte pravděpodobně práva pro storno Dpn záznamů"},
      {4, true,
       "Jste v režimu \"Změna období\"; eNeschopenky jsou naopak vždy v \"ostré\" verzi, nezávislé na období "
       "zpracování. Buďte si prosím jistí, že chcete stornovat eNeschopenku"},
  };
  // Each round writes the notice file again and clears the recorded dialogs. Without that a
  // cancellation or a message from an earlier round could satisfy the checks of a later one.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.access);
    WriteNotices();
    dialogs->clear();
    access = row.access;
    // Starts as the opposite of what the row expects, so the check cannot pass by accident when
    // the callback does not reach the assignment.
    bool cancelled = !row.cancelled;
    Open([&](TDPNKovraRoluj& s) {
      const int r = RowOf(s, 8);
      s.Form->Stringgrid->SetRow(r);
      s.Frame()->BtStono->click();
      cancelled = s.Cases().FindCaseById(8)->IsCancelled();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(cancelled, row.cancelled);
    EXPECT_TRUE(Said(row.message)) << dialogs->texts();
  }
}

TEST_F(SickLeaveCaseListForm, ACaseEnteredByHandIsWrittenWithItsCurrentState) {
  struct Row {
    const char* name;
    int access;
    bool entered;
    bool added;
  };
  // The three ways through the button: the entry is confirmed and stored, the entry form is
  // cancelled and nothing is stored, or the access state 8 refuses before the form is even shown.
  const Row rows[] = {{"entered", 0, true, true}, {"cancelled", 0, false, false}, {"refused", 8, true, false}};
  // TearDown does not restore this hook, so the test saves it here and puts it back after the
  // loop. The lambda installed in between refers to variables of a single round and must not
  // outlive it.
  const auto hook = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().show_manual_start_entry;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteNotices();
    access = row.access;
    bool asked = false;
    base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().show_manual_start_entry =
        [&](TDPNKovraRoluj&, d25::Type_Dpn_obj& start) {
          asked = true;
          EXPECT_EQ(start.GetKind(), 1);
          EXPECT_EQ(start.GetBenefitKind(), 1);
          start.SetDecisionNumber("RUCNI1");
          start.SetEmployeeId(11);
          start.SetIncapacityFrom(packed_date(22, 12, 2026));
          return row.entered;
        };
    std::vector<std::string> ids;
    std::string current_id;
    Open([&](TDPNKovraRoluj& s) {
      s.Frame()->BtPridejNesch->click();
      ids = Ids(s);
      // Read while the list is open, this shows that the grid has moved to the new case and did
      // not stay on the row current before.
      current_id = Cell(s, kCaseKeyColumn, s.Form->Stringgrid->Row());
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(asked, row.access == 0);
    std::ifstream in(places.notice_file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string all = bytes.str();
    // The notice file is a plain run of records of one fixed length, so the size divided by that
    // length gives their number and `image_of` can take each by its index.
    const std::size_t n = all.size() / d25::kFileRecordLength;
    if (!row.added) {
      EXPECT_EQ(ids, (std::vector<std::string>{"7", "8", "9"}));
      // 10 would be the new case's ID, one above the highest of the written cases 7, 8 and 9.
      // Searching the stored file for it shows that a cancelled or refused entry left no trace
      // there, beyond the grid looking unchanged.
      for (std::size_t i = 0; i < n; ++i) EXPECT_NE(d25::test::image_of(all, i).GetInternalId(), 10);
      continue;
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "7", "8", "9"}));
    EXPECT_EQ(current_id, "10");
    // The new start and its current state end the file, both with "1".
    const d25::Type_Dpn_obj start = d25::test::image_of(all, n - 2), state = d25::test::image_of(all, n - 1);
    EXPECT_EQ(start.GetKind(), 1);
    EXPECT_EQ(state.GetKind(), 0);
    EXPECT_EQ(start.GetNotificationId(), "1");
    EXPECT_EQ(state.GetNotificationId(), "1");
    EXPECT_EQ(start.GetInternalId(), 10);
    EXPECT_EQ(state.GetInternalId(), 10);
  }
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().show_manual_start_entry = hook;
}

TEST_F(SickLeaveCaseListForm, NewNoticesReopenTheList) {
  WriteNotices();
  // The hand-over folder is still empty here, so the button says so and the list stays without a
  // request to reopen. The second round puts a file there first; its mere presence leads to the
  // reopening, whatever its content.
  Open([&](TDPNKovraRoluj& s) { s.Frame()->BtNacistNove->click(); });
  ASSERT_TRUE(shown);
  EXPECT_TRUE(Said("Nebyly nalezeny nově stažené neschopenky."));
  EXPECT_FALSE(reopen);
  std::ofstream(places.dzdpn25_dir + "202612290001.xml") << "<x/>";
  Open([&](TDPNKovraRoluj& s) { s.Frame()->BtNacistNove->click(); });
  EXPECT_TRUE(reopen);
}

TEST_F(SickLeaveCaseListForm, AnImportedFileThatCannotBePreparedIsDropped) {
  WriteNotices();
  const std::string picked = root + "picked/broken.xml";
  fs::create_directories(root + "picked");
  std::ofstream(picked) << "";  // nothing to prepare
  // A file of the same name already waiting in the folder stays.
  std::ofstream(places.dzdpn25_dir + "waiting.xml") << "<kept/>";
  std::ofstream(root + "picked/waiting.xml") << "<other/>";
  const auto ask = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_import_file;
  // The list supplies one answer for each click: first the file that cannot be prepared, then the
  // one whose name is already taken. Once it is used up the hook returns no value, the same as a
  // file dialog left without a choice.
  std::vector<std::string> answers = {picked, root + "picked/waiting.xml"};
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_import_file =
      [&]() -> std::optional<std::string> {
    if (answers.empty()) return std::nullopt;
    std::string a = answers.front();
    answers.erase(answers.begin());
    return a;
  };
  Open([&](TDPNKovraRoluj& s) {
    s.Frame()->BtImportNesch->click();
    s.Frame()->BtImportNesch->click();
  });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_import_file = ask;
  ASSERT_TRUE(shown);
  // The picked file must not remain in the hand-over folder after its preparation failed, or the
  // next loading would come across it. The user is told that it will not be read.
  EXPECT_FALSE(fs::exists(places.dzdpn25_dir + "broken.xml"));
  EXPECT_TRUE(Said("Chyba při úpravě importovaného souboru...nebude načten."));
  // The waiting file has to keep its own content: a picked file of the same name may not replace
  // one that has not been loaded yet.
  std::ifstream kept(places.dzdpn25_dir + "waiting.xml");
  std::string text;
  std::getline(kept, text);
  EXPECT_NE(text.find("<kept/>"), std::string::npos) << text;
}

TEST_F(SickLeaveCaseListForm, SickDaysGoIntoTheMonthsDeviationsAndStampTheStart) {
  WriteNotices();
  std::vector<ProtocolLine> protocol;
  std::string stamp_before, stamp_after;
  std::size_t window_lines = 0;
  bool window_shown = false;
  Open([&](TDPNKovraRoluj& s) {
    // Column 12334 is the period of export. It is read before and after the click on the open
    // grid, which shows both that the case was not stamped at first and that the stamp appears
    // without reopening the list.
    stamp_before = Cell(s, "12334", RowOf(s, 7));
    choice = 0;  // "Všechny"
    s.Frame()->BTExportDoOdchylek->click();
    protocol = s.ExportProtocol();
    ASSERT_NE(s.ProtocolWindow(), nullptr);
    // The protocol opens in a window of its own that belongs to the screen, so its lines and
    // visibility are taken now, before the form closes. Its line count is later compared with the
    // protocol itself.
    window_lines = s.ProtocolWindow()->ShownLines().size();
    window_shown = s.ProtocolWindow()->isVisible();
    stamp_after = Cell(s, "12334", RowOf(s, 7));
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(offered, (std::vector<std::string>{"Všechny", "Vybrané (označené)", "Jen aktuální položku (řádek)",
                                               "Zatržené"}));
  std::string all;
  for (const ProtocolLine& l : protocol) all += l.text + "\n";
  // A line per record (the fixture's master records carry no name fields).
  const auto has_line = [&](const std::string& head, const std::string& tail) {
    // Matches just the start and the end of a line, because the employee's description stands
    // between them. The length is tested before the subtraction: sizes are unsigned, and a line
    // shorter than the tail would otherwise wrap round to a huge position.
    for (const ProtocolLine& l : protocol)
      if (l.text.rfind(head, 0) == 0 && l.text.size() >= tail.size() &&
          l.text.compare(l.text.size() - tail.size(), tail.size(), tail) == 0)
        return true;
    return false;
  };
  EXPECT_TRUE(has_line("1)exportována neschopenka ID - 7 ", " kód 2 od 10 do 14")) << all;
  // Case 8 began on 20 November and has no end, so neither boundary falls into December. Its line
  // carries 32 as the first day and 0 as the last, while case 7 has its real days 10 and 14.
  EXPECT_TRUE(has_line("2)exportována neschopenka ID - 8 ", " kód 2 od 32 do 0")) << all;
  EXPECT_NE(all.find("Chyba - neschopenka ID - 9 nelze exportovat, nemá navázané kmenové údaje."),
            std::string::npos)
      << all;
  EXPECT_EQ(protocol.back().text, "Export ukončen.");
  EXPECT_TRUE(window_shown);
  EXPECT_EQ(window_lines, protocol.size());
  EXPECT_EQ(stamp_before, "");
  // The stamp is the month and year of the processing period, here from the places' first day of
  // processing, 1 December 2026.
  EXPECT_EQ(stamp_after, "12/2026");
  // The records are in the month's deviation file.
  payrolldata::TExtObjectListOdchylky kinds;
  // The kinds of deviation are loaded first because the deviation list is created over them. Both
  // loads must succeed, so that an export which wrote no file fails here and not as an empty
  // comparison.
  ASSERT_EQ(kinds.Load({}), core::LoadResult::Loaded);
  auto stored = payrolldata::TExtObjectListMSO::CreateDeviations(nullptr, &kinds);
  ASSERT_EQ(stored->LoadFile({}), core::LoadResult::Loaded);
  // The records are read back from disk and sorted, as their order in the file is not what is
  // tested. Two lines for three cases: case 9 has no employee and was refused with the message
  // checked above.
  std::vector<std::string> lines;
  for (int i = 0; i < stored->Count(); ++i) lines.push_back(stored->RecordAt(i)->DeviationExportText());
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"2;10;14;0;0;", "2;32;0;0;0;"}));
}

TEST_F(SickLeaveCaseListForm, FileExportProposesTheDaysNameAndLeavesTheNoticesAlone) {
  WriteNotices();
  std::string proposed, proposed_folder;
  const auto ask = base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_export_file;
  // Name, folder and filter are passed by reference and serve both ways: they arrive with the
  // screen's proposal and leave with the user's answer. The proposal must be copied before it is
  // overwritten. The hook is restored by the test itself, as TearDown does not cover it.
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_export_file =
      [&](std::string& name, std::string& folder, int& filter) {
        proposed = name;
        proposed_folder = folder;
        folder = root;
        name = "out.CSV";
        filter = 2;  // "HSV soubor"
        return true;
      };
  std::string stamp, field;
  Open([&](TDPNKovraRoluj& s) {
    // The choice of the current row exports whatever row the grid stands on, so case 7 has to be
    // selected before the click.
    choice = 2;  // the current row
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    s.Frame()->BitBtn1->click();
    stamp = Cell(s, "12334", RowOf(s, 7));
    field = s.Frame()->FilenameEditAktCSV->text().toStdString();
  });
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().ask_export_file = ask;
  ASSERT_TRUE(shown);
  // The name carries the day, month and two-digit year of the places' `today`, 29 December 2026.
  // It does not follow the clock, so the test gives the same result on any day. The proposed
  // folder is the places' export folder.
  EXPECT_EQ(proposed, "Odch_291226.CSV");
  EXPECT_EQ(proposed_folder, root);
  std::ifstream in(root + "out.CSV", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The same fields as in the deviation record, 2;10;14;0;0;, with the personal number 101 put in
  // front. The file is read in binary so that the line end of carriage return and line feed can be
  // compared as written.
  EXPECT_EQ(text.str(), "101;2;10;14;0;0;\r\n");
  EXPECT_EQ(stamp, "");  // a file export marks no case
  // The path chosen in the dialog is put into the screen's field for the current export, folder
  // and name joined.
  EXPECT_EQ(field, root + "out.CSV");
}

TEST_F(SickLeaveCaseListForm, AFailingImportIsShownAndTheListStillOpens) {
  WriteNotices();
  // The dispatcher's opener reads the places of the company.
  const std::string file = base::StartParams().GetDpn25FilePath();
  fs::create_directories(fs::path(file).parent_path());
  fs::copy_file(places.notice_file, file, fs::copy_options::overwrite_existing);
  int imports = 0;
  // Counts the call and then fails as a damaged file might. The exception must be caught on the
  // way: the list still has to open, with the failure shown as a message.
  base::CurrentAppContext().LayerOpeners<TSickLeaveScreenOpeners25>().import_new_files = [&](const CaseListPlaces&) {
    ++imports;
    throw std::runtime_error("broken");
  };
  RegisterSickLeaveCaseList();
  shown = false;
  // Open cannot be used here, since it shows the list directly with the fixture's places and
  // bypasses the import. This timer does the same job for a list opened through the registered
  // opener.
  QTimer::singleShot(0, [&] {
    TDPNKovraRoluj* s = SickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    // The four copied records make three cases, so the count shows that the list was really loaded
    // after the failed import and is not just an empty form.
    shown = s->Cases().Count() == 3;
    s->Form->close();
  });
  tableview::TTableFormCall call;
  call.form = kCaseList2025Form;
  call.table_code = "W195T";
  EXPECT_FALSE((*tableview::TableFormOpener(kCaseList2025Form))(call));
  EXPECT_EQ(imports, 1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Said(kCaseListImportFailed));
}

// "Protokol: Možné navazující DPN" when the list opens: a sick leave of
// employee 11 that starts the day after his case 7 ended, with nothing
// said of his last day at work, cannot be told continuing or not; the
// window shows it over the list, and lists without such a pair open
// without it.
TEST_F(SickLeaveCaseListForm, TheContinuityProtocolIsShownWhenTheListOpens) {
  struct Seen {
    std::string title;
    std::vector<std::string> lines;
    bool list_shown_after = false;
  };
  // Two windows may appear one after the other, so a single timer shot is not enough. A repeating
  // timer keeps firing in each window's event loop and deals with whatever it finds. It is local
  // to the lambda and ends with it.
  const auto open = [&] {
    Seen seen;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // The protocol is looked for first, because it stands over the list and has to be closed
      // before the list can be. It is recognised by its class and object name, and its texts are
      // copied before it closes.
      if (auto* modal = dynamic_cast<::ui::TInfotextForm*>(QApplication::activeModalWidget());
          modal != nullptr && modal->objectName() == "ContinuityProtocol" && modal->isVisible()) {
        seen.title = modal->windowTitle().toStdString();
        for (const auto& line : modal->ShownLines()) seen.lines.push_back(line.text);
        modal->close();
        return;
      }
      TDPNKovraRoluj* s = SickLeaveCaseListScreen();
      // The screen object may exist before its form is on view, so the tick is passed over until
      // the form is visible. Closing it earlier would report a list that no one could have seen.
      if (s == nullptr || !s->Form || !s->Form->isVisible()) return;
      seen.list_shown_after = true;
      s->Form->close();
    });
    poll.start();
    tableview::TExtTableIndexFilter filter;
    ShowSickLeaveCaseList("W195T", &filter, places);
    (void)CloseSickLeaveCaseList();
    return seen;
  };
  WriteNotices();
  // The plain notices hold no pair of following cases, so the list must come up with no protocol
  // before it. This run also shows that the protocol found later comes from the added notice.
  const Seen without = open();
  EXPECT_TRUE(without.title.empty());
  EXPECT_TRUE(without.list_shown_after);

  // Case 7 of employee 11 ended on 14 December; this one starts on the 15th for the same employee.
  // The employee and the adjoining days together make the pair, and the protocol names the new
  // case 10 and its predecessor 7.
  d25::Type_Dpn_obj next = notice("D", 1, "500", 10);
  next.SetEmployeeId(11);
  next.SetIncapacityFrom(packed_date(15, 12, 2026));
  WriteNotices({next});
  const Seen with = open();
  EXPECT_EQ(with.title, "Protokol: Možné navazující DPN");
  EXPECT_TRUE(with.list_shown_after);
  std::string text;
  for (const std::string& line : with.lines) text += line + "\n";
  EXPECT_NE(text.find("Protokol: Možné navazující Neschopnosti pro vaši kontrolu"), std::string::npos) << text;
  EXPECT_NE(text.find("Zaměstnanec s ID: 11 "), std::string::npos) << text;
  EXPECT_NE(text.find(" má DPN s ID: 10 a jeho předchozí DPN s ID: 7 je ukončena maximálně den před začátkem"),
            std::string::npos)
      << text;
}

// A start notice received for an employee the notice file does not know
// yet: the import before the list opens finds him among the master records
// by his birth number, stores the notice with his ID, and the list shows
// the case as his.
TEST_F(SickLeaveCaseListForm, AReceivedStartNoticeIsMatchedToItsEmployeeByTheImport) {
  // The master file is written again with a third employee, whose birth number equals the one in
  // the response. The response carries no employee ID, so this number is what leads to the ID 13.
  period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN"},
                      {.id = 12, .oscis = 102, .name = "MALÁ EVA"},
                      {.id = 13, .oscis = 103, .name = "DVOŘÁK JIŘÍ", .birth_number = "8003121234"}});
  WriteNotices();
  const base::TParamSpust_obj& sp = base::StartParams();
  const std::string file = sp.GetDpn25FilePath();
  fs::create_directories(fs::path(file).parent_path());
  fs::copy_file(places.notice_file, file, fs::copy_options::overwrite_existing);
  // The response carries the company's own variable symbol as it is stored, so the import's
  // comparison of the employer has nothing to refuse and the test is left with the matching alone.
  const std::string response = StartResponse("V1", params::CompanyParams().ItemText("P088"));
  const std::string folder = core::FolderPath(sp.GetDzdpn25Dir());
  fs::create_directories(folder);
  std::ofstream(folder + "20261203_a.xml", std::ios::binary) << response;

  RegisterSickLeaveCaseList();
  // Three outcomes can be told apart: -1 when the case is not in the list, 0 when it is there
  // without an employee, and otherwise the ID of the employee linked.
  std::int32_t linked = -1;
  shown = false;
  QTimer::singleShot(0, [&] {
    TDPNKovraRoluj* s = SickLeaveCaseListScreen();
    if (s == nullptr || !s->Form) return;
    shown = true;
    // The internal ID is given by the import and not known to the test, so the case is looked up
    // by the decision number from the response.
    if (const auto* c = s->Cases().FindCaseByDecisionNumber("1234567-89")) {
      const master::Type_Kmen_obj* e = s->EmployeeOf(*c);
      linked = e != nullptr ? e->EmployeeId() : 0;
    }
    s->Form->close();
  });
  tableview::TTableFormCall call;
  call.form = kCaseList2025Form;
  call.table_code = "W195T";
  EXPECT_FALSE((*tableview::TableFormOpener(kCaseList2025Form))(call));
  ASSERT_TRUE(shown);
  EXPECT_FALSE(fs::exists(folder + "20261203_a.xml")) << "the response was taken";
  EXPECT_EQ(linked, 13);
  // The notice file is loaded anew from disk, which shows that the link was stored and not just
  // made in the open list.
  d25::TExtObjectListDpn25 stored(file);
  ASSERT_EQ(stored.Load({}), core::LoadResult::Loaded);
  int found = 0;
  for (int i = 0; i < stored.Count(); ++i) {
    // The kind is tested as well as the notification ID, because a case's current state can carry
    // the same ID as its start. Counting both would spoil the check that the start was stored
    // once. The ID is trimmed before comparison, as the record may pad it.
    if (stored.At(i)->GetKind() != 1 || core::TrimSpaces(stored.At(i)->GetNotificationId()) != "V1") continue;
    ++found;
    EXPECT_EQ(stored.At(i)->GetEmployeeId(), 13);
  }
  EXPECT_EQ(found, 1);
}

// The company's own variable symbol (P088) is what the import compares:
// its notices are taken, another employer's file is refused and waits in
// the hand-over folder, and once the check is switched off by the tests
// folder's marker the waiting file is taken at the next opening. Requests
// the notice client could not send are told in the list's status line.
class SickLeaveCaseListOfACompany : public SickLeaveCaseListForm {
 protected:
  // The stored symbol has leading zeros, while the test's response says 12345 and is still taken.
  // The comparison must therefore not depend on those zeros.
  void CompanyItems(params::TParam& p) override { ASSERT_TRUE(p.SetItemByKey("P088", "0012345")); }
  // Opens the list as the menu does; the stored notices' identifiers and
  // the status line it showed.
  std::pair<std::vector<std::string>, std::string> OpenFromTheMenu() {
    // Registered once: a test may open the list twice.
    if (!registered_) RegisterSickLeaveCaseList();
    registered_ = true;
    std::string status;
    shown = false;
    QTimer::singleShot(0, [&] {
      TDPNKovraRoluj* s = SickLeaveCaseListScreen();
      if (s == nullptr || !s->Form) return;
      shown = true;
      // The status line belongs to the form and has to be copied before it closes. If the frame is
      // not found, the text stays empty.
      if (auto* frame = s->Form->findChild<mainwindow::TFrameFbrx*>()) status = frame->PanelStatus->text().toStdString();
      s->Form->close();
    });
    tableview::TTableFormCall call;
    call.form = kCaseList2025Form;
    call.table_code = "W195T";
    EXPECT_FALSE((*tableview::TableFormOpener(kCaseList2025Form))(call));
    // EXPECT is used and not ASSERT because the function returns a value, and GoogleTest's ASSERT
    // can leave just a function returning void.
    EXPECT_TRUE(shown);
    std::vector<std::string> ids;
    // The identifiers come from the stored file after the list has closed, so they include what
    // the import has just added to it.
    d25::TExtObjectListDpn25 stored(base::StartParams().GetDpn25FilePath());
    EXPECT_EQ(stored.Load({}), core::LoadResult::Loaded);
    for (int i = 0; i < stored.Count(); ++i) ids.push_back(core::TrimSpaces(stored.At(i)->GetNotificationId()));
    std::sort(ids.begin(), ids.end());
    return {ids, status};
  }
  bool registered_ = false;
  // The notices are copied once for each test and not at each opening. A second opening thus
  // starts from what the first one stored, as it would in the company.
  void SetUp() override {
    SickLeaveCaseListForm::SetUp();
    WriteNotices();
    const std::string file = base::StartParams().GetDpn25FilePath();
    fs::create_directories(fs::path(file).parent_path());
    fs::copy_file(places.notice_file, file, fs::copy_options::overwrite_existing);
    folder = core::FolderPath(base::StartParams().GetDzdpn25Dir());
    fs::create_directories(folder);
  }
  std::string folder;
};

TEST_F(SickLeaveCaseListOfACompany, ItsOwnNoticesAreTakenAndARefusedFileWaitsUntilTheCheckIsOff) {
  // The first symbol agrees with the company's 0012345 apart from the zeros, the second belongs to
  // someone else. Both files wait in the folder together, so refusing one must not keep the other
  // from being taken.
  std::ofstream(folder + "20261203_a.xml", std::ios::binary) << StartResponse("V1", "12345");
  std::ofstream(folder + "20261203_b.xml", std::ios::binary) << StartResponse("V2", "999");
  const auto first = OpenFromTheMenu().first;
  EXPECT_NE(std::find(first.begin(), first.end(), "V1"), first.end());
  EXPECT_EQ(std::find(first.begin(), first.end(), "V2"), first.end());
  // A file that was taken moves into the UsedXML subfolder, while the refused one stays where it
  // was. Both places are checked, since a refused file that was moved would not be offered again.
  EXPECT_FALSE(fs::exists(folder + "20261203_a.xml"));
  EXPECT_TRUE(fs::exists(folder + "UsedXML/20261203_a.xml"));
  EXPECT_TRUE(fs::exists(folder + "20261203_b.xml")) << "the refused file waits";
  EXPECT_FALSE(fs::exists(folder + "UsedXML/20261203_b.xml"));

  const std::string tests = base::StartParams().GetTestsDir();
  fs::create_directories(tests);
  // The marker is empty; its presence alone switches the check off. The refused file was left in
  // the folder and is now taken without being handed over a second time.
  std::ofstream(tests + "DpnKontrVS.txt") << "";
  const auto second = OpenFromTheMenu().first;
  EXPECT_NE(std::find(second.begin(), second.end(), "V2"), second.end());
  EXPECT_TRUE(fs::exists(folder + "UsedXML/20261203_b.xml"));
  // The marker is removed again because it would switch off the check for every later opening that
  // uses the same tests folder.
  fs::remove(tests + "DpnKontrVS.txt");
}

TEST_F(SickLeaveCaseListOfACompany, RequestsTheClientCouldNotSendAreToldInTheStatusLine) {
  const std::string export_dir = base::StartParams().GetSickLeaveClientExportDir();
  fs::create_directories(export_dir);
  // Two lines are two requests, which is the number the status line has to give in brackets. The
  // reason for the failure is stored by the call below and must reach the status line word for
  // word.
  std::ofstream(export_dir + "RM.CSV", std::ios::binary) << "1234567N;;Novak;;1904021234;OSE;42;;;A\r\n"
                                                            "7654321N;;Dvorak;;1904021234;OSE;43;;;A\r\n";
  ASSERT_TRUE(WriteUnsentRequestsNote(export_dir + "RM.CSV", "Není nastaven šifrovací certifikát."));
  const std::string status = OpenFromTheMenu().second;
  EXPECT_NE(status.find("nemohl odeslat požadavky na registraci případů na ČSSZ (2)"), std::string::npos) << status;
  EXPECT_NE(status.find("Není nastaven šifrovací certifikát."), std::string::npos) << status;
  // Once the client has sent them the line says nothing of them.
  fs::remove(export_dir + "RM.CSV");
  // The test removed just the request file and not the note about it. The note must therefore stop
  // counting once the requests it speaks of are gone.
  EXPECT_EQ(OpenFromTheMenu().second.find("nemohl odeslat"), std::string::npos);
}

// The export menu's HUZPN and NEMPRI entries over the list's rows: the
// screen hands the menu a writer over the chosen stored cases, the file
// validates and the case list gets its index list back.
class SickLeaveCaseListFilings : public SickLeaveCaseListForm {
 protected:
  // These items reappear in the filings: P059 as the office code 111 and P002 as the employer's
  // number, padded with a leading zero to 01234567.
  void CompanyItems(params::TParam& p) override {
    ASSERT_TRUE(p.SetItemByKey("P002", "1234567"));
    ASSERT_TRUE(p.SetItemByKey("P059", "111"));
    ASSERT_TRUE(p.SetItemByKey("P088", "9876543210"));
  }
  // Case 7 ends with the employer's report of the return to work.
  void WriteEndedCase() {
    // The employee's birth number and names, which the filing requires.
    period.WriteMaster({{.id = 11, .oscis = 101, .name = "NOVÁK JAN", .birth_number = "8501011233"},
                        {.id = 12, .oscis = 102, .name = "MALÁ EVA"}});
    // WriteMaster's records carry no name fields, so the names are added in a second step, after
    // the file has been written.
    period.NameEmployees({{11, "NOVÁK", "JAN"}});
    WriteNotices();
    std::ifstream in(places.notice_file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<d25::Type_Dpn_obj> records;
    // Takes the four records in the order WriteNotices stored them, so index 1 is the end of case
    // 7. The file is then rewritten as a whole from the changed records.
    for (std::size_t n = 0; n < 4; ++n) records.push_back(d25::test::image_of(bytes.str(), n));
    d25::Type_Dpn_obj& end = records[1];
    // The items are set by code with texts as a user would type them, dates as day.month.year. In
    // the filing 15.12.2026 comes out as 2026-12-15 and 11.12.2026 as 2026-12-11. An item that is
    // not accepted stops the preparation with its code.
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{{12401, "15.12.2026"},
                                                                            {12399, "1"},
                                                                            {12404, "1"},
                                                                            {12406, "15.12.2026"},
                                                                            {12413, "11.12.2026"},
                                                                            {12425, "11.12.2026"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(end, code, text)) << code;
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes(records);
  }
  // Employee 11's names in his master record and his personnel record
  // (town "Brno") in the company's personnel file.
  void WriteNamesAndPersonnel() {
    period.NameEmployees({{11, "NOVÁK", "JAN"}});
    const std::string path = base::StartParams().GetPersonnelMasterPathByKind(0);
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(fs::path(path).replace_extension(".LCK")).put('\0');
    auto stream = master::TPersStream::Create(path, 1);
    ASSERT_TRUE(stream->WriteFileLabel('W', false));
    master::Type_Pers_obj person;
    ASSERT_TRUE(person.SetItemByKey("PE001", "11"));
    ASSERT_TRUE(person.SetItemByKey("PE004", "Brno"));
    master::TPersMemRecord record;
    person.CopyRecordTo(record);
    record.set(master::persmem::POZICE, 1);
    ASSERT_TRUE(stream->WriteRecord(record, false));
  }
  // What one use of the menu produced. `xml` holds the written file as text, followed by the
  // protocol, whose lines begin with "#", so a test can tell a protocol line from an element of
  // the file.
  struct MenuRun {
    core::TExtInfotext protocol;
    bool had_writer = false;
    std::string xml;
    std::vector<std::string> towns;  // "PE004" of each filed case's employee
  };
  // One entry of the menu: `huzpn` the "Ukončení" submenu, else "Nempri".
  void Export(TDPNKovraRoluj& s, bool huzpn, int code, MenuRun& run) {
    namespace rx = filings::cssz::regexport;
    rx::TOnzExportBindings b;
    ASSERT_TRUE(rx::CurrentSickLeaveScreenKindWriter());
    // Wraps the screen's own writer: it passes the call on, notes whether a writer came back and
    // which employees its cases lead to, and returns the result unchanged. The data is held
    // without its type, so the cast is right just for the filings the case list supplies; when
    // there is none, the loop is skipped.
    b.kind_writer = [&run](int kind, int c, core::TExtInfotext& protocol) {
      rx::TKindExport e = rx::CurrentSickLeaveScreenKindWriter()(kind, c, protocol);
      run.had_writer = e.writer != nullptr;
      if (const auto* cases = static_cast<const ::pel::sickleave::xml::TStoredCaseFilings*>(e.data.get()))
        for (int i = 0; i < cases->CurrentCount(); ++i) run.towns.push_back(cases->CaseAt(i).MasterText("PE004"));
      return e;
    };
    b.ask_output_file = [this](std::string&, std::string& folder, const std::string&) {
      folder = root;
      return true;
    };
    b.today = [] { return std::string("301226"); };
    // The protocol window's send button hands over the file written.
    std::string sent;
    // Keeps the path the menu hands over, which is how the test learns the name of the written
    // file. If nothing was written the path stays empty, the stream below does not open and the
    // file's text is empty.
    b.send_file = [&sent](const std::string& path) {
      sent = path;
      return true;
    };
    rx::TOnzExportMenu menu(std::move(b));
    // The export chooses its cases through the same list the grid uses and may set another index
    // on it. The old index must be back afterwards, or the open grid would show its rows in the
    // order of the export.
    const int before = s.Cases().PrectiIndexOL();
    if (huzpn) menu.HzupnClick(code);
    else menu.NemPriClick(code);
    EXPECT_EQ(s.Cases().PrectiIndexOL(), before) << "the case list keeps its index list";
    if (menu.Protocol() != nullptr)
      for (const auto& line : menu.Protocol()->Lines()) run.xml += "#" + line.Text + "\n";
    (void)menu.SendLastFile();
    std::ifstream in(sent, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The bytes are read as Windows-1250, which suits the HUZPN file and makes its accented names
    // searchable. The NEMPRI file is written in UTF-8, so the tests look for its elements in
    // `last_bytes` and use `xml` for its protocol lines.
    run.xml = core::ToUtf8(core::CodeTable::Windows1250, text.str()) + "\n" + run.xml;
    // Holds the bytes as written, for the schema check. Each export replaces them, so after two
    // exports in one test they are those of the second.
    last_bytes = text.str();
  }
  std::string last_bytes;
};

TEST_F(SickLeaveCaseListFilings, TheCurrentRowsEndIsFiledFromTheStoredCase) {
  WriteEndedCase();
  MenuRun current, all;
  Open([&](TDPNKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    Export(s, true, 2, current);
    Export(s, true, 0, all);
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(current.had_writer);
  // The bytes checked here are those of the export over all rows, the later of the two. The
  // elements below are looked for in the first, which filed the current row.
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/HZUPN20.xsd"), last_bytes), "");
  // The stored end notice's items and the linked employee's master record.
  for (const char* part : {"<FormularHZUPN poradoveCislo=\"1\">", "<hlasZamest>A</hlasZamest>", "<cisloPotvrzeni>A<",
                           "<kodOSSZ>111</kodOSSZ>", "<ICZamestnavatel>01234567</ICZamestnavatel>",
                           "<navratDoPrace>A</navratDoPrace>", "<datumNavratDoPrace>2026-12-15<",
                           "<pracovalOd>2026-12-11</pracovalOd>", "#Zaměstnanec o.č.: 101"})
    EXPECT_NE(current.xml.find(part), std::string::npos) << part << "\n" << current.xml;
  EXPECT_EQ(current.xml.find("poradoveCislo=\"2\""), std::string::npos);
  // All rows: case 7 in key order first; 8 has no end notice, 9 no employee.
  EXPECT_NE(all.xml.find("<FormularHZUPN poradoveCislo=\"1\">"), std::string::npos) << all.xml;
  // Of the three cases one is filed, so no second form may appear. The other two are told apart by
  // their messages: case 8 lacks the date of issue, case 9 the employee.
  EXPECT_EQ(all.xml.find("<FormularHZUPN poradoveCislo=\"2\">"), std::string::npos) << all.xml;
  EXPECT_NE(all.xml.find("#Nebude vyexportován...není zadáno datum vystavení."), std::string::npos) << all.xml;
  EXPECT_NE(all.xml.find("#U exportované položky nejsou navázany kmenové údaje"), std::string::npos) << all.xml;
}

// The filed cases read the employee's names from his master record and
// his personal items through the personnel record the screen links.
TEST_F(SickLeaveCaseListFilings, TheFiledEndCarriesTheEmployeesNamesAndPersonalItems) {
  WriteEndedCase();
  // This comes after WriteEndedCase because that call writes the master file anew. The town is in
  // the personnel record alone, so finding "Brno" below proves that the filed case reaches that
  // record and not just the master one.
  WriteNamesAndPersonnel();
  MenuRun current;
  Open([&](TDPNKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    Export(s, true, 2, current);
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(current.had_writer);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/HZUPN20.xsd"), last_bytes), "");
  for (const char* part : {"<jmeno>JAN</jmeno>", "<prijmeni>NOVÁK</prijmeni>", "#Zaměstnanec o.č.: 101 ( NOVÁK JAN )"})
    EXPECT_NE(current.xml.find(part), std::string::npos) << part << "\n" << current.xml;
  EXPECT_EQ(current.towns, std::vector<std::string>{"Brno"});
}

TEST_F(SickLeaveCaseListFilings, NempriWritesTheChosenCasesWithThe2025WriterAndNoChoiceWritesNothing) {
  WriteEndedCase();
  MenuRun attachment, nothing;
  Open([&](TDPNKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    Export(s, false, 2, attachment);
    // The marked rows are asked for and there are none. The screen then returns no writer and
    // tells the user, and the menu has nothing to write.
    Export(s, false, 1, nothing);  // no row is marked
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(attachment.had_writer);
  // The 2025 writer's heading and the case's employee, whatever layout the
  // menu was left at.
  EXPECT_NE(attachment.xml.find("#- Export přílohy k DPN (NEMPRI)-"), std::string::npos) << attachment.xml;
  EXPECT_NE(attachment.xml.find("#Zaměstnanec o.č.: 101"), std::string::npos) << attachment.xml;
  EXPECT_FALSE(nothing.had_writer);
  EXPECT_TRUE(Said(kNoChosenItems));
}

// A case with the attachment its creation stored is filed from that
// attachment: the employment, the activity, the employer's confirmation,
// the payment and the contact worker read from the stored record give a
// file the published schema accepts. A case whose attachment has no date
// of issue yet is still refused for it.
TEST_F(SickLeaveCaseListFilings, NempriFilesTheCaseFromItsStoredAttachment) {
  WriteEndedCase();
  {
    std::ifstream in(places.notice_file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<d25::Type_Dpn_obj> records;
    for (std::size_t n = 0; n < 4; ++n) records.push_back(d25::test::image_of(bytes.str(), n));
    // Kind 4 is the attachment. It belongs to case 7 through the internal ID and has no
    // notification ID, as it was made here and not received.
    d25::Type_Dpn_obj attachment = notice("A", 4, "", 7);
    attachment.SetEmployeeId(11);
    attachment.SetIncapacityFrom(packed_date(10, 12, 2026));
    // Several values can be followed into the file: 01.02.2020 becomes zamestnanOd, 123456789 and
    // 0100 the account and its bank code, 02.12.2026 and 03.12.2026 the unpaid leave, and the two
    // names are joined into the contact worker.
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{{12466, "0"},
                                                                            {12467, "01.02.2020"},
                                                                            {12469, "1"},
                                                                            {12520, "1"},
                                                                            {12521, "4"},
                                                                            {12522, "8"},
                                                                            {12529, "A"},
                                                                            {12530, "02.12.2026"},
                                                                            {12531, "03.12.2026"},
                                                                            {12538, "1"},
                                                                            {12539, "19"},
                                                                            {12540, "123456789"},
                                                                            {12541, "0100"},
                                                                            {12553, "Jana"},
                                                                            {12554, "Nováková"},
                                                                            {12555, "777111222"},
                                                                            {12556, "jana@example.cz"},
                                                                            {12559, "15.12.2026"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(attachment, code, text)) << code;
    // The decisive period: the pair of index 0 and its first two months.
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
             {12472, "01.12.2025"}, {12475, "30.11.2026"}, {12492, "30000"}, {12493, "31000"}, {12507, "2"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(attachment, code, text)) << code;
    // The months of the two incomes, December 2025 and January 2026, are written straight into the
    // record's bytes, eight bytes apart. The offsets depend on the record's layout and have to
    // follow any change of it. Their incomes of 30000 and 31000 give the total of 61000 expected
    // below.
    core::PutTypObdobi(&attachment.RecordBuffer()[276 + 8], core::TYPOBDOBI{12, 2025});
    core::PutTypObdobi(&attachment.RecordBuffer()[276 + 16], core::TYPOBDOBI{1, 2026});
    // The employee as the matching copies him into the case's notices and
    // the builder into its attachment.
    for (d25::Type_Dpn_obj* n : {&records[0], &records[1], &attachment})
      for (const auto& [code, text] :
           std::vector<std::pair<int, std::string>>{{12614, "JAN"}, {12615, "NOVÁK"}, {12617, "8501011233"}})
        ASSERT_TRUE(d25::SetNoticeItemByCode(*n, code, text)) << code;
    // The vector takes a copy, so the attachment must be complete by now. Adding it may also move
    // the records in memory, which is why the pointers to them are used just in the loop above.
    records.push_back(attachment);
    // Case 8's attachment is created but not yet issued: its stored date
    // of issue is empty.
    d25::Type_Dpn_obj unissued = notice("B", 4, "", 8);
    unissued.SetEmployeeId(12);
    unissued.SetIncapacityFrom(packed_date(20, 11, 2026));
    ASSERT_TRUE(d25::SetNoticeItemByCode(unissued, 12469, "1"));
    records.push_back(unissued);
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes(records);
  }
  MenuRun all;
  // All rows are exported without selecting one, so the file has to come out right with three
  // cases of which one can be filed.
  Open([&](TDPNKovraRoluj& s) { Export(s, false, 0, all); });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(all.had_writer);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/NEMPRI25.xsd"), last_bytes), "")
      << all.xml;
  for (const char* part : {"<datovaVeta poradoveCislo=\"1\">", "<kodOSSZ>111</kodOSSZ>", "<zamestnanOd>2020-02-01<",
                           "<druhCinnosti>1</druhCinnosti>", "<ucetCislo>123456789</ucetCislo>",
                           "<bankaKod>0100</bankaKod>", "<telefon>777111222</telefon>",
                           "<kontaktniPracovnik>Jana Nováková</kontaktniPracovnik>", "<email>jana@example.cz</email>",
                           "<volnoBezNahradyOd>2026-12-02<", "<volnoBezNahradyDo>2026-12-03<",
                           "<rozhodneObdobiOd>2025-12-01<", "<zapocitatelnyPrijemCelkem>61000<",
                           "<vylouceneDnyCelkem>2<", "<prijmeni>NOVÁK</prijmeni>"})
    EXPECT_NE(last_bytes.find(part), std::string::npos) << part << "\n" << last_bytes;
  // Case 8's attachment has no date of issue, case 9 no employee: neither
  // is written.
  EXPECT_EQ(all.xml.find("poradoveCislo=\"2\""), std::string::npos) << all.xml;
  EXPECT_NE(all.xml.find("#Nebude vyexportován...není zadáno datum vystavení."), std::string::npos) << all.xml;
  EXPECT_NE(all.xml.find("#U exportované položky nejsou navázany kmenové údaje"), std::string::npos) << all.xml;
}

// A care case whose attachment holds what the form of the other benefits
// stores (its start and end, the cared-for person, the closed school, the
// days of care and of work, the last day) is filed from the stored record
// as the published schema accepts it.
TEST_F(SickLeaveCaseListFilings, NempriFilesACareCaseWithItsRequestAndPaymentBasis) {
  WriteNotices();
  {
    std::ifstream in(places.notice_file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::vector<d25::Type_Dpn_obj> records;
    for (std::size_t n = 0; n < 4; ++n) records.push_back(d25::test::image_of(bytes.str(), n));
    // The sixth argument makes this a care case, which the list shows as OSE. The start and end of
    // case 7 are changed to the same benefit below, so that the case agrees with its attachment.
    d25::Type_Dpn_obj attachment = notice("A", 4, "", 7, 0, 2);
    attachment.SetEmployeeId(11);
    attachment.SetIncapacityFrom(packed_date(10, 12, 2026));
    attachment.SetBenefitKind(2);
    // The name and birth number are put into the notices because this test uses the plain master
    // records, which have neither. The filing has to take them from the stored case.
    for (d25::Type_Dpn_obj* n : {&records[0], &records[1], &attachment}) {
      n->SetBenefitKind(2);
      for (const auto& [code, text] :
           std::vector<std::pair<int, std::string>>{{12614, "JAN"}, {12615, "NOVÁK"}, {12617, "8501011233"}})
        ASSERT_TRUE(d25::SetNoticeItemByCode(*n, code, text)) << code;
    }
    // Dates and numbers can be followed into the file: the care runs from 10.12.2026 to
    // 14.12.2026, the days of care from the 10th to the 12th, the planned shift is on the 13th,
    // and 8 and 4.5 are the hours of the last day.
    for (const auto& [code, text] : std::vector<std::pair<int, std::string>>{
             {12466, "0"},          {12467, "01.02.2020"}, {12469, "1"},          {12520, "1"},
             {12521, "4"},          {12522, "8"},          {12538, "2"},          {12553, "Jana"},
             {12554, "Nováková"},   {12555, "777111222"},  {12556, "jana@example.cz"}, {12559, "15.12.2026"},
             {12472, "01.12.2025"}, {12475, "30.11.2026"}, {12492, "30000"},
             // What the form of the other benefits stores.
             {12628, "5"},          {12622, "Eva"},        {12623, "Nováková"},   {12624, "03.04.2019"},
             {12625, "1904030007"}, {12626, "10.12.2026"}, {12647, "14.12.2026"}, {12634, "2"},
             {12644, "MŠ Kolín"},   {12645, "12345678"},   {12627, "1"},          {12629, "1"},
             {12630, "0"},          {12631, "1"},          {12632, "1"},          {12646, "1"},
             {12643, "0"},          {12648, "0"},          {12649, "10.12.2026"}, {12661, "12.12.2026"},
             {12673, "1"},          {12674, "0"},          {12693, "13.12.2026"}, {12701, "13.12.2026"},
             {12721, "1"},          {12719, "8"},          {12720, "4.5"}})
      ASSERT_TRUE(d25::SetNoticeItemByCode(attachment, code, text)) << code;
    // One income is stored in this case, the 30000 above, so one month is enough: December 2025,
    // at the same place in the record as the first month of the previous test.
    core::PutTypObdobi(&attachment.RecordBuffer()[276 + 8], core::TYPOBDOBI{12, 2025});
    records.push_back(attachment);
    std::ofstream(places.notice_file, std::ios::binary) << d25::test::file_bytes(records);
  }
  MenuRun all;
  Open([&](TDPNKovraRoluj& s) {
    s.Form->Stringgrid->SetRow(RowOf(s, 7));
    Export(s, false, 2, all);
  });
  ASSERT_TRUE(shown);
  ASSERT_TRUE(all.had_writer);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("sickleave/xml/tests/data/NEMPRI25.xsd"), last_bytes), "")
      << all.xml;
  // An element such as "od" occurs in more than one block of the file, so it is looked for
  // together with its value. That shows the value was written, not in which block; the order and
  // nesting are covered by the schema check.
  for (const char* part : {"<oseVznik>true</oseVznik>", "<oseTrvani>false</oseTrvani>",
                           "<oseUkonceni>true</oseUkonceni>", "<odeDne>2026-12-10</odeDne>",
                           "<doDne>2026-12-14</doDne>", "<jmeno>Eva</jmeno>", "<nazevZarizeniSkoly>MŠ Kolín<",
                           "<ICZarizeniSkoly>12345678<", "<narokNaRPjinaOsobaNecerpaVolnoNeboOSVC>true<",
                           "<od>2026-12-10</od>", "<do>2026-12-12</do>", "<kodRodVztah>PL</kodRodVztah>",
                           "<pracovalPoslDenPD>true<", "<pracovniDobaPoslDenPD>8<", "<pocetOdpracHodinPoslDenPD>4.5<",
                           "<planovaneSmeny>true<", "<od>2026-12-13</od>", "<prijmeni>NOVÁK</prijmeni>"})
    EXPECT_NE(last_bytes.find(part), std::string::npos) << part << "\n" << last_bytes;
}

}  // namespace
}  // namespace pel::sickleave::screens
