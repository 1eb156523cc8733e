#pragma once
// The insolvency-register check of employees: the maker's extract of the
// register (a base file and an optional newer update, each a plain text or
// a ZIP archive holding it), keyed by birth number, compared with the
// company's employees; the result lists those found with their last
// register entry, newest first, leaving out entries older than 2000 days.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates/S_DATE.h"

namespace pel::services {

struct TIsirData {
  std::vector<std::string> base;    // "birth number=entry" lines
  std::vector<std::string> update;
  core::TDateTime date = 0;         // issue of the extract in use; 0 unknown
};

// Reads "OldRc.DTA" and, when present, "NewRc.DTA" of the register folder.
// An update issued before the base is ignored with a warning. False (after
// a warning) when the base cannot be read.
[[nodiscard]] bool LoadIsirData(const std::string& folder, TIsirData& data);

// Extracts "NewRc.DTA" of a downloaded or chosen update archive into the
// register folder; false when the archive is missing or cannot be read.
[[nodiscard]] bool ImportIsirUpdate(const std::string& archive, const std::string& folder);

// The text after the first opening tag up to the first closing tag after it.
[[nodiscard]] std::string ExtractTagged(std::string_view open, std::string_view close, std::string_view entry);

// One result line of the check with its style.
struct TIsirLine {
  enum class Style : std::uint8_t { Plain, Header, Employee, Separator };
  std::string text;
  Style style = Style::Plain;
};

// The check of the employee lines ("birth number=name ( IdZam :id ) ") at
// the given time; company and period ("MM/YYYY") name the listing.
[[nodiscard]] std::vector<TIsirLine> RunIsirSearch(const TIsirData& data,
                                                   const std::vector<std::string>& employees,
                                                   core::TDateTime now, const std::string& company,
                                                   const std::string& period);

// The issue-date label: true when the extract is 72 or more whole hours old.
[[nodiscard]] bool IsirUpdateOverdue(core::TDateTime date, core::TDateTime now);

}  // namespace pel::services
