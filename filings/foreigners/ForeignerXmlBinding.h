#pragma once
// The binding of the foreigner notice documents for the labour ministry: the
// information card "CizInformace" and the start and end notices
// "CizSdeleniNastup" and "CizSdeleniUkonceni". Every element lies in one
// default namespace declared on the root and carries no attributes. Value
// children are read and set through the node's text accessors by their tag
// (SetText, SetInt for the house and orientation numbers, SetBool for the
// agency flag); element children through the getters below, which create
// the child as the last one when it is missing, so a document holds its
// elements in the order the writer first touched them.

#include <memory>
#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::foreigners {

// The target namespace of the ministry's foreigner-employment service,
// version 2: the default of the writer's namespace setting.
inline constexpr const char* kDefaultForeignerNamespace = "http://www.mpsv.cz/okp-ciz-ws/v2";

using xml::NodeClass;
using xml::TXMLNode;

class TXMLAdresaVCr_polozky : public TXMLNode {};  // obec castObce ulice cisPopis cisEvid cisOrient cisOrientPism psc

class TXMLAdresaVCr : public TXMLNode {  // adresaKod polozky
 public:
  TXMLAdresaVCr_polozky& polozky() { return Child<TXMLAdresaVCr_polozky>("polozky"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("polozky", NodeClass<TXMLAdresaVCr_polozky>()); }
};

class TXMLAdresaZahr : public TXMLNode {};           // radek1 radek2 radek3 statKod
class TXMLIdentifikacniDoklad : public TXMLNode {};  // cisloDokladu nazevOrganu
class TXMLKontakt : public TXMLNode {};              // jmeno telefon email

class TXMLSubjektVCr : public TXMLNode {  // nazev ico rodneCislo adresaSidla kontakt
 public:
  TXMLAdresaVCr& adresaSidla() { return Child<TXMLAdresaVCr>("adresaSidla"); }
  TXMLKontakt& kontakt() { return Child<TXMLKontakt>("kontakt"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("adresaSidla", NodeClass<TXMLAdresaVCr>());
    RegisterChildNode("kontakt", NodeClass<TXMLKontakt>());
  }
};

class TXMLSubjektZahr : public TXMLNode {  // nazev adresaSidla kontakt
 public:
  TXMLAdresaZahr& adresaSidla() { return Child<TXMLAdresaZahr>("adresaSidla"); }
  TXMLKontakt& kontakt() { return Child<TXMLKontakt>("kontakt"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("adresaSidla", NodeClass<TXMLAdresaZahr>());
    RegisterChildNode("kontakt", NodeClass<TXMLKontakt>());
  }
};

// prijmeni jmeno datumNarozeni pohlaviKod mistoNarozeni statniObcanstviKod
// rodneCislo evidCisloPojistence
class TXMLCizinecMin : public TXMLNode {};

// ... vzdelaniKod dokladZahr adresaTrvalyPobytVCr adresaTrvalyPobytZahr adresaProDorucovani
class TXMLCizinecInformace : public TXMLCizinecMin {
 public:
  TXMLIdentifikacniDoklad& dokladZahr() { return Child<TXMLIdentifikacniDoklad>("dokladZahr"); }
  TXMLAdresaVCr& adresaTrvalyPobytVCr() { return Child<TXMLAdresaVCr>("adresaTrvalyPobytVCr"); }
  TXMLAdresaZahr& adresaTrvalyPobytZahr() { return Child<TXMLAdresaZahr>("adresaTrvalyPobytZahr"); }
  TXMLAdresaVCr& adresaProDorucovani() { return Child<TXMLAdresaVCr>("adresaProDorucovani"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("dokladZahr", NodeClass<TXMLIdentifikacniDoklad>());
    RegisterChildNode("adresaTrvalyPobytVCr", NodeClass<TXMLAdresaVCr>());
    RegisterChildNode("adresaTrvalyPobytZahr", NodeClass<TXMLAdresaZahr>());
    RegisterChildNode("adresaProDorucovani", NodeClass<TXMLAdresaVCr>());
  }
};

// ... vzdelaniKod dokladZahr adresaTrvalyPobytZahr adresaProDorucovani
class TXMLCizinecSdeleniNastup : public TXMLCizinecMin {
 public:
  TXMLIdentifikacniDoklad& dokladZahr() { return Child<TXMLIdentifikacniDoklad>("dokladZahr"); }
  TXMLAdresaZahr& adresaTrvalyPobytZahr() { return Child<TXMLAdresaZahr>("adresaTrvalyPobytZahr"); }
  TXMLAdresaVCr& adresaProDorucovani() { return Child<TXMLAdresaVCr>("adresaProDorucovani"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("dokladZahr", NodeClass<TXMLIdentifikacniDoklad>());
    RegisterChildNode("adresaTrvalyPobytZahr", NodeClass<TXMLAdresaZahr>());
    RegisterChildNode("adresaProDorucovani", NodeClass<TXMLAdresaVCr>());
  }
};

class TXMLCizinecSdeleniUkonceni : public TXMLCizinecMin {};

// statutCizinceKod variantaPracovnihoVztahuKod pracpravniVztahKod vzdelaniKod
class TXMLUdajeInformace : public TXMLNode {};

// identifikatorPracovnihoVztahu vykonPraceOd vykonPraceDo czIscoKod czNaceKod
// vzdelaniKod adresaMistaVykonu textMistaVykonu
class TXMLVykonPrace : public TXMLNode {
 public:
  TXMLAdresaVCr& adresaMistaVykonu() { return Child<TXMLAdresaVCr>("adresaMistaVykonu"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("adresaMistaVykonu", NodeClass<TXMLAdresaVCr>()); }
};

class TXMLCizInformace_smlouvaCr : public TXMLNode {
 public:
  TXMLSubjektVCr& zamestnavatelVCr() { return Child<TXMLSubjektVCr>("zamestnavatelVCr"); }
  TXMLSubjektVCr& uzivatelVCr() { return Child<TXMLSubjektVCr>("uzivatelVCr"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("zamestnavatelVCr", NodeClass<TXMLSubjektVCr>());
    RegisterChildNode("uzivatelVCr", NodeClass<TXMLSubjektVCr>());
  }
};

class TXMLCizInformace_smlouvaZahr : public TXMLNode {
 public:
  TXMLSubjektZahr& zamestnavatelZahr() { return Child<TXMLSubjektZahr>("zamestnavatelZahr"); }
  TXMLSubjektVCr& odstepZavodObchKorporace() { return Child<TXMLSubjektVCr>("odstepZavodObchKorporace"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("zamestnavatelZahr", NodeClass<TXMLSubjektZahr>());
    RegisterChildNode("odstepZavodObchKorporace", NodeClass<TXMLSubjektVCr>());
  }
};

// idPozadavku identifikatorPredchozihoOznameni krpKod cizinecInformace
// udajeInformace vykonPrace smlouvaCr smlouvaZahr
class TXMLCizInformace : public TXMLNode {
 public:
  TXMLCizinecInformace& cizinecInformace() { return Child<TXMLCizinecInformace>("cizinecInformace"); }
  TXMLUdajeInformace& udajeInformace() { return Child<TXMLUdajeInformace>("udajeInformace"); }
  TXMLVykonPrace& vykonPrace() { return Child<TXMLVykonPrace>("vykonPrace"); }
  TXMLCizInformace_smlouvaCr& smlouvaCr() { return Child<TXMLCizInformace_smlouvaCr>("smlouvaCr"); }
  TXMLCizInformace_smlouvaZahr& smlouvaZahr() { return Child<TXMLCizInformace_smlouvaZahr>("smlouvaZahr"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("cizinecInformace", NodeClass<TXMLCizinecInformace>());
    RegisterChildNode("udajeInformace", NodeClass<TXMLUdajeInformace>());
    RegisterChildNode("vykonPrace", NodeClass<TXMLVykonPrace>());
    RegisterChildNode("smlouvaCr", NodeClass<TXMLCizInformace_smlouvaCr>());
    RegisterChildNode("smlouvaZahr", NodeClass<TXMLCizInformace_smlouvaZahr>());
  }
};

// druhPovoleniKod cisloPovoleni vydanoDne platnostDo vydalaKrpKod
// cisloVolnehoPracovnihoMista cisloVolnPracMista formaZamestnaniKod agenturaPrace
class TXMLUdajeSdeleniSpolecne : public TXMLNode {};
class TXMLUdajeSdeleniNastup : public TXMLUdajeSdeleniSpolecne {};    // ... vzdelaniKod
class TXMLUdajeSdeleniUkonceni : public TXMLUdajeSdeleniSpolecne {};  // ... typSdeleniKod datumUkonceni povolNepotrebujeOd

// The two notices share the frame of their root.
template <class Foreigner, class Details>
class TXMLCizSdeleni : public TXMLNode {
 public:
  TXMLVykonPrace& vykonPrace() { return Child<TXMLVykonPrace>("vykonPrace"); }
  TXMLSubjektVCr& zamestnavatelVCr() { return Child<TXMLSubjektVCr>("zamestnavatelVCr"); }

