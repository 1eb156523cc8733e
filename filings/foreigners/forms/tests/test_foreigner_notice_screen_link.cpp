// The foreigner notices list screen and form joined to this folder: the
// Export menu writes the XML of the rows the open list gives (and hands the
// list its own index list back), and the notice form offers the code
// tables' texts.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "filings/foreigners/ForeignerCodeTables.h"
#include "filings/foreigners/forms/ForeignerExportMenuForm.h"
#include "filings/foreigners/forms/ForeignerNoticeScreenLink.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "reports/foreignnoticeforms/F_24NastVystCiz.h"
#include "reports/foreignnoticeforms/tests/foreign_notice_list_fixture.h"
#include "samples/TempDir.h"

namespace pel::filings::foreigners {
namespace {

namespace fs = std::filesystem;
namespace fnf = reports::foreignnoticeforms;

// Joins the base fixture's list screen to this folder's export menu and code tables. The link
// lives in the application context and in a registered export source, both of which outlast a test
// object, so TearDown has to undo it or the next test would start with it.
class ForeignerNoticeScreenLink : public fnf::fixture::ForeignNoticeListTest {
 protected:
  void SetUp() override {
    ForeignNoticeListTest::SetUp();
    // Runs after the base SetUp, since it works on the context current at that moment.
    ConnectForeignerNoticeScreens(base::CurrentAppContext());
  }
  void TearDown() override {
    ClearForeignerNoticeExportSource();
    // Nulls the pointer in the context's opener layer before the base TearDown, so no form opened
    // later reads code tables through a link that has ended.
    base::CurrentAppContext().LayerOpeners<fnf::TForeignNoticeFormOpeners>().choice_lists = nullptr;
    ForeignNoticeListTest::TearDown();
  }
  // The menu as the grid form builds it, its dialog answering the folder.
  std::unique_ptr<TExportMenu16> Menu() {
    TForeignerExportBindings b;
    // Answers in place of the folder dialog: it fills the folder, leaves the first string as it
    // came and returns true for a confirmed choice. It captures the fixture, so a menu must not
    // outlive the test.
    b.ask_output_file = [this](std::string&, std::string& folder, const std::string&) {
      folder = out.path();
      return true;
    };
    b.show_protocol = [](const core::TExtInfotext&, const core::TProtocolWindowSettings&) {};
    return std::make_unique<TExportMenu16>(nullptr, std::move(b));
  }
  [[nodiscard]] std::vector<std::string> Written() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(out.path())) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order; sorting lets a listing be compared with a literal
    // vector.
    std::sort(names.begin(), names.end());
    return names;
  }
  void ClearOut() const {
    for (const auto& e : fs::directory_iterator(out.path())) fs::remove(e.path());
  }

  samples::TempDir out;
};

TEST_F(ForeignerNoticeScreenLink, TheMenuWritesTheChosenNoticesOfTheOpenList) {
  const core::TYPDATUM end{15, 3, 2026};
  WriteEmployees({{61, "KOVALENKO OLENA", 3, "UA", {1, 1, 2025}, end},
                  {62, "BONDAR PETRO", 3, "UA", {1, 1, 2025}, end},
                  {63, "SHEVCHUK IVAN", 3, "UA", {1, 1, 2025}, end}});
  std::vector<std::string> single, all, none;
  std::string current;
  // The two start values differ on purpose: if the callback never ran, the closing comparison of
  // after with whole would fail instead of matching by chance.
  int whole = -1, after = -2;
  // The list is at hand while the screen is open, so the callback copies its findings into the
  // locals above and most checks follow afterwards.
  Open(4, [&](fnf::TNastVystCizKovraRoluj& s) {
    payrolldata::TExtObjectListNastVystCiz& list = *s.Notices();
    whole = list.PrectiIndexOL();
    s.Form->Stringgrid->SetRow(2);
    current = Cell(s, fnf::kForeignerNoticeKey, 2);
    auto menu = Menu();
    menu->findChild<QAction*>("MenXMLOznAkt")->trigger();
    single = Written();
    EXPECT_EQ(menu->Engine().RememberedPath(), out.path() + "UP_CizinecSUk.xml");
    // Emptied between exports, so that each listing holds the files of one export alone.
    ClearOut();
    menu->findChild<QAction*>("MenXMLVse")->trigger();
    all = Written();
    ClearOut();
    // Drops the messages of the first two exports; the Said checks below can then be met by the
    // export without ticked rows alone.
    dialogs->clear();
    menu->findChild<QAction*>("MenXMLZatrzene")->trigger();  // nothing ticked
    none = Written();
    after = list.PrectiIndexOL();
  });
  ASSERT_TRUE(shown);
  // A single notice gets the plain file name; the export of several adds the employee id, as the
  // loop below checks.
  EXPECT_EQ(single, std::vector<std::string>{"UP_CizinecSUk.xml"});
  ASSERT_EQ(all.size(), 3u);
  for (const char* id : {"61", "62", "63"}) {
    const std::string tail = std::string("_") + id + ".xml";
    EXPECT_EQ(std::count_if(all.begin(), all.end(),
                            [&](const std::string& n) {
                              // The size test comes first because n.size() - tail.size() would
                              // wrap for a shorter name and compare would throw. Prefix and tail
                              // may share an underscore: UP_CizinecSUk_61.xml passes, and so does
                              // a name with more text before _61.xml.
                              return n.rfind("UP_CizinecSUk_", 0) == 0 && n.size() > tail.size() &&
                                     n.compare(n.size() - tail.size(), tail.size(), tail) == 0;
                            }),
              1)
        << id;
  }
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(Said(fnf::kNoChosenNotice));
  EXPECT_TRUE(Said(" Neexistují data pro výstup...export ukončen"));
  // the list's own index list is current again after every export
  EXPECT_EQ(after, whole);
  EXPECT_FALSE(current.empty());
}

