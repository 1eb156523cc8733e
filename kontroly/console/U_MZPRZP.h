#pragma once
// The company parameter record of a run of the computation console (PR).
//
// The record (MZ_PARAM.DTA, the first 3000 bytes, no label) is read and
// written byte for byte as the payroll program stores it: the file layout
// is the one table of params/company (the field constants of
// ParamFileLayout.h), read and written through the accessors of the stored
// record (StoredParamRecord.h), so there is no second table of offsets and
// no second set of accessors.  The console reads the file through the
// parameter stream of that unit without its conversions, since a run must
// give back what it did not touch exactly as it was.

#include <string>

#include "params/company/ParamFileLayout.h"
#include "params/company/StoredParamRecord.h"

namespace pel::kontroly {

namespace mzparam = pel::params::mzparam;

struct TMwSoub;

// VETAPARAMETRU: the console's name of the stored parameter record, not a
// type of its own; its fields are read and written through the record's
// accessors, pr.u8(mzparam::MESZPRAC), pr.set_u8(mzparam::RUNWIN, 1).
using TVetaParametru = params::StoredParamRecord;

// The parameter file of the run's period.
[[nodiscard]] std::string ParamFilePath(const TMwSoub& folders);

// PRECTIPARAM: reads the record into pr.  A missing file stops the run after
// the message "Nejsou založeny parametry v úloze MZDY !!! " (TGorvaxHalt with
// 252: nothing was done, which must never read as success); a file shorter
// than the record is TGorvaxFileError.  Switches the stored-text scrambling
// on and repairs SITOVYDISK (the byte 0 -> blank) and KOPIEZJEDNOTKY (anything but
// A, B, a, b -> "a"); the repairs reach the file with the next write.
void PRECTIPARAM(const TMwSoub& folders, TVetaParametru& pr);
// The check of the parameter file's existence alone (what an action that
// reads nothing else of the record needs).
void PRECTIPARAM(const TMwSoub& folders);

// ZAPISPARAMETRY: the 3000 bytes at offset 0 of the file (created when
// missing); bytes beyond the record stay.  A failed write is
// TGorvaxFileError.
void ZAPISPARAMETRY(const TMwSoub& folders, const TVetaParametru& pr);

// VETA_PARAMETRU_VYPLNENA: false, after one message, when the period
// ("Nevyplněné parametry - obdobi zpracovani - STOP !!!") or the company name
// (exactly 50 blanks: "Nevyplněné parametry - nazev organizace - STOP !!!")
// is missing.
[[nodiscard]] bool VETA_PARAMETRU_VYPLNENA(const TVetaParametru& pr);

}  // namespace pel::kontroly
