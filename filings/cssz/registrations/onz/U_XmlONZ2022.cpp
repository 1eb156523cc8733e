/*
 * Turns a document's root into the typed ONZ element, in the 2022 namespace.
 */
#include "filings/cssz/registrations/onz/U_XmlONZ2022.h"

namespace pel::filings::cssz::onz {

TXMLOnzType& GetONZ(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLOnzType>("ONZ", kOnz2022Namespace);
}

}  // namespace pel::filings::cssz::onz
