#pragma once
// The company the client works for, named by the company's own parameter
// file "MZ_PARAM.DTA": its name and processed period (with the state of the
// month's computation). Three historical layouts of the data folders are
// chosen by the year.

#include <cstdint>
#include <span>
#include <string>

namespace pel::clients::kovralink {

// " ( firma disk C )" for company 0, " ( firma 007 )" otherwise.
[[nodiscard]] std::string CompanyLabel(char drive, int company);
// The folder of the parameter file, in the suite's drive notation
// ("C:\KOVRA\DATA\001\2026\MZDY\DTA\").
[[nodiscard]] std::string CompanyParamFolder(char drive, int company, int year);

// The name and period of a parameter record (its first 3000 bytes, or as
// many as there are): "<name> IN 03/2026" with the state, "<name> 03/2026"
// without. The name is cut so that with the establishment's name it fits 70
// characters, and then ends with "...". UTF-8.
[[nodiscard]] std::string FormatCompanyPeriodText(bool with_state, std::span<const std::uint8_t> record);

// The description, or a reason beginning with "-" and ending with the
// company label when none can be made. Never throws.
[[nodiscard]] std::string DescribeCompanyFolder(char drive, int company, int year, bool with_state);
// True with the description in `text`; false (the text unchanged) when the
// description could not be made.
bool GetCompanyDescription(char drive, int company, int year, std::string& text);

}  // namespace pel::clients::kovralink
