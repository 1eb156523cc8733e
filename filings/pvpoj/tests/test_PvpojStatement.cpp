// The premium statement: its record and file, the premium computation and
// the creation and reading of the statement files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "filings/pvpoj/PvpojStatement.h"
#include "payrolldata/constants/LegalConstants.h"
#include "platform/dialogs/dialog_host.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::filings::pvpoj {
namespace {

// Follows the premium statement from single values to whole files: rounding, record layout, file
// format, sums, and finally creation and reading in a folder. Creation asks a PvpojSource for the
// header and the employees' figures, computes the sums, fills a record and writes it; reading
// prefers an edited file to the computed one. Failures in files come back as codes, while the
// creation and reading functions answer false and leave a message with the dialog host. Several
// tests therefore check that a failure left the record or the earlier file unchanged.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Fixed employer rates keep the expected amounts computable by hand, whatever the legal constants
// say. The period still matters, because the employees' rate is found by it.
PvpojRates Rates() {
  PvpojRates r;
  r.period = {3, 2026};  // employees pay 7.1 % at participation 1 and 2, nothing at 0
  r.employer_ordinary = 0.248;
  r.employer_rescue = 0.268;
  r.employer_high_risk = 0.298;
  r.employer_rebate = 0.05;
  return r;
}

// The expected values are those of adding 0.499 and rounding to the nearest whole, halves to even.
// 0.248 x 1001 = 248.248 becomes 248.747 and gives 249; 0.001 x 2001 = 2.001 becomes 2.5 and gives
// 2; 0.071 x 831 = 59.001 becomes 59.5 and gives 60. A negative base keeps its whole amount: -71
// becomes -70.501 and gives -71.
TEST(PvpojPremiumRounding, FractionsAboveAThousandthRoundUpAndExactHalvesGoToEven) {
  struct Case {
    double rate;
    std::int64_t base;
    std::int32_t premium;
  };
  const Case cases[] = {
      {0.135, 1000, 135}, {0.135, 1001, 136}, {0.248, 1000, 248}, {0.248, 1001, 249},
      // a fraction of exactly 0.001 is a half after the 0.499: to the even crown
      {0.001, 1001, 2},   {0.001, 2001, 2},   {0.071, 1831, 130}, {0.071, 831, 60},
      {0.248, 0, 0},      {0.071, -1000, -71},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PvpojPremium(c.rate, c.base), c.premium) << c.rate << " x " << c.base;
}

TEST(PvpojRecord, FieldsSitAtTheirOffsetsAndItemsTravelAsText) {
  TPvpSPRec r;
  // Values go in as text by item code and are then read by typed field, which ties each code to
  // its place and type in the record.
  ASSERT_TRUE(r.SetItemText(5101, "2026"));
  ASSERT_TRUE(r.SetItemText(5102, "3"));
  ASSERT_TRUE(r.SetItemText(5107, "12345678"));
  ASSERT_TRUE(r.SetItemText(5108, "Žluťoučký kůň s.r.o."));
  ASSERT_TRUE(r.SetItemText(5142, "05.03.2026"));
  ASSERT_TRUE(r.SetItemText(5143, "Z"));
  ASSERT_TRUE(r.SetItemText(5149, "-17"));
  EXPECT_EQ(r.u16(pvpsp::ROK), 2026);
  EXPECT_EQ(r.u8(pvpsp::MESIC), 3);
  EXPECT_EQ(r.i32(pvpsp::IC), 12345678);
  // The first byte of a text field holds its length. The same name in UTF-8 would take 26 bytes.
  EXPECT_EQ(r.field_bytes(pvpsp::NAZEV)[0], 20);  // one byte a character in Windows-1250
  EXPECT_EQ(r.get(pvpsp::DATUM_VYPLNENI), (core::TYPDATUM{5, 3, 2026}));
  EXPECT_EQ(r.ch(pvpsp::TYP_PODANI), 'Z');
  EXPECT_EQ(r.i32(pvpsp::ZAMESTNANCI_SLEVY), -17);
  std::string text;
  ASSERT_TRUE(r.GetItemText(5108, text));
  EXPECT_EQ(text, "Žluťoučký kůň s.r.o.");
  ASSERT_TRUE(r.GetItemText(5142, text));
  EXPECT_EQ(text, "05.03.2026");

  // Refused values leave the record as it was.
  const TPvpSPRec before = r;
  // 70000 is more than 16 bits can hold, and the 3000000000 below is more than a signed 32-bit
  // number can.
  EXPECT_FALSE(r.SetItemText(5126, "70000"));
  EXPECT_FALSE(r.SetItemText(5117, "12a"));
  EXPECT_FALSE(r.SetItemText(5117, "3000000000"));
  // The text has the form of a date, but there is no month 13.
  EXPECT_FALSE(r.SetItemText(5142, "31.13.2026"));
  EXPECT_FALSE(r.SetItemText(9999, "1"));
  EXPECT_EQ(r, before);
  // A text longer than its field is cut to it.
  ASSERT_TRUE(r.SetItemText(5113, "CZE"));
  ASSERT_TRUE(r.GetItemText(5113, text));
  EXPECT_EQ(text, "CZ");
}

// Walks the table with `end` as the first free byte after the previous field. A field may start
// later than that, leaving a gap, but not earlier, so the table has to stay in ascending order of
// offset.
TEST(PvpojRecord, TheLayoutHasNoOverlapsAndEndsAtTheRecordSize) {
  std::size_t end = 0;
  for (const PvpojField& f : PvpojFields()) {
    EXPECT_GE(f.offset, end) << f.name;
    std::size_t width = 0;
    // A type without a case would count as 0 bytes wide and hide an overlap, so a new field type
    // needs its width here.
    switch (f.type) {
      case PvpojFieldType::U8:
      case PvpojFieldType::Char: width = 1; break;
      case PvpojFieldType::U16: width = 2; break;
      case PvpojFieldType::I32:
      case PvpojFieldType::Date: width = 4; break;
      // The extra byte is the length in front of the characters: a capacity of 2 takes 3 bytes.
      case PvpojFieldType::Text: width = f.capacity + 1; break;
    }
    end = f.offset + width;
  }
  EXPECT_EQ(end, kPvpojRecordSize);
}

// The table's items lie on the kind's fields of the same codes.
TEST(PvpojRecord, EachItemIsTheKindsFieldOfItsCode) {
  for (const PvpojField& f : PvpojFields()) {
    SCOPED_TRACE(f.name);
    // A field without an item code is the kind's field at its place.
    const auto at = std::ranges::find(pvpsp::kFields, f.offset, &platform::FieldInfo::offset);
    // Fields with an item code are looked up by that code written as text, the others by their
    // offset; a failed search of either kind ends in null and is caught by the check below.
    const platform::FieldInfo* k =
        f.item != 0 ? platform::FindFieldByKey(pvpsp::kFields, std::to_string(f.item))
                    : (at == std::end(pvpsp::kFields) ? nullptr : &*at);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->offset, f.offset);
    if (f.type == PvpojFieldType::Text) {
      EXPECT_EQ(k->width, f.capacity + 1);
    }
  }
}

