// The envelopes: how the employee is addressed, the positions of the
// variants, an envelope per chosen employee with or without the sender,
// and the report run by its number.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/tests/print_job_pages.h"
#include "reports/frame/ReportSelection.h"
#include "reports/frame/ReportUnits.h"
#include "reports/personnellists/Envelopes.h"
#include "reports/personnellists/tests/personnel_rows.h"
#include "samples/run_fixture.h"
#include "testsupport/reports/ReportCompanyTest.h"
#include "testsupport/reports/ReportPages.h"
#include "testsupport/reports/ReportRunTest.h"

namespace pel::reports::personnellists {
namespace {

using testsupport::PageHas;

class Envelopes : public testsupport::ReportCompanyTest {
 protected:
  // The envelope tests need master items only, so each employee gets an empty personal record.
  void Fill(const std::vector<testing::Items>& people) {
    std::vector<testing::Person> p;
    for (const auto& m : people) p.push_back({m, {}});
    testing::Fill(view, p, personal);
  }
  ObalkyTTableIndexFilter view;
  // Holds the personal records that the view's master records point to without owning them.
  std::vector<std::unique_ptr<master::Type_Pers_obj>> personal;
};

// The woman has every part of name and address that is tested: title, first name, surname, street,
// house number, town and postcode.
const testing::Items kWoman = {{"Y2e", "1"},          {"Y104a", "Nováková"}, {"Y104b", "Eva"},
                               {"Y104c", "Ing."},     {"Y109a", "Dlouhá"},   {"Y109b", "12"},
                               {"Y109c", "Praha 1"},  {"Y109d", "110 00"}};
// The man has no title and no street, so his name must come out as "Jan Novák", with no gap left
// where the title would stand.
const testing::Items kMan = {{"Y2e", "0"}, {"Y104a", "Novák"}, {"Y104b", "Jan"}, {"Y109c", "Brno"},
                             {"Y109d", "602 00"}};

TEST_F(Envelopes, TheAddressee) {
  Fill({kWoman, kMan});
  // The salutation follows Y2e, 1 for "Paní" and 0 for "Pan". The name is put together as title,
  // first name and surname, and the town line as postcode, two spaces and town.
  const struct {
    int row;
    const char *salutation, *name, *town;
  } cases[] = {{0, "Paní", "Ing. Eva Nováková", "110 00  Praha 1"}, {1, "Pan", "Jan Novák", "602 00  Brno"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    double value = 0;
    std::string text;
    ASSERT_TRUE(view.GetRowItemByKey(c.row, "_Osloveni", -1, value, text));
    EXPECT_EQ(text, c.salutation);
    ASSERT_TRUE(view.GetRowItemByKey(c.row, "_Jmeno", -1, value, text));
    EXPECT_EQ(text, c.name);
    ASSERT_TRUE(view.GetRowItemByKey(c.row, "_Obec", -1, value, text));
    EXPECT_EQ(text, c.town);
  }
  double value = 0;
  std::string street;
  ASSERT_TRUE(view.GetRowItemByKey(0, "_Ulice", -1, value, street));
  // Only the presence of street and house number is checked, not how they are joined.
  EXPECT_NE(street.find("Dlouhá"), std::string::npos) << street;
  EXPECT_NE(street.find("12"), std::string::npos) << street;
}

TEST_F(Envelopes, ThePositionOfEachVariant) {
  const struct {
    int variant;
    bool known, sender;
    // Variants 1 and 11 share all their measures and differ in the sender alone, as do 6 and 16.
    // That is no general rule: 2 and 13, for example, have different left edges. The numbers 0, 7,
    // 10 and 17 lie just outside the two ranges and must come back unknown, with zero measures.
    int left, top, address, gap;
  } cases[] = {{1, true, true, 340, 247, 450, 108},   {11, true, false, 340, 247, 450, 108},
               {2, true, true, 560, 220, 260, 148},   {13, true, false, 330, 220, 455, 148},
               {4, true, true, 330, 150, 455, 273},   {15, true, false, 530, 200, 300, 123},
               {6, true, true, 280, 135, 460, 278},   {16, true, false, 280, 135, 460, 278},
               {0, false, false, 0, 0, 0, 0},         {7, false, false, 0, 0, 0, 0},
               {10, false, false, 0, 0, 0, 0},        {17, false, false, 0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    const TEnvelopePosition p = EnvelopePosition(c.variant);
    EXPECT_EQ(p.known, c.known);
    EXPECT_EQ(p.sender, c.sender);
    EXPECT_EQ(p.left, c.left);
    EXPECT_EQ(p.top, c.top);
    EXPECT_EQ(p.address, c.address);
    EXPECT_EQ(p.gap, c.gap);
    // The right and bottom margins are the same for all the known variants listed, so they are not
    // in the table.
    if (c.known) {
      EXPECT_EQ(p.right, 60);
      EXPECT_EQ(p.bottom, 60);
    }
  }
}

TEST_F(Envelopes, AnEnvelopePerEmployeeWithTheSenderOnlyInTheFirstSixVariants) {
  // Two employees of one name still get an envelope each.
  Fill({kWoman, kMan, kMan});
  for (const int variant : {1, 11}) {
    SCOPED_TRACE(variant);
    // Set before the job is made, because neither the layout builder nor the job is given the
    // variant as an argument.
    SetEnvelopeVariant(variant);
    auto job = printtemplates::TExtKovraSes::CreateWithFilter(BuildEnvelopeLayout, view);
    PrepareEnvelopesJob(*job);
    const auto pages = testsupport::RenderReportPages(*job);
    ASSERT_EQ(pages.size(), 3u) << ::testing::PrintToString(pages);
    EXPECT_TRUE(PageHas(pages[0], "Paní"));
    EXPECT_TRUE(PageHas(pages[0], "Ing. Eva Nováková"));
    EXPECT_TRUE(PageHas(pages[0], "Dlouhá"));
    EXPECT_TRUE(PageHas(pages[0], "110 00  Praha 1"));
    for (std::size_t i = 1; i < pages.size(); ++i) {
      EXPECT_TRUE(PageHas(pages[i], "Pan"));
      EXPECT_TRUE(PageHas(pages[i], "Jan Novák"));
      // "Pan" is also the beginning of "Paní", so the check for the salutation alone would not
      // tell the two apart; the absence of the woman's surname does.
      EXPECT_FALSE(PageHas(pages[i], "Nováková"));
    }
    // One comparison serves both rounds: the sender must be on every page for variant 1 and on
    // none for variant 11.
    for (const auto& page : pages) EXPECT_EQ(PageHas(page, "Zkušební firma s.r.o."), variant == 1) << ::testing::PrintToString(page);
  }
}

class EnvelopesRun : public testsupport::ReportRunTest {
 protected:
  // Removes the selector of the test, whose lambda refers to local variables that end with it.
  void ResetHooks() override { (void)SetReportEmployeeSelector({}); }
};

TEST_F(EnvelopesRun, ByItsNumberForTheChosenEmployees) {
  samples::RunFixture run;
  std::vector<samples::RunEmployee> people;
  for (std::int32_t id = 1; id <= 3; ++id) people.push_back(testsupport::NumberedEmployee(id));
  // Makes the second employee the only woman, so the salutations show both who was printed and in
  // what order.
  people[1].female = 1;
  WriteCompany(run, people);
  RegisterReportUnits();
  base::StartParams().SetActionParameter(1);
  int asked = 0;
  (void)SetReportEmployeeSelector([&](tableview::TExtTableIndexFilter& view, const std::string& key, int& index_list) {
    ++asked;
    // The key names the selection table that the report asks for.
    EXPECT_EQ(key, "S10T");
    // The second and the third.
    index_list = view.EOLKmen->CreateFilteredIndexListOf(
        [](core::TObject* item, int) {
          // Of the IDs 1 to 3 this leaves 2 and 3, hence the two pages expected. The new list's
          // number goes back through index_list, and the full employee list stays as it was.
          auto* e = dynamic_cast<master::Type_Kmen_obj*>(item);
          return e && e->EmployeeId() >= 2;
        },
        -1);
    // True reports that a choice was made; the selector installed further down returns false to
    // play a user who leaves without one.
    return true;
  });
  int shown = 0;
  auto pages = testsupport::RunReportPages(112, &shown);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shown, 1) << dialogs->texts();
  ASSERT_EQ(pages.size(), 2u) << ::testing::PrintToString(pages);
  EXPECT_TRUE(PageHas(pages[0], "Paní"));
  EXPECT_TRUE(PageHas(pages[1], "Pan"));
  EXPECT_FALSE(PageHas(pages[1], "Paní"));
  EXPECT_TRUE(PageHas(pages[0], "Zkusebni firma s.r.o."));

  // Leaving the selection without a choice prints nothing.
  (void)SetReportEmployeeSelector([](tableview::TExtTableIndexFilter&, const std::string&, int&) { return false; });
  pages = testsupport::RunReportPages(112, &shown);
  EXPECT_TRUE(pages.empty());
  // The first run left 1 in this variable, so 0 shows that the second run set it anew and
  // displayed nothing.
  EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace pel::reports::personnellists
