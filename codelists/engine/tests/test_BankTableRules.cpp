// The rules of the recipients', payers' and levy accounts' grids: what a
// cell may hold, and where a save of the whole table stops and why.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "codelists/engine/BankTableRules.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace cl = pel::codelists;

namespace {

// 0000123457 passes the weighted check of a Czech account, 123456 does not.
constexpr const char* kGoodAccount = "123457";
// Weighted from the last digit by 1, 2, 4, 8, 5 and 10, 123457 gives 7 + 10 + 16 + 24 + 10 + 10 =
// 77, a multiple of 11; 123456 gives 76 and fails.
constexpr const char* kBadAccount = "123456";

// Puts a recording host in place of the dialogs for the length of one test, so that a test can
// tell a message that was shown from one that was only returned.
struct Shown : ::testing::Test {
  // host is assigned while scoped is being initialised. That works because host is declared first:
  // its nullptr initialiser has already run by then and cannot overwrite the pointer. Ownership
  // goes into the unique_ptr, and host only looks at the object.
  Shown() : scoped(std::unique_ptr<::platform::DialogHost>(host = new ::platform::RecordingDialogHost())) {}
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& e : host->entries()) out.push_back(e.message.caption + ": " + e.message.text);
    return out;
  }
  ::platform::RecordingDialogHost* host = nullptr;
  ::platform::ScopedDialogHost scoped;
};

// Builds a row keyed by column name. Columns not listed here, such as "Pozn", are absent from the
// row rather than empty, which the tests have to allow for.
cl::TBankRow Recipient(const char* code, const char* account, const char* bank, const char* swift = "",
                       const char* iban = "") {
  return {{"PjKod", code}, {"PjCUc", account}, {"PjSmK", bank}, {"Swift", swift}, {"IBAN", iban}};
}

// The payers' grid has column names of its own, also for Swift and IBAN ("PkSwi", "PkIBA"), so a
// recipient's row cannot stand in for a payer's. The prefix comes last because few cases need it.
cl::TBankRow Payer(const char* code, const char* account, const char* bank, const char* swift = "",
                   const char* iban = "", const char* prefix = "") {
  return {{"PkKod", code}, {"PkCUc", account}, {"PkSmK", bank}, {"PkSwi", swift}, {"PkIBA", iban}, {"PkPre", prefix}};
}

}  // namespace

using RecipientCells = Shown;
using PayerCells = Shown;
using SavingBankTables = Shown;

// The text is passed by reference and rewritten in place: an accepted symbol comes back
// normalised, a refused one exactly as it was typed.
TEST_F(RecipientCells, SymbolsAreNormalisedOrRefused) {
  struct Case {
    const char* ident;
    const char* typed;
    bool accepted;
    const char* left;
  };
  // A lone "-" clears a symbol, while "-1" is kept as a value. Zeros alone clear "KonS", even with
  // blanks between them, but "0308" keeps its leading zero. Letters pass in "HddVS" as the
  // patterns "mmrrrr" and "rrmm", returned in capitals, and not as in "12A".
  const std::vector<Case> cases{
      {"HddVS", "mmrrrr", true, "MMRRRR"}, {"HddVS", " rrmm ", true, "RRMM"}, {"HddVS", "-1", true, "-1"},
      {"HddVS", "-", true, ""},            {"HddVS", "", true, ""},           {"HddVS", "1234567890", true, "1234567890"},
      {"HddVS", "12A", false, "12A"},      {"HddVS", "1.5", false, "1.5"},
      {"KonS", "000", true, ""},           {"KonS", " 0 0 ", true, ""},       {"KonS", "0308", true, "0308"},
      {"SpecS", "-", true, ""},            {"SpecS", "77", true, "77"},
      {"PjPre", "19", true, "19"},         {"PjPre", "1-9", false, "1-9"},
  };
  const cl::TBankRow row = Recipient("12", kGoodAccount, "0100");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " '" + c.typed + "'");
    std::string text = c.typed, message;
    // The two flags are the demand for a complete account and the showing of a dialog. Both are
    // off, so the outcome rests on the symbol alone.
    EXPECT_EQ(cl::CheckRecipientCell(c.ident, text, row, false, false, message), c.accepted);
    EXPECT_EQ(text, c.left);
    EXPECT_EQ(message.empty(), c.accepted);
  }
  std::string text = "12A", message;
  EXPECT_FALSE(cl::CheckRecipientCell("HddVS", text, row, false, false, message));
  EXPECT_EQ(message, cl::kVariableSymbolMessage);
  // With the last flag off a refusal is only returned in message and no dialog appears.
  EXPECT_TRUE(Messages().empty());
}

