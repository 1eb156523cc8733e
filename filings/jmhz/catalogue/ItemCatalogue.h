#pragma once
// The item catalogues of the JMHZ and registration filing editors and
// writers: the JMHZ person-form and employer items, the obligation of each
// item number by person-form kind, the months an item is reported in, and
// the registration items with their marks per action column.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "filings/jmhz/catalogue/CatalogueData.h"

namespace pel::filings::jmhz {

// ---- JMHZ ----------------------------------------------------------------------

// The person-form items (positions 0 .. 718) and the items of the
// submission header, summary and PVPOJ part (0 .. 45), in display order.
[[nodiscard]] std::span<const TUdajeHlaseniMPSV> JmhzPersonItems();
[[nodiscard]] std::span<const TUdajeHlaseniMPSV> JmhzEmployerItems();
// The definition given for a code no row has: item code "99".
[[nodiscard]] const TUdajeHlaseniMPSV& DefaultJmhzItem();
// What the JMHZ writer says when a look-up gives the default definition;
// the code follows it.
inline constexpr const char* kJmhzLookupErrorText = "Interní chyba vyhledávání TUdajeHlaseniMPSV : ";

// The editor kind of a definition's data type ("číselník" 3, "příznak" 4 ...)
// and its help text: the pieces without the spaces at their ends, joined
// without a separator.
[[nodiscard]] int JmhzItemKind(const TUdajeHlaseniMPSV& item);
[[nodiscard]] std::string JmhzItemDescription(const TUdajeHlaseniMPSV& item);

// A copy of the definition with exactly this code, or the default
// definition: mode 0 the person items, 1 the employer items, any other the
// person items first, then the employer items.
[[nodiscard]] TUdajeHlaseniMPSV FindJmhzItem(std::string_view item_code, int mode);

// The number before the first "_" ("10252_01" 10252); 0 when that is no
// whole number.
[[nodiscard]] std::int32_t LeadingNumberBeforeUnderscore(std::string_view item_code);

// Person-form kinds 0 .. 7: ordinary, statutory body, prisoner, disabled
// in training, foster parent, hiring-out abroad, other income, deferred income.
inline constexpr int kJmhzFormKinds = 8;
// The obligation letter "P", "N", "S" or "Z" of the item number in the form
// kind; "Z" (not offered) for a number the table lacks. std::out_of_range
// for a form kind outside 0 .. 7.
[[nodiscard]] char ItemObligationLetter(int form_kind, std::int32_t item_number);
// Whether the item is offered in the form kind, and its letter (left as it
// was for the never offered third and fourth ELDP codes).
[[nodiscard]] bool IsItemAllowedInFormKind(int form_kind, std::string_view item_code, char& letter);
// Whether an item of the month code is offered in the month (1 .. 13).
[[nodiscard]] bool IsItemReportedInMonth(std::string_view month_code, int month);

// ---- registration ----------------------------------------------------------------

[[nodiscard]] std::span<const TUdajeRegistraceZam> RegItems();
// Item code "99", path "default", "číselník" of "CIS Typ akce", "P" everywhere.
[[nodiscard]] const TUdajeRegistraceZam& DefaultRegItem();
[[nodiscard]] int RegItemKind(int position);
[[nodiscard]] std::string RegItemDescription(int position);

// The action column 1 .. 18 of an action (1 .. 10) with the activity code
// and employment kind; 0 for any other action.
[[nodiscard]] int RegActionColumn(int action, std::string_view activity_code, std::string_view employment_kind);
// 2 .. 18 stay, anything else becomes 1.
[[nodiscard]] int NormaliseRegColumn(int column);
[[nodiscard]] bool IsRegItemUsed(int column, const TUdajeRegistraceZam& item);
// std::out_of_range for a position outside 0 .. 153.
[[nodiscard]] bool IsRegItemUsedAt(int column, int position);
[[nodiscard]] bool IsRegItemMandatory(int column, const TUdajeRegistraceZam& item);
[[nodiscard]] bool IsRegItemRelevant(std::string_view action, std::string_view activity_code,
                                     std::string_view employment_kind, int position);

// ---- the catalogue of the tree being edited ------------------------------------

inline constexpr int kCatalogueRegItems = 0;
inline constexpr int kCatalogueJmhzPersonItems = 1;
inline constexpr int kCatalogueJmhzEmployerItems = 2;
[[nodiscard]] int PropertyCatalogueKind();
void SetPropertyCatalogueKind(int kind);

}  // namespace pel::filings::jmhz
