// The wage-item table MZ_NAZMZ.DTA: the items of each load mode, the
// built-in texts and kinds, the round trip of the 5916-byte block, the size
// check and the aliases.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "payrolldata/pattern/payroll_file.h"
#include "payrolldata/wageitems/WageItems.h"
#include "payrolldata/wageitems/WageItemColumns.h"
#include "payrolldata/wageitems/wage_item_aliases.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "samples/CompanyFixture.h"
#include "payrolldata/pattern/tests/file_bytes.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

using pel::payrolldata::test::file_bytes;

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The texts and letters of one slot. The initializer order is abbreviation, name, soc, pru, dop,
// while the file stores dop before soc and pru: {"Pr", "Pr", "Z", " ", "A"} gives item 33 soc Z, a
// blank pru and dop A. Letters left out are A, A and N.
struct Slot {
  std::string abbreviation, name, soc = "A", pru = "A", dop = "N";
};

// A file in the console's form: blank-padded Kamenický texts, one-letter fields.
std::vector<std::uint8_t> make_file(const std::map<int, Slot>& slots) {
  // The offsets below are length bytes: 0 + 2, 3 + 13, 17 + 44 and three one-letter fields at 62,
  // 64 and 66 make 68 bytes, so the 87 slots fill the 5916 bytes exactly.
  std::vector<std::uint8_t> b(kNazMzFileLength, 0);
  for (int n = 10; n <= 96; ++n) {
    Slot s;
    if (auto it = slots.find(n); it != slots.end()) s = it->second;
    const std::span<std::uint8_t> slot(b.data() + (n - 10) * kNazMzSlotLength, kNazMzSlotLength);
    PutShortString(slot, 0, 2, std::to_string(n), 2);
    // With a full width of blanks appended every text is at least as long as its field, so an
    // empty one is stored as 13 or 44 blanks and not with length 0.
    PutShortString(slot, 3, 13, s.abbreviation + std::string(13, ' '), 2);
    PutShortString(slot, 17, 44, s.name + std::string(44, ' '), 2);
    PutShortString(slot, 62, 1, s.dop, 2);
    PutShortString(slot, 64, 1, s.soc, 2);
    PutShortString(slot, 66, 1, s.pru, 2);
  }
  return b;
}

struct WageItems : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    // Taken before the move: the scoped host owns the recorder from then on, and this pointer is
    // good only while dialogs lives.
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    path = company.period_data_dir() + "MZ_NAZMZ.DTA";
  }
  // Mode and variant are set before Load, as they decide which items and texts are built. A failed
  // load is reported with EXPECT_EQ, because the ASSERT macros cannot stand in a function that
  // returns a value; the caller gets the list all the same.
  std::unique_ptr<TExtObjectListNazMPol> load(std::uint8_t mode, TWageItemVariant v = {}) {
    auto list = std::make_unique<TExtObjectListNazMPol>();
    list->SetLoadMode(mode);
    list->SetVariant(v);
    EXPECT_EQ(list->Load(nullptr), core::LoadResult::Loaded);
    return list;
  }
  samples::CompanyFixture company{{.company = 2, .month = 4}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path;
};

}  // namespace

// Blank slots are enough here, as the numbers come from the mode. Mode 0 gives item 6 and the 87
// inputs 10 to 96, so 88; mode 1 has three more; mode 2 leaves out 6, ends at 146 and gives 97
// another text than mode 1.
TEST_F(WageItems, EachLoadModeHasItsItems) {
  write_bytes(path, make_file({}));
  auto m0 = load(0);
  ASSERT_EQ(m0->Count(), 88);
  EXPECT_EQ(m0->RecordAt(0)->GetNumber(), 6);
  EXPECT_EQ(m0->RecordAt(0)->GetAbbreviation(), "OpravaDaňBon");
  EXPECT_EQ(m0->RecordAt(87)->GetNumber(), 96);
  auto m1 = load(1);
  ASSERT_EQ(m1->Count(), 91);
  EXPECT_EQ(m1->FindByNumber(99)->GetShortName(), "Přísp. ooj. DP.");
  EXPECT_EQ(m1->FindByNumber(97)->GetAbbreviation(), "HodnPoukázky");
  auto m2 = load(2);
  ASSERT_EQ(m2->Count(), 98);
  EXPECT_EQ(m2->FindByNumber(6), nullptr);
  EXPECT_EQ(m2->RecordAt(97)->GetNumber(), 146);
  EXPECT_EQ(m2->FindByNumber(97)->GetAbbreviation(), "OdvSocPojOrg");
  EXPECT_EQ(m2->RecordAt(98), nullptr);
  EXPECT_EQ(m0->ItemName(181), "MIMO ROZSAH mpol: 1 - 180");
  EXPECT_EQ(m0->ItemAbbreviation(0), "MIMO ROZSAH: 1 - 180");
}

