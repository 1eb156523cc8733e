// The record sheets built from a small company made in memory: the texts,
// the selections of the modes, the period rows of the year (periods,
// excluded days, bases and the three row kinds), a whole run read back
// from the file it wrote, the runs that must leave the files alone, and
// the month's periods that the employer report reads from the row table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/text/S_STR.h"
#include "filings/eldp/creation/EldpCreation.h"
#include "filings/eldp/creation/EldpMonthPeriods.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::eldpcreation {
namespace {

namespace km = master::kmen;
using payrolldata::Type_EvList_obj;

// Employees are made in memory and pushed through the sheet builders, and the results are compared
// as short texts. A Person with its defaults is one active employee with all twelve months marked.
// EldpCompany::Add turns it into a master record that the fixture owns, and the tests hand that
// record to SelectedForMode, BuildYearSheet or BuildMonthSheet, or the whole company to
// CreateEldpSheets. Year sheets are read back through T and Rows, month results from the shared
// EldpRowTable, which keeps its content from one call to the next. Answers to dialogs have to be
// queued before the run that asks.
struct Person {
  int number = 1;
  std::string surname = "NOVÁKOVÁ";
  std::string first_name = "jana marie";
  int status = 0;          // PRACSTAV
  int kind = 1;            // PRACPOMER
  int special = 0;         // SPECPRACPOM
  int pensioner = 0;       // DUCHODCE
  int reason = 0;          // DUVVYSTUPU
  int sent_month = 0;      // MESODESLANIEL
  // One character per month, January first. A shorter text leaves the remaining months blank, so
  // "XXXX" marks January to April and "" marks none.
  const char* marks = "XXXXXXXXXXXX";
  std::int32_t base = 0;
  int insured_days = 0, excluded = 0, excluded_more = 0;
  std::int32_t after_leaving = 0;
  int after_entitlement = 0, sick_after = 0, unpaid_after = 0;
  std::map<std::string, std::string> items;  // further master items by key ("Y3abc" …)
};

// Holds what a test needs around an employee: the DFD files loaded for its lifetime, a recording
// dialog host and a temporary directory. Suites that need nothing more are aliases of this class,
// so they differ just in the name under which the tests run.
class EldpCompany : public ::testing::Test {
 protected:
  EldpCompany() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~EldpCompany() override { records::FreeDfdFiles(); }
  // The cast holds because host_ was given a RecordingDialogHost in the constructor. Installing
  // another kind of host during a test would break it.
  platform::RecordingDialogHost& Host() {
    return static_cast<platform::RecordingDialogHost&>(platform::dialog_host());
  }

  // Returns a reference to an object on the heap, so it stays valid when a later Add makes people_
  // grow. The fixture owns the record until the test ends.
  master::Type_Kmen_obj& Add(const Person& p) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    // The fields are filled in a local image, and the employee sees them when SetRecord takes it
    // below.
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    f.set_i32(km::ID_ZAM, 1000 + p.number);
    f.set_i32(km::OSCIS, p.number);
    f.set_i32(km::UTVAR, 7);
    f.set_text(km::PRIJMENI, p.surname);
    f.set_text(km::KRESTNI, p.first_name);
    f.set_text(km::RODNECIS1, "856121");
    f.set_text(km::RODNECIS2, " 123");
    f.set_text(km::ADRESAOBEC, "Hradec Králové");
    f.set_text(km::ADRESAULICE, "Čelakovského");
    f.set_text(km::ADRESACISLO, "12");
    f.set_text(km::ADRESAPSC, "50002");
    f.set_text(km::ADRESASTAT, "CZ");
    f.set_u8(km::PRACSTAV, static_cast<std::uint8_t>(p.status));
    f.set_u8(km::PRACPOMER, static_cast<std::uint8_t>(p.kind));
    f.set_u8(km::SPECPRACPOM, static_cast<std::uint8_t>(p.special));
    f.set_u8(km::DUCHODCE, static_cast<std::uint8_t>(p.pensioner));
    f.set_u8(km::DUVVYSTUPU, static_cast<std::uint8_t>(p.reason));
    f.set_u8(km::MESODESLANIEL, static_cast<std::uint8_t>(p.sent_month));
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_i32(km::MZDPRODUCHOD, p.base);
    f.set_i16(km::KDNYPOJISTENI, static_cast<std::int16_t>(p.insured_days));
    f.set_i16(km::KDNYVYLOUCDOBY, static_cast<std::int16_t>(p.excluded));
    f.set_u8(km::KDNYVYLOUCDOBYMD, static_cast<std::uint8_t>(p.excluded_more));
    f.set_i32(km::MZDPOSKONCENIPP, p.after_leaving);
    f.set_i16(km::KDNYPOJPONAROKU, static_cast<std::int16_t>(p.after_entitlement));
    f.set_i16(km::KDNYNEMPONAROKU, static_cast<std::int16_t>(p.sick_after));
    f.set_i16(km::KDNYNEPLPONAROKU, static_cast<std::int16_t>(p.unpaid_after));
    // The text counts months from 0 and the field from 1, so p.marks[0] goes to element 1. Months
    // past the end of the text are set to a blank explicitly and never read beyond its terminator.
    for (int j = 0; j < 12; ++j) {
      const bool within = j < static_cast<int>(std::char_traits<char>::length(p.marks));
      f.set_ch(km::ROCNIUCASTDP, within ? p.marks[j] : ' ', j + 1);
    }
    k->SetRecord(image, false);
    // The further items go in after SetRecord, since they change the record the object already
    // holds. A key that is refused fails the test with its name but lets the loop go on.
    for (const auto& [key, text] : p.items) EXPECT_TRUE(k->SetItemByKey(key, text)) << key;
    people_.push_back(std::move(k));
    return *people_.back();
  }

