// SEPA credit transfers (pain.001.001.03): the whole document of a fixed
// clock, one payment-information block per orderer account, summed orders,
// the orderer checks; every document written is checked against the
// published ISO 20022 schema.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <regex>

#include "payments/bank/tests/payment_file_fixture.h"
#include "platform/clock/clock.h"
#include "testsupport/fixtures/outside_tool.h"
#include "testsupport/main/test_dirs.h"

using namespace pel;
using namespace pel::payments::bank;
using namespace pel::payments::bank::test;

namespace {

// libxml2 calls this once for each validation error. The first argument is the pointer registered
// beside the callback, so it must point to a std::string; messages are appended, and one document
// can yield several.
void CollectError(void* into, xmlErrorPtr error) {
  if (error && error->message) *static_cast<std::string*>(into) += error->message;
}

// The schema's complaints about the document; empty when it is valid.
std::string SchemaErrors(const std::string& document) {
  // Parsed on the first call and kept for the life of the process, so all later documents share
  // it. A failed parse is kept too: the null pointer then makes every call return the message
  // below instead of passing a document unchecked.
  static xmlSchemaPtr schema = [] {
    const std::string path = testsupport::SourcePath("payments/bank/tests/data/pain.001.001.03.xsd");
    xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(path.c_str());
    xmlSchemaPtr parsed = xmlSchemaParse(pc);
    xmlSchemaFreeParserCtxt(pc);
    return parsed;
  }();
  if (!schema) return "the schema does not parse";
  // XML_PARSE_NONET keeps the parser off the network, and "pain.xml" only names the in-memory
  // document in messages. Null means the text could not be parsed at all, so validation is not
  // reached.
  xmlDocPtr doc = xmlReadMemory(document.data(), static_cast<int>(document.size()), "pain.xml", nullptr, XML_PARSE_NONET);
  if (!doc) return "not well-formed";
  std::string errors;
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  // The callback writes into the local string, so the string has to outlive the validation
  // context, which is freed before the function returns.
  xmlSchemaSetValidStructuredErrors(vc, CollectError, &errors);
  const int rc = xmlSchemaValidateDoc(vc, doc);
  xmlSchemaFreeValidCtxt(vc);
  xmlFreeDoc(doc);
  // A non-zero result also covers internal failures that may report no message. Without this line
  // such a failure would return the empty string, which callers read as valid.
  if (rc != 0 && errors.empty()) errors = "invalid";
  return errors;
}

// 11:07:59 on 5 March 2026, in the local time the writer reads.
struct Clock {
  // The instant is built in UTC, while Text renders it in local time, so the expected hour follows
  // the machine's zone: 11:07:59 in UTC, 12:07:59 in Prague. The date stays 5 March for offsets
  // from -11 to +12 hours, which the file name in Written() relies on.
  std::chrono::system_clock::time_point when =
      std::chrono::sys_days{std::chrono::year{2026} / 3 / 5} + std::chrono::hours{11} + std::chrono::minutes{7} +
      std::chrono::seconds{59};
  // The formatted text has to fit 64 bytes with its terminating zero; strftime leaves the buffer's
  // contents unspecified otherwise.
  std::string Text(const char* format) const {
    const std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    char buffer[64];
    std::strftime(buffer, sizeof buffer, format, &local);
    return buffer;
  }
  // The last digit of the year, then month, day, hour and minute, then a literal 9 that is not
  // computed from the clock. With local time equal to UTC, 2026-03-05 11:07 gives 6030511079.
  std::string MessageId() const { return Text("%Y").substr(3) + Text("%m%d%H%M") + "9"; }
};

// Opens a payment-information block and leaves it open: the transactions follow, then the caller
// adds the closing tag, or kTail for the last block. The orderer is passed already padded, "001"
// for code 1. The execution date and the bank code 7910 are fixed here, so an order with other
// values needs this text changed.
std::string Block(const std::string& orderer, const char* iban, const char* bic) {
  return "\t\t<PmtInf>\n"
         "\t\t\t<PmtInfId>PMTID" + orderer + "</PmtInfId>\n"
         "\t\t\t<PmtMtd>TRF</PmtMtd>\n"
         "\t\t\t<ReqdExctnDt>2026-03-10</ReqdExctnDt>\n"
         "\t\t\t<Dbtr>\n"
         "\t\t\t\t<Nm>A &amp; B Pila Sumava</Nm>\n"
         "\t\t\t</Dbtr>\n"
         "\t\t\t<DbtrAcct>\n"
         "\t\t\t\t<Id>\n"
         "\t\t\t\t\t<IBAN>" + std::string(iban) + "</IBAN>\n"
         "\t\t\t\t</Id>\n"
         "\t\t\t\t<Ccy>CZK</Ccy>\n"
         "\t\t\t</DbtrAcct>\n"
         "\t\t\t<DbtrAgt>\n"
         "\t\t\t\t<FinInstnId>\n"
         "\t\t\t\t\t<BIC>" + std::string(bic) + "</BIC>\n"
         "\t\t\t\t\t<ClrSysMmbId>\n"
         "\t\t\t\t\t\t<MmbId>7910</MmbId>\n"
         "\t\t\t\t\t</ClrSysMmbId>\n"
         "\t\t\t\t\t<PstlAdr>\n"
         "\t\t\t\t\t\t<Ctry>CZ</Ctry>\n"
         "\t\t\t\t\t</PstlAdr>\n"
         "\t\t\t\t</FinInstnId>\n"
         "\t\t\t</DbtrAgt>\n";
}

// Arguments go in verbatim, so callers pass them as the file should show them: padded, and escaped
// if they held markup characters. Bank 300 is passed as "0300" and a missing variable symbol as
// ten zeros.
std::string Transaction(const std::string& instr, const char* amount, const char* bank, const char* name,
                        const char* account, const char* constant, const char* variable) {
  return "\t\t\t<CdtTrfTxInf>\n"
         "\t\t\t\t<PmtId>\n"
         "\t\t\t\t\t<InstrId>" + instr + "</InstrId>\n"
         "\t\t\t\t\t<EndToEndId>NOTPROVIDED</EndToEndId>\n"
         "\t\t\t\t</PmtId>\n"
         "\t\t\t\t<Amt>\n"
         "\t\t\t\t\t<InstdAmt Ccy=\"CZK\">" + std::string(amount) + "</InstdAmt>\n"
         "\t\t\t\t</Amt>\n"
         "\t\t\t\t<CdtrAgt>\n"
         "\t\t\t\t\t<FinInstnId>\n"
         "\t\t\t\t\t\t<ClrSysMmbId>\n"
         "\t\t\t\t\t\t\t<MmbId>" + std::string(bank) + "</MmbId>\n"
         "\t\t\t\t\t\t</ClrSysMmbId>\n"
         "\t\t\t\t\t\t<PstlAdr>\n"
         "\t\t\t\t\t\t\t<Ctry>CZ</Ctry>\n"
         "\t\t\t\t\t\t</PstlAdr>\n"
         "\t\t\t\t\t</FinInstnId>\n"
         "\t\t\t\t</CdtrAgt>\n"
         "\t\t\t\t<Cdtr>\n"
         "\t\t\t\t\t<Nm>" + std::string(name) + "</Nm>\n"
         "\t\t\t\t</Cdtr>\n"
         "\t\t\t\t<CdtrAcct>\n"
         "\t\t\t\t\t<Id>\n"
         "\t\t\t\t\t\t<Othr>\n"
         "\t\t\t\t\t\t\t<Id>" + std::string(account) + "</Id>\n"
         "\t\t\t\t\t\t</Othr>\n"
         "\t\t\t\t\t</Id>\n"
         "\t\t\t\t</CdtrAcct>\n"
         "\t\t\t\t<RgltryRptg>\n"
         "\t\t\t\t\t<Dtls>\n"
         "\t\t\t\t\t\t<Cd>" + std::string(constant) + "</Cd>\n"
         "\t\t\t\t\t</Dtls>\n"
         "\t\t\t\t</RgltryRptg>\n"
         "\t\t\t\t<RmtInf>\n"
         "\t\t\t\t\t<Ustrd>MZDY 03/2026</Ustrd>\n"
         "\t\t\t\t\t<Strd>\n"
         "\t\t\t\t\t\t<CdtrRefInf>\n"
         "\t\t\t\t\t\t\t<Ref>" + std::string(variable) + "</Ref>\n"
         "\t\t\t\t\t\t</CdtrRefInf>\n"
         "\t\t\t\t\t</Strd>\n"
         "\t\t\t\t</RmtInf>\n"
         "\t\t\t</CdtTrfTxInf>\n";
}

// The count and the sum cover the whole document, not one block. The initiation element stays open
// until kTail closes it.
std::string Head(const Clock& clock, int transactions, const char* sum) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
         "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\" "
         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"urn:iso:std:iso:20022:tech:xsd:pain.001.001.03\">\n"
         "\t<CstmrCdtTrfInitn>\n"
         "\t\t<GrpHdr>\n"
         "\t\t\t<MsgId>" + clock.MessageId() + "</MsgId>\n"
         "\t\t\t<CreDtTm>" + clock.Text("%Y-%m-%dT%H:%M:%S") + "</CreDtTm>\n"
         "\t\t\t<NbOfTxs>" + std::to_string(transactions) + "</NbOfTxs>\n"
         "\t\t\t<CtrlSum>" + std::string(sum) + "</CtrlSum>\n"
         "\t\t\t<InitgPty>\n"
         "\t\t\t\t<Nm>A &amp; B Pila Sumava</Nm>\n"
         "\t\t\t</InitgPty>\n"
         "\t\t</GrpHdr>\n";
}

