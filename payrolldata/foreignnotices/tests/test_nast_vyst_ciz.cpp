// Foreign-employee notices: the notice files of each kind read and written
// byte for byte, the edited file preferred, a missing file and a position
// past the end, the birth-number items, and the employee tests.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "payrolldata/foreignnotices/ForeignNotices.h"
#include "records/layouts/nastvystciz.h"
#include "platform/bytes/record.h"
#include "testsupport/fixtures/recording_dialog_host.h"
#include "samples/TempDir.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// Binary mode keeps the bytes unchanged on every platform, which the byte-for-byte comparison
// needs. A file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One notice per employee identifier, with its type and file kind and a
// mark in the last byte of the notice.
std::string FileBytes(std::initializer_list<std::int32_t> ids, int type, int kind) {
  std::string f;
  for (std::int32_t id : ids) {
    // The record has its full 997 bytes, all zero at first. Bytes after the notice stay zero,
    // which matches what the stream writes there.
    std::string r(kNastVystCizFileRecordLength, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(r.data());
    platform::ByteView notice(std::span<std::uint8_t>(p, nastvystciz::kSize));
    notice.set(nastvystciz::ID_ZAM, id);
    notice.set(nastvystciz::NOTICETYPE, static_cast<std::uint8_t>(type));
    notice.set(nastvystciz::FILEKIND, static_cast<std::uint8_t>(kind));
    // A mark in the notice's last byte (the end of the previous request's
    // id, past its length byte's zero), written as a raw byte on purpose:
    // it shows whether the whole notice is carried.
    p[nastvystciz::kSize - 1] = 0x5A;
    // Records follow the order of the identifiers, so {21, 22} puts employee 22 at position 1.
    f += r;
  }
  return f;
}

// GoogleTest builds the fixture anew for each TEST_F, so no files pass from one test to the next.
struct ForeignNotices : ::testing::Test {
  ForeignNotices() : host(std::make_unique<platform::RecordingDialogHost>()) {}
  samples::TempDir dir;
  platform::ScopedDialogHost host;
};

// Loads a two-record file of each kind, checks the lookups, then writes both notices back
// unchanged and compares the whole file with its original bytes.
TEST_F(ForeignNotices, NoticesOfEachKindReadAndWriteBackByteForByte) {
  struct Case { int kind; int type; const char* file; };
  // Kind 5 is paired with type 2, so IsEuNotice holds while IsEuStartNotice is false in all three
  // cases.
  for (const Case& c : {Case{3, 3, "MZ_neNC.DTA"}, Case{4, 4, "MZ_neVC.DTA"}, Case{5, 2, "MZ_neNVEU.DTA"}}) {
    const std::string bytes = FileBytes({21, 22}, c.type, c.kind);
    dir.write_file(c.file, bytes);
    TExtObjectListNastVystCiz list(c.kind, 7, dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2) << c.file;
    // Employee 22 is the second record, so a position or index that stayed at its starting value
    // would show.
    const Type_NastVystCiz_obj* n = list.FindByEmployeeId(22);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Position(), 1);
    EXPECT_EQ(list.IndexOfEmployeeId(22), 1);
    EXPECT_EQ(list.IndexOfEmployeeId(99), -1);
    EXPECT_EQ(n->IsNonEuStartNotice(), c.kind == 3);
    EXPECT_EQ(n->IsNonEuEndNotice(), c.kind == 4);
    EXPECT_EQ(n->IsEuNotice(), c.kind == 5);
    EXPECT_FALSE(n->IsEuStartNotice());
    // The list still holds the read stream from Load. The first write therefore also covers the
    // switch to an update stream, and the second the reuse of it.
    ASSERT_TRUE(list.WriteRecord(*list.GetItem(0)));
    ASSERT_TRUE(list.WriteRecord(*list.GetItem(1)));
    // The stream is released before the file is read again, so that the comparison sees the
    // finished file.
    list.CloseFile();
    // Covers 2 x 997 = 1994 bytes, among them the mark at offset 626 of each record. A notice
    // copied one byte short would lose it.
    EXPECT_EQ(Slurp(dir.path() + c.file), bytes) << c.file;
  }
}

