// The levy overviews' layouts carry the processed period at the end of
// their titles (the layout's first line, in the data files' code page), and
// none without the company's parameters.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/codepages/code_pages.h"
#include "params/company/TParam.h"
#include "reports/levybases/U_S_PZP.h"
#include "reports/levybases/U_S_PrSP.h"
#include "reports/levybases/U_S_Utv.h"
#include "reports/levybases/tests/levybases_fixture.h"

namespace {

using namespace pel;
using namespace pel::reports::levybases;

using LevyLayoutTitles = testsupport::levybases::LevyPeriod;

// The layout's title line for a title.
std::string TitleLine(const std::string& title) {
  return "I,0,\"" + core::FromUtf8(core::CodeTable::Windows1250, title) + "\"\r\n";
}

struct TitleCase {
  const char* report;
  void (*build)(std::ostream&);
  std::string title;
};

const TitleCase kTitles[] = {
    {"health levies by insurer", BuildHealthLevyLayout43, "Zdravotní pojištění_za_období_"},
    {"health levies by cost centre", BuildHealthLevyLayout73, "ZP_odvody_dle_nákladových_středisek_a_pojišťoven_"},
    {"levies by cost centre", BuildCostCentreLayout57, "Socialni_a_zdravotní_pojištění_dle_nákl_středisek_"},
    {"levies by cost centre, the later one", BuildCostCentreLayout109,
     "Sociální_a_zdravotní_pojištění_dle_nákl_středisek_"},
    {"social base overview", BuildSocialBaseLayout, "Přehled_o_vyměř_zákl_na_SP_"},
};

TEST_F(LevyLayoutTitles, EachTitleEndsWithTheProcessedPeriod) {
  for (const TitleCase& c : kTitles) {
    SCOPED_TRACE(c.report);
    std::ostringstream out;
    c.build(out);
    EXPECT_TRUE(out.str().starts_with(TitleLine(c.title + "03_2026")));
  }
}

TEST_F(LevyLayoutTitles, WithoutCompanyParametersTheTitleEndsBare) {
  params::ResetCompanyParams();
  for (const TitleCase& c : kTitles) {
    SCOPED_TRACE(c.report);
    std::ostringstream out;
    c.build(out);
    EXPECT_TRUE(out.str().starts_with(TitleLine(c.title)));
  }
}

}  // namespace
