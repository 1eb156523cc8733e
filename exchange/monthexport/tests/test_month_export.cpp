// The payroll-data export by months: which months the dialog offers, the
// folders and names of a month, the bytes of the two CSV files (Windows-1250,
// ";" after every field, CR LF, NULL for an unset date, the net rewards), who
// is left out, months that fail or are exported again, the list of written
// files and its hand-over to the SFTP client.
#include "exchange/monthexport/MonthExport.h"

#include <gtest/gtest.h>

#include <charconv>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "core/codepages/code_pages.h"
#include "samples/TempDir.h"

using namespace pel::exchange::monthexport;
namespace fs = std::filesystem;
using pel::core::TextStyle;

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Splits at CR LF and turns each line from Windows-1250 into UTF-8 for comparison with the
// literals here. Text behind the last CR LF is not returned but fails the check, and an empty file
// gives no lines.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
    out.push_back(pel::core::ToUtf8(pel::core::CodeTable::Windows1250, bytes.substr(start, end - start)));
  EXPECT_EQ(start, bytes.size()) << "the last line ends with CR LF";
  return out;
}

// The separator closes a field instead of standing between two: "a;b;" gives "a" and "b", while
// "a;b" fails the check because "b" is left open.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
    out.push_back(line.substr(start, end - start));
  EXPECT_EQ(start, line.size()) << "every field ends with ';': " << line;
  return out;
}

// One employee: master items, dates and sheet items by key (the previous
// year's sheets under "-" + key), recording which sheets were asked for.
struct FakeEmployee : IMonthExportEmployee {
  bool cancelled = false;
  std::map<std::string, std::string> master;
  // Dates are given as day, month, year.
  std::map<std::string, pel::core::TYPDATUM> dates;
  // A key is the item, "@" and the slot: "M_Podily2@1" is slot 1 of this year's sheet, and
  // "-M_Podily2@1" the same slot of the previous year's.
  std::map<std::string, std::string> sheet;
  // Points into the source that handed the employee out, which must outlive it. It stays null for
  // an employee not delivered by LoadMonth, and then nothing is recorded.
  std::vector<std::string>* asked = nullptr;

  bool Cancelled() override { return cancelled; }
  std::string Master(std::string_view item) override {
    const auto it = master.find(std::string(item));
    return it == master.end() ? "" : it->second;
  }
  std::optional<pel::core::TYPDATUM> MasterDate(std::string_view item) override {
    const auto it = dates.find(std::string(item));
    if (it == dates.end()) return std::nullopt;
    return it->second;
  }
  // A missing item reads as "0", not as empty text, so a test lists just the values it cares
  // about.
  std::string SheetText(std::string_view key, int slot, bool previous) override {
    const std::string k = (previous ? "-" : "") + std::string(key) + "@" + std::to_string(slot);
    if (asked) asked->push_back(k);
    const auto it = sheet.find(k);
    return it == sheet.end() ? "0" : it->second;
  }
  // Goes through SheetText, so the request is recorded here too. Conversion stops at the first
  // character that is not a digit: "41250.50" gives 41250.
  std::int32_t SheetInteger(std::string_view key, int slot, bool previous) override {
    return std::atoi(SheetText(key, slot, previous).c_str());
  }
  double SheetValue(std::string_view key, int slot, bool previous) override {
    // The fake's texts carry ".", whatever the process locale.
    const std::string text = SheetText(key, slot, previous);
    // Text that is not a number leaves this zero.
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
};

struct FakeSource : IMonthExportSource {
  std::map<int, MonthLoad> loads;  // by tag; Ok when missing
  std::map<int, std::vector<FakeEmployee>> months;
  std::vector<int> loaded;
  int function_loads = 0;
  bool functions_fail = false;
  std::vector<std::string> asked;

