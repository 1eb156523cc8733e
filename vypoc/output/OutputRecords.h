#pragma once
// The records that the computation run writes into the month's output files
// and that the payroll program reads back: instructions (MZ_INSTR.DTA),
// sick-pay compensations (MZ_NAHPN.DTA), deduction print lines
// (MZ_SRAZ.DTA), the agreement incomes of a separate run (MZ_VZDPP.DTA) and
// the attendance record (MZ_DOCH.DTA).  None of these files has a label
// record.  Each record is its stored bytes, so a record read and written
// back is the same bytes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/S_DATE.h"
#include "core/text/S_NUM.h"
#include "platform/bytes/record.h"
#include "payrolldata/layouts/PeriodLayouts.h"
#include "records/instr/AccountantInstructions.h"
#include "records/layouts/doch.h"
#include "records/layouts/instr.h"
#include "records/layouts/vzdpp.h"

namespace pel::vypoc {

// Stored bytes of one output record: the one record template. The fields
// are the typed constants of each kind's layout text
// (records/definitions/layouts/): rec.i32(vzdpp::IDZAMHPP),
// rec.set(doch::ODCHYLKA_KOD, day, slot, code); an index outside its
// array throws core::RangeError and leaves the bytes as they were.
template <std::size_t N>
using TOutputRecord = platform::ByteRecord<N, core::RecordRange>;

// The fields of the instruction record live beside its reader.
namespace instr = records::instr;

// TVETAMZINSTR (3001 bytes): texts are stored scrambled and the name key
// is copied as it stands in the master record, so all its texts are kept
// as stored bytes.
class TVetaMzInstr : public TOutputRecord<instr::kSize> {};
static_assert(sizeof(TVetaMzInstr) == records::kInstrRecordSize);

// The sick-pay compensation (79 bytes) and the deduction line (401 bytes)
// are read back by the payroll program: their one layout is the period
// files' (payrolldata/layouts).
using payrolldata::TVetaNahradPriPN;
using payrolldata::TVetaSrazekProTisk;

// VETAVZDOHODKRATKODOBEZAM (61 bytes).
class TVetaVzDohod : public TOutputRecord<vzdpp::kSize> {};

// VETADOCHAZKY (756 bytes): the employee's attendance of the month.
class TVetaDochazky : public TOutputRecord<doch::kSize> {};

// Record lengths of the output files.
inline constexpr std::int32_t kDelkaVystu = 6;   // MZ_VYSTU.DTA
inline constexpr std::int32_t kDelkaDoch = static_cast<std::int32_t>(doch::kSize);  // MZ_DOCH.DTA
inline constexpr std::int32_t kDelkaInstr = static_cast<std::int32_t>(instr::kSize);
inline constexpr std::int32_t kDelkaNahpn = 79;
inline constexpr std::int32_t kDelkaSraz = 401;
inline constexpr std::int32_t kDelkaVzdpp = static_cast<std::int32_t>(vzdpp::kSize);
inline constexpr std::int32_t kDelkaChyby = 89;

}  // namespace pel::vypoc
