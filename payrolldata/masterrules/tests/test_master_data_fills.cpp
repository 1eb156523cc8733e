// The values the master-data checks correct are written into the master
// record as the file holds it now: another user's edit saved after the
// load survives, and a record another user holds is not written.

#include <gtest/gtest.h>

#include "payrolldata/masterrules/master_data_checks.h"
#include "payrolldata/monthly/tests/mso_env.h"

namespace pel::payrolldata {
namespace {

using payrolldata::mso_test::MsoEnv;

TEST(MasterDataFills, OnlyTheCorrectedItemsChangeInTheStoredRecord) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  master::Type_Kmen_obj& loaded = *env.employees[0];
  // Another user renames the employee after our load.
  {
    master::KmenImage image;
    ASSERT_EQ(env.master_stream->ReadRecord(image, 1, false, false), base::TReadLockResult::Read);
    image.m().set_text(master::kmen::PRIJMENI, "Horáková");
    ASSERT_TRUE(env.master_stream->WriteRecord(image, false));
  }
  const std::vector<TMasterDataFill> fills = {{40, 17}, {254, 17}, {51, 0}};
  ASSERT_TRUE(WriteMasterDataFills(loaded, *env.master_stream, fills));

  master::KmenImage stored;
  env.master_stream->SetReadThrough(true);
  ASSERT_EQ(env.master_stream->ReadRecord(stored, 1, false, false), base::TReadLockResult::Read);
  auto k = master::Type_Kmen_obj::CreateFromRecord(stored);
  EXPECT_EQ(k->m().text(master::kmen::PRIJMENI), "Horáková");
  for (const TMasterDataFill& f : fills) {
    EXPECT_EQ(k->ItemIntegerByCode(f.code, 0), f.value) << f.code;
    EXPECT_EQ(loaded.ItemIntegerByCode(f.code, 0), f.value) << f.code;
  }
  EXPECT_TRUE(WriteMasterDataFills(loaded, *env.master_stream, {}));
}

TEST(MasterDataFills, ARecordAnotherUserHoldsIsNotWritten) {
  MsoEnv env;
  env.WriteStaff({{11, 101, "Nováková"}});
  master::Type_Kmen_obj& loaded = *env.employees[0];
  base::SetNetworkLockingOn(true);
  auto loaded_stream = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
  auto other = master::TKmenStream::CreateWithSecondFile(env.dir() + "MZ_KMEN.DTA");
  master::KmenImage held;
  ASSERT_EQ(other->ReadRecord(held, 1, true, false), base::TReadLockResult::Read);
  const std::vector<std::uint8_t> before = MsoEnv::read(env.dir() + "MZ_KMEN.DTA");
  EXPECT_FALSE(WriteMasterDataFills(loaded, *loaded_stream, {{40, 17}}));
  EXPECT_EQ(MsoEnv::read(env.dir() + "MZ_KMEN.DTA"), before);
}

}  // namespace
}  // namespace pel::payrolldata
