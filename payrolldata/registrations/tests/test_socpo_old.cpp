// The registration notices of the older layout: the fields tile the record,
// a filled file (Kamenický texts) read and written back is the same bytes,
// and the rules that differ from the 2026 layout.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "payrolldata/registrations/OlderNotices.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "records/dfd/DFDSource.h"
#include "testsupport/main/test_dirs.h"
#include "core/recordlist/TExtObjectList.h"
#include "samples/CompanyFixture.h"
#include "testsupport/fixtures/notice_records.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::testsupport::SocPOOldFromFileRecord;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::write_bytes_making_folder;

namespace {

using SocpoOldBytes = std::vector<std::uint8_t>;
// The header takes a slot of this same length in the file, so notice n starts at n times this
// length.
constexpr std::size_t kSocpoOldFile = kSocPOOldFileRecordLength;

// Stores the length byte and the characters; the rest of the field keeps its bytes, and the text
// must fit the field.
void socpoOldPut(SocpoOldBytes& r, std::size_t offset, const std::string& bytes) {
  r[offset] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<long>(offset) + 1);
}
// Trusts the length byte alone and knows no field width. It serves file and memory records alike,
// because a field has the same offset in both.
std::string socpoOldGet(const std::uint8_t* r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(r + offset + 1), r[offset]);
}
std::string socpoOldKam(const std::string& utf8) { return core::FromUtf8(core::CodeTable::Kamenicky, utf8); }
// Table 4 is Windows-1250, the encoding of the texts in memory, while the file keeps Kamenický.
std::string socpoOldCp1250(const std::string& utf8) { return core::FromUtf8(4, utf8); }

// Applies the reading rules to a single raw record without a file; the record number is fixed at
// 1.
TSocPOOldRec FromFileSocpoOld(const SocpoOldBytes& file) {
  TSocPOOldRec m;
  SocPOOldFromFileRecord(std::span<const std::uint8_t, kSocpoOldFile>(file.data(), kSocpoOldFile), m, 1, {});
  return m;
}
SocpoOldBytes ToFileSocpoOld(const TSocPOOldRec& m) {
  // The buffer starts as 0xFF, so a byte the writer leaves out would show up instead of passing
  // for a written zero.
  SocpoOldBytes file(kSocpoOldFile, 0xFF);
  SocPOOldToFileRecord(m, std::span<std::uint8_t, kSocpoOldFile>(file.data(), kSocpoOldFile));
  return file;
}

// Every field filled as the writer leaves it, Kamenický where the file
// keeps Kamenický.
SocpoOldBytes SocpoOldFilledNotice(std::int32_t personal_number, std::uint8_t seed) {
  using namespace notice;
  // The values below are ones that reading and writing leave unchanged, since the round trip
  // compares bytes. A value the rules rewrite, such as activity 'a', which reads as '1', would
  // make the comparison fail.
  SocpoOldBytes r(kSocpoOldFile, 0);
  std::uint8_t v = seed;
  for (const TNoticeField& f : SocPOOldFields()) {
    // Strings are tested first because kKamenicky also marks single-byte fields, handled further
    // down. One byte of the size is the length, hence the smaller capacity. "602 00" has six
    // characters, so the zero put before a four-character postcode does not touch it, and "SK" is
    // not blank, so it does not turn into dashes.
    if (f.read & kStr) {
      const std::size_t capacity = f.size - 1u;
      std::string text;
      if (f.read & kPost4) text = "602 00";
      else if (f.read & (kBlankDashes)) text = "SK";
      else if (f.read & kKamenicky) text = socpoOldKam("Žluťoučký kůň úpěl ďábelské ódy a dál");
      else text = "x" + std::to_string(v) + "y";
      // Replaces the text chosen above, because the writer keeps 62 characters of this field and a
      // longer one would not come back whole.
      if (f.write & kCut62) text = std::string(62, 'n');
      if (text.size() > capacity) text.resize(capacity);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      // The text now fits and does not end in a space: a capacity of 10 would cut the sentence to
      // "Žluťoučký " and leave nine characters to store.
      socpoOldPut(r, f.file, text);
    } else if (f.read & kFlagByte) {
      r[f.file] = 1;
    } else if (f.read & kForeignKindOld) {
      r[f.file] = 'N';
    } else if (f.read & kActivity) {
      r[f.file] = 'A';
    } else if (f.read & kKamenicky) {
      r[f.file] = static_cast<std::uint8_t>(socpoOldKam("Ž")[0]);
    } else if (f.write & kPensionDash) {
      r[f.file] = '0';
    } else {
      // Gives neighbouring bytes of a number different values, so swapped or shifted bytes are
      // noticed: with v = 1 a four-byte field holds 2, 7, 12, 17.
      for (std::size_t i = 0; i < f.size; ++i) r[f.file + i] = static_cast<std::uint8_t>(v + 5 * i + 1);
    }
    // Moves the pattern on for the next field, wrapping at 256, so that neighbouring fields differ
    // as well.
    v = static_cast<std::uint8_t>(v + 11);
  }
  // The file keeps the notice's fields at their places in memory.
  platform::ByteView notice{std::span(r).first(socpoold::kSize)};
  // The field table has the attachment names as one block and not as strings, so the loop does not
  // give them the form of strings; they are set afterwards.
  const auto attachment = [](int i) { return "scan" + std::to_string(i) + ".pdf"; };
  notice.set(socpoold::PRILOHA_1, attachment(0));
  notice.set(socpoold::PRILOHA_2, attachment(1));
  notice.set(socpoold::PRILOHA_3, attachment(2));
  // Must come after the loop, which has put pattern bytes into the number.
  notice.set(socpoold::OSOBNI_CISLO_ZAMESTNANCE, personal_number);
  return r;
}

}  // namespace