  // The year is fixed at 2026 and today lies in the next January, so the expected dates do not
  // depend on the clock. The default is December in state OUT; a test of another month or of state
  // IN passes both values. The activity is the constant '1', and the period codes the tests expect
  // begin with it, as in "1++".
  static EldpSheetContext Context(int month = 12, bool out = true) {
    EldpSheetContext c;
    c.period = {2026, month, out};
    c.today = core::PackDate(15, 1, 2027);
    c.activity = [](master::Type_Kmen_obj&) { return '1'; };
    return c;
  }

  samples::TempDir dir_;
  platform::ScopedDialogHost host_;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> people_;
};

// Trimming removes the blank that FormatDayMonth puts before a one-digit day, so the year's rows
// are expected as "1. 1." and not " 1. 1.".
std::string T(Type_EvList_obj& r, const std::string& key) { return core::TrimSpaces(r.ItemText(key)); }

// The rows of a sheet as one text per row: code, from, to, days, base,
// excluded, deducted, small-scope flag and the thirteen month flags.
std::vector<std::string> Rows(Type_EvList_obj& r) {
  std::vector<std::string> out;
  for (int n = 1; n <= 3; ++n) {
    const std::string k = std::to_string(n);
    // A row without a code is left out, not returned as an empty text. A companion half without
    // periods therefore gives an empty vector, and a wrong number of rows shows as a different
    // length.
    if (T(r, "B19_" + k).empty()) continue;
    std::string flags;
    // The key joins the row number and the month number: January of row 1 is "B3121" and December
    // of row 2 is "B3232". Number 33 is the thirteenth flag, the one for the whole year.
    for (int m = 21; m <= 33; ++m) {
      const std::string f = T(r, "B3" + k + std::to_string(m));
      // A flag that was not set becomes a dot, so the text keeps its thirteen places and a missing
      // flag cannot shift the ones after it. An income row, which has no months, reads as thirteen
      // dots.
      flags += f.empty() || f[0] == '\0' ? "." : f;
    }
    out.push_back(T(r, "B19_" + k) + "|" + T(r, "B20_" + k) + "|" + T(r, "B21_" + k) + "|" + T(r, "B22_" + k) + "|" +
                  T(r, "B24_" + k) + "|" + T(r, "B25_" + k) + "|" + T(r, "B26_" + k) + "|" + T(r, "B30_" + k) + "|" +
                  flags);
  }
  return out;
}

// ---- texts -----------------------------------------------------------------------------

TEST(EldpTexts, NameCaseAndDayMonth) {
  // With `each` true, every word gets a capital and the rest goes to lower case. Only a blank
  // starts a new word here: the part after a hyphen stays lower, as in "Černá-žlutá". With `each`
  // false the text is just trimmed and its letters are kept.
  const struct {
    const char* in;
    bool each;
    const char* out;
  } names[] = {{"  NOVÁKOVÁ  ", true, "Nováková"},
               {"jana marie", true, "Jana Marie"},
               {"ČERNÁ-ŽLUTÁ", true, "Černá-žlutá"},
               {" von BRAUN ", false, "von BRAUN"},
               {"", true, ""}};
  for (const auto& c : names) EXPECT_EQ(NameCase(c.in, c.each), c.out) << c.in;
  // Day and month are both padded with a blank to two places, so the text has six characters
  // whatever the date.
  EXPECT_EQ(FormatDayMonth(core::PackDate(1, 1, 2026)), " 1. 1.");
  EXPECT_EQ(FormatDayMonth(core::PackDate(31, 12, 2026)), "31.12.");
  EXPECT_EQ(FormatDayMonth(core::PackDate(5, 10, 2026)), " 5.10.");
}

// ---- selections ------------------------------------------------------------------------

using EldpSelections = EldpCompany;

