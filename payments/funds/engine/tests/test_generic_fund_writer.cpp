// The export of all funds: the writers made for the company's funds, the
// deductions handed to them, one protocol judged at the end, the copies
// and the joint file delivered as MZ_FOND.DTA; an error anywhere withholds
// every copy and removes an MZ_FOND.DTA left from before.
#include <gtest/gtest.h>

#include "core/archive/stored_text_scrambler.h"
#include "core/protocol/ExtInfotext.h"
#include "payments/funds/engine/FundWriters.h"
#include "payments/funds/engine/FundExport.h"
#include "payments/funds/engine/tests/fund_fixture.h"
#include "payrolldata/layouts/PeriodLayouts.h"

namespace pel::payments::test {
namespace {

// Counts each protocol shown and checks the caption and error filter it is shown with. The count
// goes to an int of the fixture, because the viewer itself is handed over to ScopedProtocolViewer
// and the tests cannot ask it.
class CountingViewer : public core::IProtocolViewer {
 public:
  explicit CountingViewer(int& shown) : shown_(shown) {}
  int ShowProtocol(const core::TExtInfotext&, const core::TProtocolWindowSettings& settings) override {
    ++shown_;
    EXPECT_EQ(settings.caption, "Protokol chyb");
    EXPECT_TRUE(settings.show_error_filter);
    return 1;
  }

 private:
  int& shown_;
};

// Builds the three linked lists from the bottom up, since payees takes the address of payers and
// companies takes the pointer of payees. A test adds funds and deductions, then lets Run take one
// TFondy_obj through the whole export.
struct GenericWriter : FundFixture {
  void SetUp() override {
    FundFixture::SetUp();
    viewer = std::make_unique<core::ScopedProtocolViewer>(std::make_unique<CountingViewer>(shown));
    payees = std::make_unique<payrolldata::TExtObjectListBankPrij>(&payers, false);
    companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(payees.get(), nullptr, nullptr);
    copies = dir.make_dir("KOPIE");
    ASSERT_LE(copies.size(), 40u) << "the copy folder must fit F0002";
  }
  void AddFund(int fund, bool per_employee, PayeeSpec p1, PayeeSpec p2) {
    // The last argument is 40 plus the fund number, so fund 2 gets 42, the value the joint records
    // are later expected to hold in VERITEL. The FundCompany stays in owners while companies
    // receives what Release hands out.
    owners.push_back(std::make_unique<FundCompany>(fund, per_employee, p1, p2, static_cast<std::uint16_t>(40 + fund)));
    (void)companies->Add(owners.back()->Release());
  }
  // Fills the table, sets the copy folder of each writer and exports.
  bool Run(TFondy_obj& all) {
    // The diskette test has already filled this table and set F0001 when it calls Run, so a second
    // fill must leave that setting in effect.
    EXPECT_TRUE(all.NaplnData(0, *companies));
    // Goes through the fund numbers rather than a list of writers; a number without a writer gives
    // null and is passed over.
    for (int n = 1; n <= 40; ++n)
      if (TKonkrF* w = all.Writer(n)) {
        EXPECT_TRUE(w->SetItemByKey("F0002", copies));
        EXPECT_TRUE(w->WriteData());
      }
    // Plain pointers only: the deductions stay owned by the fixture and must outlive the export.
    std::vector<TFundDeduction*> list;
    for (const auto& d : deductions) list.push_back(d.get());
    // The order matters: the writers need their deductions before the export, and the lists are
    // released only after it, with the result already kept in ok.
    all.DistributeDeductions(list);
    const bool ok = all.ExportAllFunds();
    all.ReleaseDeductionLists();
    return ok;
  }
  [[nodiscard]] std::vector<payrolldata::TVetaSrazekProTisk> Delivered() const {
    const auto bytes = ReadBytes(env.funds_file);
    // The division rounds down, so an incomplete record at the end is not copied; the remainder
    // check below reports it as a failure instead.
    std::vector<payrolldata::TVetaSrazekProTisk> out(bytes.size() / kJointPaymentRecordLength);
    for (std::size_t i = 0; i < out.size(); ++i)
      std::copy_n(bytes.data() + i * kJointPaymentRecordLength, kJointPaymentRecordLength, out[i].Bytes().data());
    EXPECT_EQ(bytes.size() % kJointPaymentRecordLength, 0u);
    return out;
  }
  // The stored name is unscrambled first and only then converted, because the code page applies to
  // the plain Kamenický bytes.
  static std::string NameText(const payrolldata::TVetaSrazekProTisk& r) {
    return core::ToUtf8(core::CodeTable::Kamenicky, core::UnscrambleStoredText(r.text(payrolldata::sraz::JMENO)));
  }
  // Puts 401 bytes of x where the joint file goes, so a test can tell a removed or replaced
  // delivery from one that was never there.
  void LeaveOldDelivery() { samples::write_file_at(env.funds_file, std::string(401, 'x')); }