// Counts how many fields cover each byte: 1 is right for bytes 0 to 1620, 2 would be an overlap
// and 0 a gap. From 1621 on no field may claim a byte. The equal file and memory offsets checked
// here are what lets the other tests use one offset for both.
TEST(SocPOOldLayout, FieldsTileTheRecordUpToTheReserve) {
  std::vector<int> used(kSocpoOldFile, 0);
  for (const TNoticeField& f : SocPOOldFields()) {
    ASSERT_EQ(f.file, f.memory);
    ASSERT_LE(f.file + f.size, TSocPOOldRec::kRecordNumberOffset);
    for (std::size_t i = 0; i < f.size; ++i) ++used[f.file + i];
  }
  for (std::size_t i = 0; i < kSocpoOldFile; ++i) EXPECT_EQ(used[i], i < 1621 ? 1 : 0) << "byte " << i;
}

// Each definition of file 30 lies exactly on one field of the older record.
TEST(SocPOOldLayout, DefinitionsLieOnTheRecordsFields) {
  std::ifstream in(pel::testsupport::SourcePath("records/definitions/DFD030.txt"));
  std::stringstream ss;
  ss << in.rdbuf();
  const records::DfdSourceFile src = records::ParseDfdSource(ss.str(), "DFD030.txt");
  // Checked before the loop, which would pass without testing anything if the list of definitions
  // were empty.
  EXPECT_EQ(src.file_number, 30);
  for (const records::DfdDefinition& d : src.definitions) {
    // Definition positions count from 1 and field offsets from 0, so position 1 is offset 0.
    const int at = records::DefPosition(d) - 1, size = records::DefSize(d);
    // Looks for a field that contains the definition completely, which allows several definitions
    // inside one larger block.
    const auto f = std::ranges::find_if(SocPOOldFields(), [&](const TNoticeField& x) {
      return at >= x.memory && at + size <= x.memory + x.size;
    });
    ASSERT_NE(f, SocPOOldFields().end()) << records::DefKey(d) << " at " << at;
    const bool text = (f->read & notice::kStr) != 0;
    // (The attachments' names are copied as one block of strings.)
    if (text || f->size <= 4) {
      // Strings and fields of up to four bytes must match in place and size; a larger block that
      // is not text needs only to contain the definition. Type code 14 has to go with the text
      // fields and with no others.
      EXPECT_EQ(at, f->memory) << records::DefKey(d);
      EXPECT_EQ(size, f->size) << records::DefKey(d);
      EXPECT_EQ(records::DefTypeCode(d) == 14, text) << records::DefKey(d);
    }
  }
}

