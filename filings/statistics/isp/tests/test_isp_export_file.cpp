// The whole ISP export over the period's files: what it refuses before
// writing anything, and the file and protocol it leaves behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "filings/statistics/isp/ISPSchema.h"
#include "filings/statistics/isp/IspExport.h"
#include "filings/statistics/params/SurveyParameters.h"
#include "filings/statistics/params/tests/survey_company_fixture.h"
#include "platform/files/shared_file.h"
#include "testsupport/main/test_dirs.h"
#include "xml/bindings/XmlSchemaCheck.h"

namespace pel::filings::statistics::isp {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs and the single Windows-1250 bytes as they are on disk, which
// the protocol checks compare literally. A file that cannot be opened reads as an empty string,
// not as an error.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class IspExportFile : public testing::IspCompanyTest {
 protected:
  // This is the name IspDefaultFileName gives for six months, but the export gets the path from
  // the test and not from that function.
  std::string Out() { return period.company().root() + "/ISP1POL.XML"; }
  std::string Protocol() const { return base::StartParams().GetPeriodSesDir() + kIspProtocolFileName; }
  // With no dialog shown the result is an empty string, so an expected warning that never came
  // fails the comparison instead of calling back() on an empty container.
  std::string LastWarning() const {
    return dialogs->entries().empty() ? std::string() : dialogs->entries().back().message.text;
  }
};

TEST_F(IspExportFile, WithoutTheWageListFileNothingIsWritten) {
  // The export must notice the missing file itself. The old output planted next shows how far it
  // got before it gave up.
  fs::remove(base::StartParams().GetWageListFilePath(false));
  { std::ofstream(Out()) << "old"; }
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), kIspAbandoned);
  EXPECT_EQ(LastWarning(), "Chybí soubor mzdových listů...výstup ukončen");
  EXPECT_FALSE(fs::exists(Out()));  // the old file went first
  EXPECT_FALSE(fs::exists(Protocol()));
}

TEST_F(IspExportFile, AnOldFileThatCannotBeRemovedStopsTheExport) {
  AddEmployees({testing::TypicalItems()});
  { std::ofstream(Out()) << "old"; }
  // The handle has to live to the end of the test. Sharing for reading only blocks the deletion
  // but still lets Slurp open the file and prove that its content is untouched.
  platform::SharedFile held;  // another user keeps it open
  ASSERT_EQ(held.open_existing(Out(), platform::FileAccess::Read, platform::FileShare::Read), platform::OpenError::None);
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), kIspAbandoned);
  EXPECT_EQ(LastWarning(), "Nelze smazat předchozí soubor " + Out() + "\n\r export přerušen.");
  EXPECT_EQ(Slurp(Out()), "old");
  EXPECT_FALSE(fs::exists(Protocol()));
}

TEST_F(IspExportFile, AnExportReplacesTheFileAndWritesTheProtocolForTheViewer) {
  AddEmployees({testing::TypicalItems()});
  // The export is given only the months, a pointer and the output path, so the master file and the
  // survey parameters must be on disk before it is called.
  period.WriteMaster({{.id = 1, .oscis = 1234, .name = "NOVÁKOVÁ JANA"}});
  ASSERT_EQ(surveyparams::SaveSurveyParameters(testing::Survey()), 1);
  { std::ofstream(Out()) << "old"; }
  const int errors = ExportIspFile(6, nullptr, Out());
  EXPECT_EQ(errors, 0);
  const std::string bytes = Slurp(Out());
  ASSERT_NE(bytes, "old");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. Nothing may precede the XML declaration.
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1250\"?>", 0), 0u) << bytes.substr(0, 80);
  EXPECT_EQ(pel::xml::SchemaErrors(testsupport::SourcePath("filings/statistics/isp/tests/data/isp.xsd"), bytes), "");
  // \xEC and \xED are ě and í in Windows-1250. In UTF-8 each would take two bytes, and this search
  // would fail.
  EXPECT_NE(bytes.find("<predkladatel>M\xECsto Horn\xED Doln\xED &amp; spol.</predkladatel>"), std::string::npos);
  const std::string protocol = Slurp(Protocol());
  EXPECT_NE(protocol.find("\r\nProtokol o tvorb\xEC souboru ISP1POL.XML\r\n"), std::string::npos);
  // The literal is split after \xE8 because a hex escape takes as many hex digits as follow, and
  // the "e" of "et" would be read as one of them.
  EXPECT_NE(protocol.find("Celkov\xFD po\xE8" "et v\xECt :0\r\n"), std::string::npos);
  // A second export replaces both.
  fs::remove(Protocol());
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), 0);
  EXPECT_TRUE(fs::exists(Protocol()));
}

