// The printed order forms and the list of deductions and levies, read back
// as page text and as PDF.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payments/bank/bank_format_params.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_set.h"
#include "payments/bankprint/BankPrint.h"
#include "payments/bankprint/OrderSetView.h"
#include "reportengine/output/SestVystup.h"
#include "samples/CompanyFixture.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/reports/ReportPages.h"

namespace pel::payments::bankprint {
namespace {

using bank::Type_ObecB_obj;
using testsupport::PageHas;
using testsupport::ReportPage;

// One payment order as a test sees it. Every field has a default, so a test names just the values
// it is about.
struct Order {
  std::uint8_t orderer = 1;
  const char* orderer_number = "1234567";
  std::int32_t amount = 1000;
  std::uint16_t constant = 0;
  std::int32_t group = bank::kGroupOtherDeduction;
  bool summed = false;
  bool summary = false;
  const char* text = "Novák Jan";
  std::uint16_t recipient_bank = 800;
  const char* recipient_number = "2000123456";
};

// Turns a test's short description into a full order. The orderer's bank, the dates, the variable
// texts, the SWIFT code and the IBAN are the same for every order, so two orders can differ only
// by the fields of Order. Texts 2 and 3 come out together on the forms, for example "19 -
// 1234567".
std::unique_ptr<Type_ObecB_obj> MakeOrder(std::uint8_t bank_type, const Order& s) {
  auto o = std::make_unique<Type_ObecB_obj>(bank_type, bank::kKindAllDeductions);
  o->SetOrdererCode(s.orderer);
  o->SetText(2, "19");
  o->SetText(3, s.orderer_number);
  o->SetOrdererBankCode(100);
  o->SetText(5, "Komerční banka");
  o->SetText(6, "Praha 1");
  o->SetText(8, s.recipient_number);
  o->SetRecipientBankCode(s.recipient_bank);
  o->SetAmount(s.amount);
  o->SetText(10, "77");
  o->SetConstantSymbol(s.constant);
  o->SetText(13, s.text);
  o->SetText(21, "GIBACZPX");
  o->SetText(22, "CZ6508000000192000145399");
  o->SetOrderGroup(s.group);
  o->SetSummed(s.summed);
  o->SetIssueDate({5, 3, 2026});
  o->SetDueDate({10, 3, 2026});
  // A summary order is derived from the finished plain order, so this must come after all the
  // setters. Text 13 is then overwritten, which means the text field of Order has no effect on a
  // summary; the plain order is dropped on return.
  if (s.summary) {
    auto sum = Type_ObecB_obj::CreateSummary(*o);
    sum->SetText(13, "SOUČTOVÁNO");
    return sum;
  }
  return o;
}

// Shared setup: dialogs are recorded instead of shown, and every printed report is kept as page
// text and as a PDF file in the temporary directory. Members are destroyed in reverse order, so
// the view goes before the dialog scope and the directory whose path it was given.
struct BankPrintTest : ::testing::Test {
  BankPrintTest() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // The raw pointer has to be taken before the move, since h is empty afterwards. It is what the
    // tests use to read the recorded messages.
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }

  // Replaces both the orders and the bank parameters of the one shared view, so a test can call it
  // repeatedly and start each time from a new list. List, orders and parameters all get the same
  // bank type.
  TBankyTableIndexFilter& View(std::uint8_t bank_type, const std::vector<Order>& orders) {
    auto list = std::make_unique<bank::TExtObjectListObecB>(bank_type, bank::kKindAllDeductions, 0, 0);
    for (const Order& o : orders) list->Add(MakeOrder(bank_type, o));
    view.SetOrders(std::move(list));
    view.SetBankParams(std::make_unique<bank::TKonkrB>(bank_type, dir.path(), dir.path()));
    return view;
  }

  // The sink runs once per finished report and adds to outputs and pdfs, so the same index in both
  // means the same report. It captures this, so the options must not outlive the fixture.
  TBankPrintOptions Options() {
    TBankPrintOptions o;
    o.template_file = dir.path() + "tisk/bank.pts";
    o.sink = [this](reportengine::TSestVystup& out) {
      outputs.push_back(testsupport::PageTextLines(out));
      std::string pdf;
      // Inside the lambda a failed ASSERT leaves only the sink, not the test. The page text is
      // then already stored while the PDF name is not, and pdfs ends up shorter than outputs.
      ASSERT_TRUE(out.WritePdf(pdf));
      // The size is read before the new name is added, so the first file is out0.pdf and the
      // second out1.pdf.
      pdfs.push_back(dir.path() + "out" + std::to_string(pdfs.size()) + ".pdf");
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete on disk before an outside tool opens it.
      std::ofstream(pdfs.back(), std::ios::binary) << pdf;
    };
    return o;
  }