TEST(SocPOOld, AFilledFileReadAndWrittenBackIsTheSameBytes) {
  samples::CompanyFixture company{};
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  platform::RecordingDialogHost* host = record_dialogs(dialogs);
  // The first slot is the header, of the same length as a notice; the two notices are appended
  // behind it.
  SocpoOldBytes file(kSocpoOldFile, 0);
  file[337] = 3;  // a reserve byte keeps whatever was there
  platform::ByteView p{std::span(file).first(parsocpoold::kSize)};
  p.set(parsocpoold::CISLO_OSSZ, 110);
  p.set(parsocpoold::NAZEV_ZAMESTNAVATELE, socpoOldKam("Pekárna Čížek"));
  p.set(parsocpoold::SIDLO_ULICE, socpoOldKam("Žitná"));
  p.set(parsocpoold::NAZEV_OSSZ, socpoOldKam("Praha 10"));
  p.set(parsocpoold::VARIABILNI_SYMBOL, "55501");
  // Different seeds make the two notices differ, so exchanged slots would be noticed.
  const SocpoOldBytes a = SocpoOldFilledNotice(11, 1), b = SocpoOldFilledNotice(12, 90);
  file.insert(file.end(), a.begin(), a.end());
  file.insert(file.end(), b.begin(), b.end());
  const std::string path = company.root() + "data/MZ_PRH7.DTA", copy = company.root() + "data/MZ_PRHA7.DTA";
  write_bytes_making_folder(path, file);
  // The target starts as zeros at full size, so any other value found in it later was put there by
  // the writing stream.
  write_bytes_making_folder(copy, SocpoOldBytes(file.size(), 0));

  auto in = TSocPOStream::CreateForRead(path, 0);
  const TParSocPOOldRec header = in->ReadParameterRecord({});
  EXPECT_EQ(header.OfficeName(), socpoOldCp1250("Praha 10"));
  std::vector<TSocPOOldRec> notices(2);
  // Notices are numbered from 1, the header being slot 0, while the vector counts from 0.
  for (int n = 1; n <= 2; ++n) ASSERT_EQ(in->ReadOldMemoryRecord(notices[n - 1u], n, {}), kSocPO26Read);
  EXPECT_EQ(notices[0].text(socpoold::PRIJMENI), core::ConvertCodePage(socpoOldGet(a.data(), 24), 2, 4));  // Windows-1250 in memory
  // Shows that a conversion took place: the accented letters have other codes in the two tables,
  // so equal bytes would mean the Kamenický text was taken over as it is.
  EXPECT_NE(notices[0].text(socpoold::PRIJMENI), socpoOldGet(a.data(), 24));
  EXPECT_EQ(notices[1].RecordNumber(), 2);
  in.reset();
  auto out = TSocPOStream::CreateForUpdate(copy, 0);
  out->WriteParameterRecord(header);
  for (const TSocPOOldRec& r : notices) ASSERT_TRUE(out->WriteOldMemoryRecord(r));
  // The stream is destroyed before the file is read back, so that nothing is still waiting to be
  // written.
  out.reset();
  const SocpoOldBytes back = file_bytes(copy);
  ASSERT_EQ(back.size(), file.size());
  // On a failure the message gives the byte within the slot and the slot, where 0 is the header
  // and 1 and 2 are the notices.
  for (std::size_t i = 0; i < file.size(); ++i) ASSERT_EQ(back[i], file[i]) << "byte " << i % kSocpoOldFile << " of " << i / kSocpoOldFile;
  EXPECT_TRUE(host->entries().empty());
}

