// The withholding settlement created from the payroll: the month shift
// (each month's withheld tax reported in the following month), the payer
// from the company parameters, the question before edits are lost, the
// missing last year, failures that leave the files as they were, and the
// whole run over a period's master and wage-list files.

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "filings/tax/tests/tax_test_files.h"
#include "filings/withholding/WithholdingSettlementCreation.h"
#include "master/kmen/KmenConvert.h"
#include "master/kmen/KmenLayout.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/dfd/DFDFiles.h"
#include "testsupport/fixtures/period_files_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::withholding {
namespace {

namespace fs = std::filesystem;
namespace km = master::kmen;
using namespace tax::testfiles;

// Two employees whose tax of month m is 100 m and 1000 m, last December 7 and 70.
TWithholdingInput TwoEmployees(int processed_month) {
  TWithholdingInput in;
  in.company.processed_month = processed_month;
  in.company.P403 = "P";
  in.company.P401 = "2000";
  // The scales 1 and 10 make each sum eleven times the first employee's amount: January 100 + 1000
  // = 1100, last December 7 + 70 = 77.
  for (const int scale : {1, 10}) {
    TWithholdingEmployee e;
    e.name = "Zaměstnanec " + std::to_string(scale);
    e.last_december = 7 * scale;
    for (int m = 1; m <= 12; ++m) e.months[static_cast<std::size_t>(m - 1)] = 100 * m * scale;
    in.employees.push_back(e);
  }
  return in;
}

// Runs the creation on input built in memory, with both settlement files in the test's own folder.
// dir_ belongs to the base class, so it exists before paths is made from it.
class WithholdingCreation : public TaxFileTest {
 protected:
  WithholdingCreation() : paths(TWithholdingPaths::InFolder(dir_.path())) {}
  Type_SrazDanPrijVyuct_obj Read() {
    TSrazDanPrijVyuct_obj s(paths.new_file, paths.edited_file);
    EXPECT_EQ(s.Load(), kWithholdingRead);
    // The record is copied out because the object that loaded it ends with this method.
    Type_SrazDanPrijVyuct_obj r;
    r.LoadFromBuffer(s.RecordBuffer());
    return r;
  }
  TWithholdingPaths paths;
};

// Month m of the settlement holds the tax of month m - 1, and January takes last December's. The
// row after the processed month is filled as well, since that month's tax is reported there.
TEST_F(WithholdingCreation, EachMonthsTaxIsReportedInTheFollowingMonth) {
  struct Case {
    int processed_month;
    // Expected column 1 of months 1..12 (the two employees together).
    std::array<std::int32_t, 12> column1;
    // The last day of the processed month, so February 2026 ends on the 28th. Month 13 ends on 31
    // December.
    core::TYPDATUM period_end;
  };
  // For March the rows are 77 from last December, then 1100, 2200 and 3300 for January to March,
  // the last one in April's row. For December the last row holds November's 100 * 11 * 11 = 12100,
  // and December's own tax appears nowhere.
  const Case cases[] = {
      {3, {77, 1100, 2200, 3300, 0, 0, 0, 0, 0, 0, 0, 0}, {31, 3, 2026}},
      {2, {77, 1100, 2200, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {28, 2, 2026}},
      {12, {77, 1100, 2200, 3300, 4400, 5500, 6600, 7700, 8800, 9900, 11000, 12100}, {31, 12, 2026}},
      // The annual processing fills like December instead of failing.
      {13, {77, 1100, 2200, 3300, 4400, 5500, 6600, 7700, 8800, 9900, 11000, 12100}, {31, 12, 2026}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.processed_month);
    // The cases share one folder, so each run has to replace the file of the run before; leftover
    // rows of a longer year would fail the zeros.
    ASSERT_EQ(CreateWithholdingSettlementFile(TwoEmployees(c.processed_month), paths), 1) << host().texts();
    const Type_SrazDanPrijVyuct_obj r = Read();
    std::int32_t total = 0;
    for (int m = 1; m <= 12; ++m) {
      SCOPED_TRACE(m);
      const std::int32_t want = c.column1[static_cast<std::size_t>(m - 1)];
      // The same sum goes to columns 1, 2 and 10, and to 8a below; the other columns must stay
      // zero.
      for (int col = 1; col <= 10; ++col)
        EXPECT_EQ(r.MonthValue(m, col), col == 1 || col == 2 || col == 10 ? want : 0) << "column " << col;
      EXPECT_EQ(r.Int(vd2::Column8a(m)), want);
      // The yearly total is built from the expected rows, for March 77 + 1100 + 2200 + 3300 =
      // 6677, so it covers the reported months and not the months in which the tax was withheld.
      total += want;
    }
    for (int col = 1; col <= 10; ++col)
      EXPECT_EQ(r.TotalValue(col), col == 1 || col == 2 || col == 10 ? total : 0) << "total " << col;
    EXPECT_EQ(r.Int(vd2::total_8a), total);
    EXPECT_EQ(r.Int(vd2::kc_dpsii05), 0);
    EXPECT_EQ(r.Date(vd2::zdobd_od), (core::TYPDATUM{1, 1, 2026}));
    EXPECT_EQ(r.Date(vd2::zdobd_do), c.period_end);
    // A finished run must not leave its progress bar open.
    EXPECT_EQ(host().open_progress_bars(), 0);
  }
}

// The first letter of P403 decides which of the payer's names are taken over, and P701 which data
// of the representative. All parameters are filled in each case, so an empty field in the result
// shows that the creation left it out, not that there was nothing to copy.
TEST_F(WithholdingCreation, ThePayerComesFromTheParametersByTheKindsOfTaxpayerAndRepresentative) {
  struct Case {
    const char* p403;
    const char* p701;
    bool person_names, entity_name, representative_person;
  };
  // P takes only the entity's name, F only the person's, and L both. A representative counts as a
  // person only for F: the "-" of the last case is handled like P.
  const Case cases[] = {
      {"P", "P", false, true, false},
      {"F", "F", true, false, true},
      {"L", "-", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.p403) + c.p701);
    TWithholdingInput in = TwoEmployees(3);
    tax::TTaxStatementCompany& p = in.company;
    // Only the first character counts; the text after it must not get into typ_ds or change the
    // choice.
    p.P403 = std::string(c.p403) + "...právnická";
    p.P701 = c.p701;
    p.P401 = "2000";
    p.P402 = "3001";
    // Surname and first name are separate parameters, surname first here, as also for the
    // representative, the authorised person and the preparer below. Mixing up a pair would swap
    // the names in the record.
    p.P604 = "12345678";
    p.P605 = "Dvořák";
    p.P606 = "Jan";
    p.P607 = "Ing.";
    p.P608 = "Kovárna & syn s.r.o.";
    // The postcode is copied as it stands, with its space, whereas the house number and the
    // offices turn from text into numbers.
    p.P609 = "Dlouhá";
    p.P610 = "110 00";
    p.P611 = "5a";
    p.P612 = "1520";
    p.P613 = "Praha";
    p.P702 = "1";
    p.P703 = "Svoboda";
    p.P704 = "Petr";
    p.P705 = "ev-123";
    p.P706 = core::TYPDATUM{2, 7, 1970};
    p.P707 = "87654321";
    p.P708 = "Poradci a.s.";
    p.P709 = "Nová";
    p.P710 = "Jana";
    p.P711 = "jednatelka";
    p.P712 = "Malá";
    p.P713 = "Eva";
    p.P714 = "Bc.";
    p.P715 = "224000111";
    p.P716 = "mzdy@firma.cz";
    ASSERT_EQ(CreateWithholdingSettlementFile(in, paths), 1);
    const Type_SrazDanPrijVyuct_obj r = Read();
    EXPECT_EQ(r.Text(vd2::typ_ds), std::string(1, c.p403[0]));
    EXPECT_EQ(r.Text(vd2::jmeno), c.person_names ? "Jan" : "");
    EXPECT_EQ(r.Text(vd2::prijmeni), c.person_names ? "Dvořák" : "");
    EXPECT_EQ(r.Text(vd2::titul), c.person_names ? "Ing." : "");
    EXPECT_EQ(r.Text(vd2::zkrobchjm), c.entity_name ? "Kovárna & syn s.r.o." : "");
    EXPECT_EQ(r.Text(vd2::zast_jmeno), c.representative_person ? "Petr" : "");
    EXPECT_EQ(r.Text(vd2::zast_prijmeni), c.representative_person ? "Svoboda" : "");
    EXPECT_EQ(r.Text(vd2::zast_ev_cislo), c.representative_person ? "ev-123" : "");
    // A default TYPDATUM stands for no date.
    EXPECT_EQ(r.Date(vd2::zast_dat_nar), (c.representative_person ? core::TYPDATUM{2, 7, 1970} : core::TYPDATUM{}));
    // The number and company name are left empty for a person although P707 and P708 hold values;
    // the person's fields are left empty the other way round.
    EXPECT_EQ(r.Text(vd2::zast_ic), c.representative_person ? "" : "87654321");
    EXPECT_EQ(r.Text(vd2::zast_nazev), c.representative_person ? "" : "Poradci a.s.");
    EXPECT_EQ(r.Text(vd2::zast_typ), std::string(1, c.p701[0]));
    EXPECT_EQ(r.Text(vd2::dic), "12345678");
    EXPECT_EQ(r.Text(vd2::ulice), "Dlouhá");
    EXPECT_EQ(r.Text(vd2::c_orient), "5a");
    EXPECT_EQ(r.Int(vd2::c_pop), 1520);
    EXPECT_EQ(r.Text(vd2::psc), "110 00");
    EXPECT_EQ(r.Text(vd2::naz_obce), "Praha");
    EXPECT_EQ(r.Text(vd2::zast_kod), "1");
    EXPECT_EQ(r.Text(vd2::opr_jmeno), "Jana");
    EXPECT_EQ(r.Text(vd2::opr_prijmeni), "Nová");
    EXPECT_EQ(r.Text(vd2::opr_postaveni), "jednatelka");
    EXPECT_EQ(r.Text(vd2::sest_jmeno), "Eva");
    EXPECT_EQ(r.Text(vd2::sest_prijmeni), "Malá");
    EXPECT_EQ(r.Text(vd2::sest_titul), "Bc.");
    EXPECT_EQ(r.Text(vd2::sest_telef), "224000111");
    EXPECT_EQ(r.Text(vd2::sest_email), "mzdy@firma.cz");
    EXPECT_EQ(r.Int(vd2::c_pracufo), 3001);
    EXPECT_EQ(r.Int(vd2::c_ufo_cil), 2000);
    // These values do not depend on the case, nor do the remaining fields down to the two dates,
    // which the creation leaves empty.
    EXPECT_EQ(r.Int(vd2::c_drp), 772);
    EXPECT_EQ(r.Int(vd2::annex_count), 0);
    EXPECT_EQ(r.Text(vd2::dapdps_forma), "B");
    EXPECT_EQ(r.Text(vd2::dokument), "VD2");
    EXPECT_EQ(r.Text(vd2::k_rozl), "--");
    EXPECT_EQ(r.Text(vd2::k_uladis), "DPS");
    EXPECT_EQ(r.Date(vd2::d_ins), (core::TYPDATUM{}));
    EXPECT_EQ(r.Date(vd2::lh_odv), (core::TYPDATUM{}));
  }
}

TEST_F(WithholdingCreation, WithoutLastYearsWageListsJanuaryIsEmptyAfterTheInfo) {
  TWithholdingInput in = TwoEmployees(3);
  in.have_last_year = false;
  // A year without wage lists has no December amounts, so the zeros go with the flag.
  for (auto& e : in.employees) e.last_december = 0;
  // The missing year is only an information: the creation goes on and still returns 1.
  ASSERT_EQ(CreateWithholdingSettlementFile(in, paths), 1);
  ASSERT_FALSE(host().entries().empty());
  EXPECT_EQ(host().entries().front().message.caption, "Info");
  EXPECT_EQ(host().entries().front().message.text,
            "Není k dispozici soubor mzdových listů z předchozího roku (12. měsíc)\r"
            "Nejspíše firma ještě nebyla zpracovávána. Pokud byla, kontaktujte nás prosím\r"
            "Nejde o chybu, pouze si data za prosinec předchozího roku musíte dozadat sami");
  const Type_SrazDanPrijVyuct_obj r = Read();
  EXPECT_EQ(r.MonthValue(1, 1), 0);
  // Only January depends on last year. February holds this January's 100 + 1000 as usual.
  EXPECT_EQ(r.MonthValue(2, 1), 1100);
}

// Refusing is not a failure: the call returns 1 for No and Cancel too, so the return value does
// not tell whether a new settlement was written.
TEST_F(WithholdingCreation, AnEditedSettlementIsReplacedOnlyWhenTheUserSaysYes) {
  const Bytes edited = NoiseFile(5, 4999, {}, true);
  const Bytes old_new = NoiseFile(6, 4999, {}, true);
  struct Case {
    platform::Answer answer;
    bool replaced;
  };
  for (const Case c : {Case{platform::Answer::No, false}, Case{platform::Answer::Cancel, false},
                       Case{platform::Answer::Yes, true}}) {
    SCOPED_TRACE(c.replaced);
    // Both files are written anew in each round, so every answer starts from an edited settlement
    // with a new file beside it.
    WriteAll(paths.edited_file, edited);
    WriteAll(paths.new_file, old_new);
    host().clear();
    // The answer has to be queued before the call, because the question is asked inside it.
    host().queue_answer(c.answer);
    EXPECT_EQ(CreateWithholdingSettlementFile(TwoEmployees(3), paths), 1);
    ASSERT_FALSE(host().entries().empty());
    const auto& q = host().entries().front();
    EXPECT_TRUE(q.question);
    EXPECT_EQ(q.message.caption, "Přepsat?");
    // With No as the default, a hasty confirmation keeps the user's edits.
    EXPECT_EQ(q.default_answer, platform::Answer::No);
    EXPECT_EQ(q.message.text,
              "Soubor s daty formulářů Daňového přiznání (srážkové) již existuje\r"
              "a již jste do něj provedli úpravy. Pokud jej chcete vytvořit znovu,\r"
              "tak o všechny tyto úpravy přijdete. Chcete přesto pokračovat?");
    if (c.replaced) {
      // After Yes the edited file must be gone, and the record read back must come from the fresh
      // one, where April's row holds March's 300 + 3000 = 3300.
      EXPECT_FALSE(fs::exists(paths.edited_file));
      EXPECT_EQ(Read().MonthValue(4, 1), 3300);
    } else {
      // The comparison covers all bytes, so even a partial write after a refusal would show.
      EXPECT_EQ(ReadAll(paths.edited_file), edited);
      EXPECT_EQ(ReadAll(paths.new_file), old_new);
    }
  }
}

// Each case spoils the input or the target in one way. The result must be 0, an error message and
// an old file that is unchanged, so the creation must not damage the old settlement before the new
// one is known to succeed.
TEST_F(WithholdingCreation, AFailedCreationLeavesTheFilesAsTheyWere) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas can capture nothing and get the input, the paths
    // and the folder as arguments.
    void (*spoil)(TWithholdingInput&, TWithholdingPaths&, const std::string& dir);
    const char* message;
  };
  // In the first case the other employee's 1000 pushes INT_MAX over the limit, in the second -1
  // takes INT_MIN below it. Sums must therefore be checked before they are stored in 32 bits.
  const Case cases[] = {
      {"a month's sum leaves 32 bits",
       [](TWithholdingInput& in, TWithholdingPaths&, const std::string&) { in.employees[0].months[0] = INT_MAX; },
       "Nepodařilo se vytvořit vše správně"},
      {"last December leaves 32 bits",
       [](TWithholdingInput& in, TWithholdingPaths&, const std::string&) { in.employees[1].last_december = INT_MIN; in.employees[0].last_december = -1; },
       "Nepodařilo se vytvořit vše správně"},
      {"the yearly total leaves 32 bits",
       [](TWithholdingInput& in, TWithholdingPaths&, const std::string&) {
         // Two halves make 2147483646, which still fits, and each month alone fits with the other
         // employee's amount too. Only the yearly total, with everyone's other months added,
         // leaves the range.
         in.employees[0].months[0] = INT_MAX / 2;
         in.employees[0].months[1] = INT_MAX / 2;
       },
       "Nepodařilo se vytvořit vše správně"},
      {"the folder cannot take the file",
       [](TWithholdingInput&, TWithholdingPaths& p, const std::string& dir) {
         // The folder does not exist, so the sums succeed and only the writing fails.
         p = TWithholdingPaths::InFolder(dir + "/missing");
       },
       "Nepodařilo se uložit větu parametrů Vyúčtování (srážkové) daně z příjmů do souboru:\r"},
  };
  const Bytes old_new = NoiseFile(8, 4999, {}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteAll(paths.new_file, old_new);
    host().clear();
    TWithholdingInput in = TwoEmployees(12);
    // A copy, so that redirecting the target does not change the paths that the later cases and
    // the check of the old file use.
    TWithholdingPaths where = paths;
    c.spoil(in, where, dir_.path());
    EXPECT_EQ(CreateWithholdingSettlementFile(in, where), 0);
    ASSERT_FALSE(host().entries().empty());
    EXPECT_EQ(host().entries().back().message.caption, "Chyba");
    // rfind with position 0 tests for a beginning: the message may go on after the expected part.
    EXPECT_EQ(host().entries().back().message.text.rfind(c.message, 0), 0u) << host().texts();
    EXPECT_EQ(ReadAll(paths.new_file), old_new);
    // Where the target was redirected, no file may have appeared there. In the other cases the
    // target is the old file, which is expected to exist.
    EXPECT_FALSE(fs::exists(where.new_file) && where.new_file != paths.new_file);
    EXPECT_EQ(host().open_progress_bars(), 0);
  }
}

