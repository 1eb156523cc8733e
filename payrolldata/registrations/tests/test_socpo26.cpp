// The registration notices of the 2026 layout: where each memory field lies
// in the file, a filled file read and written back byte for byte, the rules
// each way (postal codes, blank codes, activity types, flags), a foreign
// employee's address, the parameter record's office name and variable
// symbol, and notices that cannot be read or written whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/registrations/Notices2026.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/main/test_dirs.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/notice_records.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::testsupport::SocPO26FromFileRecord;
using pel::testsupport::ParSocPO26FromFile;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using Socpo26Bytes = std::vector<std::uint8_t>;
// The header and each notice fill one slot of this length, so notice n (1-based) starts at n times
// this value.
constexpr std::size_t kSocpo26File = static_cast<std::size_t>(kSocPO26FileRecordLength);

// Writes a short string as the records keep it: the length in one byte, then the characters.
// "1100" at offset 10 makes byte 10 a 4 and bytes 11 to 14 the digits. The field's capacity is not
// checked, so the caller must cut the text first; bytes behind a shorter text keep their old
// value.
void socpo26Put(Socpo26Bytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
// Takes the length byte at its word: a field nobody wrote gives as many characters as its first
// byte says, not an empty text.
std::string socpo26Get(const std::uint8_t* r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r + offset + 1), r[offset]);
}
// The header's texts lie in the file in the Kamenický table and in memory in table 4, so tests
// need both helpers. The notice's own texts are compared without conversion.
std::string socpo26Kam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
std::string socpo26Cp1250(const std::string& utf8) { return core::FromUtf8(4, utf8); }

// A notice as the writer leaves it, every field filled: texts without
// blanks at their ends, valid codes, flags of the values they may take.
Socpo26Bytes Socpo26FilledNotice(std::int32_t personal_number, std::uint8_t seed) {
  using namespace notice;
  // Bytes that no field covers stay 0, which matches the zeroed file that the round trip writes
  // into.
  Socpo26Bytes r(kSocpo26File, 0);
  // The value moves on by 7 with each field, so that neighbouring fields differ and one copied to
  // the wrong place shows up.
  std::uint8_t v = seed;
  for (const TSocPO26Field& f : SocPO26Fields()) {
    const std::uint32_t rule = f.read;
    if (rule & kStr) {
      // One byte of the field's size is the length.
      const std::size_t capacity = f.size - 1u;
      std::string text;
      // Each choice is a value that reading and writing leave alone. "ZA" stays, where "ZD" would
      // be read as "1"; "602 00" has six characters, so it gets no leading zero as "1100" does; a
      // code full of K is neither blank nor a dash nor zero. Other texts take running letters up
      // to the field's full capacity.
      if (rule & kActivity) text = "ZA";
      else if (rule & kPost4) text = "602 00";
      else if (rule & (kBlankZero | kDashBlank) || f.write & kDashBlank) text = std::string(capacity, 'K');
      else
        for (std::size_t i = 0; i < capacity; ++i) text += static_cast<char>('a' + (v + i) % 26);
      // A byte above 127 would give away a conversion between code tables. Two-letter codes are
      // left as they are.
      if (!(rule & kPost4) && !(rule & kActivity) && text.size() > 2) text[1] = static_cast<char>(0xE8);  // "č"
      // The cut keeps a fixed text such as "602 00" from running into the next field if its own is
      // shorter.
      socpo26Put(r, f.file, text.substr(0, capacity));
    } else if (rule & kYesNo) {
      // Only 1 comes back as 1: it is read as 'A', while a 2 would be read as 'N' and written as
      // 0.
      r[f.file] = 1;
    } else if (rule & kForeignKind) {
      r[f.file] = 'P';
    } else if (f.write & kPension) {
      // A rule of the writing side, so it is looked up in f.write: '-' or '0' here would be
      // written back as a blank.
      r[f.file] = 'S';
    } else {
      // The bytes of one number differ too: v = 3 gives 4, 7, 10, 13, so a swapped byte order or a
      // number copied too narrow is seen. The cast wraps above 255.
      for (std::size_t i = 0; i < f.size; ++i) r[f.file + i] = static_cast<std::uint8_t>(v + 3 * i + 1);
    }
    v = static_cast<std::uint8_t>(v + 7);
  }
  // The attachments' file names are copied whole: well-formed strings.
  platform::ByteView notice{std::span(r)};
  // These and the two fields below are set after the loop, since they must replace the pattern it
  // left there.
  const auto attachment = [](int i) { return "priloha" + std::to_string(i) + ".pdf"; };
  notice.set(socpo26file::PRILOHA_1, attachment(0));
  notice.set(socpo26file::PRILOHA_2, attachment(1));
  notice.set(socpo26file::PRILOHA_3, attachment(2));
  notice.set(socpo26file::PRILOHA_4, attachment(3));
  notice.set(socpo26file::PRILOHA_5, attachment(4));
  notice.set(socpo26file::OSOBNI_CISLO_ZAMESTNANCE, personal_number);
  notice.set(socpo26file::DRUH_PRIHLASKY, 2);
  return r;
}