TEST(PvpojFile, IsOneRecordOf2000BytesWithTextsTrimmedAndReadsBack) {
  samples::TempDir dir;
  TPvpSPRec r;
  r.SetText(TPvpSPRec::kNazev, "Firma   ");
  r.SetText(TPvpSPRec::kPrijmeni, "Novák ");
  r.set(pvpsp::POJISTNE_UHRADA, 1234567);
  const std::string path = dir.path() + kPvpojNewFileName;
  ASSERT_EQ(WriteStatementFile(path, r), PvpojFileError::None);
  const std::vector<std::uint8_t> bytes = FileBytes(path);
  ASSERT_EQ(bytes.size(), 2000u);
  // The record fills only the front of the file; the rest up to 2000 bytes must be zeros.
  for (std::size_t i = kPvpojRecordSize; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
  // Reads the length byte from the raw file: 5 for "Firma" shows that the trailing blanks were
  // dropped in writing, not merely hidden in reading.
  EXPECT_EQ(platform::ConstByteView{std::span(bytes).first(pvpsp::kSize)}.field_bytes(pvpsp::NAZEV)[0], 5);

  TPvpSPRec back;
  ASSERT_EQ(ReadStatementFile(path, back), PvpojFileError::None);
  EXPECT_EQ(back.Text(TPvpSPRec::kNazev), "Firma");
  EXPECT_EQ(back.Text(TPvpSPRec::kPrijmeni), "Novák");
  EXPECT_EQ(back.i32(pvpsp::POJISTNE_UHRADA), 1234567);
}

TEST(PvpojFile, ShortMissingAndLockedFilesAreRefusedWithoutTouchingTheRecord) {
  samples::TempDir dir;
  TPvpSPRec r;
  r.set(pvpsp::POJISTNE_UHRADA, 77);
  const TPvpSPRec before = r;
  EXPECT_EQ(ReadStatementFile(dir.path() + "none.DTA", r), PvpojFileError::NotFound);
  // One byte less than a full file, the closest length that must still be refused.
  const std::string short_file = dir.write_file("short.DTA", std::string(1999, 'x'));
  EXPECT_EQ(ReadStatementFile(short_file, r), PvpojFileError::Short);
  EXPECT_EQ(r, before);

  const std::string path = dir.path() + kPvpojNewFileName;
  ASSERT_EQ(WriteStatementFile(path, r), PvpojFileError::None);
  platform::SharedFile holder;  // another user editing the statement
  // The holder lets others read but not write, which is why the write below fails as Locked while
  // the read succeeds.
  ASSERT_EQ(holder.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::Read),
            platform::OpenError::None);
  TPvpSPRec other;
  other.set(pvpsp::POJISTNE_UHRADA, 99);
  EXPECT_EQ(WriteStatementFile(path, other), PvpojFileError::Locked);
  TPvpSPRec viewed;  // a second user may still view it
  ASSERT_EQ(ReadStatementFile(path, viewed), PvpojFileError::None);
  // Still 77 and not 99: the refused write changed nothing in the file.
  EXPECT_EQ(viewed.i32(pvpsp::POJISTNE_UHRADA), 77);
}