// A line counts only if code and type both match, so the cases change one of them at a time: 26
// with type 3 passes, 26 with type 1 and 25 with type 3 do not.
TEST(WithholdingCreationLines, OnlyTheWithholdingLinesOfTheWageListCount) {
  struct Case {
    std::uint8_t code, type;
    bool counts;
  };
  const Case cases[] = {{26, 3, true}, {26, 1, false}, {26, 2, false}, {25, 3, false}, {27, 3, false}, {0, 0, false}};
  for (const Case& c : cases) {
    payrolldata::Type_MzlPol_obj line;
    line.Set(1, 3, c.code, c.type, 500);
    EXPECT_EQ(IsWithholdingTaxSheetLine(&line, 0), c.counts) << int(c.code) << "/" << int(c.type);
  }
  // A null line is a valid argument and simply does not count.
  EXPECT_FALSE(IsWithholdingTaxSheetLine(nullptr, 0));
  // At most eleven months are read, since the tax of month 11 already fills December's row. Months
  // 12 and 13 are therefore cut to 11, while smaller ones stay as they are.
  EXPECT_EQ(WithholdingMonthsRead(12), 11);
  EXPECT_EQ(WithholdingMonthsRead(13), 11);
  EXPECT_EQ(WithholdingMonthsRead(11), 11);
  EXPECT_EQ(WithholdingMonthsRead(1), 1);
}

