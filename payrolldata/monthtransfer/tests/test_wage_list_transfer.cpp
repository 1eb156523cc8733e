// The month's output items carried into the yearly wage-list file: a new
// company's file, the block of the month by the item's type and slot, the
// months kept in sequence, and damaged input that stops with its message
// and leaves every file as it was.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "params/company/ParamFileLayout.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/monthtransfer/WageListTransfer.h"
#include "master/kmen/KmenRecord.h"
#include "payrolldata/wagelist/WageListRecords.h"
#include "records/layouts/danfi.h"
#include "base/layouts/jmenovka.h"
#include "records/layouts/mesp.h"
#include "records/layouts/mzlmes.h"
#include "records/layouts/mzlmp.h"
#include "records/layouts/vystu.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "samples/stored_records.h"

using namespace pel;
using namespace pel::payrolldata;
namespace kmen = master::kmen;
namespace jmenovka = base::jmenovka;
namespace vystu = vypoc::vystu;
using samples::RecordView;
using samples::StoredView;

namespace {

// Record lengths of the master file and the wage-list file. Record n starts at n times the length;
// record 0 is the label, so employees begin at 1.
constexpr std::size_t kKmen = 16381;
constexpr std::size_t kMzl = 20201;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
void WriteFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is closed at the end of the statement, so the bytes are on disk before
  // the next step opens the file.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

using WageListTransferDisk = std::array<std::uint8_t, 6>;
// An item takes six bytes: the value in the first four, the index in byte 4 and the type in byte
// 5. The damage cases below patch bytes 4 and 5 directly.
WageListTransferDisk WageListTransferItem(std::int32_t value, int index, int type) {
  WageListTransferDisk d{};
  platform::ByteView item{std::span<std::uint8_t>(d)};
  item.set(vystu::HODN, value);
  item.set(vystu::IDENT, static_cast<std::uint8_t>(index));
  item.set(vystu::TYP, static_cast<std::uint8_t>(type));
  return d;
}
// An employee's block of the output-items file: the header, the four code
// items (values c1..c4), then the others.
std::vector<WageListTransferDisk> WageListTransferBlock(std::int32_t id, std::array<std::int32_t, 4> codes, std::vector<WageListTransferDisk> others) {
  // The header is an item of type 0 whose value is the employee's ID. Its index is 0 only until
  // the block is complete.
  std::vector<WageListTransferDisk> b = {WageListTransferItem(id, 0, 0)};
  for (int i = 0; i < 4; ++i) b.push_back(WageListTransferItem(codes[static_cast<std::size_t>(i)], i + 1, 5));
  b.insert(b.end(), others.begin(), others.end());
  // The header's index byte holds the number of items behind it. The block of 101 has four codes
  // and seven others, so the byte is 11 and the block takes 12 items.
  b[0][4] = static_cast<std::uint8_t>(b.size() - 1);
  return b;
}

// Employee record n of a master file's image.
master::FieldBytes WageListTransferMasterAt(std::string& image, int n) {
  // The view writes into the image string. Resizing or reassigning the string while the view is in
  // use would leave it dangling.
  return master::FieldBytes(samples::ImageBytes(image, kKmen * static_cast<std::size_t>(n), kKmen));
}
// Record n of a wage-list file's image, and its block of month m.
platform::ConstByteView SheetAt(const std::string& image, int n) { return StoredView(image, kMzl * static_cast<std::size_t>(n), kMzl); }
platform::ConstByteView BlockAt(const std::string& image, int n, int m) {
  return WageListFields(SheetAt(image, n).field_bytes(mzlmp::MESIC, m));
}
// The overload for a changeable image gives a writable view, the one above a read-only one. Which
// is taken depends only on whether the string is const.
platform::ByteView BlockAt(std::string& image, int n, int m) {
  return WageListFields(RecordView(image, kMzl * static_cast<std::size_t>(n), kMzl).writable_bytes(mzlmp::MESIC, m));
}
// The label at the start of a period file's image.
platform::ConstByteView LabelOf(const std::string& image) { return StoredView(image, 0, jmenovka::kSize); }
// The bytes of a month block the transfer does not own, holding 555 in
// their second word.
const std::string kUnownedBytes = std::string("\0\0\0\0\x2B\x02", 6) + std::string(mzlmes::CASTB.kWidth - 6, '\0');

class WageListTransfer : public ::testing::Test {
 protected:
  void Lay(int month) {
    params::ResetCompanyParams();
    // The old fixture is destroyed first on purpose. Assigning the new one directly would
    // construct it while the old one still exists, and the old one's end would then undo what the
    // new one had set up.
    fixture.reset();
    fixture = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = month});
    // The old company's end put the process back as it starts, definitions included.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    auto employees = samples::RunFixture::three_employees(fixture->options());
    // Employee 102 has no output items, so this 7 has to reach his month block from the master
    // record.
    employees[1].department = 7;
    fixture->write_period_files(employees);
    dir = fixture->data_dir();
    WriteFile(dir + "MZ_PARAM.LCK", "");
    // 101 has his items at 0, 102 none, 103 at 12.
    std::vector<WageListTransferDisk> items;
    // The types choose the part of the block: 1 wage items, 2 hourly items, 3 deductions, 4 time
    // items, 5 codes. The indexes 80, 180, 90 and 60 test high slots, and a time item packs two
    // 16-bit numbers into its value.
    for (const auto& b : {WageListTransferBlock(101, {1, 2, 3, 4},
                                {WageListTransferItem(2150, 1, 2), WageListTransferItem(-15000, 80, 2), WageListTransferItem(42000, 1, 1), WageListTransferItem(777, 180, 1),
                                 WageListTransferItem(3100, 90, 3), WageListTransferItem(0x00140008, 1, 4), WageListTransferItem(0x00010002, 60, 4)}),
                          WageListTransferBlock(103, {5, 6, 7, 8}, {WageListTransferItem(36000, 10, 1)})})
      items.insert(items.end(), b.begin(), b.end());
    std::string vystu;
    for (const WageListTransferDisk& d : items) vystu.append(reinterpret_cast<const char*>(d.data()), d.size());
    WriteFile(dir + "MZ_VYSTU.DTA", vystu);
    // The links to the items are patched into an image of the master file. VFPOS counts items, not
    // bytes: 101 starts at 0, 103 at 12 behind the twelve items of 101, and -1 stands for none.
    std::string master = ReadFile(dir + "MZ_KMEN.DTA");
    auto set = [&](int n, const master::Field& f, std::int32_t v) { WageListTransferMasterAt(master, n).set_i32(f, v); };
    set(1, kmen::VFPOS, 0);
    set(2, kmen::VFPOS, -1);
    set(3, kmen::VFPOS, 12);
    set(2, kmen::STREDZUCT, 220);
    set(2, kmen::VYKONZUCT, 33);
    set(2, kmen::KZAM, 51311);
    // The lambda has changed only the image in memory; the links take effect with this write.
    WriteFile(dir + "MZ_KMEN.DTA", master);
  }
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    guard = std::make_unique<platform::ScopedDialogHost>(std::move(h));
  }
  void TearDown() override {
    params::ResetCompanyParams();
    // The recording host is removed before the company's files go, and the record definitions are
    // freed last.
    guard.reset();
    fixture.reset();
    records::FreeDfdFiles();
  }
  bool Transfer() {
    // The parameters are reset before the call, so that the run starts from the files the test has
    // just laid down, and again after it, so that nothing it loaded carries over into the next
    // case.
    params::ResetCompanyParams();
    bool fresh = false;
    const bool ok = W_PrihraniMZL_MP(fresh);
    new_company = fresh;
    params::ResetCompanyParams();
    return ok;
  }
  // P313 as the parameter file keeps it: 1 while a transfer runs, and
  // after one that did not finish.
  int TransferMark() const {
    // The mark is read from the file and not through the parameter object, so it shows what is on
    // disk. A file that is missing or too short makes at() throw.
    return static_cast<unsigned char>(ReadFile(dir + "MZ_PARAM.DTA").at(params::mzparam::PRENOSPROBIHA.file_offset));
  }
  std::string Messages() const {
    std::string all;
    // Questions are recorded among the entries too, so an expected empty text also means that
    // nothing was asked.
    for (const auto& e : host->entries()) all += e.message.caption + ": " + e.message.text + "\n";
    return all;
  }
  // A wage-list file of four records whose label carries month `last`.
  void WriteWageList(int last) {
    // Record 0 becomes the label and records 1 to 3 belong to 101, 102 and 103. Their month blocks
    // stay zero until a test fills them. The label has to carry the record length.
    std::string f(kMzl * 4, '\0');
    platform::ByteView label = RecordView(f, 0, jmenovka::kSize);
    label.set(jmenovka::ZAVODOZNAC, std::uint8_t{1});
    label.set(jmenovka::ROKZPRAC, std::uint8_t{26});
    label.set(jmenovka::MESZPRAC, static_cast<std::uint8_t>(last));
    label.set(jmenovka::DELKAVETY, static_cast<std::uint16_t>(kMzl));
    label.set(jmenovka::IDENTSOUBORU, 'L');
    label.set(jmenovka::MZDYIO, 'O');
    for (int n = 1; n <= 3; ++n) RecordView(f, kMzl * static_cast<std::size_t>(n), kMzl).set(mzlmp::ID_ZAM, 100 + n);
    WriteFile(dir + "MZ_MZLMP.DTA", f);
  }

  std::unique_ptr<samples::RunFixture> fixture;
  std::string dir;
  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> guard;
  bool new_company = false;
};

}  // namespace

