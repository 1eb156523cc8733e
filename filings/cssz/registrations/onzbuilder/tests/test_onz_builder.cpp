// The builder of the older registration notices over a small company built
// in memory: the selections, the fill's warnings and addresses, the
// follow-up notice of a changed small-scale employment, and whole runs read
// back from the file they wrote, through the notice's own item keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/text/S_STR.h"
#include "filings/cssz/registrations/onzbuilder/OnzBuilder.h"
#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "base/start/StartContext.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/TempDir.h"
#include "samples/TestCompanyPeriod.h"
#include "samples/sample_company.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "testsupport/main/test_dirs.h"
#include "testsupport/fixtures/notice_records.h"
#include "filings/cssz/registrations/regbuilder/tests/wage_sheet_files.h"
#include "payrolldata/monthly/month_input_file.h"
#include "payrolldata/monthly/month_items.h"
#include "platform/bytes/record.h"

namespace pel::filings::regonzbuilder {
namespace {

namespace km = master::kmen;
using payrolldata::TSocPOOldRec;
using payrolldata::Type_SocPO_obj;

// Takes day, month, year, the order in which the notices print a date, and narrows them without a
// range check. An all-zero date, written {} in the cases below, stands for a date that isn't
// given.
core::TYPDATUM D(int d, int m, int y) {
  return {static_cast<std::uint8_t>(d), static_cast<std::uint8_t>(m), static_cast<std::uint16_t>(y)};
}

// Counts lines, not occurrences: a line that holds the fragment twice still counts once. A test
// for exactly 1 therefore also catches a warning reported twice.
int CountOf(const std::vector<std::string>& lines, std::string_view fragment) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(fragment) != std::string::npos ? 1 : 0;
  return n;
}

// Gives an empty list when no protocol of that name is installed, so a count of 0 means something
// only while a ScopedWarningProtocols stands in the calling test.
std::vector<std::string> ProtocolTexts() {
  std::vector<std::string> out;
  if (const core::TExtInfotext* p = reports::insuranceperiods::WarningProtocol(regbuilder::kRegistrationProtocol))
    for (const core::TInfoDruh& line : p->Lines()) out.push_back(line.Text);
  return out;
}

// An item of a notice as the ONZ writer and the form read it (numbers come
// padded to their width).
std::string Item(const TSocPOOldRec& r, const char* key) {
  // The raw record is copied into a fresh notice object, so the value passes through the same key
  // lookup as in the program. An unknown key fails the test by name and the helper goes on with an
  // empty text.
  Type_SocPO_obj n;
  n.CopyOldRecordFrom(r);
  std::string text;
  double value = 0;
  EXPECT_TRUE(n.GetItemByKey(key, text, value)) << key;
  return core::TrimSpaces(text);
}

// The notices of a built file in record order.
std::vector<TSocPOOldRec> ReadNotices(const std::string& path) {
  // A missing file reads as zero bytes, passes the length check and gives an empty list. Callers
  // therefore check the result of the build before they trust an empty answer.
  std::ifstream f(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  const std::size_t slot = payrolldata::kSocPOOldFileRecordLength;
  EXPECT_EQ(bytes.size() % slot, 0u);
  std::vector<TSocPOOldRec> out;
  // Slot 0 holds the header, so the notices start at slot 1. A file of three slots gives n = 1 and
  // 2, two notices; a file with the header alone gives none. The bound also keeps an incomplete
  // last slot from being read.
  for (std::size_t n = 1; n * slot + slot <= bytes.size(); ++n) {
    TSocPOOldRec r;
    testsupport::SocPOOldFromFileRecord(
        std::span<const std::uint8_t, payrolldata::kSocPOOldFileRecordLength>(bytes.data() + n * slot, slot), r,
        static_cast<std::int32_t>(n), payrolldata::TSocPO26Company{});
    out.push_back(r);
  }
  return out;
}

// The defaults describe an employee no monthly selection should notice: in the same relation since
// 1 March 2019, no end, no registration, a Czech address. The cases name only what differs.
// Designated initializers must follow the order of declaration, so moving a field here breaks
// their lists.
struct Person {
  std::int32_t number = 0;
  std::string surname{"Novák"};
  core::TYPDATUM start = D(1, 3, 2019), entry = D(1, 3, 2019), end{}, actual_exit{}, registered{};
  std::uint8_t status = 0, reason = 0, exit_mark = 0, activity = 0, special = 0, insurer = 111, pension = 0;
  std::string country{"CZ"};
  std::string czech_street{}, czech_town{}, czech_postcode{};
  std::uint8_t foreigner = 0;
};

// The company in memory shared by the fill tests and the whole runs. The fixture owns the
// employees and the inputs carry plain pointers to them, so inputs must not outlive the fixture,
// and people are added before Inputs is called.
class OnzCompany : public ::testing::Test {
 protected:
  OnzCompany() : host_(std::make_unique<platform::RecordingDialogHost>()) {
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  }
  ~OnzCompany() override { records::FreeDfdFiles(); }
  // The cast is unchecked and holds because host_ has put a recording host in place for the life
  // of the fixture. Answers have to be queued before the run that asks for them.
  platform::RecordingDialogHost& Host() { return static_cast<platform::RecordingDialogHost&>(platform::dialog_host()); }

  // Fills a copy of the empty record's image and hands it back through SetRecord. The returned
  // reference stays valid when later calls grow the vector, because the vector holds pointers and
  // the objects themselves do not move.
  master::Type_Kmen_obj& Add(const Person& p) {
    auto k = std::make_unique<master::Type_Kmen_obj>();
    master::KmenImage image = k->Image();
    auto f = image.rec.f();
    // The employee ID differs from the personal number on purpose: person 2 has ID 1002. A notice
    // or a list that mixes up the two numbers then fails its comparison.
    f.set_i32(km::ID_ZAM, 1000 + p.number);
    f.set_i32(km::OSCIS, p.number);
    f.set_text(km::PRIJMENI, p.surname);
    f.set_text(km::KRESTNI, "Jan");
    f.set_text(km::ADRESAULICE, "Dlouhá");
    f.set_text(km::ADRESACISLO, "12");
    f.set_text(km::ADRESAOBEC, "Brno");
    // A foreign permanent address gets no postcode, which is the case where the notice is expected
    // to write 99999.
    f.set_text(km::ADRESAPSC, p.country == "CZ" ? "60200" : "");
    f.set_text(km::ADRESASTAT, p.country);
    f.set_text(km::POBYTCRULICE, p.czech_street);
    // The Czech house number comes and goes with the street, so a case without a street leaves out
    // both.
    f.set_text(km::POBYTCRCISLOPOP, p.czech_street.empty() ? "" : "5");
    f.set_text(km::POBYTCROBEC, p.czech_town);
    f.set_text(km::POBYTCRPSC, p.czech_postcode);
    f.set_u8(km::CIZINEC, p.foreigner);
    f.set_u8(km::PRACPOMER, p.activity);
    f.set_u8(km::SPECPRACPOM, p.special);
    f.set_u8(km::PRACSTAV, p.status);
    f.set_u8(km::DUVVYSTUPU, p.reason);
    f.set_u8(km::VYSTMES, p.exit_mark);
    f.set_u8(km::POJISTOVNA, p.insurer);
    f.set_u8(km::DUCHODCE, p.pension);
    f.set_date(km::NASTUP, p.start);
    f.set_date(km::VSTUP, p.entry);
    f.set_date(km::VYSTUP, p.end);
    f.set_date(km::SKUTVYSTUP, p.actual_exit);
    f.set_date(km::DATUMPRIHLSP, p.registered);
    f.set_u8(km::SRAZITPOJISTNESOC, 1);
    f.set_i16(km::SKUTUVAZEK, 4000);
    f.set_i16(km::ZAKONUVAZEK, 4000);
    // The month index runs from 1. Last year is insured throughout and this year up to May, the
    // month of the fixture's period.
    for (int j = 1; j <= 12; ++j) {
      f.set_ch(km::LONIROCNIUCASTDP, 'A', j);
      f.set_ch(km::ROCNIUCASTDP, j <= 5 ? 'A' : ' ', j);
    }
    k->SetRecord(image, false);
    people_.push_back(std::move(k));
    return *people_.back();
  }

  // Takes a snapshot: the period's values and the list of employees are copied at the call, so a
  // test changes period_ and adds its people first. load_wage_sheets and prepare stay empty, so
  // these runs do without both.
  OnzBuildInputs Inputs() {
    OnzBuildInputs in;
    in.generated_path = dir_.path() + "MZ_PRH1.DTA";
    in.edited_path = dir_.path() + "MZ_PRHA1.DTA";
    in.company.name = "Vzorová firma";
    in.company.country = "CZ";
    in.company.work_state = "CZ";
    in.company.severance = {.p318 = 1, .p319 = 2, .p320 = 3, .variant = 0};
    in.period = {period_.year, period_.month, period_.state == 'O'};
    in.today = D(31, 5, 2026);
    for (auto& k : people_) in.employees.push_back(k.get());
    in.activity_text = [](master::Type_Kmen_obj&) { return std::string("1"); };
    // Looks up by personal number when the builder asks. It uses find and not the map's
    // operator[], since the latter would insert a 0, and 0 is a real special activity while -1
    // means there was no sheet.
    in.last_month_special = [this](master::Type_Kmen_obj& k) {
      const auto it = last_month_.find(k.PersonalNumber());
      return it == last_month_.end() ? -1 : it->second;
    };
    // Knows a single postcode. Any other, such as 11000, has no post office and leads to the
    // warning the address cases expect.
    in.post_office = [](const std::string& postcode) { return postcode == "60200" ? std::string("Brno2") : ""; };
    return in;
  }

  static std::vector<TSocPOOldRec> Read(const std::string& path) { return ReadNotices(path); }

  // Sets up one notice without a run. The computations of the ending stay empty functions and the
  // list of IDs without unemployment data stays null, so a test that needs them sets them itself.
  OnzPass Pass(std::uint8_t kind) {
    OnzPass p;
    p.year = period_.year;
    p.month = period_.month;
    p.state_out = period_.state == 'O';
    p.pass_kind = kind;
    p.today = D(31, 5, 2026);
    p.activity_text = "1";
    p.post_office = [](const std::string& postcode) { return postcode == "60200" ? std::string("Brno2") : ""; };
    return p;
  }

  // Members are built in this order and destroyed in reverse, whatever the constructor's list
  // says. The period has to stand before installed_, which is made from it, so these lines cannot
  // be reordered freely.
  samples::TempDir dir_;
  samples::TestCompanyPeriod period_{{.year = 2026, .month = 5, .state = 'O'}};
  std::unique_ptr<base::ScopedCompanyPeriod> installed_ = period_.Install();
  platform::ScopedDialogHost host_;
  std::vector<std::unique_ptr<master::Type_Kmen_obj>> people_;
  std::map<int, int> last_month_;  // personal number -> previous month's special activity
};

// The callback is there because Add is protected in the fixture and a free function cannot call
// it. Between them the four people cover a hire, a leaver, one who stays and a transfer.
void AddSmallCompany(OnzCompany& c, const std::function<master::Type_Kmen_obj&(const Person&)>& add) {
  (void)c;
  add({.number = 1, .surname = "Nástupová", .start = D(4, 5, 2026), .entry = D(4, 5, 2026)});
  add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2});
  add({.number = 3, .surname = "Stálý"});
  // Has the same dates, status and exit mark as number 2. Only the reason 16 makes him a transfer,
  // so the two show that the reason alone decides between kinds 2 and 9.
  add({.number = 4, .surname = "Převedený", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 16, .exit_mark = 2});
}

