#include "filings/jmhz/writer/JmhzPublishedCatalogue.h"

#include <stdexcept>

#include "filings/jmhz/catalogue/ItemCatalogue.h"

namespace pel::filings::jmhz::writer {

TJmhzItemDefinition TJmhzPublishedCatalogue::FindItem(std::string_view code) const {
  // Person items first, then the header, summary and PVPOJ items.
  const TUdajeHlaseniMPSV found = FindJmhzItem(code, 2);
  TJmhzItemDefinition definition;
  definition.Code = found.ItemCode;
  definition.Title = found.Title;
  definition.DataType = found.DataType;
  return definition;
}

char TJmhzPublishedCatalogue::ObligationLetter(int form_kind, int item_number) const {
  try {
    return ItemObligationLetter(form_kind, item_number);
  } catch (const std::out_of_range&) {
    // A form kind the table has no column for offers nothing.
    return 'Z';
  }
}

}  // namespace pel::filings::jmhz::writer