TEST_F(WageListTransfer, ANewCompanyInJanuaryGetsItsFileAndTheMonthsItemsInTheirSlots) {
  // Lay writes no wage-list file, and in January that alone makes a new company: no question is
  // expected.
  Lay(1);
  ASSERT_TRUE(Transfer()) << Messages();
  EXPECT_TRUE(new_company);
  EXPECT_EQ(Messages(), "");
  const std::string f = ReadFile(dir + "MZ_MZLMP.DTA");
  // The label and one record for each of the three employees, 102 included although he has no
  // items.
  ASSERT_EQ(f.size(), kMzl * 4);
  EXPECT_EQ(f[3], 1);                                 // the label's month
  EXPECT_EQ(LabelOf(f).u16(jmenovka::DELKAVETY), kMzl);
  EXPECT_EQ(f[7], 'L');
  const std::size_t r101 = kMzl, b = 4;  // block 1 at 4
  const platform::ConstByteView b101 = BlockAt(f, 1, 1), b102 = BlockAt(f, 2, 1), b103 = BlockAt(f, 3, 1);
  struct Slot {
    const char* what;
    std::int32_t stored;
    std::int32_t value;
  };
  // Stored and expected values stand side by side, so a failure names its slot. For 102 the four
  // codes come from the master record: department 7, cost centre 220, performance 33 and job class
  // 51311.
  const Slot slots[] = {
      {"ID 101", SheetAt(f, 1).i32(mzlmp::ID_ZAM), 101},
      {"code 1", b101.i32(mzlmes::SKUP5, 1), 1},
      {"code 4", b101.i32(mzlmes::SKUP5, 4), 4},
      {"hourly 1", b101.i32(mzlmes::SKUP2, 1), 2150},
      {"hourly 80", b101.i32(mzlmes::SKUP2, 80), -15000},
      {"wage 1", b101.i32(mzlmes::SKUP1, 1), 42000},
      {"wage 180", b101.i32(mzlmes::SKUP1, 180), 777},
      {"deduction 90", b101.i32(mzlmes::SKUP3, 90), 3100},
      {"ID 102", SheetAt(f, 2).i32(mzlmp::ID_ZAM), 102},
      {"102 department", b102.i32(mzlmes::SKUP5, 1), 7},
      {"102 cost centre", b102.i32(mzlmes::SKUP5, 2), 220},
      {"102 performance", b102.i32(mzlmes::SKUP5, 3), 33},
      {"102 job class", b102.i32(mzlmes::SKUP5, 4), 51311},
      {"103 code 3", b103.i32(mzlmes::SKUP5, 3), 7},
      {"103 wage 10", b103.i32(mzlmes::SKUP1, 10), 36000},
  };
  for (const Slot& s : slots) EXPECT_EQ(s.stored, s.value) << s.what;
  // Time items: the high half into the first array, the low half into the second.
  EXPECT_EQ(b101.u16(mzlmes::SKUP4H, 1), 0x14);
  // The value 0x00140008 splits into 0x14 and 0x08. Swapped halves would fail here and at slot 60,
  // which holds 1 and 2.
  EXPECT_EQ(b101.u16(mzlmes::SKUP4L, 1), 0x08);
  EXPECT_EQ(b101.u16(mzlmes::SKUP4H, 60), 1);
  EXPECT_EQ(b101.u16(mzlmes::SKUP4L, 60), 2);
  // Nothing beyond block 1 and the unused tail is touched.
  EXPECT_EQ(f.substr(r101 + b + 1682, kMzl - 4 - 1682), std::string(kMzl - 4 - 1682, '\0'));
  // The master records: the first month with items and the month's mark,
  // only for those with items.
  std::string m = ReadFile(dir + "MZ_KMEN.DTA");
  // Month 1 is transferred, so 101 and 103 get 1 as the first month with items and 1 as the mark
  // of that month. For 102 both stay 0.
  for (auto [n, expected] : {std::pair{1, 1}, {2, 0}, {3, 1}}) {
    EXPECT_EQ(WageListTransferMasterAt(m, n).i32(kmen::MZLPOSPRVNINENULMES), expected) << n;
    EXPECT_EQ(WageListTransferMasterAt(m, n).i32(kmen::MZLPOSNENUL_A, 1), expected) << n;
  }
}