  // The text of a written PDF as pdftotext reads it, after qpdf found the
  // file sound.
  static std::string PdfText(const std::string& file) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    const auto check = testsupport::RunTool({"qpdf", "--check", file});
    EXPECT_EQ(check.exit_code, 0) << check.output;
    const auto text = testsupport::RunTool({"pdftotext", "-layout", file, "-"});
    EXPECT_EQ(text.exit_code, 0) << text.output;
    return text.output;
  }

  static bool AnyPageHas(const std::vector<ReportPage>& pages, const std::string& text) {
    for (const auto& p : pages)
      if (PageHas(p, text)) return true;
    return false;
  }

  samples::CompanyFixture company{{.month = 3, .state = 2}};
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  TBankyTableIndexFilter view;
  std::vector<std::vector<ReportPage>> outputs;
  std::vector<std::string> pdfs;
};

// Compared with the recorded message for full equality, so a change of a single character in the
// program's wording fails the test.
const char* const kTwoReports = "POZOR: Vzniknou dvě sestavy: \"Hromadné příkazy\" a JEŠTĚ JEDNODUCHÉ";

// Goes the whole way from a stored file: write the order set, load it into the view, print, then
// read the reports back. The total of 16 000 is 1500 + 2500 + 12000, and the second order's
// missing symbol does not stop 0308 from being the common one.
TEST_F(BankPrintTest, CollectiveAndSingleFormsFromTheStoredOrderSet) {
  // Orderer 1 has three orders (a collective page), orderer 2 one (a single form).
  std::vector<const Type_ObecB_obj*> stored;
  // Owns the orders for as long as stored points at them. The objects live on the heap, so the
  // pointers stay good when this vector grows.
  std::vector<std::unique_ptr<Type_ObecB_obj>> keep;
  for (const Order& o : {Order{.amount = 1500, .constant = 308}, Order{.amount = 2500, .constant = 0},
                         Order{.amount = 12000, .constant = 308},
                         Order{.orderer = 2, .orderer_number = "7654321", .amount = 900, .constant = 308}}) {
    keep.push_back(MakeOrder(kPaperOrderBank, o));
    stored.push_back(keep.back().get());
  }
  // The file name is built from the same 3 and the same kind that LoadOrders gets below.
  ASSERT_TRUE(bank::WriteOrderSetFile(dir.path() + bank::OrderSetFileName(3, bank::kKindAllDeductions), stored));
  view.SetBankParams(std::make_unique<bank::TKonkrB>(3, dir.path(), dir.path()));
  ASSERT_TRUE(view.LoadOrders(0, 3, bank::kKindAllDeductions, dir.path()));

  PrintPaymentOrderForms(view, bank::kKindAllDeductions, 0, Options());
  // The checks below can follow the release, because the sink has already copied the text out of
  // the report.
  FreePaymentOrderJob();

  // Counted rather than just looked for, as the warning must come once for the pair of reports and
  // not once for each.
  int warnings = 0;
  for (const auto& e : host->entries()) warnings += e.message.text == kTwoReports ? 1 : 0;
  EXPECT_EQ(warnings, 1) << host->texts();
  // The collective report must come first and the single forms second; the size is asserted
  // because both are indexed below.
  ASSERT_EQ(outputs.size(), 2u);
  ASSERT_EQ(outputs[0].size(), 1u);  // one collective page, one sheet
  const ReportPage& page = outputs[0][0];
  EXPECT_TRUE(PageHas(page, "HROMADNÝ  PŘÍKAZ  K  ÚHRADĚ"));
  EXPECT_TRUE(PageHas(page, "16 000"));    // the form's total
  EXPECT_TRUE(PageHas(page, "12 000"));    // an item, thousands apart
  EXPECT_TRUE(PageHas(page, "10.03.2026")); // the due date
  EXPECT_TRUE(PageHas(page, "0308"));      // the common constant symbol
  EXPECT_TRUE(PageHas(page, "0800"));      // the recipient's bank code
  EXPECT_TRUE(PageHas(page, "19 - 1234567"));
  ASSERT_EQ(outputs[1].size(), 1u);
  EXPECT_TRUE(PageHas(outputs[1][0], "PŘÍKAZ  K  ÚHRADĚ"));
  // The single form's title is also the end of the collective title, so only the missing word
  // HROMADNÝ tells the two apart.
  EXPECT_FALSE(PageHas(outputs[1][0], "HROMADNÝ"));
  EXPECT_TRUE(PageHas(outputs[1][0], "19 - 7654321"));
  EXPECT_TRUE(PageHas(outputs[1][0], "Datum splatnosti : "));

  const std::string text = PdfText(pdfs[0]);
  EXPECT_NE(text.find("HROMADNÝ"), std::string::npos) << text;
  EXPECT_NE(text.find("podpis(y), razítko příkazce"), std::string::npos);
  EXPECT_NE(PdfText(pdfs[1]).find("PŘÍKAZ"), std::string::npos);
}