TEST_F(ForeignerNoticeScreenLink, WithoutAnOpenListTheMenuHasNoData) {
  // No list is opened here, and TearDown has cleared the source of any earlier test, so the menu
  // finds nothing to export.
  auto menu = Menu();
  menu->findChild<QAction*>("MenXMLVse")->trigger();
  EXPECT_TRUE(Written().empty());
  EXPECT_TRUE(Said(" Neexistují data pro výstup...export ukončen"));
}

std::vector<std::string> Texts(std::span<const TForeignerCodeRow> table) {
  std::vector<std::string> out;
  for (const TForeignerCodeRow& r : table) out.emplace_back(r.text);
  return out;
}
std::vector<std::string> ComboItems(const QComboBox* c) {
  std::vector<std::string> out;
  // A null combo gives an empty vector, because the pointer is tested before count() is called.
  for (int i = 0; c != nullptr && i < c->count(); ++i) out.push_back(c->itemText(i).toStdString());
  return out;
}

TEST_F(ForeignerNoticeScreenLink, TheNoticeFormOffersTheCodeTables) {
  std::vector<std::string> ways = Texts(EndNoticeTypeTable());
  ways.erase(ways.begin());  // row 0 is the start notice, the ways of ending follow
  // The table has eight rows, so seven are left after the erase; the cut takes effect only if the
  // table grows.
  if (ways.size() > 7) ways.resize(7);
  const struct Case {
    int file_kind;
    const char* combo;
    std::vector<std::string> items;
  } cases[] = {
      {3, "cb_KrajPob", Texts(LabourOfficeBranchTable())},
      {3, "cb_VydalaKrajPob", Texts(LabourOfficeBranchTable())},
      {3, "cb_DruhPovoleni", Texts(WorkPermitKindTable())},
      {3, "cb_FormaZam", Texts(EmploymentFormTable())},
      {4, "cb_SdeleniUkonceni", ways},
      {5, "cb_CizinecJe", Texts(ForeignerStatusTable())},
      {5, "cb_Varianta", Texts(EmploymentVariantTable())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.combo);
    payrolldata::Type_NastVystCiz_obj n;
    n.SetEmployeeId(72);
    n.SetFileKind(c.file_kind);
    // File kind 5 goes with notice type 1, the other kinds with their own number; the form below
    // is opened with the same pair.
    n.SetNoticeType(c.file_kind == 5 ? 1 : c.file_kind);
    // The file record is kNotice bytes long: the notice's own record fills the front and the rest
    // stays zero.
    std::string bytes(fnf::fixture::kNotice, '\0');
    std::copy(n.Record().begin(), n.Record().end(), bytes.begin());
    Write(payrolldata::NoticeFilesOfKind(c.file_kind).prepared, bytes);
    tableview::TExtTableIndexFilter view;
    view.EOLNastVystCiz = std::make_unique<payrolldata::TExtObjectListNastVystCiz>(c.file_kind, 0);
    ASSERT_EQ(view.EOLNastVystCiz->Load({}), core::LoadResult::Loaded);
    master::Type_Kmen_obj employee;
    master::KmenImage image = employee.Image();
    image.rec.f().set_i32(master::kmen::ID_ZAM, 72);
    employee.SetRecord(image, false);
    // Points into the list that view owns, so view has to live as long as the form.
    payrolldata::Type_NastVystCiz_obj* notice = view.EOLNastVystCiz->FindByEmployeeId(72);
    ASSERT_NE(notice, nullptr);
    notice->SetLinkedRecord(&employee);
    fnf::TF_24NVC form(nullptr, false, c.file_kind == 5 ? 1 : c.file_kind, c.file_kind, *notice, view);
    const auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(c.combo));
    ASSERT_NE(combo, nullptr);
    // Without this an empty table and an empty combo would agree and the case would prove nothing.
    EXPECT_FALSE(c.items.empty());
    EXPECT_EQ(ComboItems(combo), c.items);
  }
}

}  // namespace
}  // namespace pel::filings::foreigners