// The same document as every parser reads it, laid out line by line as
// before: an element a line, a tab a level, CR LF.
void ExpectSameXml(const std::string& written, const std::string& expected) {
  // Two comparisons are needed: the canonical form settles content whatever the escaping, but does
  // not pin down the raw line layout, which the second comparison checks.
  EXPECT_EQ(testsupport::CanonicalXml(written), testsupport::CanonicalXml(expected));
  const auto layout = [](const std::string& text) {
    // Empties text that sits between two tags on one line, so <Nm>A</Nm> becomes <Nm></Nm>. Line
    // breaks are excluded from the match, so the CR LF and tabs between elements survive and are
    // compared exactly.
    return std::regex_replace(text, std::regex(">[^<>\\r\\n]+<"), "><");
  };
  EXPECT_EQ(layout(written), layout(expected));
}

// Closes the last block as well as the document, so an expected text with several blocks closes
// only the earlier ones by hand.
constexpr const char* kTail = "\t\t</PmtInf>\n\t</CstmrCdtTrfInitn>\n</Document>\n";

}  // namespace

// The clock member must stay declared before the fixed one: members are initialised in declaration
// order, and the second reads the first. The clock is thus held for the whole of each test. The
// company name carries an ampersand and a diacritic on purpose; the expected header shows them as
// &amp; and a plain S.
struct SepaFiles : PaymentFileTest {
  SepaFiles() { ctx.company_name = "A & B Pila Šumava"; }
  TKonkrB& Sepa() { return Params(25, {{"UB135", "2"}}); }
  // The name ends in the day of the fixed clock, so changing that day means changing this name
  // too.
  std::string Written() const { return ReadText(Out() + "DEUB_2603_S_20260305.XML"); }
  Clock clock;
  platform::ScopedFixedClock fixed{clock.when};
};

