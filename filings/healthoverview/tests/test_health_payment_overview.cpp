// The month's payment overview per insurer: who counts as employee, as
// insured person and with base and premium, which insurers keep a record,
// and the file that is replaced whole or not at all.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "filings/healthoverview/HealthPaymentOverview.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/main/test_dirs.h"
#include "payrolldata/accounting/premium_overview.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::filings::healthoverview;

namespace {

// First day of the tested month, against which end dates are compared. The fields run day, month,
// year.
constexpr core::TYPDATUM kMarchFirst{1, 3, 2026};

// A plain insured employee: insured by the wage sheet and with a full month of actual days. Each
// test case changes only what it is about. Entries with the same key stand for one person.
THealthOverviewEmployee Insured(int insurer, std::int32_t base, std::string key) {
  THealthOverviewEmployee e;
  e.insurer = insurer;
  e.insured_kind = 1;
  e.base = base;
  e.actual_days = 31;
  e.identity_key = std::move(key);
  return e;
}

// Takes the employee by value, so the change touches only this copy and the call can stand inside
// an initializer list.
template <typename F>
THealthOverviewEmployee With(THealthOverviewEmployee e, F change) {
  change(e);
  return e;
}

// Binary mode keeps the bytes as they lie in the file, so sizes and contents can be compared
// exactly. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(HealthOverviewTotals, WhoCountsWhereAndWhichInsurersStay) {
  const std::vector<THealthOverviewEmployee> employees = {
      Insured(111, 1000, "8001011234"),
      // A second employment of the same person is one insured person.
      Insured(111, 1001, "8001011234"),
      // A further employment counts as employee but pays with its main one.
      With(Insured(111, 5000, "7002021111"), [](auto& e) { e.further_employment = true; }),
      // Work status 28 and above: a premium, but no insured person.
      With(Insured(205, 20000, "6003031111"), [](auto& e) { e.work_status = 28; }),
      // 20 to 27: insured only while the employment lasts beyond the 1st.
      With(Insured(207, 10000, "5004041111"), [](auto& e) { e.work_status = 22; e.end_date = kMarchFirst; }),
      With(Insured(207, 10000, "5004042222"), [](auto& e) { e.work_status = 22; }),
      With(Insured(207, 10000, "5004043333"), [](auto& e) { e.work_status = 22; e.end_date = {2, 3, 2026}; }),
      // No actual days: not insured.
      With(Insured(207, 0, "5004044444"), [](auto& e) { e.actual_days = 0; }),
      // Not insured by the wage sheet, but by Y986.
      With(Insured(209, 3000, "4005051111"), [](auto& e) { e.insured_kind = 0; e.item986 = 1; }),
      // Neither: skipped altogether.
      With(Insured(209, 3000, "4005052222"), [](auto& e) { e.insured_kind = 4; }),
      // No or an unknown insurer: skipped.
      Insured(0, 3000, "3006061111"),
      Insured(300, 3000, "3006062222"),
  };
  // Insurer 207 shows the limits of status 22: ending on 1 March is too early, ending on 2 March
  // counts, and the entry without an end date is not an insured person either. With the one
  // lacking actual days that makes four employees and one insured person, while the three bases of
  // 10000 still add up to 30000.
  const auto records = ComputeOverviewTotals(employees, kMarchFirst, 2026, "15.04.2026");
  struct Expect {
    int insurer;
    // Employments are counted in the first number, distinct identity keys in the second. For 111
    // that is 3 and 2: the key 8001011234 occurs twice, and the further employment brings a person
    // of its own but no base.
    std::int32_t counted, insured, bases, premium;
  };
  // 111: 135 for 1000 and 135.135 -> 136 for 1001; 209: 3000 -> 405.
  const std::vector<Expect> expected = {
      {111, 3, 2, 2001, 271},
      {205, 1, 0, 20000, 2700},
      {207, 4, 1, 30000, 4050},
      {209, 1, 1, 3000, 405},
  };
  // Stops the test on a wrong number of records, since the loop below indexes both lists together.
  ASSERT_EQ(records.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(expected[i].insurer);
    EXPECT_EQ(records[i].insurer, expected[i].insurer);
    EXPECT_EQ(records[i].counted, expected[i].counted);
    EXPECT_EQ(records[i].insured, expected[i].insured);
    EXPECT_EQ(records[i].bases, expected[i].bases);
    EXPECT_EQ(records[i].premium, expected[i].premium);
    EXPECT_EQ(records[i].due_date, "15.04.2026");
  }
  // Nobody with 99: no placeholder record; nobody at all: no records.
  EXPECT_TRUE(ComputeOverviewTotals({}, kMarchFirst, 2026, "15.04.2026").empty());
  // Code 99 does get a record as soon as an employee carries it, unlike 0 and 300 above.
  const auto placeholder = ComputeOverviewTotals({Insured(99, 100, "1")}, kMarchFirst, 2026, "15.04.2026");
  ASSERT_EQ(placeholder.size(), 1u);
  EXPECT_EQ(placeholder[0].insurer, 99);
}

