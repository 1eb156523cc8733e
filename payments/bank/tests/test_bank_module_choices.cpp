// The module settings file BANKY.TAB (created as 2000 zero bytes, the
// accounting output limited to 0 and 56, written only while held for
// update, a second writer refused) and what the two questions before an
// order creation offer: the kinds boxes by what the period holds, and the
// sort orders by the chosen kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payrolldata/banks/BankSettings.h"
#include "payments/bank/payment_orders.h"
#include "payments/bank/order_choice.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/layouts/banky.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payments::bank;

namespace {

// A file that cannot be opened gives an empty vector, so tests check the size before they index
// into the bytes.
std::vector<std::uint8_t> ReadAllBankModuleChoices(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets its own folder, so no BANKY.TAB exists until a TBankParam makes one. Members are
// initialised in the order they are declared: dir has to stay above path, which is built from it.
// The host belongs to scope, and the plain pointer is only for looking at the recorded dialogs.
struct ModuleSettings : ::testing::Test {
  ModuleSettings() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
  std::string path = dir.path() + "BANKY.TAB";
};

// The settings' fields lie where the block of an older program has them.
TEST(ModuleSettingsKind, TheBlockKeepsItsFieldsInPlace) {
  // The record in memory and the block in the file must be equally long. The two places below are
  // the same ones that the tests further down read as bytes 0 and 1 of the file.
  EXPECT_EQ(payrolldata::banky::kSize, static_cast<std::size_t>(payrolldata::kBankSettingsLength));
  struct Place {
    std::string_view key;
    std::size_t offset, width;
  };
  for (const Place& p : {Place{"DEFAULTBANK", 0, 1}, Place{"ACCOUNTINGOUTPUT", 1, 1}}) {
    const platform::FieldInfo* f = platform::FindFieldByKey(payrolldata::banky::kFields, p.key);
    // ASSERT rather than EXPECT, because the next lines use the pointer.
    ASSERT_NE(f, nullptr) << p.key;
    EXPECT_EQ(f->offset, p.offset) << p.key;
    EXPECT_EQ(f->width, p.width) << p.key;
  }
}

TEST_F(ModuleSettings, AMissingFileIsMadeAsZerosAndReadsAsNoDefaults) {
  payrolldata::TBankParam settings(path);
  // Read before any Open call: the constructor alone has already made the file.
  const auto bytes = ReadAllBankModuleChoices(path);
  ASSERT_EQ(bytes.size(), 2000u);
  EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; }));
  settings.OpenForRead();
  settings.ReadSettings();
  EXPECT_EQ(settings.default_bank, 0);
  EXPECT_EQ(settings.accounting_output, 0);
}

TEST_F(ModuleSettings, SavedValuesComeBackAndAnUnknownOutputReadsAsNone) {
  {
    // The inner block ends the writer before the file is read back, so the bytes checked below are
    // those it left behind.
    payrolldata::TBankParam settings(path);
    settings.OpenForUpdate();
    settings.default_bank = 5;
    settings.accounting_output = 56;
    settings.WriteSettings();
    settings.WriteSettings();  // twice in one edit: the same block
  }
  auto bytes = ReadAllBankModuleChoices(path);
  ASSERT_EQ(bytes.size(), 2000u);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(bytes[1], 56);
  // Everything behind the two settings must still be zero, which also shows that the second write
  // did not append or shift the block.
  EXPECT_TRUE(std::all_of(bytes.begin() + 2, bytes.end(), [](std::uint8_t b) { return b == 0; }));
  {
    payrolldata::TBankParam reader(path);
    reader.OpenForRead();
    reader.ReadSettings();
    // Both settings in one number, the bank in the low byte and the output in the high one: 5 + 56
    // * 256 = 14341.
    EXPECT_EQ(reader.Defaults(), 5 | (56 << 8));
  }
  // 57 is neither 0 nor 56. It is put straight into the file, since the point is what reading
  // makes of a stored value it does not know.
  bytes[1] = 57;
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  payrolldata::TBankParam reader(path);
  // Reads without a preceding OpenForRead, unlike the reader above. Only the unknown output falls
  // back to 0; the bank beside it keeps its 5.
  reader.ReadSettings();
  EXPECT_EQ(reader.default_bank, 5);
  EXPECT_EQ(reader.accounting_output, 0);
}