// Builds the file's first slot: the parameter record at its start, and behind it bytes that do not
// belong to it. The values are chosen to survive reading and writing unchanged.
Socpo26Bytes Socpo26Header() {
  Socpo26Bytes h(kSocpo26File, 0);
  // The parameter record's reserve bytes keep whatever was there.
  for (std::size_t i = 6; i < 10; ++i) h[i] = static_cast<std::uint8_t>(0xA0 + i);
  h[437] = 7;
  // Each byte holds its own offset modulo 256, so 449 gives 193; a shifted copy would not match.
  for (std::size_t i = 449; i < 460; ++i) h[i] = static_cast<std::uint8_t>(i);
  // The view ends with the parameter record, so the setters cannot reach the rest of the slot.
  platform::ByteView p{std::span(h).first(parsocpo26::kSize)};
  p.set(parsocpo26::CISLO_OSSZ, 772);
  // The former numeric symbol. It must come through the round trip as well, though the text symbol
  // below is the one in use.
  p.set(parsocpo26::VARIABILNI_SYMBOL_CISLO, 4321);
  p.set(parsocpo26::NAZEV_ZAMESTNAVATELE, socpo26Kam("Stavby Šumava s.r.o."));
  p.set(parsocpo26::SIDLO_ULICE, socpo26Kam("Údolní"));
  p.set(parsocpo26::SIDLO_CISLO_DOMU, "12a");
  p.set(parsocpo26::SIDLO_PSC, "602 00");
  p.set(parsocpo26::SIDLO_OBEC, "Brno");
  p.set(parsocpo26::SIDLO_STAT, "CZ");
  p.set(parsocpo26::KOD_333, "CZ");
  // This has to be the name that belongs to office 772: writing takes the name from the office
  // number, so any other text would come back changed and break the comparison of bytes.
  p.set(parsocpo26::NAZEV_OSSZ, socpo26Kam("Brno - město"));
  // Without blanks at the ends, because reading trims them.
  p.set(parsocpo26::VARIABILNI_SYMBOL, "1234567890");
  p.set(parsocpo26::TEXT_460, "ABC");
  for (std::size_t i = 469; i < kSocpo26File; i += 97) h[i] = 0x5A;  // the rest of the slot is someone else's
  return h;
}

