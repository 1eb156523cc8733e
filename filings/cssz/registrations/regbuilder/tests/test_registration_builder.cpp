// The registration builder over a small company built in memory: the item
// keys and places of a notice, the data of an ending, the fill's rules
// (addresses, insurer, titles, work regime, notices not written) and whole
// runs of every kind read back from the file they wrote.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_STR.h"
#include "filings/cssz/registrations/regzec/RegFilingFrame.h"
#include "payrolldata/registrations/RegNoticeItems.h"
#include "filings/cssz/registrations/regbuilder/ItemPlaces.h"
#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/cssz/registrations/regbuilder/RegistrationFill.h"
#include "filings/cssz/registrations/regbuilder/TerminationData.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/registrations/NoticeFile.h"
#include "payrolldata/registrations/Notices2026.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/TempDir.h"
#include "samples/sample_company.h"
#include "samples/TestCompanyPeriod.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/fixtures/notice_records.h"
#include "filings/cssz/registrations/regbuilder/tests/wage_sheet_files.h"
#include "payrolldata/wageitems/wage_item_aliases.h"

namespace pel::filings::regbuilder {

namespace {

namespace km = master::kmen;
using payrolldata::TSocPO26Rec;

// Takes day, month, year in that order. The casts are needed because braces refuse narrowing from
// int; the values are not checked.
core::TYPDATUM D(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// The expected texts are written in UTF-8 here, while a notice keeps its texts in the code page,
// so a text with Czech letters has to pass through this before it is compared. Pure ASCII texts
// compare equal without it.
std::string Cp(std::string_view utf8) { return payrolldata::notice::Cp1250Cut(utf8, 250); }

// Gives an empty list both when the protocol is empty and when none exists. A test that reads the
// protocol therefore creates its ScopedWarningProtocols before the fill.
std::vector<std::string> ProtocolTexts() {
  std::vector<std::string> out;
  if (const core::TExtInfotext* p = reports::insuranceperiods::WarningProtocol(kRegistrationProtocol))
    for (const core::TInfoDruh& line : p->Lines()) out.push_back(line.Text);
  return out;
}

// Counts lines, not occurrences: a line that holds the fragment twice still adds one.
int CountOf(const std::vector<std::string>& lines, std::string_view fragment) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

// ---- keys and places -------------------------------------------------------------------

// The places of the items must not overlap one another, must stay inside
// the record and must agree with the record class where it names a field
// (entry and exit dates, the kind's small-scope flag, the surname's key of
// the definitions).
TEST(RegZecNoticeItems, PlacesAgreeWithTheRecordAndDoNotOverlap) {
  std::vector<std::string> items = {"10005", "10009", "10057", "10053", "10054", "10223", "10224", "10243",
                                    "10102", "10376", "10377", "10380", "10529", "10235", "10533", "10012"};
  // The twelve pairs of period items get their names from the same helpers the builder offers, so
  // the overlap check covers the whole pension block and not just its first row.
  for (int n = 1; n <= 12; ++n) {
    items.push_back(PeriodFromItem(n));
    items.push_back(PeriodToItem(n));
  }
  for (int n = 1; n <= 5; ++n) {
    items.push_back("10396_" + std::to_string(n));
    items.push_back("10397_" + std::to_string(n));
  }
  // Gives the half-open byte range of an item. A text takes one byte more than its width, so width
  // 10 at offset 24 would cover 24 up to but not including 35. Types without a case of their own
  // count as one byte; a new wider type needs its own case, or overlaps with it would go
  // unnoticed.
  const auto span_of = [](const NoticeItemPlace& p) -> std::pair<std::size_t, std::size_t> {
    switch (p.type) {
      case ItemType::Text: return {p.offset, p.offset + p.width + 1};
      case ItemType::Date: case ItemType::Int32: return {p.offset, p.offset + 4};
      case ItemType::Int16: return {p.offset, p.offset + 2};
      default: return {p.offset, p.offset + 1};
    }
  };
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  for (const std::string& item : items) {
    const auto p = NoticeItemPlaceOf(item);
    // A fatal check, because the next line dereferences the optional.
    ASSERT_TRUE(p.has_value()) << item;
    spans.push_back(span_of(*p));
    EXPECT_LE(spans.back().second, payrolldata::kSocPO26RecordLength) << item;
    // Each item must also be found by its key, since a notice can be addressed either way.
    ASSERT_TRUE(NoticeItemPlaceOfKey(cssz::regzec::RegItemKey(item)).has_value()) << item;
  }
  // Compares every pair once. Because the ranges are half-open, neighbours may touch: 4 to 8
  // beside 8 to 10 passes, 4 to 8 beside 7 to 9 fails.
  for (std::size_t i = 0; i < spans.size(); ++i)
    for (std::size_t j = i + 1; j < spans.size(); ++j)
      EXPECT_TRUE(spans[i].second <= spans[j].first || spans[j].second <= spans[i].first)
          << items[i] << " overlaps " << items[j];

  TSocPO26Rec r;
  // The values go in through the item table and come out through the record's own accessors, so
  // the two descriptions of the layout are held against each other. Different days are used so
  // that swapped entry and exit places would show.
  SetItemDate(r, "10223", D(4, 5, 2026));
  SetItemDate(r, "10224", D(21, 5, 2026));
  SetItemFlag(r, "10243", true);
  EXPECT_EQ(r.EntryDate(), D(4, 5, 2026));
  EXPECT_EQ(r.ExitDate(), D(21, 5, 2026));
  EXPECT_TRUE(r.IsSmallScope());
  EXPECT_EQ(NoticeItemPlaceOfKey("27ef")->item, "10223");
  EXPECT_EQ(NoticeItemPlaceOf("10053")->offset, 24u);  // the definitions' item "2745" at position 25
  // An unknown item has to throw; writing to some fallback place would damage another item without
  // a sign.
  EXPECT_THROW(SetItemText(r, "10999", "x"), core::RangeError);
}

// ---- the data of an ending -------------------------------------------------------------

TEST(RegZecTerminationData, CodesOfTheReasonOfEnding) {
  // Reason -> the authority's code and the foreigner's early-termination code.
  const std::map<int, std::pair<int, const char*>> table = {
      {0, {0, "0"}},   {1, {2, "3"}},   {2, {2, "3"}},   {3, {4, "3"}},   {4, {13, "3"}},  {5, {4, "1"}},
      {6, {5, "1"}},   {7, {6, "3"}},   {8, {7, "3"}},   {9, {7, "3"}},   {10, {11, "2"}}, {11, {3, "3"}},
      {12, {0, "3"}},  {13, {12, "3"}}, {14, {0, "3"}},  {15, {15, "3"}}, {16, {15, "3"}}, {17, {5, "1"}},
      {18, {0, "3"}},  {19, {14, "3"}}, {20, {10, "3"}}, {21, {12, "3"}}, {22, {5, "1"}},  {23, {9, "3"}},
      {24, {15, "3"}}, {29, {15, "3"}}, {30, {5, "2"}},  {31, {8, "3"}},  {32, {5, "1"}},  {33, {5, "1"}},
      {34, {0, "0"}},  {255, {0, "0"}}};
  // Both lookups are checked from one row. Reasons 12, 14, 18 and the like show that the two codes
  // are independent: the authority's code is 0 while the foreigner's is "3". Rows 33, 34 and 255
  // hold the upper edge of the range. Reasons 25 to 28 have no row; they share the branch of 24
  // and 29.
  for (const auto& [reason, codes] : table) {
    EXPECT_EQ(EndReasonToCsszCode(reason), codes.first) << reason;
    EXPECT_STREQ(EndReasonToEarlyTermCode(reason), codes.second) << reason;
  }
}

TEST(RegZecTerminationData, SeveranceByLengthOfServiceAndVariant) {
  // P318, P319 and P320 get the distinct values 1, 2 and 3, so the multiple alone tells which
  // parameter was taken.
  const reports::insuranceperiods::SeveranceTable plain{.p318 = 1, .p319 = 2, .p320 = 3, .variant = 0};
  reports::insuranceperiods::SeveranceTable six = plain;
  // Both tables hold the same three parameters; only the variant differs, so any difference
  // between their results comes from the long-service steps of variant 59.
  six.variant = 59;
  struct Case {
    int reason;
    core::TYPDATUM entry;
    int extra;
    const reports::insuranceperiods::SeveranceTable* table;
    bool due;
    int multiple, kind;
  };
  // The end date is common to all rows, so the entry alone sets the length of service: from 1
  // January 2025 to 1 July 2026 is eighteen months, from 1 July 2014 exactly twelve years.
  const core::TYPDATUM end = D(1, 7, 2026);
  const Case cases[] = {
      {3, D(1, 9, 2025), 0, &plain, true, 1, 1},   // ten months: P318
      {5, D(1, 1, 2025), 0, &plain, true, 2, 1},   // eighteen months: P319
      {5, D(1, 1, 2020), 1, &plain, true, 4, 1},   // longer: P320 plus the extra month
      {5, D(1, 1, 2020), 0, &six, true, 4, 1},     // variant 59: six years give 4
      {5, D(1, 7, 2014), 0, &six, true, 5, 1},     // twelve years give 5
      {3, D(1, 1, 2000), 0, &six, true, 6, 1},     // over twenty years 6
      {3, D(1, 1, 2024), 0, &six, true, 3, 1},     // two and a half years still P320
      {22, D(1, 1, 2000), 2, &plain, true, 14, 2}, // twelve months plus the extra count
      {33, D(1, 6, 2026), 0, &six, true, 12, 2},
      {1, D(1, 1, 2000), 5, &plain, false, 0, 0},
  };
  for (const Case& c : cases) {
    // SeveranceFor gets everything as arguments, so no employee record or company parameters are
    // needed. In the last row a reason without severance must give 0 even with five extra months;
    // in the row of reason 22 the twelve months and two extra ones add up to 14.
    const reports::insuranceperiods::Severance s =
        reports::insuranceperiods::SeveranceFor(c.reason, c.entry, end, c.extra, *c.table);
    EXPECT_EQ(s.paid != 0, c.due) << c.reason << " " << core::DateToYmdNumber(c.entry);
    EXPECT_EQ(s.multiple, c.multiple) << c.reason << " " << core::DateToYmdNumber(c.entry);
    EXPECT_EQ(s.kind, c.kind) << c.reason;
  }
}

// ---- employees of the small company -----------------------------------------------------

struct Person {
  // The defaults describe an employee who entered in March 2019, stays, has an insurer and is a
  // Czech citizen. A test then names just the members it is about. The insurer matters: with 0 or
  // 99 each fill would add a warning and disturb the protocol counts.
  std::int32_t number = 0;
  std::string surname{"Novák"};
  core::TYPDATUM start = D(1, 3, 2019), entry = D(1, 3, 2019), end{}, actual_exit{};
  std::uint8_t status = 0, reason = 0, exit_mark = 0, activity = 0, special = 0, insurer = 111;
  std::string citizenship{"CZ"};
  // One mark for each month from January, a blank meaning no participation. Last year is full;
  // this year has five marks, up to May, the month of the fixture's period.
  const char* last_year = "AAAAAAAAAAAA";
  const char* this_year = "AAAAA";
  std::string guid{};
  std::int32_t average = 0;  // the stored average (hundredths)
  // Equal to the 4000 that Add writes into ZAKONUVAZEK, so the two agree unless a test lowers this
  // one.
  std::int16_t weekly = 4000;
  std::uint8_t health_mode = 1;
};

// Holds what a run needs around it: a temporary directory, the installed period of May 2026, a
// dialog host that records what is shown and the employees. Tests add people first and then call
// Inputs, which collects pointers to them. The definitions are loaded in the constructor and freed
// in the destructor, so each test starts with its own.
class Company : public ::testing::Test {
 protected:
  Company() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~Company() override { records::FreeDfdFiles(); }
  // The cast is unchecked and holds because host_ installs a RecordingDialogHost in the
  // constructor. A test that installs another kind of host must not call this.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  // Builds the master record from the image of a fresh object, so fields not set here keep that
  // object's values. The reference returned stays valid while more people are added, because the
  // vector moves the pointers and not the objects; clearing people_ ends it.
  master::Type_Kmen_obj& Add(const Person& p) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    // The employee id is kept apart from the personal number, so a mix-up of the two shows: number
    // 1 has the id 1001.
    f.set_i32(km::ID_ZAM, 1000 + p.number);
    f.set_i32(km::OSCIS, p.number);
    f.set_text(km::PRIJMENI, p.surname);
    f.set_text(km::KRESTNI, "Jan");
    f.set_text(km::STOBCANSTVI, p.citizenship);
    f.set_u8(km::PRACPOMER, p.activity);
    f.set_u8(km::SPECPRACPOM, p.special);
    f.set_u8(km::PRACSTAV, p.status);
    f.set_u8(km::DUVVYSTUPU, p.reason);
    f.set_u8(km::VYSTMES, p.exit_mark);
    f.set_u8(km::POJISTOVNA, p.insurer);
    f.set_date(km::NASTUP, p.start);
    f.set_date(km::VSTUP, p.entry);
    f.set_date(km::VYSTUP, p.end);
    f.set_date(km::SKUTVYSTUP, p.actual_exit);
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_i32(km::PRUMZP, p.average);
    f.set_i16(km::SKUTUVAZEK, p.weekly);
    f.set_i16(km::ZAKONUVAZEK, 4000);
    f.set_u8(km::SRAZITZDRAVPOJ, p.health_mode);
    for (int j = 1; j <= 12; ++j) {
      // Fills up to twelve months with blanks. "AAAAA" gives A for months 1 to 5 and a blank for 6
      // to 12; the length is tested before the index, so a short text is not read past its end.
      const auto mark = [j](const char* s) {
        return j <= static_cast<int>(std::char_traits<char>::length(s)) ? s[j - 1] : ' ';
      };
      f.set_ch(km::LONIROCNIUCASTDP, mark(p.last_year), j);
      f.set_ch(km::ROCNIUCASTDP, mark(p.this_year), j);
    }
    // The second record is created just for a person with a pre-registration guid; it is the
    // record that holds this text.
    if (!p.guid.empty()) {
      image.companion = std::make_unique<master::Kmen2Record>();
      image.companion->f().set_text(master::kmen2::GUIDPREDREGISTRACE, p.guid);
    }
    // The fields were set on a local image. The employee object takes them over with this call, so
    // every change to the image has to come before it.
    k->SetRecord(image, false);
    people_.push_back(std::move(k));
    return *people_.back();
  }

  // Describes a run in the computed month of May 2026, with complete severance parameters so that
  // no warning about them appears. The employees are borrowed pointers: people added after this
  // call are not in the run, and clearing people_ leaves the pointers dangling.
  RegZecBuildInputs Inputs() {
    RegZecBuildInputs in;
    in.generated_path = dir_.path() + "MZ_PRH26_1.DTA";
    in.edited_path = dir_.path() + "MZ_PRHA26_1.DTA";
    in.company.name = "Vzorová firma";
    in.company.country = "CZ";
    in.company.severance = {.p318 = 1, .p319 = 2, .p320 = 3, .variant = 0};
    // The third member is true for state 'O', that is, after the month's computation. It follows
    // period_, so a test that changes the month has to do so before it calls Inputs.
    in.period = {period_.year, period_.month, period_.state == 'O'};
    in.today = D(31, 5, 2026);
    for (auto& k : people_) in.employees.push_back(k.get());
    in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
    return in;
  }

  // The notices of a built file in record order.
  static std::vector<TSocPO26Rec> Read(const std::string& path) {
    // A file that does not exist reads as no bytes and ends as an empty list, so an empty result
    // alone does not prove that a file was written.
    std::ifstream f(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
    // Whole slots only; a remainder would mean a record cut short or written with another length.
    EXPECT_EQ(bytes.size() % slot, 0u);
    std::vector<TSocPO26Rec> out;
    // Slot 0 is the header record, so notices begin at 1. With three slots the loop reads 1 and 2:
    // for n = 2 the end, three slots, still equals the size.
    for (std::size_t n = 1; n * slot + slot <= bytes.size(); ++n) {
      TSocPO26Rec r;
      testsupport::SocPO26FromFileRecord(
          std::span<const std::uint8_t, payrolldata::kSocPO26FileRecordLength>(bytes.data() + n * slot, slot), r,
          static_cast<std::int32_t>(n), payrolldata::TSocPO26Company{});
      out.push_back(r);
    }
    return out;
  }

  samples::TempDir dir_;
  // The order of these members matters. installed_ is made from period_, so it has to be declared
  // after it, and being destroyed in reverse order it is gone before the period it came from.
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O'}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::ScopedDialogHost host_;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> people_;
};

// A hire, a leaver of the month, one who stays, a transfer within the
// organisation and a pre-registered newcomer.
void AddSmallCompany(Company& c, std::function<master::Type_Kmen_obj&(const Person&)> add) {
  (void)c;
  // The relation starts within the month of the run, which is what makes her a hire for kinds 1, 7
  // and 8.
  add({.number = 1, .surname = "Nástupová", .start = D(4, 5, 2026), .entry = D(4, 5, 2026)});
  // The end and the actual exit differ by a day, so the notice shows which of them was taken: the
  // tests expect 21 May, the end.
  add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2});
  add({.number = 3, .surname = "Stálý"});
  // Equal to the leaver above in dates and status; reason 16 alone marks the transfer, and kind 9
  // picks him by it.
  add({.number = 4, .surname = "Převedený", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 16, .exit_mark = 2});
  // Starts after the month of the run and has status 30 with a guid. Of all kinds, the expected
  // lists name him in 10, 14 and 15.
  add({.number = 5, .surname = "Budoucí", .start = D(1, 6, 2026), .entry = D(1, 6, 2026), .status = 30,
       .guid = "0f8fad5b-d9cb-469f-a165-70867728950e"});
}

using RegZecRecordFill = Company;

// Calls FillRegZecNotice directly with records built by hand. Each block copies the same base
// employee and changes the items it is about, so a failure points to one rule.
TEST_F(RegZecRecordFill, ForeignAddressesInsurerTitlesAndRegime) {
  RegZecEmployee base;
  base.personal_number = 7;
  base.surname = "Kovač";
  base.first_name = "Ivan";
  base.relation_start = base.entry = D(1, 2, 2024);
  base.insurer = 111;
  RegZecPass pass{.year = 2026, .month = 5, .state_out = true, .pass_kind = 3, .today = D(31, 5, 2026)};

  // One row gives the address in the master and what the permanent and the residence address of
  // the notice must be. Both expected lists hold the street, house, town, postcode and country in
  // that order.
  struct Case {
    const char* name;
    std::string country, town, residence;
    bool unknown;
    std::vector<std::string> permanent;  // street, house, town, postcode, country
    std::vector<std::string> residence_address;
    int warnings;
  };
  // An address marked as unknown is filled with fixed texts and raises no warning; one without a
  // town and without the mark keeps just its state and raises one. An empty state and "--" both
  // become "CZ". The residence address is filled where the residence state is foreign and stays
  // empty for "CZ".
  const Case cases[] = {
      {"unknown SK address", "SK", "", "SK", true, {"N/A", "0", "UNKNOWN", "99999", "SK"},
       {"N/A", "0", "UNKNOWN", "99999", "SK"}, 0},
      {"SK without a town", "SK", "", "SK", false, {"", "", "", "", "SK"}, {"", "", "", "", "SK"}, 1},
      {"known SK address", "SK", "Žilina", "SK", false, {"Hlavná", "12", "Žilina", "01001", "SK"},
       {"Hlavná", "12", "Žilina", "01001", "SK"}, 0},
      {"Czech", "", "Brno", "CZ", false, {"Hlavná", "12", "Brno", "01001", "CZ"}, {"", "", "", "", ""}, 0},
      {"dashes: no state", "--", "", "CZ", false, {"", "", "", "", "CZ"}, {"", "", "", "", ""}, 0},
  };
  for (const Case& c : cases) {
    // A new set of protocols for each case starts the count of warnings at zero.
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e = base;
    e.permanent = {"Hlavná", "12", "", c.town, "01001", c.country};
    // A case without a town is to have nothing but the state, so the other parts are cleared as
    // well.
    if (c.town.empty()) e.permanent.street = e.permanent.house = e.permanent.postcode = "";
    e.residence_state = c.residence;
    e.foreign_address_unknown = c.unknown;
    TSocPO26Rec r;
    ASSERT_TRUE(FillRegZecNotice(e, pass, r)) << c.name;
    // The items stand in the order of the expected lists, so one index serves both arrays and both
    // lists.
    const char* perm[] = {"10077", "10078", "10080", "10082", "10083"};
    const char* res[] = {"10519", "10520", "10522", "10523", "10524"};
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(ItemText(r, perm[i]), Cp(c.permanent[static_cast<std::size_t>(i)])) << c.name << " " << perm[i];
      EXPECT_EQ(ItemText(r, res[i]), Cp(c.residence_address[static_cast<std::size_t>(i)])) << c.name << " " << res[i];
    }
    EXPECT_EQ(CountOf(ProtocolTexts(), "Nelze vyplnit trvalý pobyt"), c.warnings) << c.name;
  }

