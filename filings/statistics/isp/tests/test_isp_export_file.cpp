// The whole ISP export over the period's files: what it refuses before
// writing anything, and the file and protocol it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "filings/statistics/isp/IspExport.h"
#include "filings/statistics/params/SurveyParameters.h"
#include "filings/statistics/isp/tests/isp_fixture.h"
#include "platform/files/shared_file.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::statistics::isp {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class IspExportFile : public testing::IspCompanyTest {
 protected:
  std::string Out() { return period.company().root() + "/ISP1POL.XML"; }
  std::string Protocol() const { return params::StartParams().GetPeriodSesDir() + kIspProtocolFileName; }
  std::string LastWarning() const {
    return dialogs->entries().empty() ? std::string() : dialogs->entries().back().message.text;
  }
};

TEST_F(IspExportFile, WithoutTheWageListFileNothingIsWritten) {
  fs::remove(params::StartParams().GetWageListFilePath(false));
  { std::ofstream(Out()) << "old"; }
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), kIspAbandoned);
  EXPECT_EQ(LastWarning(), "Chybí soubor mzdových listů...výstup ukončen");
  EXPECT_FALSE(fs::exists(Out()));  // the old file went first
  EXPECT_FALSE(fs::exists(Protocol()));
}

TEST_F(IspExportFile, AnOldFileThatCannotBeRemovedStopsTheExport) {
  AddEmployees({testing::TypicalItems()});
  { std::ofstream(Out()) << "old"; }
  platform::SharedFile held;  // another user keeps it open
  ASSERT_EQ(held.open_existing(Out(), platform::FileAccess::Read, platform::FileShare::Read), platform::OpenError::None);
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), kIspAbandoned);
  EXPECT_EQ(LastWarning(), "Nelze smazat předchozí soubor " + Out() + "\n\r export přerušen.");
  EXPECT_EQ(Slurp(Out()), "old");
  EXPECT_FALSE(fs::exists(Protocol()));
}

TEST_F(IspExportFile, AnExportReplacesTheFileAndWritesTheProtocolForTheViewer) {
  AddEmployees({testing::TypicalItems()});
  period.WriteMaster({{.id = 1, .oscis = 1234, .name = "NOVÁKOVÁ JANA"}});
  ASSERT_EQ(surveyparams::SaveSurveyParameters(testing::Survey()), 1);
  { std::ofstream(Out()) << "old"; }
  const int errors = ExportIspFile(6, nullptr, Out());
  EXPECT_EQ(errors, 0);
  const std::string bytes = Slurp(Out());
  ASSERT_NE(bytes, "old");
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 0), 0u) << bytes.substr(0, 80);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("filings/statistics/isp/tests/data/isp.xsd"), bytes), "");
  EXPECT_NE(bytes.find("<predkladatel>M\xECsto Horn\xED Doln\xED &amp; spol.</predkladatel>"), std::string::npos);
  const std::string protocol = Slurp(Protocol());
  EXPECT_NE(protocol.find("\r\nProtokol o tvorb\xEC souboru ISP1POL.XML\r\n"), std::string::npos);
  EXPECT_NE(protocol.find("Celkov\xFD po\xE8" "et v\xECt :0\r\n"), std::string::npos);
  // A second export replaces both.
  fs::remove(Protocol());
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), 0);
  EXPECT_TRUE(fs::exists(Protocol()));
}

}  // namespace
}  // namespace pel::filings::statistics::isp