  // The employees are handed out even when the month is set to fail, which shows that the export
  // discards what a failed load has already delivered. They are copied so that the prepared month
  // stays intact. A tag without preparation gives nobody and Ok.
  MonthLoad LoadMonth(const ExportMonth& m, std::vector<std::unique_ptr<IMonthExportEmployee>>& out) override {
    loaded.push_back(m.tag);
    for (const FakeEmployee& e : months[m.tag]) {
      auto copy = std::make_unique<FakeEmployee>(e);
      copy->asked = &asked;
      out.push_back(std::move(copy));
    }
    const auto it = loads.find(m.tag);
    return it == loads.end() ? MonthLoad::Ok : it->second;
  }
  bool LoadJobFunctions(std::vector<JobFunction>& f) override {
    // Counted so that a test can see that one load of the code list serves several months.
    ++function_loads;
    if (functions_fail) return false;
    f = {{1, "Účetní", "ÚČ"}, {12, "Skladník", "SKL"}};
    return true;
  }
};

// An employee the export keeps by default, with work state 1. "Y1a" differs from "Y1e" so that
// mixed-up columns show: id 7 gets "107".
FakeEmployee Employee(int id, const std::string& surname, int state = 1) {
  FakeEmployee e;
  e.master = {{"Y1e", std::to_string(id)}, {"Y1a", std::to_string(100 + id)}, {"Y104a", surname},
              {"Y104b", "Jan"}, {"Y10d", std::to_string(state)}, {"STR_RCHash", "ab12"}};
  return e;
}

// Finds a line anywhere in the protocol; the text must match in full and the style as well.
bool Has(const MonthExportResult& r, const std::string& text, TextStyle style) {
  for (const auto& l : r.protocol)
    if (l.text == text && l.style == style) return true;
  return false;
}

TEST(MonthExportDialog, BoxesFollowTheProcessingMonthAndState) {
  const struct {
    int month;
    bool out;
    int last_enabled;  // of the processing year; 0 none
    int checked;       // 0 none
  } cases[] = {{1, false, 0, 0}, {1, true, 1, 1}, {5, true, 5, 5}, {5, false, 4, 0}, {12, true, 12, 12}};
  // Last year's months are offered in every case and never preselected. For the processing year
  // the last month offered depends on the state: May with out set offers 1-5 and ticks May, May
  // without it offers 1-4 and ticks none, and January without it offers none.
  for (const auto& c : cases) {
    const auto boxes = MonthBoxes(c.month, c.out);
    for (int tag = 1; tag <= 12; ++tag) {
      EXPECT_TRUE(boxes[tag - 1].enabled) << tag;
      EXPECT_FALSE(boxes[tag - 1].checked) << tag;
    }
    for (int k = 1; k <= 12; ++k) {
      // Month k of the processing year has tag 12 + k, hence the zero-based index k + 11.
      EXPECT_EQ(boxes[k + 11].enabled, k <= c.last_enabled) << c.month << c.out << " month " << k;
      EXPECT_EQ(boxes[k + 11].checked, k == c.checked) << c.month << c.out << " month " << k;
    }
  }
}

// Tags and period indexes run in opposite order of years. Tag 1 is January of the previous year
// with period index 13, while tag 13 is January of the processing year with index 1.
TEST(MonthExportNames, TagsFoldersAndFiles) {
  const struct {
    int tag, year, month, index;
    bool previous;
  } cases[] = {{1, 2025, 1, 13, true}, {12, 2025, 12, 24, true}, {13, 2026, 1, 1, false}, {24, 2026, 12, 12, false}};
  for (const auto& c : cases) {
    const ExportMonth m = ExportMonthOfTag(c.tag, 2026);
    EXPECT_EQ(m.year, c.year);
    EXPECT_EQ(m.month, c.month);
    EXPECT_EQ(m.period_index, c.index);
    EXPECT_EQ(m.previous_year, c.previous);
  }
  const ExportMonth may = ExportMonthOfTag(17, 2026);
  const std::string folder = MonthFolder("/exp/", may, 12345);
  // The month is padded to two digits and the company number to eight, so 12345 becomes 00012345
  // in the folder and in both file names.
  EXPECT_EQ(folder, "/exp/2026_05_00012345/");
  EXPECT_EQ(PayrollDataFile(folder, may, 12345), folder + "2026_05_00012345.CSV");
  EXPECT_EQ(JobFunctionFile(folder, may, 12345), folder + "2026_05_funkce_6c_00012345.CSV");
}

TEST(MonthExportValues, NetRewardsDatesAndTheComputedSum) {
  const struct {
    std::int32_t deduction, reward;
    const char* text;
    // A positive deduction is taken off a positive reward, and the result may fall below zero:
    // 5000 - 1200 = 3800, but 1 - 1200 = -1199. With a deduction of 0 or -1 the reward's text
    // comes back unchanged. The negative reward -3 with deduction 5 gives "0".
    const char* expected;
  } rewards[] = {{1200, 5000, "5000", "3800"}, {1200, 0, "0", "0"},     {0, 5000, "5000", "5000"},
                 {-1, 700, "700", "700"},      {1200, 1, "1", "-1199"}, {5, -3, "-3", "0"}};
  for (const auto& c : rewards) EXPECT_EQ(NetReward(c.deduction, c.reward, c.text), c.expected) << c.reward;
  EXPECT_EQ(CsvDate(std::nullopt), "NULL");
  // A date of zeros counts as unset, just like a missing one.
  EXPECT_EQ(CsvDate(pel::core::TYPDATUM{0, 0, 0}), "NULL");
  EXPECT_EQ(CsvDate(pel::core::TYPDATUM{9, 3, 2026}), "2026-03-09");
  EXPECT_EQ(GeneralFloat(1250.5, ','), "1250,5");
  EXPECT_EQ(GeneralFloat(3000, ','), "3000");
  // The sum is not exactly 0.3 in binary floating point; the text must not show the stray digits
  // far behind the point.
  EXPECT_EQ(GeneralFloat(0.1 + 0.2, '.'), "0.3");
}

// Common ground for the runs: a temporary folder, a source that starts empty, and May 2026 as the
// processing month. The request's decimal sign is left at its default, which the first test finds
// to be a comma.
struct MonthExportRun : ::testing::Test {
  pel::samples::TempDir dir;
  FakeSource source;
  MonthExportRequest request;

