/*
 * Writes the files of a test company's personnel side: the master file, the code lists, and the
 * course or examination entries of one employee. WriteEntries loads its code lists from disk, so
 * WritePersonnelCodeList has to run first for list 8 and for list 5 or 7. A failed ASSERT leaves
 * only the helper it stands in; the calling test goes on unless it checks for fatal failures.
 */
#include "testsupport/reports/personnel_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "master/pers/TPersStream.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/codelists/NumberedCodeLists.h"
#include "payrolldata/courses/Courses.h"
#include "platform/bytes/record.h"
#include "records/layouts/cis.h"

namespace pel::testsupport::personnel {

namespace fs = std::filesystem;

void WritePersonnelFile(const std::vector<std::int32_t>& employee_ids) {
  const std::string path = base::StartParams().GetPersonnelMasterPathByKind(0);
  fs::create_directories(fs::path(path).parent_path());
  // The lock file stands beside the master under the same name and holds a single NUL byte.
  std::ofstream(fs::path(path).replace_extension(".LCK")).put('\0');
  (void)params::CompanyParams();
  auto out = master::TPersStream::Create(path, 1);
  ASSERT_TRUE(out->WriteFileLabel('W', false));
  std::int32_t position = 0;
  for (const std::int32_t id : employee_ids) {
    master::TPersMemRecord r;
    r.set(master::persmem::ID_ZAMESTNANCE, id);
    // Positions follow the order of the argument, not the IDs: {12, 7} puts 12 at position 1 and 7
    // at position 2.
    r.set(master::persmem::POZICE, ++position);
    ASSERT_TRUE(out->WriteRecord(r, false));
  }
}

void WritePersonnelCodeList(int kind, const std::vector<std::pair<std::int32_t, std::string>>& entries) {
  const std::string path = payrolldata::PersonnelCodeListPath(kind);
  fs::create_directories(fs::path(path).parent_path());
  // Truncating means a second call for the same kind replaces the list instead of adding to it.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& [number, text] : entries) {
    platform::ByteRecord<payrolldata::cis::kSize> record;
    record.set(payrolldata::cis::CISLO, number);
    record.set(payrolldata::cis::OBSAH, text);  // plain ASCII texts only
    // The whole fixed-size record is written whatever the length of the text, so records stay
    // evenly spaced.
    out.write(reinterpret_cast<const char*>(record.Bytes().data()), static_cast<std::streamsize>(record.kSize));
  }
}

void WriteEntries(std::int32_t employee_id, int kind, const std::vector<CourseEntry>& entries) {
  // Any kind other than 1, 2 or 3 takes the examination branch and code list 7.
  const bool courses = kind == 1 || kind == 2 || kind == 3;
  payrolldata::TExtObjectListPersCis kinds(courses ? 5 : 7);
  payrolldata::TExtObjectListPersCis firms(8);
  ASSERT_EQ(kinds.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(firms.Load(nullptr), core::LoadResult::Loaded);
  if (courses) {
    // The list is given pointers to kinds and firms, which are declared earlier and so outlive it.
    payrolldata::TExtObjectListKurs list(employee_id, kind, &kinds, &firms);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const CourseEntry& e : entries) {
      payrolldata::TKursImage image;
      payrolldata::ClearNewCourseImage(image);
      image.SetName(e.text);
      image.SetDate(1, e.due);
      image.SetDate(2, e.start);
      image.SetDate(3, e.done);
      // With multi at 0 the number stays as ClearNewCourseImage left it.
      if (e.multi > 0) image.SetCourseNumber(e.multi);
      image.kind = kinds.FindByNumber(e.kind);
      image.company = firms.FindByNumber(e.firm);
      // The price is set by key on an object built from the image, then copied back; without the
      // copy AddRecord would get an image lacking it. Name, dates and codes are filled in
      // beforehand so that the object starts from them.
      payrolldata::Type_Kurs_obj priced(image, &kinds, &firms);
      ASSERT_TRUE(priced.SetItemByKey("UH003", std::to_string(e.price)));
      priced.CopyRecordTo(image);
      ASSERT_TRUE(list.AddRecord(image));
    }
  } else {
    payrolldata::TExtObjectListLekProhl list(employee_id, kind, &kinds, &firms);
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    for (const CourseEntry& e : entries) {
      payrolldata::TLekProhlImage image;
      payrolldata::ClearNewExaminationImage(image);
      image.SetName(e.text);
      image.SetDate(1, e.due);
      // The done date is number 2 here but 3 for a course; start, price and multi of the entry are
      // not used.
      image.SetDate(2, e.done);
      image.kind = kinds.FindByNumber(e.kind);
      image.company = firms.FindByNumber(e.firm);
      ASSERT_TRUE(list.AddRecord(image));
    }
  }
}

}  // namespace pel::testsupport::personnel
