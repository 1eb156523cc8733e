// The salary and function history entry: the validity date as "RRRR.MM.DD",
// the 500-byte file records with padded texts, the label, record numbers
// and short files.
#include <gtest/gtest.h>
#include "testsupport/main/test_dirs.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "payrolldata/history/SalaryHistory.h"
#include "payrolldata/history/tests/mzvhist_counted.h"
#include "platform/files/shared_file.h"
#include "records/dfd/DFDFiles.h"
#include "records/layouts/mzvhist.h"
#include "records/layouts/mzvhlab.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;
namespace fs = std::filesystem;

namespace {

struct History : ::testing::Test {
  void SetUp() override {
    auto h = std::make_unique<platform::RecordingDialogHost>();
    host = h.get();
    dialogs = std::make_unique<platform::ScopedDialogHost>(std::move(h));
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    dir = fs::temp_directory_path() / ("mzvhist_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    path = (dir / "17_MZVH.TAB").string();
  }
  void TearDown() override {
    records::FreeDfdFiles();
    fs::remove_all(dir);
  }

  std::string item(Type_MZVHist_obj& r, std::string_view key) {
    std::string text;
    double value = 0;
    EXPECT_TRUE(r.GetItemByKey(key, text, value)) << key;
    return text;
  }
  std::vector<char> file_bytes() {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void make_file(std::size_t bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << std::string(bytes, '\0');
  }

  platform::RecordingDialogHost* host = nullptr;
  std::unique_ptr<platform::ScopedDialogHost> dialogs;
  fs::path dir;
  std::string path;
};

TEST_F(History, ValidFromTextReadsAndWritesTheDate) {
  Type_MZVHist_obj r;
  ASSERT_TRUE(r.SetItemByKey("PFZmD", "01.03.2025"));
  EXPECT_EQ(item(r, "PFZmR"), "2025.03.01");

  struct Case {
    const char* text;
    bool ok;
    const char* date_after;  // PFZmD afterwards
  };
  const Case cases[] = {
      {"2024.02.29", true, "29.02.2024"},
      {"2024.02.30", false, "29.02.2024"},  // refused, the date stays
      {"", true, ""},                       // the empty date
      {"2025.13.01", false, ""},
  };
  for (const Case& c : cases) {
    host->clear();
    EXPECT_EQ(r.SetItemByKey("PFZmR", c.text), c.ok) << c.text;
    EXPECT_EQ(item(r, "PFZmD"), c.date_after) << c.text;
    if (c.ok) {
      EXPECT_TRUE(host->entries().empty()) << c.text;
    } else {
      ASSERT_EQ(host->entries().size(), 1u) << c.text;
      EXPECT_EQ(host->entries()[0].message.caption, "Interní chyba");
      EXPECT_EQ(host->entries()[0].message.text, std::string("Údaj PFZmR není správné datum: ") + c.text);
    }
  }
}

TEST_F(History, ItemsLieWhereTheFileRecordHasThem) {
  Type_MZVHist_obj r;
  ASSERT_TRUE(r.SetItemByKey("PFMzS", "2"));
  ASSERT_TRUE(r.SetItemByKey("PFSPT", "7"));
  ASSERT_TRUE(r.SetItemByKey("PFMzd", "25300.50"));
  ASSERT_TRUE(r.SetItemByKey("PFSkU", "37.5"));
  ASSERT_TRUE(r.SetItemByKey("PFOsO", "1200"));
  ASSERT_TRUE(r.SetItemByKey(HistAmountKeys[5], "900"));
  ASSERT_TRUE(r.SetItemByKey(HistTextKeys[5], "Zvláštní příplatek"));
  ASSERT_TRUE(r.SetItemByKey("PFFun", "Účetní"));
  const auto& b = r.Record();
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[3], 7);
  EXPECT_EQ(HistoryFields(b).i32(mzvhist::MZDA), 2530050);
  EXPECT_EQ(HistoryFields(b).u16(mzvhist::UVAZEK), 3750);
  EXPECT_EQ(HistoryFields(b).i32(mzvhist::OSOHOD), 1200);
  EXPECT_EQ(HistoryFields(b).i32(mzvhist::PRIPLATEK, 5), 900);
  EXPECT_EQ(b[12 + 4 * 70 + 4], 18);  // "Zvláštní příplatek", one byte a letter
  EXPECT_EQ(b[counted_mzvhist::kFunction], 6);
  EXPECT_EQ(item(r, HistTextKeys[5]), "Zvláštní příplatek");
  EXPECT_EQ(HistAmountKeys[1], "PFPh1");
  EXPECT_EQ(HistTextKeys[3], "PFPt3");
}

TEST_F(History, RecordsRoundTripWithPaddedTexts) {
  Type_MZVHist_obj r;
  ASSERT_TRUE(r.SetItemByKey("PFZmD", "01.05.2026"));
  ASSERT_TRUE(r.SetItemByKey("PFFun", "abc"));
  ASSERT_TRUE(r.SetItemByKey(HistTextKeys[1], std::string(65, 'x')));
  ASSERT_TRUE(r.SetItemByKey(HistAmountKeys[1], "-150"));
  TMZVHistRecord rec;
  r.CopyRecordTo(rec);
  HistoryFields(rec).set(mzvhist::CISVETY, 99);  // memory only

  make_file(0);
  {
    auto s = TMZVHistStream::CreateSharedReadWrite(path);
    ASSERT_TRUE(s->WriteLabel(17, 0));
    ASSERT_TRUE(s->WriteRecord(rec, 13));
  }
  const std::vector<char> f = file_bytes();
  ASSERT_EQ(f.size(), 14u * 500);
  EXPECT_EQ(platform::ConstByteView(std::span(reinterpret_cast<const std::uint8_t*>(f.data()), mzvhlab::kSize))
                .i32(mzvhlab::ID_ZAM),
            17);
  const char* e = f.data() + 13 * 500;
  EXPECT_EQ(static_cast<std::uint8_t>(e[counted_mzvhist::kFunction]), 40);
  EXPECT_EQ(std::string(e + counted_mzvhist::kFunction + 1, 40), "abc" + std::string(37, ' '));
  EXPECT_EQ(static_cast<std::uint8_t>(e[12 + 4]), 65);
  EXPECT_EQ(std::string(e + 12 + 5, 65), std::string(65, 'x'));
  EXPECT_EQ(std::vector<char>(e + 409, e + 500), std::vector<char>(91, '\0'));

  auto s = TMZVHistStream::CreateShared(path);
  std::int32_t id = 0;
  ASSERT_TRUE(s->ReadLabelEmployeeId(id));
  EXPECT_EQ(id, 17);
  TMZVHistRecord back;
  ASSERT_TRUE(s->ReadRecord(back, 13));
  EXPECT_EQ(HistoryFields(back).i32(mzvhist::CISVETY), 13);
  Type_MZVHist_obj read(back);
  EXPECT_EQ(read.RecordNumber(), 13);
  EXPECT_EQ(item(read, "PFFun"), "abc");
  EXPECT_EQ(item(read, HistTextKeys[1]), std::string(65, 'x'));
  double amount = 0;
  std::string text;
  ASSERT_TRUE(read.GetItemByKey(HistAmountKeys[1], text, amount));
  EXPECT_EQ(amount, -150);
  EXPECT_EQ(item(read, "PFZmR"), "2026.05.01");
  HistoryFields(rec).set(mzvhist::CISVETY, 13);
  EXPECT_EQ(back, rec);
}

TEST_F(History, WriteAtMinusOneGoesWhereTheRecordWasRead) {
  make_file(15 * 500);
  auto s = TMZVHistStream::CreateSharedReadWrite(path);
  TMZVHistRecord rec;
  ASSERT_TRUE(s->ReadRecord(rec, 14));
  Type_MZVHist_obj r(rec);
  ASSERT_TRUE(r.SetItemByKey("PFFun", "Mzdová účetní"));
  r.CopyRecordTo(rec);
  ASSERT_TRUE(s->WriteRecord(rec, -1));
  s.reset();
  const std::vector<char> f = file_bytes();
  ASSERT_EQ(f.size(), 15u * 500);
  EXPECT_EQ(static_cast<std::uint8_t>(f[14 * 500 + counted_mzvhist::kFunction]), 40);
  EXPECT_EQ(f[13 * 500 + counted_mzvhist::kFunction], 0);
}

TEST_F(History, ShortFilesGiveFalseWithoutThrowing) {
  make_file(500 + 120);  // the label and a piece of an entry
  auto s = TMZVHistStream::CreateShared(path);
  TMZVHistRecord rec;
  rec.fill(0xAB);
  EXPECT_FALSE(s->ReadRecord(rec, 1));
  EXPECT_FALSE(s->ReadRecord(rec, 5));
  s.reset();

  make_file(0);
  auto empty = TMZVHistStream::CreateShared(path);
  std::int32_t id = 5;
  EXPECT_FALSE(empty->ReadLabelEmployeeId(id));
  EXPECT_EQ(id, -1);
}

TEST_F(History, DamagedLengthBytesStayInsideTheirField) {
  std::vector<std::uint8_t> file(500, 0);
  file[counted_mzvhist::kFunction] = 200;  // longer than the 40 characters
  std::fill(file.begin() + counted_mzvhist::kFunction + 1, file.begin() + counted_mzvhist::kFunction + 41, 'F');
  file[counted_mzvhist::kLast] = 'Z';
  TMZVHistRecord rec;
  TMZVHistStream::FromFileRecord(file, rec);
  EXPECT_EQ(rec[counted_mzvhist::kFunction], 40);
  EXPECT_EQ(rec[counted_mzvhist::kLast], 'Z');
}

// A history file of the label, twelve snapshots and the given entries
// (nullptr: an empty entry), written through the stream.
struct HistoryFile : History {
  TMZVHistRecord entry(const char* function) {
    Type_MZVHist_obj r;
    EXPECT_TRUE(r.SetItemByKey("PFFun", function));
    TMZVHistRecord rec;
    r.CopyRecordTo(rec);
    return rec;
  }
  void write(const std::vector<const char*>& entries) {
    make_file(0);
    auto s = TMZVHistStream::CreateSharedReadWrite(path);
    ASSERT_TRUE(s->WriteLabel(17, 0));
    for (std::int32_t m = 1; m <= 12; ++m) {
      TMZVHistRecord snap = entry(("snapshot " + std::to_string(m)).c_str());
      ASSERT_TRUE(s->WriteRecord(snap, m));
    }
    std::int32_t n = kMZVHistFirstEntry;
    for (const char* e : entries) {
      TMZVHistRecord rec{};
      if (e) rec = entry(e);
      ASSERT_TRUE(s->WriteRecord(rec, n++));
    }
  }
  std::vector<std::string> functions() {
    std::vector<std::string> out;
    auto s = TMZVHistStream::CreateShared(path);
    const std::int32_t count = s->GetRecordCount();
    for (std::int32_t n = kMZVHistFirstEntry; n < count; ++n) {
      TMZVHistRecord rec;
      EXPECT_TRUE(s->ReadRecord(rec, n));
      Type_MZVHist_obj r(rec);
      out.push_back(item(r, "PFFun"));
    }
    return out;
  }
};

bool fail_rename(platform::SafeWriteStage stage) { return stage == platform::SafeWriteStage::Rename; }

TEST_F(HistoryFile, FilledEntriesAreThoseWithAnyPayData) {
  TMZVHistRecord rec{};
  EXPECT_FALSE(IsHistoryRecordFilled(rec));
  rec[counted_mzvhist::kFunction] = 3;  // three spaces: still blank
  std::fill_n(rec.begin() + counted_mzvhist::kFunction + 1, 3, ' ');
  EXPECT_FALSE(IsHistoryRecordFilled(rec));
  const std::size_t filled_at[] = {0, 3, counted_mzvhist::kDate, 8, counted_mzvhist::kHours, 12, 12 + 4 * 70,
                                   12 + 70 + 4 + 1, counted_mzvhist::kFunction + 2};
  for (std::size_t at : filled_at) {
    TMZVHistRecord r = rec;
    r[12 + 70 + 4] = 1;  // the second allowance text has one character
    r[12 + 70 + 4 + 1] = ' ';
    r[at] = 'x';
    EXPECT_TRUE(IsHistoryRecordFilled(r)) << at;
  }
}

TEST_F(HistoryFile, CompactionDropsEmptyEntriesAndKeepsTheRest) {
  write({"A", nullptr, "B", nullptr, nullptr, "C"});
  const std::vector<char> before = file_bytes();
  ASSERT_TRUE(CompactHistoryFile(path));
  const std::vector<char> after = file_bytes();
  ASSERT_EQ(after.size(), 16u * 500);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 13 * 500, before.begin()));  // label, snapshots
  EXPECT_EQ(functions(), (std::vector<std::string>{"A", "B", "C"}));

  // Nothing to drop, and a file of only the label and snapshots: untouched.
  ASSERT_TRUE(CompactHistoryFile(path));
  EXPECT_EQ(file_bytes(), after);
  write({});
  ASSERT_TRUE(CompactHistoryFile(path));
  EXPECT_EQ(file_bytes().size(), 13u * 500);
}

TEST_F(HistoryFile, FailedCompactionLeavesTheFileWhole) {
  write({"A", nullptr, "B"});
  const std::vector<char> before = file_bytes();
  const auto previous = platform::set_safe_write_failure_hook(&fail_rename);
  std::string error;
  const bool ok = CompactHistoryFile(path, &error);
  platform::set_safe_write_failure_hook(previous);
  EXPECT_FALSE(ok);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(file_bytes(), before);

  // A piece of an entry at the end: the file is not rewritten, so the
  // piece is not lost with the empty entry.
  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << std::string(100, '\0');
  }
  const std::vector<char> torn = file_bytes();
  EXPECT_TRUE(CompactHistoryFile(path));
  EXPECT_EQ(file_bytes(), torn);
}

}  // namespace
