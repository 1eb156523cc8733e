// The folders and names of the collective notices and the export of all
// insurers at once.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/files/file_utils.h"
#include "filings/healthnotices/ChangeNoticeExport.h"
#include "samples/TempDir.h"

namespace pel::filings::healthnotices {
namespace {

namespace fs = std::filesystem;

// A row that passes the export checks, so the tests vary just the insurer that picks the folder
// and the surname that shows whose line was written.
ChangeNoticeRow Row(int insurer, std::string surname) {
  ChangeNoticeRow r;
  r.insurer = insurer;
  r.code = "P";
  r.identifier = "8001011234";
  r.surname = std::move(surname);
  r.first_name = "Jan";
  r.change_date = "01022026";
  r.street = "Dlouhá";
  r.house_number = "1";
  r.town = "Brno";
  r.postcode = "60200";
  r.personal_number = "1";
  return r;
}

// The initializer is positional: company ID, organisation, name, street, house number, postcode,
// town, phone. A reordered struct would still compile here, with the values in the wrong fields.
PayerData Payer() { return {"1234567", "", "Firma", "Dlouhá", "12", "60200", "Brno", ""}; }

TEST(ChangeNoticeExportNames, FileAndFolderNames) {
  // The text name pads the company ID to eight digits and takes the organisation as a two-digit
  // extension; an empty organisation gives 00.
  EXPECT_EQ(ChangeNoticeTextFileName("1234567", ""), "01234567.00");
  EXPECT_EQ(ChangeNoticeTextFileName("12345678", "1"), "12345678.01");
  EXPECT_EQ(ChangeNoticeXmlFileName("1234567"), "1234567.XML") << "the XML name keeps the ID as stored";
  // The folder comes out the same with or without a closing slash on the base path, and the month
  // is padded to two digits.
  EXPECT_EQ(MonthExportFolder("/data/EXPORT/FIRMA001/", 2, 2026), "/data/EXPORT/FIRMA001/02_2026/");
  EXPECT_EQ(MonthExportFolder("/data/EXPORT/FIRMA001", 11, 2026), "/data/EXPORT/FIRMA001/11_2026/");
  const std::vector<std::pair<int, std::string>> folders{{111, "111_VZPCR"}, {201, "201_VOZP"},   {205, "205_CPZP"},
                                                         {207, "207_OZP"},   {209, "209_ZPSKODA"}, {211, "211_ZPMVCR"},
                                                         {213, "213_RBP"},   {999, ""}};
  for (const auto& [code, name] : folders) EXPECT_EQ(InsurerFolderName(code), name) << code;
}

TEST(ChangeNoticeExportRun, AllInsurersReplaceTheMonthsEarlierExports) {
  samples::TempDir dir;
  const std::string export_dir = dir.make_dir("EXPORT/FIRMA001");
  // The stale files lie in folders of insurers 205 and 207, which have no rows in this run, and
  // one lies directly in the company folder. Their removal shows that the clean-up reaches beyond
  // the insurers being exported.
  const std::string stale_text = dir.write_file("EXPORT/FIRMA001/02_2026/205_CPZP/01234567.00", "old");
  const std::string stale_xml = dir.write_file("EXPORT/FIRMA001/02_2026/207_OZP/1234567.XML", "old");
  const std::string loose = dir.write_file("EXPORT/FIRMA001/01234567.00", "old");
  TVzpDat exporter({Row(201, "Alfa"), Row(111, "Beta"), Row(999, "Gama")}, Payer());
  std::string message;
  // Insurer 0 in the options asks for every insurer that has rows; the next test passes 201 to
  // export a single one.
  EXPECT_TRUE(ExportChangeNotices(exporter, {export_dir, 2, 2026, 0, "1234567", ""}, message)) << message;
  EXPECT_FALSE(fs::exists(stale_text));
  EXPECT_FALSE(fs::exists(stale_xml));
  EXPECT_FALSE(fs::exists(loose));
  const std::string month = export_dir + "02_2026/";
  EXPECT_EQ(core::ReadFileToString(month + "201_VOZP/01234567.00").size(), 140u);
  EXPECT_TRUE(fs::exists(month + "201_VOZP/1234567.XML"));
  // The surname starts at byte 11, after one byte of change code and ten of identifier.
  EXPECT_EQ(core::ReadFileToString(month + "111_VZPCR/01234567.00").substr(11, 4), "Beta");
  EXPECT_TRUE(fs::exists(month + "111_VZPCR/1234567.XML"));
  std::vector<std::string> folders;
  for (const auto& entry : fs::directory_iterator(month)) folders.push_back(entry.path().filename().string());
  std::sort(folders.begin(), folders.end());
  EXPECT_EQ(folders, (std::vector<std::string>{"111_VZPCR", "201_VOZP", "205_CPZP", "207_OZP"}))
      << "the unsupported insurer 999 gets no folder";
  // The protocol lists the insurers in the order of their rows, not sorted, and includes 999
  // although it gets no folder.
  const auto& lines = exporter.Protocol();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const auto& l) { return l.text == "Exportované pojišťovny :201,111,999"; }));
}

TEST(ChangeNoticeExportRun, FolderThatCannotBeMadeStopsTheExport) {
  samples::TempDir dir;
  // A file where the month folder should be.
  const std::string export_dir = dir.make_dir("EXPORT");
  // A regular file holds the name of the month folder, so 201_VOZP cannot be created beneath it.
  dir.write_file("EXPORT/02_2026", "not a folder");
  TVzpDat exporter({Row(201, "Alfa")}, Payer());
  std::string message;
  EXPECT_FALSE(ExportChangeNotices(exporter, {export_dir, 2, 2026, 201, "1234567", ""}, message));
  EXPECT_EQ(message, "Nelze vytvořit složku " + export_dir + "02_2026/201_VOZP, export nebyl proveden.");
  std::vector<std::string> written;
  // The walk covers the whole temporary directory, so a file written to some fallback place would
  // show up too.
  for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
    if (entry.is_regular_file()) written.push_back(entry.path().filename().string());
  EXPECT_EQ(written, std::vector<std::string>{"02_2026"}) << "nothing is written anywhere else";
  EXPECT_EQ(exporter.Protocol().back().text, message);
}

}  // namespace
}  // namespace pel::filings::healthnotices