// ---- the run over the period's files ------------------------------------------------------------

// A value of a month's wage list: the deduction group (3) holds the
// withheld tax at item 26; item 25 and the amounts group (1) are there to
// be ignored.
constexpr const auto& kDeductions = payrolldata::mzlmes::SKUP3;
constexpr const auto& kAmounts = payrolldata::mzlmes::SKUP1;

// Writes one amount into a month's part of the record. The inner fields are a view over r's own
// bytes, so setting a value there changes r directly and nothing has to be copied back. Months
// count from 1.
template <class Group>
void PutMonth(payrolldata::TWageListDRecord& r, int month, const Group& group, int item, std::int32_t v) {
  platform::ByteView sheet = payrolldata::WageListFields(r);
  payrolldata::WageListFields(sheet.writable_bytes(payrolldata::mzlmp::MESIC, month)).set(group, item, v);
}

struct Person {
  std::int32_t id;
  std::uint8_t status;
  std::int32_t tax;  // each month of this year: tax * month; last December: tax / 10
};

// Runs the creation as the program does: CreateWithholdingSettlementFiles takes no arguments and
// finds parameters, master and wage lists through the start parameters. WritePeople must therefore
// be called before it, and the settlement is read back from where the run put it.
class WithholdingCreationFromPeriod : public ::testing::Test {
 protected:
  void SetUp() override {
    // The plain pointer is taken before the ownership moves to the scope, and stays good as long
    // as the scope lives.
    auto h = std::make_unique<platform::RecordingDialogHost>();
    dialogs = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    period = std::make_unique<testsupport::PeriodFilesFixture>(testsupport::PeriodOptions{.month = 3, .state = 1});
    // The parameter file has to exist before TParam opens it below.
    period->WriteParam();
    base::StartParams().EnsureParamLockFile();
    auto p = params::TParam::Create(period->path("MZ_PARAM.DTA"));
    for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
             {"P401", "2000"}, {"P403", "P"}, {"P604", "12345678"}, {"P608", "Kovárna Dvořák s.r.o."},
             {"P610", "110 00"}, {"P612", "12"}, {"P701", "P"}})
      EXPECT_TRUE(p->SetItemByKey(key, text)) << key;
    // The company's former parameters are kept so that TearDown can put them back.
    previous = params::SetCompanyParams(std::move(p));
    // The period's folder of the annual tax reconciliation.
    fs::create_directories(base::StartParams().GetTaxReconciliationDir());
  }
  // Putting the former parameters back also destroys the test's own, which were opened from the
  // period's files, so this comes before the period goes.
  void TearDown() override {
    (void)params::SetCompanyParams(std::move(previous));
    period.reset();
    records::FreeDfdFiles();
  }

  void WriteWages(const std::string& path, const std::vector<Person>& people, bool last_year) {
    auto s = payrolldata::TMzlPolStream::CreateForUpdate(path, 1);
    ASSERT_TRUE(s->WriteFileLabel('L', false));
    for (std::size_t i = 0; i < people.size(); ++i) {
      payrolldata::TWageListDRecord r{};
      payrolldata::WageListFields(r).set(payrolldata::mzlmp::ID_ZAM, people[i].id);
      for (int m = 1; m <= 12; ++m) {
        // Last year only December carries the real tenth of the tax. The other months hold 99999,
        // so reading a wrong month would spoil January's row visibly.
        const std::int32_t tax = last_year ? (m == 12 ? people[i].tax / 10 : 99999) : people[i].tax * m;
        PutMonth(r, m, kDeductions, 26, tax);
        // This item and the next amount are decoys: one has the wrong item, the other the wrong
        // group.
        PutMonth(r, m, kDeductions, 25, 5000);
        PutMonth(r, m, kAmounts, 26, 7000);
      }
      // Records are numbered from 1 in the order of people. WritePeople stores the same numbers in
      // the master.
      ASSERT_TRUE(s->WriteRecord(r, static_cast<int>(i + 1)));
    }
  }

  // Writes the wage lists and the master so that they fit together: the employee at index i has
  // wage list record i + 1, and the master must point to it. Without last year neither its file
  // nor a position in it exists.
  void WritePeople(const std::vector<Person>& people, bool with_last_year) {
    const base::TParamSpust_obj& sp = period->company().params();
    WriteWages(sp.GetWageListFilePath(false), people, false);
    if (with_last_year) {
      fs::create_directories(fs::path(sp.GetWageListFilePath(true)).parent_path());
      WriteWages(sp.GetWageListFilePath(true), people, true);
    }
    std::vector<testsupport::EmployeeSpec> specs;
    std::int32_t last = 0;
    for (const Person& p : people) {
      specs.push_back({.id = p.id, .oscis = p.id, .name = "ZAMESTNANEC " + std::to_string(p.id), .pracstav = p.status});
      last = std::max(last, p.id);
    }
    period->WriteMaster(specs, last);
    // The specs above give no wage list positions, so the finished master is read back and patched
    // record by record.
    std::vector<std::uint8_t> file = period->ReadFile("MZ_KMEN.DTA");
    for (std::size_t i = 0; i < people.size(); ++i) {
      // The first employee starts one record length into the file, hence i + 1.
      std::uint8_t* at = file.data() + km::kSize * (i + 1);
      master::KmenImage image;
      std::memcpy(image.rec.bytes().data(), at, km::kSize);
      // The record must be converted from its file form before fields are set, and back again
      // before it returns to the file bytes.
      master::ConvertMasterRecordFromFile(image, -1);
      master::Type_Kmen_obj k;
      auto buffer = k.RecordBuffer();
      std::memcpy(buffer.data(), image.rec.bytes().data(), km::kSize);
      const auto position = static_cast<std::int32_t>(i + 1);
      k.m().set_i32(km::MZLPOSPRVNINENULMES, position);
      // Each month of this year points to the same record, because one wage list record holds all
      // twelve months.
      for (int m = 1; m <= 12; ++m) k.m().set_i32(km::MZLPOSNENUL_A, position, m);
      // Positions start at 1, so 0 says there is no record for last year.
      k.m().set_i32(km::MZLPOSMINROK, with_last_year ? position : 0);
      std::memcpy(image.rec.bytes().data(), buffer.data(), km::kSize);
      master::ConvertMasterRecordToFile(image);
      std::memcpy(at, image.rec.bytes().data(), km::kSize);
    }
    std::ofstream(period->path("MZ_KMEN.DTA"), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }

  Type_SrazDanPrijVyuct_obj Read() {
    // Built without paths, so the object itself has to find the settlement that the run wrote.
    TSrazDanPrijVyuct_obj s;
    EXPECT_EQ(s.Load(), kWithholdingRead) << dialogs->texts();
    Type_SrazDanPrijVyuct_obj r;
    r.LoadFromBuffer(s.RecordBuffer());
    return r;
  }

  std::unique_ptr<testsupport::PeriodFilesFixture> period;
  platform::RecordingDialogHost* dialogs = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::unique_ptr<params::TParam> previous;
};