// ---- computation ----

TEST(PvpojSums, CategoriesRebatesAndTotalsFollowTheEmploymentType) {
  std::vector<PvpojEmployeeFigures> staff(5);
  // ordinary, with a high-risk part and an employee-side rebate
  staff[0].participation = 1;
  staff[0].base = 30000;
  staff[0].high_risk_base = 10000;
  staff[0].employee_rebate = 500;
  // rescue services: only his rescue base counts, the risk base is ignored
  staff[1].employment_type = 1;
  staff[1].participation = 1;
  staff[1].base = 40000;
  staff[1].rescue_base = 20000;
  staff[1].high_risk_base = 5000;
  // concurrent employment: base less the concurrent part, rebate counted in the base but not the count
  staff[2].employment_type = 2;
  staff[2].participation = 2;
  staff[2].base = 15000;
  staff[2].concurrent_base = 5000;
  staff[2].concurrent = true;
  staff[2].employee_rebate = 100;
  // an unknown type adds no base and premium, only his rebates
  staff[3].employment_type = 7;
  staff[3].base = 99999;
  staff[3].agricultural_rebate = 300;
  staff[3].agricultural = true;
  // agricultural rebate
  staff[4].participation = 1;
  staff[4].base = 1001;
  staff[4].agricultural_rebate = 50;

  // The rebate list is passed in as a count of 2 and a base of 31000; these go into the sums as
  // given and are not derived from the staff.
  const PvpojSums s = ComputeStatementSums(staff, PvpojRebateList{2, 31000}, Rates());
  EXPECT_EQ(s.high_risk_base, 10000);
  // 30000 less the 10000 at high risk, 15000 less the 5000 of the concurrent job, and 1001. Types
  // 1 and 7 add nothing here.
  EXPECT_EQ(s.ordinary_base, 20000 + 10000 + 1001);
  EXPECT_EQ(s.rescue_base, 20000);
  EXPECT_EQ(s.employee_rebate_sum, 600);
  // The rebate base takes the first employee's full 30000, high-risk part included, and the
  // concurrent one's 15000 - 5000.
  EXPECT_EQ(s.employee_rebate_base, 30000 + 10000);
  EXPECT_EQ(s.employee_rebate_count, 1);
  EXPECT_EQ(s.agricultural_rebate_sum, 350);
  // Bases of both employees with this rebate count in full, even the 99999 of the unknown type,
  // although only one of the two is counted below.
  EXPECT_EQ(s.agricultural_base, 99999 + 1001);
  EXPECT_EQ(s.agricultural_count, 1);
  // 2130 + 1420 + 710 + Round(71.071 + 0.499) = 72
  EXPECT_EQ(s.employee_premium, 2130 + 1420 + 710 + 72);
  // 0.248 x 31001 = 7688.248, which gives 7689.
  EXPECT_EQ(s.ordinary_premium, PvpojPremium(0.248, 31001));
  EXPECT_EQ(s.rescue_premium, 5360);
  EXPECT_EQ(s.high_risk_premium, 2980);
  EXPECT_EQ(s.rebate_list_count, 2);
  EXPECT_EQ(s.rebate_list_base, 31000);
  // 0.05 x the list's base of 31000.
  EXPECT_EQ(s.employer_rebate, 1550);
  EXPECT_EQ(s.employer_total, s.ordinary_premium + 5360 + 2980);
  EXPECT_EQ(s.total_premium, s.employee_premium + s.employer_total);
  // 4332 from the employees and 16029 from the employer make 20361; less the three rebates, 17861
  // remains.
  EXPECT_EQ(s.to_pay, s.total_premium - 1550 - 600 - 350);
}