 protected:
  Foreigner& ForeignerChild(std::string_view tag) { return Child<Foreigner>(tag); }
  Details& DetailsChild(std::string_view tag) { return Child<Details>(tag); }
  void RegisterParts(std::string_view foreigner_tag, std::string_view details_tag) {
    RegisterChildNode(foreigner_tag, NodeClass<Foreigner>());
    RegisterChildNode(details_tag, NodeClass<Details>());
    RegisterChildNode("vykonPrace", NodeClass<TXMLVykonPrace>());
    RegisterChildNode("zamestnavatelVCr", NodeClass<TXMLSubjektVCr>());
  }
};

// idPozadavku identifikatorPredchozihoOznameni krpKod cizinecSdeleniNastup
// udajeSdeleniNastup vykonPrace zamestnavatelVCr
class TXMLCizSdeleniNastup : public TXMLCizSdeleni<TXMLCizinecSdeleniNastup, TXMLUdajeSdeleniNastup> {
 public:
  TXMLCizinecSdeleniNastup& cizinecSdeleniNastup() { return ForeignerChild("cizinecSdeleniNastup"); }
  TXMLUdajeSdeleniNastup& udajeSdeleniNastup() { return DetailsChild("udajeSdeleniNastup"); }

 protected:
  void AfterConstruction() override { RegisterParts("cizinecSdeleniNastup", "udajeSdeleniNastup"); }
};

class TXMLCizSdeleniUkonceni : public TXMLCizSdeleni<TXMLCizinecSdeleniUkonceni, TXMLUdajeSdeleniUkonceni> {
 public:
  TXMLCizinecSdeleniUkonceni& cizinecSdeleniUkonceni() { return ForeignerChild("cizinecSdeleniUkonceni"); }
  TXMLUdajeSdeleniUkonceni& udajeSdeleniUkonceni() { return DetailsChild("udajeSdeleniUkonceni"); }

 protected:
  void AfterConstruction() override { RegisterParts("cizinecSdeleniUkonceni", "udajeSdeleniUkonceni"); }
};

// The typed roots of a document: created in the namespace on an empty
// document, bound on a loaded one.
TXMLCizInformace& GetCizInformace(xml::TXMLDocument& document, std::string_view ns = kDefaultForeignerNamespace);
TXMLCizSdeleniNastup& GetCizSdeleniNastup(xml::TXMLDocument& document,
                                          std::string_view ns = kDefaultForeignerNamespace);
TXMLCizSdeleniUkonceni& GetCizSdeleniUkonceni(xml::TXMLDocument& document,
                                              std::string_view ns = kDefaultForeignerNamespace);

}  // namespace pel::filings::foreigners