  void SetUp() override {
    request.export_folder = dir.path() + "vystup";  // no trailing slash: one is added
    request.processing_year = 2026;
    request.processing_month = 5;
    request.company_id = 12345;
  }
  std::string Folder() const { return dir.path() + "vystup/"; }
};

TEST_F(MonthExportRun, WritesTheMonthsFilesAndTheirList) {
  FakeEmployee novak = Employee(7, "Říha");
  novak.dates = {{"Y3abc", {1, 3, 2019}}, {"Y54ghi", {15, 1, 2026}}};
  novak.master["Y5a"] = "40";
  // Values chosen for the computed columns: the reward 5000 less 1200 gives 3800, the reward 0
  // stays 0 despite the 300 beside it, and 1000.25 + 250 gives 1250,25. "a;b" puts the field
  // separator inside a value.
  novak.sheet = {{"M_Podily2@1", "5000"},     {"M_M42Bravost@1", "1200"}, {"M_OdmenyStatOrg@1", "0"},
                 {"M_M66Bravost@1", "300"},   {"M_HrubyPrijem@1", "41250.50"},
                 {"M_PrijemSoubeh@1", "1000.25"}, {"M_OdmenaStatSoubeh@1", "250"},
                 {"u_NaklStrMes@4", "S12"},   {"S_Srz30@2", "21"}, {"M_Odmena6@1", "a;b"}};
  FakeEmployee cancelled = Employee(8, "Zrušený");
  cancelled.cancelled = true;
  FakeEmployee retired = Employee(9, "Odešlý", 8);
  FakeEmployee last_year = Employee(7, "Říha");
  // "wrong" is a trap: it would appear in the file if the cost-centre history were taken from the
  // previous year's sheet, as the other items of this month are.
  last_year.sheet = {{"-M_HrubyPrijem@1", "39000"}, {"u_NaklStrMes@4", "S12"}, {"-u_NaklStrMes@4", "wrong"}};
  source.months[17] = {novak, cancelled, retired};
  source.months[5] = {last_year};
  // The later month is set first, yet the months run in the order of their tags: 5, then 17. Each
  // sits at its tag less one.
  request.months[16] = true;  // tag 17: May 2026
  request.months[4] = true;   // tag 5: May 2025

  const MonthExportResult r = ExportPayrollDataCsv(request, source);
  ASSERT_FALSE(r.refused);
  EXPECT_EQ(source.loaded, (std::vector<int>{5, 17}));
  // Two months each write a function file, but the code list is read once for the run.
  EXPECT_EQ(source.function_loads, 1);

  const std::string may26 = Folder() + "2026_05_00012345/";
  const std::string may25 = Folder() + "2025_05_00012345/";
  const std::vector<std::string> written = {may25 + "2025_05_00012345.CSV", may25 + "2025_05_funkce_6c_00012345.CSV",
                                            may26 + "2026_05_00012345.CSV", may26 + "2026_05_funkce_6c_00012345.CSV"};
  EXPECT_EQ(r.written, written);
  EXPECT_EQ(r.file_list, Folder() + "FileSez.csv");
  // The list names the files with their full paths, one per line and in the order they were
  // written, the last line ended as well.
  std::string list;
  for (const std::string& w : written) list += w + "\r\n";
  EXPECT_EQ(ReadBytes(r.file_list), list);

  const std::string bytes = ReadBytes(written[2]);
  // Looks at the raw bytes before Lines converts them: D8 and ED are the first two letters of the
  // surname in Windows-1250, where UTF-8 would need two bytes for each.
  EXPECT_NE(bytes.find("\xD8\xED" "ha;"), std::string::npos) << "Windows-1250 text";
  const std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 2u) << "the cancelled employee and work state 8 are left out";
  EXPECT_EQ(lines[0] + "", PayrollDataHeader());
  const std::vector<std::string> header = Fields(lines[0]);
  const std::vector<std::string> v = Fields(lines[1]);
  ASSERT_EQ(header.size(), 62u);
  ASSERT_EQ(v.size(), 62u);
  // Values are looked up by column name, so a header and a row that drift apart fail here.
  std::map<std::string, std::string> by_name;
  for (std::size_t i = 0; i < 62; ++i) by_name[header[i]] = v[i];
  // The id joins "Y1e", the two-digit year and the two-digit month: 7, 26 and 05. The same person
  // in May 2025 gets 72505, so the rows of different months stay distinct.
  EXPECT_EQ(by_name["ID"], "72605");
  EXPECT_EQ(by_name["Mes_Zprac_p16"], "5");
  EXPECT_EQ(by_name["Rok_Zprac_p15"], "2026");
  EXPECT_EQ(by_name["OsCis_1a"], "107");
  EXPECT_EQ(by_name["Prijmeni_104a"], "Říha");
  EXPECT_EQ(by_name["RodCis_2fg"], "ab12");
  EXPECT_EQ(by_name["UzavreniPP_3abc"], "2019-03-01");
  EXPECT_EQ(by_name["SkutKonPP_10j"], "NULL");
  EXPECT_EQ(by_name["MDOd_54ghi"], "2026-01-15");
  EXPECT_EQ(by_name["DatKonRD_54def"], "NULL");
  EXPECT_EQ(by_name["UvazekSkut_5a"], "40");
  EXPECT_EQ(by_name["Odmena_M42"], "3800");
  EXPECT_EQ(by_name["OdmenaObdobi_M42"], "1200");
  EXPECT_EQ(by_name["OdmenaStatutari_M66"], "0");
  EXPECT_EQ(by_name["OdmenaStatutariObdobi_M66"], "300");
  // A sheet's text is copied as it stands and keeps its point, while the sum below is computed and
  // written with the decimal comma.
  EXPECT_EQ(by_name["HrubaMzda_M111"], "41250.50");
  EXPECT_EQ(by_name["PrijemSoubeh_M99aM132"], "1250,25");
  EXPECT_EQ(by_name["ZaklSoldan_M149"], "0");
  EXPECT_EQ(by_name["ICO_p2"], "00012345");
  EXPECT_EQ(by_name["NaklStredHist_U2"], "S12");
  EXPECT_EQ(by_name["Stravenky45_S30"], "21");
  EXPECT_EQ(by_name["Odmena_M48"], "a,b") << "a separator inside a value would shift the columns";

