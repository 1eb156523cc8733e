// The ISPV export over the period files of a company whose first quarter
// the computation console computed: the file read back against the schema,
// the protocol in the period's report folder, and the stops before
// anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/files/file_utils.h"
#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvXml.h"
#include "params/company/TParam.h"
#include "params/start/StartContext.h"
#include "params/start/TParamSpust_obj.h"
#include "testsupport/fixtures/TempDir.h"
#include "testsupport/reports/QuarterCompanyTest.h"
#include "xml/bindings/XmlSchemaCheck.h"

using namespace pel;
using namespace pel::filings::statistics::ispv;
namespace fs = std::filesystem;

namespace {

class IspvOnComputedQuarter : public testsupport::QuarterCompanyTest {
 protected:
  void SetUp() override {
    QuarterCompanyTest::SetUp();
    (void)params::SetCompanyParams(params::TParam::Create());
    dialogs->clear();
  }
  static std::string Schema() { return testsupport::SourcePath("filings/statistics/ispv/tests/data/ispv2017.xsd"); }
  testsupport::TempDir out;
};

TEST_F(IspvOnComputedQuarter, FirstQuarterOfTheSmallEnterpriseSurvey) {
  const std::string path = out.path() + "ISPVMP01.xml";
  const int result = ExportIspv(3, nullptr, path, true);
  ASSERT_GE(result, 0) << dialogs->texts();
  std::string bytes;
  ASSERT_TRUE(core::ReadFileBytes(path, bytes));
  EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "") << bytes.substr(0, 2000);

  auto doc = xml::TXMLDocument::Create();
  doc->LoadFromBytes(bytes);
  TXMLIspv& root = GetIspv(*doc);
  TXMLZamestnanci& list = root.zamestnanci();
  EXPECT_GT(list.Count(), 0) << bytes.substr(0, 2000);
  EXPECT_EQ(root.zamestnavatel().ico(), "27654321");
  EXPECT_GT(std::stol(root.zamestnavatel().ekonomickySubjekt().hrmzdyq()), 0);
  // Every written employee has evidence days and a wage of the quarter.
  for (int i = 0; i < list.Count(); ++i) {
    SCOPED_TRACE(list[i].idzam());
    EXPECT_GT(std::stoi(list[i].eviddny()), 0);
    EXPECT_NE(list[i].mzda(), "");
  }

  std::string ses;
  ASSERT_TRUE(core::ReadFileBytes(params::StartParams().GetPeriodSesDir() + kIspvProtocolFileName, ses));
  EXPECT_NE(ses.find("Protokol o tvorb"), std::string::npos);
  EXPECT_NE(ses.find(path), std::string::npos);
  // "Počet uvedených zaměstnanců:" (Windows-1250) with the records' count.
  EXPECT_NE(ses.find(":" + std::to_string(list.Count()) + "\r\n"), std::string::npos) << ses;

  // The regular survey of the same quarter has no employee records.
  const std::string regular = out.path() + "ISPV01.xml";
  ASSERT_GE(ExportIspv(3, nullptr, regular, false), 0) << dialogs->texts();
  ASSERT_TRUE(core::ReadFileBytes(regular, bytes));
  EXPECT_EQ(bytes.find("<zamestnanec>"), std::string::npos);
  EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "");
}

TEST_F(IspvOnComputedQuarter, StopsBeforeWritingAnything) {
  // Something at the path that cannot be deleted.
  const std::string blocked = out.path() + "blocked.xml";
  fs::create_directories(blocked + "/inside");
  EXPECT_EQ(ExportIspv(3, nullptr, blocked, false), -1);
  EXPECT_TRUE(dialogs->saw("Nelze smazat předchozí soubor " + blocked + "\n\r export přerušen.")) << dialogs->texts();
  EXPECT_FALSE(fs::exists(params::StartParams().GetPeriodSesDir() + kIspvProtocolFileName));

  dialogs->clear();
  const std::string wages = params::StartParams().GetPeriodDataDir(0) + "MZ_MZLMP.DTA";
  ASSERT_TRUE(fs::exists(wages));
  fs::rename(wages, wages + ".away");
  const std::string path = out.path() + "ISPV01.xml";
  EXPECT_EQ(ExportIspv(3, nullptr, path, false), -1);
  EXPECT_TRUE(dialogs->saw("Chybí soubor mzdových listů...výstup ukončen")) << dialogs->texts();
  EXPECT_FALSE(fs::exists(path));
  fs::rename(wages + ".away", wages);
}

}  // namespace
