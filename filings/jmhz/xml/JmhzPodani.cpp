#include "filings/jmhz/xml/JmhzPodani.h"

namespace pel::filings::jmhz::xml {

TXMLJmhzType& GetJmhz(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLJmhzType>("jmhz", kJmhzPodaniNamespace);
}

}  // namespace pel::filings::jmhz::xml
