#pragma once
// The field checks of the editors: keystroke filters, allowed characters,
// the blank check, yes/no fields, date texts, values unique in a list or
// present in it, and whole or half days. A check that reports does so
// through ReportCheckError under "Chyba" with the field's label; it returns
// true when the value passes (ReportIfBlank: true when the field is blank).

#include <string>
#include <string_view>
#include <vector>

#include "core/inform/F_Inform.h"

namespace pel::core {

[[nodiscard]] bool IsDigitChar(char32_t c, bool allow_full_stop);
[[nodiscard]] bool IsNameChar(char32_t c);
// Keystroke filters: a key that is not accepted becomes the zero character.
void RejectKeyNotInClass(char32_t& key, bool allow_full_stop);

[[nodiscard]] bool ReportIfBlank(std::string_view text, const std::string& label,
                                 TRecHlasErr& rec);
[[nodiscard]] bool ValidateAllowedChars(std::string_view text, bool required,
                                        bool allow_full_stop, const std::string& label,
                                        TRecHlasErr& rec);
[[nodiscard]] bool ValidateNameText(std::string_view text, bool required,
                                    const std::string& label, TRecHlasErr& rec);
// Reports nothing: a failure's text goes to message.
[[nodiscard]] bool ValidateANText(std::string_view text, bool required, bool& value,
                                  std::string& message);
// D.M.RRRR or DD.MM.RRRR; on success the text becomes DD.MM.RRRR.
[[nodiscard]] bool ValidateDateText(std::string& text, bool allow_empty_date,
                                    const std::string& label, TRecHlasErr& rec);
// Pads the value and the list's items (in place) with "0" to the width and
// looks the value up; index is the position found or -1.
[[nodiscard]] bool FindInPaddedList(std::string_view value, std::vector<std::string>& list,
                                    int width, bool report_duplicate, int& index,
                                    const std::string& label, TRecHlasErr& rec);
[[nodiscard]] bool IsUniqueInList(std::string_view value, std::vector<std::string>& list,
                                  int width, const std::string& label, TRecHlasErr& rec);
[[nodiscard]] bool ReportDuplicateValues(const std::vector<std::string>& list, int width,
                                         const std::string& label, int& first_index,
                                         TRecHlasErr& rec);
[[nodiscard]] bool ValidateWholeOrHalfDays(const std::string& label, std::int32_t error_code,
                                           TRecHlasErr& rec, double value);

}  // namespace pel::core
