/*
 * Tests how the parameter record travels between its 3000-byte file and the items in memory. Most
 * tests patch raw bytes into the file, open it with TParam::Create, which reads and repairs the
 * values, then change items and call WriteRecord and look at the bytes again. Patches therefore
 * have to come before Create. Company name and identification number reach the file only after the
 * stream has been told to allow them. The remaining tests cover files of a wrong length and the
 * record lock.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "core/archive/stored_text_scrambler.h"
#include "core/codepages/code_pages.h"
#include "params/company/tests/param_fixture.h"
#include "base/start/StartContext.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "records/dfd/Udaj_spec.h"
#include "testsupport/fixtures/TestCurrentUser.h"

namespace pel::params::testing {
namespace {

// A record read back from the file, through the kind's fields.
::platform::ConstByteView Stored(const std::vector<std::uint8_t>& bytes) {
  return ::platform::ConstByteView(std::span<const std::uint8_t>(bytes));
}

// A value for every mapped item that every read keeps as it is.
void set_every_item(TParam& p) {
  // These items need a value of their own because a read would change an arbitrary one. P090 at 50
  // and P091 at 70, for example, lie inside the ranges that ReadRepairsValuesOutOfRange tests, and
  // P002 is the client number that the fixture below registers.
  const std::map<std::string, std::string> special = {
      {"P036", "B"}, {"P020", "O"}, {"P045", "S"}, {"P088", "123456"}, {"P323", "SK"},
      {"P702", "4a"}, {"P329", "D:\\Doklady\\Mzdy"}, {"P090", "50"}, {"P091", "70"},
      {"p068", "2"}, {"Q022", "7"}, {"P225", "12"}, {"P224", "50.00"}, {"P004", "7"},
      {"P015", "2025"}, {"P016", "7"}, {"P028", "X"}, {"P403", "F"}, {"P701", "P"},
      {"P706", "01.02.1980"}, {"P122", "80"}, {"P919", "5"}, {"P912", "A"},
      {"P002", "12345678"}, {"P017", "4000"}, {"P321", "25.5"}, {"P059", "7"},
  };
  for (const ParamField& f : ParamFields()) {
    const std::string key = f.key;
    if (key.empty()) continue;
    if (auto it = special.find(key); it != special.end()) {
      ASSERT_TRUE(p.SetItemByKey(key, it->second)) << key;
      continue;
    }
    const records::DfdDefinition* d = records::DfdFiles()->FindByKey(kParamDfdFile, key);
    ASSERT_NE(d, nullptr) << key;
    std::string value;
    // Items without a special value get one that fits the type of their definition: a long text, a
    // letter, a date or a number. Type 18 is skipped and keeps what the record holds.
    switch (records::DefTypeCode(*d)) {
      case 14: {
        // Full width of the narrower of field and item, diacritics included.
        const int chars = std::min<int>(f.file_size - 1, f.mem_size - 1);
        // i counts characters while size() counts UTF-8 bytes, in which "č" takes two. Every
        // seventh character is "č", so the text starts "abcčefghijčl" and the limit of 400 applies
        // to bytes.
        for (int i = 0; static_cast<int>(value.size()) < 400 && i < chars; ++i) {
          value += i % 7 == 3 ? std::string("č") : std::string(1, static_cast<char>('a' + i % 26));
        }
        break;
      }
      case 12: value = "A"; break;
      case 20: value = "A"; break;
      case 13: value = "03.04.2001"; break;
      case 18: continue;
      default: value = "7"; break;
    }
    ASSERT_TRUE(p.SetItemByKey(key, value)) << key;
  }
  // An office the built-in table knows: reading clears an unknown office number.
  ASSERT_TRUE(p.SetItemByKey("P059", "772"));
  for (const char* k : {"PMM01"}) ASSERT_TRUE(p.SetItemByKey(k, "20000"));
  for (const char* k : {"PMM11", "PMM21", "PMM31", "PMM41", "PMM51"}) ASSERT_TRUE(p.SetItemByKey(k, "125.50"));
  for (int e = 1; e <= 15; ++e) {
    // In these entries the stored code is sort code plus 10 for the extension. With 2 and
    // extension 1 they store 12, the same byte as the unsplit entries with 12, so a mix-up of the
    // two kinds of entry shows up after the next read.
    const bool split = e == 1 || e == 4 || e == 5 || e == 7 || e == 9 || e == 14;
    SetMemU8(p.RecordBuffer(), OptionExtensionItem(e), split ? 1 : 0);
    SetMemU8(p.RecordBuffer(), OptionSortItem(e), split ? 2 : 12);
    // Odd entries get the flag and even ones do not, which the round trip checks on entries 1 and
    // 2.
    SetMemU8(p.RecordBuffer(), OptionPageItem(e), e % 2);
  }
  p.SetPersonnelNewMonthTime(46000.75);
}

// Registers client 12345678 for the part of town and for the constant wage. Reading clears P908
// and P122 for other clients, so without this the round trip would lose both values. The base
// SetUp has to run first.
class ParamStreamTest : public ParamTest {
 protected:
  void SetUp() override {
    ParamTest::SetUp();
    SetPartOfTownClientIds({"12345678"});
    SetConstantWageClientIds({"12345678"});
  }
};

TEST_F(ParamStreamTest, RecordRoundTripsByteForByte) {
  // Kept fields hold something of their own that no write may touch.
  patch(634, {0x6d, 0x01});          // ROKPOCDNI
  patch(2000, {0x19});               // ROCUCDP2025
  patch(763 + 4, {0x11, 0x22});      // third value of TABMMMES
  patch(1920, {1, 'W'});             // narrow/wide letter of report format 1
  patch(1920 + 4 * 16, {1, 'S', 9, 'A'});  // report format 17

  auto p = TParam::Create(path_);
  // Without both switches the write would leave the name and the number in the file as they were,
  // and the checks on them at the end would fail.
  p->Stream().AllowNameWrite();
  p->Stream().AllowIdWrite();
  set_every_item(*p);
  ASSERT_TRUE(p->WriteRecord(false));
  const auto first = read_bytes(path_);

  // The second object has nothing but the file to go by. If its write gives the same 3000 bytes,
  // reading and writing are each other's inverse for every value set above.
  auto q = TParam::Create(path_);
  q->Stream().AllowNameWrite();
  q->Stream().AllowIdWrite();
  ASSERT_TRUE(q->WriteRecord(false));
  const auto second = read_bytes(path_);
  ASSERT_EQ(first.size(), 3000u);
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << "byte " << i;

  EXPECT_EQ(first[634], 0x6d);
  EXPECT_EQ(first[2000], 0x19);
  // Two bytes for each value, low byte first: 0x11, 0x22 at 763 + 4 read as 0x2211.
  EXPECT_EQ(Stored(first).i16(param::TABMMMES, 3), 0x2211);
  EXPECT_EQ(first[1921], 'W');
  EXPECT_EQ(first[1920 + 64 + 1], 'S');
  // Sort codes of the split entries carry the extension as +10.
  EXPECT_EQ(first[1920 + 2], 12);
  EXPECT_EQ(first[1920 + 4 * 2 + 2], 12);
  // The company name is padded to its full 70 characters in Kamenický.
  EXPECT_EQ(first[0], 70);
  EXPECT_EQ(q->GetCompanyName(), p->GetCompanyName());
  EXPECT_EQ(q->GetCompanyId(), "12345678");
  EXPECT_DOUBLE_EQ(q->GetPersonnelNewMonthTime(), 46000.75);
  EXPECT_TRUE(q->GetOptionTableFlag(1));
  EXPECT_FALSE(q->GetOptionTableFlag(2));
}

// The program name on the command line decides whether the reserved bytes are cleared. Obsolete
// fields go to zero under both names, and the marks that have since taken over parts of the old
// reserve must survive under both.
TEST_F(ParamStreamTest, ObsoleteFieldsAreClearedAndReservedOnesOnlyByThePayrollProgram) {
  struct Case {
    const char* program;
    bool reserved_cleared;
  };
  for (const Case c : {Case{"/x/Pelmora", true}, Case{"/x/Gorvax", false}}) {
    SCOPED_TRACE(c.program);
    // Each round patches its bytes anew, because the write of the round before has already cleared
    // some of them.
    patch(77, {9});                  // X_MALAORGANIZACE
    patch(2981, {1, 2, 3, 4});       // X_CZNACE
    patch(218, {1, 5, 6});           // P310 (the refunds transferred), then P077
    patch(227, {1, 1, 4, 1, 2, 7});  // P079, P080, P309, P313, P315, then REZERVA
    patch(838, {0x39, 0x30, 0, 0});  // REZVS_SSZ 12345
    patch(1282, {3, '1', '2', '3'}); // STRICO
    const auto args = base::CommandLine();
    // The name has to be in place before the record is opened and stay until it is written; the
    // former arguments are put back afterwards for the tests that follow.
    base::SetCommandLine({c.program});
    auto p = TParam::Create(path_);
    EXPECT_EQ(p->ItemText("P088"), "12345");  // the former symbol fills the empty new one
    ASSERT_TRUE(p->WriteRecord(false));
    base::SetCommandLine(args);
    const auto f = read_bytes(path_);
    EXPECT_EQ(f[77], 0);
    EXPECT_EQ(Stored(f).i32(param::X_CZNACE), 0);
    EXPECT_EQ(f[218], 1);  // a mark both programs keep
    EXPECT_EQ(p->ItemByte("P310"), 1);
    // The marks of the month's runs in the old reserve are kept by both.
    EXPECT_EQ(Stored(f).i32(param::DATUMZALOHY), 5 + 6 * 256);
    EXPECT_EQ(p->ItemInteger("P077"), 5 + 6 * 256);
    EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + 227, f.begin() + 232), (std::vector<std::uint8_t>{1, 1, 4, 1, 2}));
    EXPECT_EQ(p->ItemByte("P315"), 2);
    EXPECT_EQ(p->ItemByte("P313"), 1);
    // Comparing two booleans covers both programs in one line: the old value must still be there
    // exactly when the reserve is not cleared.
    EXPECT_EQ(f[232] == 7, !c.reserved_cleared);
    EXPECT_EQ(Stored(f).i32(param::REZVS_SSZ) == 12345, !c.reserved_cleared);
    EXPECT_EQ(f[1282], 0);
    // No patch sets this byte; the write itself puts the 1 there.
    EXPECT_EQ(f[1231], 1);  // SOCPOJISTNE
    // The new symbol is stored right-aligned in its 10 characters.
    EXPECT_EQ(std::string(f.begin() + 1183, f.begin() + 1193), "     12345");
  }
}

// The first write runs with both switches off and must succeed while leaving both fields alone.
// The second allows the name alone, so the changed number still has to stay out of the file.
TEST_F(ParamStreamTest, NameAndIdAreWrittenOnlyWithTheirSwitches) {
  patch(0, {5, 'A', 'l', 'f', 'a', ' '});
  // Low byte first this is 0x00bc614e, or 12345678.
  patch(71, {0x4e, 0x61, 0xbc, 0x00});
  const auto before = read_bytes(path_);
  auto p = TParam::Create(path_);
  ASSERT_TRUE(p->SetItemByKey("P001", "Beta"));
  ASSERT_TRUE(p->SetItemByKey("P002", "999"));
  ASSERT_TRUE(p->WriteRecord(false));
  auto f = read_bytes(path_);
  // 75 bytes are the length byte and 70 characters of the name plus the 4 bytes of the number.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + 75, f.begin()));
  p->Stream().AllowNameWrite();
  // The object still holds "Beta" from before the first write, so allowing the name is enough to
  // store it now.
  ASSERT_TRUE(p->WriteRecord(false));
  f = read_bytes(path_);
  EXPECT_EQ(f[0], 70);
  EXPECT_EQ(std::string(f.begin() + 1, f.begin() + 5), "Beta");
  EXPECT_EQ(Stored(f).i32(param::ICO), 0x00bc614e);
}

TEST_F(ParamStreamTest, PasswordsAreNotStoredInClear) {
  auto p = TParam::Create(path_);
  ASSERT_TRUE(p->SetItemByKey("P327", "Tajne heslo PDF   "));
  ASSERT_TRUE(p->SetItemByKey("P328", "ZipHeslo42"));
  core::SetStoredTextScrambling(false);  // even with the program-wide switch off
  ASSERT_TRUE(p->WriteRecord(false));
  core::SetStoredTextScrambling(true);
  const auto f = read_bytes(path_);
  // A length byte at 2809 and 2830 precedes each text. Scrambling keeps the length, so the size
  // can be checked without knowing the stored characters.
  const std::string pdf(f.begin() + 2810, f.begin() + 2810 + f[2809]);
  const std::string zip(f.begin() + 2831, f.begin() + 2831 + f[2830]);
  EXPECT_EQ(pdf.size(), 15u);  // trailing blanks dropped
  EXPECT_NE(pdf, "Tajne heslo PDF");
  EXPECT_NE(zip, "ZipHeslo42");
  // A new object proves that the scrambled text can be turned back from the file alone.
  auto q = TParam::Create(path_);
  EXPECT_EQ(q->ItemText("P327"), "Tajne heslo PDF");
  EXPECT_EQ(q->ItemText("P328"), "ZipHeslo42");
  // A shorter password leaves nothing of the longer one in the field.
  ASSERT_TRUE(q->SetItemByKey("P327", "ab"));
  ASSERT_TRUE(q->WriteRecord(false));
  const auto g = read_bytes(path_);
  // "ab" needs the length byte and two characters, 2809 to 2811; everything up to the next field
  // at 2830 must be zero.
  for (int i = 2809 + 3; i < 2830; ++i) EXPECT_EQ(g[static_cast<std::size_t>(i)], 0) << i;
}

// One value to repair: pairs of file offset and bytes laid over a zeroed record, and the item with
// the text it must show after the read. An empty list tests what a zeroed record itself gives.
struct RepairCase {
  const char* what;
  std::vector<std::pair<int, std::vector<std::uint8_t>>> stored;
  const char* key;
  const char* text;  // expected ItemText
};

TEST_F(ParamStreamTest, ReadRepairsValuesOutOfRange) {
  // Numbers are stored low byte first: 0xe9, 0x07 at 627 is the year 2025, 0xea, 0x07 is 2026, and
  // 0xcd, 0xff is -51. Repair does not always mean the nearest limit: P090 falls back to 25 for 24
  // and for 101 alike, and p057 goes to 0 once it leaves -50 to 50. Cases just inside a limit,
  // such as 100 or -50, guard against a repair that is too eager. For P224, 5 % of 124.40 gives
  // 6.22 and replaces the stored 1.00.
  const std::vector<RepairCase> cases = {
      {"payslip 0", {{885, {0}}}, "Q022", "6"},
      {"payslip 9", {{885, {9}}}, "Q022", "7"},
      {"quarantine 24", {{1180, {24}}}, "P090", "25"},
      {"quarantine 101", {{1180, {101}}}, "P090", "25"},
      {"quarantine 100", {{1180, {100}}}, "P090", "100"},
      {"sick lower 101", {{1177, {101}}}, "P089", "0"},
      {"sick higher 59", {{1181, {59}}}, "P091", "60"},
      {"offset -51", {{892, {0xcd, 0xff}}}, "p057", "0"},
      {"offset -50", {{892, {0xce, 0xff}}}, "p057", "-50"},
      {"offset 51 of Y", {{1204, {51, 0}}}, "P096", "0"},
      {"backup drive C", {{640, {1, 'C'}}}, "P036", "A"},
      {"backup drive b", {{640, {1, 'b'}}}, "P036", "b"},
      {"notes Q", {{817, {'Q'}}}, "P028", "A"},
      {"notes X", {{817, {'X'}}}, "P028", "X"},
      {"subject Z", {{1447, {'Z'}}}, "P403", "P"},
      {"form background 3", {{1010, {3}}}, "p068", "0"},
      {"diskette 0 is yes", {{1085, {0}}}, "P081", "A"},
      {"diskette 1 is no", {{1085, {1}}}, "P081", "N"},
      {"medium 2 is no", {{1086, {2}}}, "P082", "N"},
      {"KZAM check 0 is yes", {{1293, {0}}}, "P322", "A"},
      {"modified address 'a'", {{115, {'a'}}}, "Q001", "A"},
      {"modified address 'X'", {{115, {'X'}}}, "Q001", "N"},
      {"top-up 'x' is yes", {{679, {'x'}}}, "P038", "A"},
      {"top-up 'n' is no", {{679, {'n'}}}, "P038", "N"},
      {"severance 0", {{1277, {0, 1, 100}}}, "P318", "1"},
      {"severance 1 at level 2", {{1277, {0, 1, 100}}}, "P319", "2"},
      {"severance 100 at level 3", {{1277, {0, 1, 100}}}, "P320", "3"},
      {"union rate variant 3", {{684, {3}}}, "P230", "8"},
      {"union rate variant 16", {{684, {16}}}, "P230", "5"},
      {"union rate other", {{684, {1}}}, "P230", "10"},
      {"meal allowance 2", {{2974, {2}}}, "P912", "N"},
      {"place of work blank", {{1443, {2, ' ', ' '}}}, "P323", "--"},
      {"category 3 abbreviation", {}, "PKZZ3", "Učni"},
      {"category 5 name", {}, "PKZN5", "dělník výrobní"},
      {"environment % 20, classified", {{76, {2}}, {1229, {20}}}, "P225", "15"},
      {"environment % 3, classified", {{76, {2}}, {1229, {3}}}, "P225", "5"},
      {"environment % 0 stays", {{76, {2}}, {1229, {0}}}, "P225", "0"},
      {"environment % 3, not classified", {{1229, {3}}}, "P225", "10"},
      // Without the company's hourly minimum the statutory one of the
      // record's year: 5 % of 124.40 (2025) or of 134.40 (2026); a year the
      // statutory table lacks raises nothing.
      {"environment Kč raised", {{76, {2}}, {627, {0xe9, 0x07}}, {1227, {100, 0}}}, "P224", "6.22"},
      {"environment Kč raised 2026", {{76, {2}}, {627, {0xea, 0x07}}, {1227, {100, 0}}}, "P224", "6.72"},
      {"environment Kč of a year without values", {{76, {2}}, {627, {0x6c, 0x07}}, {1227, {100, 0}}}, "P224", "1.00"},
      {"documents relative", {{2888, {9, 'D', 'o', 'k', 'u', 'm', 'e', 'n', 't', 'y'}}}, "P329", "*docs*"},
      {"documents drive", {{2888, {6, 'D', ':', '\\', 'D', 'o', 'c'}}}, "P329", "D:\\Doc"},
      {"documents share", {{2888, {7, '\\', '\\', 's', 'r', 'v', '\\', 'a'}}}, "P329", "\\\\srv\\a"},
      {"minimum 2025 stays", {{627, {0xe9, 0x07}}, {629, {1}}, {763, {0x10, 0x27}}}, "PMM01", "10000"},
      {"minimum 2026 raised", {{627, {0xea, 0x07}}, {629, {1}}, {763, {0x10, 0x27}}}, "PMM01", "22400"},
      {"hourly 2026 raised", {{627, {0xea, 0x07}}, {629, {1}}}, "PMM11", "134.40"},
      // The rates of the shorter weeks are the statutory ones of the year:
      // 134.40 x 40 / 38.75 = 138.735 goes up to whole ten hellers, 138.80.
      {"38.75-hour rate 2026 raised", {{627, {0xea, 0x07}}, {629, {1}}}, "PMM21", "138.80"},
      {"37.5-hour rate 2026 raised", {{627, {0xea, 0x07}}, {629, {1}}}, "PMM31", "143.40"},
      {"35-hour rate 2026 raised", {{627, {0xea, 0x07}}, {629, {1}}}, "PMM41", "153.60"},
      {"hourly fifth row cleared", {{627, {0xea, 0x07}}, {629, {1}}, {771 + 32, {1, 1}}}, "PMM51", "0.00"},
      {"second hourly value not loaded", {{771 + 2, {5, 0}}}, "PMM12", "0.00"},
      {"part of town not kept for others", {{71, {1, 0, 0, 0}}, {2851, {3, 'a', 'b', 'c'}}}, "P908", ""},
      {"constant wage for others", {{2718, {50}}}, "P122", "0"},
      {"backup long form from short", {{642, {2, 'E', ':'}}}, "P923", "E:"},
      {"fixed byte", {}, "Q041", "3"},
  };
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from zeros, so no bytes of the case before can influence the repair.
    write_bytes(path_, std::vector<std::uint8_t>(kParamFileRecordSize, 0));
    for (const auto& [offset, bytes] : c.stored) patch(offset, bytes);
    auto p = TParam::Create(path_);
    std::string expected = c.text;
    // This folder depends on the fixture's company and is known only at run time, so the table
    // carries a mark for it.
    if (expected == "*docs*") expected = company_.params().GetCompanyDocumentsDir();
    EXPECT_EQ(p->ItemText(c.key), expected);
  }
}

// The backup folder's item holds 35 characters, its field 80: a folder
// longer than the item survives every write of the record that leaves it
// as it was, and one set anew replaces it.
TEST_F(ParamStreamTest, ABackupFolderWiderThanItsItemSurvivesTheWritesOfTheRecord) {
  // 42 characters, 7 more than the item can hold, so the item alone could not restore the folder.
  const std::string whole = "/srv/zalohy/mzdy/oddeleni-ucetni/ARCHIV001";
  const std::string other35 = "/srv/zalohy/mzdy/jine-oddeleni/ARCH";
  ASSERT_EQ(other35.size(), 35u);
  // Reads the file anew on each call: the length byte at 1816, then that many characters.
  const auto stored_folder = [&] {
    const auto f = read_bytes(path_);
    return std::string(f.begin() + 1817, f.begin() + 1817 + f[1816]);
  };
  struct Case {
    const char* what;
    std::optional<std::string> set;  // P923 set anew, or kept
    std::string expected;
  };
  // The second case sets what the item already shows, the first 35 characters, and so counts as no
  // change. The last one has the same width but other characters, which shows that the text is
  // compared and not its length.
  const Case cases[] = {
      {"another item written", std::nullopt, whole},
      {"the folder set to its own start", whole.substr(0, 35), whole},
      {"a shorter folder", std::string("D:\\ZALOHA"), "D:\\ZALOHA"},
      {"another folder of the item's width", other35, other35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_bytes(path_, std::vector<std::uint8_t>(kParamFileRecordSize, 0));
    std::vector<std::uint8_t> field{static_cast<std::uint8_t>(whole.size())};
    field.insert(field.end(), whole.begin(), whole.end());
    patch(1816, field);
    auto p = TParam::Create(path_);
    ASSERT_EQ(p->GetParamP923(), whole);
    // A change to an unrelated item, so that the write has something to store even where the
    // folder is kept.
    ASSERT_TRUE(p->SetItemByKey("P305", "31"));
    if (c.set) {
      ASSERT_TRUE(p->SetItemByKey("P923", *c.set));
    }
    ASSERT_TRUE(p->WriteRecord(false));
    EXPECT_EQ(stored_folder(), c.expected);
    // GetParamP923 gives the whole folder, beyond the 35 characters of the item, also after
    // reopening.
    EXPECT_EQ(TParam::Create(path_)->GetParamP923(), c.expected);
  }
}

TEST_F(ParamStreamTest, TaxReturnBlockIsRebuiltFromTheCompany) {
  // The tax return block and the accountant's name are taken from the logged-in user, so the test
  // supplies one with known data.
  testsupport::TestCurrentUser user(
      {.Login = "jana", .First = "Jana", .Last = "Nováková", .Titul = "Ing.", .Phone = "123", .Email = "j@x.cz"});
  auto p = TParam::Create(path_);
  // Without this switch the company name set below would not reach its field in the file.
  p->Stream().AllowNameWrite();
  ASSERT_TRUE(p->SetItemByKey("P029", "CZ12345678"));
  ASSERT_TRUE(p->SetItemByKey("P001", "Firma Žlutá a.s."));
  ASSERT_TRUE(p->SetItemByKey("P011", "Dlouhá"));
  ASSERT_TRUE(p->SetItemByKey("P012", "Brno"));
  ASSERT_TRUE(p->SetItemByKey("P013", "60200"));
  ASSERT_TRUE(p->SetItemByKey("P073", "1234"));
  ASSERT_TRUE(p->SetItemByKey("P046", "56a"));
  ASSERT_TRUE(p->SetItemByKey("P703", "Zástupce"));
  ASSERT_TRUE(p->WriteRecord(false));
  auto q = TParam::Create(path_);
  // The country letters are dropped: "CZ12345678" in P029 becomes "12345678" here.
  EXPECT_EQ(q->ItemText("P604"), "12345678");
  EXPECT_EQ(q->ItemText("P608"), "Firma Žlutá a.s.");
  EXPECT_EQ(q->ItemText("P609"), "Dlouhá");
  EXPECT_EQ(q->ItemText("P613"), "Brno");
  EXPECT_EQ(q->ItemText("P610"), "60200");
  EXPECT_EQ(q->ItemText("P611"), "56a");
  EXPECT_EQ(q->ItemValue("P612"), 1234);
  // P701 to P703 are reset rather than copied; even the "Zástupce" set above has to be gone.
  EXPECT_EQ(q->ItemText("P701"), "-");
  EXPECT_EQ(q->ItemText("P702"), "--");
  EXPECT_EQ(q->ItemText("P703"), "");
  EXPECT_EQ(q->ItemText("P712"), "Nováková");
  EXPECT_EQ(q->ItemText("P716"), "j@x.cz");
  // The logged-in user stamps himself as the payroll accountant.
  const auto f = read_bytes(path_);
  // 1033 is the length byte and the name starts at 1034. In Kamenický "Nováková" takes one byte
  // for each character, hence 8. The length byte says 28 because the name is padded to its full
  // width.
  EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, std::string(f.begin() + 1034, f.begin() + 1034 + 8)),
            "Nováková");
  EXPECT_EQ(f[1033], 28);
}

TEST_F(ParamStreamTest, ParameterFileOfAnotherLengthIsRefused) {
  // An empty file and one byte too few or too many: just the exact record length is accepted.
  for (std::size_t size : {std::size_t{0}, std::size_t{2999}, std::size_t{3001}}) {
    SCOPED_TRACE(size);
    write_bytes(path_, std::vector<std::uint8_t>(size, 0));
    host_->clear();
    EXPECT_THROW((void)TParam::Create(path_), TParamFileLengthError);
    // Create reports the wrong length by throwing, while Open returns null. Both run here, yet a
    // single message may appear.
    EXPECT_EQ(TParam::Open(path_), nullptr);
    ASSERT_EQ(host_->entries().size(), 1u);
    EXPECT_EQ(host_->entries()[0].message.caption, "Kritická chyba");
    EXPECT_EQ(host_->entries()[0].message.text, "Chybná délka souboru parametrů");
    EXPECT_EQ(read_bytes(path_).size(), size);  // nothing written
  }
}

TEST_F(ParamStreamTest, LockedReadWriteCycleReleasesTheLock) {
  auto p = TParam::Create(path_);
  // true asks for the record lock, which stays held after the read until a write with true
  // releases it.
  EXPECT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
  EXPECT_TRUE(p->Stream().IsRecordLocked(0));
  ASSERT_TRUE(p->SetItemByKey("P031", "15"));
  EXPECT_TRUE(p->WriteRecord(true));
  EXPECT_FALSE(p->Stream().IsRecordLocked(0));
  EXPECT_TRUE(host_->entries().empty());
  // An unlocking write without a lock says so and writes all the same.
  ASSERT_TRUE(p->SetItemByKey("P031", "16"));
  EXPECT_TRUE(p->WriteRecord(true));
  ASSERT_EQ(host_->entries().size(), 1u);
  EXPECT_EQ(host_->entries()[0].message.caption, "Interní chyba");
  EXPECT_EQ(host_->entries()[0].message.text, "Nastaveno \"Odemknout\" a není zamknuto");
  EXPECT_EQ(read_bytes(path_)[626], 16);
}

}  // namespace
}  // namespace pel::params::testing