// Orders a and b share orderer 1 and go into one block, while c has orderer 2 and gets its own.
// Transaction numbers run on across blocks, so c is 002-000003 and not 002-000001. The header sum
// is 1000 + 2500 + 700 = 4200.00.
TEST_F(SepaFiles, OneBlockPerOrdererAccountAndTheWholeDocumentValidates) {
  OrderSpec a{.orderer_bank = 7910};
  OrderSpec b = a;
  // With a specific symbol the account is written in three padded parts: 35, 987650 and 77 become
  // 000035-0000987650-0000000077. Orders a and c have none and show only the ten-digit number, so
  // 115 becomes 0000000115.
  b.recipient_prefix = "35";
  b.recipient_number = "987650";
  b.recipient_bank = 300;
  b.amount = 2500;
  b.variable = "";
  b.constant = 0;
  b.specific = "77";
  b.recipient = 2;
  // Copied from a, not b, so the prefix and specific symbol set above do not carry over.
  OrderSpec c = a;
  c.orderer = 2;
  c.orderer_iban = "CZ1508000000000007654322";
  c.orderer_bic = "GIBACZPX";
  c.recipient_number = "115";
  c.recipient_bank = 100;
  c.amount = 700;
  c.variable = "9";
  c.constant = 308;
  c.recipient = 3;
  TKonkrB& p = Sepa();
  TExtObjectListObecB& l = List(25, {a, b, c});
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(25), 7910)) << testing::PrintToString(ErrorLines());
  // Every transaction's InstrId ends in the message identifier, so the expected texts take it from
  // the same clock as the header.
  const std::string id = clock.MessageId();
  const std::string expected =
      Head(clock, 3, "4200.00") + Block("001", "CZ9001000000190001234562", "KOMBCZPPXXX") +
      Transaction("001-000001-" + id, "1000.00", "0800", "C000000P000001V0005", "2000123456", "0558", "0000000123") +
      Transaction("001-000002-" + id, "2500.00", "0300", "C000000P000002V0005", "000035-0000987650-0000000077",
                  "0000", "0000000000") +
      "\t\t</PmtInf>\n" + Block("002", "CZ1508000000000007654322", "GIBACZPX") +
      Transaction("002-000003-" + id, "700.00", "0100", "C000000P000003V0005", "0000000115", "0308", "0000000009") +
      kTail;
  const std::string written = Written();
  ExpectSameXml(written, CrLf(expected));
  EXPECT_EQ(SchemaErrors(written), "");
}

