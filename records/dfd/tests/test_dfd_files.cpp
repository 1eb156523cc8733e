/*
 * Checks how definition files are found, loaded, indexed and written, mostly by building small
 * ones from source text in a temporary folder and asking for items by key, code or position. The
 * container reads a file on the first question about it, so a test must write, rename or damage
 * its file before asking. Dialogs are recorded, which lets a test tell a silent miss from a
 * reported one. The later tests turn to the source parser, the generated definition files and the
 * replacement of an existing file.
 */
#include <fstream>
#include "testsupport/main/test_dirs.h"
#include <iterator>
#include <sstream>
#include <utility>

#include "records/dfd/ItemCodeRedirects.h"
#include "records/dfd/cp_text.h"
#include "platform/files/shared_file.h"
#include "records/dfd/tests/dfd_fixture.h"

namespace pel::records {
namespace {

using testing::DfdFolder;

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file that cannot be opened gives an empty vector, so a comparison with expected bytes fails
// instead of throwing.
std::vector<std::uint8_t> read_bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With base 5000 the two lines answer to codes 5001 and 5002. M1 takes byte 1 of the record, and
// M2, two bytes long, takes bytes 2 and 3.
const char* kMzlPol =
    "file=15\nname=MzlPol.DFD\nbase=5000\n"
    "M1|První|První|0|0|0|1|1|999|3|0|0|0|0\n"
    "M2|Druhá|Druhá|0|0|3|2|2|99999|5|0|0|0|0\n";

// A code is the file's base plus the position of the line, counted from 1: 5002 - 5000 = 2, the
// second line. Codes on either side of that range must give null and not a neighbouring line.
TEST_F(DfdFolder, CodesCountFromTheFilesBase) {
  Write(kMzlPol);
  Type_DFDFiles_Cntnr& c = *DfdFiles();
  ASSERT_EQ(c.Count(15), 2);
  ASSERT_NE(c.FindByCode(15, 5001), nullptr);
  EXPECT_EQ(DefKey(*c.FindByCode(15, 5001)), "M1");
  EXPECT_EQ(DefKey(*c.FindByCode(15, 5002)), "M2");
  EXPECT_EQ(c.FindByCode(15, 5000), nullptr);  // the base itself is never an item
  EXPECT_EQ(c.FindByCode(15, 5003), nullptr);
  EXPECT_EQ(c.DefinitionAt(15, 0), nullptr);
  EXPECT_EQ(DefKey(*c.DefinitionAt(15, 2)), "M2");

  // File 1 has base 0: code p is position p.
  Write("file=1\nname=WKmen.DFD\nbase=0\nA|Jméno|J|0|0|0|1|1|9|1|0|0|0|0\n"
        "B|Příjmení|P|0|0|0|1|2|9|1|0|0|0|0\n");
  // File 1 could be written this late because nothing has asked for it before this line; that file
  // 15 is already loaded does not matter.
  EXPECT_EQ(DefKey(*c.FindByCode(1, 2)), "B");
  EXPECT_EQ(MasterItemName("B"), "Příjmení");
  // An unknown key gives an empty name, not an error.
  EXPECT_EQ(MasterItemName("nic"), "");
}

TEST_F(DfdFolder, KeysAreFoundWithoutBlanksAndInEitherCase) {
  Write("file=11\nname=TestRec.DFD\nbase=0\n"
        "Ab 1|S mezerou|M|0|0|0|1|1|9|1|0|0|0|0\n"
        "XyZ|Písmena|P|0|0|0|1|2|9|1|0|0|0|0\n");
  Type_DFDFiles_Cntnr& c = *DfdFiles();
  // The stored key itself holds a blank, so blanks have to be ignored on both sides of the
  // comparison. The last spelling also shows that characters after a further blank do not prevent
  // the match.
  for (const char* key : {"Ab1", "ab1", "AB 1", "Ab 1", "Ab 1 zz"}) {
    const DfdDefinition* d = c.FindByKey(11, key);
    ASSERT_NE(d, nullptr) << key;
    EXPECT_EQ(DefName(*d), "S mezerou") << key;
  }
  EXPECT_NE(c.FindByKey(11, "xyz"), nullptr);
  // The start of a key is no match for the whole key, and an empty key must not fall through to
  // the first line.
  EXPECT_EQ(c.FindByKey(11, "xy"), nullptr);
  EXPECT_EQ(c.FindByKey(11, ""), nullptr);
}

TEST_F(DfdFolder, KeysThatShareTheirStartFindTheirOwnLine) {
  // Keys that begin alike, asked for in either case: each finds its line.
  Write("file=11\nname=TestRec.DFD\nbase=0\n"
        "A1|a1|X|0|0|0|1|1|9|1|0|0|0|0\n"
        "A|a|X|0|0|0|1|2|9|1|0|0|0|0\n"
        "a1b|a1b|X|0|0|0|1|3|9|1|0|0|0|0\n"
        "A10|a10|X|0|0|0|1|5|9|1|0|0|0|0\n"
        "Z9999|z|X|0|0|0|1|6|9|1|0|0|0|0\n"
        "_|podtrz|X|0|0|0|1|7|9|1|0|0|0|0\n");
  Type_DFDFiles_Cntnr& c = *DfdFiles();
  // In ASCII "_" stands between the upper-case and the lower-case letters, so its place in the
  // order depends on which way case is folded. Sorting and searching must fold alike, or this key
  // is lost.
  const std::pair<const char*, const char*> cases[] = {
      {"A", "a"},   {"a", "a"},         {"A1", "a1"},       {"a1", "a1"}, {"A1B", "a1b"},
      {"a1B", "a1b"}, {"A10", "a10"},   {"z9999", "z"},     {"_", "podtrz"},
  };
  for (const auto& [key, name] : cases) {
    const DfdDefinition* d = c.FindByKey(11, key);
    ASSERT_NE(d, nullptr) << key;
    EXPECT_EQ(DefName(*d), name) << key;
  }
  // Near misses that fall into the gaps of the sorted keys: "0" before all of them, "A1A" between
  // "A10" and "a1b", "Z999" just short of "Z9999". A search that accepted the nearest entry would
  // return a wrong item here.
  for (const char* key : {"A0", "A2", "A1A", "A100", "B", "Z999", "0"})
    EXPECT_EQ(c.FindByKey(11, key), nullptr) << key;
}

TEST(DfdKeyIndex, OfKeysThatDifferOnlyInCaseTheEarlierIsFound) {
  // Keys are added out of order, so Sort has to run before the first Find.
  TStringListEx index;
  for (const auto& [key, position] : std::initializer_list<std::pair<const char*, int>>{
           {"b", 1}, {"ab", 2}, {"AB", 3}, {"a", 4}, {"Ab", 5}, {"abc", 6}})
    index.Add(key, static_cast<std::uint16_t>(position));
  index.Sort();
  // Sorted without regard to case the positions run 4, 2, 3, 5, 6, 1. "AB" therefore gives
  // position 2, although the entry at position 3 is spelled exactly so: among equal keys the order
  // of the file decides, not the spelling.
  const std::pair<const char*, int> cases[] = {{"AB", 2}, {"aB", 2}, {"A", 4}, {"ABC", 6}, {"B", 1}};
  for (const auto& [key, position] : cases) {
    std::size_t i = 0;
    ASSERT_TRUE(index.Find(key, i)) << key;
    EXPECT_EQ(index.at(i).position, position) << key;
  }
  std::size_t i = 0;
  // "AA" belongs after "a" and before the three spellings of "ab". A failed Find still sets the
  // index, and it points to the first of those three.
  EXPECT_FALSE(index.Find("AA", i));
  EXPECT_EQ(index.at(i).key, "ab");  // where it would stand
}

TEST_F(DfdFolder, AKeyMissingBeforeAReloadIsFoundInTheReloadedFile) {
  const auto path = Write("file=11\nname=TestRec.DFD\nbase=0\nK1|Jedna|J|0|0|0|1|1|9|1|0|0|0|0\n");
  // This container is built straight from the path, so the shared one takes no part in the test.
  Type_DFDFile_Cntnr file(path);
  // Asked for twice while missing: both times nothing, the first line untouched.
  EXPECT_EQ(file.FindByKey("K2"), nullptr);
  // With the blank dropped and case ignored this is the same key as "K2", asked for a second time.
  EXPECT_EQ(file.FindByKey("k 2"), nullptr);
  ASSERT_NE(file.FindByKey("K1"), nullptr);
  Write("file=11\nname=TestRec.DFD\nbase=0\nK1|Jedna|J|0|0|0|1|1|9|1|0|0|0|0\n"
        "K2|Dva|D|0|0|0|1|2|9|1|0|0|0|0\n");
  // The load has to replace the lines and whatever was kept for searching them together. A miss
  // remembered from before the load would hide the new second line.
  ASSERT_TRUE(file.LoadFromFile(path));
  const DfdDefinition* got = file.FindByKey("K2");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(DefName(*got), "Dva");
}

TEST_F(DfdFolder, EmptyFileLoadsAndFindsNothing) {
  Write("file=16\nname=UcSraz.DFD\nbase=0\n");
  // A header with no definitions is a valid file: it counts as loaded and brings up no dialog,
  // unlike a file that does not exist.
  EXPECT_TRUE(DfdFiles()->EnsureLoaded(16));
  EXPECT_EQ(DfdFiles()->Count(16), 0);
  EXPECT_EQ(DfdFiles()->FindByKey(16, "A"), nullptr);
  EXPECT_EQ(DfdFiles()->FindByCode(16, 1), nullptr);
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(DfdFolder, FileNumbersOutsideTheTableFindNothing) {
  // The numbers lie on both sides of the table, 111 directly after 110, whose name is checked
  // below.
  for (int n : {0, -1, 111, 300}) {
    EXPECT_FALSE(DfdFiles()->EnsureLoaded(n)) << n;
    EXPECT_EQ(DfdFiles()->FindByKey(n, "A"), nullptr);
    EXPECT_EQ(DfdFiles()->Count(n), 0);
  }
  // Number 0 has a base code although no file can be loaded for it, so a base code alone does not
  // show that a file exists.
  EXPECT_EQ(DfdBaseCode(0), 60000);
  EXPECT_EQ(DfdBaseCode(89), 50001);
  EXPECT_EQ(DfdBaseCode(2), 0);
  EXPECT_EQ(DfdFileName(110), "JMHZPar.DFD");
}

TEST_F(DfdFolder, MissingFileIsReportedOnceAndStaysEmpty) {
  // Three different questions lead to one message, because the first failed load is remembered for
  // the file.
  EXPECT_EQ(DfdFiles()->FindByKey(17, "P001"), nullptr);
  EXPECT_EQ(DfdFiles()->FindByCode(17, 1), nullptr);
  EXPECT_EQ(DfdFiles()->Count(17), 0);
  ASSERT_EQ(host_->entries().size(), 1u);
  const auto& m = host_->entries()[0].message;
  EXPECT_EQ(m.caption, "Chyba instalace");
  EXPECT_EQ(m.text, "Ve vaší instalaci chybí soubor:" + (dir_ / "MzParam.DFD").string() +
                        " kontaktuje prosím naši firmu.");
  // Written later in the run, the file is still not read: the run keeps it empty.
  std::filesystem::copy_file(std::filesystem::path(PEL_DFD_DIR) / "MzParam.DFD", dir_ / "MzParam.DFD");
  EXPECT_EQ(DfdFiles()->Count(17), 0);
  EXPECT_EQ(host_->entries().size(), 1u);
}

// The computed wage items' names (file 2) are not shipped: a fresh
// installation lacks them without being at fault, and says nothing.
TEST_F(DfdFolder, TheWageItemNamesMayBeMissingWithoutAMessage) {
  EXPECT_EQ(DfdFiles()->FindByKey(2, "M 05"), nullptr);
  EXPECT_EQ(DfdFiles()->Count(2), 0);
  EXPECT_TRUE(host_->entries().empty());
  EXPECT_EQ(DfdFiles()->Count(1), 0);
  // A missing master definition file still is a fault of the installation.
  EXPECT_EQ(host_->entries().size(), 1u);
}

TEST_F(DfdFolder, FileNameIsMatchedWithoutRegardToCase) {
  const auto path = Write(kMzlPol);
  // Renamed before the first question, so the container meets only the changed spelling. Where the
  // file system tells case apart, opening the name from the table would fail.
  std::filesystem::rename(path, dir_ / "MZLPOL.dfd");
  EXPECT_EQ(DfdFiles()->Count(15), 2);
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(DfdFolder, ShortOrDamagedFileGivesAClearError) {
  const auto path = Write(kMzlPol);
  std::vector<std::uint8_t> bytes = read_bytes(path);
  struct Case {
    const char* what;
    std::size_t keep;
  };
  // The header and each definition take 154 bytes. Thus 154 + 154 + 70 = 378 keeps the header, the
  // first line and 70 bytes of the second. The header alone is an error here because two lines
  // were written after it.
  for (const Case& c : {Case{"header only", 154}, Case{"half a definition", 154 + 154 + 70},
                        Case{"no header", 100}, Case{"empty", 0}}) {
    {
      // The enclosing block closes the stream, so the shortened file is complete on disk before it
      // is read.
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(c.keep));
    }
    // Binding the container again makes it read the file anew for each case.
    InitDfdFiles(dir_, dir_);
    try {
      (void)DfdFiles()->FindByKey(15, "M1");
      ADD_FAILURE() << c.what << ": no error";
    } catch (const DfdReadError& e) {
      EXPECT_EQ(e.ErrorCode(), 8) << c.what;
      // The error must name the file, so that the damaged one can be told from the others.
      EXPECT_NE(std::string(e.what()).find("MzlPol.DFD"), std::string::npos) << c.what;
    }
  }
}

TEST_F(DfdFolder, FileHeldByAnotherProgramIsReadSharedOrRefusedClearly) {
  const auto path = Write(kMzlPol);
  struct Case {
    const char* what;
    platform::FileShare holder_allows;
    bool readable;
  };
  for (const Case& c : {Case{"shared holder", platform::FileShare::ReadWrite, true},
                        Case{"exclusive holder", platform::FileShare::None, false}}) {
    // Declared inside the loop, the holder keeps the file open during the read and releases it
    // before the next case opens it.
    platform::SharedFile holder;
    ASSERT_EQ(holder.open_existing(path.string(), platform::FileAccess::ReadWrite, c.holder_allows),
              platform::OpenError::None)
        << c.what;
    // Without a new start the second case would be answered from the lines loaded in the first,
    // and the exclusive holder would never be met.
    InitDfdFiles(dir_, dir_);
    if (c.readable) {
      EXPECT_EQ(DfdFiles()->Count(15), 2) << c.what;
    } else {
      try {
        (void)DfdFiles()->Count(15);
        ADD_FAILURE() << c.what << ": no error";
      } catch (const DfdReadError& e) {
        EXPECT_EQ(e.ErrorCode(), 8) << c.what;
        EXPECT_NE(std::string(e.what()).find("MzlPol.DFD"), std::string::npos) << c.what;
      }
    }
  }
  // A file in use is not a missing one: it raises an error that the caller sees, and no message
  // about the installation.
  EXPECT_TRUE(host_->entries().empty());
}

TEST_F(DfdFolder, DtcNamesAreConvertedAndShortTextsKeptAsStored) {
  DfdSourceFile src;
  src.file_number = 11;
  src.file_name = "TestRec.DTC";
  DfdDefinition d{};
  SetDefKey(d, "K1");
  // The flag stores the name in Kamenický, as a .DTC file holds it. The short text needs no flag,
  // since it is kept in that code page in memory too.
  SetDefName(d, "Žluťoučký kůň Řádek", /*kamenicky=*/true);
  SetDefShortText(d, "Čára");
  SetDefByte(d, dfd_offset::kType, 0);
  SetDefByte(d, dfd_offset::kSize, 1);
  SetDefU16(d, dfd_offset::kPosition, 1);
  src.definitions.push_back(d);
  const auto path = WriteDfdFile(src, dir_);

  Type_DFDFile_Cntnr file(path);
  ASSERT_EQ(file.Count(), 1);
  const DfdDefinition* got = file.FindByKey("K1");
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(DefName(*got), "Žluťoučký kůň Řádek");
  // Loading converts the name but must leave these bytes alone; DefShortText decodes them from
  // Kamenický when they are read.
  EXPECT_EQ(DefShortTextRaw(*got), Utf8ToKamenicky("Čára"));
  EXPECT_EQ(DefShortText(*got), "Čára");
  // Stored in Kamenický, the name byte of "Ř" is 9E; loaded it is Windows-1250 D8.
  EXPECT_EQ(static_cast<unsigned char>(Utf8ToKamenicky("Ř")[0]), 0x9E);
  EXPECT_NE(DefName(*got).find("Ř"), std::string::npos);
}

TEST(DfdSource, GeneratedFilesReadBackItemForItem) {
  const std::filesystem::path src_dir = pel::testsupport::SourcePath("records/definitions");
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(src_dir)) {
    // Only the .txt files in the folder are taken as sources.
    if (entry.path().extension() != ".txt") continue;
    const DfdSourceFile src = ParseDfdSource(read_text(entry.path()), entry.path().string());
    const auto built = std::filesystem::path(PEL_DFD_DIR) / src.file_name;
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    // The generated file must match, byte for byte, what the source gives now; a file left over
    // from an older source fails here.
    EXPECT_EQ(read_bytes(built), BuildDfdFileBytes(src)) << built;

    Type_DFDFile_Cntnr file(built);
    // A container opened by path is told its number here, before any code is asked for.
    file.SetFileNumber(src.file_number);
    ASSERT_EQ(file.Count(), static_cast<int>(src.definitions.size()));
    int unreached = 0, moved = 0;
    for (std::size_t i = 0; i < src.definitions.size(); ++i) {
      const DfdDefinition& want = src.definitions[i];
      const int pos = static_cast<int>(i + 1);
      // A built file behind its source lacks keys: that fails, not crashes.
      const auto* at = file.DefinitionAt(pos);
      const auto* by_key = file.FindByKey(DefKey(want));
      ASSERT_TRUE(at != nullptr && by_key != nullptr) << DefKey(want);
      EXPECT_EQ(*at, want) << DefKey(want);
      EXPECT_EQ(*by_key, want) << DefKey(want);
      // The line's code reaches it again; a line whose own code was sent to
      // another field may be reached by none.
      const int code = file.CodeOf(want);
      // Code 0 means that no code leads to this line.
      if (code != 0) {
        const auto* by_code = file.FindByCode(code);
        ASSERT_TRUE(by_code != nullptr) << DefKey(want);
        EXPECT_EQ(*by_code, want) << DefKey(want);
      } else {
        ++unreached;
      }
      // A line without a code counts as moved as well, since 0 differs from its base plus
      // position.
      if (code != src.base_code + pos) ++moved;
      EXPECT_EQ(DefOrdinal(want), pos);
    }
    int redirected = 0;
    for (const RedirectedItemCode& r : kRedirectedItemCodes) redirected += r.file == src.file_number ? 1 : 0;
    // One redirect can cost one line its code and change the codes of two: the line whose own code
    // is sent away and the line it is sent to. Hence the limits of one and two per redirect.
    EXPECT_LE(unreached, redirected) << src.file_name;
    EXPECT_LE(moved, 2 * redirected) << src.file_name;
    ++checked;
  }
  // Guards against a pass in which the folder held no source at all.
  EXPECT_GE(checked, 1);
}

TEST(DfdSource, ParameterItemsHaveTheirKinds) {
  const DfdSourceFile src =
      ParseDfdSource(read_text(std::filesystem::path(pel::testsupport::SourcePath("records/definitions")) / "DFD017.txt"), "DFD017");
  EXPECT_EQ(src.file_number, 17);
  // Compares keys exactly, unlike the container's search, so "p050" and "RunW" below must be
  // spelled as in the source.
  const auto find = [&](std::string_view key) -> const DfdDefinition& {
    for (const auto& d : src.definitions) {
      if (DefKey(d) == key) return d;
    }
    // Static because a reference to it is returned. Its position is 0, so a missing key also fails
    // the position check below.
    static const DfdDefinition none{};
    ADD_FAILURE() << "no item " << key;
    return none;
  };
  EXPECT_EQ(DefName(find("P001")), "Název organizace");
  EXPECT_EQ(DefTypeCode(find("P001")), 14);
  EXPECT_EQ(DefSize(find("P001")), 71);
  EXPECT_EQ(DefTypeCode(find("P002")), 10);
  EXPECT_EQ(DefTypeCode(find("P015")), 3);
  EXPECT_EQ(DefSize(find("P020")), 2);
  EXPECT_EQ(DefMinScaled(find("P016")), 1);
  EXPECT_EQ(DefMaxScaled(find("P016")), 13);
  for (const char* key : {"P125", "P326", "p050", "p055", "RunW", "PNS12", "PN301", "PMM04",
                          "PMM54", "PKZZ5", "PKZN1", "DN_12"}) {
    EXPECT_NE(DefPosition(find(key)), 0) << key;
  }
  // Everything lies inside the 2750-byte record.
  for (const auto& d : src.definitions) {
    // Positions count from 1, so the last byte is position + size - 1: two bytes at position 2749
    // end exactly at 2750.
    EXPECT_LE(DefPosition(d) + DefSize(d) - 1, 2750) << DefKey(d);
  }
}

TEST(DfdSource, BrokenSourcesAreRefusedWithTheirLine) {
  const std::string head = "file=11\nname=TestRec.DFD\nbase=0\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"repeated key", head + "A|a|a|0|0|0|1|1|9|1|0|0|0|0\na|b|b|0|0|0|1|2|9|1|0|0|0|0\n", ":5:"},
      {"size against type", head + "A|a|a|0|0|10|2|1|9|1|0|0|0|0\n", "needs size 4"},
      {"overlap", head + "A|a|a|0|0|3|2|1|9|1|0|0|0|0\nB|b|b|0|0|0|1|2|9|1|0|0|0|0\n", "overlaps"},
      {"text without width", head + "T|t|t|0|0|14|11|1||0|0|0|0|0\n", "width"},
      {"type out of range", head + "A|a|a|0|0|24|1|1|9|1|0|0|0|0\n", "type"},
      {"position 0", head + "A|a|a|0|0|0|1|0|9|1|0|0|0|0\n", "position"},
      {"columns", head + "A|a|a|0|0|0|1|1\n", "14 columns"},
      {"long name", head + "A|" + std::string(31, 'n') + "|a|0|0|0|1|1|9|1|0|0|0|0\n", "name"},
      {"wrong base", "file=15\nname=MzlPol.DFD\nbase=0\n", "base code 5000"},
      {"wrong name", "file=15\nname=Other.DFD\nbase=5000\n", "MzlPol.DFD"},
      {"missing header", "A|a|a|0|0|0|1|1|9|1|0|0|0|0\n", "must come first"},
  };
  for (const Case& c : cases) {
    try {
      (void)ParseDfdSource(c.text, "src");
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DfdSourceError& e) {
      // Looks for a part of the message that points to the broken rule, so a refusal for some
      // other reason does not pass unnoticed.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// Tells the hook below which stage is to fail; set before each write.
platform::SafeWriteStage g_failing_stage = platform::SafeWriteStage::Create;
bool fail_the_chosen_stage(platform::SafeWriteStage stage) { return stage == g_failing_stage; }

// A write of a definition file that fails at any stage (creating the
// temporary file, writing it, flushing it to the disk, renaming it) reports
// the failure and leaves the previous file whole, with no temporary file.
TEST_F(DfdFolder, AFailedWriteLeavesThePreviousDefinitionFile) {
  DfdSourceFile src;
  src.file_number = 11;
  src.file_name = "TestRec.DFD";
  DfdDefinition d{};
  SetDefKey(d, "K1");
  src.definitions.push_back(d);
  const auto path = WriteDfdFile(src, dir_);
  const std::vector<std::uint8_t> before = read_bytes(path);
  // The second definition makes the new content differ from the old, so a replaced file would
  // show. Both have the key K1, which the parser would refuse, but this write does not go through
  // the parser.
  src.definitions.push_back(d);

  for (auto stage : {platform::SafeWriteStage::Create, platform::SafeWriteStage::Write,
                     platform::SafeWriteStage::Sync, platform::SafeWriteStage::Rename}) {
    SCOPED_TRACE(static_cast<int>(stage));
    g_failing_stage = stage;
    const auto previous = platform::set_safe_write_failure_hook(&fail_the_chosen_stage);
    // A check that lets the test go on after a failure, so the previous hook is put back in any
    // case.
    EXPECT_THROW((void)WriteDfdFile(src, dir_), DfdSourceError);
    platform::set_safe_write_failure_hook(previous);
    EXPECT_EQ(read_bytes(path), before);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
    // The one file is the previous definition file; a temporary file left behind would make it
    // two.
    EXPECT_EQ(files, 1);
  }
  (void)WriteDfdFile(src, dir_);
  // With the hook removed the same content is written in full, which shows that the failures above
  // came from the chosen stages and not from the data.
  EXPECT_EQ(read_bytes(path), BuildDfdFileBytes(src));
}

}  // namespace
}  // namespace pel::records
