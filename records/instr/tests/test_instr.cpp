/*
 * Checks the instruction report end to end. A test builds MZ_INSTR.DTA from hand-counted offsets,
 * prints it or loads it as a list, and compares the result with expected texts; report lines are
 * read back from the file. Writing the input without the layout constants keeps the tests
 * independent of them. The fixture sets the report date, the company period and the dialog host,
 * so the expected pages do not depend on the day. WriteProtocol has to run before PrintProtocol or
 * Load, and ReportLines after a PrintProtocol of the same type.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/archive/stored_text_scrambler.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/cp_text.h"
#include "records/instr/AccountantInstructions.h"
#include "samples/CompanyFixture.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::records {
namespace {

namespace fs = std::filesystem;

// The places of the instruction record's fields, counted by hand: the
// independent check of its layout.
namespace counted {
// Each place follows from the one before. The two numbers end at 8, a text takes a length byte
// plus 255, so 8 + 256 = 264 and 264 + 256 = 520, and four details of 512 bytes end at 520 + 2048
// = 2568.
constexpr std::size_t kUtvar = 0;
constexpr std::size_t kOscis = 4;
constexpr std::size_t kJmenoIdx = 8;   // short string of 255
constexpr std::size_t kPopis = 264;    // short string of 255
constexpr std::size_t kDetail = 520;   // 4 x (D, K), 512 bytes each
constexpr std::size_t kDetailSize = 512;
constexpr std::size_t kDetailValue = 256;
constexpr std::size_t kTypInstr = 2568;
}  // namespace counted

struct InstrDetail {
  std::string text;
  std::string value;
};
struct Rec {
  std::int32_t utvar;
  std::int32_t oscis;
  std::string name;
  std::string popis;
  // At most four: a fifth would be written from 2568 on, over the type byte.
  std::vector<InstrDetail> details;
  std::uint8_t type = 0;
};

// The length byte counts the stored bytes, not the UTF-8 ones. A text may take at most 255 of
// them; a longer one would wrap the length and run into the next field.
void put_text(TVETAMZINSTR& r, std::size_t at, const std::string& utf8) {
  const std::string stored = core::ScrambleStoredText(Utf8ToKamenicky(utf8));
  r[at] = static_cast<std::uint8_t>(stored.size());
  std::copy(stored.begin(), stored.end(), r.begin() + static_cast<std::ptrdiff_t>(at) + 1);
}

std::string record_bytes(const Rec& rec) {
  TVETAMZINSTR r{};
  for (int i = 0; i < 4; ++i) {
    // Low byte first, whatever the machine: 10 gives 0A 00 00 00.
    r[counted::kUtvar + i] = static_cast<std::uint8_t>(rec.utvar >> (8 * i));
    r[counted::kOscis + i] = static_cast<std::uint8_t>(rec.oscis >> (8 * i));
  }
  put_text(r, counted::kJmenoIdx, rec.name);
  put_text(r, counted::kPopis, rec.popis);
  for (std::size_t i = 0; i < rec.details.size(); ++i) {
    put_text(r, counted::kDetail + i * counted::kDetailSize, rec.details[i].text);
    put_text(r, counted::kDetail + i * counted::kDetailSize + counted::kDetailValue, rec.details[i].value);
  }
  r[counted::kTypInstr] = rec.type;
  return std::string(r.begin(), r.end());
}

class InstrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base::SetFileCreationDelay(0);
    auto host = std::make_unique<platform::RecordingDialogHost>();
    // scoped_ owns the host and host_ only observes it, so the pointer is taken before the move
    // and is dead after TearDown.
    host_ = host.get();
    scoped_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    (void)base::SetCompanyPeriod(&period_);
    SetInstrReportDate("01.03.2026");
  }
  void TearDown() override {
    // Date and period outlive a single test, and the period points into this fixture, so both are
    // withdrawn here before period_ is destroyed.
    SetInstrReportDate({});
    (void)base::SetCompanyPeriod(nullptr);
    scoped_.reset();
  }
  void WriteProtocol(const std::vector<Rec>& recs) {
    std::string bytes;
    for (const Rec& r : recs) bytes += record_bytes(r);
    const std::string path = fixture_.params().GetPeriodDataDir(0) + "MZ_INSTR.DTA";
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // tested code opens it. Without records it has zero bytes.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // The report as the reprint shows it: every line unscrambled, in UTF-8.
  std::vector<std::string> ReportLines(int type) {
    // The lines are split before unscrambling, because CR LF is stored plain and each line is
    // scrambled by itself. The report is in CP1250, unlike the Kamenický texts of the data file.
    std::ifstream in(InstructionReportPath(type), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
      const std::size_t at = bytes.find("\r\n", from);
      EXPECT_NE(at, std::string::npos) << "every stored line ends with CR LF";
      if (at == std::string::npos) break;
      lines.push_back(Cp1250ToUtf8(core::UnscrambleStoredText(bytes.substr(from, at - from))));
      from = at + 2;
    }
    return lines;
  }
  // The date and "LIST:" both start at column 82, as 2 + 12 + 68 = 5 + 77. The 47 equals signs
  // match the length of the title with its period.
  std::vector<std::string> Header(int page) {
    return {"  " + std::string("Firma s.r.o.") + std::string(68, ' ') + "01.03.2026",
            "     " + std::string(77, ' ') + "LIST: " + std::string(3, ' ') + std::to_string(page),
            std::string(26, ' ') + "INSTRUKCE PRO MZDOVOU ÚČTÁRNU ZA OBDOBÍ 03/2026",
            std::string(26, ' ') + std::string(47, '=')};
  }
  // The last form feed is a line of its own; at a page break it stands in front of the next page's
  // first header line instead.
  std::vector<std::string> Footer() {
    return {"",
            "                                  !!! POZOR !!!",
            "                   Zkontrolujte, zda některý ze zaměstnanců není",
            "                       v Insolvenčním rejstříku nabídkou 8.2",
            "  ",
            "                             <<<  KONEC SESTAVY  >>>",
            "\f"};
  }

  samples::CompanyFixture fixture_{{.company = 7, .month = 3, .state = 2}};
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 3, .company_name = "Firma s.r.o."}};
};

TEST_F(InstrTest, ReportOfASmallProtocol) {
  WriteProtocol({
      {10, 123, "Novák Jan", "Konec pracovního poměru", {{"Datum", "31.03.2026"}}, 20},
      {10, 123, "Novák Jan", "", {}, 20},
      {10, 123, "Novák Jan", "Zkontrolujte dovolenou", {}, 20},
  });
  std::vector<TInstrErrorLogEntry> log;
  // Three records give two entries: the one with the empty text adds neither a report line nor a
  // log entry.
  ASSERT_EQ(PrintProtocol(0, &log), 2);

  std::vector<std::string> expected = Header(1);
  // One heading serves all records of the employee. The detail text is padded to 5 + 25 = 30
  // characters and the value cut to nine, so 31.03.2026 loses its last digit here but not in the
  // log.
  for (const std::string& l : std::vector<std::string>{
           "",
           "  Útvar:     10     Osobní číslo:    123     Jméno: Novák Jan" + std::string(19, ' '),
           "  " + std::string(90, '-'),
           "  Konec pracovního poměru",
           "   Datum" + std::string(25, ' ') + " 31.03.202",
           "  Zkontrolujte dovolenou   ",
       })
    expected.push_back(l);
  for (const std::string& l : Footer()) expected.push_back(l);
  EXPECT_EQ(ReportLines(0), expected);

  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].message, "*Konec pracovního poměru [Datum 31.03.2026]");
  EXPECT_EQ(log[0].personal_number, 123);
  EXPECT_EQ(log[0].centre, 10);
  EXPECT_EQ(log[0].flag, 20);
  EXPECT_EQ(log[1].message, "*Zkontrolujte dovolenou");
  EXPECT_TRUE(host_->entries().empty()) << host_->texts();
}

TEST_F(InstrTest, EmptyProtocolGivesHeaderAndFooter) {
  WriteProtocol({});
  ASSERT_EQ(PrintProtocol(0, nullptr), 0);
  std::vector<std::string> expected = Header(1);
  for (const std::string& l : Footer()) expected.push_back(l);
  EXPECT_EQ(ReportLines(0), expected);
}

TEST_F(InstrTest, TypeFilterKeepsEmployeesWithAMatchingInstruction) {
  WriteProtocol({
      {1, 1, "První", "a", {}, 1},
      {1, 1, "První", "b", {}, 20},
      {1, 2, "Druhý", "c", {}, 1},
  });
  TExtObjectListInstrZam list;
  // The filter picks employees, not instructions: employee 1 has types 1 and 20 and keeps both
  // texts, employee 2 has only type 1 and drops out.
  list.SetTypeFilter(20);
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(static_cast<Type_InstrZam_obj*>(list.Items(0))->Name(), "První");
  EXPECT_EQ(static_cast<Type_InstrZam_obj*>(list.Items(0))->Instructions().Count(), 2);

  ASSERT_GE(PrintProtocol(20, nullptr), 0);
  EXPECT_TRUE(fs::exists(fixture_.params().GetPeriodSesDir() + "20MZ_INSTR.SES"));
  EXPECT_EQ(ReportLines(20)[2], std::string(16, ' ') + "INSTRUKCE PRO MZDOVOU ÚČTÁRNU ZA OBDOBÍ 03/2026 (jen končící příští měsíc)");
}

TEST_F(InstrTest, WarningWordAndLineCounts) {
  EXPECT_EQ(StripWarningWord("UPOZORNĚNÍ! Konec smlouvy"), " Konec smlouvy");
  // Only the word goes and the blanks around it stay, hence two between a and b.
  EXPECT_EQ(StripWarningWord("a upozornění! b UPOZORNĚNÍ!"), "a  b ");
  WriteProtocol({{5, 9, "Jan", "UPOZORNĚNÍ! Konec smlouvy", {{"a", "1"}, {"b", "2"}, {"c", "3"}}, 0},
                 {5, 9, "Jan", "UPOZORNĚNÍ!", {}, 0}});
  TExtObjectListInstrZam list;
  ASSERT_EQ(list.Load({}), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  // The heading takes three lines. An instruction takes one, plus one for each started pair of
  // details: three details need two, so the sum is 3 + 3 + 1 = 7.
  EXPECT_EQ(static_cast<Type_InstrZam_obj*>(list.Items(0))->LineCount(), 3 + (1 + 2) + (1 + 0));
  std::vector<TInstrErrorLogEntry> log;
  ASSERT_EQ(PrintProtocol(0, &log), 1);  // the bare warning word leaves nothing to log
  EXPECT_EQ(log[0].message, "* Konec smlouvy [a 1 b 2 c 3]");
}

TEST_F(InstrTest, LongProtocolBreaksPagesWithFormFeed) {
  std::vector<Rec> recs;
  // Each employee takes 3 + 1 + 1 = 5 lines, so twenty need 100 and run over to a second page.
  for (int i = 1; i <= 20; ++i) recs.push_back({1, i, "Zaměstnanec", "Instrukce", {{"x", "1"}}, 0});
  WriteProtocol(recs);
  ASSERT_EQ(PrintProtocol(0, nullptr), 0);
  const std::vector<std::string> lines = ReportLines(0);
  int breaks = 0;
  // The size condition leaves out the footer's lone form feed, which starts no page.
  for (const std::string& l : lines)
    if (!l.empty() && l[0] == '\f' && l.size() > 1) {
      ++breaks;
      EXPECT_NE(l.find("Firma s.r.o."), std::string::npos);
    }
  EXPECT_EQ(breaks, 1);  // 5 lines each: 14 employees fit on the first page
  bool second_page = false;
  for (const std::string& l : lines) second_page |= l.find("LIST:    2") != std::string::npos;
  EXPECT_TRUE(second_page);
}

// The instruction layout's fields lie where the hand-counted places above
// put them: a text written through a constant starts at its length byte.
TEST(InstrRecord, TheLayoutsFieldsLieWhereTheFileKeepsThem) {
  TInstrRecord r;
  r.set(instr::UTVAR, 0x01020304);
  r.set(instr::OSCIS, 0x05060708);
  r.set(instr::JMENOIDX, "J");
  r.set(instr::POPIS, "P");
  // Occurrences count from 1: the fourth detail lies at 520 + 3 * 512 = 2056 and its value at
  // 2312.
  r.set(instr::DETAIL_TEXT, 4, "T");
  r.set(instr::DETAIL_VALUE, 4, "V");
  r.set(instr::TYPINSTR, std::uint8_t{7});
  const auto& b = r.Bytes();
  EXPECT_EQ(b[counted::kUtvar], 0x04);
  EXPECT_EQ(b[counted::kOscis + 3], 0x05);
  EXPECT_EQ(b[counted::kJmenoIdx], 1);
  EXPECT_EQ(b[counted::kJmenoIdx + 1], 'J');
  EXPECT_EQ(b[counted::kPopis + 1], 'P');
  EXPECT_EQ(b[counted::kDetail + 3 * counted::kDetailSize + 1], 'T');
  EXPECT_EQ(b[counted::kDetail + 3 * counted::kDetailSize + counted::kDetailValue + 1], 'V');
  EXPECT_EQ(b[counted::kTypInstr], 7);
  // Two numbers of four non-zero bytes, four texts of a length byte and a letter, and the type: 8
  // + 8 + 1 = 17. Another count means that a write strayed.
  EXPECT_EQ(std::count_if(b.begin(), b.end(), [](std::uint8_t x) { return x != 0; }), 17);
  EXPECT_EQ(kInstrRecordSize, 3001);
  // Each field has to find itself; with a duplicate key or code the search could return another
  // entry's address.
  for (const auto& f : instr::kFields) {
    EXPECT_EQ(::platform::FindFieldByKey(instr::kFields, f.key), &f) << f.key;
    EXPECT_EQ(::platform::FindFieldByCode(instr::kFields, f.code), &f) << f.key;
  }
}

TEST_F(InstrTest, AnonymizedRecordKeepsOnlyThePlaceholderName) {
  TVETAMZINSTR r{};
  put_text(r, counted::kJmenoIdx, "Novák Jan");
  AnonymizeInstructionRecord(r);
  // The length byte is at 8 and the text starts at 9.
  const std::string stored(r.begin() + 9, r.begin() + 9 + r[8]);
  EXPECT_EQ(core::UnscrambleStoredText(stored), "Osoba XYZ");
}

}  // namespace
}  // namespace pel::records
