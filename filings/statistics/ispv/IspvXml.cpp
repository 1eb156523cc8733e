/*
 * Callers get the typed root without passing the tag or namespace themselves.
 */
#include "filings/statistics/ispv/IspvXml.h"

namespace pel::filings::statistics::ispv {

TXMLIspv& GetIspv(xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLIspv>(kIspvRootTag, kIspvNamespace);
}

}  // namespace pel::filings::statistics::ispv