using OnzNoticeFill = OnzCompany;
using OnzNoticeBuilder = OnzCompany;

// ---- the selection -------------------------------------------------------------------

TEST(OnzSelection, CandidatesAndInsuredCombinations) {
  // Neither number decides alone. Special activity 1 is insured with activity 3 or 7 but not with
  // 0, and activity 9 is insured with special 5 but not with 4.
  const struct {
    int activity, special;
    bool insured;
  } combos[] = {{0, 0, true}, {1, 0, true}, {3, 0, true}, {4, 0, false}, {3, 1, true}, {7, 1, true},
                {0, 1, false}, {9, 5, true}, {9, 4, false}, {8, 3, true}, {2, 0, false}, {22, 0, false}};
  for (const auto& c : combos) EXPECT_EQ(IsInsuredCombination(c.activity, c.special), c.insured) << c.activity << "/" << c.special;

  OnzEmployee e;
  EXPECT_TRUE(IsOnzCandidate(e));
  // Each refusing value is put back before the next one is set, so every refusal below has a
  // single cause.
  e.base.work_status = 30;
  EXPECT_FALSE(IsOnzCandidate(e));
  e.base.work_status = 0;
  e.base.activity = 6;
  EXPECT_FALSE(IsOnzCandidate(e));
  e.base.activity = 0;
  e.base.load_marker = true;
  EXPECT_FALSE(IsOnzCandidate(e));
  e.base.load_marker = false;
  e.base.tax_rebate = 5;
  EXPECT_FALSE(SelectOnzAll(e));
  e.base.tax_rebate = 0;
  // The two selections part at the turn of the year. An end on 31 December 2024 passes
  // SelectOnzAll but not SelectOnzSelection; one day later, 1 January 2025, passes the latter too.
  e.base.end = D(31, 12, 2024);
  EXPECT_TRUE(SelectOnzAll(e));
  EXPECT_FALSE(SelectOnzSelection(e));
  e.base.end = D(1, 1, 2025);
  EXPECT_TRUE(SelectOnzSelection(e));
}

