/*
 * Checks the import of workplace pairs, a gross wage file and a report set, from file names
 * through scanning and copying to the merge into the period's files. The helpers build both files
 * byte by byte, with a tail byte that tells workplace and position, so comparing bytes shows which
 * records arrived and in what order. Refusals are checked by their message and by what is left in
 * the period. Each test works in folders of its own and shares just the constant period.
 */
#include <gtest/gtest.h>

#include "worktickets/files/tests/wt_test_support.h"
#include "worktickets/transfer/hmz_import.h"

namespace pel::worktickets {
namespace hmz_import_tests {

using testing::Append;
using testing::Int32Bytes;
using testing::WtFolder;

// Plant 3, November 2026, state IN. The defaults of GrossLabel describe the same period, so a case
// changes one argument to get a mismatch.
const TPayrollPeriod kPeriod{3, 2026, 11, 'I'};

Bytes GrossLabel(std::uint8_t plant = 3, std::uint8_t month = 11, char state = 'I') {
  // The label is as long as a gross wage record, 18 bytes, so it counts as record 0 in the
  // positions.
  Bytes l = MakeLabelRecord({plant, 2026, month, state == 'O'}, 18, 'H');
  l[6] = 6;
  return l;
}

// The number takes the first 4 bytes and the tail fills the other 14. The merge tests expect the
// number replaced and the tail kept.
Bytes GrossRecord(std::int32_t personal_number, std::uint8_t tail) {
  Bytes r = Int32Bytes(personal_number);
  r.resize(18, tail);
  return r;
}

// Here the number starts at offset 5: 5 tail bytes, 4 for the number and 33 more make the 42 of a
// report set record.
Bytes SessionRecord(std::int32_t personal_number, std::uint8_t tail) {
  Bytes r(5, tail);
  Append(r, Int32Bytes(personal_number));
  r.resize(42, tail);
  return r;
}

// A workplace pair: the employees' personal numbers in order.
void WritePair(const WtFolder& f, const std::string& sub, int n, const std::vector<std::int32_t>& people,
               const Bytes& label = GrossLabel()) {
  Bytes gross = label;
  Bytes sessions;
  for (std::size_t i = 0; i < people.size(); ++i) {
    // The tail is the workplace times ten plus the position, so the second person of workplace 7
    // gets 71.
    Append(gross, GrossRecord(people[i], static_cast<std::uint8_t>(n * 10 + i)));
    Append(sessions, SessionRecord(people[i], static_cast<std::uint8_t>(n * 10 + i)));
  }
  f.dir.make_dir(sub);
  f.Write(sub + GrossWageFileOf(n), gross);
  f.Write(sub + ReportSetFileOf(n), sessions);
}

// Keeps the list's order, so the expectations check the sorting as well.
std::vector<int> Numbers(const std::vector<THMzdyPracoviste>& list) {
  std::vector<int> out;
  for (const auto& w : list) out.push_back(w.SourceNumber);
  return out;
}

TEST(WtHmzImport, FileNamesAndTheWorkplaceNumberOfTheModule) {
  EXPECT_EQ(HmzFileName("MZ_HMZ", ".DTA", 7), "MZ_HMZ07.DTA");
  EXPECT_EQ(HmzFileName("HMZ_SE", ".DTA", 7), "HMZ_SE07.DTA");
  // Number 0 names the period's merged files instead of a workplace's.
  EXPECT_EQ(HmzFileName("MZ_HMZ", ".DTA", 0), "MZ_DAZUD.DTA");
  EXPECT_EQ(HmzFileName("HMZ_SE", ".DTA", 0), "HMZ_SES.DTA");
  EXPECT_EQ((THMzdyPracoviste{7, "", 7}.Caption()), "Pracoviště 07");

  // The number is read from byte 816: 12 is taken as it is, 0 and 100 fall back to 1, and a file
  // of 500 bytes, too short to have that byte, gives -1 like a missing one.
  struct Case {
    std::size_t size;
    std::uint8_t number;
    int expected;
  } cases[] = {{2000, 12, 12}, {3000, 12, 12}, {3000, 0, 1}, {2000, 100, 1}, {500, 5, -1}};
  for (const auto& c : cases) {
    WtFolder f;
    Bytes file(c.size, 0);
    if (c.size > 816) file[816] = c.number;
    f.Write("HMZ_PARA.DTA", file);
    EXPECT_EQ(ReadHmzWorkplaceNumber(f.Path("HMZ_PARA.DTA")), c.expected) << c.size << " " << int{c.number};
  }
  EXPECT_EQ(ReadHmzWorkplaceNumber("/nonexistent/HMZ_PARA.DTA"), -1);
}

TEST(WtHmzImport, ScanningFindsPairsByTheFolderName) {
  WtFolder f;
  // The number in the folder's name decides: DAZUD12 also holds pair 13, which must not be found.
  WritePair(f, "DAZUD12/", 12, {1});
  WritePair(f, "DAZUD12/", 13, {1});
  WritePair(f, "zdroj/Dazud03/", 3, {1});
  WritePair(f, "zdroj/Dazud05/", 5, {1});
  // A pair lying beside the numbered subfolders is passed over, so zdroj gives 3 and 5 but not 9.
  WritePair(f, "zdroj/", 9, {1});
  // This folder has no number in its name, so its pairs are taken directly, with 2 before 4
  // although it was written later.
  WritePair(f, "primo/", 4, {1});
  WritePair(f, "primo/", 2, {1});
  f.dir.write_file("neuplne/MZ_HMZ01.DTA", "x");  // a pair without its report set
  EXPECT_EQ(Numbers(ScanSource(f.Path("DAZUD12"), false)), std::vector<int>{12});
  EXPECT_EQ(Numbers(ScanSource(f.Path("zdroj"), false)), (std::vector<int>{3, 5}));
  EXPECT_EQ(ScanSource(f.Path("zdroj"), false)[0].Folder, f.Path("zdroj/Dazud03/"));
  // The blanks are deliberate: a path padded at its end must still be found.
  EXPECT_EQ(Numbers(ScanSource(f.Path("primo") + "  ", false)), (std::vector<int>{2, 4}));
  EXPECT_TRUE(ScanSource(f.Path("neuplne"), false).empty());
  EXPECT_TRUE(ScanSource(f.Path("chybi"), false).empty());

  WritePair(f, "modul/", 0, {1});
  // With true as the second argument the target number comes from HMZ_PARA.DTA, so the pair alone
  // gives nothing. Once byte 816 holds 7, the source stays 0 and the target becomes 7.
  EXPECT_TRUE(ScanSource(f.Path("modul"), true).empty());  // no parameter file
  Bytes para(3000, 0);
  para[816] = 7;
  f.Write("modul/HMZ_PARA.DTA", para);
  const auto module = ScanSource(f.Path("modul"), true);
  // An ASSERT, because the next lines index the first element.
  ASSERT_EQ(module.size(), 1u);
  EXPECT_EQ(module[0].SourceNumber, 0);
  EXPECT_EQ(module[0].TargetNumber, 7);
}

TEST(WtHmzImport, CopyingChecksTheLabelAndLeavesNoHalfWorkplace) {
  // A case differs from the period in at most one part of its label, so the message shows which
  // comparison refused it. Month 0 is accepted although the period has 11.
  struct Case {
    const char* name;
    Bytes label;
    TImportResult result;
    const char* message;
  } cases[] = {
      {"matching", GrossLabel(), TImportResult::Copied, ""},
      {"other plant", GrossLabel(4), TImportResult::WrongFile,
       "Nesprávný soubor importu z úlohy Dazud do úlohy Mzdy :\r\nV importovaném souboru se neshoduje číslo "
       "org.jednotky(4)\n\rs číslem ve mzdách(3)."},
      {"other month", GrossLabel(3, 10), TImportResult::WrongFile,
       "Nesprávný soubor importu z úlohy Dazud do úlohy Mzdy :\r\nChybné období(10/2026)v importovaném souboru,\n\r"
       "neshoduje s aktuálním zpracovávaným obdobím(11/2026)"},
      {"month 0", GrossLabel(3, 0), TImportResult::Copied, ""},
      {"state OUT", GrossLabel(3, 11, 'O'), TImportResult::WrongFile,
       "Nesprávný soubor importu z úlohy Dazud do úlohy Mzdy :\r\nImportovaný stav (In/Out) souboru se aktuálním "
       "stavem mezd neshoduje"},
  };
  for (const auto& c : cases) {
    WtFolder f;
    WritePair(f, "src/", 4, {11, 22}, c.label);
    f.dir.make_dir("mzdy");
    // Kept for comparison, since the import must leave the source as it was whether it copies or
    // refuses.
    const Bytes source = f.Read("src/" + GrossWageFileOf(4));
    EXPECT_EQ(ImportWorkplace({4, f.Path("src/"), 4}, f.Path("mzdy"), kPeriod), c.result) << c.name;
    EXPECT_EQ(f.Messages(), c.message) << c.name;
    EXPECT_EQ(FileExists(f.Path("mzdy/MZ_HMZ04.DTA")), c.result == TImportResult::Copied) << c.name;
    EXPECT_EQ(f.Read("src/" + GrossWageFileOf(4)), source) << c.name;
  }
  WtFolder f;
  WritePair(f, "src/", 4, {11});
  f.dir.make_dir("mzdy");
  // The report set's name is taken by a folder with content: its copy fails.
  f.dir.write_file("mzdy/HMZ_SE04.DTA/obsazeno", "x");
  // When the second copy fails, the gross wage file must be gone as well, or the period would hold
  // half a pair.
  EXPECT_EQ(ImportWorkplace({4, f.Path("src/"), 4}, f.Path("mzdy"), kPeriod), TImportResult::CopyFailed);
  EXPECT_EQ(f.Messages(), "Chyba při kopii souboru HMZ_SE04.DTA do mezd ...import nelze provést.");
  EXPECT_FALSE(FileExists(f.Path("mzdy/MZ_HMZ04.DTA")));
  // With one source file removed the result is FilesMissing, told apart from a failed copy.
  std::filesystem::remove_all(f.Path("src/MZ_HMZ04.DTA"));
  EXPECT_EQ(ImportWorkplace({4, f.Path("src/"), 4}, f.Path("mzdy"), kPeriod), TImportResult::FilesMissing);
}

// The workplace's files come from outside: a pair whose sizes do not fit
// whole records of their kind (a copy cut short, a label giving another
// record length) is refused whole, with the file named, and the period gets
// neither file.
TEST(WtHmzImport, APairOfCutFilesIsRefusedWhole) {
  // Drops bytes from the end; the count must not exceed the size.
  const auto cut = [](Bytes b, std::size_t by) { return Bytes(b.begin(), b.end() - static_cast<std::ptrdiff_t>(by)); };
  // A label and two records make 54 bytes, and two report set records make 84. The 53 and 82 in
  // the messages below are these less the bytes cut.
  Bytes good_gross = GrossLabel();
  Append(good_gross, GrossRecord(11, 1));
  Append(good_gross, GrossRecord(22, 2));
  Bytes good_sessions = SessionRecord(11, 1);
  Append(good_sessions, SessionRecord(22, 2));
  // The file still consists of whole 18-byte records, but its label claims 20, so a check of the
  // size alone would not notice.
  Bytes other_length = good_gross;
  SetLabelRecordLength(other_length, 20);
  struct Case {
    const char* what;
    Bytes gross, sessions;
    std::string file;  // the one named, "" for a pair that is taken
    const char* why;
  };
  // A label without records beside an empty report set is a valid pair, while an empty gross wage
  // file is refused because it has no label.
  const Case cases[] = {
      {"whole records", good_gross, good_sessions, "", ""},
      {"a label and no report set records", GrossLabel(), {}, "", ""},
      {"the last gross wage record cut", cut(good_gross, 1), good_sessions, "MZ_HMZ04.DTA",
       "poslední věta je neúplná (53 bajtů není násobek délky věty 18)."},
      {"only half of the last record", cut(good_gross, 9), good_sessions, "MZ_HMZ04.DTA", "poslední věta je neúplná"},
      {"an empty gross wage file", {}, good_sessions, "MZ_HMZ04.DTA", "soubor je prázdný."},
      {"shorter than its label", cut(GrossLabel(), 8), good_sessions, "MZ_HMZ04.DTA", "soubor (10 bajtů) nemá celou větu se jmenovkou."},
      {"a label of another record length", other_length, good_sessions, "MZ_HMZ04.DTA",
       "jmenovka udává délku věty 20, věta má 18 bajtů."},
      {"the last report set record cut", good_gross, cut(good_sessions, 2), "HMZ_SE04.DTA",
       "poslední věta je neúplná (82 bajtů není násobek délky věty 42)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WtFolder f;
    f.dir.make_dir("src");
    f.dir.make_dir("mzdy");
    f.Write("src/" + GrossWageFileOf(4), c.gross);
    f.Write("src/" + ReportSetFileOf(4), c.sessions);
    // An empty file name marks the pairs to be accepted. For the others neither file may appear in
    // the period, even when just one of the two is damaged.
    const bool taken = c.file.empty();
    EXPECT_EQ(ImportWorkplace({4, f.Path("src/"), 4}, f.Path("mzdy"), kPeriod),
              taken ? TImportResult::Copied : TImportResult::WrongFile);
    EXPECT_EQ(FileExists(f.Path("mzdy/MZ_HMZ04.DTA")), taken);
    EXPECT_EQ(FileExists(f.Path("mzdy/HMZ_SE04.DTA")), taken);
    if (taken) {
      EXPECT_EQ(f.Messages(), "");
      EXPECT_EQ(f.Read("mzdy/MZ_HMZ04.DTA"), c.gross);
      continue;
    }
    EXPECT_NE(f.Messages().find("Soubor " + f.Path("src/") + c.file + " je poškozen - "), std::string::npos)
        << f.Messages();
    EXPECT_NE(f.Messages().find(c.why), std::string::npos) << f.Messages();
    EXPECT_EQ(f.Read("src/" + GrossWageFileOf(4)), c.gross) << "the source is only read";
  }

  // A cut copy in the period is never merged up to its last whole record.
  WtFolder f;
  WritePair(f, "mzdy/", 1, {11});
  const TEmployeeIdOf id_of = [](std::int32_t pn) -> std::optional<std::int32_t> { return pn; };
  // Workplace 1 is merged first, so that there are files a failed merge could spoil. Without them
  // the comparison at the end would prove nothing.
  ASSERT_TRUE(MergeGrossWages(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), kPeriod, id_of).Ok);
  ASSERT_TRUE(MergeReportSets(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), id_of));
  const Bytes gross_before = f.Read("mzdy/MZ_DAZUD.DTA");
  const Bytes sessions_before = f.Read("mzdy/HMZ_SES.DTA");
  WritePair(f, "mzdy/", 2, {22, 33});
  // The cut leaves 49 of 54 bytes here and 79 of 84 in the report set, so the record of 22 is
  // still whole in both. A merge up to the last whole record would add it and change the merged
  // files.
  f.Write("mzdy/MZ_HMZ02.DTA", cut(f.Read("mzdy/MZ_HMZ02.DTA"), 5));
  f.Write("mzdy/HMZ_SE02.DTA", cut(f.Read("mzdy/HMZ_SE02.DTA"), 5));
  EXPECT_FALSE(MergeGrossWages(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), kPeriod, id_of).Ok);
  EXPECT_FALSE(MergeReportSets(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), id_of));
  EXPECT_NE(f.Messages().find(f.Path("mzdy/") + "MZ_HMZ02.DTA je poškozen"), std::string::npos) << f.Messages();
  EXPECT_NE(f.Messages().find(f.Path("mzdy/") + "HMZ_SE02.DTA je poškozen"), std::string::npos) << f.Messages();
  EXPECT_EQ(f.Read("mzdy/MZ_DAZUD.DTA"), gross_before);
  EXPECT_EQ(f.Read("mzdy/HMZ_SES.DTA"), sessions_before);
}

