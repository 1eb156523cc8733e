// Report 160: the employer's name cut to fifty characters, the employee's
// lines, and the printed page read back.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "printtemplates/KovraSes.h"
#include "reportengine/output/SestVystup.h"
#include "reports/confirmations/U_S_PoUP2.h"
#include "reports/recap/tests/recap_fixture.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/reports/ReportPages.h"

namespace {

// Checks report 160 first through its view, cell by cell, and then on paper. The test sets the
// employer's name, fills two employees, compares their texts by code, then runs the layout over
// the same view and searches the text read back from the PDF.
class SeverancePayment : public pel::testsupport::recap::RecapPeriod {};

}  // namespace

TEST_F(SeverancePayment, TheEmployerCutToFiftyCharactersAndTheEmployeesLines) {
  // 55 characters, the last five past the cut; Czech letters count as one.
  const std::string name = "Stavební společnost Žďár nad Sázavou a partneři, a.s. XYZ";
  // The fiftieth character is the "a" of "a.s.". Seven of the letters before it take two bytes in
  // UTF-8, so a cut at fifty bytes would already end at "partn".
  Set("P001", name);
  pel::reports::PoUP2TTableIndexFilter view;
  Fill(view, {{1, {}, {{"Y2abc", "17.05.1984"}}}, {1, {}, {}}});
  std::string text;
  double value = 0;
  ASSERT_TRUE(view.GetRowItemByCode(0, "AA65001", -1, value, text, 0, 65001));
  EXPECT_EQ(text, "datum narození: 17.05.1984");
  ASSERT_TRUE(view.GetRowItemByCode(1, "AA65001", -1, value, text, 0, 65001));
  // Without a stored date of birth only the start of the line is fixed, so the test compares the
  // prefix alone.
  EXPECT_EQ(text.rfind("datum narození: ", 0), 0u) << text;
  ASSERT_TRUE(view.GetRowItemByCode(0, "AA2999", -1, value, text, 0, 2999));
  EXPECT_EQ(text, view.EOLKmen->RecordAt(0)->FullName(false));

  auto job = pel::printtemplates::TExtKovraSes::CreateWithFilter(pel::reports::BuildSeverancePaymentConfirmationLayout,
                                                                 view);
  job->SetOutputFile(period.data_dir() + "odstupne.pts");
  pel::reports::PrepareSeverancePaymentConfirmationJob(*job);
  const pel::reportengine::TSestVystup* output = job->Execute(true);
  ASSERT_NE(output, nullptr);
  // Two employees were filled in, so two entries are expected.
  EXPECT_EQ(pel::testsupport::PageTextLines(*output).size(), 2u);
  std::string pdf;
  ASSERT_TRUE(output->WritePdf(pdf));
  const std::string pdf_file = period.data_dir() + "odstupne.pdf";
  // The temporary stream closes here, before qpdf reads the file.
  std::ofstream(pdf_file, std::ios::binary) << pdf;
  const auto check = pel::testsupport::RunTool({"qpdf", "--check", pdf_file});
  EXPECT_EQ(check.exit_code, 0) << check.output;
  const std::string printed = pel::testsupport::RunTool({"pdftotext", "-layout", pdf_file, "-"}).output;
  EXPECT_NE(printed.find("Stavební společnost Žďár nad Sázavou a partneři, a"), std::string::npos) << printed;
  // The name breaks off inside "a.s.", so this ending must not be found anywhere in the printed
  // text.
  EXPECT_EQ(printed.find("a.s. XYZ"), std::string::npos) << printed;
  for (const char* expected : {"Zaměstnanec 1", "datum narození: 17.05.1984", "Určeno pro úřad práce", "odstupné ve výši",
                               "Jméno, příjmení, funkce a podpis oprávněné osoby", "republice."})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
}