TEST_F(ModuleSettings, WritingNeedsTheFileHeldForUpdateAndASecondWriterIsRefused) {
  payrolldata::TBankParam viewer(path);
  viewer.OpenForRead();
  // Changing the field alters the object only. The write throws, and byte 0 of the file is still 0
  // afterwards.
  viewer.default_bank = 9;
  EXPECT_THROW(viewer.WriteSettings(), std::logic_error);
  EXPECT_EQ(ReadAllBankModuleChoices(path)[0], 0);

  payrolldata::TBankParam first(path);
  // Succeeds although the viewer has the file open for reading: readers do not keep a writer out.
  // The object lives to the end of the test, so the file stays held while the second writer and
  // the reader try.
  first.OpenForUpdate();
  payrolldata::TBankParam second(path);
  EXPECT_ANY_THROW(second.OpenForUpdate());
  // A refused open must not leave the object believing that it may write.
  EXPECT_FALSE(second.IsOpenForUpdate());
  // Reading stays possible for the others.
  payrolldata::TBankParam reader(path);
  EXPECT_NO_THROW(reader.OpenForRead());
}

TEST_F(ModuleSettings, DefaultsThatCannotBeReadAreToldAndLeftAlone) {
  // No period is set up, so there is no bank table folder to look in.
  std::uint8_t bank = 7;
  // Both start with values other than 0, so a failed read that cleared them would be noticed.
  std::uint8_t output = 56;
  EXPECT_FALSE(payrolldata::ReadBankDefaults(bank, output));
  EXPECT_EQ(bank, 7);
  EXPECT_EQ(output, 56);
  // Exactly one message: the failure is told once, and the caller only gets false.
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries()[0].message.caption, "Nekritická chyba");
}

// ---- the kinds question ------------------------------------------------------------------

std::string BankModuleChoicesCaption(const TKindChoiceBoxes& b, int i) { return b[static_cast<std::size_t>(i)].caption; }
bool Enabled(const TKindChoiceBoxes& b, int i) { return b[static_cast<std::size_t>(i)].enabled; }

TEST(OrderKindChoice, EveryBoxIsFreeWhenNothingIsMadeAndEverythingIsThere) {
  // The default facts stand for a period with every file and program there and nothing created
  // yet; only the bank type has to be set.
  TKindChoiceFacts f;
  f.bank_type = 5;
  const TKindChoiceBoxes b = KindChoiceBoxes(f);
  for (int i = 0; i < kKindChoiceCount; ++i) EXPECT_TRUE(Enabled(b, i)) << b[static_cast<std::size_t>(i)].name;
  // The blank at the end belongs to the caption. With " - provedeno" added it makes the two blanks
  // before the dash expected in the cases below.
  EXPECT_EQ(BankModuleChoicesCaption(b, kChoicePayouts), "Srážky - &V - výplaty, doplatek na účet ");
}

// One box under one set of facts. The caption is compared whole, blanks included, and what names
// the case when it fails.
struct KindCase {
  const char* what;
  TKindChoiceFacts facts;
  int box;
  bool enabled;
  const char* caption;
};

// Facts that differ from the defaults only in the arguments; out = false gives the state the cases
// call IN, before the computation.
TKindChoiceFacts Facts(std::uint8_t bank, std::uint16_t created, bool out = true) {
  TKindChoiceFacts f;
  f.bank_type = bank;
  f.created = created;
  f.state_out = out;
  return f;
}