TEST(WtHmzImport, MergingReplacesPersonalNumbersByIdsInWorkplaceOrder) {
  WtFolder f;
  // Person 11 is in both workplaces and 99 gets no ID below, which covers a repeated and an
  // unknown employee. Workplace 7 is written first, yet the loaded list must start with 2.
  WritePair(f, "mzdy/", 7, {22, 11});
  WritePair(f, "mzdy/", 2, {11, 99, 33});
  const auto loaded = LoadedWorkplaces(f.Path("mzdy"));
  ASSERT_EQ(Numbers(loaded), (std::vector<int>{2, 7}));
  const TEmployeeIdOf id_of = [](std::int32_t pn) -> std::optional<std::int32_t> {
    if (pn == 99) return std::nullopt;
    return pn * 100;
  };
  // The list is handed over in reverse and workplace 2 must still come first, so the order of the
  // result does not depend on the caller.
  const auto gross = MergeGrossWages(f.Path("mzdy"), {loaded[1], loaded[0]}, kPeriod, id_of);
  ASSERT_TRUE(gross.Ok);
  Bytes expected = GrossLabel();
  // Person 11 has become ID 1100. Tail 21 is missing from the records because it belonged to 99,
  // who is left out.
  Append(expected, GrossRecord(1100, 20));
  Append(expected, GrossRecord(3300, 22));
  Append(expected, GrossRecord(2200, 70));
  Append(expected, GrossRecord(1100, 71));
  EXPECT_EQ(f.Read("mzdy/MZ_DAZUD.DTA"), expected);
  // Positions count only the records written; a second workplace does not move the first.
  EXPECT_EQ(gross.Positions, (std::map<std::int32_t, std::int32_t>{{1100, 1}, {3300, 2}, {2200, 3}}));

  ASSERT_TRUE(MergeReportSets(f.Path("mzdy"), loaded, id_of));
  // The report set has no label, so the expected bytes start with the first record.
  Bytes sessions;
  Append(sessions, SessionRecord(1100, 20));
  Append(sessions, SessionRecord(3300, 22));
  Append(sessions, SessionRecord(2200, 70));
  Append(sessions, SessionRecord(1100, 71));
  EXPECT_EQ(f.Read("mzdy/HMZ_SES.DTA"), sessions);

  // A second merge starts empty: the same result, not twice the records.
  ASSERT_TRUE(MergeGrossWages(f.Path("mzdy"), loaded, kPeriod, id_of).Ok);
  ASSERT_TRUE(MergeReportSets(f.Path("mzdy"), loaded, id_of));
  EXPECT_EQ(f.Read("mzdy/MZ_DAZUD.DTA"), expected);
  EXPECT_EQ(f.Read("mzdy/HMZ_SES.DTA"), sessions);
}

