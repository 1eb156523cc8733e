// The items of an attachment to a benefit claim that read its decisive
// period through the shift of its monthly rows, in both layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/records/AttachmentBuilder.h"
#include "sickleave/records/NoticeItems.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/records/tests/dpn_fixtures.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"

namespace pel::sickleave {
namespace {

using core::PackDate;

// The codes that read a layout's attachment fields (AttachmentFields places
// them).
struct Layout {
  const char* name;
  int from, to, first_month, first_income, first_excluded, income_sum, excluded_sum, files;
  std::vector<int> unused;
};

const Layout k2025{"2025", 12950, 12949, 12951, 12963, 12975, 12947, 12948, 12931, {12932, 12946, 12987, 12998}};
const Layout kOlder{"older", 11850, 11849, 11851, 11863, 11875, 11847, 11848, 11831, {11832, 11846, 11888, 11898}};

// Rows 0 to 13 are the months 03/2025 to 04/2026; row r has the base
// 1000 × (r + 1) + 7 and r excluded days. The pairs -1, 0 and 1 are the
// twelve months ending in February, March and April 2026.
// The shift and the rows through the fields of the record's kind.
template <class Record>
void PutAssessment(Record& a, std::uint16_t shift) {
  const auto fill = [&](const auto& shift_field, const auto& period, const auto& amount, const auto& excluded) {
    a.Fields().set(shift_field, static_cast<std::int16_t>(shift));
    for (int r = 0; r < 14; ++r) {
      core::PutTypObdobi(a.Fields().writable_bytes(period, r + 1).data(),
                         core::MakePeriod((2 + r) % 12 + 1, r <= 9 ? 2025 : 2026));
      a.Fields().set(amount, r + 1, 1000 * (r + 1) + 7);
      a.Fields().set(excluded, r + 1, static_cast<std::uint8_t>(r));
    }
  };
  if constexpr (std::is_same_v<Record, dpn25::Type_Dpn_obj>)
    fill(dpn25::SHIFT, dpn25::ROW_PERIOD, dpn25::ROW_AMOUNT, dpn25::ROW_EXCLUDED);
  else
    fill(dpn::SHIFT, dpn::ROW_PERIOD, dpn::ROW_AMOUNT, dpn::ROW_EXCLUDED);
}

template <class Record>
Record Attachment(std::uint16_t shift, core::TYPDATUM entry) {
  using Att = AttachmentFields<Record>;
  Record a;
  a.SetKind(4);
  PutAssessment(a, shift);
  a.Fields().set(Att::kEmploymentFrom, entry);
  // The decisive period of each shift, -1 to 1.
  const core::TYPDATUM pairs[][2] = {{PackDate(1, 3, 2025), PackDate(28, 2, 2026)},
                                     {PackDate(1, 4, 2025), PackDate(31, 3, 2026)},
                                     {PackDate(1, 5, 2025), PackDate(30, 4, 2026)}};
  for (int shifted = -1; shifted <= 1; ++shifted) {
    a.Fields().set(Att::kDecisiveFrom, shifted, pairs[shifted + 1][0]);
    a.Fields().set(Att::kDecisiveTo, shifted, pairs[shifted + 1][1]);
  }
  return a;
}

template <class Record>
std::string Item(const Record& n, int code, double* value = nullptr) {
  std::string text;
  double v = 0;
  const bool answered = [&] {
    if constexpr (std::is_same_v<Record, dpn25::Type_Dpn_obj>) return dpn25::NoticeItemByCode(n, code, text, v);
    else return dpn::NoticeItemByCode(n, code, text, v);
  }();
  if (value != nullptr) *value = v;
  return answered ? text : "<none>";
}

class AttachmentItems : public base::test::FileLayerTest {
 protected:
  template <class Record>
  void ShiftFollowsTheStoredValueOrTheEntry(const Layout& at);
  template <class Record>
  void RefusesWhatIsNoShiftAndAnswersOnlyInAnAttachment(const Layout& at);
  template <class Record>
  void CountsTheFilesAndTellsOfUnusedCodes(const Layout& at);
};

// What the items show for each shift, worked out by hand from the rows.
struct Expected {
  const char *from, *to, *month1, *month12;
  int income1, excluded12, income_sum, excluded_sum;
};
const Expected kByShift[] = {
    {"01.03.2025", "28.02.2026", "03/2025", "02/2026", 1007, 11, 78084, 66},   // -1: rows 0 to 11
    {"01.04.2025", "31.03.2026", "04/2025", "03/2026", 2007, 12, 90084, 78},   //  0: rows 1 to 12
    {"01.05.2025", "30.04.2026", "05/2025", "04/2026", 3007, 13, 102084, 90},  //  1: rows 2 to 13
};

template <class Record>
void AttachmentItems::ShiftFollowsTheStoredValueOrTheEntry(const Layout& at) {
  constexpr std::uint16_t kNotFixed = 0xFFFF;
  const struct {
    std::uint16_t stored;
    core::TYPDATUM entry;
    int month, year;  // the processed period
    int shift;
    const char* why;
  } cases[] = {
      {0, PackDate(1, 1, 2020), 4, 2026, 0, "a fixed shift is taken as it stands"},
      {1, PackDate(1, 1, 2020), 4, 2026, 1, "a fixed shift is taken as it stands"},
      {kNotFixed, PackDate(1, 1, 2020), 4, 2026, -1, "a long employment takes the month before"},
      {kNotFixed, PackDate(15, 3, 2026), 4, 2026, 0, "entered in the month before the processed one"},
      {kNotFixed, PackDate(31, 12, 2025), 1, 2026, 0, "... also across the turn of a year"},
      {kNotFixed, PackDate(1, 4, 2026), 4, 2026, -1, "entered in the processed month"},
      {kNotFixed, PackDate(15, 5, 2026), 4, 2026, -1, "entered in the month after the processed one"},
      {kNotFixed, core::EmptyDate(), 4, 2026, -1, "no entry date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(at.name) + ": " + c.why + ", stored " + std::to_string(c.stored));
    samples::TestCompanyPeriod period{{.year = static_cast<std::uint16_t>(c.year),
                                           .month = static_cast<std::uint8_t>(c.month)}};
    const auto installed = period.Install();
    const Record a = Attachment<Record>(c.stored, c.entry);
    const Expected& e = kByShift[c.shift + 1];
    EXPECT_EQ(Item(a, at.from), e.from);
    EXPECT_EQ(Item(a, at.to), e.to);
    EXPECT_EQ(Item(a, at.first_month), e.month1);
    EXPECT_EQ(Item(a, at.first_month + 11), e.month12);
    double value = 0;
    EXPECT_EQ(Item(a, at.first_income, &value), std::to_string(e.income1));
    EXPECT_EQ(value, e.income1);
    EXPECT_EQ(Item(a, at.first_excluded + 11, &value), std::to_string(e.excluded12));
    EXPECT_EQ(value, e.excluded12);
    EXPECT_EQ(Item(a, at.income_sum, &value), std::to_string(e.income_sum));
    EXPECT_EQ(value, e.income_sum);
    EXPECT_EQ(Item(a, at.excluded_sum, &value), std::to_string(e.excluded_sum));
    EXPECT_EQ(value, e.excluded_sum);
  }
}

TEST_F(AttachmentItems, TheDecisivePeriodFollowsTheStoredShiftOrTheEntryIn2025Layout) {
  ShiftFollowsTheStoredValueOrTheEntry<dpn25::Type_Dpn_obj>(k2025);
}
TEST_F(AttachmentItems, TheDecisivePeriodFollowsTheStoredShiftOrTheEntryInOlderLayout) {
  ShiftFollowsTheStoredValueOrTheEntry<dpn::Type_Dpn_obj>(kOlder);
}

template <class Record>
void AttachmentItems::RefusesWhatIsNoShiftAndAnswersOnlyInAnAttachment(const Layout& at) {
  SCOPED_TRACE(at.name);
  samples::TestCompanyPeriod period{{.year = 2026, .month = 4}};
  const auto installed = period.Install();
  // A shift outside -1 to 1 would read a monthly row as a date and rows
  // beyond the table.
  for (const std::uint16_t stored : {std::uint16_t{2}, std::uint16_t{0xFFFE}, std::uint16_t{0x8000}}) {
    const Record a = Attachment<Record>(stored, PackDate(1, 1, 2020));
    EXPECT_THROW((void)Item(a, at.from), core::RangeError) << stored;
    EXPECT_THROW((void)Item(a, at.first_month + 11), core::RangeError) << stored;
    EXPECT_THROW((void)Item(a, at.income_sum), core::RangeError) << stored;
  }
  // Empty rows show an empty month and the sums count them as nothing.
  Record a = Attachment<Record>(0, PackDate(1, 1, 2020));
  using Att = AttachmentFields<Record>;
  for (int r = 2; r <= 14; ++r) {
    std::ranges::fill(a.Fields().writable_bytes(Att::kRowPeriod, r), std::uint8_t{0});
    a.Fields().set(Att::kRowAmount, r, 0);
    a.Fields().set(Att::kRowExcluded, r, std::uint8_t{0});
  }
  EXPECT_EQ(Item(a, at.first_month), "");
  EXPECT_EQ(Item(a, at.income_sum), "0");

  Record start = Attachment<Record>(0, PackDate(1, 1, 2020));
  start.SetKind(1);
  const std::size_t shown = dialogs_->entries().size();
  for (const int code : {at.from, at.to, at.first_month, at.first_income, at.income_sum, at.files, at.unused[0]})
    EXPECT_EQ(Item(start, code), "<none>") << code;
  EXPECT_EQ(dialogs_->entries().size(), shown);
}

TEST_F(AttachmentItems, AShiftThatIsNoneIsRefusedAndOnlyAnAttachmentAnswers) {
  RefusesWhatIsNoShiftAndAnswersOnlyInAnAttachment<dpn25::Type_Dpn_obj>(k2025);
  RefusesWhatIsNoShiftAndAnswersOnlyInAnAttachment<dpn::Type_Dpn_obj>(kOlder);
}

template <class Record>
void AttachmentItems::CountsTheFilesAndTellsOfUnusedCodes(const Layout& at) {
  SCOPED_TRACE(at.name);
  const std::size_t shown = dialogs_->entries().size();
  using Att = AttachmentFields<Record>;
  Record a = Attachment<Record>(0, PackDate(1, 1, 2020));
  // A path field holds 60 characters: the files lie in a folder of a short name.
  const std::filesystem::path folder = samples::ShortTempBase() / ("pn" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto file = [&](const char* name) {
    std::ofstream(folder / name) << "pdf";
    return (folder / name).string();
  };
  a.Fields().set(Att::kFilePath, 1, file("1.pdf"));
  a.Fields().set(Att::kFilePath, 3, file("3.pdf"));
  double value = 0;
  EXPECT_EQ(Item(a, at.files, &value), "2");
  EXPECT_EQ(value, 2);
  // A file that is not there: no count, and no message either.
  a.Fields().set(Att::kFilePath, 2, (folder / "2.pdf").string());
  EXPECT_EQ(Item(a, at.files), "<none>");
  std::filesystem::remove_all(folder);
  EXPECT_EQ(dialogs_->entries().size(), shown);

  for (const int code : at.unused) {
    EXPECT_EQ(Item(a, code), "<none>") << code;
    EXPECT_TRUE(dialogs_->saw("Číslo: " + std::to_string(code) + " je definováno v konstantách DtDpn")) << code;
  }
}

TEST_F(AttachmentItems, CountsTheFilesToSendAndTellsOfCodesWithoutMeaning) {
  CountsTheFilesAndTellsOfUnusedCodes<dpn25::Type_Dpn_obj>(k2025);
  CountsTheFilesAndTellsOfUnusedCodes<dpn::Type_Dpn_obj>(kOlder);
}

template <class Record>
void StoredCodes(const Layout& at, std::initializer_list<std::pair<int, const char*>> cases) {
  SCOPED_TRACE(at.name);
  using Att = AttachmentFields<Record>;
  Record a = Attachment<Record>(0, PackDate(1, 1, 2020));
  a.Fields().set(Att::kUnpaidDays, 1, std::uint8_t{5});  // the first byte of row 0
  a.Fields().set(Att::kRowDays, 14, std::uint8_t{9});    // the second byte of row 13
  a.Fields().set(Att::kFilePath, 9, "C:\\PN\\zprava.pdf");
  a.Fields().set(Att::kFileDescription, 9, core::FromUtf8(core::CodeTable::Windows1250, "Zpráva"));
  Record start = a;
  start.SetKind(1);
  for (const auto& [code, expected] : cases) {
    EXPECT_EQ(Item(a, code), expected) << code;
    EXPECT_EQ(Item(start, code), "<none>") << code;
  }
}

// The fields the shifted items read have codes of their own: the pairs
// from index -1 on, rows 0 to 13, the two bytes per row, and the files.
TEST_F(AttachmentItems, TheStoredPairsRowsAndFilesHaveTheirCodes) {
  StoredCodes<dpn25::Type_Dpn_obj>(k2025,
                                   {{12471, "01.03.2025"}, {12473, "01.05.2025"}, {12474, "28.02.2026"},
                                    {12476, "30.04.2026"}, {12477, "03/2025"}, {12490, "04/2026"},
                                    {12491, "1007"}, {12504, "14007"}, {12505, "0"}, {12518, "13"},
                                    {12561, "5"}, {12588, "9"}, {12597, "C:\\PN\\zprava.pdf"},
                                    {12606, "Zpráva"}});
  StoredCodes<dpn::Type_Dpn_obj>(kOlder,
                                 {{11592, "01.03.2025"}, {11594, "01.05.2025"}, {11724, "28.02.2026"},
                                  {11726, "30.04.2026"}, {11595, "03/2025"}, {11608, "04/2026"},
                                  {11609, "1007"}, {11622, "14007"}, {11623, "0"}, {11636, "13"},
                                  {11678, "5"}, {11705, "9"}, {11714, "C:\\PN\\zprava.pdf"},
                                  {11723, "Zpráva"}});
}

// What the attachment's tab and the fill from the master write by code is
// kept by the attachment through its file record and read back by the same
// code; the payment details by the method the attachment states. A start
// notice holds none of them.
TEST_F(AttachmentItems, TheClaimsStatementsOutlastTheFileRecord) {
  struct Case {
    int method;
    std::vector<std::pair<int, const char*>> items;
  };
  const std::vector<std::pair<int, const char*>> common{
      {12466, "1"},           {12467, "01.02.2020"},  {12468, "31.12.2026"},    {12469, "1"},
      {12519, "15000"},       {12523, "3500"},        {12524, "1"},             {12525, "I3"},
      {12526, "1"},           {12527, "1"},           {12528, "1"},             {12529, "1"},
      {12530, "02.12.2026"},  {12531, "03.12.2026"},  {12534, "1"},             {12535, "04.12.2026"},
      {12536, "1"},           {12537, "1"},           {12553, "Jana"},          {12554, "Nováková"},
      {12555, "777111222"},   {12556, "jana@example.cz"}, {12557, "Bez datové schránky"},
      {12558, "Brno"},        {12559, "15.12.2026"},  {12552, "Neplacené volno"}};
  const Case cases[] = {
      {1, {{12539, "19"}, {12540, "123456789"}, {12541, "0100"}, {12542, "77"}}},
      {3, {{12547, "Dlouhá"}, {12548, "12"}, {12549, "3a"}, {12550, "Brno"}, {12551, "60200"}}},
      {4, {{12543, "DE89370400440532013000"}, {12544, "2"}, {12545, "COBADEFFXXX"}, {12546, "DE"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.method);
    dpn25::Type_Dpn_obj a = dpn25::test::notice("A", 4, "", 7);
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(a, 12538, std::to_string(c.method)));
    std::vector<std::pair<int, const char*>> items = common;
    items.insert(items.end(), c.items.begin(), c.items.end());
    for (const auto& [code, text] : items) ASSERT_TRUE(dpn25::SetNoticeItemByCode(a, code, text)) << code;
    const dpn25::Type_Dpn_obj back = dpn25::test::image_of(dpn25::test::file_bytes({a}), 0);
    EXPECT_EQ(Item(back, 12538), std::to_string(c.method));
    for (const auto& [code, text] : items) EXPECT_EQ(Item(back, code), text) << code;
    dpn25::Type_Dpn_obj start = dpn25::test::notice("A", 1, "1", 7);
    for (const auto& [code, text] : items) EXPECT_FALSE(dpn25::SetNoticeItemByCode(start, code, text)) << code;
  }
  // The older attachment keeps its place of signature and date of issue.
  dpn::Type_Dpn_obj older = dpn::test::notice("A", 4, "", 7);
  ASSERT_TRUE(dpn::SetNoticeItemByCode(older, 11675, "Brno"));
  ASSERT_TRUE(dpn::SetNoticeItemByCode(older, 11676, "15.12.2026"));
  const dpn::Type_Dpn_obj older_back = dpn::test::image_of(dpn::test::file_bytes({older}), 0);
  EXPECT_EQ(Item(older_back, 11675), "Brno");
  EXPECT_EQ(Item(older_back, 11676), "15.12.2026");
}

// The corrective filing, the section (g) code and the start month of a 2025
// attachment are kept through its file record and read back by their codes;
// what the creation stored there reads the same, and a value the byte cannot
// hold is refused without touching it.
TEST_F(AttachmentItems, TheCorrectiveFilingChildCodeAndStartMonthOutlastTheFileRecord) {
  struct Row {
    int code;
    const char* written;
    bool taken;
    const char* read;  // after the file record
  };
  const Row rows[] = {
      {12607, "A", true, "1"},    {12607, "N", true, "0"},   {12560, "-1", true, "-1"},
      {12560, "3", true, "3"},    {12560, "200", false, "2"}, {12470, "-1", true, "-1"},
      {12470, "1", true, "1"},    {12470, "0", true, "0"},   {12470, "x", false, "2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.code) + " " + r.written);
    dpn25::Type_Dpn_obj a = dpn25::test::notice("A", 4, "", 7);
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(a, 12559, "15.12.2026"));
    ASSERT_TRUE(dpn25::SetNoticeItemByCode(a, r.code, "2"));
    EXPECT_EQ(dpn25::SetNoticeItemByCode(a, r.code, r.written), r.taken);
    const std::string bytes = dpn25::test::file_bytes({a});
    const dpn25::Type_Dpn_obj back = dpn25::test::image_of(bytes, 0);
    EXPECT_EQ(Item(back, r.code), r.read);
    EXPECT_EQ(Item(back, 12559), "15.12.2026");
    if (r.code == 12607) {
      EXPECT_EQ(static_cast<std::uint8_t>(bytes[457]), r.taken && r.written[0] == 'A' ? 1 : 0);
    }
    dpn25::Type_Dpn_obj start = dpn25::test::notice("A", 1, "1", 7);
    EXPECT_FALSE(dpn25::SetNoticeItemByCode(start, r.code, r.written));
  }
  // The creation's own bytes: the code -1 as a signed byte, a shift that is
  // not fixed as 0xFFFF.
  dpn25::Type_Dpn_obj created = dpn25::test::notice("A", 4, "", 7);
  created.Fields().set(dpn25attachment::CHILD_CODE, std::uint8_t{0xFF});
  created.Fields().set(dpn25::SHIFT, std::int16_t{-1});  // 0xFFFF as stored
  EXPECT_EQ(Item(created, 12560), "-1");
  EXPECT_EQ(Item(created, 12470), "-1");
}

// What the form of the other benefits writes by code is kept by the
// attachment of each benefit kind through its file record and read back by
// the same code; a sickness attachment holds none of it.
TEST(AttachmentItemPlaces, TheOtherBenefitsItemsOutlastTheFileRecord) {
  using Items = std::vector<std::pair<int, std::string>>;
  const auto periods = [](int from_code, int to_code, int count, int month) {
    Items out;
    for (int n = 0; n < count; ++n) {
      const std::string day = (n + 1 < 10 ? "0" : "") + std::to_string(n + 1);
      out.emplace_back(from_code + n, day + "." + (month < 10 ? "0" : "") + std::to_string(month) + ".2026");
      out.emplace_back(to_code + n, (n + 10 < 10 ? "0" : "") + std::to_string(n + 10) + "." +
                                        (month < 10 ? "0" : "") + std::to_string(month) + ".2026");
    }
    return out;
  };
  const Items person{{12622, "Eva"}, {12623, "Malá"}, {12624, "03.04.2019"}, {12625, "1904030011"}};
  struct Case {
    int benefit;
    Items items;
  };
  std::vector<Case> cases;
  {
    Items ose = person;
    ose.insert(ose.end(), {{12628, "5"},  {12626, "01.12.2026"}, {12647, "09.12.2026"}, {12634, "2"},
                           {12644, "ZŠ Kolín, Masarykova 12"}, {12645, "12345678"},
                           {12627, "1"},  {12629, "1"},  {12630, "1"}, {12631, "1"}, {12632, "1"}, {12643, "1"},
                           {12646, "1"},  {12648, "1"},  {12673, "1"}, {12674, "1"}, {12719, "8"}, {12720, "4.5"},
                           {12721, "1"}});
    const Items care = periods(12649, 12661, 12, 11), worked = periods(12693, 12701, 8, 10);
    ose.insert(ose.end(), care.begin(), care.end());
    ose.insert(ose.end(), worked.begin(), worked.end());
    cases.push_back({2, ose});
  }
  {
    Items dlo = person;
    dlo.insert(dlo.end(), {{12628, "7"}, {12626, "02.11.2026"}, {12647, "30.11.2026"}, {12627, "29"},
                           {12629, "1"}, {12632, "1"}, {12643, "1"}, {12633, "1"}, {12648, "1"}, {12673, "1"},
                           {12709, "1"}, {12718, "01.12.2026"}, {12719, "7.5"}, {12720, "2.25"}});
    for (const Items& run : {periods(12649, 12661, 12, 11), periods(12675, 12684, 9, 10),
                             periods(12693, 12701, 8, 9), periods(12710, 12714, 4, 8)})
      dlo.insert(dlo.end(), run.begin(), run.end());
    cases.push_back({6, dlo});
  }
  cases.push_back({3,
                   {{12628, "1"}, {12626, "05.10.2026"}, {12634, "3"}, {12635, "Petr"}, {12637, "Dvořák"},
                    {12639, "01.09.2026"}, {12641, "2609010012"}, {12636, "Pavla"}, {12638, "Dvořáková"},
                    {12640, "01.09.2026"}, {12642, "2659010013"}}});
  {
    Items opp = person;
    opp.insert(opp.end(), {{12628, "1"}, {12626, "06.10.2026"}, {12634, "2"}, {12673, "1"}, {12674, "1"},
                           {12718, "20.10.2026"}, {12719, "8"}, {12720, "6"}});
    const Items worked = periods(12693, 12701, 8, 10);
    opp.insert(opp.end(), worked.begin(), worked.end());
    cases.push_back({5, opp});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.benefit);
    dpn25::Type_Dpn_obj a = dpn25::test::notice("A", 4, "", 7, 0, static_cast<std::uint8_t>(c.benefit));
    for (const auto& [code, text] : c.items) ASSERT_TRUE(dpn25::SetNoticeItemByCode(a, code, text)) << code;
    const dpn25::Type_Dpn_obj back = dpn25::test::image_of(dpn25::test::file_bytes({a}), 0);
    for (const auto& [code, text] : c.items) EXPECT_EQ(Item(back, code), text) << code;
  }
  dpn25::Type_Dpn_obj sickness = dpn25::test::notice("A", 4, "", 7);
  for (const int code : {12622, 12626, 12634, 12647, 12649, 12693, 12718, 12721})
    EXPECT_FALSE(dpn25::SetNoticeItemByCode(sickness, code, "1")) << code;
}

}  // namespace
}  // namespace pel::sickleave