TEST(OnzSelection, HiresAndSmallScaleChanges) {
  const SelectionPeriod may{2026, 5, false};
  // Both dates lie in 2019, well before the tested May, so a selection below can come only from
  // what the case itself changes.
  const auto hire = [](int activity, int special) {
    OnzEmployee e;
    e.base.activity = activity;
    e.base.special = special;
    e.base.relation_start = D(1, 3, 2019);
    e.base.entry = D(1, 3, 2019);
    return e;
  };
  // An insured hire of the month; a return to the same relation is no hire.
  OnzEmployee e = hire(0, 0);
  e.base.entry = e.base.relation_start = D(4, 5, 2026);
  EXPECT_TRUE(SelectOnzHires(e, may));
  e.previous_end = D(4, 5, 2026);
  EXPECT_FALSE(SelectOnzHires(e, may));
  // The previous relation ended on the day this one began, but with activity 1 where the new one
  // has 0. It is then a different relation, not a return, and counts as a hire again.
  e.previous_activity = 1;
  EXPECT_TRUE(SelectOnzHires(e, may));

  // An agreement registered in the month; an old one starts in 2012.
  OnzEmployee dpp = hire(2, 0);
  dpp.base.entry = D(1, 9, 2010);
  EXPECT_FALSE(SelectOnzHires(dpp, may));
  // The entry of 2010 does not fall in May, so the registration date is what makes the agreement a
  // hire of the month. The accepted call also rewrites the entry in the object it was given, which
  // is why SelectOnzHires takes it by a changeable reference.
  dpp.base.registration_date = D(10, 5, 2026);
  EXPECT_TRUE(SelectOnzHires(dpp, may));
  EXPECT_EQ(dpp.base.entry, D(1, 1, 2012));

  // Small-scale to regular: the previous month's sheet decides.
  OnzEmployee regular = hire(0, 0);
  EXPECT_FALSE(SelectOnzHires(regular, may));
  // Special 3 last month and 0 now is a small-scale employment turned regular. That is enough for
  // a hire, while the change notice asks for a registration date as well.
  regular.last_month_special = 3;
  EXPECT_TRUE(SelectOnzHires(regular, may));
  EXPECT_FALSE(SmallScaleChanged(regular, may));  // not registered: no change notice
  regular.base.registration_date = D(1, 3, 2019);
  EXPECT_TRUE(SmallScaleChanged(regular, may));
  EXPECT_TRUE(SelectOnzChanges(regular, may));
  regular.last_month_special = -1;  // no sheet of last month
  EXPECT_FALSE(SmallScaleChanged(regular, may));

  // Regular to small-scale, unless the relation began this month.
  OnzEmployee small = hire(0, 3);
  // A 0 here is a sheet that shows an ordinary employment, unlike the default -1. In this
  // direction the change counts without a registration date, which the helper leaves unset.
  small.last_month_special = 0;
  EXPECT_TRUE(SmallScaleChanged(small, may));
  small.base.relation_start = D(2, 5, 2026);
  EXPECT_FALSE(SmallScaleChanged(small, may));

  // A tax-rebate 4-6 employee is nobody's hire.
  OnzEmployee rebate = hire(0, 0);
  // Entry and start would make him a hire of May like the first case above, so the refusal comes
  // from the tax rebate alone.
  rebate.base.entry = rebate.base.relation_start = D(4, 5, 2026);
  rebate.base.tax_rebate = 4;
  EXPECT_FALSE(SelectOnzHires(rebate, may));
}

TEST(OnzSelection, LeaversTransfersAndTheTemporaryProtection) {
  const SelectionPeriod may{2026, 5, true};
  OnzEmployee leaver;
  // The relation ends on the 21st although the last day worked was the 20th; both lie in the
  // period's month.
  leaver.base.end = D(21, 5, 2026);
  leaver.base.actual_exit = D(20, 5, 2026);
  leaver.base.exit_month_mark = 2;
  leaver.base.end_reason = 1;
  leaver.base.employee_id = 7;
  EXPECT_TRUE(IsOnzLeaver(leaver, may, 2));
  EXPECT_FALSE(IsOnzLeaver(leaver, may, 9));
  OnzEmployee transfer = leaver;
  // Nothing but the reason changes, and the two modes swap their answers: each leaver belongs to
  // mode 2 or to mode 9, not to both. SelectOnzChanges refuses the transfer as well.
  transfer.base.end_reason = 16;
  EXPECT_FALSE(IsOnzLeaver(transfer, may, 2));
  EXPECT_TRUE(IsOnzLeaver(transfer, may, 9));
  EXPECT_FALSE(SelectOnzChanges(transfer, may));

  // A small-scale agreement without registration is not taken, unless its
  // holder is under temporary protection: then no unemployment data.
  OnzEmployee protected_ = leaver;
  protected_.base.activity = 0;
  protected_.base.special = 2;
  std::set<std::int32_t> not_needed;
  EXPECT_FALSE(IsOnzLeaver(protected_, may, 2, &not_needed));
  // The flag turns the refusal into an acceptance and enters the employee ID, 7, into the set. The
  // set later reaches the fill through OnzPass, where it suppresses the unemployment block.
  protected_.temporary_protection = true;
  EXPECT_TRUE(IsOnzLeaver(protected_, may, 2, &not_needed));
  EXPECT_EQ(not_needed, std::set<std::int32_t>{7});

  // January 2025: the small-scale employees deregistered at the end of 2024.
  OnzEmployee dereg;
  // He has no end date, exit mark or reason, so only the flag can bring him in. It works in
  // January 2025 alone; in February the same employee is refused.
  dereg.base.special = 3;
  dereg.base.deregistered_12_2024 = true;
  EXPECT_TRUE(IsOnzLeaver(dereg, {2025, 1, false}, 2));
  EXPECT_TRUE(SelectOnzChanges(dereg, {2025, 1, false}));
  EXPECT_FALSE(IsOnzLeaver(dereg, {2025, 2, false}, 2));
}

