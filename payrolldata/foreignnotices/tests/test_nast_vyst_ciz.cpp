// Foreign-employee notices: the notice files of each kind read and written
// byte for byte, the edited file preferred, a missing file and a position
// past the end, the birth-number items, and the employee tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "payrolldata/foreignnotices/U_NastVystCiz.h"
#include "platform/bytes/le_bytes.h"
#include "platform/dialogs/recording_dialog_host.h"
#include "testsupport/fixtures/TempDir.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One notice per employee identifier, with its type and file kind and a
// mark in the last byte of the notice.
std::string FileBytes(std::initializer_list<std::int32_t> ids, int type, int kind) {
  std::string f;
  for (std::int32_t id : ids) {
    std::string r(kNastVystCizFileRecordLength, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(r.data());
    platform::le::put_i32(p, id);
    p[4] = static_cast<std::uint8_t>(type);
    p[524] = static_cast<std::uint8_t>(kind);
    p[626] = 0x5A;
    f += r;
  }
  return f;
}

struct ForeignNotices : ::testing::Test {
  ForeignNotices() : host(std::make_unique<platform::RecordingDialogHost>()) {}
  testsupport::TempDir dir;
  platform::ScopedDialogHost host;
};

TEST_F(ForeignNotices, NoticesOfEachKindReadAndWriteBackByteForByte) {
  struct Case { int kind; int type; const char* file; };
  for (const Case& c : {Case{3, 3, "MZ_neNC.DTA"}, Case{4, 4, "MZ_neVC.DTA"}, Case{5, 2, "MZ_neNVEU.DTA"}}) {
    const std::string bytes = FileBytes({21, 22}, c.type, c.kind);
    dir.write_file(c.file, bytes);
    TExtObjectListNastVystCiz list(c.kind, 7, dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2) << c.file;
    const Type_NastVystCiz_obj* n = list.FindByEmployeeId(22);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Position(), 1);
    EXPECT_EQ(list.IndexOfEmployeeId(22), 1);
    EXPECT_EQ(list.IndexOfEmployeeId(99), -1);
    EXPECT_EQ(n->IsNonEuStartNotice(), c.kind == 3);
    EXPECT_EQ(n->IsNonEuEndNotice(), c.kind == 4);
    EXPECT_EQ(n->IsEuNotice(), c.kind == 5);
    EXPECT_FALSE(n->IsEuStartNotice());
    ASSERT_TRUE(list.WriteRecord(*list.GetItem(0)));
    ASSERT_TRUE(list.WriteRecord(*list.GetItem(1)));
    list.CloseFile();
    EXPECT_EQ(Slurp(dir.path() + c.file), bytes) << c.file;
  }
}

TEST_F(ForeignNotices, EditedFileMissingFileAndPositionPastTheEnd) {
  dir.write_file("MZ_neNVEU.DTA", FileBytes({21, 22}, 1, 5));
  dir.write_file("MZ_edNVEU.DTA", FileBytes({31}, 1, 5));
  TExtObjectListNastVystCiz eu(5, 0, dir.path());
  ASSERT_EQ(eu.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(eu.Count(), 1);
  EXPECT_TRUE(eu.GetItem(0)->IsEuStartNotice());

  TExtObjectListNastVystCiz none(3, 0, dir.path());
  EXPECT_EQ(none.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(none.Count(), 0);

  auto stream = TNastVystCizStream::CreateForRead(dir.path() + "MZ_neNVEU.DTA", 0);
  Type_NastVystCiz_obj n;
  n.SetEmployeeId(5);
  EXPECT_EQ(stream->ReadRecord(n, 2), 3);
  EXPECT_EQ(n.Record(), Type_NastVystCiz_obj::Data{});
  EXPECT_EQ(stream->ReadRecord(n, 1), 0);
  EXPECT_EQ(n.EmployeeId(), 22);
}

TEST(ForeignNoticeItems, BirthNumberOrInsuranceNumber) {
  struct Case { const char* number; const char* as_birth; const char* as_insurance; };
  for (const Case& c : {Case{"8501011234", "8501011234", ""}, Case{"8501311234", "8501311234", ""},
                        Case{"8501451234", "", "8501451234"}, Case{"8501321234", "", "8501321234"},
                        Case{"", "", ""}}) {
    EXPECT_EQ(BirthNumberItemText(12035, c.number), c.as_birth) << c.number;
    EXPECT_EQ(BirthNumberItemText(12036, c.number), c.as_insurance) << c.number;
  }
}

TEST(ForeignNoticeEmployees, Tests) {
  const core::TYPDATUM none{};
  const core::TYPDATUM old_start = core::PackDate(1, 1, 2025);
  struct Case {
    const char* name;
    int month, status, kind;
    const char* citizenship;
    int flag, byte19;
    core::TYPDATUM start, end;
    bool eu_start, eu_end, non_eu_start, non_eu_end;
  };
  // Processing period 3/2026 except where the month says otherwise.
  const Case cases[] = {
      {"UA starts now", 3, 1, 2, "UA", 0, 0, core::PackDate(2, 3, 2026), none, false, false, true, false},
      {"UA starts now, byte 19 at 254", 3, 1, 2, "UA", 0, 254, core::PackDate(2, 3, 2026), none, false, false, false, false},
      {"US starts next month", 3, 1, 2, "US", 0, 0, core::PackDate(1, 4, 2026), none, true, false, false, false},
      {"flag makes an EU card", 3, 1, 2, "UA", 1, 0, core::PackDate(2, 3, 2026), none, true, false, false, false},
      {"EU citizen ends next month", 3, 1, 1, "SK", 0, 0, old_start, core::PackDate(30, 4, 2026), false, true, false, false},
      {"UA ends now", 3, 1, 2, "UA", 0, 0, old_start, core::PackDate(31, 3, 2026), false, false, false, true},
      {"UA starts and ends now", 3, 1, 2, "UA", 0, 0, core::PackDate(2, 3, 2026), core::PackDate(20, 3, 2026), false, false, true, false},
      {"status 10 counts as starting", 3, 10, 2, "UA", 0, 0, old_start, none, false, false, true, false},
      {"left earlier, start now ignored", 3, 20, 2, "UA", 0, 0, core::PackDate(2, 3, 2026), none, false, false, false, false},
      {"no foreigner", 3, 1, 0, "CZ", 0, 0, core::PackDate(2, 3, 2026), none, false, false, false, false},
      {"December to January", 12, 1, 1, "DE", 0, 0, core::PackDate(4, 1, 2027), none, true, false, false, false},
      {"nothing in the periods", 3, 1, 2, "UA", 0, 0, old_start, none, false, false, false, false},
  };
  for (const Case& c : cases) {
    ForeignEmployeeFacts f{2026, c.month, c.status, c.kind, c.citizenship, c.flag, c.byte19, c.start, c.end};
    EXPECT_EQ(IsEuStartCandidate(f), c.eu_start) << c.name;
    EXPECT_EQ(IsEuEndCandidate(f), c.eu_end) << c.name;
    EXPECT_EQ(IsNonEuStartCandidate(f), c.non_eu_start) << c.name;
    EXPECT_EQ(IsNonEuEndCandidate(f), c.non_eu_end) << c.name;
  }
  ForeignEmployeeFacts f{2026, 3, 1, 2, "UA", 0, 0, core::PackDate(2, 3, 2026), core::PackDate(20, 3, 2026)};
  EXPECT_TRUE(StartsAndEndsInSamePeriod(f));
  f.end_date = none;
  EXPECT_FALSE(StartsAndEndsInSamePeriod(f));
}

}  // namespace