  // Insurer 0 and 99 are written as 999 with the warning and an empty line.
  for (int insurer : {0, 99, 211}) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e = base;
    e.insurer = insurer;
    TSocPO26Rec r;
    ASSERT_TRUE(FillRegZecNotice(e, pass, r));
    EXPECT_EQ(ItemNumber(r, "10102"), insurer == 211 ? 211 : 999);
    const std::vector<std::string> lines = ProtocolTexts();
    // 211 is the ordinary insurer: it is written as it is and nothing is told.
    if (insurer == 211) {
      EXPECT_TRUE(lines.empty());
    } else {
      // A fatal check, because the next lines index the two elements. The 7 in the text is the
      // personal number of the base employee.
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[0], "Varování: 7 Kovač Ivan není zadána zdravotní pojišťovna( exportujeme jako  999 ), možná "
                          "budete chtít opravit");
      EXPECT_EQ(lines[1], "");
    }
  }

  // Titles joined up to ten characters; regime "4" is "3" with continuous
  // operation, "0" is "4".
  const struct {
    // "Ing." and "Ph.D." with a blank between them make 4 + 1 + 5 = 10 characters and just fit.
    // "Ing." with "CSc., MBA" would make 14, so the second title is left out whole instead of
    // being cut. With no title before the name, the one after it stands without a leading blank.
    const char* before, *after, *title, *regime, *written, *continuous;
  } titles[] = {{"Ing.", "Ph.D.", "Ing. Ph.D.", "4", "3", "A"},
                {"Ing.", "CSc., MBA", "Ing.", "0", "4", "N"},
                {"", "DiS.", "DiS.", "2", "2", "N"}};
  for (const auto& t : titles) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e = base;
    e.title_before = t.before;
    e.title_after = t.after;
    e.work_regime = t.regime;
    TSocPO26Rec r;
    ASSERT_TRUE(FillRegZecNotice(e, pass, r));
    EXPECT_EQ(ItemText(r, "10055"), t.title) << t.before << "|" << t.after;
    EXPECT_EQ(ItemText(r, "10255"), t.written) << t.regime;
    EXPECT_EQ(ItemText(r, "10407"), t.continuous) << t.regime;
  }

  // The places of work by their numbers: the contract's (40a) gives the
  // address, the town and the municipality code, "0" without one; the
  // expected one (40b) its address.
  const struct {
    // The second row has no places. The callback would answer "Praha" even for number 0, so the
    // empty texts and the code "0" show that its answer must not be used for a missing number.
    std::int32_t contract, expected;
    const char *address, *town, *code, *expected_address;
  } places[] = {{7, 9, "Dlouhá 1", "Brno", "582786", "Krátká 2"}, {0, 0, "", "", "0", ""}};
  for (const auto& c : places) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e = base;
    e.place_contract = c.contract;
    e.place_expected = c.expected;
    // A copy, so the callback stays out of the pass the other blocks share.
    RegZecPass with = pass;
    with.place_of_work = [](std::int32_t number, std::string& town, std::string& code, std::string& address) {
      // Gives different texts for 7 and 9, so that the contract's place and the expected place
      // cannot be swapped unnoticed.
      town = number == 7 ? "Brno" : "Praha";
      code = number == 7 ? "582786" : "554782";
      address = number == 7 ? "Dlouhá 1" : "Krátká 2";
    };
    TSocPO26Rec r;
    ASSERT_TRUE(FillRegZecNotice(e, with, r));
    EXPECT_EQ(ItemText(r, "10527"), Cp(c.address)) << c.contract;
    EXPECT_EQ(ItemText(r, "10528"), Cp(c.town)) << c.contract;
    EXPECT_EQ(ItemText(r, "10529"), c.code) << c.contract;
    EXPECT_EQ(ItemText(r, "10526"), Cp(c.expected_address)) << c.expected;
  }

  // The position's name from the code list, trimmed; "--" is "0".
  const std::pair<const char*, const char*> positions[] = {{" Účetní ", "Účetní"}, {"--", "0"}, {"", ""}};
  for (const auto& [name, written] : positions) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e = base;
    // The name is put in directly, past the lookup by position code. The last row shows that an
    // empty name stays empty and is not turned into "0" as "--" is.
    e.position_name = name;
    TSocPO26Rec r;
    ASSERT_TRUE(FillRegZecNotice(e, pass, r));
    EXPECT_EQ(ItemText(r, "10235"), Cp(written)) << name;
  }
}

