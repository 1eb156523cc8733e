// Report 13: the decisive period of each variant, the employment dates and
// incomes of the months and of the whole period, and the printed page read
// back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/confirmations/U_S_ScR_New.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace {

using pel::reports::SocRTTableIndexFilter;
using pel::testsupport::recap::Person;

// Fixture for the filter behind report 13. A test calls Build first and then asks Code for single
// values by employee row; before Build the filter pointer is null and Code would dereference it.
// The recorded dialogs and the data directory come from the base fixture.
class SocialSupportIncome : public pel::testsupport::recap::RecapPeriod {
 protected:
  // Each call makes a fresh filter, so a reference kept from an earlier call dangles. Inside this
  // method `period` is the argument and hides the inherited member of that name, which the print
  // test uses for its data directory.
  SocRTTableIndexFilter& Build(const std::vector<Person>& people, const pel::reports::TSocialSupportPeriod& period) {
    view = std::make_unique<SocRTTableIndexFilter>();
    Fill(*view, people);
    view->Period = period;
    return *view;
  }
  // The number goes in twice, as the key "AA65001" and as the plain code 65001. The text starts as
  // "?" so that a call which leaves it untouched cannot pass for a blank value.
  std::string Code(int row, int code) {
    std::string text = "?";
    double value = 0;
    EXPECT_TRUE(view->GetRowItemByCode(row, "AA" + std::to_string(code), -1, value, text, 0, code));
    return text;
  }
  std::unique_ptr<SocRTTableIndexFilter> view;
};

}  // namespace

