#pragma once
// The monthly tax-bonus request printed on the tax administration's form:
// every printed value is a report parameter of a one-row report, laid over
// the scanned form page "5241_14.jpg". The company parameters "p063" and
// "p064" move the whole print, picture and values together, on the sheet.

#include <iosfwd>
#include <string>
#include <vector>

namespace pel::params {
class TParam;
}
namespace pel::printtemplates {
class TExtKovraSes;
}

namespace pel::filings::tax {

class Type_MesDanBon_obj;

inline constexpr const char* kBonusRequestReportTitle = "Žádost o poukázání částky daňového bonusu";

// The parameters 0..20 of the form from the request and the company
// parameters (the company's name and address empty without them).
[[nodiscard]] std::vector<std::string> BonusRequestReportParameters(const Type_MesDanBon_obj& bonus,
                                                                    params::TParam* company);

// Builds and shows the printed form of the request; exceptions pass to the
// caller, who calls FreeBonusRequestReport in every case.
void RunBonusRequestReport(const Type_MesDanBon_obj& bonus);
void FreeBonusRequestReport();

// The print template of the form.
void BuildZadBLayout(std::ostream& out);

}  // namespace pel::filings::tax