  // Last year's month reads last year's sheets, but the cost-centre history
  // from this year's.
  const std::vector<std::string> old = Fields(Lines(ReadBytes(written[0]))[1]);
  EXPECT_EQ(old[0], "72505");
  EXPECT_EQ(old[2], "2025");
  // Here columns are addressed by position from zero: 41 is the gross pay, 14 the cost-centre
  // history.
  EXPECT_EQ(old[41], "39000");
  EXPECT_EQ(old[14], "S12");

  EXPECT_EQ(Lines(ReadBytes(written[3])),
            (std::vector<std::string>{"ID;Nazev;Zkratka;ICO_p2;", "1;Účetní;ÚČ;00012345;", "12;Skladník;SKL;00012345;"}));

  EXPECT_TRUE(Has(r, "Export do CSV zahájen.", TextStyle::Main));
  EXPECT_TRUE(Has(r, "Export období 2026_05", TextStyle::Main));
  EXPECT_TRUE(Has(r, "Export 2026_05 ukončen.", TextStyle::InfoEnd));
  EXPECT_TRUE(Has(r, "Export mzdových údajů do CSV úspěšně proveden.\rSoubor :" + written[2], TextStyle::Plain));
  EXPECT_EQ(r.protocol.back(), (pel::core::TDisplayLine{"Export ukončen.", TextStyle::InfoEnd}));
}

