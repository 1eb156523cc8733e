#include <gtest/gtest.h>

#include "sickleave/records/BenefitKinds.h"
#include "testsupport/fixtures/recording_dialog_host.h"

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

namespace pel::sickleave {
namespace {

// A case's TypOstPn and the last letter of its decision number both name a
// benefit kind; they must agree.
TEST(BenefitKinds, TypOstPnAndTheDecisionNumberMustNameOneBenefit) {
  struct Case {
    int typ;
    const char* number;
    bool ok;
    int kind;
    const char* message;
  } cases[] = {
      {4, "000042$2603051407n", true, 2, ""},
      {9, "12L", true, 6, ""},
      {1, "12M", true, 3, ""},
      {2, "12t", true, 5, ""},
      {6, "12L", true, 6, ""},  // names none: the letter decides
      {10, "12M", true, 3, ""},
      {1, "000042$2603051407n",
       false, -1, "Číslo rozhodnutí neodpovídá proměnné \"TypOstPn\": OSE (OČR) vs. PPM...Peněžitá pomoc v mateřství"},
      {5, "12T", false, -1, "Číslo rozhodnutí neodpovídá proměnné \"TypOstPn\": OPP (otcovská)  vs. OSE...Ošetřovné"},
      {0, "12N", false, -1, "Proměnná \"TypOstPn\" není nastavena: 0"},
      {11, "12N", false, -1, "Proměnná \"TypOstPn\" mimo rozsah: 11"},
      {-1, "12N", false, -1, "Proměnná \"TypOstPn\" mimo rozsah: -1"},
      {4, "", false, -1, "Číslo rozhodnutí není vyplněno"},
      {6, "12Z", false, -1, "Číslo rozhodnutí není ve tvaru pro služby DZNP: 12Z"},
      {4, "1234", false, -1, "Číslo rozhodnutí není ve tvaru pro služby DZNP: 1234"},
  };
  for (const Case& c : cases) {
    int kind = 99;
    std::string message;
    EXPECT_EQ(CheckTypOstPn(c.typ, c.number, kind, message), c.ok) << c.typ << " " << c.number;
    EXPECT_EQ(kind, c.kind) << c.typ << " " << c.number;
    EXPECT_EQ(message, c.message) << c.typ << " " << c.number;
  }
  EXPECT_EQ(CareBenefitKindText("12z"), "OSE (OČR)");  // the texts know "Z", the check does not
  EXPECT_EQ(CareBenefitKindCode("12Z"), "OSE");
  EXPECT_EQ(CareBenefitKindText("123"), "");
}

TEST(BenefitKinds, TheFirstFreeHospitalisation) {
  const core::TYPDATUM a = core::PackDate(1, 3, 2026);
  const core::TYPDATUM b = core::PackDate(5, 3, 2026);
  const core::TYPDATUM none{};
  int index = -1;
  EXPECT_TRUE(FindFreeHospitalisationSlot({{{a, b}, {a, none}, {none, none}, {none, none}, {none, none}}}, index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(FindFreeHospitalisationSlot({{{none, b}, {a, b}, {a, b}, {a, b}, {a, b}}}, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(FindFreeHospitalisationSlot({{{a, b}, {a, b}, {a, b}, {a, b}, {a, b}}}, index));
  EXPECT_EQ(index, 0);
}

}  // namespace
}  // namespace pel::sickleave
