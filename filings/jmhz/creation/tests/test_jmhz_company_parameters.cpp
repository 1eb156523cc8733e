// The company items the filing's employer part needs, completed in the
// parameter file before the build: written back under the record's lock
// and read again from the file.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "filings/cssz/registrations/regbuilder/RegistrationBuilder.h"
#include "filings/jmhz/creation/JmhzProgramRun.h"
#include "params/company/TParam.h"
#include "base/start/TParamSpust_obj.h"
#include "records/dfd/DFDFiles.h"
#include "samples/run_fixture.h"
#include "testsupport/main/test_dirs.h"

namespace pel::filings::jmhzcreation {
namespace {

using Items = std::map<std::string, std::string>;

// Works on a parameter file on disk. Write and Read each open a TParam of their own, so what a
// test compares has gone through the file and is not left over in the memory of the object under
// test.
class JmhzCompanyParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record definitions are loaded first and freed last, so the run fixture lives entirely
    // within their lifetime.
    records::InitDfdFiles(PEL_DFD_DIR, PEL_DFD_DIR);
    run_ = std::make_unique<samples::RunFixture>(samples::RunOptions{.month = 3});
    run_->write_period_files(samples::RunFixture::three_employees({.month = 3}));
    run_->company().params().EnsurePayrollLockFiles();
  }
  void TearDown() override {
    params::ResetCompanyParams();
    run_.reset();
    records::FreeDfdFiles();
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
  // whatever the file holds.
  void Write(const Items& items) {
    auto p = params::TParam::Create();
    ASSERT_EQ(p->ReadRecord(true), base::TReadLockResult::Read);
    const auto access = regbuilder::CompanyParameterAccess(*p);
    for (const auto& [key, value] : items) {
      // The two countries are kept under other keys in the record, so they go through the same
      // access object that Read uses.
      if (key == "P060" || key == "P061") access.set(key.c_str(), value);
      else ASSERT_TRUE(p->SetItemByKey(key, value)) << key << "=" << value;
    }
    ASSERT_TRUE(p->WriteRecord(true));
  }
  Items Read(std::initializer_list<const char*> keys) {
    auto p = params::TParam::Create();
    const auto access = regbuilder::CompanyParameterAccess(*p);
    Items out;
    for (const char* key : keys) out[key] = access.get(key);
    return out;
  }
  std::unique_ptr<samples::RunFixture> run_;
};

// The source of the record-sheet address: P001 fills p050, P012 p052, P011 p053, P046 p054, and
// P013 "60200" becomes "602 00" in p055.
const Items kAddress = {{"P001", "Zkušební firma s.r.o."}, {"P012", "Brno"}, {"P011", "Dlouhá"},
                        {"P046", "12/3"},                  {"P013", "60200"}};

TEST_F(JmhzCompanyParameters, CountryAndEmptyRecordSheetAddressAreCompleted) {
  struct Case {
    const char* name;
    Items before;
    Items after;
  };
  const Case cases[] = {
      {"empty items are filled, the postcode as NNN NN; what the user wrote stays",
       {{"P060", "   "}, {"P061", ""}, {"P303", "0"}, {"p050", "Stará s.r.o."}, {"p052", ""}, {"p053", ""},
        {"p054", ""}, {"p055", ""}},
       {{"P060", "CZ"},
        {"P061", "CZ"},
        {"p050", "Stará s.r.o."},
        {"p052", "Brno"},
        {"p053", "Dlouhá"},
        {"p054", "12/3"},
        {"p055", "602 00"}}},
      {"a set country and a filled address stay",
       {{"P060", "SK"}, {"P061", "AT"}, {"P303", "0"}, {"p050", "Jiná s.r.o."}, {"p052", "Ostrava"},
        {"p053", "Krátká"}, {"p054", "7"}, {"p055", "700 30"}},
       {{"P060", "SK"}, {"P061", "AT"}, {"p050", "Jiná s.r.o."}, {"p052", "Ostrava"}, {"p053", "Krátká"},
        {"p054", "7"}, {"p055", "700 30"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second case runs on the file the first one left, so both give a starting value to each
    // item they check. No key is in both maps, so insert drops nothing.
    Items before = kAddress;
    before.insert(c.before.begin(), c.before.end());
    Write(before);
    {
      // The inner scope ends this object before the file is read again.
      auto p = params::TParam::Create();
      CompleteJmhzCompanyParameters(*p);
    }
    for (const auto& [key, value] : c.after) EXPECT_EQ(Read({key.c_str()})[key], value) << key;
  }
}

TEST_F(JmhzCompanyParameters, ARecordLockedByAnotherUserIsNotWritten) {
  Items before = kAddress;
  before["P303"] = "0";
  before["P060"] = "";
  before["p052"] = "";
  Write(before);
  // The second object keeps the record locked during the call, so the ReadRecord in
  // CompleteJmhzCompanyParameters cannot get the lock and its changes must not reach the file.
  auto holder = params::TParam::Create();
  ASSERT_EQ(holder->ReadRecord(true), base::TReadLockResult::Read);
  {
    auto p = params::TParam::Create();
    CompleteJmhzCompanyParameters(*p);
  }
  holder->Unlock();
  const Items now = Read({"P060", "p052"});
  // Still empty, where a run with the lock would have written "CZ" here and "Brno" into p052.
  EXPECT_EQ(now.at("P060"), "");
  EXPECT_EQ(now.at("p052"), "");
}

}  // namespace
}  // namespace pel::filings::jmhzcreation
