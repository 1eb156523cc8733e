#pragma once
// Small services around the employee master file and the archives of the
// personnel and payroll modules: the checks of the master file's length and
// label, its re-labelling, the missing companion file, the retirement of the
// module archives, the annual holiday by category and two row filters.

#include <cstdint>
#include <string>

#include "master/kmen/KmenRecord.h"
#include "payrolldata/rows/DeductionRowRecords.h"

namespace pel::payrolldata {

class Type_SlevaDeti_obj;

// Deletes the personnel archive "PERS.ZIP" after a changed file could not be
// added to it (the archive no longer matches the data). True when it is
// gone; otherwise the user is told and the result is false.
bool DiscardPersonnelZip();
// Adds the file to the personnel archive when the personnel folder holds
// one; an archive the file cannot be added to is discarded. True when the
// archive is up to date or there is none.
bool UpdatePersonnelZip(const std::string& path);

// The module archives "PEARCH.ZIP" and "MZARCH.ZIP". With delete_only the
// archive is deleted (true even when it could not be, after the message);
// otherwise it is moved to "PEARCH_.ZIP"/"MZARCH_.ZIP", false after the
// message when the old copy cannot be deleted or the archive not moved.
bool RetirePersonnelArchiveZip(bool delete_only);
bool RetirePayrollArchiveZip(bool delete_only);

// The annual holiday entitlement (tenths of a day) of the record's holiday
// category: 0 20 days, 1 40, 2 the company's "P321", 3 and 8 30, 4 none,
// 6 and 7 25; other categories keep the stored value rounded to a tenth.
// core::RangeError when the result does not fit the field.
void SetAnnualHolidayByCategory(master::FieldBytes record);

// The master file of the current period. A missing file passes; an empty
// one is deleted and passes.
// The file's length is a whole number of records (else the file's message).
[[nodiscard]] bool CheckMasterFileLength();
// The label matches the company's period (the file's own messages).
[[nodiscard]] bool CheckMasterFileLabel();
// Stamps the company's plant number and the record length into the label
// under the label lock; the label's period stays. False when another user
// holds the label ("Nelze "zamknout"") or the file is not whole.
[[nodiscard]] bool RelabelMasterFile();

}  // namespace pel::payrolldata
