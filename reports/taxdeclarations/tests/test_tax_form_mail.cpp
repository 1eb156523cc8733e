// The tax forms in the e-mail lists' mode: over the chosen records of a
// list screen's plain view, one member per employee holding his own page 1
// and the blank page 2 as the last member common to all, each member read
// back through its PDF; the view keeps its records and its list.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/MailStoredPages.h"
#include "printtemplates/PayslipDistribution.h"
#include "printtemplates/StoredReports.h"
#include "reportengine/output/PdfExport.h"
#include "reports/taxdeclarations/TaxForms.h"
#include "reports/taxdeclarations/tests/taxdecl_fixture.h"
#include "tableview/engine/U_WTIF.h"
#include "samples/TempDir.h"

namespace {

using pel::printtemplates::TQJFFileSetObject;
using pel::reports::taxdecl::RunTaxFormForRecords;
using pel::reports::taxdecl::TTaxForm;
using pel::testsupport::taxdecl::Children;

// Fixture for the mail runs. A test calls Start for the month and its people, Load to fill a view,
// then RunTaxFormForRecords into a file set whose members MemberText turns back into text. Record
// numbers count from 0 while the names in the fixture count from 1, so record 2 is Zamestnanec3.
class TaxFormMail : public pel::testsupport::taxdecl::TaxDeclarationRun {
 protected:
  // The text of one member through its PDF, which qpdf accepts.
  std::string MemberText(const TQJFFileSetObject& set, int k) {
    // A member that cannot be output gives a marker text instead of an empty optional being
    // dereferenced, and the marker then shows up in the failure message of the test that searched
    // it.
    const std::optional<pel::printtemplates::TByteStream> member = pel::printtemplates::OutputMember(&set, k);
    if (!member) return "<no member " + std::to_string(k) + ">";
    std::string pdf, error;
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot stand
    // in a function that returns a string.
    EXPECT_TRUE(pel::reportengine::WriteMetafilePdf({std::string(member->begin(), member->end())}, {}, pdf, &error))
        << error;
    const std::string file = dir.path() + "member" + std::to_string(k) + ".pdf";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before qpdf opens it.
    std::ofstream(file, std::ios::binary) << pdf;
    // qpdf also exits with a nonzero code for mere warnings, so 0 demands a PDF without any.
    const auto check = pel::testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    return pel::testsupport::RunTool({"pdftotext", "-layout", file, "-"}).output;
  }
  // The master records as a list screen's plain view holds them.
  static void Load(pel::tableview::TExtTableIndexFilter& view) {
    // The view owns its list, and it has to be there before the two loading calls that follow, as
    // the first of them works through it.
    view.EOLKmen = std::make_unique<pel::master::TExtObjectListKmen>();
    (void)view.EOLKmen->Load({});
    (void)view.LoadPersonalData(false, false, -1);
  }
  // Takes the same record number that RunTaxFormForRecords gets, so the expected IDs follow from
  // the chosen records.
  static std::string Id(pel::tableview::TExtTableIndexFilter& view, int record) {
    return std::to_string(view.EOLKmen->RecordAt(record)->EmployeeId());
  }
  pel::samples::TempDir dir;
};

TEST_F(TaxFormMail, EachChosenEmployeeGetsHisOwnPageAndAllShareTheBlankSecondPage) {
  Start(6, {{Children(1)}, {}, {}});
  for (const TTaxForm form : {TTaxForm::Declaration, TTaxForm::Settlement}) {
    SCOPED_TRACE(form == TTaxForm::Declaration ? "declaration" : "request");
    // Made anew for each form, so the second run does not start from what the first one left in
    // the view.
    pel::tableview::TExtTableIndexFilter view;  // the list screens' plain view
    Load(view);
    // Noted before the run, to be compared with the state after it.
    const int lists = view.EOLKmen->IndexListHighIndex();
    const std::int32_t current = view.AktIndexOL;
    TQJFFileSetObject set;
    // The records are chosen out of order and with a gap: member 0 must be the third employee and
    // member 1 the first, which proves that the order of choice is kept and that the second
    // employee is left out.
    ASSERT_TRUE(RunTaxFormForRecords(form, view, {2, 0}, 2, {}, &set));

    ASSERT_EQ(set.StreamCount(), 3);
    char mes[8];
    // Month and two-digit year, each padded to two digits: June 2026 gives "0626".
    std::snprintf(mes, sizeof mes, "%02d%02d", 6, pel::params::CompanyParams().GetYear() % 100);
    EXPECT_EQ(set.GetHeaderValue("Mes"), mes);
    const std::string third = Id(view, 2), first = Id(view, 0);
    // The headers map both ways: "I" and a member's number give the employee's ID, "A" and the ID
    // give the member's number.
    EXPECT_EQ(set.GetHeaderValue("I0"), third);
    EXPECT_EQ(set.GetHeaderValue("I1"), first);
    EXPECT_EQ(set.GetHeaderValue("A" + third), "0");
    EXPECT_EQ(set.GetHeaderValue("A" + first), "1");
    EXPECT_EQ(set.CountItemValue(std::to_string(std::stol(Id(view, 1)))), 0);
    EXPECT_FALSE(pel::printtemplates::AnyPageSent(set));

    const std::string own0 = MemberText(set, 0), own1 = MemberText(set, 1), common = MemberText(set, 2);
    EXPECT_NE(own0.find("Zamestnanec3"), std::string::npos) << own0;
    EXPECT_EQ(own0.find("Zamestnanec1"), std::string::npos) << own0;
    EXPECT_NE(own1.find("Zamestnanec1"), std::string::npos) << own1;
    EXPECT_EQ(own1.find("Zamestnanec2"), std::string::npos) << own1;
    // The declaration's own items come through the plain view too.
    EXPECT_EQ(own1.find("Dite1") != std::string::npos, form == TTaxForm::Declaration) << own1;
    // Searched without a number, so the name of any of the three employees on the shared page
    // would be found.
    EXPECT_EQ(common.find("Zamestnanec"), std::string::npos) << common;

    // The screen's view is given back as it was.
    ASSERT_NE(view.EOLKmen, nullptr);
    EXPECT_EQ(view.EOLKmen->CountOf(-1), 3);
    EXPECT_EQ(view.EOLKmen->IndexListHighIndex(), lists);
    EXPECT_EQ(view.AktIndexOL, current);
  }
}

TEST_F(TaxFormMail, NothingChosenOrNowhereToPutItFillsNothing) {
  Start(6, {{}, {}});
  pel::tableview::TExtTableIndexFilter view;
  Load(view);
  TQJFFileSetObject set;
  // Cases that must be refused: no record at all, records all outside the two loaded ones (valid
  // are 0 and 1, so 2 is the first past the end), no set to fill, and a kind other than the 1 and
  // 2 the other tests use. One set serves all cases, so a member left by any of them would show in
  // the count.
  const struct {
    std::vector<int> records;
    int kind;
    TQJFFileSetObject* out;
  } cases[] = {{{}, 2, &set}, {{-1, 2, 7}, 2, &set}, {{0}, 2, nullptr}, {{0}, 3, &set}};
  for (const auto& c : cases) {
    EXPECT_FALSE(RunTaxFormForRecords(TTaxForm::Declaration, view, c.records, c.kind, {}, c.out)) << c.kind;
    EXPECT_EQ(set.StreamCount(), 0);
  }
  EXPECT_EQ(view.EOLKmen->CountOf(-1), 2);
}

TEST_F(TaxFormMail, ThePrintModeShowsTheFormsOfTheChosenEmployeesOnly) {
  Start(6, {{}, {}, {}});
  pel::tableview::TExtTableIndexFilter view;
  Load(view);
  int shown = 0;
  // Kind 1 needs no file set, hence the nullptr. One chosen employee gives a single preview of two
  // pages, his page 1 and the blank page 2.
  const auto pages = pel::testsupport::CapturePreviewPages(
      [&] { EXPECT_TRUE(RunTaxFormForRecords(TTaxForm::Settlement, view, {1}, 1, {}, nullptr)); }, &shown);
  EXPECT_EQ(shown, 1);
  // ASSERT, since pages[0] is read below.
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(pel::testsupport::PageHas(pages[0], "Zamestnanec2"));
  EXPECT_EQ(pel::testsupport::taxdecl::PagesWith(pages, "Zamestnanec1"), 0);
  EXPECT_NE(view.EOLKmen, nullptr);
}

}  // namespace