TEST_F(SepaFiles, SummedOrdersGoAsOneTransactionOfTheirTotal) {
  // Three orders to one recipient without prefix but with a specific symbol.
  OrderSpec part{.orderer_bank = 7910, .recipient_number = "987650", .amount = 100, .specific = "77"};
  TKonkrB& p = Sepa();
  TExtObjectListObecB& l = List(25, {part, part, part});
  // Flags and amounts have to be set before SumByRecipient, which adds one order holding the
  // total: three orders become four. Only the total is written, 100 + 100 + 250 = 450.00, and the
  // header counts one transaction.
  for (int i = 0; i < 3; ++i) l.OrderAt(i)->SetSummed(true);
  l.OrderAt(2)->SetAmount(250);
  l.SumByRecipient();
  ASSERT_EQ(l.Count(), 4);
  ASSERT_TRUE(WritePaymentFile(l, p, ctx, Working(25), 7910)) << testing::PrintToString(ErrorLines());
  // With no prefix but a specific symbol, the account keeps its leading hyphen:
  // -0000987650-0000000077.
  const std::string expected =
      Head(clock, 1, "450.00") + Block("001", "CZ9001000000190001234562", "KOMBCZPPXXX") +
      Transaction("001-000001-" + clock.MessageId(), "450.00", "0800", "C000000P000001V0005",
                  "-0000987650-0000000077", "0558", "0000000123") +
      kTail;
  const std::string written = Written();
  ExpectSameXml(written, CrLf(expected));
  EXPECT_EQ(SchemaErrors(written), "");
}

TEST_F(SepaFiles, OrdererChecksAreReportedOncePerBlockAndLeaveNoFile) {
  // The country is the fifth and sixth letters of the BIC, here AT, against the CZ that opens the
  // IBAN.
  OrderSpec a{.orderer_bank = 7910, .orderer_bic = "GIBAATPX"};  // an Austrian BIC to a Czech IBAN
  OrderSpec missing{.orderer = 2, .orderer_bank = 7910, .orderer_iban = "", .orderer_bic = ""};
  TKonkrB& p = Sepa();
  // The two orders of a share one block and give one message between them. The checks go on after
  // a failure: the second orderer is still examined, and both its missing IBAN and its missing BIC
  // are reported.
  TExtObjectListObecB& l = List(25, {a, a, missing});
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(25), 7910));
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "Kód země v IBAN příkazce je různý od kódu země ve SWIFT (BIC) příkazce.\r"
                              "CZ9001000000190001234562 ; GIBAATPX",
                              "Není vyplněn IBAN příkazce pro Kód příkazce: 2\r",
                              "Není vyplněn SWIFT (BIC) příkazce pro Kód příkazce: 2\r"}));
  EXPECT_FALSE(std::filesystem::exists(Working(25)));
  EXPECT_TRUE(OutFiles().empty());
}