// The leftovers include a subfolder, so clearing must go deeper than the files on top. The one
// employee is cancelled: a month whose people are all left out still writes both files, the
// payroll one with its header alone, unlike a month for which nobody was loaded.
TEST_F(MonthExportRun, AMonthExportedAgainStartsFromAnEmptyFolderAndAHeaderAlwaysStands) {
  const std::string may = Folder() + "2026_05_00012345/";
  fs::create_directories(may + "sub");
  std::ofstream(may + "sub/old.txt") << "old";
  std::ofstream(may + "2026_05_00012345.CSV") << "old";
  FakeEmployee gone = Employee(3, "Pryč");
  gone.cancelled = true;
  source.months[17] = {gone};
  request.months[16] = true;
  const MonthExportResult r = ExportPayrollDataCsv(request, source);
  EXPECT_FALSE(fs::exists(may + "sub"));
  EXPECT_EQ(Lines(ReadBytes(may + "2026_05_00012345.CSV")), std::vector<std::string>{PayrollDataHeader()});
  EXPECT_EQ(r.written.size(), 2u);
}

TEST_F(MonthExportRun, AFailedMonthLeavesNoFolderAndTheOthersGoOn) {
  // January delivers an employee and then reports a failed read, so its data must not reach a
  // file. February loads well but has nobody, March lacks its master data, and April is sound.
  source.months[13] = {Employee(1, "A")};
  source.loads[13] = MonthLoad::ReadFailed;
  source.months[14] = {};  // nobody in February
  source.loads[15] = MonthLoad::MasterFailed;
  source.months[16] = {Employee(2, "B")};
  for (const int tag : {13, 14, 15, 16}) request.months[static_cast<std::size_t>(tag - 1)] = true;
  const MonthExportResult r = ExportPayrollDataCsv(request, source);
  for (const char* gone : {"2026_01_00012345", "2026_02_00012345", "2026_03_00012345"})
    EXPECT_FALSE(fs::exists(Folder() + gone)) << gone;
  EXPECT_TRUE(Has(r, "Export do CSV neproveden, chyba čtení dat.", TextStyle::ErrorEnd));
  EXPECT_TRUE(Has(r, "V tomto období nejsou data pro export...export neproveden.", TextStyle::ErrorEnd));
  EXPECT_TRUE(Has(r, "Export do CSV neproveden, nelze načíst kmenová data, chyba čtení dat.", TextStyle::ErrorEnd));
  // April's payroll file and function file; the list on disk names these two and nothing of the
  // failed months.
  ASSERT_EQ(r.written.size(), 2u);
  EXPECT_EQ(r.written[0], Folder() + "2026_04_00012345/2026_04_00012345.CSV");
  EXPECT_EQ(Lines(ReadBytes(r.file_list)).size(), 2u);
}