TEST_F(ForeignNotices, EditedFileMissingFileAndPositionPastTheEnd) {
  dir.write_file("MZ_neNVEU.DTA", FileBytes({21, 22}, 1, 5));
  dir.write_file("MZ_edNVEU.DTA", FileBytes({31}, 1, 5));
  TExtObjectListNastVystCiz eu(5, 0, dir.path());
  ASSERT_EQ(eu.Load(nullptr), core::LoadResult::Loaded);
  // One notice means the edited file was read; the prepared one holds two.
  ASSERT_EQ(eu.Count(), 1);
  EXPECT_TRUE(eu.GetItem(0)->IsEuStartNotice());

  // The directory has no file of kind 3, so opening fails inside Load, which still reports Loaded
  // with an empty list.
  TExtObjectListNastVystCiz none(3, 0, dir.path());
  EXPECT_EQ(none.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(none.Count(), 0);

  // The stream is opened directly on the prepared file, which the list above passed over, to test
  // single positions.
  auto stream = TNastVystCizStream::CreateForRead(dir.path() + "MZ_neNVEU.DTA", 0);
  Type_NastVystCiz_obj n;
  // A non-zero identifier beforehand makes the check for a zeroed record meaningful.
  n.SetEmployeeId(5);
  // Positions count from 0, so in a file of two records 2 is the first one past the end.
  EXPECT_EQ(stream->ReadRecord(n, 2), 3);
  EXPECT_EQ(n.Record(), Type_NastVystCiz_obj::Data{});
  // The same stream and record remain usable after a failed read.
  EXPECT_EQ(stream->ReadRecord(n, 1), 0);
  EXPECT_EQ(n.EmployeeId(), 22);
}

TEST(ForeignNoticeItems, BirthNumberOrInsuranceNumber) {
  struct Case { const char* number; const char* as_birth; const char* as_insurance; };
  // 31 and 32 sit on either side of the limit: characters 5 and 6 of 8501311234 still make a birth
  // number, those of 8501321234 an insurance number. An empty number gives nothing for both codes.
  for (const Case& c : {Case{"8501011234", "8501011234", ""}, Case{"8501311234", "8501311234", ""},
                        Case{"8501451234", "", "8501451234"}, Case{"8501321234", "", "8501321234"},
                        Case{"", "", ""}}) {
    EXPECT_EQ(BirthNumberItemText(12035, c.number), c.as_birth) << c.number;
    EXPECT_EQ(BirthNumberItemText(12036, c.number), c.as_insurance) << c.number;
  }
}

// Each row is checked against all four candidate tests, so a row also proves which notices an
// employee must not get.
TEST(ForeignNoticeEmployees, Tests) {
  const core::TYPDATUM none{};
  // This start lies outside every processed period below, so rows using it depend on the end date
  // or the status alone.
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
    // The values follow the member order of ForeignEmployeeFacts. Several neighbours are plain
    // ints, so reordering those members would still compile but feed the wrong facts.
    ForeignEmployeeFacts f{2026, c.month, c.status, c.kind, c.citizenship, c.flag, c.byte19, c.start, c.end};
    EXPECT_EQ(IsEuStartCandidate(f), c.eu_start) << c.name;
    EXPECT_EQ(IsEuEndCandidate(f), c.eu_end) << c.name;
    EXPECT_EQ(IsNonEuStartCandidate(f), c.non_eu_start) << c.name;
    EXPECT_EQ(IsNonEuEndCandidate(f), c.non_eu_end) << c.name;
  }
  ForeignEmployeeFacts f{2026, 3, 1, 2, "UA", 0, 0, core::PackDate(2, 3, 2026), core::PackDate(20, 3, 2026)};
  EXPECT_TRUE(StartsAndEndsInSamePeriod(f));
  // An empty end date lies in no period, so it cannot match the start in 3/2026.
  f.end_date = none;
  EXPECT_FALSE(StartsAndEndsInSamePeriod(f));
}

}  // namespace

namespace {

// Takes the length from the byte at the given offset and the characters after it as raw bytes.
// Unlike the notice's own getters it converts nothing, so it shows the stored encoding.
std::string ShortString(const Type_NastVystCiz_obj& n, std::size_t at) {
  const std::uint8_t* r = n.Record().data();
  return std::string(reinterpret_cast<const char*>(r + at + 1), r[at]);
}

}  // namespace

