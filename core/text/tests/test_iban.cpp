// The IBAN's check digits by ISO 7064 mod 97-10.
#include "core/text/iban.h"

#include <gtest/gtest.h>

namespace pel::core {
namespace {

TEST(BankAccounts, IbanCheckDigits) {
  const struct {
    const char* iban;
    bool valid;
  } cases[] = {
      {"CZ6508000000192000145399", true},   {"CZ65 0800 0000 1920 0014 5399", true},
      {"cz6508000000192000145399", true},   {"CZ6508000000192000145398", false},  // one digit off
      {"CZ5608000000192000145399", false},  // the check digits swapped
      {"DE89370400440532013000", true},     {"GB82WEST12345698765432", true},
      {"CZ65", false},                      {"6508000000192000145399CZ", false},
      {"CZ65080000001920001453-9", false},  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidIban(c.iban), c.valid) << c.iban;
}

}  // namespace
}  // namespace pel::core