// Quarter 0 stands for a period that is not a quarter. In the last case January is not computed,
// yet the result stays 1, as there is no earlier month in the year to fall back to; the notice is
// still expected.
TEST_F(SocialSupportIncome, TheLastMonthLeavesOutAMonthNotComputedOrNotSettled) {
  const struct {
    int quarter, processed;
    bool computed, settled;
    int last;
    const char* note;  // the box shown, nullptr: none
  } cases[] = {
      {3, 8, true, true, 8, nullptr},
      {2, 8, false, false, 6, nullptr},  // the quarter ended before the processed month
      {0, 6, true, true, 6, nullptr},
      {0, 6, false, true, 5, "Nebyl proveden výpočet za poslední měsíc !!! údaje na sestavě neobsahují poslední měsíc"},
      {0, 6, true, false, 5,
       "Nebyly vytvořeny sestavy vyučtování za měsíc zpracování !!! údaje z posledního měsíce nebudou na sestavě"},
      {1, 1, false, true, 1, "Nebyl proveden výpočet za poslední měsíc !!! údaje na sestavě neobsahují poslední měsíc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "quarter " << c.quarter << " month " << c.processed);
    // The recorder keeps entries from case to case, so without clearing, the count of one below
    // would include the notices of earlier cases.
    dialogs->clear();
    EXPECT_EQ(SocRTTableIndexFilter::LastMonthOfPeriod(c.quarter, c.processed, c.computed, c.settled), c.last);
    if (c.note) {
      // Asserting the count ends the test before entries()[0] is read from an empty list.
      ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
      EXPECT_EQ(dialogs->entries()[0].message.caption, "Informace");
      EXPECT_EQ(dialogs->entries()[0].message.text, c.note);
    } else {
      EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
    }
  }
  EXPECT_EQ(pel::reports::SocialSupportQuarter(3, 8, 2026, 8).label, "III.Q/2026");
  EXPECT_EQ(pel::reports::SocialSupportYear(9, 2026, 10).label, "1-9/2026");
  EXPECT_EQ(pel::reports::SocialSupportMonth(4, 2026, 5).label, "4/2026");
}

// The third quarter chosen in August: September is not yet processed; an
// employee who started on August 10 was not employed in July.
TEST_F(SocialSupportIncome, TheQuarterMonthByMonthAndAsAWhole) {
  // The first person starts in mid-quarter and has 999 entered for September, which must reach no
  // column. The second has category 9 and an income of 800 that must be suppressed.
  Build({{1,
          {{"M_NahrNPVZakVysi", 300, 7}, {"M_NahrNPVZakVysi", 400, 8}, {"M_OdmenaUcnu", 1000, 8},
           {"M_NahrNPVZakVysi", 999, 9}},
          {{"Y3abc", "10.08.2026"}}},
         {1, {{"M_NahrNPVZakVysi", 500, 7}, {"M_OdmenaUcnu", 800, 7}}, {{"Y3abc", "01.01.2010"}, {"Y1c", "9"}}}},
        pel::reports::SocialSupportQuarter(3, 8, 2026, 8));
  // Sets 1 to 3 are the months of the quarter and set 4 is the whole period. Its 700 is 300 from
  // July and 400 from August, without September's 999.
  const struct {
    int set;
    const char* from;
    const char* to;
    const char* ab;
    const char* o3;
  } cases[] = {
      {1, "7/2026", "nebyl zam.", "300", "0"},
      {2, "10.08.2026", "31.08.2026", "400", "1000"},
      {3, "9/2026", "nezprac.", "0", "0"},
      {4, "10.08.2026", "31.08.2026", "700", "1000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    // A code is the base of its column plus the set: for set 2 the start is 65002, the end 65012
    // and the two amounts 65032 and 65062.
    EXPECT_EQ(Code(0, 65000 + c.set), c.from);
    EXPECT_EQ(Code(0, 65010 + c.set), c.to);
    EXPECT_EQ(Code(0, 65030 + c.set), c.ab);
    EXPECT_EQ(Code(0, 65060 + c.set), c.o3);
  }
  // Category 9: no dependent income and no pupil's income, but the
  // compensation.
  EXPECT_EQ(Code(1, 65021), "0");
  // The 800 entered for July must come back as 0, while the 500 under the other item survives.
  EXPECT_EQ(Code(1, 65061), "0");
  EXPECT_EQ(Code(1, 65031), "500");
  EXPECT_EQ(Code(1, 65001), "01.07.2026");
  // The year's columns are not the quarter's.
  EXPECT_EQ(Code(0, 65041), "");
}

TEST_F(SocialSupportIncome, TheYearAddsThePremiumsAndTheCarAndPrints) {
  Build({{1,
          {{"S_SocPoj", 710, 1}, {"S_ZdrPoj", 450, 1}, {"S_SocPoj", 710, 2}, {"S_ZdrPoj", 450, 2},
           {"M_ZaklDanSluzAuTO", 2500, 1}, {"M_ZaklDanSluzAuTO", 2500, 2}},
          {{"Y3abc", "01.01.2010"}, {"Y10abc", "01.03.2026"}}}},
        pel::reports::SocialSupportYear(2, 2026, 3));
  // An entry in 2010 lies before the period, so the start is the first day of the year and not the
  // entry date.
  EXPECT_EQ(Code(0, 65001), "01.01.2026");
  EXPECT_EQ(Code(0, 65011), "28.02.2026");
  // Two months of 710 + 450 make 2320; the car below is twice 2500.
  EXPECT_EQ(Code(0, 65041), "2320");
  EXPECT_EQ(Code(0, 65051), "5000");
  EXPECT_EQ(Code(0, 65002), "");  // one set only
  // The job is built over the fixture's filter without taking it over. Being a local, it is
  // destroyed before the fixture's member.
  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildSocialSupportIncomeConfirmationLayout,
                                                                 *view);
  job->SetOutputFile(period.data_dir() + "socpod.pts");
  pel::reports::PrepareSocialSupportIncomeConfirmationJob(*job, view->Period);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "socpod.pdf";
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // qpdf opens it.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string text = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  // The printed amounts carry a space between the thousands, so "2 320" is searched for although
  // Code returned "2320".
  for (const char* expected :
       {"Příjmy za rozhodné období: rok 2026", "01.01.2026", "28.02.2026", "2 320", "5 000", "am - služební auto",
        "Toto potvrzení slouží jako příloha k žádosti o dávky státní sociální podpory.", "Zaměstnanec 1"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}