// With one order there is no collective page, so a single report comes out and the notice about
// two reports must stay away.
TEST_F(BankPrintTest, OnlySingleOrdersPrintWithoutTheWarning) {
  View(3, {Order{.amount = 150000}});
  PrintPaymentOrderForms(view, bank::kKindAllDeductions, 0, Options());
  FreePaymentOrderJob();
  EXPECT_FALSE(host->saw("POZOR")) << host->texts();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(AnyPageHas(outputs[0], "PŘÍKAZ  K  ÚHRADĚ"));
  EXPECT_TRUE(AnyPageHas(outputs[0], "150 000"));
}

// The common symbol is printed once for the page, and a row shows its own only when there is no
// common one. With 308, 558, 308 the common field is empty and row two prints 0558. A zero after
// the first order is ignored, so 308, 0, 308 still gives 0308, but a zero in the first order
// leaves the page without a common symbol.
TEST_F(BankPrintTest, CommonConstantSymbolOfAPage) {
  struct Case {
    const char* name;
    std::vector<std::uint16_t> symbols;
    const char* common;
    const char* second_row;
  } cases[] = {
      {"all the same", {308, 308, 308}, "0308", ""},
      {"two symbols", {308, 558, 308}, "", "0558"},
      {"same or none", {308, 0, 308}, "0308", ""},
      {"first without", {0, 308}, "", "0308"},
  };
  for (const Case& c : cases) {
    std::vector<Order> orders;
    for (std::uint16_t ks : c.symbols) orders.push_back(Order{.amount = 100, .constant = ks});
    View(3, orders).BuildPages();
    // Two or three orders are filled up to 17 rows. The assertion comes first because row 17 is
    // read below.
    ASSERT_EQ(view.Pages().pages.size(), 17u) << c.name;
    EXPECT_EQ(view.PageItem(0, "_SpolKS"), c.common) << c.name;
    EXPECT_EQ(view.PageItem(0, "_KS02"), c.second_row) << c.name;
    // An empty filler row prints nothing, and the total counts the orders.
    EXPECT_EQ(view.PageItem(0, "_Sr17"), "") << c.name;
    EXPECT_EQ(view.PageItem(0, "_Ca17"), "") << c.name;
    EXPECT_EQ(view.PageItem(0, "_SK17"), "") << c.name;
    EXPECT_EQ(view.PageItem(0, "_CastkaCelk"), std::to_string(100 * c.symbols.size())) << c.name;
  }
  // The two codes are padded differently on a single form: the constant symbol 308 with a space,
  // the bank code 800 with a zero.
  View(3, {Order{.constant = 308}}).BuildPages();
  EXPECT_EQ(view.SingleOrderItem(0, "OBB11"), " 308");
  EXPECT_EQ(view.SingleOrderItem(0, "SMKOD"), "0800");
}

