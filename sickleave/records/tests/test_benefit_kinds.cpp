#include <gtest/gtest.h>

#include "platform/dialogs/recording_dialog_host.h"
#include "sickleave/records/BenefitKinds.h"

namespace pel::sickleave {
namespace {

TEST(BenefitKinds, CodesListsAndTheFixedDecisionNumber) {
  const char* codes[] = {"NEM", "", "OSE", "PPM", "VPM", "OPP", "DLO", ""};
  for (int k = 0; k <= 7; ++k) EXPECT_EQ(BenefitKindCode(k), codes[k]) << k;
  EXPECT_EQ(BenefitKindCodeList().size(), 7u);
  EXPECT_EQ(CreationWayList()[3], "eDpn akt. ručního");
  EXPECT_TRUE(IsHandMadeCreationWay(4));
  EXPECT_FALSE(IsHandMadeCreationWay(2));
  EXPECT_EQ(DecisionNumberFixedForm(" 123 "), "000000000000000123");
  EXPECT_EQ(DecisionNumberFixedForm("12345678901234567890"), "123456789012345678");
}

TEST(BenefitKinds, TheStartMonthOfAnAttachment) {
  auto host = std::make_unique<platform::RecordingDialogHost>();
  platform::RecordingDialogHost* dialogs = host.get();
  platform::ScopedDialogHost guard(std::move(host));
  const core::TYPOBDOBI march{3, 2026};
  struct Case {
    core::TYPDATUM start;
    bool computed;
    bool ok;
    int delta;
    const char* message;
  } cases[] = {
      {core::PackDate(15, 3, 2026), false, true, 0, ""},
      {core::PackDate(28, 2, 2026), false, true, -1, ""},
      {core::PackDate(31, 1, 2026), true, false, 0, "starší nežli jeden měsíc"},
      {core::PackDate(1, 4, 2026), false, false, 0, "musí být MZDY ve stavu po výpočtu"},
      {core::PackDate(1, 4, 2026), true, true, 1, ""},
      {core::PackDate(1, 5, 2026), true, false, 0, "novější o více jak jeden měsíc"},
      {core::PackDate(31, 12, 2025), false, false, 0, "starší nežli jeden měsíc"},
  };
  for (const Case& c : cases) {
    std::int16_t delta = 9;
    EXPECT_EQ(CheckAttachmentStartMonth(c.start, c.computed, delta, march), c.ok) << c.message;
    EXPECT_EQ(delta, c.delta) << c.message;
    if (*c.message) {
      EXPECT_TRUE(dialogs->saw(c.message)) << c.message;
    }
  }
  const core::TYPOBDOBI january{1, 2026};
  std::int16_t delta = 0;
  EXPECT_TRUE(CheckAttachmentStartMonth(core::PackDate(31, 12, 2025), false, delta, january));
  EXPECT_EQ(delta, -1);  // across the turn of the year
}

}  // namespace
}  // namespace pel::sickleave