// Gives each test a company folder of its own and records the dialogs, so a test can tell whether
// a failure was reported to the user. Members go in reverse order: the dialog host is released
// before the company.
struct SocPO26 : ::testing::Test {
  void SetUp() override { host = record_dialogs(dialogs); }
  // Nothing is put between the root and "data/", so the root has to end with a slash.
  std::string path(const std::string& name) const { return company.root() + "data/" + name; }
  // The span has a fixed length and does not check the vector, so the file passed in must hold a
  // whole slot.
  static TSocPO26Rec FromFile(const Socpo26Bytes& file, const TSocPO26Company& c = {}) {
    TSocPO26Rec m;
    SocPO26FromFileRecord(std::span<const std::uint8_t, kSocPO26FileRecordLength>(file.data(), kSocpo26File), m, 1, c);
    return m;
  }
  // The buffer starts as 0xFF, not 0, so that a field the writer skips is not taken for an empty
  // one: its length byte would read 255.
  static Socpo26Bytes ToFile(const TSocPO26Rec& m) {
    Socpo26Bytes file(kSocpo26File, 0xFF);
    SocPO26ToFileRecord(m, std::span<std::uint8_t, kSocPO26FileRecordLength>(file.data(), kSocpo26File));
    return file;
  }
  samples::CompanyFixture company{};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
};

}  // namespace

// Every memory field but the record number has its own place in the file:
// no two overlap in either record, and the only bytes left over are the
// reserves (file 2759-2770 and 3331-4330, memory 3319-3330).
TEST(SocPO26Layout, FieldsTileBothRecordsLeavingOnlyTheReserves) {
  // Counts how many fields claim each byte: 1 is right, 0 is a gap and 2 an overlap.
  std::vector<int> file(kSocpo26File, 0), memory(kSocPO26RecordLength, 0);
  for (const TSocPO26Field& f : SocPO26Fields()) {
    // These two checks stop the test before the counting below would write past the vectors.
    ASSERT_LE(f.file + f.size, kSocpo26File);
    ASSERT_LE(f.memory + f.size, kSocPO26RecordLength);
    for (std::size_t i = 0; i < f.size; ++i) {
      ++file[f.file + i];
      ++memory[f.memory + i];
    }
  }
  for (std::size_t i = 0; i < kSocpo26File; ++i) {
    // The first 3331 bytes less the 12 reserved ones make 3319 covered bytes, the same number as
    // in memory, since a field has one size for both records.
    const bool reserve = (i >= 2759 && i < 2771) || i >= 3331;
    EXPECT_EQ(file[i], reserve ? 0 : 1) << "file byte " << i;
  }
  for (std::size_t i = 0; i < kSocPO26RecordLength; ++i) {
    const bool unused = i >= 3319;
    EXPECT_EQ(memory[i], unused ? 0 : 1) << "memory byte " << i;
  }
}

// The definitions of the notice (file 107) each lie exactly on one field
// of the record, a text on a text and a number on a number; those of the
// parameter record (file 108) on its texts and numbers.
TEST(SocPO26Layout, DefinitionsLieOnTheRecordsFields) {
  const auto source = [](const char* name) {
    std::ifstream in(pel::testsupport::SourcePath(std::string("records/definitions/") + name));
    std::stringstream ss;
    ss << in.rdbuf();
    return records::ParseDfdSource(ss.str(), name);
  };
  const records::DfdSourceFile notice = source("DFD107.txt");
  EXPECT_EQ(notice.file_number, 107);
  // Counts the definitions per key. Looking up a key that is not there yields 0, so the check at
  // the end catches a missing key as well as a doubled one.
  std::map<std::string, int> keys;
  for (const records::DfdDefinition& d : notice.definitions) {
    // Positions in the definitions count from 1, offsets in the record from 0.
    const int at = records::DefPosition(d) - 1, size = records::DefSize(d);
    ++keys[records::DefKey(d)];
    // Looks for the field that holds the whole definition. The definition may be smaller than the
    // field; one that crosses a border between fields finds none.
    const auto f = std::ranges::find_if(SocPO26Fields(), [&](const TSocPO26Field& x) {
      return at >= x.memory && at + size <= x.memory + x.size;
    });
    // It has to stop here, as f is dereferenced below.
    ASSERT_NE(f, SocPO26Fields().end()) << records::DefKey(d) << " at " << at;
    // The local variable notice does not hide the namespace here: a name before :: is looked up
    // among namespaces and types only.
    const bool text = (f->read & notice::kStr) != 0;
    // (The attachments' names are copied as one block of strings.)
    if (text || f->size <= 4) {
      // Holds both ways: type code 14 on a text field, and another code on a number. A larger
      // field that is not text is exempt, as several definitions may share it and then not all
      // start at its beginning.
      EXPECT_EQ(records::DefTypeCode(d) == 14, text) << records::DefKey(d);
      EXPECT_EQ(at, f->memory) << records::DefKey(d);
    }
    if (text) {
      // Both sizes include the length byte.
      EXPECT_EQ(size, f->size) << records::DefKey(d);
    }
  }
  // The keys the notice's computed items build on.
  for (const char* key : {"SP001", "2745", "2746", "27ef", "27f0", "SP046", "SP063", "SP068", "SP069", "SP070", "SP071"})
    EXPECT_EQ(keys[key], 1) << key;

  // For the parameter record only the end of each definition is checked against the record's
  // length.
  const records::DfdSourceFile par = source("DFD108.txt");
  for (const records::DfdDefinition& d : par.definitions)
    EXPECT_LE(records::DefPosition(d) - 1 + records::DefSize(d), static_cast<int>(kParSocPO26RecordLength));
}