// ---- one notice ----------------------------------------------------------------------

TEST_F(OnzNoticeFill, ForeignResidenceWarningsAndTheCrossBorderWorkers) {
  const struct {
    const char* country;
    std::string street, town, postcode;
    const char* warning;  // nullptr: none
  } cases[] = {
      {"SK", "", "", "", nullptr},  // cross-border: no Czech address asked
      {"UA", "", "Praha", "11000", "vyplňte ve Mzdy 1.1. CELOU adresu pobytu v ČR"},
      {"UA", "Krátká", "Praha", "11000", "nelze určit Poštu v ČR"},
      {"UA", "Krátká", "Brno", "60200", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh protocol for each case, otherwise the warnings of the earlier cases would be counted
    // again.
    reports::insuranceperiods::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
    master::Type_Kmen_obj& k = Add({.number = 9, .surname = "Cizí", .country = c.country, .czech_street = c.street,
                                    .czech_town = c.town, .czech_postcode = c.postcode, .foreigner = 1});
    TSocPOOldRec r;
    ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(k), Pass(3), r));
    const std::vector<std::string> lines = ProtocolTexts();
    if (c.warning == nullptr) {
      // Looks for the beginning common to both address warnings, so that neither of them may
      // appear. The cases with a warning compare the whole line, with number, surname and first
      // name.
      EXPECT_EQ(CountOf(lines, "cizinec, není přeshraniční"), 0) << c.country << c.street;
    } else {
      EXPECT_EQ(CountOf(lines, std::string("Varování: 9 Cizí Jan - cizinec, není přeshraniční - ") + c.warning), 1)
          << c.country << c.street;
    }
    // A foreign permanent address: no postcode becomes 99999, no post office.
    EXPECT_EQ(Item(r, "SP019"), "99999");
    // Empty even for the person whose Czech address lies in 60200, a postcode with a known post
    // office: this item follows the permanent address, not the Czech residence.
    EXPECT_EQ(Item(r, "SP049"), "");
    EXPECT_EQ(Item(r, "SP021"), c.country);
  }
  // A Czech one: its post office from the postcode.
  TSocPOOldRec czech;
  ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(Add({.number = 8})), Pass(3), czech));
  EXPECT_EQ(Item(czech, "SP019"), "60200");
  EXPECT_EQ(Item(czech, "SP049"), "Brno2");
  EXPECT_EQ(Item(czech, "SP018"), "12");
  EXPECT_EQ(Item(czech, "SP006"), "Novák");
  EXPECT_EQ(Item(czech, "SP002"), "1");
}

TEST_F(OnzNoticeFill, AgreementInsurerFromJuly2024AndTheDatesOfMakingOut) {
  // The first two rows sit on either side of the limit, 30 June and 1 July 2024. From July an
  // insurer of 0 or 99 is written as 0 with a warning, while a foreigner without an insurer gets
  // 999 and no warning.
  const struct {
    core::TYPDATUM entry;
    std::uint8_t insurer, foreigner;
    const char* written;
    bool warned;
  } cases[] = {
      {D(30, 6, 2024), 0, 0, "0", false},     // before July 2024 no insurer is given
      {D(1, 7, 2024), 0, 0, "0", true},
      {D(1, 7, 2024), 99, 0, "0", true},
      {D(1, 7, 2024), 0, 1, "999", false},
      {D(1, 7, 2024), 111, 0, "111", false},
  };
  for (const auto& c : cases) {
    reports::insuranceperiods::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
    master::Type_Kmen_obj& k = Add({.number = 5, .surname = "Dohodová", .start = c.entry, .entry = c.entry,
                                    .activity = 2, .insurer = c.insurer, .foreigner = c.foreigner});
    TSocPOOldRec r;
    ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(k), Pass(3), r));
    // The day, the month and the insurer are byte values and would print as characters, so they
    // are widened to int for the failure message.
    EXPECT_EQ(Item(r, "SP059"), c.written) << int(c.entry.DEN) << "." << int(c.entry.MES) << " " << int(c.insurer);
    EXPECT_EQ(CountOf(ProtocolTexts(), " je DPP a nemá zadánu zdravotní pojišťovnu"), c.warned ? 1 : 0)
        << int(c.entry.DEN) << "." << int(c.entry.MES) << " " << int(c.insurer);
  }

  // An entry after today moves the date of making out, with its warning.
  reports::insuranceperiods::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
  TSocPOOldRec later;
  ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(Add({.number = 6, .start = D(2, 6, 2026), .entry = D(2, 6, 2026)})), Pass(1),
                            later));
  // Today is 31 May 2026 in Pass and the entry is 2 June. The date of making out moves up to the
  // entry, so both items show 2 June, and the shift is reported once.
  EXPECT_EQ(Item(later, "SP003"), "02.06.2026");
  EXPECT_EQ(Item(later, "SP026"), "02.06.2026");
  EXPECT_EQ(CountOf(ProtocolTexts(), "Nástup nesmí být později než aktuální datum vyhotovení"), 1);
}

TEST_F(OnzNoticeFill, APensionKindWithoutItsDateIsWarnedAndStillWritten) {
  reports::insuranceperiods::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
  TSocPOOldRec r;
  // The missing pension date leaves a line in the protocol but does not make the fill return
  // false: the notice keeps the pension kind and the rest of its items.
  ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(Add({.number = 7, .surname = "Důchodce", .pension = 1})), Pass(3), r));
  EXPECT_EQ(Item(r, "SP040"), "1");
  EXPECT_EQ(Item(r, "SP006"), "Důchodce");
  EXPECT_EQ(CountOf(ProtocolTexts(), "Varování: 7 Důchodce Jan - Je-li uveden Druh důchodu, tak musí být zadáno i Datum"),
            1);
}

