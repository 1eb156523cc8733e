/*
 * Runs the export of sick leave cases against real notice files: notices are written to disk,
 * loaded as a list, grouped into cases and turned into the facts the export needs. The stamp of
 * the exported period is then checked in the bytes of the file and not just in memory. A second
 * list on the same file plays another user who saves between the load and the stamp. The parsing
 * of date items is tested apart and needs no file.
 */
#include <gtest/gtest.h>

#include "core/codepages/code_pages.h"
#include "base/files/tests/file_test_support.h"
#include "sickleave/records/Dpn25Case.h"
#include "sickleave/records/tests/dpn25_fixtures.h"
#include "sickleave/screens/engine/CaseExport.h"

namespace pel::sickleave::screens {
namespace {

namespace d25 = dpn25;
using d25::test::image_of;
using d25::test::notice;
using d25::test::packed_date;

class SickDaysCaseFile : public base::test::FileLayerTest {
 protected:
  // Has to stay void, because the ASSERT macros leave the function with a plain return. The case
  // list is built over the notice list, so that one must be loaded first.
  void load(const std::vector<d25::Type_Dpn_obj>& records) {
    make("MZ_DPN25.LCK", "");
    const std::string p = make("MZ_DPN25.DTA", d25::test::file_bytes(records));
    list_ = std::make_unique<d25::TExtObjectListDpn25>(p);
    ASSERT_EQ(list_->Load({}), core::LoadResult::Loaded);
    cases_ = std::make_unique<d25::TExtObjectListNeschopenka25>(*list_);
    ASSERT_EQ(cases_->Load({}), core::LoadResult::Loaded);
  }
  // Declared before cases_, which refers to this list; members are destroyed in reverse order, so
  // the cases go first.
  std::unique_ptr<d25::TExtObjectListDpn25> list_;
  std::unique_ptr<d25::TExtObjectListNeschopenka25> cases_;
};

TEST_F(SickDaysCaseFile, ACaseReadsItsDatesAndTheStampReachesTheFile) {
  d25::Type_Dpn_obj start = notice("A", 1, "100", 7);
  start.SetIncapacityFrom(packed_date(10, 12, 2026));
  // The remark is kept in Windows 1250 while the literal here is UTF-8, hence the conversion. The
  // quarantine check further down works from this text.
  start.SetRemark(core::FromUtf8(core::CodeTable::Windows1250, "Karanténa nařízená"));
  d25::Type_Dpn_obj end = notice("A", 3, "200", 7);
  end.SetIncapacityFrom(packed_date(10, 12, 2026));
  end.Fields().set(d25::INCAPACITY_TO, core::WordToDate(packed_date(14, 12, 2026)));
  // Kinds 1 and 3 with the same "A" and 7 end up in one case, as its start and its end notice.
  load({start, end});
  ASSERT_EQ(cases_->Count(), 1);
  d25::Type_Neschopenka_obj& c = *cases_->At(0);
  EmployeeFacts e;
  e.linked = true;
  e.id = 11;
  e.personal_number = "1234";
  const SickDaysCase s = SickDaysCaseOf(c, e);
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.start, core::PackDate(10, 12, 2026));
  EXPECT_EQ(s.end, core::PackDate(14, 12, 2026));
  EXPECT_TRUE(NoteMeansQuarantine(s.note));
  EXPECT_EQ(AbsenceDayCode(s), 6);

