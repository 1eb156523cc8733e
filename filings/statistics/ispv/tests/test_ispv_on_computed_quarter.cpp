// The ISPV export over the period files of a company whose first quarter
// the computation console computed: the file read back against the schema,
// the protocol in the period's report folder, and the stops before
// anything is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/files/file_utils.h"
#include "filings/statistics/ispv/IspvExport.h"
#include "filings/statistics/ispv/IspvXml.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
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
  samples::TempDir out;
};

TEST_F(IspvOnComputedQuarter, FirstQuarterOfTheSmallEnterpriseSurvey) {
  const std::string path = out.path() + "ISPVMP01.xml";
  const int result = ExportIspv(3, nullptr, path, true);
  ASSERT_GE(result, 0) << dialogs->texts();
  // A successful export says nothing itself (the dialog reports the file).
  EXPECT_EQ(dialogs->entries().size(), 0u) << dialogs->texts();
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
  ASSERT_TRUE(core::ReadFileBytes(base::StartParams().GetPeriodSesDir() + kIspvProtocolFileName, ses));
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
  EXPECT_FALSE(fs::exists(base::StartParams().GetPeriodSesDir() + kIspvProtocolFileName));

  dialogs->clear();
  const std::string wages = base::StartParams().GetPeriodDataDir(0) + "MZ_MZLMP.DTA";
  ASSERT_TRUE(fs::exists(wages));
  fs::rename(wages, wages + ".away");
  const std::string path = out.path() + "ISPV01.xml";
  EXPECT_EQ(ExportIspv(3, nullptr, path, false), -1);
  EXPECT_TRUE(dialogs->saw("Chybí soubor mzdových listů...výstup ukončen")) << dialogs->texts();
  EXPECT_FALSE(fs::exists(path));
  fs::rename(wages + ".away", wages);
}

// The job function comes from the period's code list; an employee whose
// education, status and occupation codes are filled leaves no finding.
TEST_F(IspvOnComputedQuarter, FunctionTextAndCompletedItems) {
  {
    payrolldata::TExtObjectListExtMzdyCis functions{1};
    ASSERT_EQ(functions.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_TRUE(functions.BeginEdit());
    for (auto [id, text] : std::vector<std::pair<int, const char*>>{{5, "Účetní"}, {6, "Skladník"}}) {
      auto f = std::make_unique<payrolldata::Type_ExtCis_obj>();
      ASSERT_TRUE(f->SetItemByKey("ID", std::to_string(id)));
      ASSERT_TRUE(f->SetItemByKey("Obsah", text));
      functions.Add(std::move(f));
    }
    ASSERT_TRUE(functions.SaveAll()) << dialogs->texts();
    functions.EndEdit();
  }
  {
    master::TExtObjectListKmen employees;
    ASSERT_EQ(employees.Load({}), core::LoadResult::Loaded);
    master::Type_Kmen_obj* first = employees.RecordAt(0);
    ASSERT_NE(first, nullptr);
    for (auto [key, value] : std::vector<std::pair<const char*, const char*>>{
             {"Y6c", "5"}, {"Y6e", "K"}, {"Y6f", "1"}, {"Y6a", "51201"}, {"Y6i", "CZ0100"}})
      ASSERT_TRUE(first->SetItemByKey(key, value)) << key;
    ASSERT_TRUE(employees.SaveAll());
  }
  const std::string path = out.path() + "ISPVMP01.xml";
  const int result = ExportIspv(3, nullptr, path, true);
  ASSERT_GE(result, 0) << dialogs->texts();
  std::string bytes;
  ASSERT_TRUE(core::ReadFileBytes(path, bytes));
  EXPECT_EQ(xml::SchemaErrors(Schema(), bytes), "");
  auto doc = xml::TXMLDocument::Create();
  doc->LoadFromBytes(bytes);
  TXMLZamestnanci& list = GetIspv(*doc).zamestnanci();
  ASSERT_GT(list.Count(), 0);
  TXMLTypeZamestnanec& z = list[0];
  EXPECT_EQ(z.nazpoz(), "Účetní");
  EXPECT_EQ(z.vzdelani(), "K");
  EXPECT_EQ(z.czicse(), "1");
  EXPECT_EQ(z.czisco(), "51201");
  EXPECT_EQ(z.mistovp(), "CZ0100");
  // Three findings fewer than the employees written (each of the others
  // lacks education, status and occupation).
  EXPECT_EQ(result, 3 * (list.Count() - 1));
}

}  // namespace