// A new notice of each file kind, field by field at its bytes; the bytes of
// no field the notice fills stay zero.
TEST(ForeignNewNotice, EachKindFillsItsFieldsAndNothingElse) {
  // The processing period and status keep their defaults, because FillForeignerNotice does not
  // read them.
  ForeignEmployeeFacts f;
  f.foreigner_kind = 2;
  f.citizenship = "UA";
  f.flag_1694 = 1;
  // Relation kind 1 gives employment form 2, the value expected for file kinds 3 and 4.
  f.byte_19 = 1;
  f.start_date = core::PackDate(2, 3, 2026);
  f.end_date = core::PackDate(20, 4, 2026);
  ForeignNoticeEmployee e{31, "8511521234", true, 'K'};
  ForeignerNoticeContext c{5, "Brno-střed", "0F8FAD5B-D9CB-469F-A165-70867728950E", core::PackDate(19, 3, 2026)};
  // The expected values show the split by file kind: form and way of ending belong to kinds 3 and
  // 4, the date of ending to 4, status and education to 5.
  struct Case {
    int kind, type;
    int status, form, way;
    core::TYPDATUM ending;
    char education;
  } cases[] = {
      {3, 3, 0, 2, 3, {}, 0},
      {4, 4, 0, 2, 4, core::PackDate(20, 4, 2026), 0},
      {5, 1, 6, 0, 0, {}, 'K'},
  };
  for (const Case& k : cases) {
    Type_NastVystCiz_obj n;
    // A notice full of 0xEE reveals any byte that the fill neither clears nor sets.
    n.Record().fill(0xEE);
    FillForeignerNotice(n, k.kind, k.type, f, e, c);
    SCOPED_TRACE(testing::Message() << "file kind " << k.kind);
    const std::uint8_t* r = n.Record().data();
    EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(n.Record())).i32(nastvystciz::ID_ZAM), 31);
    EXPECT_EQ(r[4], k.type);
    EXPECT_EQ(r[5], 5);
    EXPECT_EQ(n.EntryDate(), core::PackDate(2, 3, 2026));
    EXPECT_EQ(n.EndDate(), core::PackDate(20, 4, 2026));
    EXPECT_EQ(r[16], static_cast<std::uint8_t>(k.education));
    EXPECT_EQ(platform::ConstByteView(std::span<const std::uint8_t>(n.Record())).get(nastvystciz::CREATIONDATE),
              core::PackDate(19, 3, 2026));
    EXPECT_EQ(r[23], k.status);
    EXPECT_EQ(r[28], 0);
    // The literal is split because a hex escape takes all hex digits that follow, and "ed" would
    // be read as part of \xf8.
    EXPECT_EQ(ShortString(n, 29), "Brno-st\xf8" "ed") << "Windows-1250";
    EXPECT_EQ(r[370], k.way);
    EXPECT_EQ(r[371], k.form);
    EXPECT_EQ(n.DateOfEnding(), k.ending);
    EXPECT_EQ(ShortString(n, 502), "") << "characters 5-6 are 52: not a birth number";
    EXPECT_EQ(ShortString(n, 513), "8511521234");
    EXPECT_EQ(r[524], k.kind);
    EXPECT_EQ(ShortString(n, 525), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Nothing else is written.
    const std::pair<std::size_t, std::size_t> fields[] = {
        {0, 6}, {8, 8}, {16, 1}, {19, 5}, {28, 1}, {29, 41}, {370, 6}, {502, 22}, {524, 1}, {525, 51}};
    // Marks the bytes of the listed offset and width pairs; the loop after it requires zero in the
    // rest of the 627 bytes. Bytes inside the pairs are left to the checks above.
    std::vector<bool> owned(kNastVystCizNoticeLength, false);
    for (const auto& [at, width] : fields)
      for (std::size_t i = at; i < at + width; ++i) owned[i] = true;
    for (std::size_t i = 0; i < kNastVystCizNoticeLength; ++i)
      if (!owned[i]) {
        EXPECT_EQ(r[i], 0) << "byte " << i;
      }
    double value = 0;
    std::string text;
    // No master record is linked here, so this also shows that the notice's own items do not need
    // one.
    ASSERT_TRUE(n.GetItem({}, 12038, value, text, 0));
    EXPECT_EQ(text, "0F8FAD5B-D9CB-469F-A165-70867728950E");
    ASSERT_TRUE(n.GetItem({}, 12014, value, text, 0));
    EXPECT_EQ(text, "Brno-střed");
  }

  // The birth number goes to its own field below month 32; without both
  // master parts neither field is filled.
  Type_NastVystCiz_obj n;
  // Characters 5 and 6 are now 10, so the number moves from the registration field to the birth
  // number field.
  e.birth_number = "8511101234";
  FillForeignerNotice(n, 3, 3, f, e, c);
  EXPECT_EQ(n.BirthNumber(), "8511101234");
  EXPECT_EQ(n.RegistrationNumber(), "");
  e.birth_number_complete = false;
  // The same notice is filled again, so empty fields also prove that the number from the previous
  // fill was cleared.
  FillForeignerNotice(n, 3, 3, f, e, c);
  EXPECT_EQ(n.BirthNumber(), "");
  EXPECT_EQ(n.RegistrationNumber(), "");
  // No end date: none written.
  f.end_date = {};
  // The earlier fills wrote 20.4.2026 into this notice, so an empty end date shows that it was
  // removed.
  FillForeignerNotice(n, 4, 4, f, e, c);
  EXPECT_EQ(n.EndDate(), core::TYPDATUM{});
}