// A file of a header and two filled notices, read and written into a copy
// of itself through the stream, is the same file byte for byte.
TEST_F(SocPO26, AFilledFileReadAndWrittenBackIsTheSameBytes) {
  Socpo26Bytes file = Socpo26Header();
  // The seeds 3 and 40 give the two notices different patterns, so a mix-up of the two slots would
  // be noticed.
  const Socpo26Bytes a = Socpo26FilledNotice(1234, 3), b = Socpo26FilledNotice(5678, 40);
  file.insert(file.end(), a.begin(), a.end());
  file.insert(file.end(), b.begin(), b.end());
  write_bytes_making_folder(path("MZ_PRH26_1.DTA"), file);
  // The target has its full size from the start, because it is opened for update; its zeros show
  // whatever the writer leaves out.
  Socpo26Bytes blank(file.size(), 0);
  std::copy(file.begin() + 469, file.begin() + kSocpo26File, blank.begin() + 469);  // the slot's rest stays the writer's
  write_bytes_making_folder(path("MZ_PRHA26_1.DTA"), blank);

  // With the flag off, the rule for foreign employees cannot change the addresses.
  const TSocPO26Company company_params{false, ""};
  auto in = TSocPO26Stream::CreateForRead(path("MZ_PRH26_1.DTA"), 0);
  // The header slot counts as a record, so two notices give 3.
  ASSERT_EQ(in->GetRecordCount(), 3);
  const TParSocPO26Rec header = in->ReadParameterRecord(company_params);
  EXPECT_EQ(header.OfficeName(), socpo26Cp1250("Brno - město"));
  std::vector<TSocPO26Rec> notices(2);
  for (int n = 1; n <= 2; ++n)
    ASSERT_EQ(in->ReadMemoryRecord26(notices[static_cast<std::size_t>(n - 1)], n, company_params), kSocPO26Read);
  EXPECT_EQ(notices[1].PersonalNumber(), 5678);
  // The number comes from the call, not from the file, which has no place for it.
  EXPECT_EQ(notices[1].RecordNumber(), 2);
  EXPECT_EQ(notices[0].ch(socpo26::PRIZNAK_ANO_NE), 'A');
  in.reset();

  auto out = TSocPO26Stream::CreateForUpdate(path("MZ_PRHA26_1.DTA"), 0);
  out->WriteParameterRecord(header);
  // No slot is passed along: the notice brings only the record number it was read under.
  for (const TSocPO26Rec& r : notices) ASSERT_TRUE(out->WriteMemoryRecord26(r));
  // The stream is closed before the file's bytes are looked at.
  out.reset();
  const Socpo26Bytes copy = file_bytes(path("MZ_PRHA26_1.DTA"));
  ASSERT_EQ(copy.size(), file.size());
  // Stops at the first byte that differs and names it, instead of reporting thousands.
  for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(copy[i], file[i]) << "byte " << i;
  EXPECT_TRUE(host->entries().empty());
}