TEST(HealthOverviewTotals, PremiumsRoundAnyFractionUpAndTheSeparateNumberJoinsTheKey) {
  // 13.5 % of 1000 is exactly 135 and must not be pushed to 136, 1001 gives 135.135 and so 136,
  // and a base of 1 gives 0.135 and so 1.
  const std::array<std::pair<std::int32_t, std::int32_t>, 4> premiums = {
      {{1000, 135}, {1001, 136}, {0, 0}, {1, 1}}};
  for (const auto& [base, premium] : premiums) EXPECT_EQ(HealthPremiumOf(base, 2026), premium) << base;
  // The separate number takes part only when the flag is set; its two pieces then stand before the
  // birth number.
  EXPECT_EQ(IdentityKeyOf("800101", "1234", false, "99", "77"), "8001011234");
  EXPECT_EQ(IdentityKeyOf("800101", "1234", true, "99", "77"), "99778001011234");
}

struct OverviewFile : ::testing::Test {
  OverviewFile() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The plain pointer is taken before ownership moves to the scoped host, and is valid as long
    // as that one lives. Messages are recorded there for the tests to inspect.
    host = h.get();
    scoped = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  // The same totals as the first two insurers of the computation test, in the order insurer,
  // employees, insured persons, bases, premium, due date.
  std::vector<THealthOverviewTotals> Records() const {
    return {{111, 3, 2, 2001, 271, "15.04.2026"}, {205, 1, 0, 20000, 2700, "15.04.2026"}};
  }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scoped;
};
using HealthOverviewFile = OverviewFile;

TEST_F(HealthOverviewFile, TheRecordsAreWrittenAsTheListReadsThem) {
  // The old file is three records long and the new one two, so leftovers of the old content would
  // show in the size: 132 bytes are expected, not 198.
  const std::string path = dir.write_file("MZ_PPPoj.DTA", std::string(3 * 66, 'x'));
  ASSERT_TRUE(WriteHealthPaymentOverview(path, Records()));
  const std::string bytes = ReadAll(path);
  ASSERT_EQ(bytes.size(), 2u * payrolldata::kPrehledPlatPojRecordLength);
  payrolldata::TPrehledPlatPojRecord raw{};
  // The second record starts right after the first, at byte 66.
  std::copy_n(bytes.begin() + 66, 66, raw.begin());
  payrolldata::Type_PrehledPlatPoj_obj second(raw);
  for (const auto& [key, value] :
       {std::pair{"P_PojK", "205"}, std::pair{"P_PocetZamPlatci", "1"}, std::pair{"P_PocetZamPrehled", "0"},
        std::pair{"P_VymZakladZP", "20000"}, std::pair{"P_Pojistne", "2700"}, std::pair{"P_Splatnost", "15.04.2026"},
        std::pair{"P_PojistneO", "0"}, std::pair{"P_PojistneZ", "0"}}) {
    std::string text;
    double number = 0;
    ASSERT_TRUE(second.GetItemByKey(key, text, number));
    EXPECT_EQ(text, value) << key;
  }
  EXPECT_TRUE(host->entries().empty());
}

TEST_F(HealthOverviewFile, AFailedWriteOrAHeldFileLeavesTheOldOverview) {
  const std::string old_bytes(66, 'o');
  const std::string path = dir.write_file("MZ_PPPoj.DTA", old_bytes);

  // Fails the write stage alone; the other stages go through.
  static bool (*const fail_write)(platform::SafeWriteStage) = [](platform::SafeWriteStage s) {
    return s == platform::SafeWriteStage::Write;
  };
  // The earlier hook is put back before anything is checked, so an assertion that ends the test
  // cannot leave the failure switched on for later tests.
  const auto previous = platform::set_safe_write_failure_hook(fail_write);
  const bool written = WriteHealthPaymentOverview(path, Records());
  (void)platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadAll(path), old_bytes);
  ASSERT_EQ(host->entries().size(), 1u);
  // A search from position 0 that must match at 0: only the beginning of the message is compared.
  EXPECT_EQ(host->entries()[0].message.text.rfind("Soubor (" + path + ")\n\rnelze zapsat", 0), 0u);

  // Another user edits the overview: it is not touched.
  host->clear();
  // Has to stay alive through the write and the comparison below, because this open stream is what
  // holds the file.
  auto editing = payrolldata::TPrehledPlatPojStream::CreateForUpdate(path);
  ASSERT_NE(editing, nullptr);
  EXPECT_FALSE(WriteHealthPaymentOverview(path, Records()));
  EXPECT_EQ(ReadAll(path), old_bytes);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.text, "Soubor (" + path +
                                                 ")\n\rnelze přepsat - pravděpodobně jej někdo edituje.\n\r"
                                                 "-zkuste akci opakovat později");
}