// The leaver's notice carries the unemployment block with the byte flags
// and the computations of the ending; pass 1 writes the follow-up change
// of a small-scale employment only.
TEST_F(OnzNoticeFill, UnemploymentBlockAndTheFollowUpChange) {
  reports::insuranceperiods::ScopedWarningProtocols protocols(regbuilder::kRegistrationProtocol);
  master::Type_Kmen_obj& k = Add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026),
                                  .actual_exit = D(20, 5, 2026), .status = 20, .reason = 3, .exit_mark = 2});
  OnzPass p = Pass(2);
  // Fixed results stand in for the three computations, so their way into the notice can be
  // followed: 31000 comes back as SP073, the multiple 2 as SP070, and the ends of the first
  // pension row as SP076 and SP088.
  p.average_net = [] { return 31000; };
  p.severance_multiple = [] { return regbuilder::SeveranceResult{true, 2, 1}; };
  p.pension_periods = [] {
    regbuilder::PensionPeriods periods;
    periods.rows[0] = {D(1, 1, 2025), D(21, 5, 2026)};
    return periods;
  };
  TSocPOOldRec r;
  ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(k), p, r));
  EXPECT_EQ(Item(r, "SP002"), "2");
  EXPECT_EQ(Item(r, "SP027"), "21.05.2026");
  EXPECT_EQ(Item(r, "SP065"), "");   // 0: the data are given
  EXPECT_EQ(Item(r, "SP066"), "1");
  EXPECT_EQ(Item(r, "SP073"), "31000");
  EXPECT_EQ(Item(r, "SP067"), "1");
  EXPECT_EQ(Item(r, "SP072"), "1");
  EXPECT_EQ(Item(r, "SP070"), "2");
  EXPECT_EQ(Item(r, "SP071"), "");
  // The expected code is taken from the same mapping as the notice's, so this checks that the
  // reason 3 is translated, not what the code is.
  EXPECT_EQ(Item(r, "SP075"), std::to_string(regbuilder::EndReasonToCsszCode(3)));
  EXPECT_EQ(Item(r, "SP076"), "01.01.2025");
  EXPECT_EQ(Item(r, "SP088"), "21.05.2026");

  // The same leaver in the list of those without unemployment data.
  const std::set<std::int32_t> listed{1002};
  // The pass holds only a pointer, so the set must live until the fill is done. It lists employee
  // IDs: 1002 is personal number 2.
  p.not_needed = &listed;
  ASSERT_TRUE(FillOnzNotice(OnzEmployeeOf(k), p, r));
  EXPECT_EQ(Item(r, "SP065"), "2");
  // Empty although average_net is still set: an employee on the list gets the mark 2 in SP065 and
  // none of the earnings.
  EXPECT_EQ(Item(r, "SP073"), "");

  // Pass 1: regular now, small-scale and registered last month.
  OnzEmployee stays = OnzEmployeeOf(Add({.number = 3, .surname = "Stálý", .registered = D(1, 3, 2019)}));
  OnzPass follow = Pass(4);
  follow.pass = 1;
  EXPECT_FALSE(FillOnzNotice(stays, follow, r));  // no sheet of last month: nothing
  stays.last_month_special = 3;
  ASSERT_TRUE(FillOnzNotice(stays, follow, r));
  EXPECT_EQ(Item(r, "SP002"), "3");
  EXPECT_EQ(r.u8(payrolldata::socpoold::ZAMESTNANI_MALEHO_ROZSAHU), 1);
  // The change is dated to the first day of the period's month, as both the date and the end of
  // the old state. The employee has no end of his own, and the end reason 15 is likewise supplied
  // by the fill, since his record holds none.
  EXPECT_EQ(Item(r, "SP004"), "01.05.2026");
  EXPECT_EQ(Item(r, "SP027"), "01.05.2026");
  EXPECT_EQ(Item(r, "SP075"), "15");
}

// Kind 7 judges the start month by the entry alone: a relation that began
// this month over an older entry is no hire in the older notice.
TEST_F(OnzNoticeFill, KindSevenTakesTheStartMonthFromTheEntry) {
  const struct {
    core::TYPDATUM start, entry, end;
    int kind;
  } cases[] = {
      {D(4, 5, 2026), D(1, 3, 2019), {}, 0},
      {D(4, 5, 2026), D(4, 5, 2026), {}, 1},
      {D(1, 3, 2019), D(1, 3, 2019), D(21, 5, 2026), 2},
  };
  for (const auto& c : cases) {
    OnzEmployee e;
    e.base.relation_start = c.start;
    e.base.entry = c.entry;
    e.base.end = c.end;
    // The third case needs the status besides the end date to be taken as a leaver. The first two
    // differ only in the entry: 2019 gives 0 and 4 May 2026 gives 1, with the same start of the
    // relation.
    if (c.kind == 2) e.base.work_status = 20;
    EXPECT_EQ(OnzSubmissionKind(e, Pass(7)), c.kind) << c.kind;
  }
}

// ---- whole runs ----------------------------------------------------------------------