// Definition file 2, which names the computed items, is not part of every
// installation: without it the items keep the list's built-in texts or
// their aliases, and nothing is reported; with it its names hold.
TEST_F(WageItems, ComputedItemsAreNamedWithOrWithoutTheirDefinitionFile) {
  write_bytes(path, make_file({}));
  const std::filesystem::path folder = company.period_data_dir() + "WIN/";
  std::filesystem::create_directories(folder);
  records::InitDfdFiles(folder, folder);
  auto list = load(1);
  struct Case {
    int n;
    bool abbreviation;
    const char* text;
  };
  // Item 97 has a built-in text in mode 1, the others fall back to their alias. The alias of 7
  // ends with a blank in the table and the expected name does not, so the fallback has to trim it.
  const Case without_file[] = {
      {97, true, "HodnPoukázky"}, {5, false, "M_ZaklDanMes"}, {5, true, "M_ZaklDanMes"},
      {7, false, "M_VyplacenaMzd"}, {150, false, "M_ZakladDan23"},
  };
  for (const Case& c : without_file)
    EXPECT_EQ(c.abbreviation ? list->ItemAbbreviation(c.n) : list->ItemName(c.n), c.text) << c.n;
  EXPECT_TRUE(host->entries().empty()) << host->entries().front().message.text;

  (void)records::WriteDfdFile(records::ParseDfdSource("file=2\nname=VSUDW.DFD\nbase=0\n"
                                                      "M 05|Základ daně měsíční|ZD|1|0|0|1|1|9|1|0|0|0|0\n"
                                                      "M 97|Zdaněná část 87-89|ZC|1|0|0|1|2|9|1|0|0|0|0\n",
                                                      "test"),
                              folder);
  // Set up again now that the file exists. The list is not reloaded, so the names expected below
  // must be looked up at the time of the call.
  records::InitDfdFiles(folder, folder);
  EXPECT_EQ(list->ItemName(5), "Základ daně měsíční");
  EXPECT_EQ(list->ItemAbbreviation(97), "Zdaněná část 87-89");
  // The abbreviation of 5 is looked up as "M  5", which the file lacks.
  EXPECT_EQ(list->ItemAbbreviation(5), "M_ZaklDanMes");
  // The definition files are kept outside the list and the fixture; not released here, they would
  // carry over into the next test of this process.
  records::FreeDfdFiles();
}

