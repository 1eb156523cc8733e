// The ELDP sheets: a file record read as two halves and written back byte
// for byte, the line flags, the totals, the keys of the halves, and the
// saves and loads that would lose sheets.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/codepages/code_pages.h"
#include "core/text/S_STR.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/accounting/record_sheets.h"
#include "payrolldata/accounting/tests/list_file_support.h"
#include "payrolldata/pattern/tests/file_bytes.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/CompanyFixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/eldp.h"

using namespace pel;
using namespace pel::payrolldata;
using pel::payrolldata::test::file_bytes;
using pel::payrolldata::test::joined;
using pel::payrolldata::test::record_dialogs;
using pel::payrolldata::test::save_in_edit;
using pel::payrolldata::test::write_bytes;

namespace {

void evListPut(std::vector<std::uint8_t>& r, std::size_t at, const std::string& utf8, int code_table,
         int pad_to = 0) {
  // A width of 0 stores the text as it is. Otherwise blanks are added before the conversion.
  std::string bytes = core::FromUtf8(code_table, pad_to ? core::PadRightToWidth(" ", utf8, pad_to) : utf8);
  r[at] = static_cast<std::uint8_t>(bytes.size());
  std::copy(bytes.begin(), bytes.end(), r.begin() + static_cast<std::ptrdiff_t>(at + 1));
}

// One of up to six lines of a sheet. The days and the excluded days are stored in 16 bits, so
// values above 65535 do not fit the record.
struct Line {
  std::string code;
  std::int32_t days, base, excluded;
  char flag;
};

// A sheet as the program writes it: texts padded, totals of its lines.
std::vector<std::uint8_t> sheet(std::int32_t owner, int pair, const std::string& surname,
                                const std::vector<Line>& lines, bool cancelled = false) {
  std::vector<std::uint8_t> r(kEvListFileRecordLength, 0);
  platform::ByteView rec(r);
  rec.set(eldp::VLASTNIK, owner);
  // The pair number gives the order numbers of the halves: pair 1 holds halves 1 and 2, pair 2
  // holds 3 and 4.
  r[4] = static_cast<std::uint8_t>(pair);
  rec.set(eldp::CISLO, 7);
  r[7] = 2;
  evListPut(r, 8, "8001011234", 4);
  evListPut(r, 19, surname, 2, 28);
  evListPut(r, 48, "Jiří", 2, 20);
  evListPut(r, 69, "Ing.", 4);
  evListPut(r, 80, "Hradec Králové", 2, 50);
  evListPut(r, 131, "Čelakovského", 2, 50);
  evListPut(r, 182, "12a", 2);
  evListPut(r, 193, "Brno", 2, 5);
  evListPut(r, 206, "01.01.1980", 4);
  evListPut(r, 217, "Dvořáková", 2, 25);
  evListPut(r, 243, "Žďár nad Sázavou", 2, 30);
  // Summed from the lines, because a save recomputes the totals and a different figure here would
  // break the byte comparison.
  std::int32_t excluded = 0, base = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& l = lines[i];
    // The lines lie 41 bytes apart from byte 282 on, so the third one starts at 282 + 82 = 364.
    const std::size_t at = 282 + 41 * i;
    evListPut(r, at, l.code, 4, 3);
    evListPut(r, at + 4, "0101", 4);
    evListPut(r, at + 11, "3112", 4);
    // The layout counts its repeated fields from 1, the vector from 0.
    const int line = static_cast<int>(i) + 1;
    rec.set(eldp::R_DNY, line, static_cast<std::uint16_t>(l.days));
    // Blanks and X alternate, so a reading shifted by one place shows at once.
    for (int m = 0; m < 13; ++m) r[at + 20 + static_cast<std::size_t>(m)] = m % 2 ? 'X' : ' ';
    rec.set(eldp::R_ZAKLAD, line, l.base);
    rec.set(eldp::R_VYLDNY, line, static_cast<std::uint16_t>(l.excluded));
    // The flags stand together at 612 to 617, away from their lines.
    r[612 + i] = static_cast<std::uint8_t>(l.flag);
    excluded += l.excluded;
    base += l.base;
  }
  // An unused line still carries a code of three blanks and a blank flag. With zeros there the
  // sheet would not come back byte for byte.
  for (std::size_t i = lines.size(); i < 6; ++i) {
    evListPut(r, 282 + 41 * i, "", 4, 3);
    r[612 + i] = ' ';
  }
  rec.set(eldp::VYLDNY, static_cast<std::uint16_t>(excluded));
  rec.set(eldp::ZAKLAD, base);
  evListPut(r, 562, "00.00.0000", 4);
  evListPut(r, 573, "15.02.2026", 4);
  evListPut(r, 584, "00.00.0000", 4);
  r[595] = cancelled ? 1 : 0;
  // Differs from the owner's number, so that mixing up the two fields changes the bytes.
  rec.set(eldp::ID_ZAM, owner + 5000);
  evListPut(r, 600, "500 02", 4);
  evListPut(r, 618, "CZ", 4);
  rec.set(eldp::CISLOLISTU, 77);
  return r;
}

