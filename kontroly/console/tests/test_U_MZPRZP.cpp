// The company parameter record of a run: read byte for byte, repaired,
// checked and written back without touching what the run did not change.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "kontroly/console/U_MWFUNC.h"
#include "kontroly/console/U_MZPRZP.h"
#include "kontroly/console/WinConsole.h"
#include "kontroly/files/GorvaxFileErrors.h"
#include "params/company/ParamLayout.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/param_fields.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel::kontroly;

namespace {

class ParamRecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetWinConsole();
    SetWinConsoleOutput(&out_);
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host_ = h.get();
    guard_ = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    soub_.DTA_PATH = dir_.path();
  }
  void TearDown() override {
    guard_.reset();
    ResetWinConsole();
  }
  std::string Record(std::size_t size = 3000) {
    std::string r(size, '\0');
    put(r, "ROKZPRAC", 2026 & 0xFF, 1);
    r[pel::params::FindParamField("ROKZPRAC")->file_offset + 1] = static_cast<char>(2026 >> 8);
    put(r, "MESZPRAC", 3, 0);
    r[0] = 4;
    r.replace(1, 4, "Test");
    return r;
  }
  static void put(std::string& r, const char* field, int value, int) {
    r.at(pel::params::FindParamField(field)->file_offset) = static_cast<char>(value);
  }
  std::string FileBytes() {
    std::ifstream in(dir_.path() + "MZ_PARAM.DTA", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  pel::samples::TempDir dir_;
  TMwSoub soub_;
  std::ostringstream out_;
  platform::RecordingDialogHost* host_ = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard_;
};

}  // namespace

TEST_F(ParamRecordTest, ReadsRepairsAndWritesBackByteForByte) {
  const std::size_t sit = pel::params::FindParamField("SITOVYDISK")->file_offset;
  const std::size_t kop = pel::params::FindParamField("KOPIEZJEDNOTKY")->file_offset;
  struct Case {
    char sitovy;
    char kopie;  // 0: empty string
    char sitovy_after;
    char kopie_after;
  };
  const Case cases[] = {
      {'\0', 'C', ' ', 'a'}, {'X', 'b', 'X', 'b'}, {'\0', 'A', ' ', 'A'}, {' ', '\0', ' ', 'a'},
  };
  for (const Case& c : cases) {
    std::string r = Record(3100);  // bytes behind the record stay as they are
    r[2999] = '\x5a';
    r[3050] = '\x77';
    r[sit] = c.sitovy;
    r[kop] = c.kopie == 0 ? '\0' : '\1';
    r[kop + 1] = c.kopie;
    dir_.write_file("MZ_PARAM.DTA", r);

    TVetaParametru pr;
    PRECTIPARAM(soub_, pr);
    EXPECT_EQ(pr.u16(mzparam::ROKZPRAC), 2026);
    EXPECT_EQ(pr.u8(mzparam::MESZPRAC), 3);
    EXPECT_EQ(pr.ch(mzparam::SITOVYDISK), c.sitovy_after);
    EXPECT_EQ(pr.text_bytes(mzparam::KOPIEZJEDNOTKY), std::string(1, c.kopie_after));
    pr.set_u8(mzparam::RUNWIN, 1);
    ZAPISPARAMETRY(soub_, pr);

    std::string expected = r;
    expected[sit] = c.sitovy_after;
    expected[kop] = '\1';
    expected[kop + 1] = c.kopie_after;
    expected[pel::params::FindParamField("RUNWIN")->file_offset] = 1;
    EXPECT_EQ(FileBytes(), expected);
  }
}

TEST_F(ParamRecordTest, MissingOrShortFileStopsTheRun) {
  TVetaParametru pr;
  try {
    PRECTIPARAM(soub_, pr);
    ADD_FAILURE() << "no stop without a parameter file";
  } catch (const TGorvaxHalt& h) {
    EXPECT_EQ(h.exit_code(), 252);
  }
  EXPECT_TRUE(host_->saw("Nejsou založeny parametry v úloze MZDY !!! "));
  dir_.write_file("MZ_PARAM.DTA", Record(2000));
  EXPECT_THROW(PRECTIPARAM(soub_, pr), TGorvaxFileError);
}