// A year's wage list with 160 hours and a full converted headcount each
// month (hundredths), written as the file stores it.
payrolldata::TWageListDRecord Sheet(std::int32_t id) {
  namespace mzlmes = payrolldata::mzlmes;
  payrolldata::TWageListDRecord r{};
  // Both views write straight into r, and the view of a month is cut out of the view of the year.
  // The record must therefore outlive them, and it is returned only after the last write.
  platform::ByteView sheet = payrolldata::WageListFields(r);
  sheet.set(payrolldata::mzlmp::ID_ZAM, id);
  for (int m = 1; m <= 12; ++m) {
    platform::ByteView b = payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, m));
    // 16000 hundredths are 160 hours. Twelve months are filled although the export covers six, so
    // a total of 960 hours shows that July to December stayed out.
    b.set(mzlmes::SKUP2, 36, 16000);                // h36
    b.set(mzlmes::SKUP4L, 35, std::uint16_t{100});  // pd35
    b.set(mzlmes::SKUP4L, 29, std::uint16_t{1});    // pd29, a plain count
  }
  return r;
}

TEST_F(IspExportFile, TheEmployeesOfThePeriodsFilesGoInByPersonalNumber) {
  {
    // The inner block closes the stream before the export opens the same file. Records go to
    // positions 1 and 2, equal to the employee IDs, and the master below refers to them by those
    // positions.
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(base::StartParams().GetWageListFilePath(false), 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    ASSERT_TRUE(s->WriteRecord(Sheet(1), 1));
    ASSERT_TRUE(s->WriteRecord(Sheet(2), 2));
  }
  // IDs and personal numbers run in opposite directions: ID 1 has number 20 and ID 2 has number
  // 10. Only a sort by personal number puts ID 2 first.
  period.WriteMaster({{.id = 1, .oscis = 20, .name = "NOVÁKOVÁ JANA"}, {.id = 2, .oscis = 10, .name = "DVOŘÁK PETR"},
                      {.id = 3, .oscis = 5, .name = "BEZ MZDY"}}, 3);
  {
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 3);
    for (int i = 0; i < list.Count(); ++i) {
      master::Type_Kmen_obj& e = *list.RecordAt(i);
      auto items = testing::TypicalItems();
      // The record keeps the personal number written to the master, whatever the shared typical
      // items hold, because the order of the output depends on it.
      items["Y1a"] = std::to_string(e.PersonalNumber());
      for (const auto& [key, value] : items) ASSERT_TRUE(e.SetItemByKey(key, value)) << key;
      if (e.EmployeeId() == 3) continue;  // never had a wage list: not in the survey
      e.m().set_u16(master::kmen::FPOS, static_cast<std::uint16_t>(e.EmployeeId()));
      e.m().set_i32(master::kmen::MZLPOSPRVNINENULMES, 1);
      // The twelve months point to the one yearly record of the employee, whose position equals
      // the ID.
      for (int m = 1; m <= 12; ++m) e.m().set_i32(master::kmen::MZLPOSNENUL_A, e.EmployeeId(), m);
    }
    ASSERT_TRUE(list.SaveAll());
  }
  ASSERT_EQ(surveyparams::SaveSurveyParameters(testing::Survey()), 1);
  EXPECT_EQ(ExportIspFile(6, nullptr, Out()), 0);
  auto doc = pel::xml::TXMLDocument::Create();
  doc->LoadFromBytes(Slurp(Out()));
  TXMLZamestnavatel& employer = GetISP(*doc).Get_zamestnavatel()[0];
  ASSERT_EQ(employer.Get_zamestnanec().Count(), 2);
  // The exported identifier is the ID plus 10, so ID 2 appears as 12 and ID 1 as 11.
  EXPECT_EQ(employer.Get_zamestnanec()[0].Get_AA0126(), "12");  // personal number 10 first
  EXPECT_EQ(employer.Get_zamestnanec()[1].Get_AA0126(), "11");
  EXPECT_EQ(employer.Get_zamestnanec()[0].Get_AA0132(), "960");
  // A converted headcount of 1.00 in six months averages to 1 for one employee, and two employees
  // make 2.
  EXPECT_EQ(employer.Get_AA0114(), "2");
  EXPECT_EQ(employer.Get_AA0115(), 2);
}

}  // namespace
}  // namespace pel::filings::statistics::isp
