#pragma once
// The property editors' code lists from the shipped JMHZ catalogue: the
// code-list name of the item at a node's position in the catalogue the
// edited tree uses, and the rows of a list by its look-up name.

namespace pel::filings::jmhz::forms {

void InstallPublishedCodeLists();

}  // namespace pel::filings::jmhz::forms
