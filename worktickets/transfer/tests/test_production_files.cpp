/*
 * Checks how a period's production file is named, found, decoded, converted from CSV and imported
 * into the period folder. The conversion tests work on text in memory, with two small lookup
 * functions standing for the employees and payroll types. The import tests go through real
 * folders: a source file is checked or converted first, then stored under the name expected for
 * the period, with a question to the user when one is already there. A refused import must leave
 * the period's former files byte for byte as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "worktickets/files/report_set.h"
#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/transfer/production_files.h"

namespace pel::worktickets {
namespace production_files_tests {

using testing::Append;
using testing::WtFolder;

// Plant 5, year 2026, month 3, which gives the 05, 6 and 03 seen in the file names below.
const TProductionPeriod kMarch{5, 2026, 3};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Records(const std::vector<TProductionRecord>& records) {
  // The buffer gets its full size at once, and record i is then written at i times the record
  // length.
  Bytes out(records.size() * kProductionRecordLength);
  for (std::size_t i = 0; i < records.size(); ++i) PutProductionRecord(out.data() + i * kProductionRecordLength, records[i]);
  return out;
}

std::vector<TProductionRecord> Decoded(const Bytes& bytes) {
  std::vector<TProductionRecord> out;
  // Stops before an incomplete tail instead of reading past the end, so a cut record would show up
  // as a missing one in the comparison.
  for (std::size_t at = 0; at + kProductionRecordLength <= bytes.size(); at += kProductionRecordLength)
    out.push_back(GetProductionRecord(bytes.data() + at));
  return out;
}

TEST(WtProductionNames, PlantCodesAndThePeriodsFileNames) {
  // From 100 up the tens become a letter and the units stay a digit: 123 is 23 above 100, two full
  // tens give C and the rest 3. The highest plant tested, 255, gives P5, so the code stays two
  // characters wide.
  const std::vector<std::pair<int, std::string>> codes = {{5, "05"},  {99, "99"},  {100, "A0"}, {109, "A9"},
                                                          {110, "B0"}, {123, "C3"}, {249, "O9"}, {250, "P0"},
                                                          {255, "P5"}};
  for (const auto& [plant, code] : codes) EXPECT_EQ(PlantCode(plant), code) << plant;
  // After the letters come the plant code, two digits of the month and the last digit of the year:
  // 05, 03, 6. The wages CSV has no plant and puts the year digit before the month, hence 603.
  EXPECT_EQ(ExpectedProductionFileName(TProductionSource::Binary, kMarch), "MZV05036.DTA");
  EXPECT_EQ(ExpectedProductionFileName(TProductionSource::PieceBinary, kMarch), "MZP05036.DTA");
  EXPECT_EQ(ExpectedProductionFileName(TProductionSource::ProductionCsv, kMarch), "MZV05036.CSV");
  EXPECT_EQ(ExpectedProductionFileName(TProductionSource::SummaryDbf, kMarch), "MU_souhrn_202603_Mzdy.dbf");
  EXPECT_EQ(ExpectedProductionFileName(TProductionSource::WagesCsv, kMarch), "MZDY603.CSV");
  EXPECT_EQ(ProductionFileName({255, 2029, 12}, ".DTA"), "MZVP5129.DTA");
}

TEST(WtProductionNames, TheRecordRoundTripsAndACutFileIsNoProductionFile) {
  WtFolder f;
  const std::vector<TProductionRecord> records = {{101, 12, 1500, 75, 2}, {-7, -300, -20, 1234567, -1}};
  const Bytes bytes = Records(records);
  ASSERT_EQ(bytes.size(), 32u);
  // Fixes the layout on disk, low byte first: personal number in 4 bytes, code in 2, crowns in 4,
  // hours in 4 and days in 2, together 16. The crowns 1500 are 0x05DC, stored as DC 05 00 00.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 16),
            (Bytes{101, 0, 0, 0, 12, 0, 0xDC, 0x05, 0, 0, 75, 0, 0, 0, 2, 0}));
  f.Write("MZV05036.DTA", bytes);
  EXPECT_EQ(LoadProductionRecords(f.Path("MZV05036.DTA")), records);
  Bytes cut = bytes;
  // With 31 bytes the second record is incomplete. The load throws and does not return the first
  // record alone.
  cut.pop_back();
  f.Write("MZV05036.DTA", cut);
  EXPECT_THROW((void)LoadProductionRecords(f.Path("MZV05036.DTA")), TWtFileError);

  std::vector<TProductionRecord> unsorted = {{3, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {3, 2, 0, 0, 0}, {2, 1, 0, 0, 0}};
  // The two records of number 3 must come out with code 1 still before code 2.
  SortByPersonalNumber(unsorted);
  EXPECT_EQ(unsorted, (std::vector<TProductionRecord>{{1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 1, 0, 0, 0},
                                                      {3, 2, 0, 0, 0}}));
}

TEST(WtProductionNames, TheFileOfThePeriodPrefersThePieceFormAndReadsTheInState) {
  WtFolder f;
  const std::string in = f.Folder() + "C1/IN/DTA/";
  const std::string out = f.Folder() + "C1/out/dta/";
  std::filesystem::create_directories(in);
  // A file that is not there is reported by an empty path, not by an exception.
  EXPECT_TRUE(FindProductionFile(TProductionSource::Binary, in, false, kMarch).Path.empty());
  WriteWholeFile(in + "MZV05036.DTA", {});
  // The folder passed is the out one, but with the flag set the file is looked for, and found, in
  // the IN folder beside it.
  TFoundProductionFile found = FindProductionFile(TProductionSource::Binary, out, true, kMarch);
  EXPECT_EQ(found.Path, f.Folder() + "C1/IN/DTA/MZV05036.DTA");
  EXPECT_FALSE(found.PieceFile);
  EXPECT_EQ(found.PlantCode, "05");
  WriteWholeFile(in + "MZP05036.DTA", {});
  // Both forms now exist and the piece form wins. The caller asked for the plain binary kind, so
  // PieceFile is what tells it which form it got; the hours differ by a factor of ten between
  // them.
  found = FindProductionFile(TProductionSource::Binary, in, false, kMarch);
  EXPECT_EQ(found.Name, "MZP05036.DTA");
  EXPECT_TRUE(found.PieceFile);
  EXPECT_TRUE(FindProductionFile(TProductionSource::SummaryDbf, in, false, kMarch).Path.empty());
}

// Employees 101 (ID 11) and 102 (ID 12); production code 7 is payroll type
// 12, code 8 type 10, code 9 has none.
std::optional<TProductionEmployee> Employee(std::int32_t pn) {
  // The values are the ID, the cost centre and the department. An unknown number gives no
  // employee, which the conversion has to cope with.
  if (pn == 101) return TProductionEmployee{11, 40, 900};
  if (pn == 102) return TProductionEmployee{12, 41, 901};
  return std::nullopt;
}
// 0 means that the production code has no payroll type.
int WageType(int code) { return code == 7 ? 12 : code == 8 ? 10 : 0; }

TEST(WtProductionCsv, LinesBecomeRecordsInBothForms) {
  struct Case {
    TProductionSource kind;
    std::string text;
    std::vector<TProductionRecord> expected;
  };
  // The production CSV has number, code, crowns, hours in tenths and days. The wages CSV has the
  // code third, then hours, days and crowns, and takes a comma or a point as decimal sign. There
  // 7,999 hours times 100 is 799.9 and becomes 799, while -1,5 days become -1, so the cut goes
  // towards zero.
  const std::vector<Case> cases = {
      // A byte-order mark before the first field, CR LF, a quoted field, a
      // blank line, fields that are not numbers counting 0.
      {TProductionSource::ProductionCsv,
       "\xEF\xBB\xBF" "101;7;1500;75;2\r\n\r\n\"102\";8;x;;3\r\n",
       {{101, 7, 1500, 75, 2}, {102, 8, 0, 0, 3}}},
      // The heading is skipped even when it holds data; hours in hundredths
      // cut, not rounded; days cut.
      {TProductionSource::WagesCsv,
       "101;0;7;1;1;100\n101;x;7;7,5;2,9;1500\n102;;8;7.5;1;x\n102;;8;7,999;-1,5\n",
       {{101, 7, 1500, 750, 2}, {102, 8, 0, 750, 1}, {102, 8, 0, 799, -1}}},
  };
  for (const Case& c : cases) {
    const TCsvConversion r = ConvertProductionCsv(c.kind, c.text, "T", Employee, WageType);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(Decoded(r.Production), c.expected) << c.text;
    // No line here gives a performance code, so no report set is made.
    EXPECT_FALSE(r.WithReportSet);
  }
}

TEST(WtProductionCsv, ABadLineEndsTheConversionWithItsLineNumber) {
  const std::string count = "Chyba při kopii souboru /p/MZV05036.CSV chybný počet položek na řádku ";
  const std::string values = "Chyba při kopii souboru /p/MZV05036.CSV chybné hodnoty položek na řádku ";
  const std::string stop = "...import nelze provést.";
  // Blank lines are skipped but still counted, so the bad third line is reported as 3. A code of
  // 70000 would keep only its low 16 bits, 4464, and 40000 days exceed the 32767 of a signed
  // 16-bit field. Performance codes must be given on all lines or none, and the first line decides
  // which message appears: the line number is named only when the first line had a code and a
  // later one lacks it.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"101;7;1;1;1\n101;7;1;1\n", count + "2" + stop},
      {"101;7;1;1;1\n\nx;7;1;1;1\n", values + "3" + stop},
      {"101;-1;1;1;1\n", values + "1" + stop},
      {"101;65535;1;1;1\n", values + "1" + stop},
      {"101;70000;1;1;1\n", values + "1" + stop},  // would come back as another code
      {"101;7;1;1;40000\n", values + "1" + stop},  // more days than the record holds
      {"101;7;1;1;1;\n102;8;1;1;1;55\n",
       "Chyba při kopii souboru /p/MZV05036.CSV\n\r-výkon musí být uveden u všech položek.\n\r" + stop},
      {"101;7;1;1;1;55\n102;8;1;1;1\n",
       "Chyba při kopii souboru /p/MZV05036.CSV\n\r - výkon musí být uveden u všech položek..neuveden na řádku 2\n\r" +
           stop},
  };
  for (const auto& [text, message] : cases) {
    const TCsvConversion r =
        ConvertProductionCsv(TProductionSource::ProductionCsv, text, "/p/MZV05036.CSV", Employee, WageType);
    EXPECT_FALSE(r.Ok) << text;
    EXPECT_EQ(r.Error, message) << text;
    // Good lines before the bad one are not handed back, so a caller cannot store half a file.
    EXPECT_TRUE(r.Production.empty());
  }
}

TEST(WtProductionCsv, PerformanceCodesGiveReportSetRecordsOfKnownEmployees) {
  const std::string text =
      "101;7;1500;75;2;55\n"   // type 12: ticket type 2, the employee's cost centre
      "999;7;100;10;1;56\n"    // nobody has 999: in neither file
      "102;8;200;20;1;x;77\n"  // a performance code that is no number: -1; its own cost centre
      "101;9;300;30;1;57\n";   // no payroll type: no report-set record, the production record stays
  const TCsvConversion r = ConvertProductionCsv(TProductionSource::ProductionCsv, text, "T", Employee, WageType);
  ASSERT_TRUE(r.Ok) << r.Error;
  // The two outputs are filtered differently: an unknown employee drops out of both, a missing
  // payroll type only out of the report set. Four lines therefore give three production records
  // and two report-set records.
  EXPECT_EQ(Decoded(r.Production),
            (std::vector<TProductionRecord>{{101, 7, 1500, 75, 2}, {102, 8, 200, 20, 1}, {101, 9, 300, 30, 1}}));
  ASSERT_TRUE(r.WithReportSet);
  ASSERT_EQ(r.ReportSet.size(), 2 * kReportSetRecordLength);
  const TType_HrubeMzdySes a = TType_HrubeMzdySes::FromRecord(r.ReportSet.data());
  const TType_HrubeMzdySes b = TType_HrubeMzdySes::FromRecord(r.ReportSet.data() + kReportSetRecordLength);
  // Payroll type 12 gives ticket type 2, and type 10 in the second record gives 1.
  EXPECT_EQ(a.TicketType(), 2);
  EXPECT_EQ(a.HomeCostCentre(), 40);
  EXPECT_EQ(a.Employee(), 11);
  EXPECT_EQ(a.Department(), 900);
  EXPECT_EQ(a.WageKind(), 12);
  // The CSV holds 75 tenths, which the report set stores as 750.
  EXPECT_EQ(a.Hours(), 750);  // 7.5 hours in the report set's hundredths
  EXPECT_EQ(a.NormHours(), 0);
  EXPECT_EQ(a.WorkType(), 55);
  EXPECT_EQ(a.UnitCode(), "0");
  EXPECT_EQ(a.Wage(), 1500);
  EXPECT_EQ(b.TicketType(), 1);
  EXPECT_EQ(b.Employee(), 12);
  // The seventh field, 77, takes the place of the employee's own 901. The first line has no such
  // field and keeps 900.
  EXPECT_EQ(b.Department(), 77);
  EXPECT_EQ(b.WorkType(), -1);
}

struct WtProductionImport : ::testing::Test {
  void SetUp() override {
    std::filesystem::create_directories(period + "x");
    std::filesystem::create_directories(source);
  }
  TProductionImport Import(TProductionSource kind) const { return {kind, kMarch, period, Employee, WageType}; }
  // A missing file reads as empty, so tests that must tell the two apart ask FileExists.
  [[nodiscard]] Bytes InPeriod(const std::string& name) const { return ReadWholeFile(period + name).value_or(Bytes{}); }

  // Both paths are built from the folder, so it has to be declared before them.
  WtFolder f;
  std::string period = f.Folder() + "period/";
  std::string source = f.Folder() + "drive/";
};

TEST_F(WtProductionImport, AFileChosenByHandIsStoredUnderTheExpectedNameAndTheSourceStays) {
  const Bytes bytes = Records({{101, 7, 1500, 75, 2}});
  WriteWholeFile(source + "anything.bin", bytes);
  // A report set left from an earlier import; its 42 bytes need no meaning, since the test only
  // asks whether the file is gone.
  WriteWholeFile(period + "HMZ_SES.DTA", Bytes(42, 1));
  ASSERT_TRUE(ImportProductionFile(Import(TProductionSource::Binary), source + "anything.bin")) << f.Messages();
  EXPECT_EQ(InPeriod("MZV05036.DTA"), bytes);
  EXPECT_FALSE(FileExists(period + "HMZ_SES.DTA"));  // belonged to the former file
  EXPECT_EQ(ReadWholeFile(source + "anything.bin").value(), bytes);

  // Stored again only when the user says so.
  WriteWholeFile(source + "other.bin", Records({{102, 8, 1, 1, 1}}));
  // The answer must be queued before the import, which asks because MZV05036.DTA is already
  // stored. With No the call returns false and the stored file keeps its bytes.
  f.host->queue_answer(platform::Answer::No);
  EXPECT_FALSE(ImportProductionFile(Import(TProductionSource::Binary), source + "other.bin"));
  EXPECT_EQ(InPeriod("MZV05036.DTA"), bytes);
  EXPECT_NE(f.Messages().find("Soubor (MZV05036.DTA) již ve mzdách existuje, chcete jej znovu načíst ?"),
            std::string::npos);

  EXPECT_FALSE(ImportProductionFile(Import(TProductionSource::Binary), source + "missing.bin"));
  EXPECT_NE(f.Messages().find("Nelze nalést soubor:" + source + "missing.bin\r\nImport se neprovede."),
            std::string::npos);
}

// A dBASE III table of one character field one byte long, its header
// giving `count` records.
Bytes SmallDbf(const std::string& values, std::uint32_t count) {
  // The count comes from the caller and not from the values, so the header can be made to promise
  // more records than follow.
  Bytes b(32, 0);
  b[0] = 3;
  b[1] = 126, b[2] = 3, b[3] = 1;
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(count >> (8 * i));
  // The header is 32 bytes, one field description of 32 and the end byte 0x0D, together 65. A
  // table with two values is thus 65 + 2 * 2 + 1 = 70 bytes long.
  b[8] = 65, b[10] = 2;  // header of one field, records of the deletion mark and the field
  Bytes field(32, 0);
  field[0] = 'A', field[11] = 'C', field[16] = 1;
  Append(b, field);
  b.push_back(0x0D);
  for (const char v : values) b.push_back(' '), b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(0x1A);
  return b;
}

// The file taken from outside replaces the period's former one only when
// its sizes hold: a header whose record count or record length the file's
// size does not bear, or a binary file whose last record is cut, is refused
// with the file named, and the former file stays.
TEST_F(WtProductionImport, AFileWhoseSizesDoNotHoldLeavesTheFormerOne) {
  const auto cut = [](Bytes b, std::size_t by) { return Bytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(by)); };
  const Bytes binary = Records({{101, 7, 1500, 75, 2}, {102, 8, 1, 1, 1}});
  Bytes zero_length = SmallDbf("xy", 2);
  // With a length of 0 any count of records would seem to fit, because the product is 0, so this
  // needs a refusal of its own.
  zero_length[10] = 0;
  struct Case {
    const char* what;
    TProductionSource kind;
    Bytes bytes;
    const char* why;  // "" taken
  };
  // Two binary records are 32 bytes, so the cuts leave 29 and 17. For the tables, 3 records need 6
  // bytes but only 5 follow the header, and cutting 2 bytes leaves 3 where 2 records need 4. The
  // count of 1900000000 asks for 3.8 billion bytes, more than a signed 32-bit number holds, so a
  // wrapped product must not let it through.
  const Case cases[] = {
      {"whole binary records", TProductionSource::Binary, binary, ""},
      {"the last binary record cut", TProductionSource::Binary, cut(binary, 3), "poslední věta je neúplná (29 bajtů"},
      {"the piece form cut", TProductionSource::PieceBinary, cut(binary, 15), "poslední věta je neúplná (17 bajtů"},
      {"a table its header fits", TProductionSource::SummaryDbf, SmallDbf("xy", 2), ""},
      {"a count one more than the records", TProductionSource::SummaryDbf, SmallDbf("xy", 3), "počet vět (3)"},
      {"1.9 billion records in a small file", TProductionSource::SummaryDbf, SmallDbf("x", 1900000000u),
       "počet vět (1900000000)"},
      {"the last record cut", TProductionSource::SummaryDbf, cut(SmallDbf("xy", 2), 2), "počet vět (2)"},
      {"a zero record length", TProductionSource::SummaryDbf, zero_length, "nulová délka věty"},
      {"cut inside the header", TProductionSource::SummaryDbf, cut(SmallDbf("", 0), 50), "kratší než hlavička"},
      {"an empty file", TProductionSource::SummaryDbf, {}, "kratší než hlavička"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host is shared by the cases, so it is cleared first; a message from an earlier case must
    // not satisfy the searches below.
    f.host->clear();
    const std::string name = ExpectedProductionFileName(c.kind, kMarch);
    const Bytes former = Text("former");
    WriteWholeFile(period + name, former);
    WriteWholeFile(source + "from.outside", c.bytes);
    f.host->queue_answer(platform::Answer::Yes);  // the former file may be read again
    const bool taken = *c.why == '\0';
    EXPECT_EQ(ImportProductionFile(Import(c.kind), source + "from.outside"), taken) << f.Messages();
    // A taken file is stored unchanged. A refused one leaves the word written as the former
    // content.
    EXPECT_EQ(InPeriod(name), taken ? c.bytes : former);
    if (taken) continue;
    // The message names the source path, which is the file the user has to look at, and not the
    // name in the period.
    EXPECT_NE(f.Messages().find("Soubor " + source + "from.outside"), std::string::npos) << f.Messages();
    EXPECT_NE(f.Messages().find(c.why), std::string::npos) << f.Messages();
  }
}

TEST_F(WtProductionImport, ACsvIsConvertedAndABadOneLeavesThePeriodAsItWas) {
  WriteWholeFile(source + "MZV05036.CSV", Text("101;7;1500;75;2;55\n"));
  ASSERT_TRUE(ImportProductionFile(Import(TProductionSource::ProductionCsv), source + "MZV05036.CSV"))
      << f.Messages();
  // One import with performance codes leaves three files in the period: the converted records, the
  // report set and a copy of the CSV itself.
  EXPECT_EQ(Decoded(InPeriod("MZV05036.DTA")), (std::vector<TProductionRecord>{{101, 7, 1500, 75, 2}}));
  EXPECT_EQ(InPeriod("HMZ_SES.DTA").size(), kReportSetRecordLength);
  EXPECT_EQ(InPeriod("MZV05036.CSV"), Text("101;7;1500;75;2;55\n"));
  EXPECT_NE(f.Messages().find("Import byl v pořádku proveden."), std::string::npos);

  const Bytes dta = InPeriod("MZV05036.DTA"), sessions = InPeriod("HMZ_SES.DTA"), csv = InPeriod("MZV05036.CSV");
  // The first line is good and would give both a record and a report-set entry. The second has
  // four fields, so the whole text must be converted before anything in the period is replaced,
  // the copy of the CSV included.
  WriteWholeFile(source + "MZV05036.CSV", Text("102;8;1;1;1;56\n102;8;1;1\n"));
  f.host->queue_answer(platform::Answer::Yes);
  EXPECT_FALSE(ImportProductionFile(Import(TProductionSource::ProductionCsv), source + "MZV05036.CSV"));
  EXPECT_NE(f.Messages().find("chybný počet položek na řádku 2"), std::string::npos);
  EXPECT_EQ(InPeriod("MZV05036.DTA"), dta);
  EXPECT_EQ(InPeriod("HMZ_SES.DTA"), sessions);
  EXPECT_EQ(InPeriod("MZV05036.CSV"), csv);
}

TEST_F(WtProductionImport, TheWagesCsvReplacesTheTenthsFormWithThePieceForm) {
  // The former file holds hours in tenths. If it stayed beside the new one, the period would have
  // two production files in different units.
  WriteWholeFile(period + "MZV05036.DTA", Records({{101, 7, 1, 1, 1}}));
  WriteWholeFile(source + "mzdy.csv", Text("os;x;druh;hod;dny;kc\r\n101;;7;7,5;2;1500\r\n"));
  ASSERT_TRUE(ImportProductionFile(Import(TProductionSource::WagesCsv), source + "mzdy.csv")) << f.Messages();
  EXPECT_FALSE(FileExists(period + "MZV05036.DTA"));
  // The heading is skipped and 7,5 hours become 750 hundredths, which is why the result goes into
  // the MZP file and not the MZV one.
  EXPECT_EQ(Decoded(InPeriod("MZP05036.DTA")), (std::vector<TProductionRecord>{{101, 7, 1500, 750, 2}}));
  EXPECT_TRUE(FileExists(period + "MZDY603.CSV"));
  // This form carries no performance codes, so there is no report set to write.
  EXPECT_FALSE(FileExists(period + "HMZ_SES.DTA"));
}

}  // namespace production_files_tests
}  // namespace pel::worktickets
