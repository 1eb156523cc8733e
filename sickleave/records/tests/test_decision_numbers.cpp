#include <gtest/gtest.h>

#include "sickleave/records/DecisionNumbers.h"
#include "testsupport/fixtures/recording_dialog_host.h"

namespace pel::sickleave {
namespace {

std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(DecisionNumbers, OwnNumbersCarryEmployeeKindTimeAndSecondLetter) {
  struct Case {
    int kind, employee;
    bool flag;
    int second;
    const char* number;
  } cases[] = {
      {3, 42, false, 31, "000042$2603051407F"},
      {2, 42, true, 31, "000042*2603051407F"},
      {2, 42, false, 31, "000042#2603051407F"},
      {4, 7, false, 0, "000007@2603051407A"},
      {5, 123456, false, 53, "123456!2603051407J"},
      {5, 123456, false, 54, "123456!2603051407K"},
      {5, 1, false, 59, "000001!2603051407K"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MakeDecisionNumber(c.kind, c.employee, c.flag, at(2026, 3, 5, 14, 7, c.second)), c.number) << c.number;
}

TEST(DecisionNumbers, KindsWithoutOwnNumbersGiveNothingAfterAnInternalError) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* dialogs = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  for (int kind : {0, 1, 6}) {
    EXPECT_EQ(MakeDecisionNumber(kind, 42, false, at(2026, 3, 5, 14, 7, 31)), "") << kind;
  }
  EXPECT_TRUE(dialogs->saw("není určena pro TypDpn = 6...Dlouhodobé ošetřovné (DLO)"));
  EXPECT_EQ(dialogs->entries().size(), 3u);
}

TEST(DecisionNumbers, OwnNumbersAreToldFromTheAuthoritysByKindAndMark) {
  EXPECT_TRUE(IsDecisionNumberPlaceholder("000042*2603051407F"));
  EXPECT_TRUE(IsOwnCareDecisionNumber(2, "000042#2603051407F"));
  EXPECT_FALSE(IsOwnCareDecisionNumber(6, "000042#2603051407F"));
  EXPECT_FALSE(IsDecisionNumberPlaceholder("00004#"));  // six characters never are
}

}  // namespace
}  // namespace pel::sickleave

namespace pel::sickleave {
namespace {

TEST(DecisionNumbers, The2025CasesNumberSicknessAndLongTermCareToo) {
  const std::tm when = at(2026, 3, 5, 14, 7, 33);
  struct Case {
    int kind, employee, subtype;
    const char* number;
  } cases[] = {
      {0, 42, 0, "000042N2603051407F"},   {2, 42, 1, "000042*2603051407F"}, {2, 42, 0, "000042#2603051407F"},
      {6, 42, 0, "000042L2603051407F"},   {5, 42, 0, "000042!2603051407F"},
      {0, 1234567, 0, "123456N2603051407F"},  // a longer ID keeps its first six digits
  };
  for (const Case& c : cases) EXPECT_EQ(GenerateDecisionNumber(c.kind, c.employee, c.subtype, when), c.number);
  platform::ScopedDialogHost guard(std::make_unique<platform::RecordingDialogHost>());
  EXPECT_EQ(GenerateDecisionNumber(1, 42, 0, when), "");

  EXPECT_FALSE(DecisionNumberHasMarker("000042"));
  EXPECT_FALSE(DecisionNumberHasMarker("123456789"));
  EXPECT_TRUE(DecisionNumberHasMarker("000042N2603051407F"));
  EXPECT_TRUE(IsInternalOppDecision(5, "000042!2603051407F"));
  EXPECT_FALSE(IsInternalOppDecision(3, "000042!2603051407F"));
  EXPECT_TRUE(IsInternalDecisionNumber(4, "anything"));
  EXPECT_FALSE(IsInternalDecisionNumber(5, "000042$2603051407F"));
}

}  // namespace
}  // namespace pel::sickleave
