#pragma once
// The binding of the employer's attachment to a benefit claim, schema
// version 2025: one class per complex type, each registering the classes of
// its class-bound children. Value children are reached by name through the
// value kinds of the binding layer.

#include <memory>

#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;

// The namespace ČSSZ publishes for the schema.
inline constexpr const char* kNempri25Namespace = "http://schemas.cssz.cz/nem/NEMPRI25";

class TXMLCt25NEMPRI_VENDOR : public TXMLNode {};
class TXMLCt25NEMPRI_SENDER : public TXMLNode {};
class TXMLCt25Dokument : public TXMLNode {};
class TXMLCt25Kontakt : public TXMLNode {};
class TXMLCt25KontaktniPracovnik : public TXMLCt25Kontakt {};
class TXMLCt25Zamestnani : public TXMLNode {};
class TXMLCt25PolozkaRozhodnehoObdobi : public TXMLNode {};
class TXMLCt25Obdobi : public TXMLNode {};
class TXMLCt25Osoba : public TXMLNode {};
class TXMLCt25Dite : public TXMLCt25Osoba {};
class TXMLCt25ZarizeniSkoly : public TXMLNode {};
class TXMLCt25UcetCZ : public TXMLNode {};
class TXMLCt25UcetZahranicni : public TXMLNode {};
class TXMLCt25Adresa : public TXMLNode {};
class TXMLCt25Priloha : public TXMLNode {};

class TXMLCt25PotvrzeniZamestnavateleBaseType : public TXMLNode {};
class TXMLCt25PotvrzeniZamestnavateleNem : public TXMLCt25PotvrzeniZamestnavateleBaseType {};
class TXMLCt25PotvrzeniZamestnavateleVpm : public TXMLCt25PotvrzeniZamestnavateleBaseType {};
class TXMLCt25PotvrzeniZamestnavatelePpm : public TXMLCt25PotvrzeniZamestnavateleBaseType {};
class TXMLCt25PotvrzeniZamestnavateleOse : public TXMLCt25PotvrzeniZamestnavateleBaseType {};
class TXMLCt25PotvrzeniZamestnavateleDlo : public TXMLCt25PotvrzeniZamestnavateleBaseType {};

class TXMLCt25SeznamRozhodnehoObdobi : public TXMLNodeCollection<TXMLCt25PolozkaRozhodnehoObdobi> {
 protected:
  void AfterConstruction() override { SetupItems("obdobi"); }
};
class TXMLCt25SeznamObodobi : public TXMLNodeCollection<TXMLCt25Obdobi> {
 protected:
  void AfterConstruction() override { SetupItems("obdobi"); }
};
class TXMLCt25Deti : public TXMLNodeCollection<TXMLCt25Dite> {
 protected:
  void AfterConstruction() override { SetupItems("dite"); }
};
class TXMLCt25Prilohy : public TXMLNodeCollection<TXMLCt25Priloha> {
 protected:
  void AfterConstruction() override { SetupItems("priloha"); }
};

class TXMLCt25Pojistenec : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("kontakt", NodeClass<TXMLCt25Kontakt>()); }
};

class TXMLCt25RozhodneObdobi : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("seznamObdobi", NodeClass<TXMLCt25SeznamRozhodnehoObdobi>()); }
};

// A class whose class-bound children are the same for several branches.
class TXMLCt25Nem : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavateleNem>());
  }
};
class TXMLCt25Vpm : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavateleVpm>());
  }
};

class TXMLCt25ZadostODavkuOpp : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("dite", NodeClass<TXMLCt25Osoba>()); }
};
class TXMLCt25podkladyProVyplatDavkyOpp : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("seznamPraceVeDnech", NodeClass<TXMLCt25SeznamObodobi>()); }
};
class TXMLCt25Opp : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavateleBaseType>());
    RegisterChildNode("zadostODavku", NodeClass<TXMLCt25ZadostODavkuOpp>());
    RegisterChildNode("podkladyProVyplatDavky", NodeClass<TXMLCt25podkladyProVyplatDavkyOpp>());
  }
};

class TXMLCt25ZadostODavkuPpm : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("deti", NodeClass<TXMLCt25Deti>()); }
};
class TXMLCt25Ppm : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavatelePpm>());
    RegisterChildNode("zadostODavku", NodeClass<TXMLCt25ZadostODavkuPpm>());
  }
};