TEST_F(OnzNoticeBuilder, EveryKindSelectsAndWritesItsNotices) {
  AddSmallCompany(*this, [this](const Person& p) -> master::Type_Kmen_obj& { return Add(p); });
  using Notices = std::vector<std::pair<int, int>>;  // (personal number, SP002)
  // Kinds 3, 5 and 6 write all four people with one submission kind each. Kind 7 also takes all
  // four but decides for each, so number 3, who neither came nor left, gets 0. The transfer,
  // number 4, is 2 under kind 7 but 6 under kind 9, and kinds 2, 4 and 8 leave him out.
  const std::map<int, Notices> expected = {
      {1, {{1, 1}}},
      {2, {{2, 2}}},
      {3, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {4, {{2, 2}}},
      {5, {{1, 3}, {2, 3}, {3, 3}, {4, 3}}},
      {6, {{1, 5}, {2, 5}, {3, 5}, {4, 5}}},
      {7, {{1, 1}, {2, 2}, {3, 0}, {4, 2}}},
      {8, {{1, 1}, {2, 2}}},
      {9, {{4, 6}}},
  };
  for (const auto& [kind, notices] : expected) {
    // Kind 9 asks for a confirmation and then for a text, here the new variable symbol, which is
    // read back as SP062. The answers are queued in that order before the run; no other kind here
    // needs one.
    if (kind == 9) {
      Host().queue_answer(platform::Answer::Yes);
      Host().queue_text(std::string("0000000042"));
    }
    OnzBuildInputs in = Inputs();
    OnzBuildResult result;
    ASSERT_TRUE(BuildOnzRecords(static_cast<std::uint8_t>(kind), in, result)) << kind;
    EXPECT_EQ(result.errors, 0);
    // All kinds write to the same path, so a run that did not replace the file completely would
    // show the notices of the kind before it.
    const std::vector<TSocPOOldRec> built = Read(in.generated_path);
    Notices got;
    for (const TSocPOOldRec& r : built) got.emplace_back(r.PersonalNumber(), r.Kind());
    EXPECT_EQ(got, notices) << "kind " << kind;
    // Record numbers start at 1 and follow the order in the file, without gaps.
    for (std::size_t n = 0; n < built.size(); ++n) EXPECT_EQ(built[n].RecordNumber(), static_cast<int>(n + 1));
    if (kind == 1) {
      EXPECT_EQ(Item(built[0], "SP006"), "Nástupová");
      EXPECT_EQ(Item(built[0], "SP026"), "04.05.2026");
      EXPECT_EQ(Item(built[0], "SP029"), "CZ");
      EXPECT_EQ(Item(built[0], "SP048"), "1001");
    }
    if (kind == 9) {
      EXPECT_EQ(Item(built[0], "SP062"), "0000000042");
    }
    if (kind == 4) {
      EXPECT_EQ(CountOf(result.protocol, "Upozornění: Případné DPP jsou po načtení odfiltrovány"), 1);
    }
  }
}

// The header goes through the older stream's conversion and back.
TEST_F(OnzNoticeBuilder, TheHeaderIsReadBackAsWritten) {
  OnzBuildInputs in = Inputs();
  in.company.office = 123;
  in.company.street = "Náměstí";
  in.company.variable_symbol = "0000000001";
  OnzBuildResult result;
  // Nobody was added, yet the run succeeds and the file consists of the header slot alone.
  ASSERT_TRUE(BuildOnzRecords(3, in, result));
  std::ifstream f(in.generated_path, std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  // An ASSERT and not an EXPECT, because the copy below reads a fixed number of bytes and would
  // run past the end of a shorter file.
  ASSERT_EQ(bytes.size(), payrolldata::kSocPOOldFileRecordLength);
  payrolldata::TParSocPOOldRec stored;
  std::copy_n(bytes.begin(), stored.Bytes().size(), stored.Bytes().begin());
  const payrolldata::TParSocPOOldRec h = testsupport::ParSocPOOldFromFile(stored, payrolldata::TSocPO26Company{});
  EXPECT_EQ(h.OfficeNumber(), 123);
  EXPECT_EQ(h.VariableSymbol(), "0000000001");
  // The expected texts are cut to the length of their fields in Windows-1250, the code page of the
  // header in memory. The accented letters show whether the way through the file's Kamenický code
  // page and back is exact.
  EXPECT_EQ(h.text(payrolldata::parsocpoold::NAZEV_ZAMESTNAVATELE), payrolldata::notice::Cp1250Cut("Vzorová firma", 100));
  EXPECT_EQ(h.text(payrolldata::parsocpoold::SIDLO_ULICE), payrolldata::notice::Cp1250Cut("Náměstí", 48));
}

// Kind 8: the hires, then the leavers, in one file; a leaver whose
// small-scale employment changed gets the follow-up notice as well.
TEST_F(OnzNoticeBuilder, KindEightWritesBothPassesIntoOneFile) {
  Add({.number = 1, .surname = "Nástupová", .start = D(4, 5, 2026), .entry = D(4, 5, 2026)});
  Add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2});
  Add({.number = 3, .surname = "Zmenšený", .registered = D(1, 3, 2019), .special = 3});
  // Keyed by personal number. Number 3 has no end date; he is taken because last month's special
  // activity was 0 and is 3 now, and he gets one notice of kind 3 after the hire and the leaver.
  last_month_[3] = 0;
  OnzBuildInputs in = Inputs();
  OnzBuildResult result;
  ASSERT_TRUE(BuildOnzRecords(8, in, result));
  std::vector<std::pair<int, int>> got;
  for (const TSocPOOldRec& r : Read(in.generated_path)) got.emplace_back(r.PersonalNumber(), r.Kind());
  const std::vector<std::pair<int, int>> expected{{1, 1}, {2, 2}, {3, 3}};
  EXPECT_EQ(got, expected);
}

// Kind 2 leaves out a small-scale employee never registered, and one whose
// month's computation does not end him.
TEST_F(OnzNoticeBuilder, KindTwoTakesOnlyTheLeaversTheMonthEnds) {
  Add({.number = 2, .surname = "Odchozí", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2});
  Add({.number = 6, .surname = "Malý", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 2, .special = 3});
  // Differs from number 6 only by the registration date and the number, and that date is what gets
  // him into the file.
  Add({.number = 7, .surname = "Malý", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026),
       .registered = D(1, 3, 2019), .status = 20, .reason = 1, .exit_mark = 2, .special = 3});
  // Same dates, status and reason as number 2, but with exit mark 0 instead of 2: his exit does
  // not belong to this month's computation, so he is left out.
  Add({.number = 8, .surname = "Příští", .end = D(21, 5, 2026), .actual_exit = D(20, 5, 2026), .status = 20,
       .reason = 1, .exit_mark = 0});
  OnzBuildInputs in = Inputs();
  OnzBuildResult result;
  ASSERT_TRUE(BuildOnzRecords(2, in, result));
  std::vector<int> got;
  for (const TSocPOOldRec& r : ReadNotices(in.generated_path)) got.push_back(r.PersonalNumber());
  EXPECT_EQ(got, (std::vector<int>{2, 7}));
}