TEST_F(RegZecRecordFill, EndingNoticesAndTheUnemploymentBlock) {
  // One protocol serves the whole test, so its lines add up over the fills. The check for an empty
  // protocol has to stay before the later ones.
  reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
  RegZecEmployee e;
  e.personal_number = 2;
  e.surname = "Odchozí";
  e.insurer = 111;
  e.relation_start = e.entry = D(1, 3, 2019);
  e.end_reason = 5;
  e.has_insurance_months = true;
  RegZecPass pass{.year = 2026, .month = 5, .state_out = true, .pass_kind = 2, .today = D(31, 5, 2026)};
  // The callbacks give fixed results, so the figures expected in the notice are known without wage
  // sheets.
  pass.average_net = [] { return 31500; };
  pass.pension_periods = [] {
    PensionPeriods p;
    // Rows count from 0 and items from 1: rows[1] must appear in 10386_02 and 10387_02. The third
    // row is left empty and its item must be an empty date.
    p.rows[0] = {D(1, 3, 2019), D(31, 12, 2025)};
    p.rows[1] = {D(1, 2, 2026), D(20, 5, 2026)};
    return p;
  };
  TSocPO26Rec r;
  // Without an exit date an ending writes nothing and says nothing.
  EXPECT_FALSE(FillRegZecNotice(e, pass, r));
  EXPECT_TRUE(ProtocolTexts().empty());

  // Just the end is set and the actual exit stays empty; the end is enough for the notice to be
  // written.
  e.end = D(21, 5, 2026);
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(r.Kind(), 2);
  EXPECT_EQ(ItemDate(r, "10224"), D(21, 5, 2026));
  EXPECT_EQ(ItemNumber(r, "10376"), 0);
  EXPECT_EQ(ItemNumber(r, "10525"), 1);
  EXPECT_EQ(ItemNumber(r, "10377"), 31500);
  EXPECT_EQ(ItemText(r, "10378"), "A");
  EXPECT_EQ(ItemText(r, "10379"), "A");
  // Reason 5 becomes code 4 by EndReasonToCsszCode.
  EXPECT_EQ(ItemNumber(r, "10380"), 4);
  EXPECT_EQ(ItemDate(r, "10386_02"), D(1, 2, 2026));
  EXPECT_EQ(ItemDate(r, "10387_02"), D(20, 5, 2026));
  EXPECT_TRUE(core::IsEmptyDate(ItemDate(r, "10386_03")));

  // A pensioner's ending gives no unemployment data (reason 2: not needed).
  e.pension = 1;
  e.retirement = D(1, 1, 2020);
  // The same record is filled again. It still held 31500 in 10377, so the 0 expected below also
  // proves that a fill leaves nothing behind from the one before.
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(ItemNumber(r, "10376"), 2);
  EXPECT_EQ(ItemNumber(r, "10377"), 0);

  // An exit beyond the month of making out is told and still written.
  e.pension = 0;
  // The notice is made out on 31 May, so 2 July lies beyond that month. The earlier exit of 21 May
  // did not raise this line, which is why the count over the whole protocol is 1.
  e.end = D(2, 7, 2026);
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(CountOf(ProtocolTexts(), "Datum výstupu (02.07.2026) je do budoucna."), 1);
}

