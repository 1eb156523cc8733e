#pragma once
// The binding of the JMHZ filing: the root jmhz with the software and the
// sender, the submission header, the employer's summary (souhrn), the
// premium statement (PVPOJ) and the list of person forms. The whole tree is
// built in the submission namespace; the writer gives the summary, PVPOJ and
// the form bodies their parts' namespaces on the saved text
// (pel::xml::InjectNamespace).

#include <string_view>

#include "filings/jmhz/xml/JmhzKinds.h"

namespace pel::filings::jmhz::xml {

// The namespaces ČSSZ publishes with the JMHZ schema 1.0.
inline constexpr const char* kJmhzPodaniNamespace = "http://schemas.cssz.cz/JMHZ/podani/1.0";
inline constexpr const char* kJmhzSouhrnNamespace = "http://schemas.cssz.cz/JMHZ/souhrn/1.0";
inline constexpr const char* kJmhzPvpojNamespace = "http://schemas.cssz.cz/JMHZ/PVPOJ/1.0";
inline constexpr const char* kJmhzFormNamespace = "http://schemas.cssz.cz/JMHZ/form/1.0";

// ---- software, sender and header ----

class TXMLJmhzType_VENDOR : public TXMLNode {
 public:
  PEL_JMHZ_ATTRIBUTE(productName)
  PEL_JMHZ_ATTRIBUTE(productVersion)
};

class TXMLJmhzType_SENDER : public TXMLNode {
 public:
  PEL_JMHZ_ATTRIBUTE(EmailNotifikace)
  PEL_JMHZ_ATTRIBUTE(ISDSreport)
  PEL_JMHZ_ATTRIBUTE(VerzeProtokolu)
};

class TXMLPodaniHlavickaType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(idPodani)
  PEL_JMHZ_TEXT(typPodani)
  PEL_JMHZ_TEXT(variabilniSymbol)
  PEL_JMHZ_TEXT(mesic)
  PEL_JMHZ_TEXT(rok)
  PEL_JMHZ_TEXT(datumVyplneni)
  PEL_JMHZ_TEXT(balikPoradi)
  PEL_JMHZ_TEXT(balikyPocet)
  PEL_JMHZ_TEXT(formularePocetVBaliku)
  PEL_JMHZ_UNSIGNED(formularePocetCelkem)
};

// ---- the employer's summary ----

class TXMLDanUdajeMesic_so : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(danZalohaPoSleve)
  PEL_JMHZ_TEXT(danBonus)
};

class TXMLDanUdajeRok_so : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(danPreplatek)
  PEL_JMHZ_TEXT(danBonusDoplatek)
};

class TXMLZamestnavaniOzp_so : public TXMLNode {
 public:
  PEL_JMHZ_DECIMAL(zecPocetPrepRok)
  PEL_JMHZ_DECIMAL(zecPocetPrepOzpRok)
  PEL_JMHZ_DECIMAL(podilZamZtp)
};

class TXMLKolektivniSmlouva_so : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(typKolektSmlouvy)
};

PEL_JMHZ_LIST(TXMLKolektivniSmlouvy_so, TXMLKolektivniSmlouva_so, "kolektivniSmlouva");

class TXMLZamestnavatelUdajeRok_so : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(formaVlastnictvi)
  PEL_JMHZ_CHILD(TXMLZamestnavaniOzp_so, zamestnavaniOzp)
  PEL_JMHZ_CHILD(TXMLKolektivniSmlouvy_so, kolektivniSmlouvy)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLZamestnavaniOzp_so, zamestnavaniOzp);
    PEL_JMHZ_REGISTER(TXMLKolektivniSmlouvy_so, kolektivniSmlouvy);
  }
};

class TXMLSpecifickaSkutecnost_so : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(typ)
  PEL_JMHZ_TEXT(datum)
};

class TXMLSouhrnType_so : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLDanUdajeMesic_so, danUdajeMesic)
  PEL_JMHZ_CHILD(TXMLDanUdajeRok_so, danUdajeRok)
  PEL_JMHZ_CHILD(TXMLZamestnavatelUdajeRok_so, zamestnavatelUdajeRok)
  PEL_JMHZ_CHILD(TXMLSpecifickaSkutecnost_so, specifickaSkutecnost)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLDanUdajeMesic_so, danUdajeMesic);
    PEL_JMHZ_REGISTER(TXMLDanUdajeRok_so, danUdajeRok);
    PEL_JMHZ_REGISTER(TXMLZamestnavatelUdajeRok_so, zamestnavatelUdajeRok);
    PEL_JMHZ_REGISTER(TXMLSpecifickaSkutecnost_so, specifickaSkutecnost);
  }
};

