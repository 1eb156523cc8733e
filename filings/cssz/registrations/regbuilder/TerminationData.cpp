/*
 * Turns the number of an end reason into the two codes a notice carries, and asks the
 * insurance-period computations for severance, average earnings and pension periods with the
 * registration protocol as the place for remarks. The code lookups are pure; the rest work on the
 * employee passed in. The run has to create the protocol before it collects periods, or the
 * closing empty line is not added.
 */
#include "filings/cssz/registrations/regbuilder/TerminationData.h"

#include "reports/insuranceperiods/WarningProtocols.h"
#include "master/kmen/Type_Kmen_obj.h"

namespace pel::filings::regbuilder {

namespace ip = reports::insuranceperiods;

std::uint8_t EndReasonToCsszCode(int r) {
  switch (r) {
    case 0: case 12: case 14: case 18: return 0;
    case 1: case 2: return 2;
    case 3: case 5: return 4;
    case 4: return 13;
    case 7: return 6;
    case 8: case 9: return 7;
    case 10: return 11;
    case 11: return 3;
    case 13: case 21: return 12;
    case 15: case 16: case 24: case 25: case 26: case 27: case 28: case 29: return 15;
    case 19: return 14;
    case 20: return 10;
    case 23: return 9;
    case 31: return 8;
    // The range test comes first: 34 or -1 gives 0, while 17 or 33 inside the range gives 5.
    default: return r >= 34 || r < 0 ? 0 : 5;  // 6, 17, 22, 30, 32, 33
  }
}

const char* EndReasonToEarlyTermCode(int r) {
  if (r <= 0 || r >= 34) return "0";
  switch (r) {
    case 5: case 6: case 17: case 22: case 32: case 33: return "1";
    case 10: case 30: return "2";
    default: return "3";
  }
}

void AddRegistrationWarning(std::uint8_t kind, std::string_view text) {
  ip::AddWarningLine(false, false, false, kind, text, kRegistrationProtocol);
}

SeveranceResult ComputeSeveranceMultiple(master::Type_Kmen_obj& employee, core::TYPDATUM entry) {
  std::uint8_t paid = 0, kind = 0;
  std::uint16_t multiple = 0;
  ip::SeveranceOfEmployee(employee, entry, paid, kind, multiple);
  return {paid != 0, multiple, kind};
}

std::int32_t ReportAverageNetEarnings(master::Type_Kmen_obj& employee, bool month13) {
  // A registration routes its remarks to its own protocol only.
  return ip::AverageNetEarningsChecked(employee, true, kRegistrationProtocol, month13);
}

PensionPeriods CollectPensionPeriods(master::Type_Kmen_obj& employee) {
  PensionPeriods out;
  const core::TExtInfotext* protocol = ip::WarningProtocol(kRegistrationProtocol);
  // The count before the call marks where this employee's lines begin, so an earlier employee's
  // line cannot cause an empty line here.
  const int before = protocol != nullptr ? protocol->Count() : 0;
  ip::BuildInsurancePeriods(employee, 0, out.entry, kRegistrationProtocol, &out.rows, nullptr);
  if (protocol == nullptr) return out;
  // The employee's lines about missing rows or periods end with an empty
  // line; the warnings of an employee not insured as an employment do not.
  for (int i = before; i < protocol->Count(); ++i) {
    if (protocol->GetStoredLine(i).Text.starts_with("Zaměstnanec ")) {
      AddRegistrationWarning(core::kLineWarning, "");
      // One empty line closes the whole group, however many lines matched.
      break;
    }
  }
  return out;
}

}  // namespace pel::filings::regbuilder