TEST(PvpojSums, AnEmptyPeriodGivesZerosWithoutWarningAndAStrayPremiumWarns) {
  const PvpojSums empty = ComputeStatementSums({}, std::nullopt, Rates());
  EXPECT_EQ(empty.to_pay, 0);
  EXPECT_EQ(empty.employee_premium, 0);
  EXPECT_EQ(empty.rebate_list_count, 0);
  // With all sums at zero there is nothing to compare, and the check has to stay silent.
  EXPECT_FALSE(PlausibilityWarning(empty).has_value());

  // Expected 7.1 % of all bases; an employee without participation pays nothing.
  std::vector<PvpojEmployeeFigures> staff(2);
  staff[0].participation = 1;
  staff[0].base = 10000;
  // Participation keeps its default, so this base raises the expected premium but not the computed
  // one.
  staff[1].base = 100000;
  const PvpojSums s = ComputeStatementSums(staff, std::nullopt, Rates());
  EXPECT_EQ(s.employee_premium, 710);
  const auto warning = PlausibilityWarning(s);
  ASSERT_TRUE(warning.has_value());
  // Expected is 0.071 x 110000 = 7810 against a computed 710. The difference of 7100 is the second
  // figure, and 7100 / 710 = 10 the first. The text is compared whole, including the \r line
  // breaks.
  EXPECT_EQ(*warning,
            "Data pravděpodobně neprojdou původními kontrolami PVPOJ na ČSSZ portálu\r1. kontrola ( <= 0.01 ) "
            "10.00000\r2. kontrola ( <= 100  ) 7100.00000\rVyzkoušejte a informujte prosím co nejdříve naši firmu");
  // A small deviation in crowns does not warn, however large its ratio.
  staff[0].base = 1000;
  staff[1].base = 1000;
  // Here 142 is expected and 71 computed: the ratio is far above 0.01, but 71 crowns are within
  // the limit of 100. Both limits must be exceeded for a warning.
  EXPECT_FALSE(PlausibilityWarning(ComputeStatementSums(staff, std::nullopt, Rates())).has_value());
}

TEST(PvpojSums, ASumBeyondItsFieldIsRefused) {
  std::vector<PvpojEmployeeFigures> staff(2);
  // Each base fits a signed 32-bit field by itself, but their sum of 4000000000 does not. The
  // computation throws instead of storing a wrapped number.
  staff[0].base = 2000000000;
  staff[1].base = 2000000000;
  EXPECT_THROW((void)ComputeStatementSums(staff, std::nullopt, Rates()), PvpojOverflow);
}

