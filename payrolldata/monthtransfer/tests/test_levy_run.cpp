// The month's levy run: what each recipient is paid, the levy file byte for
// byte, the protocol lines, and the money that ends with the unset insurer
// or insurer 99 (also when the insurer list lacks 99).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/ExtInfotext.h"
#include "payrolldata/monthtransfer/LevyFile.h"
#include "platform/files/shared_file.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "testsupport/fixtures/recording_protocol_viewer.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

std::vector<std::uint8_t> Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class LevyRun : public ::testing::Test {
 protected:
  LevyRun() {
    auto host = std::make_unique<platform::RecordingDialogHost>();
    host_ = host.get();
    dialogs_ = std::make_unique<platform::ScopedDialogHost>(std::move(host));
    auto viewer = std::make_unique<core::RecordingProtocolViewer>();
    viewer_ = viewer.get();
    viewers_ = std::make_unique<core::ScopedProtocolViewer>(std::move(viewer));
    input.period = {3, 2026};
    input.insurers = {{211, "ZPMV"}, {99, "NEZNÁMÁ"}, {111, "VZP"}};
    for (int k = 0; k < 5; ++k)
      input.other[static_cast<std::size_t>(k)] = {1000 + k + 1, static_cast<std::uint8_t>(k + 1)};
    input.health = {{111, {5111, 7}}, {211, {5211, 8}}, {99, {5099, 9}}};
    path = dir.path() + "/MZ_HP.DTA";
  }

  // An employee whose wage list holds the named items.
  TLevyEmployee Employee(std::int32_t number, const std::string& name, int insurer,
                         std::map<std::string, double> items) {
    TLevyEmployee e;
    e.personal_number = number;
    e.name = name;
    e.insurer = insurer;
    e.read = [items](int kind, std::string_view key) {
      if (kind != kWageListAmounts && kind != kWageListDeductions) return 0.0;
      const auto it = items.find(std::string(key));
      return it == items.end() ? 0.0 : it->second;
    };
    return e;
  }
  std::vector<std::string> Lines(std::uint8_t kind) const {
    std::vector<std::string> out;
    for (const core::TInfoDruh& l : protocol.Lines())
      if (l.Kind == kind) out.push_back(l.Text);
    return out;
  }

  samples::TempDir dir;
  TLevyRunInput input;
  std::string path;
  core::TExtInfotext protocol;
  platform::RecordingDialogHost* host_ = nullptr;
  core::RecordingProtocolViewer* viewer_ = nullptr;

 private:
  std::unique_ptr<platform::ScopedDialogHost> dialogs_;
  std::unique_ptr<core::ScopedProtocolViewer> viewers_;
};