class TXMLCt25ZadostODavkuOse : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("osetrovanaOsoba", NodeClass<TXMLCt25Osoba>());
    RegisterChildNode("uzavrenaSkola", NodeClass<TXMLCt25ZarizeniSkoly>());
    RegisterChildNode("pecovalVeDnech", NodeClass<TXMLCt25SeznamObodobi>());
  }
};
class TXMLCt25ZadostODavkuDlo : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("osetrovanaOsoba", NodeClass<TXMLCt25Osoba>());
    RegisterChildNode("pecovalVeDnech", NodeClass<TXMLCt25SeznamObodobi>());
  }
};
class TXMLCt25podkladyProVyplatDavkyOse : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("seznamPraceVeDnech", NodeClass<TXMLCt25SeznamObodobi>()); }
};
class TXMLCt25podkladyProVyplatDavkyDlo : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("seznamRozvrhuSmen", NodeClass<TXMLCt25SeznamObodobi>());
    RegisterChildNode("seznamPraceVeDnech", NodeClass<TXMLCt25SeznamObodobi>());
    RegisterChildNode("pracovniVolno", NodeClass<TXMLCt25SeznamObodobi>());
  }
};
class TXMLCt25Ose : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavateleOse>());
    RegisterChildNode("zadostODavku", NodeClass<TXMLCt25ZadostODavkuOse>());
    RegisterChildNode("podkladyProVyplatDavky", NodeClass<TXMLCt25podkladyProVyplatDavkyOse>());
  }
};
class TXMLCt25Dlo : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("potvrzeniZamestnavatele", NodeClass<TXMLCt25PotvrzeniZamestnavateleDlo>());
    RegisterChildNode("zadostODavku", NodeClass<TXMLCt25ZadostODavkuDlo>());
    RegisterChildNode("podkladyProVyplatDavky", NodeClass<TXMLCt25podkladyProVyplatDavkyDlo>());
  }
};

class TXMLCt25DruhDavky : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("nem", NodeClass<TXMLCt25Nem>());
    RegisterChildNode("vpm", NodeClass<TXMLCt25Vpm>());
    RegisterChildNode("opp", NodeClass<TXMLCt25Opp>());
    RegisterChildNode("ppm", NodeClass<TXMLCt25Ppm>());
    RegisterChildNode("ose", NodeClass<TXMLCt25Ose>());
    RegisterChildNode("dlo", NodeClass<TXMLCt25Dlo>());
  }
};

class TXMLCt25PlatebniSpojeni : public TXMLNode {
 protected:
  void AfterConstruction() override {
    RegisterChildNode("ucetCZ", NodeClass<TXMLCt25UcetCZ>());
    RegisterChildNode("ucetZahranicni", NodeClass<TXMLCt25UcetZahranicni>());
    RegisterChildNode("adresa", NodeClass<TXMLCt25Adresa>());
  }
};

class TXMLCt25DatovaVeta : public TXMLNode {
 public:
  TXMLCt25Dokument& dokument() { return Child<TXMLCt25Dokument>("dokument"); }
  TXMLCt25Pojistenec& pojistenec() { return Child<TXMLCt25Pojistenec>("pojistenec"); }
  TXMLCt25Zamestnani& zamestnani() { return Child<TXMLCt25Zamestnani>("zamestnani"); }
  TXMLCt25RozhodneObdobi& rozhodneObdobi() { return Child<TXMLCt25RozhodneObdobi>("rozhodneObdobi"); }
  TXMLCt25DruhDavky& davka() { return Child<TXMLCt25DruhDavky>("davka"); }
  TXMLCt25KontaktniPracovnik& kontaktPracovnik() { return Child<TXMLCt25KontaktniPracovnik>("kontaktPracovnik"); }
  TXMLCt25PlatebniSpojeni& platebniSpojeni() { return Child<TXMLCt25PlatebniSpojeni>("platebniSpojeni"); }
  TXMLCt25Prilohy& prilohy() { return Child<TXMLCt25Prilohy>("prilohy"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("dokument", NodeClass<TXMLCt25Dokument>());
    RegisterChildNode("pojistenec", NodeClass<TXMLCt25Pojistenec>());
    RegisterChildNode("zamestnani", NodeClass<TXMLCt25Zamestnani>());
    RegisterChildNode("rozhodneObdobi", NodeClass<TXMLCt25RozhodneObdobi>());
    RegisterChildNode("davka", NodeClass<TXMLCt25DruhDavky>());
    RegisterChildNode("kontaktPracovnik", NodeClass<TXMLCt25KontaktniPracovnik>());
    RegisterChildNode("platebniSpojeni", NodeClass<TXMLCt25PlatebniSpojeni>());
    RegisterChildNode("prilohy", NodeClass<TXMLCt25Prilohy>());
  }
};

using TXMLCt25DatovaVetaList = THostedCollection<TXMLCt25DatovaVeta>;

class TXMLCt25NEMPRI : public TXMLNode {
 public:
  TXMLCt25NEMPRI_VENDOR& VENDOR() { return Child<TXMLCt25NEMPRI_VENDOR>("VENDOR"); }
  TXMLCt25NEMPRI_SENDER& SENDER() { return Child<TXMLCt25NEMPRI_SENDER>("SENDER"); }
  TXMLCt25DatovaVetaList& datovaVeta() { return *datova_veta_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VENDOR", NodeClass<TXMLCt25NEMPRI_VENDOR>());
    RegisterChildNode("SENDER", NodeClass<TXMLCt25NEMPRI_SENDER>());
    RegisterChildNode("datovaVeta", NodeClass<TXMLCt25DatovaVeta>());
    datova_veta_ = std::make_unique<TXMLCt25DatovaVetaList>(*this, "datovaVeta");
  }

 private:
  std::unique_ptr<TXMLCt25DatovaVetaList> datova_veta_;
};

// Binds the document's root (created on a new document).
inline TXMLCt25NEMPRI& GetNEMPRI25Document(pel::xml::TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLCt25NEMPRI>("NEMPRI", kNempri25Namespace);
}

}  // namespace pel::sickleave::xml