// The pension periods of a registration: gaps end a period, twelve are kept
// and the thirteenth is listed after the "navíc další řádek" line.
TEST_F(RegZecRecordFill, PensionPeriodsFromTheMarks) {
  struct Case {
    const char* last_year;
    const char* this_year;
    int rows;
    bool overflow;
  };
  // In the first row the marks of July to December run on into January to April of this year, so
  // they make one period, two in all. In the third, December is blank, so six single months of
  // last year and three of this year stay apart and give nine.
  const Case cases[] = {
      {"AAAA  AAAAAA", "AAAA", 2, false},
      {"abBb AAAAAAA", "AAAA", 2, false},     // either case counts
      {"A A A A A A ", "A A A", 9, false},
      {"A A A A A A ", "A A A A A A", 0, true}, // with the year before last: more than twelve
  };
  for (const Case& c : cases) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    // The entry on 1 January 2025 puts all of last year's marks inside the employment.
    Person p{.number = 9, .entry = D(1, 1, 2025), .last_year = c.last_year, .this_year = c.this_year};
    master::Type_Kmen_obj& k = Add(p);
    if (c.overflow) {
      master::KmenImage image = k.Image();
      auto f = image.rec.f();
      // Marks the odd months of 2024, six single periods. With six of 2025 that makes twelve, so
      // the first one of 2026 already has no row. The entry has to move back to 2024 as well, for
      // these months to lie within the employment.
      for (int j = 1; j <= 12; ++j) f.set_ch(km::PREDLONIROCNIUCASTDP, j % 2 == 1 ? 'A' : ' ', j);
      f.set_date(km::VSTUP, D(1, 1, 2024));
      k.SetRecord(image, false);
    }
    const PensionPeriods periods = CollectPensionPeriods(k);
    int rows = 0;
    // A row counts as used when its start is set; unused rows keep an empty date.
    for (const auto& row : periods.rows) rows += core::IsEmptyDate(row.from) ? 0 : 1;
    const std::vector<std::string> lines = ProtocolTexts();
    if (c.overflow) {
      EXPECT_EQ(rows, 12) << c.last_year;
      EXPECT_EQ(CountOf(lines, "potřebuje v sekci Důch. pojištění Od-Do navíc další řádek (řádky):"), 1);
      EXPECT_GE(CountOf(lines, "     od "), 1);
      ASSERT_FALSE(lines.empty());
      // This is the empty line CollectPensionPeriods adds after finding a line that begins with
      // "Zaměstnanec ".
      EXPECT_EQ(lines.back(), "");
    } else {
      EXPECT_EQ(rows, c.rows) << c.last_year;
      EXPECT_TRUE(lines.empty()) << c.last_year;
    }
  }
  // The first period of the first case: January to April of last year.
  reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
  // With no marks for this year the second period has to end on 31 December; in the loop above it
  // ran on into April.
  master::Type_Kmen_obj& k = Add({.number = 10, .entry = D(1, 1, 2025), .last_year = "AAAA  AAAAAA", .this_year = ""});
  const PensionPeriods periods = CollectPensionPeriods(k);
  EXPECT_EQ(periods.rows[0].from, D(1, 1, 2025));
  EXPECT_EQ(periods.rows[0].to, D(30, 4, 2025));
  EXPECT_EQ(periods.rows[1].from, D(1, 7, 2025));
  EXPECT_EQ(periods.rows[1].to, D(31, 12, 2025));
}