TEST_F(WithholdingCreationFromPeriod, MarchFillsJanuaryFromLastDecemberAndShiftsTheYearByAMonth) {
  // 43 has work status 40 and is left out.
  WritePeople({{41, 1, 1000}, {42, 1, 20000}, {43, 40, 300000}}, true);
  ASSERT_TRUE(CreateWithholdingSettlementFiles()) << dialogs->texts();
  // With last year's file present nothing is asked or announced.
  EXPECT_EQ(dialogs->entries().size(), 0u) << dialogs->texts();
  const Type_SrazDanPrijVyuct_obj r = Read();
  // The 300000 of employee 43 must not turn up in any row.
  const std::int32_t per_month = 1000 + 20000;
  // Last December is a tenth of the monthly base: 1000 / 10 + 20000 / 10 = 2100.
  const std::int32_t december = 100 + 2000;
  const std::array<std::int32_t, 12> want{december, per_month, 2 * per_month, 3 * per_month, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int m = 1; m <= 12; ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(r.MonthValue(m, 1), want[static_cast<std::size_t>(m - 1)]);
    EXPECT_EQ(r.MonthValue(m, 10), want[static_cast<std::size_t>(m - 1)]);
  }
  // January to March bring 1 + 2 + 3 = 6 times the base, so the total is 2100 + 6 * 21000 =
  // 128100.
  EXPECT_EQ(r.TotalValue(2), december + 6 * per_month);
  EXPECT_EQ(r.Text(vd2::zkrobchjm), "Kovárna Dvořák s.r.o.");
  EXPECT_EQ(r.Date(vd2::zdobd_do), (core::TYPDATUM{31, 3, 2026}));
  const TWithholdingPaths paths = TWithholdingPaths::FromStartParams();
  // No edited file exists after a creation, so the current file is the one just written.
  EXPECT_EQ(fs::path(tax::ChooseCurrentFile(paths.new_file, paths.edited_file)).filename(), "RZ26NDSPV.DTA");
}

TEST_F(WithholdingCreationFromPeriod, WithoutLastYearsFileTheInfoIsShownAndJanuaryStaysEmpty) {
  WritePeople({{41, 1, 1000}}, false);
  ASSERT_TRUE(CreateWithholdingSettlementFiles()) << dialogs->texts();
  // Exactly one message: the missing file is announced once and the run still succeeds.
  ASSERT_EQ(dialogs->entries().size(), 1u) << dialogs->texts();
  EXPECT_EQ(dialogs->entries()[0].message.caption, "Info");
  EXPECT_TRUE(dialogs->saw("Není k dispozici soubor mzdových listů z předchozího roku (12. měsíc)"));
  const Type_SrazDanPrijVyuct_obj r = Read();
  EXPECT_EQ(r.MonthValue(1, 1), 0);
  // The single employee's January tax, 1000 * 1, reported in February.
  EXPECT_EQ(r.MonthValue(2, 1), 1000);
}

}  // namespace
}  // namespace pel::filings::withholding