// The three summed deductions, 100 + 200 + 300, match the summary order of 600. With the levy of
// 4321 orderer 1 comes to 4 921, and the fund payment of orderer 2 brings the whole list to 1 004
// 921.
TEST_F(BankPrintTest, ListOfDeductionsWithSummedRunsAndTwoOrderers) {
  View(1, {Order{.amount = 100, .summed = true, .text = "Novák Jan"},
           Order{.amount = 200, .summed = true, .text = "Dvořák Petr"},
           Order{.amount = 300, .summed = true, .text = "Černá Eva"},
           Order{.amount = 600, .summary = true},
           Order{.amount = 4321, .group = bank::kGroupLevy, .text = "Finanční úřad"},
           Order{.orderer = 2, .orderer_number = "7654321", .amount = 1000000, .group = bank::kGroupFund,
                 .text = "Penzijní fond"}});
  PrintDeductionList(view, bank::kKindAllDeductions, 0, 1, Options());
  FreeDeductionListJob();
  ASSERT_EQ(outputs.size(), 1u);
  const auto& pages = outputs[0];
  EXPECT_TRUE(AnyPageHas(pages, "Seznam srážek / odvodů za měsíc: 03/2026"));
  EXPECT_TRUE(AnyPageHas(pages, "***"));
  EXPECT_TRUE(AnyPageHas(pages, "SOUČTOVÁNO"));
  EXPECT_TRUE(AnyPageHas(pages, "Úhrada za příkazce Kč:"));
  // gtest evaluates the streamed part only when the check fails, so the text of all pages is put
  // together just for the failure message.
  EXPECT_TRUE(AnyPageHas(pages, "Číslo účtu příkazce")) << [&] {
    std::string all;
    for (const auto& p : pages)
      for (const auto& l : p) all += l + "\n";
    return all;
  }();
  EXPECT_TRUE(AnyPageHas(pages, "1 000 000"));
  // Orderer 1: three deductions and the levy; the summary order counts once
  // through its deductions, never itself.
  EXPECT_TRUE(AnyPageHas(pages, "4 921"));
  EXPECT_TRUE(AnyPageHas(pages, "1 004 921,00"));  // "přímo" and "kontrola"
  EXPECT_TRUE(AnyPageHas(pages, "Odvody:"));
  EXPECT_TRUE(AnyPageHas(pages, "4 321,00"));
  EXPECT_TRUE(AnyPageHas(pages, "600,00"));       // other deductions summed
  EXPECT_TRUE(AnyPageHas(pages, "1 000 000,00"));  // funds not summed
  // Every order made here carries an IBAN, so its absence shows that the layout for bank type 1
  // leaves the column out.
  EXPECT_FALSE(AnyPageHas(pages, "IBAN"));

  const std::string text = PdfText(pdfs[0]);
  EXPECT_NE(text.find("Seznam srážek / odvodů za měsíc: 03/2026"), std::string::npos) << text;
  EXPECT_NE(text.find("kontrola"), std::string::npos);
}

// Checks the counting directly, without printing. The summary order is skipped, so five orders
// count as four and the sum is 100 + 7 + 50 + 9 = 166; counting it as well would give 266.
TEST_F(BankPrintTest, ListCountsWhatEveryBoxRowSays) {
  View(1, {Order{.amount = 100, .group = bank::kGroupPayout, .summed = true},
           Order{.amount = 100, .group = bank::kGroupPayout, .summary = true},
           Order{.amount = 7, .group = bank::kGroupPayout},
           Order{.amount = 50, .group = bank::kGroupAdvance, .summed = true},
           Order{.amount = 9, .group = bank::kGroupAdvance}});
  const TListTotals t = CountListTotals(*view.Orders());
  EXPECT_EQ(t.payouts.summed.sum, 100);
  EXPECT_EQ(t.payouts.unsummed.sum, 7);
  EXPECT_EQ(t.advances.summed.count, 1);
  EXPECT_EQ(t.advances.unsummed.count, 1);
  EXPECT_EQ(t.all.count, 4);
  EXPECT_EQ(t.all.sum, 166);
  EXPECT_EQ(ListAmountText(1234567), "1 234 567,00");
}

// The same order data as in the domestic list, but bank type 23 must switch the columns to IBAN
// and SWIFT and drop the account prefix.
TEST_F(BankPrintTest, ForeignBankListShowsIbanAndSwift) {
  View(23, {Order{.amount = 500}, Order{.amount = 700}});
  PrintDeductionList(view, bank::kKindAllDeductions, 0, 23, Options());
  FreeDeductionListJob();
  ASSERT_EQ(outputs.size(), 1u);
  EXPECT_TRUE(AnyPageHas(outputs[0], "IBAN"));
  EXPECT_TRUE(AnyPageHas(outputs[0], "Swift-BIC"));
  EXPECT_TRUE(AnyPageHas(outputs[0], "CZ6508000000192000145399"));
  EXPECT_TRUE(AnyPageHas(outputs[0], "Suma příkazce Kč:"));
  EXPECT_FALSE(AnyPageHas(outputs[0], "předčíslí"));
  EXPECT_NE(PdfText(pdfs[0]).find("Swift-BIC"), std::string::npos);
}

// Five bytes are no order set. Loading must return false, leave the view without a list and tell
// the user something; the wording is not fixed here.
TEST_F(BankPrintTest, AnUnreadableOrderSetIsSaidAndNothingPrints) {
  std::ofstream(dir.path() + bank::OrderSetFileName(3, bank::kKindAllDeductions), std::ios::binary) << "short";
  EXPECT_FALSE(view.LoadOrders(0, 3, bank::kKindAllDeductions, dir.path()));
  EXPECT_EQ(view.Orders(), nullptr);
  EXPECT_FALSE(host->entries().empty());
}

}  // namespace
}  // namespace pel::payments::bankprint