// The contact address: the personal record's when it has a street, else a
// foreigner's Czech residence, else the permanent address.
TEST_F(RegZecRecordFill, ContactAddressByWhatIsKnown) {
  // A personal record that answers from a map. An unknown key gives an empty text, as PE033 does
  // here, and the other calls give nothing back.
  struct Personal : master::IPersonalRecord {
    std::map<std::string, std::string> items;
    std::string PersonalItemText(std::string_view key) override {
      const auto it = items.find(std::string(key));
      return it == items.end() ? std::string{} : it->second;
    }
    std::string AddressText(int) override { return {}; }
    bool GetItemByKey(std::string_view, std::string&, double&) override { return false; }
    bool SetItemByKey(std::string_view, std::string_view) override { return false; }
  };
  struct Case {
    const char* name;
    bool personal;
    std::uint8_t foreigner;
    std::vector<std::string> contact;  // street, house, town, postcode, country
  };
  // The rows follow the order of preference. The first has both a personal record and the
  // foreigner's mark, so it also shows that the personal record wins over the Czech residence.
  const Case cases[] = {
      {"personal record", true, 1, {"Nádražní", "5", "Olomouc", "779 00", "CZ"}},
      {"foreigner in the Czech Republic", false, 1, {"Pražská", "8", "Brno", "602 00", "CZ"}},
      {"permanent address", false, 0, {"Hlavná", "12", "Žilina", "01001", "SK"}},
  };
  for (const Case& c : cases) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    master::Type_Kmen_obj& k = Add({.number = 8});
    master::KmenImage image = k.Image();
    auto f = image.rec.f();
    // Every case gets the same permanent and Czech addresses, so the contact address depends on
    // the mark and the personal record alone. Neither the personal record nor the Czech residence
    // is given a state here; the notice is expected to say "CZ" for both.
    f.set_u8(km::CIZINEC, c.foreigner);
    f.set_text(km::ADRESAULICE, "Hlavná");
    f.set_text(km::ADRESACISLO, "12");
    f.set_text(km::ADRESAOBEC, "Žilina");
    f.set_text(km::ADRESAPSC, "01001");
    f.set_text(km::ADRESASTAT, "SK");
    f.set_text(km::POBYTCRULICE, "Pražská");
    f.set_text(km::POBYTCRCISLOPOP, "8");
    f.set_text(km::POBYTCROBEC, "Brno");
    f.set_text(km::POBYTCRPSC, "602 00");
    k.SetRecord(image, false);
    Personal personal;
    personal.items = {{"PE005", "Nádražní"}, {"PE032", "5"}, {"PE004", "Olomouc"}, {"PE034", "779 00"}};
    if (c.personal) k.SetPersonalRecord(&personal);
    RegZecPass pass;
    pass.year = 2026;
    pass.month = 5;
    pass.pass_kind = 3;
    pass.today = D(31, 5, 2026);
    TSocPO26Rec r;
    // Goes through RegZecEmployeeOf and not a record built by hand, because the personal record is
    // read there.
    ASSERT_TRUE(FillRegZecNotice(RegZecEmployeeOf(k), pass, r)) << c.name;
    // The employee lives on in people_ while the personal record ends with this round of the loop,
    // so the pointer is taken back first.
    k.SetPersonalRecord(nullptr);
    const char* items[] = {"10506", "10507", "10509", "10510", "10511"};
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(ItemText(r, items[i]), Cp(c.contact[static_cast<std::size_t>(i)])) << c.name << " " << items[i];
    // A foreign permanent address also gives the Czech residence.
    EXPECT_EQ(ItemText(r, "10516"), Cp("Brno")) << c.name;
  }
}

// A small-scope employee deregistered at the end of 2024: in January 2025
// his ending is dated 31 December 2024 with reason 15, and a new entry
// starts on the year's first working day.
TEST_F(RegZecRecordFill, TheSmallScopeEmployeeDeregisteredIn2024) {
  reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
  RegZecEmployee e;
  e.personal_number = 11;
  e.insurer = 111;
  // The employee gets no end date and no end reason. The date and the code expected below
  // therefore have to come from the flag and the period, not from his own data.
  e.special = 3;
  e.deregistered_12_2024 = true;
  e.relation_start = e.entry = D(1, 6, 2024);
  e.has_insurance_months = true;
  RegZecPass pass;
  // The rule is tied to January 2025; year, month and the first working day have to fit together.
  pass.year = 2025;
  pass.month = 1;
  pass.state_out = true;
  pass.today = D(31, 1, 2025);
  pass.first_working_day = D(2, 1, 2025);
  pass.average_net = [] { return 9000; };

  pass.pass_kind = 2;
  TSocPO26Rec r;
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(r.Kind(), 2);
  EXPECT_EQ(ItemText(r, "10243"), "N");
  EXPECT_EQ(ItemDate(r, "10224"), D(31, 12, 2024));
  // His own end reason is 0, which EndReasonToCsszCode would turn into 0; the 15 is set by the
  // rule.
  EXPECT_EQ(ItemNumber(r, "10380"), 15);
  EXPECT_EQ(ItemNumber(r, "10377"), 9000);
  // The second call of kind 8 writes nothing.
  pass.pass = 1;
  // In the first call the same employee and period gave a notice, so the pass number alone stops
  // it here. Without this a run of kind 8 could write his ending twice.
  EXPECT_FALSE(FillRegZecNotice(e, pass, r));

  // Has to go back to 0 before the entry is tried, since the value 1 belongs to the leavers' call.
  pass.pass = 0;
  pass.pass_kind = 1;
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(ItemDate(r, "10223"), D(2, 1, 2025));
  // Another year keeps the entry of the master.
  pass.year = 2026;
  // Just the year changes; the flag is still set, and the entry must again be 1 June 2024.
  ASSERT_TRUE(FillRegZecNotice(e, pass, r));
  EXPECT_EQ(ItemDate(r, "10223"), D(1, 6, 2024));
}

// The kind a notice of the selection (pass kind 7) gets from the dates.
TEST_F(RegZecRecordFill, KindOfASelectedNotice) {
  struct Case {
    const char* name;
    core::TYPDATUM start, exit;
    int status;
    bool state_out;
    int kind;
  };
  // An exit in the month of the run counts after the computation: 21 May gives 0 before it and 2
  // after it. An exit in the next month gives 2 even before. The last two rows share exit and
  // status 10 and differ in the start: a relation that starts this month is announced first and
  // gives 1, one that starts next month gives 2.
  const Case cases[] = {
      {"starts this month", D(4, 5, 2026), {}, 0, false, 1},
      {"starts next month", D(1, 6, 2026), {}, 0, false, 1},
      {"before the month, staying", D(1, 3, 2019), {}, 0, false, 0},
      {"before computation, exit this month", D(1, 3, 2019), D(21, 5, 2026), 0, false, 0},
      {"computed, exit this month", D(1, 3, 2019), D(21, 5, 2026), 0, true, 2},
      {"exit next month", D(1, 3, 2019), D(10, 6, 2026), 0, false, 2},
      {"ended status", D(1, 3, 2019), {}, 20, false, 2},
      {"from next month, ending", D(1, 6, 2026), D(10, 6, 2026), 10, false, 2},
      {"from this month, ending", D(4, 5, 2026), D(10, 6, 2026), 10, false, 1},
  };
  for (const Case& c : cases) {
    RegZecEmployee e;
    e.relation_start = e.entry = c.start;
    e.work_status = c.status;
    RegZecPass pass;
    pass.year = 2026;
    pass.month = 5;
    pass.state_out = c.state_out;
    pass.pass_kind = 7;
    // The exit is handed over as an argument and the employee's own end stays empty, so a result
    // that depends on it must come from the argument.
    EXPECT_EQ(NoticeKindOf(e, pass, c.exit), c.kind) << c.name;
  }
}

// Before the computation of a quarter's last month an exit next month
// cannot be told (no average yet): nothing is written, the user is told.
TEST_F(RegZecRecordFill, AnExitAfterTheQuarterBeforeTheComputationWritesNothing) {
  // June closes a quarter and May does not. The exit falls on the tenth of the following month: 10
  // July lies in the next quarter, 10 June in the same one.
  for (int month : {6, 5}) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(kRegistrationProtocol);
    RegZecEmployee e;
    e.personal_number = 4;
    e.surname = "Odchozí";
    e.first_name = "Jan";
    e.insurer = 111;
    e.relation_start = e.entry = D(1, 3, 2019);
    e.end = D(10, month + 1, 2026);
    e.end_reason = 1;
    RegZecPass pass;
    // The state stays at its default, before the computation; that is the condition the rule is
    // about.
    pass.year = 2026;
    pass.month = month;
    pass.pass_kind = 4;
    pass.today = D(15, month, 2026);
    TSocPO26Rec r;
    const bool written = FillRegZecNotice(e, pass, r);
    const int told = CountOf(ProtocolTexts(), "Výstup je další měsíc. Nelze určit průměr, nelze vytvořit RegZec");
    // For May the same employee does get a notice, so neither the exit in the next month nor the
    // missing computation is enough by itself to stop it.
    EXPECT_EQ(written, month != 6) << month;
    EXPECT_EQ(told, month == 6 ? 1 : 0) << month;
    if (month == 6) {
      // The second line names the period, with the month written in two digits.
      EXPECT_EQ(CountOf(ProtocolTexts(), "mzdy jsou před výpočtem IN 06/2026"), 1);
    }
    // Before the computation an ending is always told to wait for it.
    EXPECT_EQ(CountOf(ProtocolTexts(), "Výstup by se měl dělat po výpočtu měsíce ukončení."), 1) << month;
  }
}