// Missing account details are refused only with the require flag set, so a row can be filled in
// cell by cell. Swift and IBAN demand each other in the same way. Code 0 passes without an account
// even under the flag.
TEST_F(RecipientCells, AccountsAreRequiredOnlyWhenLoadedAndNeverForCodeZero) {
  struct Case {
    const char* what;
    cl::TBankRow row;
    const char* ident;
    bool require;
    const char* expected;  // empty: accepted
  };
  const std::vector<Case> cases{
      {"no account, loaded", Recipient("12", "", ""), "Pozn", true, cl::kNoAccountMessage},
      {"no account, typed", Recipient("12", "", ""), "Pozn", false, ""},
      {"code 0 without account", Recipient("0", "", ""), "Pozn", true, ""},
      {"Swift without IBAN, loaded", Recipient("12", "", "", "KOMBCZPP", ""), "IBAN", true, cl::kNoIbanMessage},
      {"IBAN without Swift, loaded", Recipient("12", "", "", "", "CZ650800"), "Swift", true, cl::kNoSwiftMessage},
      {"Swift without IBAN, typed", Recipient("12", "", "", "KOMBCZPP", ""), "IBAN", false, ""},
      {"bad account number", Recipient("12", kBadAccount, "0100"), "PjCUc", true,
       "Chybně zadané číslo účtu [123456]"},
      {"zero bank code", Recipient("12", kGoodAccount, "0000"), "PjSmK", true,
       "Chybně zadán zadán směrový kód - nesmí být nulový"},
      {"good domestic account", Recipient("12", kGoodAccount, "0100"), "PjCUc", true, ""},
      {"Swift and IBAN, loaded", Recipient("12", "", "", "KOMBCZPP", "CZ650800"), "Swift", true, ""},
      {"IBAN and Swift, loaded", Recipient("12", "", "", "KOMBCZPP", "CZ650800"), "IBAN", true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The tested text is the row's own value, so cell and row agree as they would in the grid. The
    // rows have no "Pozn", which gets a filler; its case shows that the missing account is
    // reported even from a cell unrelated to it.
    std::string text = c.row.count(c.ident) != 0 ? c.row.at(c.ident) : "poznámka", message;
    EXPECT_EQ(cl::CheckRecipientCell(c.ident, text, c.row, c.require, false, message), *c.expected == '\0');
    EXPECT_EQ(message, c.expected);
  }
  EXPECT_TRUE(Messages().empty());
  std::string text = "", message;
  // The same kind of refusal with the dialog flag on: the message reaches the host once, under the
  // caption.
  EXPECT_FALSE(cl::CheckRecipientCell("IBAN", text, Recipient("12", "", "", "KOMBCZPP"), true, true, message));
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string("Kovra: ") + cl::kNoIbanMessage}));
}

// Codes run from 1 to 254, with both edges and their neighbours tested and blanks around the
// number ignored.
TEST_F(PayerCells, CodeRangeAndAccountChecks) {
  struct Case {
    const char* ident;
    const char* typed;
    const char* prefix;
    bool accepted;
  };
  // The prefix "XXXXXX" switches the account check off: the number refused under an empty prefix
  // passes under it. Prefixes are weighted like account numbers: 19 gives 9 + 2 = 11 and passes,
  // 18 gives 8 + 2 = 10 and fails.
  const std::vector<Case> cases{
      {"PkKod", "1", "", true},         {"PkKod", "254", "", true},        {"PkKod", " 254 ", "", true},
      {"PkKod", "255", "", false},      {"PkKod", "0", "", false},         {"PkKod", "", "", false},
      {"PkKod", "x", "", false},        {"PkCUc", kBadAccount, "", false}, {"PkCUc", kBadAccount, "XXXXXX", true},
      {"PkCUc", kGoodAccount, "", true}, {"PkSmK", "", "", false},         {"PkSmK", "0800", "", true},
      {"PkPre", "19", "", true},        {"PkPre", "18", "", false},        {"PkBan", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " '" + c.typed + "' under '" + c.prefix + "'");
    std::string text = c.typed, message;
    EXPECT_EQ(cl::CheckPayerCell(c.ident, text, Payer("3", kGoodAccount, "0100", "", "", c.prefix), false, message),
              c.accepted);
    EXPECT_EQ(message.empty(), c.accepted);
  }
  // A payer paying only abroad needs neither an account number nor a bank code.
  for (const char* ident : {"PkCUc", "PkSmK"}) {
    // Fresh strings for each column, so that a message left by one check cannot be taken for the
    // other's.
    std::string empty, why;
    EXPECT_TRUE(cl::CheckPayerCell(ident, empty, Payer("3", "", "", "GIBACZPX", "CZ65"), false, why)) << ident;
  }
  std::string text = "255", message;
  // An empty row is enough here, because the code is refused for its own value before any other
  // cell could matter.
  EXPECT_FALSE(cl::CheckPayerCell("PkKod", text, {}, true, message));
  EXPECT_EQ(Messages(), (std::vector<std::string>{std::string("Kovra: ") + cl::kPayerCodeMessage}));
}

