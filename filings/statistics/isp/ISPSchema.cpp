/*
 * Ties the survey's typed element classes to their XML tags and opens or creates the ISP root.
 * Each AfterConstruction registers the class of its repeated child element and builds the list
 * objects that the header's getters dereference, so a getter must not be called before it has run.
 * GetISP makes sure there is a DOM with a root element and only then asks for the typed binding.
 */
#include "filings/statistics/isp/ISPSchema.h"

#include <libxml/tree.h>

#include <new>

namespace pel::filings::statistics::isp {

using pel::xml::NodeClass;

void TXMLZamestnavatel::AfterConstruction() {
  RegisterChildNode("zamestnanec", NodeClass<TXMLZamestnanec>());
  employees_ = std::make_unique<TXMLZamestnanecList>(*this, "zamestnanec");
}

void TXMLISP::AfterConstruction() {
  RegisterChildNode("zamestnavatel", NodeClass<TXMLZamestnavatel>());
  rok_ = std::make_unique<TXMLIspValueList>(*this, "rok");
  months_ = std::make_unique<TXMLIspValueList>(*this, "AA0226");
  ico_ = std::make_unique<TXMLIspValueList>(*this, "ICOpredkladatele");
  submitter_ = std::make_unique<TXMLIspValueList>(*this, "predkladatel");
  author_ = std::make_unique<TXMLIspValueList>(*this, "autor");
  mail_ = std::make_unique<TXMLIspValueList>(*this, "mail");
  phone_ = std::make_unique<TXMLIspValueList>(*this, "telefon");
  created_ = std::make_unique<TXMLIspValueList>(*this, "vytvoreno");
  employers_ = std::make_unique<TXMLZamestnavatelList>(*this, "zamestnavatel");
}

TXMLISP& GetISP(pel::xml::TXMLDocument& document) {
  // The survey's root carries no namespace declaration at all (not even an
  // empty one), so an empty document gets a plain root element first.
  if (document.DomDocument() == nullptr || xmlDocGetRootElement(document.DomDocument()) == nullptr) {
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc == nullptr) throw std::bad_alloc();
    xmlNode* root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("ISP"), nullptr);
    if (root == nullptr) {
      xmlFreeDoc(doc);
      throw std::bad_alloc();
    }
    xmlDocSetRootElement(doc, root);
    // Up to this hand-over the new tree belongs to this function, which is why the failure path
    // above frees it. The root needs no separate release, since it is already linked into doc.
    document.AdoptDomDocument(doc);
  }
  return document.GetDocBindingAs<TXMLISP>("ISP", "");
}

}  // namespace pel::filings::statistics::isp