// ---- whole runs ------------------------------------------------------------------------

using RegZecBuilder = Company;

TEST_F(RegZecBuilder, EveryKindSelectsAndWritesItsNotices) {
  AddSmallCompany(*this, [this](const Person& p) -> master::Type_Kmen_obj& { return Add(p); });
  // (personal number, notice kind) of the notices in file order.
  using Notices = std::vector<std::pair<int, int>>;
  // The lists are exact, both in who is chosen and in the order. Kind 8 equals kind 1 followed by
  // kind 2. Kind 7 keeps the one who stays, with notice kind 0 for the user to decide. The
  // transfer stands among the leavers of kind 2 but not in kind 4.
  const std::map<int, Notices> expected = {
      {1, {{1, 1}}},
      {2, {{2, 2}, {4, 2}}},
      {3, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {4, {{2, 2}}},
      {5, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {6, {{1, 4}, {2, 4}, {3, 4}, {4, 4}}},
      {7, {{1, 1}, {2, 2}, {3, 0}, {4, 2}}},
      {8, {{1, 1}, {2, 2}, {4, 2}}},
      {9, {{4, 5}}},
      {10, {{1, 8}, {2, 8}, {3, 8}, {4, 8}, {5, 8}}},
      {11, {{1, 6}, {2, 6}, {3, 6}, {4, 6}}},
      {12, {{1, 7}, {2, 7}, {3, 7}, {4, 7}}},
      {13, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {14, {{1, 9}, {5, 9}}},
      {15, {{5, 10}}},
  };
  for (const auto& [kind, notices] : expected) {
    // Kind 9 asks whether one variable symbol is to serve for all and then for the symbol. The
    // answers have to be queued before the run, yes first and the text after it.
    if (kind == 9) {
      Host().queue_answer(platform::Answer::Yes);
      Host().queue_text(std::string("0000000042"));
    }
    RegZecBuildInputs in = Inputs();
    RegZecBuildResult result;
    ASSERT_TRUE(BuildRegZecRecords(static_cast<std::uint8_t>(kind), in, result)) << kind;
    // Each kind writes to the same path, so the file has to be read before the next round replaces
    // it.
    const std::vector<TSocPO26Rec> built = Read(in.generated_path);
    Notices got;
    for (const TSocPO26Rec& r : built) got.emplace_back(r.PersonalNumber(), r.Kind());
    EXPECT_EQ(got, notices) << "kind " << kind;
    // Numbering starts at 1 and has no gaps, so a person who was passed over must not use up a
    // number.
    for (std::size_t n = 0; n < built.size(); ++n) EXPECT_EQ(built[n].RecordNumber(), static_cast<int>(n + 1));
    if (kind == 1) {
      ASSERT_EQ(built.size(), 1u);
      EXPECT_EQ(ItemText(built[0], "10053"), Cp("Nástupová"));
      EXPECT_EQ(ItemDate(built[0], "10223"), D(4, 5, 2026));
      EXPECT_EQ(ItemText(built[0], "10239"), "1");
      // The id, 1000 above the personal number, shows that the field was not filled from the
      // personal number.
      EXPECT_EQ(built[0].i32(payrolldata::socpo26::ID_ZAMESTNANCE), 1001);
    }
    if (kind == 2) {
      ASSERT_EQ(built.size(), 2u);
      EXPECT_EQ(ItemDate(built[0], "10224"), D(21, 5, 2026));
      EXPECT_EQ(ItemNumber(built[0], "10380"), 2);   // reason 1
      EXPECT_EQ(ItemNumber(built[0], "10376"), 0);
      EXPECT_EQ(ItemNumber(built[1], "10376"), 0);    // a transfer: no unemployment block
      EXPECT_EQ(ItemNumber(built[1], "10525"), 0);
    }
    if (kind == 9) {
      ASSERT_EQ(built.size(), 1u);
      EXPECT_EQ(ItemText(built[0], "10222"), "0000000042");
      // The date of a transfer goes into 10009 and the exit item stays empty, unlike in an ending.
      EXPECT_TRUE(core::IsEmptyDate(ItemDate(built[0], "10224")));
      EXPECT_EQ(ItemDate(built[0], "10009"), D(21, 5, 2026));
    }
    if (kind == 15) {
      ASSERT_EQ(built.size(), 1u);
      EXPECT_EQ(ItemText(built[0], "10012"), "0f8fad5b-d9cb-469f-a165-70867728950e");
    }
  }
}

// Kind 8: the hires first, then the leavers, in one file; the leaver's
// fill runs twice, so his warnings stand twice.
TEST_F(RegZecBuilder, KindEightWritesBothPassesIntoOneFile) {
  Add({.number = 1, .surname = "Nástupová", .start = D(4, 5, 2026), .entry = D(4, 5, 2026)});
  // Insurer 0 makes every fill of this leaver leave a warning, so the warnings in the protocol
  // count the fills.
  Add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2, .insurer = 0});
  RegZecBuildInputs in = Inputs();
  RegZecBuildResult result;
  ASSERT_TRUE(BuildRegZecRecords(8, in, result));
  const std::vector<TSocPO26Rec> built = Read(in.generated_path);
  ASSERT_EQ(built.size(), 2u);
  EXPECT_EQ(built[0].Kind(), 1);
  EXPECT_EQ(built[1].Kind(), 2);
  EXPECT_EQ(built[1].PersonalNumber(), 2);
  // Two warnings against one written notice: the first call fills his record as well but does not
  // write it.
  EXPECT_EQ(CountOf(result.protocol, "Varování: 2 Odchozí Jan není zadána zdravotní pojišťovna"), 2);
}

TEST_F(RegZecBuilder, AnEditedFileIsKeptUnlessTheUserAsksForANewOne) {
  Add({.number = 3, .surname = "Stálý"});
  RegZecBuildInputs in = Inputs();
  // Neither text is a valid notice file. They serve to show byte for byte whether a file was
  // touched.
  samples::write_file_at(in.generated_path, "generated");
  samples::write_file_at(in.edited_path, "edited by the user");
  const auto read = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  };

  // Refusing counts as success: the run returns true, sets kept_edited and leaves both files as
  // they were.
  Host().queue_answer(platform::Answer::No);
  RegZecBuildResult kept;
  EXPECT_TRUE(BuildRegZecRecords(3, in, kept));
  EXPECT_TRUE(kept.kept_edited);
  EXPECT_EQ(read(in.edited_path), "edited by the user");
  EXPECT_EQ(read(in.generated_path), "generated");
  EXPECT_TRUE(Host().saw("Chcete jej vytvořit znovu?"));
  EXPECT_TRUE(Host().saw("V tomto případě tedy zobrazujeme vámi poeditovaný soubor"));

  Host().queue_answer(platform::Answer::Yes);
  RegZecBuildResult rebuilt;
  EXPECT_TRUE(BuildRegZecRecords(3, in, rebuilt));
  EXPECT_FALSE(rebuilt.kept_edited);
  // A rebuild has to remove the edited file, or the next run would again find it and ask.
  EXPECT_FALSE(std::filesystem::exists(in.edited_path));
  EXPECT_EQ(Read(in.generated_path).size(), 1u);
}