TEST(PvpojSums, RatesOfThePeriodAreTheStatutoryOnes) {
  const core::TYPOBDOBI period{3, 2026};
  const PvpojRates r = PvpojRates::OfPeriod(period);
  EXPECT_EQ(r.period, period);
  // Compared with the legal constants' own functions rather than with literals, so a change of the
  // constants does not break this test.
  EXPECT_EQ(r.employer_ordinary, payrolldata::ProcSPOrgBezny(period));
  EXPECT_EQ(r.employer_rebate, payrolldata::ProcSPOrgSleva(period));
}

// ---- creation and reading ----

struct PvpojCreation : ::testing::Test {
  samples::TempDir dir;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  int rebate_list_calls = 0;
  // Stands in for the company's data with three callbacks; tests replace single ones to provoke a
  // failure.
  PvpojSource source;

  void SetUp() override {
    auto d = std::make_unique<platform::RecordingDialogHost>();
    dialogs = d.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(d));
    // Captures the fixture, so copies of the source count their calls in the same counter.
    source.create_rebate_list = [this](bool silent) {
      EXPECT_TRUE(silent);
      ++rebate_list_calls;
      return false;  // an unfinished month: the statement is still computed
    };
    source.header = [] {
      PvpojHeader h;
      h.period = {3, 2026};
      h.office_code = 1234;
      h.company_name = "Pila Horní Dolní";
      // The blanks around the street are there to be trimmed on the way into the record.
      h.street = "  Dlouhá ";
      h.variable_symbol = "9876543210";
      h.filled_on = {29, 12, 2026};
      return std::optional<PvpojHeader>(h);
    };
    source.employees = [] {
      std::vector<PvpojEmployeeFigures> staff(1);
      staff[0].participation = 1;
      staff[0].base = 1000;
      return staff;
    };
  }
  std::string NewPath() const { return NewStatementPath(dir.path()); }
};

TEST_F(PvpojCreation, WritesTheComputedStatementAndReadsItBack) {
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(dir.path(), source, r));
  EXPECT_EQ(rebate_list_calls, 1);
  EXPECT_EQ(FileBytes(NewPath()).size(), 2000u);
  // The header above sets neither a country nor a type of filing, so "CZ" and the 'N' below are
  // what creation fills in itself.
  EXPECT_EQ(r.Text(TPvpSPRec::kStat), "CZ");
  EXPECT_EQ(r.Text(TPvpSPRec::kUlice), "Dlouhá");
  EXPECT_EQ(r.ch(pvpsp::TYP_PODANI), 'N');
  EXPECT_EQ(r.u16(pvpsp::KOD_OSSZ), 1234);
  EXPECT_EQ(r.i32(pvpsp::BEZNI_ZAKLAD), 1000);
  // The employee's rate is looked up for participation 1 in 2026, so the expectation follows the
  // legal constants.
  EXPECT_EQ(r.i32(pvpsp::POJISTNE_ZAMESTNANCE),
            PvpojPremium(payrolldata::ProcSPPrac(1, 0, 2026), 1000));
  TPvpSPRec back;
  ASSERT_TRUE(ReadPvpojStatement(dir.path(), back));
  // The whole record is compared: what creation hands back must equal what the file holds, trimmed
  // texts included.
  EXPECT_EQ(back, r);
  EXPECT_TRUE(dialogs->entries().empty()) << dialogs->texts();
}

TEST_F(PvpojCreation, TheEditedStatementIsTheCurrentOne) {
  TPvpSPRec r;
  ASSERT_TRUE(CreatePvpojStatement(dir.path(), source, r));
  TPvpSPRec edited = r;
  edited.set(pvpsp::POJISTNE_UHRADA, 4242);
  // Written beside the computed file, so both exist and the choice between them is what gets
  // tested.
  ASSERT_EQ(WriteStatementFile(EditedStatementPath(dir.path()), edited), PvpojFileError::None);
  EXPECT_EQ(CurrentStatementPath(dir.path()), EditedStatementPath(dir.path()));
  TPvpSPRec back;
  ASSERT_TRUE(ReadPvpojStatement(dir.path(), back));
  EXPECT_EQ(back.i32(pvpsp::POJISTNE_UHRADA), 4242);
}