// Every account is checked as it is written: the orderer's IBAN by its
// check digits, the recipient's Czech account by modulo 11.
TEST_F(SepaFiles, AnAccountFailingItsCheckIsRefusedAndLeavesNoFile) {
  // Each case breaks one thing, and its line must be the only message. For the recipient, the
  // weights 6, 3, 7, 9, 10, 5, 8, 4, 2, 1 give 2000123456 a sum of 88, divisible by 11, while
  // 2000123457 gives 89 and fails.
  const struct {
    const char* name;
    OrderSpec order;
    const char* line;
  } cases[] = {
      {"an IBAN with a digit off", OrderSpec{.orderer_bank = 7910, .orderer_iban = "CZ9001000000190001234563"},
       "IBAN příkazce (kód 1) CZ9001000000190001234563 neprošel kontrolou (ISO 7064 mod 97)."},
      {"an IBAN with its check digits swapped", OrderSpec{.orderer_bank = 7910, .orderer_iban = "CZ0901000000190001234562"},
       "IBAN příkazce (kód 1) CZ0901000000190001234562 neprošel kontrolou (ISO 7064 mod 97)."},
      {"a recipient's number failing modulo 11", OrderSpec{.orderer_bank = 7910, .recipient_number = "2000123457"},
       "Číslo účtu příjemce (kód 1) 2000123457 neprošlo kontrolou modulo 11."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the output directory is cleared to keep a file from an
    // earlier case out of the check below.
    std::filesystem::remove_all(Out());
    TKonkrB& p = Sepa();
    TExtObjectListObecB& l = List(25, {c.order});
    EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(25), 7910));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.line});
    EXPECT_FALSE(std::filesystem::exists(Working(25)));
    EXPECT_TRUE(OutFiles().empty());
  }
}


// A control character in the company's name has no place in XML: the file
// is refused with the name shown, never written with it.
TEST_F(SepaFiles, ACompanyNameWithAControlCharacterIsRefusedAndLeavesNoFile) {
  // The hex escape ends at the P only because P is not a hex digit; a name going on with a digit
  // or a letter from A to F would be swallowed into the escape.
  ctx.company_name = "A & B\x01Pila";
  TKonkrB& p = Sepa();
  TExtObjectListObecB& l = List(25, {OrderSpec{.orderer_bank = 7910}});
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(25), 7910));
  // Two lines are expected, one naming the text and one general, unlike the account checks, which
  // leave a single line.
  EXPECT_EQ(ErrorLines(), (std::vector<std::string>{
                              "Text \"A & B Pila\" obsahuje řídicí znak, který XML nepřenese.",
                              "Během vytváření došlo k chybě"}));
  EXPECT_TRUE(OutFiles().empty());
}

// Varied employees paid, one order each: a file written passes the
// published schema, an order refused writes none and says why.
struct SepaVariedCase {
  // Also becomes the test's name through the generator below, so it must be unique and hold only
  // letters, digits and underscores.
  const char* what;
  OrderSpec order;
  const char* refusal;  // nullptr: written
};

struct SepaVariedPayees : SepaFiles, ::testing::WithParamInterface<SepaVariedCase> {};

