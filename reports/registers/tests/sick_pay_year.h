#pragma once
// The year's sick pay compensation file of the first period, as the
// payroll program leaves it, for the register tests that run a report by
// its number.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/sickpay/U_NahrPN.h"

namespace pel::reports::registers_tests {

struct SickPayPaid {
  int month = 0;
  int paid = 0;
};

// MZ_PNROK.DTA with one record a month for the employee: the absence code,
// the compensation paid in full. Call under ASSERT_NO_FATAL_FAILURE.
inline void WriteSickPayYear(std::int32_t employee, std::uint8_t absence_code,
                             std::initializer_list<SickPayPaid> months) {
  auto s = payrolldata::TNahrPNstream::CreateForUpdate(base::StartParams().GetPeriodDataDir(0) + "MZ_PNROK.DTA", 1);
  ASSERT_TRUE(s->WriteFileLabel('P', false));
  int n = 1;
  for (const auto& [month, paid] : months) {
    payrolldata::TVetaNahradPriPN f;
    f.set(payrolldata::nahpn::MESIC, static_cast<std::uint8_t>(month));
    f.set(payrolldata::nahpn::ID_ZAM, employee);
    f.set(payrolldata::nahpn::KODODCH, absence_code);
    f.set(payrolldata::nahpn::NAHRADAVYPLAC, paid);
    f.set(payrolldata::nahpn::NAHRADACELK, paid);
    f.set(payrolldata::nahpn::KODM, 'V');
    ASSERT_TRUE(s->WriteRawRecord(f.Bytes(), n++));
  }
}

}  // namespace pel::reports::registers_tests
