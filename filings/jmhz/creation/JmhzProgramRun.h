#pragma once
// The creation as the table menu runs it in the payroll program: the
// period's files, company parameters, premium statement, GUID register and
// computed employees gathered into the creation's inputs, all under the
// JMHZ lock.

#include <cstdint>

namespace pel::filings::jmhzcreation {

struct JmhzProtocol;
}
namespace pel::params {
class TParam;
}
namespace pel::filings::jmhzcreation {

// The company data the filing's employer part needs, completed in the
// parameter record under its lock: an empty country of P060 and P061
// becomes "CZ", and the empty items of the record sheets' address (p050,
// p052 to p055) are taken from the company's own address, the postcode as
// "NNN NN". Nothing is written when nothing changed or the record could
// not be locked.
void CompleteJmhzCompanyParameters(params::TParam& p);

// The protocol window "Protokol tvorby JMHZ", shown when it holds errors
// or warnings.
void ShowJmhzCreationProtocol(const JmhzProtocol& protocol);

// True when the report may be shown (built, or kept at the user's wish).
// Takes the JMHZ lock for the run unless this program holds it already.
bool RunJmhzCreation(std::uint8_t state = 0);

}  // namespace pel::filings::jmhzcreation