TEST_P(SepaVariedPayees, WrittenFileValidatesRefusedOneLeavesNone) {
  const SepaVariedCase& c = GetParam();
  TKonkrB& p = Sepa();
  TExtObjectListObecB& l = List(25, {c.order});
  const bool written = WritePaymentFile(l, p, ctx, Working(25), 7910);
  if (c.refusal == nullptr) {
    // An assertion that stops the test, since the next line reads a file that exists only after a
    // successful write. Content is not compared here, only validity against the schema.
    ASSERT_TRUE(written) << testing::PrintToString(ErrorLines());
    EXPECT_EQ(SchemaErrors(Written()), "");
    return;
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(ErrorLines(), std::vector<std::string>{c.refusal});
  EXPECT_TRUE(OutFiles().empty());
}

// A new case needs only a row here: nullptr expects a valid file, a text expects exactly that one
// message. The rows vary amounts, symbols, prefixes, diacritics and markup characters, and leave
// other fields at the OrderSpec defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, SepaVariedPayees,
    ::testing::Values(
        SepaVariedCase{"part_time_wage", OrderSpec{.orderer_bank = 7910, .amount = 8450, .text = "Malá Eva"}, nullptr},
        SepaVariedCase{"leaver_final_pay", OrderSpec{.orderer_bank = 7910, .amount = 154321, .text = "Novák Jan"},
                       nullptr},
        SepaVariedCase{"foreigner", OrderSpec{.orderer_bank = 7910, .text = "Kovalenko Oleksandr"}, nullptr},
        SepaVariedCase{"agreement_to_perform_work", OrderSpec{.orderer_bank = 7910, .amount = 1, .variable = ""},
                       nullptr},
        SepaVariedCase{"maintenance_for_a_child",
                       OrderSpec{.orderer_bank = 7910, .variable = "8501011234", .constant = 558, .specific = "12",
                                 .text = "výživné Tomáš"},
                       nullptr},
        SepaVariedCase{"to_the_spouse_with_a_prefix",
                       OrderSpec{.orderer_bank = 7910, .recipient_prefix = "35", .recipient_number = "987650",
                                 .recipient_bank = 300, .text = "Nováková Eva"},
                       nullptr},
        SepaVariedCase{"czech_diacritics", OrderSpec{.orderer_bank = 7910, .text = "Šťastná-Žďárská Řehořka"},
                       nullptr},
        SepaVariedCase{"ampersand_and_less_than_in_name",
                       OrderSpec{.orderer_bank = 7910, .text = "Dvořák & <Syn>"}, nullptr},
        SepaVariedCase{"an_account_failing_modulo_11",
                       OrderSpec{.orderer_bank = 7910, .recipient_number = "2000123457"},
                       "Číslo účtu příjemce (kód 1) 2000123457 neprošlo kontrolou modulo 11."}),
    [](const ::testing::TestParamInfo<SepaVariedCase>& info) { return std::string(info.param.what); });

// Deutsche Bank writes its semicolon file or SEPA, nothing else; every bank
// type the code list names has its writer.
TEST_F(SepaFiles, AnOutputTypeWithoutWriterHasNone) {
  EXPECT_FALSE(FindOrderWriter(25, 3).has_value());
  // The type is streamed into the failure message, because the loop would otherwise not show which
  // one lacked a writer.
  for (int type = 4; type <= 31; ++type) EXPECT_TRUE(FindOrderWriter(type, 1).has_value()) << type;
}

// The code has seven digits; cutting it to six would leave a number that could belong to another
// recipient.
TEST_F(SepaFiles, ARecipientCodeWiderThanItsSixDigitsIsRefusedNotCut) {
  TKonkrB& p = Sepa();
  TExtObjectListObecB& l = List(25, {OrderSpec{.orderer_bank = 7910, .recipient = 1234562}});
  EXPECT_FALSE(WritePaymentFile(l, p, ctx, Working(25), 7910));
  // Guards the next line, as front() on an empty vector is undefined. Only the first message is
  // compared, so others may follow it.
  ASSERT_FALSE(ErrorLines().empty());
  EXPECT_EQ(ErrorLines().front(), "Kód příjemce \"1234562\" je delší než 6 znaků, příkaz nelze zapsat");
  EXPECT_FALSE(std::filesystem::exists(Working(25)));
  EXPECT_TRUE(OutFiles().empty());
}
