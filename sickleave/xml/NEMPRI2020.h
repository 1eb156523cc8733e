#pragma once
// The binding of the employer's attachment to a benefit claim, schema
// version 2020 (the older case layout): no benefit branches; the employer's
// answers, contact, payment details and files stand in prilohaStrana2.

#include <memory>

#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;

inline constexpr const char* kNempri20Namespace = "http://schemas.cssz.cz/nem/NEMPRI20";

class TXMLCt20NEMPRI_VENDOR : public TXMLNode {};
class TXMLCt20NEMPRI_SENDER : public TXMLNode {};
class TXMLCt20Dokument : public TXMLNode {};
class TXMLCt20Osoba : public TXMLNode {};
class TXMLCt20Zamestnani : public TXMLNode {};
class TXMLCt20PolozkaRozhodnehoObdobi : public TXMLNode {};
class TXMLCt20PotvrzeniZamestnavatele : public TXMLNode {};
class TXMLCt20Adresa : public TXMLNode {};
class TXMLCt20UcetCZ : public TXMLNode {};
class TXMLCt20UcetZahranicni : public TXMLNode {};
class TXMLCt20Priloha : public TXMLNode {};

class TXMLCt20PolozkyRozhodnehoObdobi : public TXMLNodeCollection<TXMLCt20PolozkaRozhodnehoObdobi> {
 protected:
  void AfterConstruction() override { SetupItems("polozka"); }
};
class TXMLCt20Prilohy : public TXMLNodeCollection<TXMLCt20Priloha> {
 protected:
  void AfterConstruction() override { SetupItems("priloha"); }
};

class TXMLCt20RozhodneObdobi : public TXMLNode {
 public:
  TXMLCt20PolozkyRozhodnehoObdobi& polozky() { return Child<TXMLCt20PolozkyRozhodnehoObdobi>("polozky"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("polozky", NodeClass<TXMLCt20PolozkyRozhodnehoObdobi>()); }
};

class TXMLCt20PlatebniSpojeni : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("adresa", NodeClass<TXMLCt20Adresa>());
    RegisterChildNode("ucetCZ", NodeClass<TXMLCt20UcetCZ>());
    RegisterChildNode("ucetZahranicni", NodeClass<TXMLCt20UcetZahranicni>());
  }
};

class TXMLCt20PrilohaStrana2 : public TXMLNode {
 public:
  TXMLCt20PlatebniSpojeni& platebniSpojeni() { return Child<TXMLCt20PlatebniSpojeni>("platebniSpojeni"); }
  TXMLCt20Prilohy& prilohy() { return Child<TXMLCt20Prilohy>("prilohy"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("platebniSpojeni", NodeClass<TXMLCt20PlatebniSpojeni>());
    RegisterChildNode("prilohy", NodeClass<TXMLCt20Prilohy>());
  }
};

class TXMLCt20DatovaVeta : public TXMLNode {
 public:
  TXMLCt20Dokument& dokument() { return Child<TXMLCt20Dokument>("dokument"); }
  TXMLCt20Osoba& pojistenec() { return Child<TXMLCt20Osoba>("pojistenec"); }
  TXMLCt20Zamestnani& zamestnani() { return Child<TXMLCt20Zamestnani>("zamestnani"); }
  TXMLCt20RozhodneObdobi& rozhodneObdobi() { return Child<TXMLCt20RozhodneObdobi>("rozhodneObdobi"); }
  TXMLCt20PotvrzeniZamestnavatele& potvrzeniZamestnavatele() {
    return Child<TXMLCt20PotvrzeniZamestnavatele>("potvrzeniZamestnavatele");
  }
  TXMLCt20PrilohaStrana2& prilohaStrana2() { return Child<TXMLCt20PrilohaStrana2>("prilohaStrana2"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("dokument", NodeClass<TXMLCt20Dokument>());
    RegisterChildNode("pojistenec", NodeClass<TXMLCt20Osoba>());
    RegisterChildNode("zamestnani", NodeClass<TXMLCt20Zamestnani>());
    RegisterChildNode("rozhodneObdobi", NodeClass<TXMLCt20RozhodneObdobi>());
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt20PotvrzeniZamestnavatele>());
    RegisterChildNode("prilohaStrana2", NodeClass<TXMLCt20PrilohaStrana2>());
  }
};

using TXMLCt20DatovaVetaList = THostedCollection<TXMLCt20DatovaVeta>;

class TXMLCt20NEMPRI : public TXMLNode {
 public:
  TXMLCt20NEMPRI_VENDOR& VENDOR() { return Child<TXMLCt20NEMPRI_VENDOR>("VENDOR"); }
  TXMLCt20NEMPRI_SENDER& SENDER() { return Child<TXMLCt20NEMPRI_SENDER>("SENDER"); }
  TXMLCt20DatovaVetaList& datovaVeta() { return *records_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VENDOR", NodeClass<TXMLCt20NEMPRI_VENDOR>());
    RegisterChildNode("SENDER", NodeClass<TXMLCt20NEMPRI_SENDER>());
    RegisterChildNode("datovaVeta", NodeClass<TXMLCt20DatovaVeta>());
    records_ = std::make_unique<TXMLCt20DatovaVetaList>(*this, "datovaVeta");
  }

 private:
  std::unique_ptr<TXMLCt20DatovaVetaList> records_;
};

inline TXMLCt20NEMPRI& GetNEMPRI20Document(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLCt20NEMPRI>("NEMPRI", kNempri20Namespace);
}

}  // namespace pel::sickleave::xml