TEST(SocPOOld, RulesThatDifferFromThe2026Layout) {
  // The file keeps the fields at their places in memory.
  struct CharCase {
    std::size_t off;
    std::uint8_t stored, read, written_back;
  };
  // Reading and writing are separate rules, so a row gives both results. A pension kind '-' is
  // kept in memory but written as a space, whereas activity 'a' has already become '1' on reading.
  // A flag other than 1, here 2, reads as 0, and the unknown carrier kind 'X' reads as a space.
  for (const CharCase& c : std::vector<CharCase>{
           {socpoold::DRUH_CINNOSTI.kOffset, 'a', '1', '1'},
           {socpoold::DRUH_CINNOSTI.kOffset, 'A', 'A', 'A'},
           {socpoold::DRUH_CINNOSTI.kOffset, '7', '7', '7'},
           {socpoold::DRUH_DUCHODU.kOffset, '0', '0', '0'},
           {socpoold::DRUH_DUCHODU.kOffset, '-', '-', ' '},
           {socpoold::PRIZNAK_ANO_NE.kOffset, 1, 1, 1},
           {socpoold::PRIZNAK_ANO_NE.kOffset, 2, 0, 0},
           {socpoold::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, 'X', ' ', ' '},
           {socpoold::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, ' ', ' ', ' '},
           {socpoold::DRUH_CIZOZEMSKEHO_NOSITELE.kOffset, 'P', 'P', 'P'}}) {
    SocpoOldBytes file(kSocpoOldFile, 0);
    file[c.off] = c.stored;
    const TSocPOOldRec m = FromFileSocpoOld(file);
    EXPECT_EQ(m.Bytes()[c.off], c.read) << c.off << " " << int(c.stored);
    EXPECT_EQ(ToFileSocpoOld(m)[c.off], c.written_back) << c.off << " " << int(c.stored);
  }
  struct TextCase {
    std::size_t off;
    std::string stored, read, written_back;
  };
  // A blank country reads as "--" and goes back as empty, except in the contact address, where the
  // dashes are written. The place of work is read but written empty. Four-character postcodes get
  // a leading zero, "6020" becoming "06020", but the one of the Czech address stays "1100".
  for (const TextCase& c : std::vector<TextCase>{
           {socpoold::STATNI_PRISLUSNOST.kOffset, "", "--", ""},
           {socpoold::STATNI_PRISLUSNOST.kOffset, "  ", "--", ""},
           {socpoold::TRVALY_POBYT_STAT.kOffset, "", "--", ""},
           {socpoold::KONTAKTNI_ADRESA_STAT.kOffset, "", "--", "--"},
           {socpoold::MISTO_VYKONU_CINNOSTI.kOffset, "01", "01", ""},
           {socpoold::TRVALY_POBYT_PSC.kOffset, "6020", "06020", "06020"},
           {socpoold::KONTAKTNI_ADRESA_PSC.kOffset, "7020", "07020", "07020"},
           {socpoold::POBYT_V_CR_PSC.kOffset, "1100", "1100", "1100"}}) {
    SocpoOldBytes file(kSocpoOldFile, 0);
    socpoOldPut(file, c.off, c.stored);
    const TSocPOOldRec m = FromFileSocpoOld(file);
    EXPECT_EQ(socpoOldGet(m.Bytes().data(), c.off), c.read) << c.off << " '" << c.stored << "'";
    EXPECT_EQ(socpoOldGet(ToFileSocpoOld(m).data(), c.off), c.written_back) << c.off << " '" << c.stored << "'";
  }
  // The previous body's name is written as its first 62 characters.
  TSocPOOldRec m;
  m.set(socpoold::PREDCHOZI_ORGAN_NP, std::string(80, 'p'));
  EXPECT_EQ(socpoOldGet(ToFileSocpoOld(m).data(), 1035), std::string(62, 'p'));
}

namespace {

// Sets no personal number, so the lookups at the end search for 0. The multiples are 2 and 3 so
// that an item shows which of them it took. Entitlement is a byte of 1 or 0 here, not the letter
// 'A' of the 2026 layout.
TSocPOOldRec OldEnding(int kind, int r, int e, int employment_kind, bool entitled) {
  TSocPOOldRec rec;
  rec.set(socpoold::DRUH_PRIHLASKY, static_cast<std::uint8_t>(kind));
  rec.set(socpoold::DATUM_SKONCENI, core::TYPDATUM{1, 4, 2022});
  rec.set(socpoold::DUVOD_NEPOSKYTNUTI, static_cast<std::uint8_t>(r));
  rec.set(socpoold::DRUH_ZAMESTNANI, static_cast<std::uint8_t>(employment_kind));
  rec.set(socpoold::DUVOD_SKONCENI, static_cast<std::uint8_t>(e));
  rec.set(socpoold::NAROK, entitled ? 1 : 0);
  rec.set(socpoold::DRUH_CINNOSTI, '1');
  rec.set(socpoold::PRVNI_NASOBEK_ODSTUPNEHO, 2);
  rec.set(socpoold::DRUHY_NASOBEK_ODSTUPNEHO, 3);
  return rec;
}

}  // namespace

