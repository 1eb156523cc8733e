// The parameter file of a bank format: created with the format's defaults,
// read with the format's corrections, written back byte for byte, and the
// rule functions the writers ask.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/utf8.h"
#include "payments/bank/bank_format_params.h"
#include "records/layouts/konkrb.h"
#include "records/layouts/konkrbfile.h"
#include "platform/drives/drives.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payments::bank;

namespace {

std::vector<std::uint8_t> ReadAllBankParams(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteAll(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct BankParams : ::testing::Test {
  BankParams() {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    scope = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  std::string Path(const char* name) const { return dir.path() + name; }
  samples::TempDir dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> scope;
};

}  // namespace

TEST_F(BankParams, AMissingFileIsCreatedWithTheFormatsDefaults) {
  const TKonkrB kb(5, dir.path(), dir.path());
  const std::vector<std::uint8_t> f = ReadAllBankParams(Path("KB.TAB"));
  ASSERT_EQ(f.size(), 1171u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(f[static_cast<std::size_t>(i)], 0xFF) << i;
  EXPECT_EQ(f[5], 'A');
  EXPECT_EQ(f[102], 5);
  EXPECT_EQ(f[601] | (f[602] << 8), 1501);
  EXPECT_EQ(f[173], 'N');
  EXPECT_EQ(f[1170], 0);

  // Formats with texts of their own default: HP's twenty dots, HSOF's name.
  const TKonkrB hp(3, dir.path(), dir.path());
  const std::vector<std::uint8_t> h = ReadAllBankParams(Path("HP.TAB"));
  EXPECT_EQ(h[601], 10);
  EXPECT_EQ(h[604], 20);
  EXPECT_EQ(std::string(h.begin() + 605, h.begin() + 625), std::string(20, '.'));
  TKonkrB hsof(4, dir.path(), dir.path());
  EXPECT_EQ(hsof.ItemText("UB004"), "D9072");
}

TEST_F(BankParams, ReadingCorrectsValuesTheFormatDoesNotKnow) {
  const struct {
    int format;
    const char* file;
    int offset;
    int width;
    int stored;
    const char* key;
    double read;
  } cases[] = {{13, "SPB.TAB", 672, 2, 40, "UB081", 50},  {13, "SPB.TAB", 672, 2, 500, "UB081", 500},
               {13, "SPB.TAB", 671, 1, 7, "UB076", 1},    {7, "CSOB.TAB", 613, 1, 4, "UB033", 2},
               {7, "CSOB.TAB", 613, 1, 1, "UB033", 1},    {15, "HYPO.TAB", 601, 1, 0, "UB083", 1},
               {25, "DEUB.TAB", 601, 1, 2, "UB135", 2},   {25, "DEUB.TAB", 601, 1, 3, "UB135", 1}};
  for (const auto& c : cases) {
    { const TKonkrB created(c.format, dir.path(), dir.path()); }
    std::vector<std::uint8_t> f = ReadAllBankParams(Path(c.file));
    f[static_cast<std::size_t>(c.offset)] = static_cast<std::uint8_t>(c.stored & 0xFF);
    if (c.width == 2) f[static_cast<std::size_t>(c.offset) + 1] = static_cast<std::uint8_t>(c.stored >> 8);
    WriteAll(Path(c.file), f);
    TKonkrB read(c.format, dir.path(), dir.path());
    EXPECT_EQ(read.ItemValue(c.key), c.read) << c.file << " " << c.key << " stored " << c.stored;
  }
}

TEST_F(BankParams, AFolderTheFieldCannotHoldIsRefusedNotCutNorTurnedIntoQuestionMarks) {
  const std::string forty = "/mnt/zaloha/" + std::string(28, 'x');
  const std::string czech = "/mnt/" + std::string(33, 'x') + "čř";  // characters, not bytes
  struct Case {
    const char* key;
    std::string folder;
    const char* refusal;  // what the clerk is told; nullptr: taken
  } cases[] = {
      {"UB002", forty, nullptr},
      {"UB002", forty + "y", "Záloha: cesta /mnt/zaloha/xxxxxxxxxxxxxxxxxxxxxxxxxxxxy je delší než 40 znaků"},
      {"UB002", czech, nullptr},
      {"UB002", "/mnt/łódź/Őrség/", nullptr},  // letters of Windows-1250 beyond Czech
      {"UB091", forty, nullptr},
      {"UB091", forty + "/", "Záloha: cesta /mnt/zaloha/xxxxxxxxxxxxxxxxxxxxxxxxxxxx/ je delší než 40 znaků"},
      {"UB002", "банк/", "Záloha: cesta банк/ obsahuje znak \"б\", který nelze uložit"},
      {"UB091", "/mnt/data€/", nullptr},
      {"UB091", "/mnt/zaloha→/", "Záloha: cesta /mnt/zaloha→/ obsahuje znak \"→\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.folder);
    TKonkrB kb(5, dir.path(), dir.path());
    kb.ReopenForBankType();
    ASSERT_TRUE(kb.SetItemByKey(c.key, "/mnt/stara"));
    EXPECT_EQ(kb.SetItemByKey(c.key, c.folder), c.refusal == nullptr);
    // A refused folder leaves the one before.
    EXPECT_EQ(kb.ItemText(c.key), c.refusal ? "/mnt/stara" : c.folder);
    const std::string said = BankFolderRefusal("Záloha", c.folder);
    if (c.refusal) {
      EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << said;
    } else {
      EXPECT_EQ(said, "");
    }
    // What was taken comes back from the file as it was typed.
    kb.WriteParamsToFile();
    EXPECT_EQ(TKonkrB(5, dir.path(), dir.path()).ItemText(c.key), c.refusal ? "/mnt/stara" : c.folder);
  }
}

TEST_F(BankParams, ARelativeBankFolderLiesBelowTheDataRoot) {
  const std::string root = "/srv/" + std::string(140, 'k') + "/";
  platform::DriveMap drives;
  drives.set_drive('E', "/media/usb/");
  platform::ScopedDriveMap mapped(drives);
  struct Case {
    const char* stored;
    std::string data_root;
    std::string on_disk;
  } cases[] = {
      {"KOVRA/DATA/BANKA/", root, root + "KOVRA/DATA/BANKA/"},
      {"  KOVRA\\DATA\\BANKA\\ ", root.substr(0, root.size() - 1), root + "KOVRA/DATA/BANKA/"},
      {"/mnt/zaloha/", root, "/mnt/zaloha/"},
      {"E:\\firma1\\", root, "/media/usb/firma1/"},
      {"F:\\firma1\\", root, ""},  // a drive the installation does not map
      {"", root, ""},
      {"   ", root, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(BankFolderOnDisk(c.stored, c.data_root), c.on_disk) << c.stored;
}

TEST_F(BankParams, ChangesAreWrittenBackInTheFilesCodePageAndReadAsTheObjectsFormat) {
  {
    TKonkrB kb(5, dir.path(), dir.path());
    kb.ReopenForBankType();
    ASSERT_TRUE(kb.SetItemByKey("UB012", "Žlutý kůň a.s."));
    ASSERT_TRUE(kb.SetItemByKey("UB014", "100"));
    ASSERT_TRUE(kb.SetItemByKey("UB124", "05.03.2026"));
    kb.WriteParamsToFile();
    kb.ReopenForRead();
  }
  const std::vector<std::uint8_t> f = ReadAllBankParams(Path("KB.TAB"));
  ASSERT_EQ(f.size(), 1171u);
  const std::string name = core::FromUtf8(core::CodeTable::Kamenicky, "Žlutý kůň a.s.");
  EXPECT_EQ(f[603], name.size());
  EXPECT_EQ(std::string(f.begin() + 604, f.begin() + 604 + static_cast<long>(name.size())), name);
  EXPECT_EQ(f[645] | (f[646] << 8), 100);
  EXPECT_EQ(f[669], 5);
  EXPECT_EQ(f[670], 3);

  TKonkrB again(5, dir.path(), dir.path());
  EXPECT_EQ(again.GET_NazKlient(), "Žlutý kůň a.s.");
  EXPECT_EQ(again.GET_IntFirst(), 100);
  EXPECT_EQ(again.ItemText("UB124"), "05.03.2026");

  // The byte at 102 does not decide: KB's file under IPB's name is IPB's.
  std::filesystem::copy_file(Path("KB.TAB"), Path("IPB.TAB"));
  TKonkrB ipb(6, dir.path(), dir.path());
  EXPECT_EQ(ipb.BankType(), 6);
  EXPECT_EQ(ipb.GET_DruhDat(), ipb.ItemValue("UB029"));
}

TEST_F(BankParams, RulesAnswerPerFormatAndReportAFormatTheyDoNotServe) {
  TKonkrB fio(27, dir.path(), dir.path());
  EXPECT_EQ(fio.GET_CisPobSPB(), 0);
  EXPECT_EQ(fio.GET_CisKlient(), "0000000000");
  EXPECT_EQ(fio.GET_DruhDat(), 1501);
  EXPECT_TRUE(host->entries().empty());

  TKonkrB eb(8, dir.path(), dir.path());
  EXPECT_EQ(eb.GET_IntFirst(), 1);
  EXPECT_EQ(eb.GET_IntLast(), 999);
  EXPECT_EQ(eb.GET_IntStart(), 111);
  EXPECT_EQ(eb.GET_PevnyKlic(), kFixedBankKeyNumber);

  TKonkrB citi(10, dir.path(), dir.path());
  EXPECT_EQ(citi.GET_CisPobSPB(), 0);
  ASSERT_EQ(host->entries().size(), 1u);
  EXPECT_EQ(host->entries().back().message.caption, "Interní chyba");
  EXPECT_EQ(host->entries().back().message.text, "Pro banku (10) není dopsána funkce GET_CisPobSPB");
  EXPECT_EQ(citi.GET_TypVystupu(), 1);
  TKonkrB kb(5, dir.path(), dir.path());
  EXPECT_EQ(kb.GET_TypVystupu(), 0);
  EXPECT_EQ(host->entries().back().message.text, "Pro banku ( č.5) není dopsána funkce GET_TypVystupu");
}

TEST_F(BankParams, TheNcsFileNameComesFromItsNumber) {
  TKonkrB ncs(11, dir.path(), dir.path());
  const struct {
    const char* number;
    const char* name;
  } cases[] = {{"123", "00000001.23A"}, {"1234567890", "12345678.90A"}, {"", "00000000.00A"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ncs.SetItemByKey("UB101", c.number));
    EXPECT_EQ(ncs.UB101FileName(), c.name) << c.number;
  }
}

TEST_F(BankParams, AnUntouchedNcsFileGivesWayToTheOlderParameterFile) {
  { const TKonkrB first(11, dir.path(), dir.path()); }  // defaults only
  std::vector<std::uint8_t> old(164, 0);
  old[154] = 0;  // reads as 3
  old[35] = 4;
  const std::string number = "4711";
  std::copy(number.begin(), number.end(), old.begin() + 36);
  old[31] = 42;  // the company number, 32 bits
  old[46] = 0x34;
  old[47] = 0x12;
  old[151] = 'A';
  old[50] = 9;
  WriteAll(Path("MZ_PARCS.DAT"), old);
  TKonkrB ncs(11, dir.path(), dir.path());
  EXPECT_EQ(ncs.ItemText("UB100"), "42");
  EXPECT_EQ(ncs.ItemText("UB106"), "4711");
  EXPECT_EQ(ncs.ItemValue("UB104"), 0x1234);
  EXPECT_EQ(ncs.ItemValue("UB113"), 9);
  EXPECT_EQ(ncs.RecordBuffer()[163], 3);
  EXPECT_EQ(ncs.RecordBuffer()[230], 1);

  // Once the NCS parameters were changed the older file is left alone.
  ncs.ReopenForBankType();
  ASSERT_TRUE(ncs.SetItemByKey("UB100", "9999"));
  ncs.WriteParamsToFile();
  ncs.ReopenForRead();
  TKonkrB later(11, dir.path(), dir.path());
  EXPECT_EQ(later.ItemText("UB100"), "9999");
}

TEST_F(BankParams, TenDigitAccountsAreKeptWholeAndA32BitItemRefusesAWiderNumber) {
  TKonkrB ncs(11, dir.path(), dir.path());
  ncs.ReopenForBankType();
  // Accounts above 2147483647 are common; they are texts, never numbers.
  for (const char* key : {"UB101", "UB106", "UB107"}) ASSERT_TRUE(ncs.SetItemByKey(key, "9876543210")) << key;
  ASSERT_TRUE(ncs.SetItemByKey("UB100", "999"));
  ncs.WriteParamsToFile();
  ncs.ReopenForRead();
  TKonkrB again(11, dir.path(), dir.path());
  for (const char* key : {"UB101", "UB106", "UB107"}) EXPECT_EQ(again.ItemText(key), "9876543210") << key;
  EXPECT_EQ(again.ItemText("UB100"), "999");
  // A 32-bit item given a wider number keeps what it had instead of wrapping.
  EXPECT_ANY_THROW((void)again.SetItemByKey("UB100", "9876543210"));
  EXPECT_EQ(again.ItemText("UB100"), "999");
}

// Every item of every format keeps its value through the file: an item
// whose place in memory and in the file were mixed up, or whose code page
// or width differs between them, comes back different.
TEST_F(BankParams, EveryItemOfEveryFormatComesBackFromTheFile) {
  // The values the reading corrects are given ones it keeps.
  static constexpr std::string_view kAliasOfUB004 = "UB078";
  static constexpr std::pair<std::string_view, const char*> kKept[] = {
      {"UB081", "500"}, {"UB098", "1"}, {"UB033", "1"}, {"UB076", "1"}, {"UB083", "1"}, {"UB135", "1"}};
  const auto value_of = [](const ::platform::FieldInfo& f, const ::platform::FieldInfo& in_file) -> std::string {
    for (const auto& [kept, value] : kKept)
      if (f.key == kept) return value;
    if (in_file.type == "char") return "1";
    if (f.type == "text") return core::utf8_substr("Ž" + std::to_string(f.code) + "čř", 0, f.width - 1);
    if (f.type == "date") return (f.code % 28 < 9 ? "0" : "") + std::to_string(f.code % 28 + 1) + ".03.2026";
    if (f.type == "u8") return std::to_string(f.code % 200 + 2);
    if (f.type == "u16") return std::to_string(f.code * 301);
    return std::to_string(f.code * 100003);
  };
  for (const int format : {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 20, 23, 25, 27, 28, 29}) {
    const std::string variant = "f" + std::to_string(format);
    std::vector<std::pair<std::string, std::string>> given;
    {
      TKonkrB kb(format, dir.path(), dir.path());
      kb.ReopenForBankType();
      for (const ::platform::FieldInfo& f : konkrb::kFields) {
        if (!f.variant.empty() && f.variant != variant) continue;
        // The format (BANKTYPE), the ABO forms' name of UB004 and the items
        // no rule reads (F<format>_<place>).
        if (f.key.starts_with("F") || f.key.starts_with("B") || f.key == kAliasOfUB004) continue;
        const ::platform::FieldInfo* in_file = ::platform::FindFieldByKey(konkrbfile::kFields, f.key);
        ASSERT_NE(in_file, nullptr) << f.key;
        const std::string value = value_of(f, *in_file);
        ASSERT_TRUE(kb.SetItemByKey(f.key, value)) << format << " " << f.key;
        given.emplace_back(f.key, kb.ItemText(f.key));
      }
      ASSERT_FALSE(given.empty());
      kb.WriteParamsToFile();
      kb.ReopenForRead();
    }
    TKonkrB again(format, dir.path(), dir.path());
    for (const auto& [key, text] : given) EXPECT_EQ(again.ItemText(key), text) << format << " " << key;
    // Another format's items are not this one's.
    EXPECT_FALSE(again.SetItemByKey(format == 5 ? "UB020" : "UB011", "1")) << format;
  }
}

// The variable symbol of the NCS orders: the fee account, or with the
// period switch (UB114) the next month's "mmrr" and the company number.
// Another format has none, whatever its own block holds at the switch's
// place (the SPB block's order limit, 50 or 500).
TEST_F(BankParams, OnlyTheNcsFormatAnswersAVariableSymbol) {
  TKonkrB ncs(11, dir.path(), dir.path());
  ASSERT_TRUE(ncs.SetItemByKey("UB107", "123456"));
  EXPECT_EQ(ncs.ItemText("vVarS"), "123456");
  ASSERT_TRUE(ncs.SetItemByKey("UB100", "77"));
  ASSERT_TRUE(ncs.SetItemFlag("UB114", true));
  EXPECT_EQ(ncs.ItemText("vVarS").substr(4), "77");
  EXPECT_EQ(ncs.ItemText("vVarS").size(), 6u);

  TKonkrB spb(13, dir.path(), dir.path());
  EXPECT_EQ(spb.ItemValue("UB081"), 50);
  EXPECT_EQ(spb.ItemText("vVarS"), "");
}