TEST_F(RegZecBuilder, JanuaryReadsLastYearsDecember) {
  const struct {
    int kind, month;
    bool state_out, last_year;
    int year, sheet_month;
    bool warned, processing_too;
  } plans[] = {
      {2, 1, false, true, 2025, 12, false, false},
      {2, 1, false, false, 0, 0, true, false},
      {1, 1, false, false, 0, 0, false, false},  // a hire in January needs no sheets of last year
      {3, 1, true, true, 0, 0, false, true},
      {2, 5, false, false, 2026, 4, false, false},
      {2, 5, true, true, 2026, 4, false, true},
  };
  for (const auto& c : plans) {
    // Each row is judged from the plan alone; no wage file is opened.
    const WageSheetPlan plan = PlanWageSheets(c.kind, {2026, c.month, c.state_out}, true, c.last_year);
    EXPECT_EQ(plan.year, c.year) << c.kind << "/" << c.month;
    EXPECT_EQ(plan.month, c.sheet_month) << c.kind << "/" << c.month;
    EXPECT_EQ(plan.last_year_missing, c.warned) << c.kind << "/" << c.month;
    EXPECT_EQ(plan.processing_month_too, c.processing_too) << c.kind << "/" << c.month;
  }

  // A January run without last year's wage file warns and goes on.
  period_.month = 1;
  Add({.number = 2, .surname = "Odchozí", .end = D(21, 1, 2026), .actual_exit = D(20, 1, 2026), .status = 20,
       .reason = 1, .exit_mark = 2});
  // Called after the month was changed to January, because Inputs copies the period.
  RegZecBuildInputs in = Inputs();
  in.today = D(31, 1, 2026);
  in.last_year_wage_file = false;
  std::vector<WageSheetPlan> loaded;
  // Collects the plans the run asks for. The list is captured by reference and has to outlive the
  // run.
  in.load_wage_sheets = [&loaded](const WageSheetPlan& p) { loaded.push_back(p); };
  RegZecBuildResult result;
  ASSERT_TRUE(BuildRegZecRecords(2, in, result));
  EXPECT_EQ(CountOf(result.protocol, kNoLastYearWageFile), 1);
  // The loading step is still called once although last year's file is missing, and the leaver
  // still gets his notice.
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(Read(in.generated_path).size(), 1u);

  // The same run without the missing-file setting, to show that the warning depends on it and not
  // on January.
  RegZecBuildInputs with = Inputs();
  with.today = D(31, 1, 2026);
  RegZecBuildResult quiet;
  ASSERT_TRUE(BuildRegZecRecords(2, with, quiet));
  EXPECT_EQ(CountOf(quiet.protocol, kNoLastYearWageFile), 0);
}

TEST_F(RegZecBuilder, SeveranceParametersAreAskedForOnlyWhereEndingsCount) {
  // The one employee is staying, so the warning depends on the kind of run and the parameters, not
  // on whether anyone leaves.
  Add({.number = 3, .surname = "Stálý"});
  for (int kind : {1, 2, 3, 5, 14, 15}) {
    RegZecBuildInputs in = Inputs();
    // One empty parameter of the three is enough; P318 and P320 stay filled.
    in.company.severance.p319 = 0;
    RegZecBuildResult result;
    ASSERT_TRUE(BuildRegZecRecords(static_cast<std::uint8_t>(kind), in, result));
    // Exactly one line is accepted, so a warning repeated for each employee would fail for kinds 2
    // and 5.
    const bool warned = CountOf(result.protocol, "není vyplněna sekce Odstupné") == 1;
    EXPECT_EQ(warned, kind != 1 && kind != 3 && kind != 14 && kind != 15) << kind;
  }
}

// A leaver whose average net earnings come out negative: the run tells
// the three lines and the notice keeps the figure for the user to edit.
TEST_F(RegZecBuilder, ANegativeAverageIsToldAndKept) {
  // The stored average of 10000 hundredths is 100.00, and the working time of 200 is a twentieth
  // of the 4000 Add sets beside it. Together with health_mode 2 this brings the computed net
  // average below zero.
  Add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2, .average = 10000, .weekly = 200, .health_mode = 2});
  RegZecBuildInputs in = Inputs();
  RegZecBuildResult result;
  ASSERT_TRUE(BuildRegZecRecords(2, in, result));
  const std::vector<TSocPO26Rec> built = Read(in.generated_path);
  ASSERT_EQ(built.size(), 1u);
  // Just the sign is checked, so the exact figure may change with the rates of the computation.
  EXPECT_LT(ItemNumber(built[0], "10377"), 0);
  EXPECT_EQ(CountOf(result.protocol, "Zaměstnanec 2 - "), 1);
  // The fragment ends with the minus sign, so it matches a negative figure and no other.
  EXPECT_EQ(CountOf(result.protocol, " a průměrný čistý výdělek: -"), 1);
  EXPECT_EQ(CountOf(result.protocol, reports::insuranceperiods::kAverageUnknownText), 1);
}

// A transfer whose user declines one variable symbol for all: the symbol
// stays empty and he is told where to set it.
TEST_F(RegZecBuilder, ATransferWithoutANewVariableSymbol) {
  Add({.number = 4, .surname = "Převedený", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 16, .exit_mark = 2});
  Host().queue_answer(platform::Answer::No);
  RegZecBuildInputs in = Inputs();
  RegZecBuildResult result;
  ASSERT_TRUE(BuildRegZecRecords(9, in, result));
  const std::vector<TSocPO26Rec> built = Read(in.generated_path);
  ASSERT_EQ(built.size(), 1u);
  // The notice is written all the same, with the symbol left for the user to fill in.
  EXPECT_EQ(ItemText(built[0], "10222"), "");
  EXPECT_TRUE(Host().saw("Nastav převodový variabilní symbol"));
  // After a No the run must not go on to ask for the symbol itself.
  EXPECT_TRUE(Host().text_requests().empty());

  // Without anybody to transfer nothing is asked.
  people_.clear();
  Add({.number = 3, .surname = "Stálý"});
  // The host still holds the entries of the first run, so the number before and after is compared
  // instead of expecting none.
  const std::size_t asked = Host().entries().size();
  // Fresh inputs are needed, because the earlier ones point to employees that were destroyed.
  RegZecBuildInputs none = Inputs();
  RegZecBuildResult empty;
  ASSERT_TRUE(BuildRegZecRecords(9, none, empty));
  EXPECT_EQ(Host().entries().size(), asked);
  EXPECT_TRUE(Read(none.generated_path).empty());
}

// A file that cannot be replaced leaves the old one as it was and the run
// says so; nothing is reported as built.
TEST_F(RegZecBuilder, AFailedWriteKeepsTheOldFile) {
  Add({.number = 3, .surname = "Stálý"});
  RegZecBuildInputs in = Inputs();
  const std::string target = dir_.write_file("elsewhere.DTA", "old notices");
  // The path of the notices leads to a file elsewhere. The run must refuse it; writing through the
  // link would destroy the text in the target.
  std::filesystem::create_symlink(target, in.generated_path);
  RegZecBuildResult result;
  EXPECT_FALSE(BuildRegZecRecords(3, in, result));
  EXPECT_TRUE(Host().saw("Nepodařilo se uložit jmenovku souboru:"));
  // Reads the target under its own name and not through the link, so the check holds whatever
  // happened to the link.
  std::ifstream f(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "old notices");
}

TEST(RegZecParameters, DefaultsAndTheHeaderRecord) {
  // P060 holds just a blank, which has to count as not filled in; P061 has a value the defaults
  // must leave alone.
  std::map<std::string, std::string> values = {{"P060", " "}, {"P061", "SK"}, {"p050", "Kovra a.s."},
                                               {"p052", "Praha"}, {"P323", "CZ"}};
  // Both calls work on the map above. Reading a key that is not there creates it with an empty
  // text, so missing parameters look like empty ones.
  const ParameterAccess access{[&](const char* k) { return values[k]; },
                               [&](const char* k, const std::string& v) { values[k] = v; }};
  EXPECT_TRUE(ApplyRegistrationDefaults(access));
  EXPECT_EQ(values["P060"], "CZ");
  EXPECT_EQ(values["P061"], "SK");
  // The result tells whether something was changed. The second call finds P060 filled and has
  // nothing left to do.
  EXPECT_FALSE(ApplyRegistrationDefaults(access));

  values["p051"] = " - pobočka";
  values["P059"] = "712";
  values["P002"] = "27654321";
  values["P088"] = "0000000001";
  const payrolldata::TParSocPO26Rec header = RegZecHeader(CompanyOf(access));
  EXPECT_EQ(header.OfficeNumber(), 712);
  EXPECT_EQ(header.i32(payrolldata::parsocpo26::VARIABILNI_SYMBOL_CISLO), 27654321);
  // The two parts of the name are trimmed before they are joined, so the blank at the start of " -
  // pobočka" is lost and no blank stands before the dash.
  EXPECT_EQ(header.text(payrolldata::parsocpo26::NAZEV_ZAMESTNAVATELE), Cp("Kovra a.s.- pobočka"));
  EXPECT_EQ(header.text(payrolldata::parsocpo26::SIDLO_OBEC), "Praha");
  EXPECT_EQ(header.text(payrolldata::parsocpo26::SIDLO_STAT), "CZ");
  EXPECT_EQ(header.VariableSymbol(), "0000000001");
}

}  // namespace
}  // namespace pel::filings::regbuilder