// The items of an older notice: its own kind numbering and small-scope byte,
// when the details apply, the severance multiples and the adjusted items.
TEST(SocPOOld, ItemsOfTheOlderNotice) {
  samples::CompanyFixture company{};
  // The definition files are set up before the SP items are asked for.
  records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
  TSocPOOldRec small = OldEnding(5, 0, 4, 1, true);
  small.set(socpoold::ZAMESTNANI_MALEHO_ROZSAHU, 1);
  Type_SocPO_obj correction(small);
  // Small scope adds 40 to the kind, so kind 5 gives 45; without the mark the code stays 5, which
  // the lookups below use.
  EXPECT_EQ(correction.ItemText("SP2MR"), "45");
  EXPECT_EQ(correction.ItemText("SP2TMR"), "Oprava(MR)");
  EXPECT_EQ(correction.ItemText("vNDUP"), "4");  // exit 1.4.2022: the details apply

  Type_SocPO_obj kind4(OldEnding(4, 0, 4, 1, true));
  EXPECT_EQ(kind4.ItemText("SP2TMR"), "");
  EXPECT_EQ(kind4.ItemText("vNDUP"), "4");  // never suppressed
  // Has the same exit date and reason as the notices above, so the blank comes from the kind
  // alone.
  Type_SocPO_obj entry(OldEnding(1, 0, 4, 1, true));
  EXPECT_EQ(entry.ItemText("vNDUP"), "");

  struct Case {
    int e, employment_kind;
    bool entitled;
    std::string first, second;
  };
  // Reason 4 gives the first multiple and reason 5 the second, never both. Employment kind 2, a
  // missing entitlement or reason 1 leaves both blank, although the record still holds 2 and 3.
  for (const Case& c : std::vector<Case>{{4, 1, true, "2", ""}, {5, 1, true, "", "3"}, {4, 2, true, "", ""},
                                         {4, 1, false, "", ""}, {1, 1, true, "", ""}}) {
    Type_SocPO_obj n(OldEnding(2, 0, c.e, c.employment_kind, c.entitled));
    EXPECT_EQ(n.ItemText("vNO1n"), c.first) << c.e << c.employment_kind << c.entitled;
    EXPECT_EQ(n.ItemText("vNO2n"), c.second) << c.e << c.employment_kind << c.entitled;
  }

  Type_SocPO_obj n(OldEnding(2, 0, 4, 1, true));
  // The reason for ending is the one field of this notice with the value 4, so the answer cannot
  // come from another.
  EXPECT_EQ(n.ItemText("SP075"), "4");
  EXPECT_EQ(n.ItemText("SP065"), "");
  n.Record().set(socpoold::STATNI_PRISLUSNOST, "--");
  EXPECT_EQ(n.ItemText("SP015"), "0");
  // Mark 2 switches the current state over, so the same call first sets the cancel text and then
  // removes it; the order of these checks matters.
  n.SetCancelMark(2);
  EXPECT_EQ(n.ItemText("SP046"), "ZRUŠ");
  n.SetCancelMark(2);
  EXPECT_EQ(n.ItemText("SP046"), "");
  n.Record().set(socpoold::PRIJMENI, socpoOldCp1250("Černá"));
  n.Record().set(socpoold::JMENO, socpoOldCp1250("Eva"));
  EXPECT_EQ(n.ItemText("vPOPJ"), "Černá Eva");

  core::TExtObjectList list;
  list.Add(std::make_unique<Type_SocPO_obj>(OldEnding(5, 0, 4, 1, true)));
  list.Add(std::make_unique<Type_SocPO_obj>(small));
  // Both notices have number 0 and kind 5 and differ just in the small-scope byte, so the code has
  // to choose: 45 finds the second and 5 the first. The pointers are compared, which proves it is
  // the very object in the list and not an equal one.
  EXPECT_EQ(FindSocPOOldByNumberAndCode(list, 0, 45, -1), SocPOOldRecordAt(list, 1, -1));
  EXPECT_EQ(FindSocPOOldByNumberAndCode(list, 0, 5, -1), SocPOOldRecordAt(list, 0, -1));
}