TEST_F(WageItems, BuiltInTextsAndKindsOverTheFile) {
  // Texts such as x, y and Noviny are there to be overridden. Item 17 keeps its stored name and
  // takes only the short name from the program, 22 keeps only its abbreviation, 63 keeps nothing,
  // and 30, whose name is blank, shows its abbreviation in all three.
  write_bytes(path, make_file({
                        {17, {"OsOhod", "Osobní ohodnocení firmy"}},
                        {22, {"SoNe", "Jiný název"}},
                        {30, {"Prem", ""}},
                        {31, {"", ""}},
                        {63, {"Přísp. noviny", "Noviny"}},
                        {85, {"Přísp.org.DIP", "x", "A"}},
                        {88, {"DPS", "y", "A"}},
                        {95, {"ZvZD", "", "A"}},
                        {94, {"Benefity", "z"}},
                        {33, {"Pr", "Pr", "Z", " ", "A"}},
                    }));
  auto list = load(0);
  struct Case {
    int n;
    std::string zkr, zk3, name;
    int dan, dopod, socpo, pruzp;
  };
  // Stored letters as read: dop N is 1 and A is 0, soc A is 0 and Z is 2, pru A is 0 and a blank
  // is 2. The item number can overrule them: 85, 88 and 95 are stored with soc A but give 3, 3 and
  // 4, and 63 and 85 give pruzp 1 for a stored A. The slot has no field for dan, which depends on
  // the number alone.
  const std::vector<Case> cases = {
      {17, "OsOhod", "Osobní ohodnocení", "Osobní ohodnocení firmy", 0, 1, 0, 0},
      {22, "SoNe", "Přípl. za práci v so + ne", "Příplatek za práci v sobotu a neděli", 0, 1, 0, 0},
      {30, "Prem", "Prem", "Prem", 0, 1, 0, 0},
      {31, "", "", "", 0, 1, 0, 0},
      {63, "Volitelná pol", "Volitelná mzdová položka", "Volitelná mzdová položka", 0, 1, 0, 1},
      {85, "Přísp.org.DIP", "Příspěvek organizace na DIP", "Přísp. org. na DIP - spjato s S17", 2, 1, 3, 1},
      {88, "DPS", "Přísp.org. na doplň.penz.spoř.", "Přísp.org. na doplň.penz.spoř.- spjato s S74", 2, 1, 3, 0},
      {95, "ZvZD", "Zvýšení základu daně", "Zvýšení základu daně", 0, 1, 4, 0},
      {33, "Pr", "Pr", "Pr", 0, 0, 2, 2},
      {18, "", "", "", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    const Type_NazMPol_obj* item = list->FindByNumber(c.n);
    ASSERT_TRUE(item) << c.n;
    EXPECT_EQ(item->GetAbbreviation(), c.zkr) << c.n;
    EXPECT_EQ(item->GetShortName(), c.zk3) << c.n;
    EXPECT_EQ(item->GetName(), c.name) << c.n;
    EXPECT_EQ(item->Dan(), c.dan) << c.n;
    EXPECT_EQ(item->DoPod(), c.dopod) << c.n;
    EXPECT_EQ(item->SocPo(), c.socpo) << c.n;
    EXPECT_EQ(item->PruZP(), c.pruzp) << c.n;
  }
  EXPECT_EQ(list->FindByNumber(85)->ItemText("Dan"), "A*");
  EXPECT_EQ(list->FindByNumber(33)->ItemText("SocPo"), "Z");
  // Items 81 .. 84 are stored blank here, so the table asks for a rewrite.
  EXPECT_TRUE(list->HasChangedFixedItems());
}

TEST_F(WageItems, FixedItemsStoredAsBuiltInNeedNoRewrite) {
  std::map<int, Slot> slots = {{81, {"NáhrOsobVolno", ""}}, {82, {"KonkurenDolož", ""}},
                               {83, {"Přísp.stravné", ""}}, {84, {"Přísp.org.jPP", ""}},
                               {85, {"Přísp.org.DIP", ""}}, {94, {"Benefity", ""}}};
  write_bytes(path, make_file(slots));
  EXPECT_FALSE(load(0)->HasChangedFixedItems());
  TWageItemVariant cafeterie;
  cafeterie.custom_variant_code = 38;
  // Only the variant differs from the load before: code 38 expects Cafeterie in 94, where Benefity
  // is stored. Next comes the reverse, Cafeterie stored but not expected, and then the pair that
  // agrees.
  EXPECT_TRUE(load(0, cafeterie)->HasChangedFixedItems());
  slots[94].abbreviation = "Cafeterie";
  write_bytes(path, make_file(slots));
  EXPECT_TRUE(load(0)->HasChangedFixedItems());
  auto list = load(0, cafeterie);
  EXPECT_FALSE(list->HasChangedFixedItems());
  EXPECT_EQ(list->FindByNumber(94)->GetName(), "Cafeterie");
}

TEST_F(WageItems, SavingWritesTheBlockWithTheInsuranceOf95And96) {
  // 95 and 96 are stored with the opposite of the letters expected after saving, so a SaveAll that
  // merely kept them would fail.
  write_bytes(path, make_file({{10, {"Měs.mzda", "Měsíční mzda", "A"}}, {95, {"X", "", "A"}}, {96, {"Y", "", "N"}}}));
  {
    auto list = load(0);
    ASSERT_TRUE(list->FindByNumber(10)->SetItemByKey("Nazev", "Základní měsíční mzda"));
    ASSERT_TRUE(list->FindByNumber(10)->SetItemByKey("SocPo", "Z"));
    // The edits above survive although the buffer is re-read when the file is opened for writing:
    // they live in the items, which SaveAll stores into the buffer afterwards.
    ASSERT_TRUE(list->BeginEdit());
    EXPECT_TRUE(list->SaveAll());
    EXPECT_TRUE(list->EndEdit());
  }
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kNazMzFileLength));
  // Offset 64 of a slot is the length of the soc field, 65 its letter; for item 95 that is 85 * 68
  // + 65 = 5845.
  auto letter = [&](int n) { return bytes[(n - 10) * kNazMzSlotLength + 65]; };
  EXPECT_EQ(letter(95), 'N');
  EXPECT_EQ(letter(96), 'A');
  EXPECT_EQ(letter(10), 'Z');
  EXPECT_EQ(bytes[3], 13);  // the abbreviation padded with blanks to 13
  // In the file's one-byte code page Měs.mzda takes the eight bytes 4 to 11, so byte 12 is the
  // first blank. Written as UTF-8, with two bytes for ě, the text would still reach into it.
  EXPECT_EQ(bytes[3 + 9], ' ');
  auto again = load(0);
  EXPECT_EQ(again->FindByNumber(10)->GetAbbreviation(), "Měs.mzda");
  EXPECT_EQ(again->FindByNumber(10)->GetName(), "Základní měsíční mzda");
  // Saved once more, byte for byte the same.
  ASSERT_TRUE(again->BeginEdit());
  EXPECT_TRUE(again->SaveAll());
  again->EndEdit();
  EXPECT_EQ(file_bytes(path), bytes);
}

