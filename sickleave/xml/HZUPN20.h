#pragma once
// The binding of the end-of-sick-leave notice filing (schema HZUPN20): the
// root PodaniHZUPN with one FormularHZUPN per notice.

#include <memory>

#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;

// The namespace ČSSZ gives the schema.
inline constexpr const char* kHzupn20Namespace = "http://schemas.cssz.cz/nem/HZUPN20";

class TXMLCtHZUPN_VENDOR : public TXMLNode {};
class TXMLCtHZUPN_SENDER : public TXMLNode {};
class TXMLCtDokument : public TXMLNode {};
class TXMLCtOsoba : public TXMLNode {};
class TXMLCtZamestnani : public TXMLNode {};
class TXMLCtPotvrzeniZamestnavatele : public TXMLNode {};
class TXMLCtPraceInterval : public TXMLNode {};

class TXMLCtPraceVeDnech : public TXMLNodeCollection<TXMLCtPraceInterval> {
 protected:
  void AfterConstruction() override { SetupItems("interval"); }
};

class TXMLCtFormularHZUPN : public TXMLNode {
 public:
  TXMLCtDokument& dokument() { return Child<TXMLCtDokument>("dokument"); }
  TXMLCtOsoba& pojistenec() { return Child<TXMLCtOsoba>("pojistenec"); }
  TXMLCtZamestnani& zamestnani() { return Child<TXMLCtZamestnani>("zamestnani"); }
  TXMLCtPotvrzeniZamestnavatele& potvrzeniZamestnavatele() {
    return Child<TXMLCtPotvrzeniZamestnavatele>("potvrzeniZamestnavatele");
  }
  TXMLCtPraceVeDnech& praceVeDnech() { return Child<TXMLCtPraceVeDnech>("praceVeDnech"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("dokument", NodeClass<TXMLCtDokument>());
    RegisterChildNode("pojistenec", NodeClass<TXMLCtOsoba>());
    RegisterChildNode("zamestnani", NodeClass<TXMLCtZamestnani>());
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCtPotvrzeniZamestnavatele>());
    RegisterChildNode("praceVeDnech", NodeClass<TXMLCtPraceVeDnech>());
  }
};

using TXMLCtFormularHZUPNList = THostedCollection<TXMLCtFormularHZUPN>;

class TXMLCtHZUPN : public TXMLNode {
 public:
  TXMLCtHZUPN_VENDOR& VENDOR() { return Child<TXMLCtHZUPN_VENDOR>("VENDOR"); }
  TXMLCtHZUPN_SENDER& SENDER() { return Child<TXMLCtHZUPN_SENDER>("SENDER"); }
  TXMLCtFormularHZUPNList& FormularHZUPN() { return *forms_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VENDOR", NodeClass<TXMLCtHZUPN_VENDOR>());
    RegisterChildNode("SENDER", NodeClass<TXMLCtHZUPN_SENDER>());
    RegisterChildNode("FormularHZUPN", NodeClass<TXMLCtFormularHZUPN>());
    forms_ = std::make_unique<TXMLCtFormularHZUPNList>(*this, "FormularHZUPN");
  }

 private:
  std::unique_ptr<TXMLCtFormularHZUPNList> forms_;
};

inline TXMLCtHZUPN& GetPodaniHZUPN(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLCtHZUPN>("PodaniHZUPN", kHzupn20Namespace);
}

}  // namespace pel::sickleave::xml