TEST_F(PvpojCreation, AFailedWriteAnswersFalseAndKeepsTheEarlierFile) {
  TPvpSPRec first;
  ASSERT_TRUE(CreatePvpojStatement(dir.path(), source, first));
  const std::vector<std::uint8_t> earlier = FileBytes(NewPath());

  // Another user holds the statement open for editing.
  platform::SharedFile holder;
  ASSERT_EQ(holder.open_existing(NewPath(), platform::FileAccess::ReadWrite, platform::FileShare::Read),
            platform::OpenError::None);
  // A base other than the fixture's 1000 makes the new statement differ, so the comparison of
  // bytes at the end would notice a write that went through.
  source.employees = [] {
    std::vector<PvpojEmployeeFigures> staff(1);
    staff[0].base = 5000;
    return staff;
  };
  TPvpSPRec out;
  // A marker value: it must survive, as the caller's record is filled only when creation succeeds.
  out.set(pvpsp::POJISTNE_UHRADA, -5);
  EXPECT_FALSE(CreatePvpojStatement(dir.path(), source, out));
  EXPECT_EQ(out.i32(pvpsp::POJISTNE_UHRADA), -5);
  EXPECT_TRUE(dialogs->saw("Nelze pracovat se souborem PVPOJ nebo jiná chyba"));
  EXPECT_EQ(FileBytes(NewPath()), earlier);
}

TEST_F(PvpojCreation, AFolderThatCannotTakeTheFileFailsTheCreation) {
  // An ordinary file is passed where a folder is expected, so no statement can be created beneath
  // it.
  const std::string not_a_folder = dir.write_file("period", "x");
  TPvpSPRec r;
  EXPECT_FALSE(CreatePvpojStatement(not_a_folder, source, r));
  EXPECT_TRUE(dialogs->saw("Nelze pracovat se souborem PVPOJ"));
}

TEST_F(PvpojCreation, MissingRecipientAndFailedComputationWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(PvpojSource&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"no recipient", [](PvpojSource& s) { s.header = [] { return std::optional<PvpojHeader>(); }; },
       kNoRecipientText},
      {"overflow",
       [](PvpojSource& s) {
         // Two employees of 2000000000 each, which makes the sum overflow. The exception must end
         // in a message and a false answer and not leave CreatePvpojStatement.
         s.employees = [] { return std::vector<PvpojEmployeeFigures>(2, PvpojEmployeeFigures{.base = 2000000000}); };
       },
       kComputeFailedText},
      {"unknown year",
       [](PvpojSource& s) {
         s.header = [] {
           PvpojHeader h;
           // There are no rates for 1950, so the computation fails although the header itself was
           // delivered.
           h.period = {1, 1950};
           return std::optional<PvpojHeader>(h);
         };
       },
       kComputeFailedText},
  };
  for (const Case& c : cases) {
    // A fresh copy per case, so that one case's change does not reach the next.
    PvpojSource s = source;
    c.change(s);
    dialogs->clear();
    TPvpSPRec r;
    EXPECT_FALSE(CreatePvpojStatement(dir.path(), s, r)) << c.what;
    EXPECT_TRUE(dialogs->saw(c.message)) << c.what << ": " << dialogs->texts();
    // The recipient and the sums have to be settled before the file is touched, otherwise a failed
    // creation would leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(NewPath())) << c.what;
  }
}

TEST_F(PvpojCreation, ReadingWithoutAStatementTellsThePath) {
  TPvpSPRec r;
  EXPECT_FALSE(ReadPvpojStatement(dir.path(), r));
  // With neither statement present the message gives the computed file's path, on a new line after
  // \r.
  EXPECT_TRUE(dialogs->saw(std::string("Nelze otevřít soubor PVPOJ\r") + NewPath()));
}

}  // namespace
}  // namespace pel::filings::pvpoj
