#pragma once
// The files a user attached to a case, embedded in a filing as Base64: nine
// slots of a path and a comment, with the findings of a missing, empty or
// too large file in the protocol. Shared by the attachment filings of both
// schema versions.

#include <cstdint>
#include <functional>
#include <string>

#include "core/protocol/ExtInfotext.h"
#include "sickleave/xml/CaseItems.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

// Above this size a file draws the warning that it will likely be refused.
inline constexpr std::uintmax_t kLargeAttachedFile = 2048000;

// Appends an item to the filing's list of files (the list created on the
// first append) and gives the list to set its count on.
struct AttachedFileTarget {
  std::function<pel::xml::TXMLNode&()> add;
  std::function<void()> update_count;
};

// Slot r uses the path item first_path + r - 1 and the comment item
// first_comment + r - 1. A file too large for 32 bits throws
// std::range_error, which fails the case.
void WriteAttachedFiles(const IFilingCase& c, int first_path, int first_comment, const AttachedFileTarget& target,
                        core::TExtInfotext& protocol);

}  // namespace pel::sickleave::xml
