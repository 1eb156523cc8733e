// Shared record files of other programs and the bank recipients the checks
// load: the sharing mode, the messages naming the calling place, and the
// recipients taken from their 401-byte records.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "kontroly/checks/U_TABBAN.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/U_NET.h"
#include "records/layouts/prijnova.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::kontroly {
namespace {

class SharedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override { guard_.reset(); }
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
  samples::TempDir dir_{samples::TempDir::Short{}};  // a path the file records hold whole
};

// A recipient record: code, account, bank code, specific symbol.
std::string Prijemce(std::int32_t kod, const std::string& ucet = "", const std::string& specsymb = "") {
  std::string r(401, '\0');
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(i)] = static_cast<char>((kod >> (8 * i)) & 0xFF);
  r[11] = static_cast<char>(ucet.size());
  r.replace(12, ucet.size(), ucet);
  r[22] = static_cast<char>(0x00);
  r[23] = static_cast<char>(0x08);  // bank code 2048
  r[116] = static_cast<char>(specsymb.size());
  r.replace(117, specsymb.size(), specsymb);
  return r;
}

TEST_F(SharedFilesTest, OpenReadAndTheirMessages) {
  // A file another program holds exclusively.
  const std::string held = dir_.write_file("held.tab", std::string(802, 'a'));
  platform::SharedFile other;
  ASSERT_EQ(other.open_existing(held, platform::FileAccess::ReadWrite, platform::FileShare::None),
            platform::OpenError::None);
  TYPNETFILE f;
  std::int16_t code = 0;
  EXPECT_FALSE(OPENROFILE(held, f, 401, "U_NBank 1", code));
  EXPECT_EQ(code, 5);
  EXPECT_TRUE(host_->saw("Se souborem pracuje někdo jiný, zkuste za chvilku")) << host_->texts();
  EXPECT_TRUE(host_->saw(held)) << host_->texts();
  other.close();

  host_->clear();
  TYPNETFILE missing;
  EXPECT_FALSE(OPENROFILE(dir_.path() + "/none.tab", missing, 401, "U_NBank 1", code));
  EXPECT_EQ(code, 2);
  EXPECT_EQ(host_->texts(), "Chyba č.:     2 - U_NBank 1 - OpenNetfile  32");

  // Record 3 of 401 bytes is bytes 1203-1603; 1000 bytes hold 2 records.
  std::string bytes(1604, '\0');
  bytes[1203] = 'Z';
  bytes[1603] = 'K';
  const std::string path = dir_.write_file("records.tab", bytes);
  TYPNETFILE r;
  ASSERT_TRUE(OPENROFILE(path, r, 401, "U_NBank 1", code));
  std::array<std::uint8_t, 401> buffer{};
  ASSERT_TRUE(READFILE(r, buffer, 3, "x", code));
  EXPECT_EQ(buffer.front(), 'Z');
  EXPECT_EQ(buffer.back(), 'K');
  host_->clear();
  EXPECT_FALSE(READFILE(r, buffer, 4, "PrectiSoubor    4", code));
  EXPECT_EQ(code, 100);
  EXPECT_EQ(host_->texts(), "Chyba č.:   100 - PrectiSoubor    4 - ReadFile");
  EXPECT_TRUE(CLOSEFILE(r, "U_NBank 2", code));
  TYPNETFILE small;
  ASSERT_TRUE(OPENROFILE(dir_.write_file("small.tab", std::string(1000, 'x')), small, 401, "", code));
  EXPECT_EQ(NETFILESIZE(small), 2);

  host_->clear();
  TYPNETFILE not_for_reading;
  ASSERT_TRUE(OPENNETFILE(path, 0, not_for_reading, 401, "", code));
  EXPECT_FALSE(READFILE(not_for_reading, buffer, 0, "x", code));
  EXPECT_EQ(code, kNetInternalError);
  EXPECT_EQ(host_->texts(), "Interní chyba - Pokus o čtení v souboru neotevřeném pro čtení");
}