TEST(WtHmzImport, AMergeThatCannotFinishLeavesTheFormerFile) {
  WtFolder f;
  WritePair(f, "mzdy/", 1, {11});
  const TEmployeeIdOf id_of = [](std::int32_t pn) -> std::optional<std::int32_t> { return pn; };
  ASSERT_TRUE(MergeGrossWages(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), kPeriod, id_of).Ok);
  const Bytes before = f.Read("mzdy/MZ_DAZUD.DTA");
  // The label says September against the period's November. The whole merge must fail, though
  // workplace 1 alone has just passed.
  WritePair(f, "mzdy/", 2, {22}, GrossLabel(3, 9));
  EXPECT_FALSE(MergeGrossWages(f.Path("mzdy"), LoadedWorkplaces(f.Path("mzdy")), kPeriod, id_of).Ok);
  EXPECT_NE(f.Messages().find("Chybné období(09/2026)"), std::string::npos);
  EXPECT_EQ(f.Read("mzdy/MZ_DAZUD.DTA"), before);
  // An empty list is a failure with its own message, worded differently by the two merges, and not
  // a merge into an empty file.
  EXPECT_FALSE(MergeGrossWages(f.Path("mzdy"), {}, kPeriod, id_of).Ok);
  EXPECT_FALSE(MergeReportSets(f.Path("mzdy"), {}, id_of));
  EXPECT_NE(f.Messages().find("Nebyla nalezena data pro přenos do mezd."), std::string::npos);
  EXPECT_NE(f.Messages().find("Nebyla nalezena data pro přihrání do mezd."), std::string::npos);
}

}  // namespace hmz_import_tests
}  // namespace pel::worktickets