  ASSERT_TRUE(StampExportPeriod(*list_, c, core::PackDate(31, 12, 2026)));
  // The start notice in the file carries the period; the other notices
  // stay as they were.
  const std::string bytes = slurp(path("MZ_DPN25.DTA"));
  const d25::Type_Dpn_obj stored = image_of(bytes, static_cast<std::size_t>(c.start->GetRecordNumber()));
  EXPECT_EQ(stored.GetKind(), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(stored.Fields().i32(d25::EXPORT_MARK)),
            core::DateToWord(core::PackDate(31, 12, 2026)));
  const d25::Type_Dpn_obj other = image_of(bytes, static_cast<std::size_t>(c.end->GetRecordNumber()));
  EXPECT_EQ(static_cast<std::uint32_t>(other.Fields().i32(d25::EXPORT_MARK)), 0u);
}

// The export loads the case list before it writes its mark; whatever
// another user saved into the start notice since then stays, and a notice
// replaced meanwhile gets no mark.
TEST_F(SickDaysCaseFile, TheStampGoesOntoWhatTheFileHoldsNow) {
  struct Row {
    const char* what;
    bool replaced;
  };
  for (const Row row : {Row{"a clerk saved a remark meanwhile", false}, Row{"the notice was replaced", true}}) {
    SCOPED_TRACE(row.what);
    d25::Type_Dpn_obj start = notice("A", 1, "100", 7);
    start.SetIncapacityFrom(packed_date(10, 12, 2026));
    // Writes the files anew for each row, so the second row starts without the stamp of the first.
    load({start});
    d25::Type_Neschopenka_obj& c = *cases_->At(0);

    d25::TExtObjectListDpn25 other(path("MZ_DPN25.DTA"));
    ASSERT_EQ(other.Load({}), core::LoadResult::Loaded);
    d25::Type_Dpn_obj theirs = row.replaced ? notice("B", 1, "300", 8) : *other.At(0);
    // Keeping the record number makes the save land on the place the loaded case still points to,
    // also when the notice is a different one.
    theirs.SetRecordNumber(other.At(0)->GetRecordNumber());
    theirs.SetRemark("Ulozil jiny uzivatel");
    ASSERT_TRUE(other.Stream()->LockRecordList({theirs.GetRecordNumber()}));
    ASSERT_TRUE(d25::WriteNotice(*other.Stream(), theirs, true));
    // The record is released before the stamp runs, so the stamp does not meet a lock held by this
    // test.
    other.Stream()->UnlockAll();

    // Taken after the other user's save, so a difference to the later bytes can come only from the
    // stamp.
    const std::string before = slurp(path("MZ_DPN25.DTA"));
    const bool stamped = StampExportPeriod(*list_, c, core::PackDate(31, 12, 2026));
    const std::string after = slurp(path("MZ_DPN25.DTA"));
    const d25::Type_Dpn_obj stored = image_of(after, static_cast<std::size_t>(theirs.GetRecordNumber()));
    EXPECT_EQ(stored.GetRemark(), "Ulozil jiny uzivatel");
    if (row.replaced) {
      EXPECT_FALSE(stamped);
      EXPECT_EQ(after, before);
      // A refused stamp must not leave its mark on the notice in memory either.
      EXPECT_EQ(static_cast<std::uint32_t>(c.start->Fields().i32(d25::EXPORT_MARK)), 0u);
    } else {
      EXPECT_TRUE(stamped);
      EXPECT_EQ(static_cast<std::uint32_t>(stored.Fields().i32(d25::EXPORT_MARK)),
                core::DateToWord(core::PackDate(31, 12, 2026)));
      // The case was loaded before this remark was saved, so finding it here shows that the stamp
      // also brings the notice in memory up to what the file holds.
      EXPECT_EQ(c.start->GetRemark(), "Ulozil jiny uzivatel");
    }
  }
}

TEST(SickDaysCaseItems, DatesOfItems) {
  EXPECT_EQ(DateOfItem("01.02.2026"), core::PackDate(1, 2, 2026));
  EXPECT_EQ(DateOfItem("00.00.0000"), core::TYPDATUM{});
  // A well-formed text with a day the month lacks gives the empty date, just as zeros and an empty
  // text do.
  EXPECT_EQ(DateOfItem("31.02.2026"), core::TYPDATUM{});
  EXPECT_EQ(DateOfItem(""), core::TYPDATUM{});
}

}  // namespace
}  // namespace pel::sickleave::screens