const std::vector<Line> kSixLines = {{"1", 31, 40000, 2, 'A'}, {"2", 28, 38000, 0, 'N'}, {"3", 31, 1, 1, ' '},
                                     {"4", 30, 100, 0, 'A'},   {"5", 31, 0, 3, 'N'},     {"6", 30, 7, 0, ' '}};

// The dialog scope owns the recording host, and the plain pointer beside it is valid as long as
// that scope lives.
struct Eldp : ::testing::Test {
  void SetUp() override {
    host = record_dialogs(dialogs);
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    path = company.params().GetEldpFilePath();
    edited = company.params().GetEldpAFilePath();
  }
  bool save(TExtObjectListEvList& list) { return save_in_edit(list, true); }
  samples::CompanyFixture company{{.company = 8, .month = 12}};
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  std::string path, edited;
};

}  // namespace

TEST_F(Eldp, TwoRecordsLoadAsFourHalvesAndSaveAsTheSameBytes) {
  // The second sheet has one line and is cancelled, so its second half, the fourth record of the
  // list, has no line.
  const auto original = joined({sheet(120, 1, "Nováková", kSixLines),
                                sheet(120, 2, "Nováková", {{"7", 31, 5, 0, 'A'}}, true)});
  write_bytes(path, original);
  {
    // The list must be gone before the paths are checked: while it lives, the saved sheets are
    // still under the first path, and afterwards they are under the edited one.
    TExtObjectListEvList list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      Type_EvList_obj& h = *list.RecordAt(i);
      EXPECT_EQ(h.OrderNumber(), i + 1);
      // The key is the owner's number times ten plus the order number: 120 and 1 give 1201.
      EXPECT_EQ(SheetKey(h.OwnerNumber(), h.OrderNumber()), 1201 + i);
      EXPECT_EQ(list.FindByKey(1201 + i), &h);
    }
    // An odd order number has its companion one above, an even one has it one below.
    EXPECT_EQ(CompanionSheetKey(1203), 1204);
    EXPECT_EQ(CompanionSheetKey(1204), 1203);
    Type_EvList_obj& second = *list.RecordAt(1);
    EXPECT_EQ(second.ItemText("vELPJ"), "Nováková Jiří");
    EXPECT_EQ(second.ItemText("EL208"), "Hradec Králové");
    EXPECT_EQ(second.ItemText("EL213"), "01.01.1980");
    EXPECT_EQ(second.ItemText("EL231"), "15.02.2026");
    EXPECT_EQ(second.ItemText("EL212"), "500 02");
    EXPECT_EQ(second.ItemText("B19_1"), "4");      // lines 4-6 of the file
    EXPECT_EQ(second.ItemText("A19_1"), "4");
    EXPECT_EQ(second.ItemText("B3122"), "X");       // month 2 of line 1
    EXPECT_EQ(second.ItemInteger("EL216"), 3);      // totals of the half's own lines
    EXPECT_EQ(second.ItemInteger("EL217"), 107);
    EXPECT_EQ(list.RecordAt(0)->ItemInteger("EL217"), 78001);
    EXPECT_EQ(list.RecordAt(0)->ItemText("ELzru"), "");
    EXPECT_EQ(list.RecordAt(2)->ItemText("ELzru"), "ZRUŠ");
    // The third record has a line but is cancelled, which is what separates the two questions.
    EXPECT_TRUE(HasLines(list.RecordAt(2), 0));
    EXPECT_FALSE(HasLinesNotCancelled(list.RecordAt(2), 0));
    EXPECT_FALSE(HasLines(list.RecordAt(3), 0));
    ASSERT_TRUE(save(list));
    EXPECT_EQ(file_bytes(path), original);
  }
  // The saved computation's file became the edited one.
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(file_bytes(edited), original);
}

