#pragma once
// Anonymisation of a stored master record for an anonymised copy of a
// company's data: personal texts become numbered placeholders, birth numbers
// get new check suffixes, addresses fixed sample values; amounts, dates and
// codes stay.

#include "core/anonym/anon_placeholders.h"
#include "master/kmen/KmenRecord.h"

namespace pel::master {

// Anonymises the record in its stored form, in place. The employee's number
// (the ID of the main employment for a concurrent one, else his own ID) names
// every placeholder; the maps carry the run's state: the employee's number
// under his ID, his new birth number under that number, the birth numbers
// given so far and the children's new numbers under their old ones. A record
// with neither ID is left as it is.
void AnonymiseMasterRecord(StoredKmenRecord& record, core::AnonReplacementMaps& maps);
// The same with the maps of the running anonymisation; without a run the
// record is anonymised with maps of its own.
void AnonymiseMasterRecord(StoredKmenRecord& record);

}  // namespace pel::master