// What reading and writing change, field by field.
TEST_F(SocPO26, ReadingAndWritingRules) {
  namespace fi = socpo26file;
  namespace me = socpo26;
  struct ReadCase {
    std::size_t file;      // the field's offset in the file record
    std::string stored;    // its short string in the file
    std::size_t memory;    // where it lands
    std::string expected;  // what memory holds
  };
  // A postal code of four digits gets a leading zero for the permanent and the contact address,
  // but not for the foreign carrier. A blank country code becomes "0". The surname loses the
  // blanks at its end, TEXT_1847 those at both ends, while TEXT_1150 and the birth number keep
  // theirs.
  const std::vector<ReadCase> reads = {
      {fi::TRVALY_POBYT_PSC.kOffset, "1100", me::TRVALY_POBYT_PSC.kOffset, "01100"},
      {fi::TRVALY_POBYT_PSC.kOffset, "11000", me::TRVALY_POBYT_PSC.kOffset, "11000"},
      {fi::TRVALY_POBYT_PSC.kOffset, "110 00", me::TRVALY_POBYT_PSC.kOffset, "110 00"},
      {fi::KONTAKTNI_ADRESA_PSC.kOffset, "7020", me::KONTAKTNI_ADRESA_PSC.kOffset, "07020"},
      {fi::CIZOZEMSKY_NOSITEL_PSC.kOffset, "1100", me::CIZOZEMSKY_NOSITEL_PSC.kOffset, "1100"},
      {fi::STATNI_PRISLUSNOST.kOffset, "", me::STATNI_PRISLUSNOST.kOffset, "0"},
      {fi::STATNI_PRISLUSNOST.kOffset, "  ", me::STATNI_PRISLUSNOST.kOffset, "0"},
      {fi::STATNI_PRISLUSNOST.kOffset, "SK", me::STATNI_PRISLUSNOST.kOffset, "SK"},
      {fi::TRVALY_POBYT_STAT.kOffset, "", me::TRVALY_POBYT_STAT.kOffset, "0"},
      {fi::KONTAKTNI_ADRESA_STAT.kOffset, "", me::KONTAKTNI_ADRESA_STAT.kOffset, "0"},
      {fi::DRUH_CINNOSTI.kOffset, "ZD", me::DRUH_CINNOSTI.kOffset, "1"},
      {fi::DRUH_CINNOSTI.kOffset, "ZA", me::DRUH_CINNOSTI.kOffset, "ZA"},
      {fi::DRUH_CINNOSTI.kOffset, "98", me::DRUH_CINNOSTI.kOffset, "98"},
      {fi::DRUH_CINNOSTI.kOffset, "K", me::DRUH_CINNOSTI.kOffset, "K"},
      {fi::PRIJMENI.kOffset, "Nováková  ", me::PRIJMENI.kOffset, "Nováková"},
      {fi::TEXT_1847.kOffset, "  12/2026 ", me::TEXT_1847.kOffset, "12/2026"},
      {fi::TEXT_1150.kOffset, " a b  ", me::TEXT_1150.kOffset, " a b  "},
      {fi::RODNE_CISLO.kOffset, "755101123 ", me::RODNE_CISLO.kOffset, "755101123 "},
  };
  for (const ReadCase& c : reads) {
    // Each case stands alone in a zeroed slot, so no other field can influence the result.
    Socpo26Bytes file(kSocpo26File, 0);
    socpo26Put(file, c.file, c.stored);
    const TSocPO26Rec m = FromFile(file);
    EXPECT_EQ(socpo26Get(m.Bytes().data(), c.memory), c.expected) << c.file << " '" << c.stored << "'";
  }

  struct WriteCase {
    std::size_t memory;
    std::string text;
    std::size_t file;
    std::string expected;
  };
  // Writing does not mirror reading. "0" and "--" are emptied for the citizenship but kept for the
  // contact address, and "ZD" goes out unchanged although reading would turn it into "1".
  const std::vector<WriteCase> writes = {
      {me::STATNI_PRISLUSNOST.kOffset, "0", fi::STATNI_PRISLUSNOST.kOffset, ""},
      {me::STATNI_PRISLUSNOST.kOffset, "--", fi::STATNI_PRISLUSNOST.kOffset, ""},
      {me::STATNI_PRISLUSNOST.kOffset, "CZ", fi::STATNI_PRISLUSNOST.kOffset, "CZ"},
      {me::TRVALY_POBYT_STAT.kOffset, "0", fi::TRVALY_POBYT_STAT.kOffset, ""},
      {me::TRVALY_POBYT_STAT.kOffset, "01", fi::TRVALY_POBYT_STAT.kOffset, ""},
      {me::KONTAKTNI_ADRESA_STAT.kOffset, "0", fi::KONTAKTNI_ADRESA_STAT.kOffset, "0"},
      {me::KONTAKTNI_ADRESA_STAT.kOffset, "--", fi::KONTAKTNI_ADRESA_STAT.kOffset, "--"},
      {me::MISTO_VYKONU_CINNOSTI.kOffset, "K ", fi::MISTO_VYKONU_CINNOSTI.kOffset, "K"},
      {me::DRUH_CINNOSTI.kOffset, "ZD", fi::DRUH_CINNOSTI.kOffset, "ZD"},
      {me::ZMENENY_VARIABILNI_SYMBOL.kOffset, " 12345 ", fi::ZMENENY_VARIABILNI_SYMBOL.kOffset, "12345"},
  };
  for (const WriteCase& c : writes) {
    TSocPO26Rec m;
    m.SetRawText(c.memory, 50, "");
    // The record is filled with raw bytes, so the text reaches the writer exactly as listed,
    // blanks included.
    Socpo26Bytes bytes(kSocPO26RecordLength, 0);
    socpo26Put(bytes, c.memory, c.text);
    std::copy(bytes.begin(), bytes.end(), m.Bytes().begin());
    const Socpo26Bytes file = ToFile(m);
    EXPECT_EQ(socpo26Get(file.data(), c.file), c.expected) << c.memory << " '" << c.text << "'";
  }

  // The one-character fields.
  struct CharCase {
    std::size_t file, memory;
    std::uint8_t stored, read, written_back;
  };
  // Each row follows one byte from the file to memory and back. A flag of 2 is read as 'N' and so
  // returns as 0; an unknown carrier 'X' becomes '0' at reading; a pension '-' passes reading and
  // turns into a blank only at writing.
  const std::vector<CharCase> chars = {
      {fi::PRIZNAK_ANO_NE.kOffset, me::PRIZNAK_ANO_NE.kOffset, 1, 'A', 1},
      {fi::PRIZNAK_ANO_NE.kOffset, me::PRIZNAK_ANO_NE.kOffset, 0, 'N', 0},
      {fi::PRIZNAK_ANO_NE.kOffset, me::PRIZNAK_ANO_NE.kOffset, 2, 'N', 0},
      {fi::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, me::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, 'X', '0', '0'},
      {fi::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, me::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, 'S', 'S', 'S'},
      {fi::DRUH_DUCHODU.kOffset, me::DRUH_DUCHODU.kOffset, '-', '-', ' '},
      {fi::DRUH_DUCHODU.kOffset, me::DRUH_DUCHODU.kOffset, '0', '0', ' '},
      {fi::DRUH_DUCHODU.kOffset, me::DRUH_DUCHODU.kOffset, 'S', 'S', 'S'},
  };
  for (const CharCase& c : chars) {
    Socpo26Bytes file(kSocpo26File, 0);
    file[c.file] = c.stored;
    const TSocPO26Rec m = FromFile(file);
    EXPECT_EQ(m.Bytes()[c.memory], c.read) << c.file << " " << int(c.stored);
    EXPECT_EQ(ToFile(m)[c.file], c.written_back) << c.file << " " << int(c.stored);
  }
}