// The master list read as the computation reads it: the master items, the
// month's wage sheet, and the employees without an insurer left out.
struct HealthOverviewMaster : OverviewFile {
  HealthOverviewMaster() { records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR); }
  ~HealthOverviewMaster() override { records::FreeDfdFiles(); }
  // The list takes over the record; the returned reference stays usable while the list keeps it.
  master::Type_Kmen_obj& Add(std::int32_t id, std::vector<std::pair<const char*, std::string>> items) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    k->m().set_i32(master::kmen::ID_ZAM, id);
    for (const auto& [key, value] : items) EXPECT_TRUE(k->SetItemByKey(key, value)) << key;
    auto& ref = *k;
    list.Add(std::move(k));
    return ref;
  }
  master::TExtObjectListKmen list;
};

TEST_F(HealthOverviewMaster, TheMasterItemsAndTheWageSheetFeedTheOverview) {
  Add(1, {{"Y65c", "205"}, {"Y2f", "800101"}, {"Y2g", "1234"}, {"Y10d", "1"}});
  // The same person in a further employment.
  Add(2, {{"Y65c", "205"}, {"Y2f", "800101"}, {"Y2g", "1234"}, {"Y3j", "1"}, {"Y10d", "1"}});
  // Keyed by the separate number and the birth number; status 22 until the 31st.
  Add(3, {{"Y65c", "205"}, {"Y2f", "700202"}, {"Y2g", "1111"}, {"Y2h", "1"}, {"Y2i", "99"}, {"Y2j", "01"},
          {"Y10d", "22"}, {"Y10abc", "31.03.2026"}});
  // No insurer: not read at all.
  Add(4, {{"Y65c", "0"}, {"Y2f", "600303"}, {"Y2g", "2222"}});
  std::vector<std::int32_t> read_ids;
  // Stands in for the wage sheets and notes whose sheet was asked for. The base follows from the
  // employee's id, 1001, 2001 and 3001, so a total shows whose base went into it.
  const THealthWageSheet sheet = [&read_ids](master::Type_Kmen_obj& k, int month) -> payrolldata::WageListMonthReader {
    EXPECT_EQ(month, 3);
    read_ids.push_back(k.EmployeeId());
    const std::int32_t base = 1000 * k.EmployeeId() + 1;
    // The base is captured by value, since the reader is used after this call has returned.
    return [base](int kind, std::string_view name) {
      if (kind == payrolldata::kWageListCodes && name == "KD_JePojisten") return 1.0;
      if (kind == payrolldata::kWageListCodes && name == "KD_ZFPDskutecny") return 31.0;
      if (kind == payrolldata::kWageListAmounts && name == "M_ZaklPojZdrav") return static_cast<double>(base);
      // Any other item reads as zero.
      return 0.0;
    };
  };
  // List positions start at 0, so position 2 is the employee with id 3.
  const THealthOverviewEmployee third = HealthOverviewEmployeeOf(*list.ItemAs<master::Type_Kmen_obj>(2), sheet(*list.ItemAs<master::Type_Kmen_obj>(2), 3));
  EXPECT_EQ(third.insurer, 205);
  EXPECT_EQ(third.work_status, 22);
  EXPECT_EQ(third.end_date, (core::TYPDATUM{31, 3, 2026}));
  // Separate number 99 and 01, then the birth number 700202 and 1111.
  EXPECT_EQ(third.identity_key, "99017002021111");
  EXPECT_EQ(third.base, 3001);
  EXPECT_FALSE(HasHealthInsurerCode(*list.ItemAs<master::Type_Kmen_obj>(3)));
  // Drops the id noted by the direct reading above, so that only the build's own readings are
  // compared.
  read_ids.clear();

  const std::string path = dir.path() + "MZ_PPPoj.DTA";
  // Premiums are rounded for each employee before they are added: 136 + 406 = 542, whereas 13.5 %
  // of the summed base 4002 would round up to 541.
  ASSERT_TRUE(BuildHealthPaymentOverview(list, 3, 2026, kMarchFirst, "15.04.2026", path, sheet));
  EXPECT_EQ(read_ids, (std::vector<std::int32_t>{1, 2, 3}));
  const std::string bytes = ReadAll(path);
  // All three employees belong to insurer 205, hence a single record.
  ASSERT_EQ(bytes.size(), 66u);
  payrolldata::TPrehledPlatPojRecord raw{};
  std::copy_n(bytes.begin(), 66, raw.begin());
  payrolldata::Type_PrehledPlatPoj_obj record(raw);
  // Bases 1001 + 3001 (the further employment adds none), premiums 136 + 406;
  // three employees, two persons.
  for (const auto& [key, value] : {std::pair{"P_PojK", "205"}, std::pair{"P_PocetZamPlatci", "3"},
                                   std::pair{"P_PocetZamPrehled", "2"}, std::pair{"P_VymZakladZP", "4002"},
                                   std::pair{"P_Pojistne", "542"}}) {
    std::string text;
    double number = 0;
    ASSERT_TRUE(record.GetItemByKey(key, text, number));
    EXPECT_EQ(text, value) << key;
  }
}

}  // namespace