namespace pel::filings::regbuilder {
namespace {

// The run of the current period over the sample company's files: the
// parameters' defaults are written back, the header carries the company,
// every candidate employee gets a notice of kind 1.
TEST(RegZecPeriodRun, BuildsFromTheCompanysFiles) {
  // This run takes its paths and parameters from the start parameters instead of from Inputs, so a
  // whole company has to be laid out on disk first.
  testsupport::regsheets::LaidOutMay laid_out;
  params::ResetCompanyParams();
  const std::string path = base::StartParams().GetPrh26FilePath(3);
  ASSERT_TRUE(BuildRegZecRecords(3)) << static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts();
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
  // At least the header slot has to be there; without this the subtraction below would wrap round
  // for an empty file.
  ASSERT_GE(bytes.size(), slot);
  EXPECT_EQ(bytes.size() % slot, 0u);
  const std::size_t notices = bytes.size() / slot - 1;
  EXPECT_GE(notices, 1u);
  // An upper bound and not a fixed number, since not every employee of the sample has to be a
  // candidate.
  EXPECT_LE(notices, laid_out.company.employees().size());
  TSocPO26Rec first;
  testsupport::SocPO26FromFileRecord(
      std::span<const std::uint8_t, payrolldata::kSocPO26FileRecordLength>(bytes.data() + slot, slot), first, 1,
      payrolldata::TSocPO26Company{});
  EXPECT_EQ(first.Kind(), 1);
  EXPECT_NE(first.PersonalNumber(), 0);
  EXPECT_EQ(ItemText(first, "10083"), "CZ");  // "--" in the master: no state given
  // The header is slot 0, the one that Read skips in the tests above.
  const payrolldata::TParSocPO26Rec header = testsupport::ParSocPO26FromFile(
      *reinterpret_cast<const payrolldata::TParSocPO26Rec*>(bytes.data()), payrolldata::TSocPO26Company{});
  EXPECT_EQ(header.i32(payrolldata::parsocpo26::VARIABILNI_SYMBOL_CISLO), 12345678);
  EXPECT_EQ(header.text(payrolldata::parsocpo26::SIDLO_STAT), "CZ");
  // The defaults went back into the parameter file (the employer's states
  // are kept as Q023 and Q024); the record-sheet name came from the company.
  std::unique_ptr<params::TParam> p = params::TParam::Open(base::StartParams().GetParamFilePath());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(core::TrimSpaces(p->ItemText("Q023")), "CZ");
  EXPECT_EQ(core::TrimSpaces(p->ItemText("Q024")), "CZ");
  EXPECT_EQ(core::TrimSpaces(p->ItemText("p050")), core::TrimSpaces(p->ItemText("P001")));

  // The one-time flag has no place in the file, so the fill runs again on
  // the next build: what the user typed into the record-sheet data stays.
  ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
  ASSERT_TRUE(p->SetItemByKey("p050", "Vlastní název"));
  ASSERT_TRUE(p->WriteRecord(true));
  // Closes the file before the run opens it again; the reset below then makes the run read the new
  // name.
  p.reset();
  params::ResetCompanyParams();
  ASSERT_TRUE(BuildRegZecRecords(3));
  p = params::TParam::Open(base::StartParams().GetParamFilePath());
  EXPECT_EQ(core::TrimSpaces(p->ItemText("p050")), "Vlastní název");
  params::ResetCompanyParams();
  // There is no fixture here to clean up, so the test frees the definitions itself.
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::regbuilder

namespace pel::filings::regbuilder {
namespace {

// A leaver's deregistration notice built in state OUT carries the
// termination amount of the processing month's computed wage sheet, in the
// item its end reason gives.
TEST(RegZecPeriodRun, LeaversNoticeCarriesTheMonthsTerminationAmount) {
  namespace km = master::kmen;
  testsupport::regsheets::LaidOutMay laid_out;
  const base::TParamSpust_obj& sp = base::StartParams();
  // The employee id; his personal number is 3, which is why the check below subtracts 100.
  constexpr std::int32_t kLeaver = 103;  // leaves on the 15th of May
  const int severance = payrolldata::WageItemNumberOfAlias("M_Odstupne");
  const int allowance = payrolldata::WageItemNumberOfAlias("Odchodne10");
  // An alias that is not found would leave no usable item number for the sheets, so the test stops
  // here.
  ASSERT_GT(severance, 0);
  ASSERT_GT(allowance, 0);
  // April's sheet holds other amounts: only the processing month counts.
  testsupport::regsheets::WriteWageSheets(sp.GetWageListFilePath(false), sp.GetMasterFilePath(), 5,
                                          {{kLeaver,
                                            {{5, 1, severance, 108000},
                                             {5, 1, allowance, 36000},
                                             {4, 1, severance, 999},
                                             {4, 1, allowance, 999}}}});
  {
    // The month is computed: the period stands in state OUT.
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
    // Setting the day of the computation is what moves the period to OUT; without it the amounts
    // of May would not count as computed.
    ASSERT_TRUE(p->SetItemByKey("P023", "20260531"));  // the day of the computation
    ASSERT_TRUE(p->WriteRecord(true));
  }
  std::filesystem::create_directories(std::filesystem::path(sp.GetWageListArchiveFilePath(true)).parent_path());
  // Creates the archive with a label and no sheets, so that the run finds the file but nothing in
  // it.
  ASSERT_TRUE(payrolldata::TMzlPolStream::CreateForUpdate(sp.GetWageListArchiveFilePath(true), 1)
                  ->WriteFileLabel('L', false));

  struct Case {
    std::uint8_t end_reason;
    std::int64_t compensation, severance_pay, leaving_allowance;  // 10530, 10531, 10532
  };
  // The sheet holds both amounts in every case, and the end reason picks one: 3 puts the severance
  // into 10531, 17 puts the same 108000 into 10530, and 1 puts the allowance into 10532. The two
  // other items have to be 0.
  for (const Case& c : {Case{3, 0, 108000, 0}, Case{17, 108000, 0, 0}, Case{1, 0, 0, 36000}}) {
    testsupport::regsheets::EditMasterRecords(sp.GetMasterFilePath(), 5, [&](master::Type_Kmen_obj& k) {
      // The callback is called for other employees too; leaving them alone keeps the leaver the
      // one person in the file.
      if (k.EmployeeId() != kLeaver) return;
      k.m().set_u8(km::DUVVYSTUPU, c.end_reason);
      k.m().set_u8(km::VYSTMES, 2);  // his exit month is computed
    });
    // Each round starts from the parameters on disk, not from those the last run left in memory.
    params::ResetCompanyParams();
    ASSERT_TRUE(BuildRegZecRecords(2)) << static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts();
    std::ifstream f(sp.GetPrh26FilePath(2), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    const std::size_t slot = static_cast<std::size_t>(payrolldata::kSocPO26FileRecordLength);
    // The header and one notice, two slots. More would mean that somebody besides the leaver was
    // chosen.
    ASSERT_EQ(bytes.size(), 2 * slot) << "one notice, the leaver's; end reason " << int{c.end_reason};
    TSocPO26Rec notice;
    testsupport::SocPO26FromFileRecord(
        std::span<const std::uint8_t, payrolldata::kSocPO26FileRecordLength>(bytes.data() + slot, slot), notice, 1,
        payrolldata::TSocPO26Company{});
    EXPECT_EQ(notice.PersonalNumber(), kLeaver - 100);
    EXPECT_EQ(ItemNumber(notice, "10530"), c.compensation) << int{c.end_reason};
    EXPECT_EQ(ItemNumber(notice, "10531"), c.severance_pay) << int{c.end_reason};
    EXPECT_EQ(ItemNumber(notice, "10532"), c.leaving_allowance) << int{c.end_reason};
  }
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::regbuilder
