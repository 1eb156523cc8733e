#pragma once
// The master record of an ended employment turned into the starting record
// of a new employment of the same person: the ended relation becomes the
// previous one, and the relation's own dates, status, pay, the year's
// running figures and the rows that belonged to the old relation are
// cleared. Used when an ended employment is restored from the employee list
// and when a person is taken back from the archive.
#include <cstdint>
#include <optional>

#include "master/kmen/KmenRecord.h"
#include "payrolldata/holiday/HolidayEntitlement.h"

namespace pel::params {
class TParam;
}

namespace pel::editors::master {

// The company facts the reset takes.
struct TRenewalCompany {
  std::int16_t weekly_hours = 0;  // P017, as the record keeps weekly hours
  int variant_code = 0;           // P018
  int deduction_variant = 0;      // P125
  int month = 1;                  // the processing period
  int year = 2026;
  // Unset: the holiday entitlement is left as it is (no company values).
  std::optional<payrolldata::THolidayCompany> holiday;
};

[[nodiscard]] TRenewalCompany RenewalCompanyOf(params::TParam& param);

// The ended relation of `from` (the relation's kind and special kind, entry,
// start and actual end) as the previous employment of `to`; the two may be
// one record.
void TakeEndedRelationAsPrevious(const pel::master::FieldBytes& from, pel::master::FieldBytes& to);

// Changes the record in place; `archive`: a person taken back from the
// archive. Work status 0 afterwards, until the caller sets it.
void ResetForRenewedEmployment(pel::master::KmenImage& image, bool archive, const TRenewalCompany& company);

}  // namespace pel::editors::master
