// The personnel file loaded as a list: the current file after its label
// with its stream kept for appending, the archive from record 0 with its
// stream closed, lookups by ID and position, filters and a damaged end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "master/kmen/tests/master_test_support.h"
#include "master/pers/TExtObjectListPers.h"
#include "master/pers/Type_Pers_obj.h"
#include "base/start/TParamSpust_obj.h"
#include "samples/CompanyFixture.h"

namespace pel::master {
namespace {

// The record at an index of the list or of one of its index lists.
Type_Pers_obj* At(TExtObjectListPers& list, int index, int number = -1) {
  return static_cast<Type_Pers_obj*>(list.GetIndexList(number)->Items(index));
}

class PersList : public ::testing::Test {
 protected:
  // Writes the file of the kind: a label (or, for the archive, a first
  // record) and one record per ID.
  std::string WriteFile(int kind, const std::vector<std::int32_t>& ids) {
    const std::string path = company.params().GetPersonnelMasterPathByKind(kind);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(std::filesystem::path(path).replace_extension(".LCK")).put('\0');
    auto s = TPersStream::Create(path, 1);
    EXPECT_TRUE(s->WriteFileLabel('W', false));
    std::int32_t position = 1;
    for (std::int32_t id : ids) {
      TPersMemRecord r;
      r.set(persmem::ID_ZAMESTNANCE, id);
      r.set(persmem::POZICE, position++);
      EXPECT_TRUE(s->WriteRecord(r, false));
    }
    return path;
  }

  samples::CompanyFixture company{{.company = 3, .month = 5}};
  testing::MasterEnv env;
};

TEST_F(PersList, CurrentFileLoadsAfterItsLabelAndKeepsItsStreamForAppending) {
  const std::string path = WriteFile(TExtObjectListPers::kCurrentFile, {17, 18, 17});
  TExtObjectListPers list;
  EXPECT_EQ(list.FileName(), path);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(At(list, 1)->EmployeeId(), 18);
  EXPECT_EQ(list.FindByEmployeeId(17)->RecordPosition(), 1) << "the first in the list's order";
  EXPECT_EQ(list.FindByEmployeeId(99), nullptr);
  EXPECT_EQ(At(list, 0)->RecordPosition(), 1) << "the label is no record";
  EXPECT_EQ(list.LabelMonth, 5);
  EXPECT_NE(list.LabelYear, 0);

  ASSERT_NE(list.Stream(), nullptr);
  std::int32_t position = -1;
  ASSERT_TRUE(list.AppendRecord(40, position, true));
  EXPECT_EQ(position, 4);

  // An index list of the loaded records answers the lookups in its own order.
  const int sorted = list.CreateSortedIndexList(
      [](core::TObject* o, std::int32_t& key) {
        key = -static_cast<Type_Pers_obj*>(o)->RecordPosition();
        return true;
      },
      -1);
  EXPECT_EQ(At(list, 0, sorted)->RecordPosition(), 3);
  EXPECT_EQ(list.FindByEmployeeId(17, sorted)->RecordPosition(), 3);
}

TEST_F(PersList, ArchiveReadsFromRecordZeroAndClosesItsStream) {
  WriteFile(TExtObjectListPers::kArchiveFile, {21, 22});
  TExtObjectListPers list;
  list.FileKind = TExtObjectListPers::kArchiveFile;
  // The period of a file read before: the archive has no label to give one.
  list.LabelMonth = 7;
  list.LabelYear = 2025;
  EXPECT_NE(list.FileName().find("WP_KMARC.DTA"), std::string::npos);
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  EXPECT_EQ(list.LabelMonth, 0);
  EXPECT_EQ(list.LabelYear, 0);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(At(list, 0)->RecordPosition(), 0);
  EXPECT_EQ(At(list, 2)->EmployeeId(), 22);
  EXPECT_EQ(list.Stream(), nullptr);
}

TEST_F(PersList, FilterKeepsWhatItAcceptsAndADamagedEndIsNoRecord) {
  const std::string path = WriteFile(TExtObjectListPers::kCurrentFile, {17, 18, 19});
  {
    TExtObjectListPers list;
    ASSERT_EQ(list.Load([](core::TObject* o, int) { return static_cast<Type_Pers_obj*>(o)->EmployeeId() != 18; }),
              core::LoadResult::Loaded);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(At(list, 1)->EmployeeId(), 19);
  }
  std::filesystem::resize_file(path, 3000 * 4 - 100);
  TExtObjectListPers list;
  EXPECT_EQ(list.Load(nullptr), core::LoadResult::NotLoaded);
  EXPECT_EQ(list.Count(), 2) << "the whole records before the damage";
}

}  // namespace
}  // namespace pel::master