TEST(OrderKindChoice, EachBoxTellsWhyItCannotBeTaken) {
  // Each of these takes away a single thing, so a closed box can have only that reason. The
  // exception is no_advances_in, which also needs the IN state, where savings advances depend on
  // the advances.
  TKindChoiceFacts no_levies = Facts(5, 0);
  no_levies.levy_file = false;
  TKindChoiceFacts no_funds_program = Facts(5, 0);
  no_funds_program.funds_installed = false;
  TKindChoiceFacts no_funds_file = Facts(5, 0);
  no_funds_file.funds_file = false;
  TKindChoiceFacts no_p024 = Facts(5, 0);
  no_p024.p024 = false;
  TKindChoiceFacts no_advances_in = Facts(5, 0, false);
  no_advances_in.advance_file = false;
  TKindChoiceFacts no_postal = Facts(5, 0);
  no_postal.postal_installed = false;
  // A kind already made puts "provedeno" on its own box only. Boxes closed because they overlap
  // with it, such as all deductions after payouts, keep their plain caption. A missing program and
  // a missing file are told apart as "nenainstalováno" and "nezpracováno".
  const KindCase cases[] = {
      {"payouts made: two blanks before the dash", Facts(5, kKindPayouts), kChoicePayouts, false,
       "Srážky - &V - výplaty, doplatek na účet  - provedeno"},
      {"payouts made: all deductions closed", Facts(5, kKindPayouts), kChoiceDeductions, false,
       "Srážky - &S - společně doplatek na účet i ostatní srážky "},
      {"all deductions made: the parts closed", Facts(5, kKindAllDeductions), kChoiceOtherDeductions, false,
       "Srážky - &D - další srážky mimo výplat"},
      {"levies made", Facts(5, kKindLevies), kChoiceLevies, false, "Odvody - &O - provedeno"},
      {"no levy file", no_levies, kChoiceLevies, false, "Odvody - &O - nezpracováno"},
      {"funds not installed", no_funds_program, kChoiceFunds, false, "Fondy - &F nenainstalováno"},
      {"no funds file", no_funds_file, kChoiceFunds, false, "Fondy - &F - nezpracováno"},
      {"P024 not set", no_p024, kChoiceDeductions, false,
       "Srážky - &S - společně doplatek na účet i ostatní srážky  - nezpracováno"},
      {"postal not installed", no_postal, kChoicePostalAdvances, false, "Rizuri (zálohy) - &N nenainstalováno"},
      {"NCS takes no levies", Facts(11, 0), kChoiceLevies, false, "Odvody - &O - nezpracovává se v NCS"},
      {"NCS takes deductions", Facts(11, 0), kChoiceDeductions, true,
       "Srážky - &S - společně doplatek na účet i ostatní srážky "},
      {"IN: deductions before the computation", Facts(5, 0, false), kChoiceDeductions, false,
       "Srážky nelze - před výpočtem"},
      {"IN: payouts", Facts(5, 0, false), kChoicePayouts, false, "Doplatek výplaty nelze - před výpočtem"},
      {"IN: levies", Facts(5, 0, false), kChoiceLevies, false, "Odvody nelze - před výpočtem"},
      {"IN: advances stay with their file", Facts(5, 0, false), kChoiceAdvances, true, "Zálohy - &Z"},
      {"IN: savings advances stay with the advances", Facts(5, 0, false), kChoiceSavingsAdvances, true,
       "Spořitel (zálohy) - &P"},
      {"IN without advances: savings advances not computed", no_advances_in, kChoiceSavingsAdvances, false,
       "Spořitel zálohy nelze - zálohy nevypočítány"},
  };
  for (const KindCase& c : cases) {
    // The boxes are worked out anew for each case, so no case depends on the one before it.
    const TKindChoiceBoxes b = KindChoiceBoxes(c.facts);
    EXPECT_EQ(Enabled(b, c.box), c.enabled) << c.what;
    EXPECT_EQ(BankModuleChoicesCaption(b, c.box), c.caption) << c.what;
  }
}

TEST(OrderKindChoice, SortOrdersFollowTheKinds) {
  // Levies offer only sort kinds 0, 4, 8 and 9 of the ten, while payouts offer them all.
  const auto levies = SortKindsOffered(kKindLevies);
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(levies[static_cast<std::size_t>(k)], k == 0 || k == 4 || k == 8 || k == 9) << k;
  const auto deductions = SortKindsOffered(kKindPayouts);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(deductions[static_cast<std::size_t>(k)]) << k;
  // A remembered kind is kept only if the chosen orders offer it. For levies 5 falls back to 0 and
  // 8 stays; for advances 5 stays.
  EXPECT_EQ(PreselectedSortKind(kKindLevies, 5), 0);
  EXPECT_EQ(PreselectedSortKind(kKindLevies, 8), 8);
  EXPECT_EQ(PreselectedSortKind(kKindAdvances, 5), 5);
  // 12 lies outside the kinds 0 to 9 and must give 0 as well, not an index past the end.
  EXPECT_EQ(PreselectedSortKind(kKindFunds, 12), 0);
}

}  // namespace
