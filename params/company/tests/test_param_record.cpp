/*
 * Exercises what TParam derives from the parameter record rather than how each byte is stored. The
 * tests set items by key on a record opened from the fixture's file and then read computed items,
 * run the completeness check, stamp file labels or go through the report format table at offset
 * 1920. Where stored bytes matter, they are patched before TParam::Create and compared after
 * WriteRecord. The last test works on a bare record array, without a TParam.
 */
#include <gtest/gtest.h>

#include "params/company/tests/param_fixture.h"
#include "base/files/TFixedFileStream.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"

namespace pel::params::testing {
namespace {

using ParamRecordTest = ParamTest;

TEST_F(ParamRecordTest, ComputedItems) {
  // One object serves the whole test, so every item set here stays in force for the checks that
  // follow it.
  auto p = TParam::Create(path_);
  ASSERT_TRUE(p->SetItemByKey("P015", "2024"));
  ASSERT_TRUE(p->SetItemByKey("P031", "31"));
  struct Case {
    int month;
    const char* vp001;
    const char* vp002;
    const char* vp003;
    const char* vp004;
  };
  // With P031 at 31, VP002 falls on the last day of the month after the processed one: January
  // 2024 gives 29.02.2024, and December moves into the next year with 31.01.2025. VP003 is the
  // last day of the processed month itself. VP004 is filled only in months that end a quarter and
  // names the quarter that follows, so March gives II. and December wraps to I.
  const Case cases[] = {
      {1, "01/2024", "29.02.2024", "31.01.2024", ""},   {2, "02/2024", "31.03.2024", "29.02.2024", ""},
      {3, "03/2024", "30.04.2024", "31.03.2024", "II."}, {6, "06/2024", "31.07.2024", "30.06.2024", "III."},
      {9, "09/2024", "31.10.2024", "30.09.2024", "IV."}, {12, "12/2024", "31.01.2025", "31.12.2024", "I."},
      {11, "11/2024", "31.12.2024", "30.11.2024", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    ASSERT_TRUE(p->SetItemByKey("P016", std::to_string(c.month)));
    EXPECT_EQ(p->ItemText("VP001"), c.vp001);
    EXPECT_EQ(p->ItemText("VP002"), c.vp002);
    EXPECT_EQ(p->ItemText("VP003"), c.vp003);
    EXPECT_EQ(p->ItemText("VP004"), c.vp004);
  }
  std::string text;
  double value = 0;
  ASSERT_TRUE(p->GetItemByKey("VP010", text, value));
  // The leading blank belongs to the value: " IN" is as wide as "OUT".
  EXPECT_EQ(text, " IN");
  EXPECT_EQ(p->ItemText("VP005"), "N");
  // A date in P023 is what turns the state: VP010, VP005 and IsStateOut must all follow it
  // together.
  ASSERT_TRUE(p->SetItemByKey("P023", "20240105"));
  EXPECT_EQ(p->ItemText("VP010"), "OUT");
  EXPECT_EQ(p->ItemValue("VP005"), 1);
  EXPECT_TRUE(p->IsStateOut());

  ASSERT_TRUE(p->SetItemByKey("P002", "1234567"));
  EXPECT_EQ(p->ItemText("P002"), "01234567");
  // Padding fills up to eight digits and never cuts: seven digits gain one zero, nine stay as they
  // are.
  ASSERT_TRUE(p->SetItemByKey("P002", "123456789"));
  EXPECT_EQ(p->ItemText("P002"), "123456789");

  ASSERT_TRUE(p->SetItemByKey("p050", "Název první části "));
  ASSERT_TRUE(p->SetItemByKey("p051", "druhá část   "));
  std::string vp009;
  // The two parts are joined with a single blank between them and none at the end, whatever blanks
  // the parts were set with.
  ASSERT_TRUE(p->GetItemByKey("VP009", vp009, value));
  EXPECT_EQ(vp009, "Název první části druhá část");

  ASSERT_TRUE(p->SetItemByKey("P013", "60200"));
  EXPECT_EQ(p->ItemText("VP016"), "602 00");
  // Without the help file the shared program folder of the year.
  EXPECT_EQ(p->ItemText("VP014"), company_.params().GetGlobalWinDir());
  const std::string help = company_.root() + "help/";
  std::filesystem::create_directories(help);
  // The help file has to exist in the folder P316 names; VP014 then returns that folder with a
  // closing backslash.
  write_bytes(help + "Kovradesk.chm", {1});
  ASSERT_TRUE(p->SetItemByKey("P316", company_.root() + "help"));
  EXPECT_EQ(p->ItemText("VP014"), company_.root() + "help\\");
}

// Both gaps are reported in a single message, a heading followed by one line for each gap,
// separated by \r. A name of blanks counts as missing just like an empty one, and month 0 counts
// as no period.
TEST_F(ParamRecordTest, CompletenessCheckNamesWhatIsMissing) {
  struct Case {
    const char* month;
    const char* name;
    bool complete;
    const char* text;
  };
  const Case cases[] = {
      {"0", "   ", false,
       "Soubor parametrů není v pořádku\rNevyplněny parametry - období zpracování\rNevyplněny parametry - název organizace"},
      {"5", "", false, "Soubor parametrů není v pořádku\rNevyplněny parametry - název organizace"},
      {"0", "Firma", false, "Soubor parametrů není v pořádku\rNevyplněny parametry - období zpracování"},
      {"5", "Firma", true, ""},
  };
  auto p = TParam::Create(path_);
  ASSERT_TRUE(p->SetItemByKey("P015", "2026"));
  for (const Case& c : cases) {
    // Messages add up in the host, so each round starts from none; otherwise the counts below
    // would include earlier rounds.
    host_->clear();
    ASSERT_TRUE(p->SetItemByKey("P016", c.month));
    ASSERT_TRUE(p->SetItemByKey("P001", c.name));
    EXPECT_EQ(p->IsRecordComplete(), c.complete);
    if (c.complete) {
      EXPECT_TRUE(host_->entries().empty());
    } else {
      ASSERT_EQ(host_->entries().size(), 1u);
      EXPECT_EQ(host_->entries()[0].message.caption, "Chyba");
      EXPECT_EQ(host_->entries()[0].message.text, c.text);
    }
  }
}

TEST_F(ParamRecordTest, LabelHelpersStampAnotherFilesLabelWithThePeriod) {
  auto p = TParam::Create(path_);
  ASSERT_TRUE(p->SetItemByKey("P015", "2026"));
  ASSERT_TRUE(p->SetItemByKey("P016", "1"));
  ASSERT_TRUE(p->SetItemByKey("P020", "I"));
  ASSERT_TRUE(p->SetItemByKey("P007", "42"));

  std::unique_ptr<base::TFileLabel> label;
  // An empty pointer makes FillFileLabel create the label and stamp kind, period, state, plant and
  // length.
  p->FillFileLabel(label, 'P', 500);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->KindLetter, 'P');
  EXPECT_EQ(label->ExtraValue(), 1u);
  EXPECT_EQ(label->Year, 2026);
  EXPECT_EQ(label->Month, 1);
  EXPECT_EQ(label->StateLetter, 'I');
  EXPECT_EQ(label->PlantNumber, 42);
  EXPECT_EQ(label->RecordLength, 500);

  // An existing label keeps its period and state; plant and length change.
  ASSERT_TRUE(p->SetItemByKey("P016", "5"));
  ASSERT_TRUE(p->SetItemByKey("P007", "7"));
  // The kind passed here is ignored, since the label exists: it stays 'P' although 'K' is given,
  // and its month stays 1 although P016 is now 5.
  p->FillFileLabel(label, 'K', 16381);
  EXPECT_EQ(label->KindLetter, 'P');
  EXPECT_EQ(label->Month, 1);
  EXPECT_EQ(label->PlantNumber, 7);
  EXPECT_EQ(label->RecordLength, 16381);
  // 16381 was accepted above as a record length; 70000 is out of range and must throw instead of
  // being cut to a smaller number.
  EXPECT_THROW(p->FillFileLabel(label, 'K', 70000), core::RangeError);

  struct Case {
    char kind;
    const char* month;
    const char* state;
    int label_month;
    char label_state;
  };
  // Kind 'L' in state 'I' is stamped with the month before and state 'O': month 5 gives 4, and
  // month 1 wraps to 12. In state 'O' it takes the current month, and kind 'M' takes month and
  // state as they are.
  const Case cases[] = {{'L', "1", "I", 12, 'O'}, {'L', "5", "I", 4, 'O'}, {'L', "5", "O", 5, 'O'},
                        {'M', "1", "I", 1, 'I'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + c.month + c.state);
    base::TFileLabel l;
    l.KindLetter = static_cast<std::uint8_t>(c.kind);
    ASSERT_TRUE(p->SetItemByKey("P016", c.month));
    ASSERT_TRUE(p->SetItemByKey("P020", c.state));
    p->UpdateFileLabelPeriod(l);
    EXPECT_EQ(l.Year, 2026);
    EXPECT_EQ(l.Month, c.label_month);
    EXPECT_EQ(l.StateLetter, c.label_state);
  }
}

TEST_F(ParamRecordTest, ReportFormatTableSplitsTheSortCodeOfSomeEntries) {
  // Entry n starts at 1920 + 4 * (n - 1), with the sort code in its third byte and the flag letter
  // in its fourth. Both entries store 12, yet entry 3 keeps it whole while entry 4 splits it into
  // sort code 2 and an extension worth 10. Reading the same byte two ways shows that the entry
  // number decides.
  patch(1920 + 4 * 2, {1, 'N', 12, 'A'});  // entry 3
  patch(1920 + 4 * 3, {1, 'N', 12, 'N'});  // entry 4
  auto p = TParam::Create(path_);
  EXPECT_EQ(p->GetOptionTableSortCode(3), 12);
  EXPECT_FALSE(p->GetOptionTableExtension(3));
  EXPECT_TRUE(p->GetOptionTableFlag(3));
  EXPECT_EQ(p->GetOptionTableSortCode(4), 2);
  EXPECT_TRUE(p->GetOptionTableExtension(4));
  EXPECT_EQ(p->GetOptionTableCode(4), 12);
  // Entries are numbered from 1, and 15 is the last one the accessors take.
  EXPECT_THROW((void)p->GetOptionTableFlag(16), core::RangeError);
  EXPECT_THROW((void)p->GetOptionTableFlag(0), core::RangeError);
  ASSERT_TRUE(p->WriteRecord(false));
  const auto f = read_bytes(path_);
  // The split exists in memory only: the write joins 2 and the extension to 12 again.
  EXPECT_EQ(f[1920 + 8 + 2], 12);
  EXPECT_EQ(f[1920 + 12 + 2], 12);
  EXPECT_EQ(f[1920 + 8 + 3], 'A');
}

TEST_F(ParamRecordTest, ThePayslipTypeIsTheLetterOfThePayslipsReportFormat) {
  // Report format 1 belongs to the payslips: its one-letter text holds the
  // type, '7' with birthday wishes. Anything else reads as 6, and a write
  // that leaves the type as read keeps the bytes.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> stored;  // the first two bytes of the entry
    const char* set;                   // nullptr: written as read
    int read;
    std::vector<std::uint8_t> written;
  };
  // The first stored byte is the length of the text, so a '7' behind length 0 does not count.
  // Setting the value that was already read must not touch the letter, which is why 'S' survives a
  // set of 6, while a real change writes length 1 and the new digit.
  const std::vector<Case> cases = {
      {"empty file", {0, 0}, nullptr, 6, {0, 0}},
      {"a narrow/wide letter", {1, 'W'}, nullptr, 6, {1, 'W'}},
      {"with wishes", {1, '7'}, nullptr, 7, {1, '7'}},
      {"an empty text with a stale letter", {0, '7'}, nullptr, 6, {0, '7'}},
      {"without wishes", {1, '6'}, nullptr, 6, {1, '6'}},
      {"wishes switched on over a letter", {1, 'W'}, "7", 6, {1, '7'}},
      {"wishes switched on over nothing", {0, 0}, "7", 6, {1, '7'}},
      {"wishes switched off", {1, '7'}, "6", 7, {1, '6'}},
      {"6 chosen over a letter that reads as 6", {1, 'S'}, "6", 6, {1, 'S'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(path_, std::vector<std::uint8_t>(kParamFileRecordSize, 0));
    // Every other byte of the twenty entries holds something of its own.
    std::vector<std::uint8_t> formats(80);
    for (int i = 0; i < 80; ++i) formats[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x41 + i);
    for (int e = 0; e < 15; ++e) {
      // Sort code and flag of the first fifteen entries get values that come back the same from a
      // read and a write; the running pattern alone would not be valid there.
      formats[static_cast<std::size_t>(4 * e + 2)] = e % 2 ? 2 : 11;
      formats[static_cast<std::size_t>(4 * e + 3)] = e % 3 ? 'N' : 'A';
    }
    formats[0] = c.stored[0];
    formats[1] = c.stored[1];
    patch(1920, formats);
    auto p = TParam::Create(path_);
    EXPECT_EQ(p->ItemValue("PX101"), c.read);
    if (c.set) {
      ASSERT_TRUE(p->SetItemByKey("PX101", c.set));
    }
    ASSERT_TRUE(p->WriteRecord(false));
    const auto f = read_bytes(path_);
    std::vector<std::uint8_t> expected = formats;
    expected[0] = c.written[0];
    expected[1] = c.written[1];
    EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + 1920, f.begin() + 2000), expected);
    // A fresh object reads the file again, so the type is checked from the stored bytes and not
    // from memory.
    EXPECT_EQ(TParam::Create(path_)->ItemValue("PX101"), c.set ? std::stoi(c.set) : c.read);
  }
}

// SetFileText takes offset, width and text. The masks have a fixed shape that does not follow the
// length of the original: the nine characters of "Jan Novák" become ten and five X. Numbers are
// replaced too, a field of blanks is left alone, and the company name must come through unchanged.
TEST_F(ParamRecordTest, AnonymisedCopyHidesPersonalTexts) {
  std::array<std::uint8_t, kParamFileRecordSize> rec{};
  SetFileText(rec, 610, 15, "602 111 222");       // TELEFON
  SetFileText(rec, 1136, 35, "Jan Novák");        // ZASTUPUJICIJMENO
  ::platform::ByteView(rec).set(param::ZASTUPUJICIFUNKCE, 5);
  SetFileText(rec, 2012, 36, "Novák");            // FU_PRIJMENI
  SetFileText(rec, 2049, 20, "   ");              // FU_JMENO: blanks only stay
  ::platform::ByteView(rec).set(param::FU_CISLOPOPISNE, 12);
  SetFileText(rec, 1033, 28, "Nováková");         // WMZDOVA_PRIJMENI
  SetFileText(rec, 1012, 20, "Jana");             // WMZDOVA_KRESTNI
  SetFileText(rec, 0, 70, "Firma");               // the company stays
  AnonymizeParamRecord(rec);
  EXPECT_EQ(FileText(rec, 610, 15), "XXX XXX XXX");
  EXPECT_EQ(FileText(rec, 1136, 35), "XXXXXXXXXX XXXXX");
  EXPECT_EQ(::platform::ByteView(rec).i32(param::ZASTUPUJICIFUNKCE), 0);
  EXPECT_EQ(FileText(rec, 2012, 36), AnonTaxReturnMask("FU_PRIJMENI"));
  EXPECT_EQ(FileText(rec, 2049, 20), "   ");
  EXPECT_EQ(::platform::ByteView(rec).i32(param::FU_CISLOPOPISNE), kAnonDescriptiveNumber);
  EXPECT_EQ(FileText(rec, 1033, 28), "XXXXXXXXXX");
  EXPECT_EQ(FileText(rec, 1012, 20), "XXXXX");
  EXPECT_EQ(FileText(rec, 0, 70), "Firma");
}

}  // namespace
}  // namespace pel::params::testing