// ---- the premium statement ----

class TXMLPojistneType_pvpoj : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladZamestnavateleA)
  PEL_JMHZ_TEXT(pojistneZamestnavateleA)
  PEL_JMHZ_TEXT(zakladZamestnavateleB)
  PEL_JMHZ_TEXT(pojistneZamestnavateleB)
  PEL_JMHZ_TEXT(zakladZamestnavateleC)
  PEL_JMHZ_TEXT(pojistneZamestnavateleC)
  PEL_JMHZ_TEXT(pojistneZamestnavateleCelkem)
  PEL_JMHZ_TEXT(pojistneZamestnance)
  PEL_JMHZ_TEXT(pojistneCelkem)
};

class TXMLSlevaType_pvpoj : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pocetZamestnancu)
  PEL_JMHZ_TEXT(uhrnVymerovacichZakladu)
  PEL_JMHZ_TEXT(pojistneSleva)
};

class TXMLPrehledType_pvpoj : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPojistneType_pvpoj, pojistne)
  PEL_JMHZ_CHILD(TXMLSlevaType_pvpoj, slevaZamestnavatele)
  PEL_JMHZ_CHILD(TXMLSlevaType_pvpoj, slevyZamestnancu)
  PEL_JMHZ_CHILD(TXMLSlevaType_pvpoj, slevyZamestnancuOvoZel)
  PEL_JMHZ_TEXT(pojistneUhrada)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPojistneType_pvpoj, pojistne);
    PEL_JMHZ_REGISTER(TXMLSlevaType_pvpoj, slevaZamestnavatele);
    PEL_JMHZ_REGISTER(TXMLSlevaType_pvpoj, slevyZamestnancu);
    PEL_JMHZ_REGISTER(TXMLSlevaType_pvpoj, slevyZamestnancuOvoZel);
  }
};

// ---- person forms ----

// A person form is written by its elements' names as it is filled
// (TXMLIndentedWriter); the filing's document holds one empty form that marks
// where their text goes.
class TXMLJmhzType_formulareOsob_formularOsoby : public TXMLNode {};

PEL_JMHZ_LIST(TXMLJmhzType_formulareOsob, TXMLJmhzType_formulareOsob_formularOsoby, "formularOsoby");

// ---- the root ----

class TXMLJmhzType : public TXMLNode {
 public:
  PEL_JMHZ_ATTRIBUTE(verze)
  PEL_JMHZ_CHILD(TXMLJmhzType_VENDOR, VENDOR)
  PEL_JMHZ_CHILD(TXMLJmhzType_SENDER, SENDER)
  PEL_JMHZ_CHILD(TXMLPodaniHlavickaType, hlavicka)
  PEL_JMHZ_CHILD(TXMLSouhrnType_so, souhrn)
  PEL_JMHZ_CHILD(TXMLPrehledType_pvpoj, PVPOJ)
  PEL_JMHZ_CHILD(TXMLJmhzType_formulareOsob, formulareOsob)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLJmhzType_VENDOR, VENDOR);
    PEL_JMHZ_REGISTER(TXMLJmhzType_SENDER, SENDER);
    PEL_JMHZ_REGISTER(TXMLPodaniHlavickaType, hlavicka);
    PEL_JMHZ_REGISTER(TXMLSouhrnType_so, souhrn);
    PEL_JMHZ_REGISTER(TXMLPrehledType_pvpoj, PVPOJ);
    PEL_JMHZ_REGISTER(TXMLJmhzType_formulareOsob, formulareOsob);
  }
};

// The root binding of a document: an empty document gets the root jmhz,
// unprefixed, with the submission namespace as its default namespace; an
// existing root that is not jmhz of that namespace is "Interface not
// supported".
TXMLJmhzType& GetJmhz(pel::xml::TXMLDocument& document);

}  // namespace pel::filings::jmhz::xml