TEST_F(WageListTransfer, MonthsStayInSequenceAndAMonthTransferredAgainIsRewrittenWhole) {
  struct Case {
    int month;
    int label_month;
    bool ok;
    const char* message;
  };
  // With month 5 on the label, month 5 may be transferred again and month 6 may follow. Month 7
  // would leave a gap and month 4 would go back, so both are refused. In January an existing
  // wage-list file is refused in itself.
  const Case cases[] = {
      {5, 5, true, ""},
      {6, 5, true, ""},
      {7, 5, false,
       "Info: Nelze přihrávat 7. měsíc, když máte v MZL poslední 5.měsíc !\rInformujte prosím naši firmu\n"},
      {4, 5, false, "Info: Nelze přihrávat 4. měsíc na místo MZL 5.měsíce !\rInformujte prosím naši firmu\n"},
      {1, 0, false,
       "Chyba: Firma je v Lednu (IN) a má soubor mzdových listů.\rNemůžeme pokračovat ve výpočtu, kontaktujte "
       "prosím naši firmu\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.month);
    Lay(c.month);
    WriteWageList(c.label_month);
    // A stale value of an earlier computation in the month's block, and
    // one in the part the transfer does not own.
    std::string before = ReadFile(dir + "MZ_MZLMP.DTA");
    const int block_month = c.month == 0 ? 1 : c.month;
    // No item of 101 goes to wage slot 51. The 999 must therefore turn into 0, which shows that
    // the block is rewritten and not merely overlaid with the new items.
    BlockAt(before, 1, block_month).set(mzlmes::SKUP1, 51, 999);
    BlockAt(before, 1, block_month).set(mzlmes::CASTB, kUnownedBytes);
    // Other months and the record's tail hold values of their own.
    for (int n = 1; n <= 3; ++n) {
      const std::size_t r = kMzl * static_cast<std::size_t>(n);
      // The values tell month and record apart: month 5 of record 1 holds 5001, month 6 of record
      // 3 holds 6003. A block written at the wrong place would therefore show in the comparison
      // below.
      for (int m = 1; m <= 12; ++m) BlockAt(before, n, m).set(mzlmes::SKUP1, 1, 1000 * m + n);
      before[r + kMzl - 1] = static_cast<char>(0x5A);
    }
    WriteFile(dir + "MZ_MZLMP.DTA", before);
    const std::string master_before = ReadFile(dir + "MZ_KMEN.DTA");
    // Only the messages of the run that follows are to be compared; the host keeps its entries
    // across the cases.
    host->clear();
    EXPECT_EQ(Transfer(), c.ok);
    EXPECT_EQ(Messages(), c.message);
    const std::string after = ReadFile(dir + "MZ_MZLMP.DTA");
    if (!c.ok) {
      // A refused month leaves the wage lists and the master file equal byte for byte, the label's
      // month included.
      EXPECT_EQ(after, before);
      EXPECT_EQ(ReadFile(dir + "MZ_KMEN.DTA"), master_before);
      continue;
    }
    EXPECT_FALSE(new_company);
    EXPECT_EQ(after[3], c.month);
    const platform::ConstByteView block = BlockAt(after, 1, block_month);
    EXPECT_EQ(block.i32(mzlmes::SKUP1, 1), 42000);
    EXPECT_EQ(block.i32(mzlmes::SKUP1, 51), 0);
    // These bytes lie inside the month's block, so the comparison of the surroundings below would
    // not notice their loss.
    EXPECT_EQ(block.get(mzlmes::CASTB), kUnownedBytes);
    // Outside the month's block every record is as it was.
    ASSERT_EQ(after.size(), before.size());
    // The block takes 1682 bytes from its offset. What lies before and behind it in a record is
    // compared with the image from before the run.
    const std::size_t from = WageListBlockOffset(c.month), to = from + 1682;
    // The walk starts behind the label, because the label's month byte is meant to change.
    for (std::size_t r = kMzl; r < after.size(); r += kMzl) {
      EXPECT_EQ(after.substr(r, from), before.substr(r, from)) << r / kMzl;
      EXPECT_EQ(after.substr(r + to, kMzl - to), before.substr(r + to, kMzl - to)) << r / kMzl;
    }
  }
}

TEST_F(WageListTransfer, DamagedInputStopsWithItsMessageAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    const char* message;
  };
  const Case cases[] = {
      {"a wage list cut short",
       [](const std::string& d) {
         // The length is then no longer a multiple of the record length.
         std::filesystem::resize_file(d + "MZ_MZLMP.DTA", kMzl * 4 - 100);
       },
       "není regulérní soubor {délka}"},
      {"another employee at the position",
       [](const std::string& d) {
         std::string f = ReadFile(d + "MZ_MZLMP.DTA");
         // Record 3 belongs to 103, so the ID found there no longer matches the employee whose
         // position leads to it. The message names him by 13, not by his ID.
         RecordView(f, 3 * kMzl, kMzl).set(mzlmp::ID_ZAM, 999);
         WriteFile(d + "MZ_MZLMP.DTA", f);
       },
       "Kritická chyba: Na pozici věty mzdových listů pro: 13 "},
      {"an item of another type among the hourly ones",
       [](const std::string& d) {
         std::string f = ReadFile(d + "MZ_VYSTU.DTA");
         // Items 0 to 4 are the header and the codes, so item 5 is the first hourly one and its
         // byte 5 is the type.
         f[6 * 5 + 5] = 7;  // 101's first item after the codes
         WriteFile(d + "MZ_VYSTU.DTA", f);
       },
       "je místo hodinové položky uložen typ = 7"},
      {"an item beyond its slots",
       [](const std::string& d) {
         std::string f = ReadFile(d + "MZ_VYSTU.DTA");
         // Byte 4 of item 6 is the index. The hourly part ends at slot 80, so 81 is the first
         // value beyond it.
         f[6 * 6 + 4] = 81;  // 101's second hourly item
         WriteFile(d + "MZ_VYSTU.DTA", f);
       },
       "s pořadím mimo blok měsíce: 81"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(3);
    // The label carries the month before, so the sequence is in order and only the damage can stop
    // the run.
    WriteWageList(2);
    c.damage(dir);
    const std::string before = ReadFile(dir + "MZ_MZLMP.DTA");
    const std::string master_before = ReadFile(dir + "MZ_KMEN.DTA");
    host->clear();
    EXPECT_FALSE(Transfer());
    // Only a part of the message is searched for, so the wording around it may differ.
    EXPECT_NE(Messages().find(c.message), std::string::npos) << Messages();
    EXPECT_EQ(ReadFile(dir + "MZ_MZLMP.DTA"), before);
    EXPECT_EQ(ReadFile(dir + "MZ_KMEN.DTA"), master_before);
    // The mark was set when the transfer began and stays 1 in the parameter file because the run
    // did not reach its end.
    EXPECT_EQ(TransferMark(), 1) << "the transfer stopped";
  }
  // Run again over sound input it finishes and clears its mark.
  Lay(3);
  WriteWageList(2);
  EXPECT_TRUE(Transfer()) << Messages();
  EXPECT_EQ(TransferMark(), 0);
}

TEST_F(WageListTransfer, SickPayCompensationsAreAppendedToTheYearsFile) {
  constexpr std::size_t kRec = 79;
  auto record = [](char fill) { return std::string(kRec, fill); };
  // A compensation record of month m (its first byte).
  auto of_month = [&](int m, char fill) {
    // The first byte decides the month a record belongs to. A record filled with 'a' or 'b' has 97
    // or 98 there and so counts as another month than 3.
    std::string r = record(fill);
    r[0] = static_cast<char>(m);
    return r;
  };
  // The yearly file of an earlier month: its label (month 2) and one record.
  auto year_file = [&](int label_month) {
    std::string f(kRec, '\0');
    f[1] = 1;
    f[2] = 26;
    f[3] = static_cast<char>(label_month);
    // The length 79 fits into the low byte of the label's 16-bit field; the high byte stays 0.
    f[4] = static_cast<char>(kRec);
    f[7] = 'P';
    f[8] = 1;  // the position field, cleared by the transfer
    f[12] = 'O';
    return f + record('a');
  };
  // An empty year means that no yearly file is written. For the month, "-" means no file and an
  // empty string a file of zero bytes, which the transfer treats differently afterwards.
  struct Case {
    const char* what;
    bool new_company;
    std::string year;    // "" none
    std::string month;   // MZ_NAHPN.DTA; "-" none
    bool ok;
    std::string records;  // behind the label afterwards
    const char* message;
  };
  // When month 3 is run again, its old record is taken from between 'a' and 'b', both of which
  // stay in order, and the new ones go to the end.
  const Case cases[] = {
      {"a new company", true, "", record('x') + record('y'), true, record('x') + record('y'), ""},
      {"a new company keeps the old file aside", true, year_file(2), record('x'), true, record('x'), ""},
      {"the next month", false, year_file(2), record('x') + record('y'), true, record('a') + record('x') + record('y'),
       ""},
      {"no compensations", false, year_file(2), "", true, record('a'), ""},
      // March transferred before (the month computed again): its records
      // are replaced, the other months' kept, and the file shrinks when the
      // month now has fewer.
      {"the same month again", false, year_file(3) + of_month(3, 'o') + record('b'),
       of_month(3, 'x') + of_month(3, 'y'), true, record('a') + record('b') + of_month(3, 'x') + of_month(3, 'y'), ""},
      {"the same month again with fewer", false, year_file(3) + of_month(3, 'o') + of_month(3, 'p'),
       of_month(3, 'x'), true, record('a') + of_month(3, 'x'), ""},
      {"no month file", false, year_file(2), "-", true, record('a'), ""},
      {"a month file cut short", false, year_file(2), record('x').substr(0, 50), false, "",
       "Chyba: Při práci se souborem náhrad PN a ročních náhrad PN - čtení, zápis položek[W_PrihraniPracNesch]\n"},
      {"no yearly file", false, "", record('x'), false, "",
       "Interní chyba: Soubor ročních náhrad PN nenalezen nebo jiná chyba\r[W_PrihraniPracNesch]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(3);
    if (!c.year.empty()) WriteFile(dir + "MZ_PNROK.DTA", c.year);
    if (c.month != "-") WriteFile(dir + "MZ_NAHPN.DTA", c.month);
    host->clear();
    // The parameters are reset around the call as in Transfer, which cannot be used here because
    // it runs the wage-list step.
    params::ResetCompanyParams();
    EXPECT_EQ(W_PrihraniPracNesch(c.new_company), c.ok);
    params::ResetCompanyParams();
    EXPECT_EQ(Messages(), c.message);
    EXPECT_EQ(TransferMark(), c.ok ? 0 : 1);
    const std::string after = ReadFile(dir + "MZ_PNROK.DTA");
    if (!c.ok) {
      // In the case without a yearly file both sides are empty, since ReadFile gives an empty
      // string for a file that does not exist. A failed run must not have created one.
      EXPECT_EQ(after, c.year);
      EXPECT_EQ(ReadFile(dir + "MZ_NAHPN.DTA"), c.month);
      continue;
    }
    ASSERT_EQ(after.size(), kRec + c.records.size());
    // The label's month moves on to 3, whether it was 2 or 3 before and also when there was
    // nothing to append.
    EXPECT_EQ(after[3], 3);  // the month transferred last
    EXPECT_EQ(after[7], 'P');
    EXPECT_EQ(LabelOf(after).i32(jmenovka::POZICEMESICE), 0);
    EXPECT_EQ(LabelOf(after).u16(jmenovka::DELKAVETY), kRec);
    EXPECT_EQ(after.substr(kRec), c.records);
    if (c.new_company && !c.year.empty()) {
      // For a new company an existing yearly file is not lost: its bytes are found unchanged under
      // the extension PUV.
      EXPECT_EQ(ReadFile(dir + "MZ_PNROK.PUV"), c.year);
    }
    // An empty month file is removed; one with records stays.
    EXPECT_EQ(std::filesystem::exists(dir + "MZ_NAHPN.DTA"), c.month != "-" && !c.month.empty());
  }
}

TEST_F(WageListTransfer, TheYearChangeRefusesWageListLinksThatDoNotHold) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> damage;
    bool ok;
    const char* message;
  };
  const Case cases[] = {
      {"every link holds", [](const std::string&) {}, true, ""},
      {"the last employee one past the end",
       [](const std::string& d) { std::filesystem::resize_file(d + "MZ_MZLMP.DTA", kMzl * 3); }, false,
       "Kritická chyba: Zaměstnanec 13  \rmá chybný odkaz do souboru mzdových listů ( > počet vět)\r"
       "Kontaktujte prosím naši firmu\n"},
      {"another employee's record",
       [](const std::string& d) {
         std::string f = ReadFile(d + "MZ_MZLMP.DTA");
         // Record 2 exists but carries ID 555 in place of 102, so the number of records alone
         // would not reveal the wrong link.
         RecordView(f, 2 * kMzl, kMzl).set(mzlmp::ID_ZAM, 555);
         WriteFile(d + "MZ_MZLMP.DTA", f);
       },
       false,
       "Kritická chyba: Zaměstnanec 12  \rmá chybný odkaz do souboru mzdových listů ( <> ID_Zam )\r"
       "Kontaktujte prosím naši firmu\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lay(12);
    WriteWageList(11);
    c.damage(dir);
    params::ResetCompanyParams();
    (void)params::CompanyParams();
    // Clearing comes after the parameters are loaded, so that only messages from the list and the
    // check are compared.
    host->clear();
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(CheckPayrollSheetLinks(list), c.ok);
    EXPECT_EQ(Messages(), c.message);
  }

  // No wage-list file: every employee's first month with wage lists is cleared.
  Lay(12);
  std::string master_file = ReadFile(dir + "MZ_KMEN.DTA");
  // All three employees start with month 4, so a 0 afterwards can only come from the check.
  for (int n = 1; n <= 3; ++n) WageListTransferMasterAt(master_file, n).set_i32(kmen::MZLPOSPRVNINENULMES, 4);
  WriteFile(dir + "MZ_KMEN.DTA", master_file);
  (void)params::CompanyParams();
  {
    // The list is gone before the master file is read back, and the zeros compared below are those
    // on disk.
    master::TExtObjectListKmen list;
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_TRUE(CheckPayrollSheetLinks(list));
  }
  master_file = ReadFile(dir + "MZ_KMEN.DTA");
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(WageListTransferMasterAt(master_file, n).i32(kmen::MZLPOSPRVNINENULMES), 0);
}

TEST_F(WageListTransfer, TaxRelatedItemsOfTheMonthGoIntoTheSurchargesFileOnce) {
  constexpr std::size_t kMesp = 29, kRec = 33;
  // Items of the month's blocks: (master record, slot, code word, amount, period).
  struct WageListTransferItem {
    int n, slot;
    std::uint16_t code;
    std::int32_t amount;
    std::uint16_t period;
    bool written;
  };
  // The codes are 100 plus the wage item or 200 plus the deduction: 106 is wage item 6, 223
  // deduction 23. Deduction 46 appears twice and wage item 6 twice to show that the period decides
  // as well as the code.
  const WageListTransferItem items[] = {
      {1, 23, 106, 1500, 5, true},     // wage item 6 for May
      {1, 24, 106, 900, 13, false},    // period 13
      {1, 25, 110, 42000, 3, false},   // another wage item
      {1, 45, 223, 700, 2, true},      // deduction 23
      {1, 46, 246, 300, 99, true},     // deduction 46, period 99
      {1, 47, 246, 310, 5, false},     // deduction 46, period 5
      {3, 45, 250, 200, 2025, true},   // deduction 50 of the previous year
      {3, 46, 249, 100, 12, true},     // deduction 49
  };
  auto lay = [&](int month) {
    Lay(month);
    std::string mesp = ReadFile(dir + "MZ_MESP.DTA");
    // The file holds a label and 66 records for each of three employees, 199 in all. Resizing pads
    // missing ones with zeros.
    mesp.resize(kMesp * (3 * 66 + 1), '\0');
    for (const WageListTransferItem& i : items) {
      // Slots count from 1 within an employee's 66 records. For employee 1, slot 23 is record 66 -
      // 65 + 22 = 23; for employee 3, slot 45 is record 198 - 65 + 44 = 177.
      platform::ByteView r = RecordView(mesp, kMesp * static_cast<std::size_t>(i.n * 66 - 65 + i.slot - 1), kMesp);
      r.set(mesp::ID_ZAM, 100 + i.n);
      r.set(mesp::KC, i.amount);
      r.set(mesp::KOD, i.code);
      r.set(mesp::SDIL16, i.period);
    }
    WriteFile(dir + "MZ_MESP.DTA", mesp);
  };
  auto expected_rows = [&](int month) {
    std::string rows;
    for (const WageListTransferItem& i : items) {
      if (!i.written) continue;
      std::string r(kRec, '\0');
      platform::ByteView p = RecordView(r, 0, kRec);
      // The row's month is the one being processed; the period of the item has its own field.
      p.set(danfi::MES, static_cast<std::uint8_t>(month));
      // The rows are expected in the order of the items table, which runs by employee and then by
      // slot. A new entry there has to keep that order.
      p.set(danfi::ID_ZAM, 100 + i.n);
      p.set(danfi::KODODCH, i.code);
      p.set(danfi::KC, i.amount);
      p.set(danfi::OBDOBI, i.period);
      rows += r;
    }
    return rows;
  };
  auto run = [&] {
    // A fresh start of the parameters on both sides, as in Transfer, so that two runs in a row do
    // not share what the first one loaded.
    params::ResetCompanyParams();
    const bool ok = AddTaxSurchargeRecords();
    params::ResetCompanyParams();
    return ok;
  };

  // January starts the file; its label carries plant, year, month, length, "F".
  lay(1);
  // Three rows of an old file lie there beforehand. The size and the rows checked below show that
  // January replaces them and does not append.
  WriteFile(dir + "MZ_DANFI.DAT", std::string(kRec * 3, 'z'));
  ASSERT_TRUE(run()) << Messages();
  std::string f = ReadFile(dir + "MZ_DANFI.DAT");
  ASSERT_EQ(f.size(), kRec + expected_rows(1).size());
  EXPECT_EQ(f[1], 1);
  EXPECT_EQ(f[2], 26);
  EXPECT_EQ(f[3], 1);
  EXPECT_EQ(LabelOf(f).u16(jmenovka::DELKAVETY), kRec);
  EXPECT_EQ(f[7], 'F');
  EXPECT_EQ(f.substr(kRec), expected_rows(1));

  // A later month appends; running it again leaves its rows once.
  lay(4);
  // The filling gives the old row month 2 wherever its month byte lies, so it does not belong to
  // month 4 and has to survive both runs. The label is the one January wrote, and it is expected
  // to stay as it is.
  const std::string earlier = f.substr(0, kRec) + std::string(kRec, '\x02');
  WriteFile(dir + "MZ_DANFI.DAT", earlier);
  ASSERT_TRUE(run()) << Messages();
  // The second run has to replace the rows of month 4 that the first one appended; plain appending
  // would leave them twice.
  ASSERT_TRUE(run()) << Messages();
  EXPECT_EQ(ReadFile(dir + "MZ_DANFI.DAT"), earlier + expected_rows(4));

  // A damaged file stops the step and stays as it was.
  WriteFile(dir + "MZ_DANFI.DAT", earlier + "xx");
  host->clear();
  EXPECT_FALSE(run());
  EXPECT_EQ(Messages(), "Chyba: Nelze pracovat se souborem daňových doplatků nebo něj zapisovat\rpřípadně jiná chyba\n");
  EXPECT_EQ(ReadFile(dir + "MZ_DANFI.DAT"), earlier + "xx");
}

TEST_F(WageListTransfer, TheReportSetsRunTheTransfersInOrderAndMarkersSwitchThemOff) {
  struct Case {
    std::vector<const char*> markers;
    bool wage_list, surcharges, sick_leave;
  };
  // SES2.CON alone turns off the surcharges. SES1A.CON and SES1B.CON together turn off the wage
  // list and the sick leave and leave the surcharges running.
  const Case cases[] = {
      {{}, true, true, true},
      {{"SES2.CON"}, true, false, true},
      {{"SES1A.CON", "SES1B.CON"}, false, true, false},
      {{"SES1A.CON", "SES1B.CON", "SES2.CON"}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.markers.size());
    // In January none of the three output files exists beforehand, so finding one afterwards shows
    // that its step ran.
    Lay(1);
    const std::string tests = base::StartParams().GetTestsDir();
    std::filesystem::create_directories(tests);
    // The markers are empty files; their presence is what counts. They are written after Lay,
    // which has set up the new company.
    for (const char* m : c.markers) WriteFile(tests + m, "");
    params::ResetCompanyParams();
    EXPECT_TRUE(CreateComputationReportSets()) << Messages();
    params::ResetCompanyParams();
    EXPECT_EQ(std::filesystem::exists(dir + "MZ_MZLMP.DTA"), c.wage_list);
    EXPECT_EQ(std::filesystem::exists(dir + "MZ_DANFI.DAT"), c.surcharges);
    EXPECT_EQ(std::filesystem::exists(dir + "MZ_PNROK.DTA"), c.sick_leave);
  }

  // A failed step names itself and stops the later ones.
  Lay(1);
  // A wage-list file in January makes the first step fail, as in the test of the month sequence.
  // No marker is set, so only that failure can keep the other two files from appearing.
  WriteWageList(0);
  host->clear();
  params::ResetCompanyParams();
  EXPECT_FALSE(CreateComputationReportSets());
  params::ResetCompanyParams();
  EXPECT_NE(Messages().find("Chyba: Při vytváření sestav došlo k chybě\rVeldra - Win přihrání mzdových listů"),
            std::string::npos)
      << Messages();
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_DANFI.DAT"));
  EXPECT_FALSE(std::filesystem::exists(dir + "MZ_PNROK.DTA"));
}

TEST_F(WageListTransfer, AMissingWageListIsANewCompanyOnlyWhenThePreviousMonthSaysSo) {
  const std::string kSameCompany =
      "Chyba: V  PŘEDCHOZÍM  měsíci (OUT) je tatáž firma, ale v aktuálním měsíci neexistuje soubor mzdových "
      "listů.\rNemůžeme pokračovat ve výpočtu, kontaktujte prosím naši firmu\n";
  const std::string kStop = "Chyba: V tom případě nepokračujeme ve výpočtu\rkontaktujte prosím naši firmu\n";
  // What the previous month's directory holds: no directory at all, the parameter file of the same
  // company, or a wage list without parameters.
  enum class Previous { None, SameCompany, OnlyWageList };
  struct Case {
    const char* what;
    Previous previous;
    std::vector<platform::Answer> answers;
    bool ok;
    std::vector<std::string> questions;  // captions of the questions asked, in order
    std::string message;
  };
  const std::string asks = "DOTAZ: Možná chyba";
  const Case cases[] = {
      {"no previous month, confirmed", Previous::None, {platform::Answer::Yes}, true, {asks}, ""},
      {"no previous month, refused", Previous::None, {platform::Answer::No}, false, {asks}, kStop},
      {"the same company last month", Previous::SameCompany, {}, false, {}, kSameCompany},
      {"last month only a wage list, refused", Previous::OnlyWageList, {platform::Answer::No}, false,
       {asks}, kStop},
      {"last month only a wage list, an inactive company", Previous::OnlyWageList,
       {platform::Answer::Yes, platform::Answer::Yes}, true, {asks, asks}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Lay leaves month 2 without a wage-list file, which starts the search for the reason in month
    // 1.
    Lay(2);
    base::TParamSpust_obj previous = base::StartParams();
    previous.SetPeriod(1, 2);
    const std::string last = previous.GetPeriodDataDir(0);
    if (c.previous != Previous::None) std::filesystem::create_directories(last);
    if (c.previous == Previous::SameCompany) {
      // The current parameter file is copied, so last month's company is necessarily the same one.
      // The run then stops without a question, and no answer is queued.
      std::filesystem::copy_file(dir + "MZ_PARAM.DTA", last + "MZ_PARAM.DTA");
      WriteFile(last + "MZ_PARAM.LCK", "");
    }
    // One zeroed record is enough: the file has to exist, and its content names no company. This
    // case takes two confirmations where a missing previous month takes one.
    if (c.previous == Previous::OnlyWageList) WriteFile(last + "MZ_MZLMP.DTA", std::string(kMzl, '\0'));
    host->clear();
    for (platform::Answer a : c.answers) host->queue_answer(a);
    EXPECT_EQ(Transfer(), c.ok);
    std::vector<std::string> asked;
    std::string shown;
    // Questions are kept apart from plain messages, so that their number and order can be checked
    // by caption while the messages are compared in full.
    for (const auto& e : host->entries()) {
      if (e.question) {
        asked.push_back(e.message.caption);
      } else {
        shown += e.message.caption + ": " + e.message.text + "\n";
      }
    }
    EXPECT_EQ(asked, c.questions);
    EXPECT_EQ(shown, c.message);
    // A refusal must not leave a wage-list file behind, because the next run would find it and no
    // longer ask.
    EXPECT_EQ(std::filesystem::exists(dir + "MZ_MZLMP.DTA"), c.ok);
    // The flag is reported only with a successful run; Transfer starts it at false, and a refused
    // run leaves it so.
    EXPECT_EQ(this->new_company, c.ok);
  }
}