// The payroll file is kept when the function file cannot be made, and it alone counts as written.
TEST_F(MonthExportRun, ACodeListThatCannotBeReadFailsOnlyTheFunctionFiles) {
  source.months[17] = {Employee(2, "B")};
  source.functions_fail = true;
  request.months[16] = true;
  const MonthExportResult r = ExportPayrollDataCsv(request, source);
  EXPECT_TRUE(Has(r, "Export funkcí do CSV neproveden, chyba čtení dat.", TextStyle::ErrorEnd));
  EXPECT_EQ(r.written, std::vector<std::string>{Folder() + "2026_05_00012345/2026_05_00012345.CSV"});
}

// Three ways to end without a file. The annual close is refused through the result, with an empty
// protocol; a missing folder is reported in the protocol before any month is loaded; a failed
// month leaves no list.
TEST_F(MonthExportRun, RefusalsWriteNothing) {
  request.months[16] = true;
  request.processing_month = 13;
  MonthExportResult r = ExportPayrollDataCsv(request, source);
  EXPECT_TRUE(r.refused);
  EXPECT_EQ(r.refusal, "Export lze provést až ve verzi nového roku, nebo si změňte období.");
  EXPECT_TRUE(r.protocol.empty());

  request.processing_month = 5;
  request.export_folder.clear();
  r = ExportPayrollDataCsv(request, source);
  EXPECT_TRUE(Has(r, "Export do CSV neproveden, není zadán adresář pro export.", TextStyle::ErrorEnd));
  EXPECT_TRUE(source.loaded.empty());
  EXPECT_TRUE(r.file_list.empty());

  // No month written: no list either.
  request.export_folder = dir.path() + "vystup";
  source.loads[17] = MonthLoad::ReadFailed;
  r = ExportPayrollDataCsv(request, source);
  EXPECT_FALSE(fs::exists(Folder() + "FileSez.csv"));
}

bool WaitForFile(const fs::path& p) {
  // Polls for about five seconds at most, since the client runs as a process of its own.
  for (int i = 0; i < 500; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

TEST_F(MonthExportRun, TheListIsHandedToTheSftpClient) {
  source.months[17] = {Employee(2, "B")};
  // The blanks and the accented letter check that the path reaches the client as one unbroken
  // argument.
  request.export_folder = dir.path() + "výstup s mezerou";
  request.months[16] = true;
  const MonthExportResult r = ExportPayrollDataCsv(request, source);
  ASSERT_FALSE(r.file_list.empty());

  pel::core::ClientStartParams p;
  p.sftp_client_exe_path = dir.path() + "sftp/SFTPKLIENT";
  // The program is not there yet, so sending has to report failure; the script is created
  // afterwards.
  EXPECT_FALSE(SendFileListToSftp(p, r.file_list)) << "no client installed";
  fs::create_directories(dir.path() + "sftp");
  const std::string out = dir.path() + "args";
  std::ofstream(p.sftp_client_exe_path) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out
                                        << ".tmp\" && mv \"" << out << ".tmp\" \"" << out << "\"\n";
  fs::permissions(p.sftp_client_exe_path, fs::perms::owner_all);
  // With the client in place, a list that does not exist must still be refused, and the missing
  // output shows that nothing was started. This check has to come before the successful hand-over,
  // which creates that output.
  EXPECT_FALSE(SendFileListToSftp(p, dir.path() + "missing/FileSez.csv"));
  EXPECT_FALSE(fs::exists(out));
  ASSERT_TRUE(SendFileListToSftp(p, r.file_list));
  ASSERT_TRUE(WaitForFile(out));
  EXPECT_EQ(ReadBytes(out), dir.path() + "výstup s mezerou/FileSez.csv\n");
}

}  // namespace
