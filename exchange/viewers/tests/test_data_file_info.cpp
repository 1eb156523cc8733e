// The label columns of the data-file viewer: which files get them, how the
// label's bytes read, and files without a readable label.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exchange/viewers/DataFileInfo.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace ev = pel::exchange::viewers;

namespace {

// A 13-byte label: plant, year byte, month, the kind byte at 6, the number
// at 8-11, the state letter at 12; then one record.
std::string Label(std::uint8_t plant, std::uint8_t year, std::uint8_t month, std::uint8_t kind_byte,
                  std::uint32_t number, char state) {
  std::array<char, 13> b{};
  b[1] = static_cast<char>(plant);
  b[2] = static_cast<char>(year);
  b[3] = static_cast<char>(month);
  b[6] = static_cast<char>(kind_byte);
  for (int i = 0; i < 4; ++i) b[static_cast<std::size_t>(8 + i)] = static_cast<char>((number >> (8 * i)) & 0xFF);
  b[12] = state;
  return std::string(b.data(), b.size()) + std::string(13, 'x');
}

}  // namespace

TEST(DataFileViewerInfo, LabelColumnsByKindOfFile) {
  platform::ScopedDialogHost host(std::make_unique<platform::RecordingDialogHost>());
  pel::samples::TempDir dir;
  const std::string folder = dir.path();
  dir.write_file("MZ_HMZ123.DTA", Label(3, 26, 1, 7, 42, 'I'));
  dir.write_file("mz_kmen.dta", Label(12, 25, 11, 200, 1234567, 'O'));
  dir.write_file("MZ_MESPP.DTA", Label(1, 26, 5, 0, 4000000000u, 'I'));
  dir.write_file("MZ_MESP.DTA", std::string(12, '\0'));
  dir.write_file("MZ_PARAM.DTA", Label(3, 26, 1, 7, 42, 'I'));
  dir.write_file("X.DAT", Label(3, 26, 1, 7, 42, 'I'));
  dir.write_file("X.DTA", Label(3, 26, 1, 7, 42, 'I'));
  struct Case {
    const char* file;
    bool shown;
    const char *name, *period, *state, *plant, *description;
  } cases[] = {
      {"MZ_HMZ123.DTA", true, "MZ_HMZ123.DTA", "01/2026", "IN", "3 ( 7 ) ", "Datový soubor ( 42 ) "},
      {"mz_kmen.dta", true, "MZ_KMEN.DTA", "11/2025", "OUT", "12 ( 200 )", "Kmenové údaje ( 1234567 ) "},
      // The number is signed and the text cut to 40 characters.
      {"MZ_MESPP.DTA", true, "MZ_MESPP.DTA", "05/2026", "IN", "1 ( 0 ) ", "Měsíční mzd.pol.pokl.(dávka) ( -29496729"},
      {"MZ_MESP.DTA", true, "MZ_MESP.DTA", "", "", "", "Měsíční položky"},
      {"MZ_PARAM.DTA", true, "MZ_PARAM.DTA", "", "", "", "Parametry výpočtu mdy"},
      {"X.DAT", false, "", "", "", "", ""},
      {"X.DTA", false, "", "", "", "", ""},
      {"MZ_KALEN.DTA", false, "", "", "", "", ""},  // known but missing
      {"../X.DTA", false, "", "", "", "", ""},
  };
  ev::TSeznamInfoSouboObj list(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const ev::TInfoSouboObj* info = list.Find(c.file);
    ASSERT_EQ(info != nullptr, c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(info->name, c.name);
    EXPECT_EQ(info->period, c.period);
    EXPECT_EQ(info->state, c.state);
    EXPECT_EQ(info->plant, c.plant);
    EXPECT_EQ(info->description, c.description);
  }
  // A file's information is read once while the list lives.
  dir.write_file("MZ_HMZ123.DTA", Label(3, 26, 2, 7, 42, 'I'));
  EXPECT_EQ(list.Find("MZ_HMZ123.DTA")->period, "01/2026");
  EXPECT_EQ(ev::ListedDataFiles(folder),
            (std::vector<std::string>{"MZ_HMZ123.DTA", "MZ_MESP.DTA", "MZ_MESPP.DTA", "MZ_PARAM.DTA", "X.DAT", "X.DTA",
                                      "mz_kmen.dta"}));
}

TEST(DataFileViewerInfo, TheTableOfKnownFiles) {
  EXPECT_EQ(ev::KnownDataFiles().size(), 42u);
  EXPECT_EQ(ev::FindKnownDataFile("hmz_mzdy.dta")->kind, '*');  // the first entry of a name wins
  EXPECT_EQ(ev::FindKnownDataFile("HMZ_MZDY.DTX")->kind, 'H');
  EXPECT_EQ(ev::FindKnownDataFile("MZ_KALEN.DTA")->description, "Rozvrhy pracovní doby");
  EXPECT_EQ(ev::FindKnownDataFile("MZ_HMZ01.DTA")->description, "Datový soubor");
  EXPECT_FALSE(ev::FindKnownDataFile("MZ_HM.DTA"));
}
