#pragma once
// The anonymised copy of a company's data files: each file that the data-file
// registry marks as personal is copied record by record through the record
// anonymiser of its kind; the copy keeps the size, the order and every amount
// and code. The record anonymisers live with the units of their files; this
// unit holds the dispatch table and the anonymisers of the change log, the
// deductions and advances and the payee tables.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/start/DataFileNames.h"

namespace pel::base {
class TParamSpust_obj;
}

namespace pel::services {

// Changes one file record (a buffer of the file's record length) in place.
using RecordAnonymiser = void (*)(std::span<std::uint8_t> record);

// How a data file of the registry is anonymised.
struct AnonDispatch {
  enum Kind : std::uint8_t {
    Missing,    // no anonymiser in the suite: the file must not be copied
    Unchanged,  // a file without personal texts, copied as it is
    Records,    // every data record goes through `anonymiser`
  } kind = Missing;
  RecordAnonymiser anonymiser = nullptr;
  std::int32_t record_length = 0;  // what the anonymiser works on
};
// The dispatch row of a file by its display name ("Kmen", "Srážky" ...).
[[nodiscard]] AnonDispatch FindAnonDispatch(std::string_view display_name);

// Copies source to target through the file's record anonymiser. False when
// the target folder cannot be made, the file cannot be read or written, or the
// suite has no anonymiser for the file (then no target is written); each case
// has shown its message. `target_start` is the start parameters of the
// anonymised period: the stale instruction report of kind 48 is removed there.
[[nodiscard]] bool AnonymizujSoubor(const std::string& source, const std::string& target,
                                    const base::TObecSouborIndikRec& descriptor,
                                    const base::TParamSpust_obj* target_start);

// The record anonymisers of this unit.
void AnonymizeChangeLogRecord(std::span<std::uint8_t> record);  // MZ_ZMKMA.DTA, 101 bytes
void AnonymizeDeductionRecord(std::span<std::uint8_t> record);  // MZ_SRAZ/MZ_SRZA.DTA, 401 bytes
void AnonNotePlaceholder(std::span<std::uint8_t> record);       // PRIJNOVA/PRIJARCH.TAB, 401 bytes

}  // namespace pel::services
