// Several programs keeping their company parameter object for their whole
// run while each changes a value under the record lock: every change stays.
#include <gtest/gtest.h>

#include <memory>

#include "params/company/tests/param_fixture.h"
#include "platform/bytes/record.h"
#include "records/layouts/param.h"
#include "testsupport/fixtures/concurrent_rounds.h"

namespace pel::params::testing {
namespace {

TEST_F(ParamTest, ManyUsersChangingTheParametersUnderTheLockLoseNothing) {
  constexpr int kProcesses = 4;
  constexpr int kRounds = 200;
  const int failed = testsupport::RunConcurrentIncrements(kProcesses, kRounds, [&](int) {
    auto p = std::make_shared<std::unique_ptr<TParam>>();
    return testsupport::ConcurrentWorker{
        [p, this] { *p = TParam::Create(path_); },
        [p] {
          TParam& params = **p;
          if (params.ReadRecord(true) != base::TReadLockResult::Read) return false;
          SetMemU16(params.RecordBuffer(), item::P017,
                    static_cast<std::uint16_t>(MemU16(params.RecordBuffer(), item::P017) + 1));
          return params.WriteRecord(true);
        }};
  });
  EXPECT_EQ(failed, 0);
  // ZAKONUVAZ, the field of P017, at offset 632 of MZ_PARAM.DTA.
  const auto bytes = read_bytes(path_);
  const int stored = ::platform::ConstByteView(std::span<const std::uint8_t>(bytes)).i16(param::ZAKONUVAZ);
  const int lost = kProcesses * kRounds - stored;
  EXPECT_EQ(lost, 0) << lost << " of " << kProcesses * kRounds << " changes lost";
}

}  // namespace
}  // namespace pel::params::testing