// The fields a reader used to drop come back: the byte at 263, the numbers
// at 514 and 518, and the three post offices.
TEST_F(SocPO26, EveryMemoryFieldComesBackFromTheFile) {
  // The values are set in memory first, so both directions must carry the field: if the writer
  // left out the byte at 263, its 0xFF would come back as 255, not 9.
  TSocPO26Rec m;
  m.set(socpo26::UDAJ_263, 9);
  // Too large for two bytes, so a number cut to 16 bits would be seen.
  m.set(socpo26::UDAJ_514, 778899);
  m.set(socpo26::UDAJ_518, 4);
  m.set(socpo26::TRVALY_POBYT_POSTA, "Brno");
  m.set(socpo26::POBYT_V_CR_POSTA, "Praha");
  m.set(socpo26::KONTAKTNI_ADRESA_POSTA, "Ostra");
  const TSocPO26Rec back = FromFile(ToFile(m));
  EXPECT_EQ(back.u8(socpo26::UDAJ_263), 9);
  EXPECT_EQ(back.i32(socpo26::UDAJ_514), 778899);
  EXPECT_EQ(back.u8(socpo26::UDAJ_518), 4);
  EXPECT_EQ(back.text(socpo26::TRVALY_POBYT_POSTA), "Brno");
  EXPECT_EQ(back.text(socpo26::POBYT_V_CR_POSTA), "Praha");
  EXPECT_EQ(back.text(socpo26::KONTAKTNI_ADRESA_POSTA), "Ostra");
}

