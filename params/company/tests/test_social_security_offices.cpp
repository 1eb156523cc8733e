// Office names by number (built in unless another table is installed) and
// the texts of the registration change kinds.
#include "params/company/social_security_offices.h"

#include <gtest/gtest.h>

#include "params/company/param_services.h"

namespace pel::params {
namespace {

TEST(SocialSecurityOffices, NamesByNumber) {
  const std::pair<int, const char*> cases[] = {
      {111, "Praha 1"}, {110, "Praha 10"}, {123, "Praha 23 - Jižní Město"}, {784, "Žďár nad Sázavou"},
      {894, "Vsetín"},  {0, ""},           {120, ""},                       {999, ""},
      {-111, ""},
  };
  for (const auto& [number, name] : cases) {
    EXPECT_EQ(SocialSecurityOfficeName(number), name) << number;
    EXPECT_EQ(SocialSecurityOfficeNameByNumber(number), std::optional<std::string>(name)) << number;
  }
  // An installed table takes over, and resetting brings the built-in one back.
  SetSocialSecurityOfficeTable([](int) { return std::string("Jinde"); });
  EXPECT_EQ(SocialSecurityOfficeNameByNumber(111), "Jinde");
  ResetParamServices();
  EXPECT_EQ(SocialSecurityOfficeNameByNumber(111), "Praha 1");
}

TEST(SocialSecurityOffices, ChangeKindTexts) {
  const std::pair<int, const char*> cases[] = {
      {1, "Jméno"},      {10, "Adresa"},         {11, "Jm,Adr"}, {100, "AdrČR"}, {101, "Jm,AdrČR"},
      {111, "Jm,Adr,AdrČR"}, {0, ""},           {110, ""},      {255, ""},
  };
  for (const auto& [kind, text] : cases)
    EXPECT_EQ(RegistrationChangeKindText(static_cast<std::uint8_t>(kind)), text) << kind;
}

}  // namespace
}  // namespace pel::params