TEST_F(LevyRun, TheFileHoldsEachRecipientsAmountByteForByte) {
  input.liability_premium = 504;  // 120000 x 4.2 per mille, the quarter's last month
  std::vector<TLevyEmployee> staff = {
      Employee(3, "Černá", 211, {{"M_ZaklPojZdrav", 20000}, {"S_ZdrPoj", 900}, {"S_DanZeMzdy", 2000}}),
      Employee(1, "Adam", 111,
               {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", 450}, {"S_DanZeMzdy", 1000}, {"S_PrispOdborum", 50}}),
      Employee(2, "Beneš", 111,
               {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", 450}, {"S_DanZeMzdy", 1200}, {"M_DanBonus", 200},
                {"S_PrispOdborum", 50}}),
  };
  // A concurrent employment pays no health levy of its own, but his taxes count.
  staff.push_back(Employee(4, "Dvořák", 0, {{"M_ZaklPojZdrav", 99999}, {"S_ZdrPoj", 1}, {"S_DanZvlSaz", 300}}));
  staff.back().concurrent = true;
  ASSERT_TRUE(W_VytvoreniOdvodu(staff, input, path, protocol));

  const std::vector<TOdvodyFileRecord> expected = {
      MakeLevyRecord(1002, 2, 4000, 23, 2),   // 2000 + 1000 + 1200 - 200
      MakeLevyRecord(1003, 3, 300, 26, 3),
      MakeLevyRecord(1004, 4, 100, 29, 4),
      MakeLevyRecord(5111, 7, 2700, 19, 111),  // 2 x (450 + 1350 - 450)
      MakeLevyRecord(5211, 8, 2700, 19, 211),  // 900 + 2700 - 900
      MakeLevyRecord(1005, 5, 504, 0, 5),
  };
  std::vector<std::uint8_t> bytes;
  for (const auto& r : expected) bytes.insert(bytes.end(), r.begin(), r.end());
  EXPECT_EQ(Read(path), bytes);
  ASSERT_EQ(Read(path).size(), 6u * 51u);
  // No social insurance in the month: no record of kind 1.

  // In insurer order (the concurrent employment's unset insurer first), one
  // line per change of insurer, none for the second employee of 111.
  EXPECT_EQ(Lines(core::kLinePlain),
            (std::vector<std::string>{"Ostatní odvody byly zpracovány OK",
                                      "1 - Adam zpracován OK. Srážka do zdravotní pojišťovny VZP",
                                      "Ostatní odvody byly zpracovány OK",
                                      "Ostatní odvody byly zpracovány OK",
                                      "3 - Černá zpracován OK. Srážka do zdravotní pojišťovny ZPMV",
                                      "Ostatní odvody byly zpracovány OK"}));
  EXPECT_TRUE(Lines(core::kLineError).empty());
  EXPECT_TRUE(viewer_->shown.empty());
  EXPECT_TRUE(host_->entries().empty());
}

// Money for an insurer the list does not hold, or for no insurer at all,
// is written into the file but stops the run with its message; a list
// without insurer 99 is reported, never taken for granted.
TEST_F(LevyRun, MoneyForAnUnknownOrUnsetInsurerStopsTheRun) {
  struct Case {
    const char* what;
    int insurer;
    double deducted;
    bool list_has_99;
    const char* message;
    std::vector<std::string> errors;
  };
  const Case cases[] = {
      {"unknown insurer", 150, 450, true, "nenastavenou (99) nebo již neexistující\rzdravotní pojišťovny v celkové částce: 1350 Kč",
       {"Chyba: 7 - Eliáš má srážku do zdravotní pojišťovny a nemá nastaven údaj 65c-Pojišťovna"}},
      {"no insurer 99 in the list", 150, 450, false, "(99)",
       {"Chyba: V seznamu zdravotních pojišťoven chybí pojišťovna 99",
        "Chyba: 7 - Eliáš má srážku do zdravotní pojišťovny a nemá nastaven údaj 65c-Pojišťovna"}},
      {"unset insurer without a deduction", 0, 0, true, "nezadanou (0) zdravotní pojišťovnu v celkové částce: 900 Kč", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    protocol = {};
    TLevyRunInput in = input;
    if (!c.list_has_99) in.insurers = {{111, "VZP"}, {211, "ZPMV"}};
    const auto before = host_->entries().size();
    EXPECT_FALSE(W_VytvoreniOdvodu({Employee(7, "Eliáš", c.insurer, {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", c.deducted}})},
                                   in, path, protocol));
    ASSERT_EQ(host_->entries().size(), before + 1);
    EXPECT_NE(host_->entries().back().message.text.find(c.message), std::string::npos)
        << host_->entries().back().message.text;
    EXPECT_EQ(Lines(core::kLineError), c.errors);
    // The file is written all the same; insurer 99 has a recipient.
    const bool to_99 = c.insurer == 150 && c.list_has_99;
    EXPECT_EQ(Read(path).size(), to_99 ? 51u : 0u);
    if (to_99) {
      const TOdvodyFileRecord r = MakeLevyRecord(5099, 9, 1350, 19, 99);
      EXPECT_EQ(Read(path), std::vector<std::uint8_t>(r.begin(), r.end()));
    }
  }
  // The protocol window shows only the runs with error lines.
  EXPECT_EQ(viewer_->shown.size(), 2u);
  EXPECT_EQ(viewer_->shown.front().settings.caption, "Protokol zpracování a chyb");
}

TEST_F(LevyRun, AYearWithoutHealthRatesWritesNoFile) {
  const std::vector<std::uint8_t> old(51, 0x5A);
  ASSERT_TRUE(platform::write_file_atomically(path, old));
  input.period = {3, static_cast<std::uint16_t>(core::statutory::kYearWithoutStatutoryValues)};
  EXPECT_FALSE(W_VytvoreniOdvodu({Employee(1, "Adam", 111, {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", 450}})}, input,
                                 path, protocol));
  EXPECT_EQ(Read(path), old);
  EXPECT_TRUE(host_->saw("Chybí zákonné sazby zdravotního pojištění pro rok 1900"));
}

// 2000 has health rates but no social ones in the statutory table: the first
// rate the run reads tells that year is missing, and the run writes nothing
// rather than a levy of another year's rate, with no second message.
TEST_F(LevyRun, AYearWithoutSocialRatesWritesNoFile) {
  const std::vector<std::uint8_t> old(51, 0x5A);
  ASSERT_TRUE(platform::write_file_atomically(path, old));
  input.period = {3, 2000};
  ASSERT_TRUE(core::statutory::health_rates(2000));
  ASSERT_FALSE(core::statutory::employer_social_rate(2000, 3, false));
  const std::size_t before = host_->entries().size();
  EXPECT_FALSE(W_VytvoreniOdvodu(
      {Employee(1, "Adam", 111, {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", 450}, {"M_ZaklPojSoc", 10000}})}, input, path,
      protocol));
  EXPECT_EQ(Read(path), old);
  ASSERT_EQ(host_->entries().size(), before + 1) << host_->texts();
  EXPECT_EQ(host_->entries().back().message.caption, "Interní chyba");
  EXPECT_NE(host_->entries().back().message.text.find("(chybí aktuální rok)"), std::string::npos)
      << host_->entries().back().message.text;
}

TEST_F(LevyRun, AFailedWriteKeepsTheOldFileAndAnswersFalse) {
  const std::vector<std::uint8_t> old(51, 0x5A);
  ASSERT_TRUE(platform::write_file_atomically(path, old));
  const auto previous = platform::set_safe_write_failure_hook(
      [](platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; });
  const bool ok = W_VytvoreniOdvodu({Employee(1, "Adam", 111, {{"M_ZaklPojZdrav", 10000}, {"S_ZdrPoj", 450}})}, input,
                                    path, protocol);
  platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Read(path), old);
  EXPECT_TRUE(host_->saw("Soubor odvodů nelze zapsat"));
}

}  // namespace