TEST_F(SocPO26, AForeignEmployeeWithoutACzechAddressTakesThePermanentOne) {
  struct Case {
    std::string country;
    bool p069;
    bool czech_address_given;
    bool copied;
  };
  // Only the first row meets all conditions: the flag is on, the country is not CZ in either case
  // of letters, and no Czech address is given. Each other row breaks one of them.
  for (const Case& c : std::vector<Case>{
           {"SK", true, false, true}, {"SK", false, false, false}, {"cz", true, false, false}, {"CZ", true, false, false},
           {"SK", true, true, false}}) {
    Socpo26Bytes file(kSocpo26File, 0);
    platform::ByteView notice{std::span(file)};
    notice.set(socpo26file::TRVALY_POBYT_STAT, c.country);
    notice.set(socpo26file::TRVALY_POBYT_ULICE, "Hlavná");
    notice.set(socpo26file::TRVALY_POBYT_C_DOMU, "5");
    notice.set(socpo26file::TRVALY_POBYT_PSC, "81101");
    notice.set(socpo26file::TRVALY_POBYT_OBEC, "Bratislava");
    // The town alone counts as a given address: street and house number then stay empty and are
    // not filled in from the permanent address.
    if (c.czech_address_given) notice.set(socpo26file::POBYT_V_CR_OBEC, "Brno");
    const TSocPO26Rec m = FromFile(file, TSocPO26Company{c.p069, ""});
    EXPECT_EQ(m.text(socpo26::POBYT_V_CR_ULICE), c.copied ? "Hlavná" : "") << c.country << c.p069;
    EXPECT_EQ(m.text(socpo26::POBYT_V_CR_C_DOMU), c.copied ? "5" : "");
    EXPECT_EQ(m.text(socpo26::POBYT_V_CR_OBEC), c.copied ? "Bratislava" : (c.czech_address_given ? "Brno" : ""));
    // The copy also changes the source: 81101 gives way to 99999 in the permanent address, and the
    // Czech one gets the same code.
    EXPECT_EQ(m.text(socpo26::TRVALY_POBYT_PSC), c.copied ? "99999" : "81101");
    EXPECT_EQ(m.text(socpo26::POBYT_V_CR_PSC), c.copied ? "99999" : "");
  }
}

