// Wage assessment letter data: the records with their texts and options,
// the templates, the records of listed employees, and the prepared file
// becoming the edited one only after the list was written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "master/kmen/KmenLayout.h"
#include "master/kmen/TExtObjectListKmen.h"
#include "master/kmen/Type_Kmen_obj.h"
#include "payrolldata/wageassessment/WageAssessmentLetters.h"
#include "platform/bytes/record.h"
#include "records/layouts/mzvym.h"
#include "samples/TempDir.h"
#include "testsupport/fixtures/recording_dialog_host.h"

using namespace pel;
using namespace pel::payrolldata;

namespace {

// A file of a parameter record and one record per employee identifier; the
// first text holds trailing spaces and a leading one.
std::string FileBytes(std::initializer_list<std::int32_t> ids) {
  std::string f(kMzdVymFileRecordLength, '\x07');  // the parameter record
  for (std::int32_t id : ids) {
    std::string r(kMzdVymFileRecordLength, '\0');
    auto* p = reinterpret_cast<std::uint8_t*>(r.data());
    platform::ByteView(std::span<std::uint8_t>(p, r.size())).set(mzvym::ID_ZAM, id);
    const std::string text = " Mzda   ";
    p[29] = static_cast<std::uint8_t>(text.size());
    std::memcpy(p + 30, text.data(), text.size());
    const std::uint8_t options[] = {1, 0, 1, 1, 0};
    std::memcpy(p + 434, options, 5);
    f += r;
  }
  return f;
}

struct WageAssessment : ::testing::Test {
  WageAssessment() : host(std::make_unique<platform::RecordingDialogHost>()) {}
  samples::TempDir dir;
  platform::ScopedDialogHost host;
};

TEST_F(WageAssessment, RecordsTextsOptionsAndTemplates) {
  dir.write_file("MZ_EMZVYM.DTA", FileBytes({11, 12}));
  dir.write_file("MZ_MZVYMPAR.DTA", FileBytes({11}));
  TExtObjectListMzdVym list(dir.path());
  ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 2);
  const Type_MzdVym_obj* r = list.FindByEmployeeId(12);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Position(), 2);
  EXPECT_EQ(r->Text(1), " Mzda");
  const int expected[] = {1, 3, 4, 0};
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(r->NthSelectedOption(n), expected[n - 1]) << n;
  Type_ParMzdVym_obj::Buffer params{};
  list.Parameters()->GetRecord(params);
  EXPECT_EQ(params[0], 7);

  TExtObjectListMzdVym templates(dir.path());
  ASSERT_EQ(templates.LoadTemplates(), core::LoadResult::Loaded);
  ASSERT_EQ(templates.Count(), 1);
  EXPECT_EQ(templates.GetItem(0)->EmployeeId(), -1);
}

TEST_F(WageAssessment, RecordsOfListedEmployeesOnly) {
  dir.write_file("MZ_EMZVYM.DTA", FileBytes({11, 99}));
  master::TExtObjectListKmen employees;
  auto k = std::make_unique<master::Type_Kmen_obj>();
  master::KmenImage image = k->Image();
  image.rec.f().set_i32(master::kmen::ID_ZAM, 11);
  k->SetRecord(image, false);
  employees.Add(std::move(k));
  TExtObjectListMzdVym list(dir.path());
  ASSERT_EQ(list.LoadForEmployees(employees), core::LoadResult::Loaded);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetItem(0)->GetLinkedRecord(), employees.FindById(11));
}

// The prepared file becomes the edited one when a list read from it was
// written; a list that only looked, or one that read the edited file,
// moves nothing and reports nothing.
TEST_F(WageAssessment, OnlyAWrittenPreparedFileBecomesTheEditedOne) {
  const std::string prepared = dir.path() + "MZ_EMZVYM.DTA", edited = dir.path() + "MZ_NMZVYM.DTA";
  dir.write_file("MZ_EMZVYM.DTA", FileBytes({11}));
  { TExtObjectListMzdVym look(dir.path()); ASSERT_EQ(look.Load(nullptr), core::LoadResult::Loaded); }
  EXPECT_TRUE(std::filesystem::exists(prepared));
  EXPECT_FALSE(std::filesystem::exists(edited));
  {
    TExtObjectListMzdVym list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    Type_MzdVym_obj* r = list.GetItem(0);
    r->SetText(2, "Příplatek");
    ASSERT_TRUE(list.WriteRecord(*r));
  }
  EXPECT_FALSE(std::filesystem::exists(prepared));
  ASSERT_TRUE(std::filesystem::exists(edited));
  // A regenerated prepared file stays as it is while the edited one is read.
  dir.write_file("MZ_EMZVYM.DTA", FileBytes({11}));
  {
    TExtObjectListMzdVym list(dir.path());
    ASSERT_EQ(list.Load(nullptr), core::LoadResult::Loaded);
    EXPECT_EQ(list.GetItem(0)->Text(2), "Příplatek");
    ASSERT_TRUE(list.WriteRecord(*list.GetItem(0)));
  }
  EXPECT_TRUE(std::filesystem::exists(prepared));
  EXPECT_EQ(static_cast<platform::RecordingDialogHost&>(platform::dialog_host()).texts(), "");
}

}  // namespace
