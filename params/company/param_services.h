#pragma once
// What the company parameters need of neighbouring subsystems that sit above
// them or are filled at start-up: the client lists, the table of district social-security offices, the extended code
// list, the year's statutory minimum wages, the address joiners and the
// anonymisation masks of the tax-return block. Hooks are plain functions
// that start-up installs and tests replace; without them the parameters
// behave as without a user or a table.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/statutory/statutory_values.h"

namespace pel::params {

// ---- client lists (company IDs as 8 digits with leading zeros) ---------------
// The companies whose part-of-town field is kept.
void SetPartOfTownClientIds(std::vector<std::string> ids);
[[nodiscard]] bool IsPartOfTownClient(std::string_view company_id_8);
// The companies of the constant-wage rule of the working-time account.
void SetConstantWageClientIds(std::vector<std::string> ids);
[[nodiscard]] bool IsConstantWageClient(std::string_view company_id_8);

// ---- district social-security offices ----------------------------------------
// The office's name by its number; empty for an unknown number.
using OfficeTableHook = std::function<std::string(int number)>;
void SetSocialSecurityOfficeTable(OfficeTableHook table);
// The built-in table of the offices unless another one is installed (tests).
[[nodiscard]] std::optional<std::string> SocialSecurityOfficeNameByNumber(int number);

// ---- extended code lists -------------------------------------------------------
// The "Obsah" text of the entry with the ID in the extended code list of a kind.
using ExtCodeListHook = std::function<std::string(int kind, std::int32_t id)>;
void SetExtCodeListHook(ExtCodeListHook hook);
[[nodiscard]] std::string ExtCodeListContentById(int kind, std::int32_t id);

// ---- statutory minimum wages ------------------------------------------------------
// The basic monthly minimum wage of the year; an unknown year shows the
// message naming the function and throws core::statutory::StatutoryYearMissing
// (statutory_values.h), as does the hourly rate below.
[[nodiscard]] std::int32_t ZakMinMzdaMes(int year);
// The basic hourly minimum wage for the weekly hours (times 100) in
// hundredths of a koruna: the 40-hour rate raised in proportion to a shorter week.
[[nodiscard]] std::int32_t MinHourlyWageInHundredths(int year, int weekly_hours_x100);

// ---- texts of addresses and categories ------------------------------------------------
[[nodiscard]] std::string JoinHouseNumbers(std::string_view descriptive, std::string_view orientation);
[[nodiscard]] std::string JoinPostcodeAndTown(std::string_view postcode, std::string_view town);
[[nodiscard]] std::string JoinTownAndPart(std::string_view town, std::string_view part);
[[nodiscard]] std::string FormatStreetLine(std::string_view town, std::string_view part,
                                           std::string_view street, std::string_view orientation,
                                           std::string_view descriptive);
// Layouts 1-3: street line, town line and part of the town in three orders;
// 4 the street line; 5 the town line.
[[nodiscard]] std::string FormatAddress(int layout, std::string_view street,
                                        std::string_view descriptive, std::string_view postcode,
                                        std::string_view town, std::string_view part,
                                        std::string_view orientation);
// The name of employee category 0-9; a range error outside.
[[nodiscard]] std::string EmployeeCategoryName(int n);

// ---- anonymisation --------------------------------------------------------------------
// The placeholder of a tax-return text field (by its field name), empty when
// the field has none.
[[nodiscard]] std::string AnonTaxReturnMask(std::string_view field);
// The placeholder value of the descriptive number.
inline constexpr std::int32_t kAnonDescriptiveNumber = 99999;  // core::AnonTaxpayerHouseNumberMask()

// Resets every hook and list above (tests).
void ResetParamServices();

}  // namespace pel::params