// Rows count from 0 here, and one refusal ends the check, so the order of the tests decides which
// fault the user sees.
TEST_F(SavingBankTables, PayersStopAtTheFirstFaultyRow) {
  struct Case {
    const char* what;
    std::vector<cl::TBankRow> rows;
    std::optional<cl::TRowRefusal> expected;
  };
  // Codes are compared as numbers: "3" and "003" are duplicates, and the earlier of the two rows,
  // index 1, is named. When both bank code and account are bad, the bank code is reported. Rows
  // with an empty code or 0 are passed over, so their missing accounts stop nothing.
  const std::vector<Case> cases{
      {"two payers with code 3",
       {Payer("1", kGoodAccount, "0100"), Payer("3", kGoodAccount, "0100"), Payer("003", kGoodAccount, "0800")},
       cl::TRowRefusal{1, "PkKod", cl::kPayerDuplicateMessage}},
      {"code 255", {Payer("255", kGoodAccount, "0100")}, cl::TRowRefusal{0, "PkKod", cl::kPayerCodeMessage}},
      {"no account", {Payer("7", "", "")}, cl::TRowRefusal{0, "PkCUc", cl::kNoAccountMessage}},
      {"IBAN without Swift", {Payer("7", "", "", "", "CZ6508000000192000145399")},
       cl::TRowRefusal{0, "PkSwi", cl::kNoSwiftMessage}},
      {"Swift without IBAN", {Payer("7", "", "", "GIBACZPX", "")}, cl::TRowRefusal{0, "PkIBA", cl::kNoIbanMessage}},
      {"bad bank code before the account", {Payer("7", kBadAccount, "0")},
       cl::TRowRefusal{0, "PkSmK", "Chybně zadán zadán směrový kód - nesmí být nulový"}},
      {"bad account", {Payer("7", kBadAccount, "0100")},
       cl::TRowRefusal{0, "PkCUc", "Chybně zadané číslo účtu [123456]"}},
      {"IBAN with Swift and no domestic account", {Payer("7", "", "", "GIBACZPX", "CZ6508000000192000145399")},
       std::nullopt},
      {"rows without a code are not tested", {Payer("", "", ""), Payer("0", "", ""), Payer("254", kGoodAccount, "0100")},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The host lives for the whole test, so messages of the case before would otherwise be counted
    // in this one.
    host->clear();
    const auto got = cl::CheckPayersBeforeSave(c.rows, true);
    // ASSERT rather than EXPECT: the lines below dereference both optionals and must not be
    // reached when only one is filled.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) {
      EXPECT_TRUE(Messages().empty());
      continue;
    }
    EXPECT_EQ(got->row, c.expected->row);
    EXPECT_EQ(got->column, c.expected->column);
    EXPECT_EQ(got->message, c.expected->message);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Kovra: " + c.expected->message}));
  }
}