TEST_F(SocPO26, TheParameterRecordsOfficeNameAndVariableSymbol) {
  // Office, stored name, both symbols and p088 go in; what memory shows and which name is written
  // back come out.
  struct Case {
    std::uint16_t office;
    std::string stored_name;  // UTF-8
    std::string vs;
    std::int32_t former_vs;
    std::string p088;
    std::string read_name, read_vs, written_name;
  };
  // A stored name wins at reading, but writing goes by the office number alone: "Jinde" of office
  // 772 is written as "Brno - město", and the name stored for office 0 is lost. Blanks around a
  // stored symbol are cut, so " 77 " gives "77". Without a stored one the former number 4321 is
  // used, and in the last row p088 goes before the former number 12.
  const std::vector<Case> cases = {
      {772, "", "", 0, "", "Brno - město", "0", "Brno - město"},
      {772, "Jinde", " 77 ", 0, "", "Jinde", "77", "Brno - město"},
      {0, "Zrušený", "", 4321, "", "Zrušený", "4321", ""},
      {999, "", "", 12, "5550001", "", "5550001", ""},
  };
  for (const Case& c : cases) {
    TParSocPO26Rec file;
    file.SetOfficeNumber(c.office);
    file.set(parsocpo26::NAZEV_OSSZ, socpo26Kam(c.stored_name));
    file.set(parsocpo26::VARIABILNI_SYMBOL, c.vs);
    file.set(parsocpo26::VARIABILNI_SYMBOL_CISLO, c.former_vs);
    const TParSocPO26Rec memory = ParSocPO26FromFile(file, TSocPO26Company{false, c.p088});
    EXPECT_EQ(core::ToUtf8(4, memory.OfficeName()), c.read_name) << c.office;
    EXPECT_EQ(memory.VariableSymbol(), c.read_vs) << c.office;
    // Written from the memory record, not from the file record, so this covers the name's way
    // there and back; the result is in the Kamenický table again.
    EXPECT_EQ(core::ToUtf8(core::CodeTable::Kamenicky, ParSocPO26ToFile(memory).OfficeName()), c.written_name);
  }
}

TEST_F(SocPO26, ANoticeCutShortOrNotWrittenIsSaid) {
  Socpo26Bytes file = Socpo26Header();
  const Socpo26Bytes a = Socpo26FilledNotice(1234, 3);
  // Only 1000 bytes of the notice are there, less than a slot.
  file.insert(file.end(), a.begin(), a.begin() + 1000);
  write_bytes_making_folder(path("MZ_PRH26_2.DTA"), file);
  {
    auto in = TSocPO26Stream::CreateForRead(path("MZ_PRH26_2.DTA"), 0);
    TSocPO26Rec m;
    // A value left over from before, to show that a failed read clears the record instead of
    // keeping old data.
    m.SetPersonalNumber(99);
    EXPECT_EQ(in->ReadMemoryRecord26(m, 1, {}), kSocPO26ReadFailed);
    EXPECT_EQ(m.PersonalNumber(), 0);  // not half a notice
    // The number asked for is set even though the read failed.
    EXPECT_EQ(m.RecordNumber(), 1);
    ASSERT_EQ(host->entries().size(), 1u);
    // Cleared so that the count below is that of the refused write alone.
    host->clear();
    // A notice only read may not be written: said, and false.
    m.SetRecordNumber(1);
    EXPECT_FALSE(in->WriteMemoryRecord26(m));
    EXPECT_EQ(host->entries().size(), 1u);
  }
  // Neither call changed the file: the cut notice is not filled up or removed. The stream has been
  // closed by the end of the block above.
  EXPECT_EQ(file_bytes(path("MZ_PRH26_2.DTA")), file);
}
