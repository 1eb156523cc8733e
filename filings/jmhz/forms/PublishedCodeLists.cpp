/*
 * Connects the property editors to the catalogue's code lists by installing two callbacks, one
 * from a node's position to a list name and one from a list name to its rows. Nothing is looked up
 * at installation; each callback reads the catalogue when it is called.
 */
#include "filings/jmhz/forms/PublishedCodeLists.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "filings/jmhz/catalogue/CodeLists.h"
#include "filings/jmhz/catalogue/ItemCatalogue.h"
#include "filings/jmhz/forms/PropertyEditLink.h"

namespace pel::filings::jmhz::forms {

namespace {

template <class Items>
std::string CodeListAt(Items items, std::int32_t position) {
  // A node without a catalogue row has position -1 and gets an empty name.
  if (position < 0 || static_cast<std::size_t>(position) >= items.size()) return {};
  return items[static_cast<std::size_t>(position)].CodeList;
}

}  // namespace

void InstallPublishedCodeLists() {
  TPropertyCodeLists lists;
  lists.NameAt = [](std::int32_t position) {
    // The kind is asked on each call, so the answer follows the current catalogue.
    switch (PropertyCatalogueKind()) {
      case kCatalogueRegItems: return CodeListAt(RegItems(), position);
      case kCatalogueJmhzEmployerItems: return CodeListAt(JmhzEmployerItems(), position);
      default: return CodeListAt(JmhzPersonItems(), position);
    }
  };
  lists.Find = [](const std::string& name) -> std::optional<std::vector<CodeListRow>> {
    std::span<const TCisRow> rows;
    if (!FindCodeList(name, rows)) return std::nullopt;
    std::vector<CodeListRow> out;
    out.reserve(rows.size());
    // The rows are copied into strings, so the result owns its text.
    for (const TCisRow& row : rows)
      out.push_back({std::string(row.Code), std::string(row.Name), std::string(row.ShortName)});
    return out;
  };
  SetPropertyCodeLists(std::move(lists));
}

}  // namespace pel::filings::jmhz::forms
