#include "filings/tax/dpfdp6/dpfdp6_epo2.h"

#include <libxml/tree.h>

#include <new>

namespace pel::filings::tax::dpfdp6 {

void TXMLPisemnost::AfterConstruction() {
  RegisterChildNode(kDpfdpFormElement, xml::NodeClass<TXMLDPFDP6>());
  RegisterChildNode("Kontrola", xml::NodeClass<TXMLKontrola>());
}

void TXMLDPFDP6::AfterConstruction() {
  RegisterChildNode("VetaD", xml::NodeClass<TXMLVetaD>());
  RegisterChildNode("VetaP", xml::NodeClass<TXMLVetaP>());
  RegisterChildNode("VetaO", xml::NodeClass<TXMLVetaO>());
  RegisterChildNode("VetaS", xml::NodeClass<TXMLVetaS>());
  RegisterChildNode("VetaA", xml::NodeClass<TXMLVetaA>());
  RegisterChildNode("VetaB", xml::NodeClass<TXMLVetaB>());
  RegisterChildNode("VetaT", xml::NodeClass<TXMLVetaT>());
  RegisterChildNode("Vetac", xml::NodeClass<TXMLVetacx>());
  RegisterChildNode("VetaU", xml::NodeClass<TXMLVetaU>());
  RegisterChildNode("VetaC", xml::NodeClass<TXMLVetaC>());
  RegisterChildNode("VetaE", xml::NodeClass<TXMLVetaE>());
  RegisterChildNode("VetaF", xml::NodeClass<TXMLVetaF>());
  RegisterChildNode("VetaG", xml::NodeClass<TXMLVetaG>());
  RegisterChildNode("VetaH", xml::NodeClass<TXMLVetaH>());
  RegisterChildNode("VetaI", xml::NodeClass<TXMLVetaI>());
  RegisterChildNode("VetaV", xml::NodeClass<TXMLVetaV>());
  RegisterChildNode("VetaJ", xml::NodeClass<TXMLVetaJ>());
  RegisterChildNode("VetaW", xml::NodeClass<TXMLVetaW>());
  RegisterChildNode("VetaR", xml::NodeClass<TXMLVetaR>());
  RegisterChildNode("VetaL", xml::NodeClass<TXMLVetaL>());
  RegisterChildNode("VetaM", xml::NodeClass<TXMLVetaM>());
  RegisterChildNode("VetaN", xml::NodeClass<TXMLVetaN>());
  RegisterChildNode("Vetab", xml::NodeClass<TXMLVetabx>());
  RegisterChildNode("Vetad", xml::NodeClass<TXMLVetadx>());
  RegisterChildNode("VetaUA", xml::NodeClass<TXMLVetaUA>());
  RegisterChildNode("VetaUB", xml::NodeClass<TXMLVetaUB>());
  RegisterChildNode("VetaUC", xml::NodeClass<TXMLVetaUC>());
  RegisterChildNode("VetaUD", xml::NodeClass<TXMLVetaUD>());
  RegisterChildNode("VetaUE", xml::NodeClass<TXMLVetaUE>());
  RegisterChildNode("VetaX", xml::NodeClass<TXMLVetaX>());
  RegisterChildNode("VetaY", xml::NodeClass<TXMLVetaY>());
  RegisterChildNode("Vetae", xml::NodeClass<TXMLVetaex>());
  RegisterChildNode("VetaZ", xml::NodeClass<TXMLVetaZ>());
  RegisterChildNode("VetaT1", xml::NodeClass<TXMLVetaT1>());
  RegisterChildNode("VetaT2", xml::NodeClass<TXMLVetaT2>());
  RegisterChildNode("VetaT3", xml::NodeClass<TXMLVetaT3>());
  RegisterChildNode("VetaT4", xml::NodeClass<TXMLVetaT4>());
  RegisterChildNode("VetaT5", xml::NodeClass<TXMLVetaT5>());
  RegisterChildNode("VetaT6", xml::NodeClass<TXMLVetaT6>());
  RegisterChildNode("Prilohy", xml::NodeClass<TXMLPrilohy>());

  VetaA_ = std::make_unique<TXMLVetaAList>(*this, "VetaA");
  Vetac_ = std::make_unique<TXMLVetacxList>(*this, "Vetac");
  VetaC_ = std::make_unique<TXMLVetaCList>(*this, "VetaC");
  VetaE_ = std::make_unique<TXMLVetaEList>(*this, "VetaE");
  VetaF_ = std::make_unique<TXMLVetaFList>(*this, "VetaF");
  VetaG_ = std::make_unique<TXMLVetaGList>(*this, "VetaG");
  VetaH_ = std::make_unique<TXMLVetaHList>(*this, "VetaH");
  VetaI_ = std::make_unique<TXMLVetaIList>(*this, "VetaI");
  VetaJ_ = std::make_unique<TXMLVetaJList>(*this, "VetaJ");
  VetaR_ = std::make_unique<TXMLVetaRList>(*this, "VetaR");
  VetaL_ = std::make_unique<TXMLVetaLList>(*this, "VetaL");
  VetaM_ = std::make_unique<TXMLVetaMList>(*this, "VetaM");
  Vetab_ = std::make_unique<TXMLVetabxList>(*this, "Vetab");
  Vetad_ = std::make_unique<TXMLVetadxList>(*this, "Vetad");
  VetaUA_ = std::make_unique<TXMLVetaUAList>(*this, "VetaUA");
  VetaUB_ = std::make_unique<TXMLVetaUBList>(*this, "VetaUB");
  VetaUC_ = std::make_unique<TXMLVetaUCList>(*this, "VetaUC");
  VetaUD_ = std::make_unique<TXMLVetaUDList>(*this, "VetaUD");
  VetaUE_ = std::make_unique<TXMLVetaUEList>(*this, "VetaUE");
  VetaX_ = std::make_unique<TXMLVetaXList>(*this, "VetaX");
  VetaY_ = std::make_unique<TXMLVetaYList>(*this, "VetaY");
  Vetae_ = std::make_unique<TXMLVetaexList>(*this, "Vetae");
  VetaT1_ = std::make_unique<TXMLVetaT1List>(*this, "VetaT1");
  VetaT2_ = std::make_unique<TXMLVetaT2List>(*this, "VetaT2");
  VetaT3_ = std::make_unique<TXMLVetaT3List>(*this, "VetaT3");
  VetaT4_ = std::make_unique<TXMLVetaT4List>(*this, "VetaT4");
  VetaT5_ = std::make_unique<TXMLVetaT5List>(*this, "VetaT5");
  VetaT6_ = std::make_unique<TXMLVetaT6List>(*this, "VetaT6");
}

void TXMLPrilohy::AfterConstruction() {
  RegisterChildNode("ObecnaPriloha", xml::NodeClass<TXMLObecnaPriloha>());
  RegisterChildNode("PredepsanaPriloha", xml::NodeClass<TXMLPredepsanaPriloha>());
  obecna_ = std::make_unique<TXMLObecnaPrilohaList>(*this, "ObecnaPriloha");
  predepsana_ = std::make_unique<TXMLPredepsanaPrilohaList>(*this, "PredepsanaPriloha");
}

TXMLPisemnost& GetPisemnost(xml::TXMLDocument& document) {
  // The document's own root binding declares the namespace it is given,
  // an empty one included; the form's root carries none, so it is made
  // here and handed over.
  if (document.DomDocument() == nullptr || xmlDocGetRootElement(document.DomDocument()) == nullptr) {
    xmlDoc* doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
    if (doc == nullptr) throw std::bad_alloc();
    xmlNode* root = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("Pisemnost"), nullptr);
    if (root == nullptr) {
      xmlFreeDoc(doc);
      throw std::bad_alloc();
    }
    xmlDocSetRootElement(doc, root);
    document.AdoptDomDocument(doc);
  }
  // The root keeps its node object, so that every caller works on the one
  // object (and on the children it has handed out).
  xmlNode* root = xmlDocGetRootElement(document.DomDocument());
  if (root->_private != nullptr) return *static_cast<TXMLPisemnost*>(root->_private);
  TXMLPisemnost& bound = document.GetDocBindingAs<TXMLPisemnost>("Pisemnost", "");
  root->_private = &bound;
  return bound;
}

}  // namespace pel::filings::tax::dpfdp6
