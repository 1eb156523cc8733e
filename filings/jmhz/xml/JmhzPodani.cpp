#include "filings/jmhz/xml/JmhzPodani.h"

namespace pel::filings::jmhz::xml {

TXMLJmhzType& GetJmhz(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLJmhzType>("jmhz", kJmhzPodaniNamespace);
}

void RemoveChildElement(TXMLNode& element, std::string_view name) { (void)element.RemoveChildElement(name); }

}  // namespace pel::filings::jmhz::xml
