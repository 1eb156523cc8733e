#pragma once
// What the list screen of the older registration notices does to the notice
// of its current row: mark it cancelled (or toggle the mark) and store a new
// variable symbol. The row is given by its key, personal number x 100 + kind
// code (the columns SP001 and SP2MR), and the notice is written in its place
// through the list's file, opened for writing only for the write.

#include <cstdint>
#include <string_view>

#include "payrolldata/registrations/U_SocPOOld.h"

namespace pel::payrolldata {

// The notice of a row key; nullptr when none matches or the kind code is
// not below 255.
[[nodiscard]] Type_SocPO_obj* RegistrationNoticeOfRow(TExtObjectListSocPO& list, std::int64_t row_key);

// 2 toggles the cancel mark, 0 and 1 set it. True when the notice was
// written; a file another user holds says "S daty se již pracuje nebo jiná
// chyba" and writes nothing; no notice or a failed write answers false.
[[nodiscard]] bool SetRegistrationNoticeCancelled(TExtObjectListSocPO& list, std::int64_t row_key,
                                                  std::uint8_t value);
// Stores the text, cut to 10 characters, as the notice's variable symbol.
[[nodiscard]] bool SetRegistrationNoticeSymbol(TExtObjectListSocPO& list, std::int64_t row_key,
                                               std::string_view utf8);

}  // namespace pel::payrolldata