TEST_F(ParamRecordTest, CheckOfPeriodAndCompanyName) {
  struct Case {
    const char* what;
    int year;
    int month;
    std::string name;  // stored bytes of PODNNAZEV
    bool filled;
    const char* message;
  };
  const std::string fifty(50, ' ');
  const Case cases[] = {
      {"complete", 2026, 3, "Firma", true, nullptr},
      {"empty name counts as filled", 2026, 3, "", true, nullptr},
      {"name of 49 blanks counts as filled", 2026, 3, std::string(49, ' '), true, nullptr},
      {"name of fifty blanks", 2026, 3, fifty, false, "Nevyplněné parametry - nazev organizace - STOP !!!"},
      {"no month and no name: only the period is reported", 2026, 0, fifty, false,
       "Nevyplněné parametry - obdobi zpracovani - STOP !!!"},
      {"no year", 0, 3, "Firma", false, "Nevyplněné parametry - obdobi zpracovani - STOP !!!"},
  };
  for (const Case& c : cases) {
    host_->clear();
    TVetaParametru pr;
    pel::testsupport::SetParamNumber(pr, "ROKZPRAC", c.year);
    pel::testsupport::SetParamNumber(pr, "MESZPRAC", c.month);
    pel::params::SetFileText(pr.Bytes(), 0, 70, c.name);
    EXPECT_EQ(VETA_PARAMETRU_VYPLNENA(pr), c.filled) << c.what;
    EXPECT_EQ(host_->entries().size(), c.message ? 1u : 0u) << c.what << ": " << host_->texts();
    if (c.message) {
      EXPECT_TRUE(host_->saw(c.message)) << c.what;
    }
  }
}

TEST_F(ParamRecordTest, FieldsByNameKeepTheirWidths) {
  TVetaParametru pr;
  pel::testsupport::SetParamNumber(pr, "PREDZPRACVYP", 17032026);
  EXPECT_EQ(pr.i32(mzparam::PREDZPRACVYP), 17032026);
  EXPECT_THROW(pel::testsupport::SetParamNumber(pr, "MESZPRAC", 256), pel::core::RangeError);
  EXPECT_THROW((void)pr.num("NEEXISTUJE"), pel::core::RangeError);
  EXPECT_THROW((void)pr.i16(mzparam::TABMMHOD, 6, 1), pel::core::RangeError);
  EXPECT_THROW((void)pr.u8(mzparam::Element(mzparam::NAHRADAZAPRVNI3DNYPN, 13)), pel::core::RangeError);
  pr.Bytes()[pel::params::FindParamField("TABMMHOD[1][1]")->file_offset + 2 * (4 * 2 + 0)] = 0x34;
  pr.Bytes()[pel::params::FindParamField("TABMMHOD[1][1]")->file_offset + 2 * (4 * 2 + 0) + 1] = 0x12;
  EXPECT_EQ(pr.i16(mzparam::TABMMHOD, 3, 1), 0x1234);
}

namespace {

// Every numeric field of the record read through its constant gives what a
// plain little-endian read of its stored bytes gives (1 and 2 bytes
// unsigned, 4 bytes signed); arrays are reached by their declared index.
TEST(ParamFieldConstants, ReadEveryFieldAtItsStoredPlaceWithItsWidth) {
  namespace mzparam = pel::params::mzparam;
  TVetaParametru pr;
  for (std::size_t i = 0; i < pr.Bytes().size(); ++i) pr.Bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  const auto stored = [&](std::size_t off, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t k = n; k-- > 0;) v = v * 256 + pr.Bytes()[off + k];
    return static_cast<std::int32_t>(v);
  };
  int numeric = 0;
  for (const pel::params::ParamField& f : pel::params::ParamFields()) {
    if (f.file_size != 1 && f.file_size != 2 && f.file_size != 4) continue;
    ++numeric;
    EXPECT_EQ(pr.num(f), stored(f.file_offset, f.file_size)) << f.field;
    EXPECT_EQ(pr.num(f), pr.num(std::string_view(f.field))) << f.field;
  }
  EXPECT_GT(numeric, 200);
  // A few the computation reads, by their constants.
  EXPECT_EQ(pr.num(mzparam::TYPSICKDAYS), stored(mzparam::TYPSICKDAYS.file_offset, 1));
  EXPECT_EQ(pr.u16(mzparam::ROKZPRAC), stored(627, 2));
  EXPECT_EQ(pr.u8(mzparam::MESZPRAC), stored(629, 1));
  EXPECT_EQ(pr.ch(mzparam::MZDYIO), static_cast<char>(pr.Bytes()[689]));
  for (int month = 1; month <= 12; ++month) {
    const auto& f = mzparam::Element(mzparam::NAHRSVATEKMESMZDA, month);
    EXPECT_EQ(f.file_offset, 1122 + month) << month;
    EXPECT_EQ(pr.num(f), pr.num("NAHRSVATEKMESMZDA[" + std::to_string(month) + "]")) << month;
  }
  EXPECT_THROW((void)mzparam::Element(mzparam::NAHRSVATEKMESMZDA, 0), pel::core::RangeError);
  EXPECT_THROW((void)mzparam::Element(mzparam::DOVNARIZENA, 13), pel::core::RangeError);
  // A text is no number.
  EXPECT_THROW((void)pr.num(mzparam::PODNNAZEV), pel::core::RangeError);
  EXPECT_THROW(pel::testsupport::SetParamNumber(pr, mzparam::ZAKONUVAZ, 65536), pel::core::RangeError);
  pel::testsupport::SetParamNumber(pr, mzparam::ZAKONUVAZ, 4000);
  EXPECT_EQ(stored(mzparam::ZAKONUVAZ.file_offset, 2), 4000);
}

}  // namespace
