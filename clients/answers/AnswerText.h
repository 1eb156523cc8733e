#pragma once
// What both readers of the portal's answers take from a parsed document:
// an element's text without any entity the answer declares, and texts
// trimmed and upper-cased as the answers' values are compared.

#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace pel::clients::answers::detail {

[[nodiscard]] std::string Upper(std::string text);
// Without the white space at both ends.
[[nodiscard]] std::string Trim(std::string_view text);
// The text and CDATA pieces below the nodes, in order; an entity reference
// is left out, so that no entity the answer declares is ever expanded, not
// even when its text is read.
void AppendText(const xmlNode* node, std::string& text);
[[nodiscard]] std::string NodeText(const xmlNode* node);

}  // namespace pel::clients::answers::detail