TEST_F(OnzNoticeBuilder, AnEditedFileIsKeptUnlessTheUserAsksForANewOne) {
  Add({.number = 3, .surname = "Stálý"});
  OnzBuildInputs in = Inputs();
  // Neither text is a valid notice file. The existence of the edited copy is enough to raise the
  // question, and the odd contents make any overwriting visible.
  samples::write_file_at(in.generated_path, "generated");
  samples::write_file_at(in.edited_path, "edited by the user");
  const auto read = [](const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  };
  Host().queue_answer(platform::Answer::No);
  OnzBuildResult kept;
  // Keeping the edited file counts as success: the run returns true, sets kept_edited and touches
  // neither file.
  EXPECT_TRUE(BuildOnzRecords(3, in, kept));
  EXPECT_TRUE(kept.kept_edited);
  EXPECT_EQ(read(in.edited_path), "edited by the user");
  EXPECT_EQ(read(in.generated_path), "generated");
  EXPECT_TRUE(Host().saw("Chcete jej vytvořit znovu?"));

  Host().queue_answer(platform::Answer::Yes);
  OnzBuildResult rebuilt;
  EXPECT_TRUE(BuildOnzRecords(3, in, rebuilt));
  EXPECT_FALSE(rebuilt.kept_edited);
  // After a Yes the edited copy has to go, or it would raise the same question at the next run
  // over freshly generated notices.
  EXPECT_FALSE(std::filesystem::exists(in.edited_path));
  EXPECT_EQ(Read(in.generated_path).size(), 1u);
}

// A file that cannot be replaced is counted and the old one stays, and so
// does the user's edited copy.
TEST_F(OnzNoticeBuilder, AFailedWriteIsCountedAndKeepsTheOldFiles) {
  Add({.number = 3, .surname = "Stálý"});
  OnzBuildInputs in = Inputs();
  const std::string target = dir_.write_file("elsewhere.DTA", "old notices");
  // The generated path is a symbolic link to a file elsewhere. The replacement has to fail rather
  // than write through the link, and the target's old contents are checked afterwards to prove it.
  std::filesystem::create_symlink(target, in.generated_path);
  samples::write_file_at(in.edited_path, "edited by the user");
  Host().queue_answer(platform::Answer::Yes);
  OnzBuildResult result;
  EXPECT_FALSE(BuildOnzRecords(3, in, result));
  EXPECT_EQ(result.errors, 1);
  EXPECT_TRUE(Host().saw("Nepodařilo se uložit jmenovku souboru:"));
  std::ifstream f(target, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "old notices");
  // The user did agree to a new file, but the edited copy may be removed only once the new one has
  // been written; the other order would lose his work here.
  EXPECT_TRUE(std::filesystem::exists(in.edited_path));
}

TEST_F(OnzNoticeBuilder, JanuaryWithoutLastYearsWageFileWarnsAndForgetsTheSheet) {
  // Set before Inputs copies the period. The month before January is December, whose sheet lies in
  // last year's wage file, so this is the month in which that file matters.
  period_.month = 1;
  Add({.number = 3, .surname = "Stálý", .registered = D(1, 3, 2019)});
  // The callback would answer 3, a small-scale December. Without last year's wage file the builder
  // must disregard it, so the registered, now regular employee gets no change notice; with the
  // file the same data give one.
  last_month_[3] = 3;
  OnzBuildInputs in = Inputs();
  in.today = D(31, 1, 2026);
  in.last_year_wage_file = false;
  OnzBuildResult result;
  ASSERT_TRUE(BuildOnzRecords(4, in, result));
  EXPECT_EQ(CountOf(result.protocol, regbuilder::kNoLastYearWageFile), 1);
  EXPECT_TRUE(Read(in.generated_path).empty());  // no previous month: no change

  OnzBuildInputs with = Inputs();
  with.today = D(31, 1, 2026);
  OnzBuildResult quiet;
  ASSERT_TRUE(BuildOnzRecords(4, with, quiet));
  EXPECT_EQ(CountOf(quiet.protocol, regbuilder::kNoLastYearWageFile), 0);
  EXPECT_EQ(Read(with.generated_path).size(), 1u);
}