TEST_F(SavingBankTables, RecipientsStopAtTheFirstFaultyRow) {
  struct Case {
    const char* what;
    std::vector<cl::TBankRow> rows;
    std::optional<cl::TRowRefusal> expected;
  };
  // The row of code 0 in front moves the duplicates to indexes 1 and 2, and 1 is named; this tells
  // the position in the table from a count of the rows tested. Codes 0 and empty are exempt from
  // the account check, as with the payers.
  const std::vector<Case> cases{
      {"two recipients with code 12",
       {Recipient("0", "", ""), Recipient("12", kGoodAccount, "0100"), Recipient("12", kGoodAccount, "0100")},
       cl::TRowRefusal{1, "PjKod", cl::kRecipientDuplicateMessage}},
      {"only Swift", {Recipient("12", "", "", "KOMBCZPP")}, cl::TRowRefusal{0, "IBAN", cl::kNoIbanMessage}},
      {"no account", {Recipient("12", "", "")}, cl::TRowRefusal{0, "PjCUc", cl::kNoAccountMessage}},
      {"domestic account", {Recipient("12", kGoodAccount, "0100")}, std::nullopt},
      {"the placeholder row", {Recipient("0", "", ""), Recipient("", "", "")}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host->clear();
    const auto got = cl::CheckRecipientsBeforeSave(c.rows, true);
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_EQ(got->row, c.expected->row);
    EXPECT_EQ(got->column, c.expected->column);
    EXPECT_EQ(got->message, c.expected->message);
    // A single message for the whole table, since the check stops at the row it refuses.
    EXPECT_EQ(Messages().size(), 1U);
  }
}

// The last argument selects the placeholder of an empty cell: true for saving, false for updating.
// An empty "PjSmK" becomes "0" in the one case and "9999" in the other, and "PjKod" becomes "0" or
// "-1". Filled cells come out alike both ways, losing trailing blanks but keeping leading ones.
TEST(BankRecipientValues, PlaceholdersOfSavingAndOfUpdating) {
  struct Case {
    const char* ident;
    const char* cell;
    const char* saved;
    const char* updated;
  };
  const std::vector<Case> cases{
      {"PjSmK", "", "0", "9999"}, {"Nakl", "", "0", ""},     {"PjKod", "", "0", "-1"},
      {"Pozn", "text  ", "text", "text"}, {"PjSmK", "0800 ", "0800", "0800"}, {"Pozn", "  a", "  a", "  a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ident) + " '" + c.cell + "'");
    EXPECT_EQ(cl::BankRecipientCellValue(c.ident, c.cell, true), c.saved);
    EXPECT_EQ(cl::BankRecipientCellValue(c.ident, c.cell, false), c.updated);
  }
  // The way back: the update placeholders "-1" and "9999" count as blank again. Zeros depend on
  // the column: "0000" is blank in "PjSmK" and "KonS", but "0" in "PjKod" is a real code and in
  // "Pozn" a text.
  for (const auto& [ident, stored, blank] :
       std::vector<std::tuple<const char*, const char*, bool>>{{"PjKod", "-1", true},  {"PjKod", "0", false},
                                                               {"PjSmK", "9999", true}, {"PjSmK", "0000", true},
                                                               {"PjSmK", "0100", false}, {"KonS", "0000", true},
                                                               {"KonS", "0308", false}, {"Pozn", "0", false}})
    EXPECT_EQ(cl::IsBlankRecipientValue(ident, stored), blank) << ident << " " << stored;
}

// The record holds the output code in a byte: a larger code is refused
// naming its row instead of stopping the save with an exception.
TEST(LevyPayeeCodes, AnOutputCodeBeyondAByteIsRefusedNamingTheRow) {
  struct Case {
    const char* output;
    bool refused;
  };
  // 255 and 256 mark the edge. An empty text and "x" are not refused, so only a readable number
  // can be out of range; "99999999999" exceeds a 32-bit integer and must still be refused as too
  // large, not passed like "x".
  for (const Case& c : {Case{"0", false}, Case{"255", false}, Case{" 99 ", false}, Case{"", false},
                        Case{"x", false}, Case{"256", true}, Case{"999", true}, Case{"-1", true},
                        Case{"99999999999", true}}) {
    SCOPED_TRACE(c.output);
    // A good row goes first, so the row under test is number 2. Rows count from 1 here, unlike the
    // indexes of the payers' and recipients' checks, and the same number appears in the message.
    const auto refused = cl::CheckLevyPayeeCodes({{"3", "5"}, {c.output, "7"}});
    ASSERT_EQ(refused.has_value(), c.refused);
    if (c.refused) {
      EXPECT_EQ(refused->row, 2);
      EXPECT_EQ(refused->column, "bcKVy");
      EXPECT_EQ(refused->message, "Kód výstupu na řádku 2 musí být v rozsahu 0 až 255");
    }
  }
  // A code beyond a byte is named before a missing payee code of an earlier row.
  const auto first = cl::CheckLevyPayeeCodes({{"3", "0"}, {"300", "7"}});
  // Stops the test before an empty optional is dereferenced.
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->row, 2);
}

TEST(LevyPayeeCodes, AnOutputCodeNeedsAPayeeCode) {
  // Rows 2 and 3 both lack a payee code, and the first of them is named.
  const auto refused = cl::CheckLevyPayeeCodes({{"3", "5"}, {"3", "0"}, {"4", "0"}});
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(refused->row, 2);
  EXPECT_EQ(refused->message,
            "Doplňte si prosím kód příjemce na řádku 2\r\n( pokud je zadán kód výstupu, tak musí být zadán i kód "
            "příjemce)");
  // The payee code is missing when it reads as zero, blanks and repeated zeros included. An output
  // code that is 0, empty or not a number demands none, and an empty payee code is not refused
  // either.
  for (const auto& rows : std::vector<std::vector<cl::TLevyPayeeRow>>{
           {{"0", "0"}}, {{"", "0"}}, {{"3", ""}}, {{"x", "0"}}, {{"3", " 000 "}}, {{"3", "7"}}}) {
    // One row of the list is to be refused, and its payee text picks it out; changing that text in
    // the list means changing it here too.
    const bool refused_expected = rows[0].payee_code == std::string(" 000 ");
    EXPECT_EQ(cl::CheckLevyPayeeCodes(rows).has_value(), refused_expected)
        << rows[0].output_code << "/" << rows[0].payee_code;
  }
}
