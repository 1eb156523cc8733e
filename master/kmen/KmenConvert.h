#pragma once
// The master record between its stored form and its working form. Stored:
// personal texts in Kamenický, personal texts and identifiers scrambled,
// texts padded with spaces to their width. Working: Windows-1250, plain,
// no trailing spaces. Both directions also repair codes that older versions
// or hand edits left out of range, keep a few derived fields in step and
// clear the retired and reserved areas.

#include <optional>
#include <string>
#include <string_view>

#include "master/kmen/KmenRecord.h"
#include "master/kmen/MasterParams.h"

namespace pel::master {

// The read conversion, in place on a copy of the stored image (companion
// included when present). label_month: the month of the file's label, or
// -1 when the caller has none.
void ConvertMasterRecordFromFile(KmenImage& image, int label_month);
// Whether the conversion clears the companion's reserve or finds it cleared
// already (by TKmenStream::ReadRawRecords, which zeroes it as it fills the
// companion: a companion beyond the companion file is zeroed once, not twice).
enum class CompanionReserve { Clear, ClearedByRead };
// The same with the company's parameters given (CurrentMasterParams()), for
// a caller that converts many records under the same parameters.
void ConvertMasterRecordFromFile(KmenImage& image, int label_month,
                                 const std::optional<MasterParamValues>& params,
                                 CompanionReserve reserve = CompanionReserve::Clear);
// The write conversion, in place on a copy of the working image.
void ConvertMasterRecordToFile(KmenImage& image);
// The same with the company's parameters given, for a whole-file save.
void ConvertMasterRecordToFile(KmenImage& image, const std::optional<MasterParamValues>& params);

// A personal text in Kamenický (a name, a title) as the read conversion
// makes it of its stored bytes (those after the length byte): its trailing
// blanks dropped, unscrambled at the places it had, in Windows-1250. For a
// caller that reads a few fields of many stored records without
// converting them whole.
[[nodiscard]] std::string PersonalTextFromFile(std::string_view stored);

void ClearObsoleteMasterFields(KmenImage& image);
void ClearMasterReserve(KmenImage& image);
// The companion's part of it: the bytes from 568 to its FPOS.
void ClearCompanionReserve(Kmen2Record& companion);
// Every byte of the companion zero, as a companion beyond the companion file
// reads; the reserve as ClearCompanionReserve leaves it.
void ZeroCompanion(Kmen2Record& companion);

// Write conversion into a scratch image, then read conversion (no label
// month) back: any image comes out exactly as if stored and read back.
void NormaliseMasterRecord(KmenImage& image);

// The date of birth that the first six digits of a birth number give; the
// empty date when they are not six digits of a real date.
[[nodiscard]] core::TYPDATUM BirthNumberToDate(std::string_view first_part);

}  // namespace pel::master