// The run of the current period over the sample company's files: the
// notices are read back by the notice list the ONZ writer reads.
TEST(OnzPeriodRun, BuildsFromTheCompanysFiles) {
  testsupport::regsheets::LaidOutMay laid_out;
  // The company's parameters are state of the whole program. They are reset before the run and
  // again at the end, so that one test's company does not carry over into another's.
  params::ResetCompanyParams();
  ASSERT_TRUE(BuildOnzRecords(3)) << static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts();
  const std::vector<TSocPOOldRec> built = ReadNotices(base::StartParams().GetPrhFilePath(3));
  ASSERT_GE(built.size(), 1u);
  // The number of employees is only an upper limit, because the selection of all may still refuse
  // some of them.
  EXPECT_LE(built.size(), laid_out.company.employees().size());
  for (const TSocPOOldRec& r : built) {
    EXPECT_EQ(r.Kind(), 1);
    EXPECT_NE(r.PersonalNumber(), 0);
    EXPECT_FALSE(Item(r, "SP006").empty());
  }
  std::ifstream f(base::StartParams().GetPrhFilePath(3), std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  payrolldata::TParSocPOOldRec stored;
  std::copy_n(bytes.begin(), stored.Bytes().size(), stored.Bytes().begin());
  const payrolldata::TParSocPOOldRec header = testsupport::ParSocPOOldFromFile(stored, payrolldata::TSocPO26Company{});
  EXPECT_EQ(header.i32(payrolldata::parsocpoold::VARIABILNI_SYMBOL_CISLO), 12345678);
  EXPECT_EQ(header.text(payrolldata::parsocpoold::SIDLO_STAT), "CZ");  // the default of the employer's state
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::regonzbuilder

namespace pel::filings::regonzbuilder {
namespace {

// The hires of the month include whoever ends a small-scale employment:
// April's computed sheet says which special activity the employee had.
TEST(OnzPeriodRun, HiresTakeWhoseLastMonthWasSmallScale) {
  testsupport::regsheets::LaidOutMay laid_out;
  params::ResetCompanyParams();
  const base::TParamSpust_obj& sp = base::StartParams();
  // The sheet's item is found by its name, so the test does not depend on its position. The check
  // for a positive index stops the test before sheets are written under a wrong item.
  const int special = payrolldata::CalendarDayItemIndex("KD_SpecCinnosti");
  ASSERT_GT(special, 0);
  // Personal numbers 1 and 2, both in an ordinary employment now; number 4
  // has no sheets.
  testsupport::regsheets::WriteWageSheets(sp.GetWageListFilePath(false), sp.GetMasterFilePath(), 5,
                                          {{101, {{4, 3, special, 3}}}, {102, {{4, 3, special, 0}}}});
  // April holds special activity 3 for ID 101 and 0 for ID 102, the personal numbers 1 and 2. Both
  // are in an ordinary employment in May, so only number 1 has changed.
  ASSERT_TRUE(BuildOnzRecords(1)) << static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts();
  // Other employees of the sample company may be hires as well, so the test asks for three people
  // by number and does not compare the whole list.
  std::set<std::int32_t> taken;
  for (const TSocPOOldRec& r : ReadNotices(sp.GetPrhFilePath(1))) {
    EXPECT_EQ(r.Kind(), 1);
    taken.insert(r.PersonalNumber());
  }
  EXPECT_TRUE(taken.contains(1)) << "small-scale in April";
  EXPECT_FALSE(taken.contains(2)) << "the same activity in April";
  EXPECT_FALSE(taken.contains(4)) << "no sheet of April";
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::regonzbuilder

namespace pel::filings::regonzbuilder {
namespace {

// The period's MZ_MESP.DTA with a block for each of `blocks` master
// records and wage items (number, period) in the wage group of the block
// of the master record `fpos`.
void WriteWageItems(const std::string& path, int blocks, int fpos, std::int32_t id,
                    const std::vector<std::pair<int, std::uint16_t>>& items) {
  namespace mesp = payrolldata::mesp;
  {
    // The inner block closes the stream, so that the label is on the disk before the file is read
    // back. A failed ASSERT leaves only this helper; the calling test goes on.
    auto stream = payrolldata::TMSOstream::CreateNew(path, 1, 4);
    ASSERT_TRUE(stream->WriteFileLabel('M', false));
  }
  std::string bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The label takes one entry, and each master record has a block of three groups of 22 entries.
  // For two blocks that makes 1 + 3 * 22 * 2 = 133 entries, all zero until items are set.
  constexpr std::size_t entry = mesp::kSize, group = 22;
  ASSERT_EQ(bytes.size(), entry);
  bytes.resize(entry * (1 + 3 * group * static_cast<std::size_t>(blocks)), '\0');
  for (std::size_t n = 0; n < items.size(); ++n) {
    // The place in the file counts from 1 and the items go to the second group of the block. For
    // fpos 2 and the first item that is entry 1 + 66 + 22 = 89. More than 22 items would run into
    // the third group.
    const std::size_t at = entry * (1 + 3 * group * static_cast<std::size_t>(fpos - 1) + group + n);
    platform::ByteView e(std::span(reinterpret_cast<std::uint8_t*>(bytes.data()) + at, entry));
    e.set(mesp::ID_ZAM, id);
    // Item numbers are stored raised by 100: wage item 67 stands in the file as 167.
    e.set(mesp::KODMPOL, static_cast<std::uint16_t>(items[n].first + 100));
    e.set(mesp::OBDOBI, items[n].second);
    e.set(mesp::KC, 1000);
  }
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the builder opens it.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A leaver's severance multiple takes the period of his first severance
// item (wage item 67) of the month: the run attaches only those items to
// the employees before it builds the notices.
TEST(OnzPeriodRun, ALeaversSeveranceMultipleAddsThePeriodOfHisSeveranceItem) {
  namespace km = master::kmen;
  testsupport::regsheets::LaidOutMay laid_out;
  const base::TParamSpust_obj& sp = base::StartParams();
  constexpr std::int32_t kLeaver = 103;  // leaves on the 15th of May
  // Each master record's block of monthly items by its place in the file.
  int place = 0, fpos = 0;
  testsupport::regsheets::EditMasterRecords(sp.GetMasterFilePath(), 5, [&](master::Type_Kmen_obj& k) {
    // Every record gets its place, before the return for the others, so that the blocks of the
    // item file, counted by the same variable, match the master records.
    k.m().set_u16(km::FPOS, static_cast<std::uint16_t>(++place));
    if (k.EmployeeId() != kLeaver) return;
    k.m().set_u8(km::DUVVYSTUPU, 3);  // notice by the employer: severance is due
    k.m().set_u8(km::VYSTMES, 2);     // his exit month is computed
    for (int j = 1; j <= 12; ++j) k.m().set_ch(km::LONIROCNIUCASTDP, 'A', j);  // insured all last year
    fpos = place;
  });
  // Still 0 if the leaver was not found. WriteWageItems subtracts 1 from it to find the block, so
  // a 0 must not get that far.
  ASSERT_GT(fpos, 0);
  {
    // The month is computed: the period stands in state OUT.
    std::unique_ptr<params::TParam> p = params::TParam::Open(sp.GetParamFilePath());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
    ASSERT_TRUE(p->SetItemByKey("P023", "20260531"));  // the day of the computation
    ASSERT_TRUE(p->WriteRecord(true));
  }
  const std::string mesp = sp.GetPeriodDataDir(0) + "MZ_MESP.DTA";
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::uint16_t>> items;
    int added;
  };
  const Case cases[] = {
      {"no monthly items", {}, 0},
      // Another wage item first: only the severance items are attached.
      {"a severance item after another item", {{10, 7}, {regbuilder::kSeveranceWageItem, 2}}, 2},
  };
  // The multiple without any severance item, taken from the first case and kept for the next. The
  // test so checks the difference the item makes and does not fix the sample employee's own
  // multiple.
  std::optional<int> base;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteWageItems(mesp, place, fpos, kLeaver, c.items);
    // The parameters were read for the case before; they are reset and loaded again so that each
    // run starts from the files.
    params::ResetCompanyParams();
    (void)params::CompanyParams();  // the program holds the company's parameters as its period
    ASSERT_TRUE(BuildOnzRecords(2)) << static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts();
    const std::vector<TSocPOOldRec> built = ReadNotices(sp.GetPrhFilePath(2));
    const auto leaver = std::find_if(built.begin(), built.end(),
                                     [](const TSocPOOldRec& r) { return r.PersonalNumber() == kLeaver - 100; });
    ASSERT_NE(leaver, built.end());
    // Comes before the number is read: without unemployment data the multiple would be empty, and
    // std::stoi throws on an empty text.
    ASSERT_EQ(Item(*leaver, "SP065"), "");  // the unemployment data are given
    EXPECT_EQ(Item(*leaver, "SP066"), "1");  // severance is due
    const int multiple = std::stoi(Item(*leaver, "SP070"));
    if (!base) base = multiple - c.added;
    EXPECT_GT(*base, 0);
    EXPECT_EQ(multiple, *base + c.added);
  }
  params::ResetCompanyParams();
  records::FreeDfdFiles();
}

}  // namespace
}  // namespace pel::filings::regonzbuilder