TEST_F(SharedFilesTest, BankRecipientsAreLoaded) {
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::int32_t> codes;
    int allocated;
    bool memory_message;
  };
  std::string many;
  for (int i = 0; i < 1895; ++i) many += Prijemce(i % 2 == 0 ? 0 : i);
  const std::vector<Case> cases = {
      {"codes 7, 0, 9", Prijemce(7, "123456") + Prijemce(0) + Prijemce(9, "", "123"), {7, 9}, 13, false},
      {"empty file", "", {}, 10, false},
      {"1895 records", many, {}, 1900, true},
  };
  for (const Case& c : cases) {
    host_->clear();
    const std::string path = dir_.write_file("PRIJNOVA.TAB", c.content);
    TTabulkaBanky table;
    EXPECT_TRUE(NACTI_TAB_UCTU_BANKY(path, table)) << c.what;
    EXPECT_EQ(table.MAXALOK, c.allocated) << c.what;
    EXPECT_EQ(host_->saw("Prijemci: neni pamet. Pouziji moznou. Kontaktujte nas"), c.memory_message) << c.what;
    if (c.codes.empty()) continue;
    ASSERT_EQ(table.PRHBANK.size(), c.codes.size()) << c.what;
    for (std::size_t i = 0; i < c.codes.size(); ++i) EXPECT_EQ(table.PRHBANK[i].KOD, c.codes[i]) << c.what;
  }
  // The entry's specific symbol comes from offset 116 of the record.
  const std::string path = dir_.write_file("PRIJNOVA.TAB", Prijemce(7, "123456") + Prijemce(9, "", "123"));
  TTabulkaBanky table;
  ASSERT_TRUE(NACTI_TAB_UCTU_BANKY(path, table));
  ASSERT_EQ(table.PRHBANK.size(), 2u);
  EXPECT_EQ(table.PRHBANK[0].CISLOUCTU, "123456");
  EXPECT_EQ(table.PRHBANK[0].SMKOD, 2048);
  EXPECT_EQ(table.PRHBANK[1].SPECSYMB, "123");
  // A file that another program holds: the checks go on without it.
  platform::SharedFile other;
  ASSERT_EQ(other.open_existing(path, platform::FileAccess::ReadWrite, platform::FileShare::None),
            platform::OpenError::None);
  EXPECT_FALSE(NACTI_TAB_UCTU_BANKY(path, table));
}

// The recipient layout's keys reach the places counted by hand in the
// 401-byte record (the texts with their length byte).
TEST(BankRecipientRecord, TheLayoutsFieldsLieWhereTheTableKeepsThem) {
  const struct {
    const char* key;
    std::size_t offset, width;
  } cases[] = {{"KOD", 0, 4},      {"PREDCISLI", 4, 7}, {"CISLOUCTU", 11, 11}, {"SMKOD", 22, 2},
               {"KODPRIK", 24, 1}, {"VARSYMB", 25, 11}, {"KONSYMB", 36, 4},    {"SOUCTOVAT", 40, 2},
               {"POZN", 42, 26},   {"SPECSYMB", 116, 11}, {"SWIFT", 68, 12},     {"IBAN", 80, 35},
               {"POPLATKY", 115, 1}};
  EXPECT_EQ(std::size(prijnova::kFields), std::size(cases));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const ::platform::FieldInfo* f = ::platform::FindFieldByKey(prijnova::kFields, c.key);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(::platform::FindFieldByCode(prijnova::kFields, f->code), f);
    EXPECT_EQ(f->offset, c.offset);
    EXPECT_EQ(f->width, c.width);
  }
  EXPECT_EQ(prijnova::kSize, 401u);
}

TEST_F(SharedFilesTest, ATableCutShortEndsTheLoadingWithTheReadMessage) {
  // Two whole records and 100 bytes of a third: the loading stops at the
  // third with its read message, what was read before stays loaded, and the
  // checks go on (the answer is the close's).
  const std::string path =
      dir_.write_file("PRIJNOVA.TAB", Prijemce(7, "123456") + Prijemce(9) + Prijemce(11).substr(0, 100));
  TTabulkaBanky table;
  EXPECT_TRUE(NACTI_TAB_UCTU_BANKY(path, table));
  EXPECT_EQ(host_->texts(), "Chyba č.:   100 - PrectiSoubor    2 - ReadFile");
  ASSERT_EQ(table.PRHBANK.size(), 2u);
  EXPECT_EQ(table.PRHBANK[1].KOD, 9);
}

}  // namespace
}  // namespace pel::kontroly
