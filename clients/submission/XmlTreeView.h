#pragma once
// The tree the import form shows of a filing and of its envelope: one node
// per element, text, CDATA section, comment and processing instruction,
// with the caption, picture number and details the form displays.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "clients/submission/SubmissionDocument.h"

namespace pel::clients::submission {

struct TXmlViewNode {
  std::string caption;  // element: its name; text "[TEXT] " + text; CDATA "[CDATA] " + text; comment "[KOMENTÁŘ]" + text
  int image = 0;        // text 2, CDATA 3, processing instruction 4, comment 5, element with attributes 1, else 0
  std::vector<std::pair<std::string, std::string>> attributes;  // of an element, as written
  std::string value;  // an element's text content; the text of the other nodes
  std::vector<TXmlViewNode> children;
};

// The root element's node; nullopt when the bytes do not parse (the same
// safe parse as the import's, CDATA kept apart, blank texts left out).
[[nodiscard]] std::optional<TXmlViewNode> BuildXmlView(const TSubmissionInput& input);

}  // namespace pel::clients::submission