TEST_F(Eldp, FlagsAreCheckedAndTotalsRecomputed) {
  auto record = sheet(9, 1, "Malá", kSixLines);
  record[613] = 'a';  // line 2
  record[616] = 'a';  // line 5
  record[617] = 'x';  // line 6
  platform::ByteView(record).set(eldp::ZAKLAD, 1);  // a stale total
  write_bytes(path, record);
  TExtObjectListEvList list;
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.RecordAt(0)->ItemText("B30_2"), "A");
  EXPECT_EQ(list.RecordAt(1)->ItemText("B30_2"), "");  // " ", trimmed
  EXPECT_EQ(list.RecordAt(1)->ItemText("A30_3"), "");
  ASSERT_TRUE(list.RecordAt(1)->SetItemByKey("B24_3", "1000"));
  ASSERT_TRUE(save(list));
  const auto bytes = file_bytes(path);
  ASSERT_EQ(bytes.size(), 1000u);
  const platform::ConstByteView saved{std::span<const std::uint8_t>(bytes)};
  EXPECT_EQ(saved.i32(eldp::ZAKLAD), 40000 + 38000 + 1 + 100 + 0 + 1000);
  EXPECT_EQ(saved.u16(eldp::VYLDNY), 6);
  EXPECT_EQ(std::string(bytes.begin() + 612, bytes.begin() + 618), "AA A  ");  // "a" of line 5 and "x" read as blanks
}

TEST_F(Eldp, SavesAndLoadsThatWouldLoseSheets) {
  const auto original = joined({sheet(1, 1, "A", kSixLines), sheet(2, 1, "B", kSixLines)});
  struct Case {
    const char* what;
    std::function<void(TExtObjectListEvList&)> change;
    bool filtered;
  };
  // Three halves leave a sheet without its partner, 70000 days exceed the 65535 of the 16-bit
  // field, and a filtered list lacks a half that the file holds.
  const Case cases[] = {
      {"odd halves", [](TExtObjectListEvList& l) { l.Delete(3); }, false},
      {"day count too big", [](TExtObjectListEvList& l) { ASSERT_TRUE(l.RecordAt(3)->SetItemByKey("B22_1", "70000")); }, false},
      {"filtered", [](TExtObjectListEvList&) {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the full file and an empty record of dialogs, so the single message
    // counted below belongs to this case.
    write_bytes(path, original);
    host->clear();
    TExtObjectListEvList list;
    ASSERT_EQ(list.Load(c.filtered ? core::TItemFilter([](core::TObject*, int index) { return index != 1; })
                                   : core::TItemFilter()),
              core::LoadResult::Loaded);
    c.change(list);
    EXPECT_FALSE(save(list));
    EXPECT_EQ(file_bytes(path), original);
    EXPECT_EQ(host->entries().size(), 1u);
  }

  // A sheet whose pair number is 0 cannot be read: nothing is loaded.
  auto broken = original;
  // Byte 4 of the second record. The first sheet is intact and is still not kept.
  broken[1000 + 4] = 0;
  write_bytes(path, broken);
  host->clear();
  TExtObjectListEvList list;
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(host->saw("nelze přečíst"));
}

TEST_F(Eldp, KeysAndPersonalData) {
  // Order numbers start at 1, so a key ending in 0 has no companion.
  EXPECT_THROW((void)CompanionSheetKey(4560), core::RangeError);
  // 300000000 times ten plus 1 is 3000000001, above the 2147483647 that 32 signed bits can hold.
  EXPECT_THROW((void)SheetKey(300000000, 1), core::RangeError);

  Type_EvList_obj a, b;
  // The value 2 switches the mark over: the first call sets it, the second takes it off.
  a.SetCancelled(2);
  EXPECT_EQ(a.ItemText("ELzru"), "ZRUŠ");
  a.SetCancelled(2);
  EXPECT_EQ(a.ItemText("ELzru"), "");
  ASSERT_TRUE(a.SetItemByKey("EL205", "Černá"));
  ASSERT_TRUE(a.SetItemByKey("EL234", "SK"));
  ASSERT_TRUE(a.SetItemByKey("B24_1", "500"));
  CopyPersonalData(a, b);
  EXPECT_EQ(b.ItemText("EL205"), "Černá");
  EXPECT_EQ(b.ItemText("EL234"), "");   // the state code stays
  EXPECT_EQ(b.ItemText("B24_1"), "0");  // lines stay
}