// Each case is one employee asked about in all the modes, so a change to one mode's rule shows
// beside the modes that must not move.
TEST_F(EldpSelections, ModesTakeTheirEmployees) {
  struct Case {
    const char* name;
    Person p;
    bool cancelled;
    bool expected[5];  // modes 1 to 5
  };
  // Mode 1 wants a leaver with Y10g equal to 2, while mode 4 takes leavers with or without it.
  // Status 8 drops out of mode 2 but stays in modes 3 and 5. Kind 6, and kind 4 with Y3e equal to
  // 6, remain in mode 3 alone of these five; kind 4 with another Y3e is treated like an ordinary
  // employee. The cancelled employee has the same data as the flagged leaver, so the flag alone
  // explains the difference.
  const Case cases[] = {
      {"active", {.status = 0, .items = {}}, false, {false, true, true, false, true}},
      {"status 10", {.status = 10, .items = {}}, false, {false, true, true, false, true}},
      {"status 8", {.status = 8, .items = {}}, false, {false, false, true, false, true}},
      {"left, flagged", {.status = 20, .items = {{"Y10g", "2"}}}, false, {true, false, true, true, true}},
      {"left, not flagged", {.status = 27, .items = {}}, false, {false, false, true, true, true}},
      {"kind 6 excluded", {.status = 20, .kind = 6, .items = {{"Y10g", "2"}}}, false,
       {false, false, true, false, false}},
      {"kind 4 with 3e 6 excluded", {.kind = 4, .items = {{"Y3e", "6"}}}, false, {false, false, true, false, false}},
      {"kind 4 otherwise", {.kind = 4, .items = {{"Y3e", "1"}}}, false, {false, true, true, false, true}},
      {"cancelled", {.status = 20, .items = {{"Y10g", "2"}}}, true, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::Type_Kmen_obj& k = Add(c.p);
    // The cancel flag is set by its own call and not through the items. The assertion ends the
    // test if that fails, because the expectations below would then describe another employee.
    if (c.cancelled) {
      ASSERT_TRUE(k.SetCancelFlag(1));
    }
    for (int mode = 1; mode <= 5; ++mode)
      EXPECT_EQ(SelectedForMode(mode, k), c.expected[mode - 1]) << "mode " << mode;
    // Mode 6 accepts every employee of the table, the cancelled one too.
    EXPECT_TRUE(SelectedForMode(6, k));
  }
}

// ---- the year's rows -------------------------------------------------------------------

using EldpYearRows = EldpCompany;

// Each case compares the complete row texts, so an extra row, a wrong order or a stray month flag
// fails as well as a wrong amount.
TEST_F(EldpYearRows, PeriodsExcludedDaysBasesAndTheThreeRowKinds) {
  struct Case {
    const char* name;
    Person p;
    int month;
    // False stands for state IN. The case with May and IN expects the row to end on 30. 4., so the
    // processing month itself is not counted yet.
    bool out;
    std::vector<std::string> rows;
    // Sums over the rows of the sheet. With positive income after leaving they are 480000 + 9000 =
    // 489000, although the two amounts stand in separate rows.
    std::int32_t total_base, total_excluded, total_deducted;
  };
  // Excluded days add up from two fields, 3 + 2 = 5. A date of leaving is the first day outside:
  // 01.07.2026 ends the row on 30. 6. A sheet sent for month 6 starts the next one on 1. 7. An
  // entitlement on 1 July splits the year: the second row has 184 - 4 - 2 = 178 days, 4 excluded,
  // 6 deducted and the whole base, while the first has base 0. Income of -8000 after leaving gives
  // 480000 - 8000 = 472000 in the same row, but +9000 makes a "1P+" row without dates.
  const Case cases[] = {
      {"whole year: only the whole-year flag",
       {.base = 480000, .insured_days = 365, .excluded = 3, .excluded_more = 2, .items = {{"Y3abc", "01.03.2015"}}},
       12, true, {"1++|1. 1.|31.12.|365|480000|5|0|N|NNNNNNNNNNNNA"}, 480000, 5, 0},
      {"start in the year, marks of the months",
       {.marks = "  XXXXXXXXXX", .base = 300000, .insured_days = 306, .items = {{"Y3abc", "01.03.2026"}}},
       12, true, {"1++|1. 3.|31.12.|306|300000|0|0|N|NNAAAAAAAAAAN"}, 300000, 0, 0},
      {"state IN ends before the processing month",
       {.marks = "XXXX", .base = 100000, .insured_days = 120, .items = {{"Y3abc", "01.03.2015"}}},
       5, false, {"1++|1. 1.|30. 4.|120|100000|0|0|N|AAAANNNNNNNNN"}, 100000, 0, 0},
      {"left: the row ends on the last day",
       {.status = 20, .marks = "XXXXXX", .base = 200000, .insured_days = 181,
        .items = {{"Y3abc", "01.03.2015"}, {"Y10abc", "01.07.2026"}}},
       12, true, {"1++|1. 1.|30. 6.|181|200000|0|0|N|AAAAAANNNNNNN"}, 200000, 0, 0},
      {"entitlement in the year splits the year",
       {.marks = "XXXXXXXXXXXX", .base = 500000, .insured_days = 181, .after_entitlement = 184, .sick_after = 4,
        .unpaid_after = 2, .items = {{"Y3abc", "01.03.2015"}, {"Y63abc", "01.07.2026"}}},
       12, true,
       {"1++|1. 1.|30. 6.|181|0|0|0|N|AAAAAANNNNNNN", "1D+|1. 7.|31.12.|178|500000|4|6|N|NNNNNNAAAAAAN"}, 500000, 4,
       6},
      {"negative income after leaving lowers the base",
       {.base = 480000, .insured_days = 365, .after_leaving = -8000, .items = {{"Y3abc", "01.03.2015"}}},
       12, true, {"1++|1. 1.|31.12.|365|472000|0|0|N|NNNNNNNNNNNNA"}, 472000, 0, 0},
      {"positive income after leaving is its own row",
       {.special = 3, .base = 480000, .insured_days = 365, .after_leaving = 9000,
        .items = {{"Y3abc", "01.03.2015"}}},
       12, true, {"1++|1. 1.|31.12.|365|480000|0|0|A|NNNNNNNNNNNNA", "1P+|||0|9000|0|0|A|............."}, 489000, 0,
       0},
      {"income after leaving alone",
       {.status = 20, .marks = "", .after_leaving = 12000,
        .items = {{"Y3abc", "01.03.2015"}, {"Y10abc", "01.01.2026"}}},
       12, true, {"1P+|||0|12000|0|0|N|............."}, 12000, 0, 0},
      {"a sent sheet moves the start",
       {.sent_month = 6, .base = 250000, .insured_days = 184, .items = {{"Y3abc", "01.03.2015"}}},
       12, true, {"1++|1. 7.|31.12.|184|250000|0|0|N|NNNNNNAAAAAAN"}, 250000, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::Type_Kmen_obj& k = Add(c.p);
    // New halves for each case, so no value of the case before can satisfy an expectation.
    Type_EvList_obj first, second;
    ASSERT_TRUE(BuildYearSheet(k, Context(c.month, c.out), first, second));
    EXPECT_EQ(Rows(first), c.rows);
    EXPECT_EQ(first.ItemInteger("EL217"), c.total_base);
    EXPECT_EQ(first.ItemInteger("EL216"), c.total_excluded);
    EXPECT_EQ(first.ItemInteger("EL218"), c.total_deducted);
    // The two halves of a sheet share the owner and differ in the order number, 1 and 2. Code that
    // reads or pairs the halves later depends on both numbers.
    EXPECT_EQ(first.OrderNumber(), 1);
    EXPECT_EQ(second.OrderNumber(), 2);
    EXPECT_EQ(second.OwnerNumber(), first.OwnerNumber());
    // Three rows fit in the first half and no case here needs more, so the companion must come out
    // without periods.
    EXPECT_TRUE(Rows(second).empty());
  }
}

// Follows single values from the master record to the sheet: how names, birth number, postal code
// and dates are reshaped, and which leaving data decide the type in EL203.
TEST_F(EldpYearRows, IdentityBlockAndSheetTypes) {
  Person p{.number = 42, .status = 20, .reason = 0, .base = 1, .insured_days = 10,
           .items = {{"Y3abc", "01.03.2015"}, {"Y8abc", "01.05.2016"}, {"Y2abc", "21.11.1985"},
                     {"Y10abc", "11.01.2026"}}};
  master::Type_Kmen_obj& k = Add(p);
  EldpSheetContext ctx = Context();
  // Knows just the code 50002 and answers anything else with an empty text. The callback receives
  // the code as it is in the master record, without the blank that EL212 shows.
  ctx.post_office = [](std::string_view code) { return code == "50002" ? std::string("Hradec Králové 2") : ""; };
  Type_EvList_obj first, second;
  ASSERT_TRUE(BuildYearSheet(k, ctx, first, second));
  EXPECT_EQ(first.OwnerNumber(), 42);
  EXPECT_EQ(first.ItemInteger("EL202"), 2026);
  EXPECT_EQ(first.ItemInteger("EL203"), 2);  // left
  // Joined from "856121" and " 123": the leading blank of the second part has to disappear.
  EXPECT_EQ(T(first, "EL204"), "856121123");
  EXPECT_EQ(T(first, "EL205"), "Nováková");
  EXPECT_EQ(T(first, "EL206"), "Jana Marie");
  EXPECT_EQ(T(first, "EL208"), "Hradec Králové");
  EXPECT_EQ(T(first, "EL212"), "500 02");
  // Expected as five characters, so a longer name is cut and not refused.
  EXPECT_EQ(T(first, "EL211"), "Hrade");
  EXPECT_EQ(T(first, "EL234"), "CZ");
  EXPECT_EQ(T(first, "EL213"), "21.11.1985");
  EXPECT_EQ(T(first, "EL230"), "01.05.2016");  // the later entry differs from the start
  EXPECT_EQ(T(first, "EL231"), "15.01.2027");
  EXPECT_EQ(T(second, "EL205"), "Nováková");  // the companion carries the person too

  // Reason of leaving 12 makes type 3; mode 6 a sheet without periods.
  Person q = p;
  // A new number makes this a different employee; apart from it, just the reason of leaving
  // differs from p, so the change from type 2 to 3 comes from the reason.
  q.number = 43;
  q.reason = 12;
  master::Type_Kmen_obj& k3 = Add(q);
  ASSERT_TRUE(BuildYearSheet(k3, ctx, first, second));
  EXPECT_EQ(first.ItemInteger("EL203"), 3);
  // The same two halves are filled again. They still hold the periods of the build before, so the
  // empty date and the zero base also show that old rows are cleared. The master base is 1, yet
  // mode 6 leaves it out.
  ctx.mode = 6;
  ASSERT_TRUE(BuildYearSheet(k3, ctx, first, second));
  EXPECT_EQ(T(first, "B19_1"), "0");
  EXPECT_EQ(T(first, "B20_1"), "");
  EXPECT_EQ(first.ItemInteger("B24_1"), 0);
}

// Covers the two ends of the rule for making a sheet, then the one data conflict that is reported
// while the sheet is still made.
TEST_F(EldpYearRows, NoSheetWithoutAnyInsuredPeriodAndTheStartRemark) {
  Type_EvList_obj first, second;
  // Status 8 with no marked month and no days: the builder answers false, which here means no
  // sheet and not an error.
  master::Type_Kmen_obj& idle = Add({.status = 8, .marks = "  NN", .items = {{"Y3abc", "01.03.2015"}}});
  EXPECT_FALSE(BuildYearSheet(idle, Context(), first, second));
  // Parental leave (status 3) makes a sheet even without days.
  master::Type_Kmen_obj& parent = Add({.number = 2, .status = 3, .marks = "", .items = {{"Y3abc", "01.03.2015"}}});
  EXPECT_TRUE(BuildYearSheet(parent, Context(), first, second));

  // Participation given from January, registration in March: the data
  // remark, and the start stays the registration date.
  master::Type_Kmen_obj& k = Add({.number = 3, .kind = 2, .base = 1000, .insured_days = 30,
                                  .items = {{"Y3abc", "01.03.2026"}, {"Y62f", "01.03.2026"}}});
  // The remarks are collected through an optional last argument; the other calls in these tests
  // leave it out.
  std::vector<std::string> remarks;
  ASSERT_TRUE(BuildYearSheet(k, Context(), first, second, &remarks));
  ASSERT_EQ(remarks.size(), 1u);
  // The person appears in the remark as written in the master record, "NOVÁKOVÁ jana marie", not
  // in the form NameCase gives to the sheet.
  EXPECT_NE(remarks[0].find("před přihlášením k SP...zkontrolujte si.(os.č.:3 NOVÁKOVÁ jana marie)"),
            std::string::npos)
      << remarks[0];
  // The months are marked from January, yet the row starts in March: the registration date wins
  // over the marks.
  EXPECT_EQ(T(first, "B20_1"), "1. 3.");
  EXPECT_EQ(T(first, "EL230"), "01.03.2026");
}

// ---- the run ---------------------------------------------------------------------------

class EldpRun : public EldpCompany {
 protected:
  // Takes a snapshot of raw pointers to the employees people_ owns. It must be called after the
  // last Add; someone added later is missing until it is called again.
  EldpCreationInputs Inputs() {
    EldpCreationInputs in;
    in.generated_path = dir_.path() + "LZ_ELDP.DTA";
    in.edited_path = dir_.path() + "LZ_ELDPA.DTA";
    in.context = Context();
    for (auto& k : people_) in.employees.push_back(k.get());
    return in;
  }
  // A file that does not exist reads as an empty text, so a comparison with known content also
  // proves that the file is there.
  static std::string Bytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  // Replaces the whole content of an existing file. The temporary stream closes at the end of the
  // statement, so the bytes are on disk before the next line runs.
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Three employees of whom two give a sheet: number 2 has status 8 and no insured month. Only
  // number 3 is a leaver with Y10g equal to 2, the one mode 1 selects.
  void AddCompany() {
    Add({.number = 1, .base = 480000, .insured_days = 365, .items = {{"Y3abc", "01.03.2015"}}});
    Add({.number = 2, .status = 8, .marks = "", .items = {{"Y3abc", "01.03.2015"}}});  // no sheet
    Add({.number = 3, .status = 20, .marks = "XXXXXX", .base = 200000, .insured_days = 181,
         .items = {{"Y3abc", "01.03.2015"}, {"Y10abc", "01.07.2026"}, {"Y10g", "2"}}});
  }
};

TEST_F(EldpRun, WritesEverySheetReadBackThroughTheStream) {
  AddCompany();
  EldpCreationInputs in = Inputs();
  // An edited copy must exist for the run to ask its question, and the answer has to be queued
  // before the run starts.
  Write(in.edited_path, "edited");
  Host().queue_answer(platform::Answer::Yes);  // yes, create anew
  EldpCreationResult result;
  ASSERT_TRUE(CreateEldpSheets(5, in, result)) << Host().texts();
  EXPECT_EQ(result.sheets, 2);
  // After the consent the edited copy is removed, otherwise it would still stand in front of the
  // newly computed sheets.
  EXPECT_FALSE(std::filesystem::exists(in.edited_path));

  auto stream = payrolldata::TEvListStream::CreateForRead(in.generated_path, 0);
  ASSERT_EQ(stream->SheetCount(), 2);
  // Number 2 takes up no place in the file: the sheets follow each other as positions 0 and 1 for
  // owners 1 and 3.
  const int owners[] = {1, 3};
  for (int s = 0; s < 2; ++s) {
    payrolldata::TEvListRecord a{}, b{};
    ASSERT_EQ(stream->ReadSheet(a, b, s), 0);
    Type_EvList_obj first(a), second(b);
    EXPECT_EQ(first.OwnerNumber(), owners[s]);
    EXPECT_EQ(second.OwnerNumber(), owners[s]);
    EXPECT_EQ(second.OrderNumber(), 2);
    EXPECT_EQ(T(first, "B19_1"), "1++");
  }
  // Mode 1 takes only the flagged leaver.
  ASSERT_TRUE(CreateEldpSheets(1, in, result));
  // The same result object is used again, so 1 also shows that the count belongs to this run and
  // is not added to the 2 before. No answer is queued, as the edited copy is already gone.
  EXPECT_EQ(result.sheets, 1);
}

// Three runs in a row on the same two files. Both start with contents that no run could produce,
// so any write would show in the comparison.
TEST_F(EldpRun, RunsThatMustKeepTheFiles) {
  AddCompany();
  EldpCreationInputs in = Inputs();
  Write(in.generated_path, "old sheets");
  Write(in.edited_path, "edited sheets");

  // Declining the question keeps both files.
  Host().queue_answer(platform::Answer::No);
  EldpCreationResult result;
  // Declining is a valid outcome and returns true; kept_edited is what tells the caller that
  // nothing was computed anew.
  EXPECT_TRUE(CreateEldpSheets(5, in, result));
  EXPECT_TRUE(result.kept_edited);
  EXPECT_NE(Host().texts().find("V tomto případě tedy zobrazujeme vámi poeditovaný soubor"), std::string::npos);
  EXPECT_EQ(Bytes(in.generated_path), "old sheets");
  EXPECT_EQ(Bytes(in.edited_path), "edited sheets");

  // A write that fails is reported and leaves both files as they were (the
  // atomic write refuses a target that is a symbolic link).
  const std::string real = dir_.path() + "real.DTA";
  // The old sheets move to another name and the link takes their place, so the run meets a target
  // it cannot replace while the content can still be checked through `real`.
  std::filesystem::rename(in.generated_path, real);
  std::filesystem::create_symlink(real, in.generated_path);
  Host().queue_answer(platform::Answer::Yes);
  // Cleared so that kept_edited from the declined run is not carried into this one.
  result = {};
  EXPECT_FALSE(CreateEldpSheets(5, in, result));
  EXPECT_NE(Host().texts().find("Nepodařilo se vytvořit vše správně"), std::string::npos);
  EXPECT_EQ(Bytes(real), "old sheets");
  EXPECT_EQ(Bytes(in.edited_path), "edited sheets");

  // A sheet the file cannot hold stops the run before anything is written.
  std::filesystem::remove(in.generated_path);
  // Removing the link above leaves its target alone, so the old sheets can return under their own
  // name. With the edited copy removed as well, no question comes up and no answer is queued.
  std::filesystem::rename(real, in.generated_path);
  std::filesystem::remove(in.edited_path);
  // (more sick days after the entitlement than days after it: a negative count)
  Add({.number = 9, .after_entitlement = 1, .sick_after = 3,
       .items = {{"Y3abc", "01.03.2015"}, {"Y63abc", "01.01.2020"}}});
  in = Inputs();
  // The added employee gives 1 - 3 = -2 days. Employees 1 and 3 still have valid sheets, yet the
  // run fails as a whole and the old file stays.
  EXPECT_FALSE(CreateEldpSheets(5, in, result));
  EXPECT_EQ(Bytes(in.generated_path), "old sheets");
}

// A warning about state IN does not stop the run, and a wrong mode is told to the user without
// turning the return value to false.
TEST_F(EldpRun, StateInWarnsAndBadModesOnlyTellTheError) {
  AddCompany();
  EldpCreationInputs in = Inputs();
  in.context = Context(5, false);
  EldpCreationResult result;
  ASSERT_TRUE(CreateEldpSheets(5, in, result));
  EXPECT_NE(Host().texts().find("POZOR! Mzdy jsou ve stavu IN"), std::string::npos);
  // The texts of the host pile up over the loop, so each search includes the mode number to find
  // its own message and not an earlier one.
  for (int mode : {0, 7, 9}) {
    SCOPED_TRACE(mode);
    EXPECT_TRUE(CreateEldpData(mode, nullptr, nullptr));
    EXPECT_NE(Host().texts().find("chybný 2. parametr: " + std::to_string(mode)), std::string::npos);
  }
  // Mode 8 without its two references does nothing.
  EldpRowTable[0].code = "1++";
  EXPECT_TRUE(CreateEldpData(8, nullptr, nullptr));
  // The code planted before the call is still there, so the call returned before it cleared the
  // table.
  EXPECT_EQ(EldpRowTable[0].code, "1++");
}

// A sheet file cut short (a copy broken off, a full disk) is not read as
// fewer sheets: the list says so and loads nothing, so that no save can
// write the shortened list over the file.
TEST_F(EldpRun, ShortSheetFileIsReportedAndKept) {
  // The list's Load is given no path, so the sheets have to be written where the company's
  // parameters point, and both paths of the inputs are replaced by theirs.
  samples::CompanyFixture company{{.company = 3, .month = 12, .state = 2}};
  AddCompany();
  EldpCreationInputs in = Inputs();
  in.generated_path = company.params().GetEldpFilePath();
  in.edited_path = company.params().GetEldpAFilePath();
  EldpCreationResult result;
  ASSERT_TRUE(CreateEldpSheets(5, in, result));
  ASSERT_EQ(result.sheets, 2);
  const std::string whole = Bytes(in.generated_path);
  // Two sheets of 1000 bytes each. The cut at 1500 leaves the first one whole and half of the
  // second, and the list must still refuse both.
  ASSERT_EQ(whole.size(), 2000u);
  const std::string cut = whole.substr(0, 1500);
  Write(in.generated_path, cut);
  // Drops the messages of the creation run, so what the host saw afterwards comes from loading.
  Host().clear();
  payrolldata::TExtObjectListEvList list;
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(Host().saw("nelze přečíst")) << Host().texts();
  EXPECT_EQ(Bytes(in.generated_path), cut);
}

// ---- the month's periods ---------------------------------------------------------------

using EldpMonthRows = EldpCompany;

// Runs for May 2026 and checks the three codes with their dates plus four values of one row,
// chosen by number.
TEST_F(EldpMonthRows, TheRowTableOfTheProcessedMonth) {
  struct Case {
    const char* name;
    Person p;
    // Days by their number, for the whole month and for the part after the entitlement. A number
    // that is not listed counts as 0.
    std::map<int, std::int32_t> kd, pd;
    std::int32_t base;
    bool selected;
    // code, from, to of the three rows; values 3, 4, 5, 15 of one row.
    std::vector<std::string> rows;
    int row;
    std::array<std::int32_t, 4> values;
  };
  // Without an entitlement ahead, value 5 is the days 29 alone; with one ahead the days 1 join
  // them, 10 + 2 = 12. Once it is reached, row 2 gets 31 - 3 - 1 = 27 days and the base, and row 1
  // keeps neither, its end on 30. 4. lying before its start on 1. 5. Pensioner 4 loses code, dates
  // and base but still counts as selected, while kind 6 is rejected and leaves three empty rows.
  const Case cases[] = {
      {"insured all month",
       {.items = {{"Y3abc", "01.03.2015"}}},
       {{45, 31}, {30, 1}, {46, 2}, {29, 3}, {43, 5}},
       {},
       40000, true,
       {"1++| 1. 5.|31. 5.", "###|0|0", "###|0|0"}, 1, {31, 40000, 3, 0}},
      {"start in an earlier month: the month's first day",
       {.marks = "  XXX", .items = {{"Y3abc", "01.03.2026"}}},
       {{45, 31}, {30, 1}},
       {},
       30000, true,
       {"1++| 1. 5.|31. 5.", "###|0|0", "###|0|0"}, 1, {31, 30000, 0, 0}},
      // The regular row ends the day before; row 1 takes the values of a
      // reached entitlement (its days 1 would count while still ahead).
      {"entitlement on the first day counts as reached",
       {.marks = "XXXXX", .after_entitlement = 31, .items = {{"Y3abc", "01.03.2015"}, {"Y63abc", "01.05.2026"}}},
       {{30, 1}, {1, 10}, {29, 2}},
       {{45, 31}, {46, 3}, {47, 1}},
       35000, true,
       {"1++| 1. 5.|30. 4.", "1D+| 1. 5.|31. 5.", "###|0|0"}, 1, {0, 0, 2, 0}},
      {"the row after the entitlement gets the month's base",
       {.marks = "XXXXX", .after_entitlement = 31, .items = {{"Y3abc", "01.03.2015"}, {"Y63abc", "01.05.2026"}}},
       {{30, 1}, {1, 10}, {29, 2}},
       {{45, 31}, {46, 3}, {47, 1}},
       35000, true,
       {"1++| 1. 5.|30. 4.", "1D+| 1. 5.|31. 5.", "###|0|0"}, 2, {27, 35000, 0, 0}},
      {"entitlement still ahead counts the days 1",
       {.marks = "XXXXX", .items = {{"Y3abc", "01.03.2015"}, {"Y63abc", "01.09.2026"}}},
       {{45, 31}, {30, 1}, {1, 10}, {29, 2}},
       {},
       35000, true,
       {"1++| 1. 5.|31. 5.", "###|0|0", "###|0|0"}, 1, {31, 35000, 12, 0}},
      {"pensioner 4: the rows lose code and dates",
       {.pensioner = 4, .items = {{"Y3abc", "01.03.2015"}}},
       {{45, 31}, {30, 1}},
       {},
       40000, true,
       {"| 0. 0.| 0. 0.", "###|0|0", "###|0|0"}, 1, {0, 0, 0, 0}},
      {"rejected by the selection",
       {.kind = 6, .items = {{"Y3abc", "01.03.2015"}}},
       {{45, 31}, {30, 1}},
       {},
       40000, false,
       {"###|0|0", "###|0|0", "###|0|0"}, 1, {0, 0, 0, 0}},
      {"left earlier, income in the month",
       {.status = 20, .marks = "", .items = {{"Y3abc", "01.03.2015"}, {"Y10abc", "01.04.2026"}}},
       {{30, 1}},
       {},
       5000, true,
       {"1P+| 1. 5.| 0. 0.", "###|0|0", "###|0|0"}, 1, {0, 5000, 0, 0}},
  };
  // Prints an unused row's zero dates as "0" and those of any other row as " 0. 0.". That keeps a
  // row whose code was taken away apart from one that was never filled.
  const auto text = [](const EldpTableRow& r) {
    const auto d = [](core::TYPDATUM x) { return x.ROK == 0 ? std::string("0") : FormatDayMonth(x); };
    if (r.code == kEmptyRowCode) return r.code + "|" + d(r.from) + "|" + d(r.to);
    return r.code + "|" + FormatDayMonth(r.from) + "|" + FormatDayMonth(r.to);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    master::Type_Kmen_obj& k = Add(c.p);
    EldpMonthSource src;
    const auto kd = c.kd, pd = c.pd;
    src.calendar_days = [kd](int n) { return kd.count(n) ? kd.at(n) : 0; };
    src.days_after_entitlement = [pd](int n) { return pd.count(n) ? pd.at(n) : 0; };
    src.base = c.base;
    // The table outlives the call, so this mark checks that the second row is reset or refilled in
    // every case, the rejected employee's too.
    EldpRowTable[1].code = "stale";
    EXPECT_EQ(BuildMonthSheet(k, Context(5, true), src), c.selected);
    std::vector<std::string> rows;
    for (const EldpTableRow& r : EldpRowTable) rows.push_back(text(r));
    EXPECT_EQ(rows, c.rows);
    // Rows are counted from 1 in the cases and from 0 in the table. The position inside `value` is
    // used as it stands.
    const auto& v = EldpRowTable[static_cast<std::size_t>(c.row - 1)].value;
    EXPECT_EQ((std::array<std::int32_t, 4>{v[3], v[4], v[5], v[15]}), c.values);
  }
}

// An income row has no end date, so the year and month it belongs to travel in values 23 and 24.
TEST_F(EldpMonthRows, IncomeRowCarriesTheProcessingMonth) {
  master::Type_Kmen_obj& k =
      Add({.status = 20, .marks = "", .items = {{"Y3abc", "01.03.2015"}, {"Y10abc", "01.04.2026"}}});
  EldpMonthSource src;
  src.calendar_days = [](int n) { return n == 30 ? 1 : 0; };
  src.base = 5000;
  ASSERT_TRUE(BuildMonthSheet(k, Context(5, true), src));
  EXPECT_EQ(EldpRowTable[0].value[23], 2026);
  EXPECT_EQ(EldpRowTable[0].value[24], 5);
  // Not employed and nothing paid: processed, but no rows.
  src.base = 0;
  // True with an empty table means the employee was processed and has nothing to report. A
  // rejected employee gives the same empty table but false, so callers have to look at the return
  // value.
  EXPECT_TRUE(BuildMonthSheet(k, Context(5, true), src));
  EXPECT_EQ(EldpRowTable[0].code, kEmptyRowCode);
}

}  // namespace
}  // namespace pel::filings::eldpcreation