TEST(ForeignNewNotice, StatusOfTheCardAndFormOfTheEmploymentByTheMasterRecord) {
  struct Case {
    int kind;
    const char* citizenship;
    int protection;
    int status;
  } cases[] = {{1, "DE", 0, 1}, {2, "NO", 0, 2}, {2, "LI", 0, 2}, {2, "IS", 1, 2}, {2, "CH", 0, 3},
               {2, "UK", 0, 4}, {2, "UA", 1, 6}, {2, "UA", 0, 0}, {2, "PL", 0, 0}, {2, "US", 1, 7},
               {0, "CZ", 1, 0}, {3, "UA", 1, 0}};
  // IS with the flag gives 2, so citizenship outranks the flag; UA gives 6 or 0 depending on it.
  // Kinds 0 and 3 give 0 even with the flag set.
  for (const Case& c : cases) {
    ForeignEmployeeFacts f;
    f.foreigner_kind = c.kind;
    f.citizenship = c.citizenship;
    f.flag_1694 = c.protection;
    EXPECT_EQ(ForeignerStatusClass(f), c.status) << c.kind << " " << c.citizenship << " " << c.protection;
  }
  EXPECT_EQ(EmploymentFormOf(0), 1);
  EXPECT_EQ(EmploymentFormOf(1), 2);
  EXPECT_EQ(EmploymentFormOf(2), 0);
  EXPECT_EQ(EmploymentFormOf(255), 0);
}

namespace pel::payrolldata {
namespace {

// The fields the notice form completes sit at their places in the record,
// read back by code as the XML writer and the list read them.
TEST(ForeignNoticeItems, FormFieldsByPlaceAndByCode) {
  Type_NastVystCiz_obj n;
  // The values set here are all non-zero, since the check by offset below only looks for a byte
  // other than 0.
  n.SetPlacedByAgency(true);
  n.SetWorkStreet("Nádražní");
  n.SetWorkHouseNumber("1234");
  n.SetWorkOrientationNumber("5b");
  n.SetWorkPostcode("11000");
  n.SetOtherPlaceDescription("staveniště D1");
  n.SetPermitKind(2);
  n.SetPermitBranch(7);
  n.SetVacancyNumber("VPM-15");
  n.SetPermitValidUntil(core::PackDate(30, 6, 2027));
  n.SetPermitNumber("ZK123");
  n.SetPermitIssued(core::PackDate(2, 1, 2026));
  n.SetPermitNotNeededFrom(core::PackDate(1, 4, 2026));
  n.SetPreviousRequestId("ABC");
  struct Case {
    int code;
    std::size_t at;  // the length byte of a text, the day of a date, the byte itself
    const char* text;
  } cases[] = {
      {12009, 17, "1"},          {12015, 70, "Nádražní"},       {12016, 111, "1234"},
      {12017, 122, "5b"},        {12018, 131, "11000"},         {12029, 138, "staveniště D1"},
      {12022, 302, "2"},         {12023, 303, "7"},             {12041, 315, "VPM-15"},
      {12040, 331, "30.06.2027"}, {12025, 335, "ZK123"},        {12026, 366, "02.01.2026"},
      {12034, 498, "01.04.2026"}, {12039, 576, "ABC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    double value = 0;
    std::string text;
    // Reading by code proves the mapping from code to field, and the byte check after it the
    // field's place in the record. Together they catch two fields swapped in the layout, which a
    // getter and setter pair alone would not.
    ASSERT_TRUE(n.FormItem(c.code, value, text));
    EXPECT_EQ(text, c.text);
    EXPECT_NE(n.Record()[c.at], 0);
  }
  // Every field lies apart from the others and from the request ID.
  n.SetRequestId(std::string(50, 'X'));
  // The request ID's 50 characters and length byte fill 525 to 575, right up to the length byte of
  // this field at 576. An overrun of one byte would change it.
  EXPECT_EQ(n.PreviousRequestId(), "ABC");
  // This byte, 370, directly follows the permit's issue date at 366 to 369, so 0 shows that the
  // date did not spill over.
  EXPECT_EQ(n.WayOfEnding(), 0);
  // The date of ending takes bytes 372 to 375, so 376 is the byte after it. It is set through the
  // raw record to give the clear something to remove.
  n.Record()[376] = 9;
  n.ClearByteAfterDateOfEnding();
  EXPECT_EQ(n.Record()[376], 0);
}

}  // namespace
}  // namespace pel::payrolldata
