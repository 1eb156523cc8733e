#pragma once
// The writer's item catalogue over the filing editors' catalogue: the
// definitions of the shipped item lists and the obligation table by
// person-form kind.

#include "filings/jmhz/writer/JmhzItemCatalogue.h"

namespace pel::filings::jmhz::writer {

class TJmhzPublishedCatalogue : public IJmhzItemCatalogue {
 public:
  [[nodiscard]] TJmhzItemDefinition FindItem(std::string_view code) const override;
  [[nodiscard]] char ObligationLetter(int form_kind, int item_number) const override;
};

}  // namespace pel::filings::jmhz::writer