  int shown = 0;
  std::unique_ptr<core::ScopedProtocolViewer> viewer;
  payrolldata::TExtObjectListBankPrik payers;
  std::unique_ptr<payrolldata::TExtObjectListBankPrij> payees;
  std::vector<std::unique_ptr<FundCompany>> owners;
  std::unique_ptr<payrolldata::TExtObjectListSpolFond> companies;
  // File names are appended directly to this path, so it has to end with a separator.
  std::string copies;
};

// Two employees of fund 2 are summed by part: 500 + 200 = 700 for the first part and 1000 + 0 =
// 1000 for the second. The deductions for funds 18 and 0 must change neither sum nor add a record.
TEST_F(GenericWriter, CleanExportCopiesAndDeliversTheJointFile) {
  AddFund(2, false, {900, 558, true}, {900, 558, true});
  Deduction(2, 500, 1000, "123456");
  Deduction(2, 200, 0, "654321", "Malá", "Eva");
  Deduction(18, 100, 100, "1");  // a cancelled fund: no writer, skipped
  Deduction(0, 100, 100, "1");   // no fund company
  TFondy_obj all(env);
  ASSERT_TRUE(Run(all)) << dialogs->texts();
  EXPECT_TRUE(dialogs->saw("Soubory byly zpracovány"));
  EXPECT_EQ(shown, 0);
  EXPECT_TRUE(std::filesystem::exists(copies + "SPF_01.TXT"));
  // Compares the copy with the file the writer itself produced, so the copy is checked without
  // repeating the file's format here.
  EXPECT_EQ(ReadText(copies + "SPF_01.TXT"), ReadText(all.Writer(2)->OutputPath(1)));

  const auto joint = Delivered();
  ASSERT_EQ(joint.size(), 2u);
  const struct {
    const char* text;
    std::int32_t kind, amount;
    std::string symbol2;
  } expected[] = {{"Shrom. platba     0012345678", 24, 700, "0000000000"}, {"Phrom. platba     0012345678", 89, 1000, "0000000000"}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A collective payment belongs to no single employee, so both employee fields stay 0; the test
    // of payments per employee expects them filled.
    EXPECT_EQ(joint[i].i32(payrolldata::sraz::ID_ZAM), 0);
    EXPECT_EQ(joint[i].i32(payrolldata::sraz::OSCIS), 0);
    EXPECT_EQ(joint[i].i32(payrolldata::sraz::UTVAR), expected[i].kind);
    EXPECT_EQ(NameText(joint[i]), expected[i].text);
    EXPECT_EQ(joint[i].u8(payrolldata::sraz::DRUH), 2);
    EXPECT_EQ(joint[i].i32(payrolldata::sraz::SRAZKA), expected[i].amount);
    EXPECT_EQ(joint[i].i16(payrolldata::sraz::VERITEL), 42);
    EXPECT_EQ(core::UnscrambleStoredText(joint[i].text(payrolldata::sraz::CISDOKL)), expected[i].symbol2);
    EXPECT_EQ(joint[i].i32(payrolldata::sraz::PENUSTAV), 900);
  }
}

// One deduction of 500 and 250 becomes two joint records, marked S and P in front of the name and
// carrying the employee's own id. The fund's own file must not appear, neither in the output
// folder nor among the copies.
TEST_F(GenericWriter, PaymentPerEmployeeGivesTwoJointRecordsEachAndNoFile) {
  AddFund(2, true, {901, 558}, {901, 558});
  TFundDeduction* d = Deduction(2, 500, 250, "4711");
  TFondy_obj all(env);
  ASSERT_TRUE(Run(all)) << dialogs->texts();
  EXPECT_FALSE(std::filesystem::exists(all.Writer(2)->OutputPath(1)));
  EXPECT_FALSE(std::filesystem::exists(copies + "SPF_01.TXT"));
  const auto joint = Delivered();
  ASSERT_EQ(joint.size(), 2u);
  EXPECT_EQ(joint[0].i32(payrolldata::sraz::ID_ZAM), d->employee_id);
  EXPECT_EQ(joint[0].i32(payrolldata::sraz::OSCIS), 7);
  EXPECT_EQ(NameText(joint[0]), "SNovák Jan        4711");
  EXPECT_EQ(NameText(joint[1]), "PNovák Jan        4711");
  EXPECT_EQ(core::UnscrambleStoredText(joint[1].text(payrolldata::sraz::CISDOKL)), "999900");
  EXPECT_EQ(joint[1].i32(payrolldata::sraz::SRAZKA), 250);
}

// Each case breaks fund 2 in one way and leaves fund 5 in order, so the missing TF010.HPA shows
// that one bad fund holds back the others too.
TEST_F(GenericWriter, AnErrorWithholdsEveryCopyAndRemovesTheOldDelivery) {
  struct Case {
    const char* what;
    int fund;
    PayeeSpec p1, p2;
    std::string contract;
    std::int32_t amount;
  };
  // The last amount is the smallest whole one that overflows: 21474837 * 100 = 2147483700 exceeds
  // 2147483647, while 21474836 * 100 = 2147483600 would still fit.
  const Case cases[] = {
      {"a deduction without a contract", 2, {900, 558, true}, {900, 558, true}, "", 100},
      {"a payee code of 0 for a part with an amount", 2, {900, 558, true}, {0, 0, false}, "1", 100},
      {"a sum that needs more than 32 bits in hundredths", 2, {900, 558, true}, {900, 558, true}, "1", 21474837},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so deductions, companies, the counter and the recorded messages
    // start afresh; otherwise a message or count from the case before could satisfy the checks.
    deductions.clear();
    owners.clear();
    companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(payees.get(), nullptr, nullptr);
    shown = 0;
    dialogs->clear();
    AddFund(c.fund, false, c.p1, c.p2);
    AddFund(5, false, {910, 558, true}, {910, 558, true});  // a sound fund beside it
    Deduction(c.fund, c.amount, c.amount, c.contract);
    Deduction(5, 100, 100, "2");
    // Without an old file the check that funds_file is missing would pass even if the export
    // removed nothing.
    LeaveOldDelivery();
    TFondy_obj all(env);
    EXPECT_FALSE(Run(all));
    EXPECT_TRUE(dialogs->saw("Vaše data nejsou ve správném formátu nebo obsahují chyby"));
    EXPECT_TRUE(dialogs->saw("v protokolu chyb klikněte na \"Zobraz pouze chybné\""));
    // Two funds are exported but one protocol is shown, as the messages of all writers are judged
    // together.
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(std::filesystem::exists(env.funds_file));
    EXPECT_FALSE(std::filesystem::exists(copies + "SPF_01.TXT"));
    EXPECT_FALSE(std::filesystem::exists(copies + "TF010.HPA"));
    EXPECT_FALSE(dialogs->saw("Soubory byly zpracovány"));
  }
}

// The same warning is answered both ways: No must end like an error, with no copy and the old
// delivery gone, and Yes must end like a clean export.
TEST_F(GenericWriter, WarningsLeaveTheChoiceToTheUser) {
  for (const platform::Answer answer : {platform::Answer::No, platform::Answer::Yes}) {
    SCOPED_TRACE(answer == platform::Answer::Yes ? "Yes" : "No");
    deductions.clear();
    owners.clear();
    companies = std::make_unique<payrolldata::TExtObjectListSpolFond>(payees.get(), nullptr, nullptr);
    // The folder is emptied by removing it and making it again, so a copy found afterwards comes
    // from the present answer.
    std::filesystem::remove_all(copies);
    copies = dir.make_dir("KOPIE");
    // CPF paid collectively recommends the constant symbol 0558.
    AddFund(5, false, {910, 3558, true}, {910, 3558, true});
    Deduction(5, 100, 100, "2");
    LeaveOldDelivery();
    // The answer has to be queued before Run, because the question comes up during the export.
    dialogs->queue_answer(answer);
    TFondy_obj all(env);
    EXPECT_EQ(Run(all), answer == platform::Answer::Yes) << dialogs->texts();
    EXPECT_TRUE(dialogs->saw("Vaše data nejsou v doporučeném formátu - obsahují Varování"));
    EXPECT_TRUE(dialogs->saw("Chcete pokračovat i přes varování (bez opravy nedostatků) ?"));
    EXPECT_EQ(std::filesystem::exists(copies + "TF010.HPA"), answer == platform::Answer::Yes);
    EXPECT_EQ(std::filesystem::exists(env.funds_file), answer == platform::Answer::Yes);
  }
}

TEST_F(GenericWriter, DecliningTheDisketteForTheFirstFileSkipsItForTheSecond) {
  // GEN writes two files; the diskette is asked for once, declined, and
  // both files still go to the disk folder.
  AddFund(16, false, {930, 3558}, {931, 3552});
  Deduction(16, 100, 200, "1");
  TFondy_obj all(env);
  ASSERT_TRUE(all.NaplnData(0, *companies));
  // With F0001 set to 1 the writer of fund 16 asks for a diskette; the setting is made before Run,
  // which fills the same table again.
  ASSERT_TRUE(all.Writer(16)->SetItemByKey("F0001", "1"));
  ASSERT_TRUE(all.Writer(16)->WriteData());
  // Two answers are needed in this order: Cancel declines the diskette, and Yes confirms the
  // question whether to leave it out.
  dialogs->queue_answer(platform::Answer::Cancel);
  dialogs->queue_answer(platform::Answer::Yes);
  EXPECT_TRUE(Run(all)) << dialogs->texts();
  int asked = 0;
  for (const auto& e : dialogs->entries())
    if (e.message.text.find("Vložte prázdnou disketu pro fond: GEN") != std::string::npos) ++asked;
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialogs->saw("Chcete skutečně zápis souboru na disketu pro fond: GEN vynechat?"));
  EXPECT_TRUE(std::filesystem::exists(copies + "9190000000_202701_SRAZ.TXT"));
  EXPECT_TRUE(std::filesystem::exists(copies + "9190000000_202701_PRISP.TXT"));
}

// An empty company counts as success: the old 401 bytes are replaced by a file of 0 bytes, not
// left in place and not merely deleted.
TEST_F(GenericWriter, CompanyWithoutFundsDeliversAnEmptyJointFile) {
  LeaveOldDelivery();
  TFondy_obj all(env);
  ASSERT_TRUE(Run(all));
  EXPECT_TRUE(dialogs->saw("Soubory byly zpracovány"));
  EXPECT_EQ(shown, 0);
  ASSERT_TRUE(std::filesystem::exists(env.funds_file));
  EXPECT_EQ(std::filesystem::file_size(env.funds_file), 0u);
}

TEST_F(GenericWriter, TableTakesEachFundOnceAndSkipsNumbersWithoutAWriter) {
  AddFund(18, false, {920, 558}, {920, 558});
  AddFund(7, false, {921, 558, true}, {921, 558, true});
  TFondy_obj all(env);
  ASSERT_TRUE(all.NaplnData(0, *companies));
  EXPECT_TRUE(dialogs->saw("Nalezeno nepoužité číslo fondu: 18"));
  EXPECT_EQ(all.Writer(18), nullptr);
  TKonkrF* first = all.Writer(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->FundCompany(), companies->FindByFundNumber(7));
  // Filling again for fund 7 must keep the existing writer, since first is still used below and
  // has to be the same object.
  ASSERT_TRUE(all.NaplnData(7, *companies));
  EXPECT_EQ(all.Writer(7), first);

  // Only the fund-7 deductions reach a writer; every writer gets a list.
  std::vector<TFundDeduction*> list = {Deduction(7, 1, 1, "1"), Deduction(18, 1, 1, "1"), Deduction(7, 2, 2, "2")};
  // Of the three deductions the one for fund 18 has no writer to go to, so fund 7 ends up with
  // two.
  all.DistributeDeductions(list);
  ASSERT_NE(first->Deductions(), nullptr);
  EXPECT_EQ(first->Deductions()->size(), 2u);
  all.ReleaseDeductionLists();
  EXPECT_EQ(first->Deductions(), nullptr);
}

}  // namespace
}  // namespace pel::payments::test
