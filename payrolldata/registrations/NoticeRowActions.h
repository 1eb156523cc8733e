#pragma once
// What the list screen of the older registration notices does to the notice
// of its current row: mark it cancelled (or toggle the mark) and store a new
// variable symbol. The row is given by its key, personal number x 100 + kind
// code (the columns SP001 and SP2MR), and the notice is written in its place
// through the list's file, opened for writing only for the write.

#include <cstdint>
#include <string_view>

#include "payrolldata/registrations/Notices2026.h"
#include "payrolldata/registrations/OlderNotices.h"

namespace pel::payrolldata {

// The notice of a row key; nullptr when none matches or the kind code is
// not below 255.
[[nodiscard]] Type_SocPO_obj* RegistrationNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key);

// Every notice of the row key takes the change (two notices of one
// employee and kind go together, as the list screen shows them under one
// key): 2 toggles the cancel mark of the first and gives the others the
// same, 0 and 1 set it. True when the notices were written; a file another user holds says "S daty se již pracuje nebo jiná
// chyba" and writes nothing; no notice or a failed write answers false.
[[nodiscard]] bool SetRegistrationNoticeCancelled(TExtObjectListSocPO& list, std::int64_t row_key,
                                                  std::uint8_t value);
// Stores the text, cut to 10 characters, as the notice's variable symbol.
[[nodiscard]] bool SetRegistrationNoticeSymbol(TExtObjectListSocPO& list, std::int64_t row_key,
                                               std::string_view utf8);

// ---- the notices of the 2026 layout ------------------------------------------------

// The row key of a notice: personal number x 100 + kind code.
[[nodiscard]] std::int64_t NoticeRecordKey(const TSocPO26Rec& record);

// The first notice of a row key; nullptr when none matches.
[[nodiscard]] Type_SocPO26_obj* RegistrationNoticeOfRow(TExtObjectListSocPO26& list, std::int64_t row_key);

inline constexpr const char* kNoticeChangedByAnother =
    "Oznámení mezitím změnil jiný uživatel, změna nebyla uložena. Oznámení je načteno znovu, proveďte změnu znovu.";

// Whether the file still holds the notice as it was read (an exit date
// after the processed month, which the list of the month's entries blanks
// on loading, counts as read); `fresh` gets what the file holds. The caller
// holds the file for writing, so nobody writes between the check and its
// own write.
[[nodiscard]] bool NoticeUnchangedInFile(TSocPO26Stream& stream, const TSocPO26Rec& as_read, TSocPO26Rec& fresh);

// Writes the edited notice when the file still holds it as `as_read`; when
// another user changed it meanwhile, says kNoticeChangedByAnother, gives
// the notice the file's record and writes nothing. A file another user
// holds says "S daty se již pracuje nebo jiná chyba".
[[nodiscard]] bool SaveRegistrationNotice(TExtObjectListSocPO26& list, Type_SocPO26_obj& notice,
                                          const TSocPO26Rec& as_read);

// Every notice of the row key takes the change: two notices of one employee
// and kind go together, as the screen shows them under one key. Value 2
// toggles the mark of the first and gives the others the same; 0 and 1 are
// stored. True when the notices were written; a file another user holds
// says "S daty se již pracuje nebo jiná chyba" and writes nothing, and a
// notice another user changed since the list read it says
// kNoticeChangedByAnother, is read again and nothing is written.
[[nodiscard]] bool SetRegistrationMark(TExtObjectListSocPO26& list, std::int64_t row_key, std::uint8_t value);
// Stores the text, cut to 10 characters, as the notices' new variable symbol.
[[nodiscard]] bool SetRegistrationNewVariableSymbol(TExtObjectListSocPO26& list, std::int64_t row_key,
                                                    std::string_view utf8);

inline constexpr const char* kVariableSymbolTooLong =
    "Chyba nový variabilní symbol nesmí být delší než 10 znaků, opravte si. ";
inline constexpr const char* kVariableSymbolNotNumber = "Chyba nový variabilní symbol musí být číslo, opravte si. ";

// The check of a new variable symbol as the user typed it: trimmed, at most
// 10 characters, a whole number in the 32-bit range other than -1. Answers
// the warning to show, or nullptr with the trimmed symbol in accepted.
[[nodiscard]] const char* CheckNewVariableSymbol(std::string_view entry, std::string& accepted);

}  // namespace pel::payrolldata
