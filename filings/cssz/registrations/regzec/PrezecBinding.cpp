/*
 * Ties the nested elements of a PREZEC document to their node classes, from the root down to a
 * client's name, birth and stat, and hands out the typed root.
 */
#include "filings/cssz/registrations/regzec/PrezecBinding.h"

namespace pel::filings::cssz::prezec {

// Classes that hold attributes alone, such as TXMLNameType, have no such override.
void TXMLClientType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLNameType, name);
  PEL_REG_REGISTER(TXMLBirthType, birth);
  PEL_REG_REGISTER(TXMLStatType, stat);
}

void TXMLEmployeeType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLClientType, client);
  PEL_REG_REGISTER(TXMLCompType, comp);
}

void TXMLPrezecType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLPrezecType_VENDOR, VENDOR);
  PEL_REG_REGISTER(TXMLPrezecType_SENDER, SENDER);
  PEL_REG_REGISTER(TXMLPrezecType_employees, employees);
}

TXMLPrezecType& GetPrezec(TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLPrezecType>("PREZEC", kPrezecNamespace);
}

}  // namespace pel::filings::cssz::prezec
