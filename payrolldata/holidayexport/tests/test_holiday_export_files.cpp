// The holiday-balance files byte for byte: the month's file of each variant
// and the year change's entitlements, moved to their targets; a target that
// cannot be written leaves the file and says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/codepages/code_pages.h"
#include "payrolldata/holidayexport/HolidayExportFiles.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "payrolldata/monthly/tests/mso_env.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

std::string ReadHolidayExportFiles(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class HolidayExportFiles : public ::testing::Test {
 protected:
  std::unique_ptr<platform::RecordingDialogHost> Recording() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    recorded = h.get();
    return h;
  }
  platform::RecordingDialogHost* recorded = nullptr;
  HolidayExportFiles() : host_(Recording()) {
    data = dir.make_dir("DATA");
    suite = dir.make_dir("SUITE");
    std::filesystem::create_directories(suite + "EXPORT");
    std::filesystem::create_directories(suite + "CSV");
  }
  samples::TempDir dir;
  std::string data, suite;
  platform::ScopedDialogHost host_;
};

const std::vector<THolidayExportRow> kRows = {{101, "Nováková", "Jana", "Nováková Jana", 123.5, 15.5, 1},
                                              {7, "Šťastný", "Petr", "Šťastný Petr", 0, 2, 21}};

// The file as the company's tool reads it: Windows-1250, ";", CR LF,
// decimal comma, no line of field names.
std::string HolidayExportFilesText(const std::string& path) { return core::ToUtf8(core::CodeTable::Windows1250, ReadHolidayExportFiles(path)); }

TEST_F(HolidayExportFiles, TheMonthsFileOfEachVariantReachesItsTarget) {
  struct Case {
    int variant;
    const char* source;
    const char* target;
    const char* content;
  };
  const Case cases[] = {
      {1, "ExpDovolene.CSV", "EXPORT/ExpDovolene.CSV",
       "101;Nováková;Jana;123,50;31.03.2026\r\n7;Šťastný;Petr;0,00;31.03.2026\r\n"},
      {2, "ExpDov.CSV", "EXPORT/PX_ExpDov_2026_03.CSV", "Nováková Jana;101;15,5;1\r\nŠťastný Petr;7;2,0;21\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    ASSERT_TRUE(WriteMonthlyHolidayExport(c.variant, data, {31, 3, 2026}, kRows));
    EXPECT_EQ(HolidayExportFilesText(data + c.source), c.content);
    MoveMonthlyHolidayExport(c.variant, data, suite, 2026, 3);
    EXPECT_EQ(HolidayExportFilesText(suite + c.target), c.content);
    EXPECT_FALSE(std::filesystem::exists(data + c.source));
  }
  EXPECT_TRUE(recorded->entries().empty());
}

TEST_F(HolidayExportFiles, AnUnknownVariantIsAnInternalErrorAndWritesNothing) {
  EXPECT_FALSE(WriteMonthlyHolidayExport(3, data, {31, 3, 2026}, kRows));
  ASSERT_EQ(recorded->entries().size(), 1u);
  EXPECT_EQ(recorded->entries()[0].message.text,
            "funkce \"InitExpDov\" zavolána s nenastaveným parametrem Firma:3");
  EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST_F(HolidayExportFiles, ATargetThatCannotBeWrittenLeavesTheFileAndSaysSo) {
  std::filesystem::remove(suite + "EXPORT");
  std::ofstream(suite + "EXPORT") << "a file where the folder should be";
  ASSERT_TRUE(WriteMonthlyHolidayExport(1, data, {31, 3, 2026}, kRows));
  MoveMonthlyHolidayExport(1, data, suite, 2026, 3);
  EXPECT_TRUE(std::filesystem::exists(data + "ExpDovolene.CSV"));
  ASSERT_EQ(recorded->entries().size(), 1u);
  EXPECT_EQ(recorded->entries()[0].message.text,
            "Nepodařil se přesun Exportu dovolených do cílové složky\r" + suite + "EXPORT/ExpDovolene.CSV");
}

TEST_F(HolidayExportFiles, TheYearChangesEntitlementsGoToTheCompanysFile) {
  // A company ID that is not a plain name never becomes a path.
  for (const char* bad : {"../27654321", "a/b", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(WriteEntitlementExport(data, suite, bad, {1, 1, 2027}, {{101, 20}}));
  }
  EXPECT_TRUE(std::filesystem::is_empty(data));
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/27654321.TXT"));
  ASSERT_TRUE(WriteEntitlementExport(data, suite, "27654321", {1, 1, 2027}, {{101, 20.25}, {7, 0}}));
  EXPECT_EQ(HolidayExportFilesText(suite + "CSV/27654321.CSV"), "101;20,30;01.01.2027\r\n7;0,00;01.01.2027\r\n");
  EXPECT_FALSE(std::filesystem::exists(data + "27654321.TXT"));
}

}  // namespace

// The run over the loaded employees: each variant's employees in list
// order, and nothing at all for a company the export table does not name.
namespace {

TEST(HolidayExportRun, TheVariantChoosesTheLoadedEmployees) {
  payrolldata::mso_test::MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}, {12, 102, "Dvořák"}, {13, 103, "Malá"}});
  master::TExtObjectListKmen list;
  const int states[] = {1, 10, 1};
  for (std::size_t i = 0; i < env.employees.size(); ++i) {
    master::KmenImage image = env.employees[i]->Image();
    image.rec.f().set_u8(master::kmen::PRACSTAV, static_cast<std::uint8_t>(states[i]));
    image.rec.f().set_u8(master::kmen::SOUBEH, i == 2 ? 1 : 0);
    env.employees[i]->SetRecord(image, false);
    list.Add(std::move(env.employees[i]));
  }
  const std::string suite = env.dir() + "SUITE/";
  std::filesystem::create_directories(suite + "EXPORT");
  // The holiday left from 2020 of the first: 5 days less 2 taken (the
  // record keeps tenths of a day).
  auto* first = list.ItemAs<master::Type_Kmen_obj>(0);
  ASSERT_TRUE(first->SetItemByCode(175, 0, "50"));
  ASSERT_TRUE(first->SetItemByCode(1630, 0, "20"));
  ASSERT_TRUE(RunHolidayExports(list, {0, env.dir(), suite, {3, 2026}}));
  EXPECT_TRUE(std::filesystem::is_empty(suite + "EXPORT"));
  for (int variant : {1, 2}) ASSERT_TRUE(RunHolidayExports(list, {variant, env.dir(), suite, {3, 2026}}));
  // The concurrent employment never; the one who starts next month only in
  // variant 2.
  EXPECT_EQ(HolidayExportFilesText(suite + "EXPORT/ExpDovolene.CSV"), "101;Nováková;;0,00;31.03.2026\r\n");
  EXPECT_EQ(HolidayExportFilesText(suite + "EXPORT/PX_ExpDov_2026_03.CSV"), "Nováková;101;3,0;1\r\nDvořák;102;0,0;10\r\n");
}

}  // namespace