TEST_F(WageItems, SizeCheckAndDamagedFiles) {
  EXPECT_TRUE(CheckWageItemFileSize(path));  // absent
  auto old = make_file({});
  old.resize(kNazMzOldFileLength, 0);
  write_bytes(path, old);
  EXPECT_TRUE(CheckWageItemFileSize(path));
  EXPECT_EQ(file_bytes(path).size(), static_cast<std::size_t>(kNazMzFileLength));
  write_bytes(path, {});
  EXPECT_TRUE(CheckWageItemFileSize(path));
  EXPECT_FALSE(std::filesystem::exists(path));

  // Needs the step above, which had the empty file deleted: this load finds no file at all.
  TExtObjectListNazMPol missing;
  EXPECT_EQ(missing.Load(nullptr), core::LoadResult::NotLoaded);
  ASSERT_FALSE(host->entries().empty());
  EXPECT_EQ(host->entries().back().message.text,
            "Tabulka mzdových položek a indikací neexistuje\rinformujte naši firmu...");

  // 3000 bytes are neither an empty file nor the older length, so nothing is repaired: load and
  // check both refuse and leave the bytes alone.
  auto cut = make_file({});
  cut.resize(3000);
  write_bytes(path, cut);
  TExtObjectListNazMPol shorter;
  EXPECT_EQ(shorter.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(file_bytes(path), cut);
  EXPECT_FALSE(CheckWageItemFileSize(path));
  EXPECT_EQ(file_bytes(path), cut);
}

TEST(WageItemAliases, FoundWithoutRegardToCase) {
  EXPECT_EQ(WageItemNumberOfAlias("m_mesmzd"), 10);
  EXPECT_EQ(WageItemNumberOfAlias("M_PrumerZP"), 129);
  EXPECT_EQ(WageItemNumberOfAlias("M_VyplacenaMzd "), 7);
  EXPECT_EQ(WageItemNumberOfAlias("M_Rezerva180"), 180);
  EXPECT_EQ(WageItemNumberOfAlias("M_Nic"), 0);
  EXPECT_EQ(WageItemAlias(1), "M_SocPojOrg");
  EXPECT_EQ(WageItemAlias(181), "");
}

// The screens' columns taken from the wage items: only the number and the
// abbreviation, by their exact identifiers.
TEST(WageItemColumns, OnlyTheNumberAndTheAbbreviationAreWageItemColumns) {
  // ZkrMP3 is longer than a known identifier and Ko shorter, so a comparison by prefix would fail
  // here.
  const struct {
    const char* ident;
    std::optional<WageItemColumn> column;
  } cases[] = {
      {"Kod", WageItemColumn::Number}, {"ZkrMP", WageItemColumn::Abbreviation},
      {"Nazev", std::nullopt},         {"ZkrMP3", std::nullopt},
      {"Ko", std::nullopt},            {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(WageItemColumnOf(c.ident), c.column) << c.ident;
}
