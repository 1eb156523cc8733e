#pragma once
// The eight kinds of the JMHZ person form and the blocks only the other
// kinds than the ordinary one use. A person form holds one kind element;
// the first kind getter read creates it, so a writer reads exactly one.

#include "filings/jmhz/xml/JmhzBlocks.h"

namespace pel::filings::jmhz::xml {

// ---- summary data of the other kinds ----

class TXMLSouhrnDataZecType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPrijmyType, prijmy)
  PEL_JMHZ_CHILD(TXMLZalohaNaDanType, zalohaNaDan)
  PEL_JMHZ_CHILD(TXMLZvlastniSazbaDaneType, zvlastniSazbaDane)
  PEL_JMHZ_BOOLEAN(prohlaseniPoplatnika)
  PEL_JMHZ_CHILD(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane)
  PEL_JMHZ_CHILD(TXMLRocniUhrnyType, rocniUhrny)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrijmyType, prijmy);
    PEL_JMHZ_REGISTER(TXMLZalohaNaDanType, zalohaNaDan);
    PEL_JMHZ_REGISTER(TXMLZvlastniSazbaDaneType, zvlastniSazbaDane);
    PEL_JMHZ_REGISTER(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane);
    PEL_JMHZ_REGISTER(TXMLRocniUhrnyType, rocniUhrny);
  }
};

class TXMLSouhrnDataZecPestounType : public TXMLSouhrnDataZecType {
 public:
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnanecType, zdravPojZamestnanec)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnanecType, zdravPojZamestnanec);
    TXMLSouhrnDataZecType::AfterConstruction();
  }
};

// The prisoner's net wage holds only the amount and the deductions flag.
class TXMLSouhrnDataZecVezenType : public TXMLSouhrnDataZecType {
 public:
  PEL_JMHZ_CHILD(TXMLMzdaCistaType, mzdaCista)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLMzdaCistaType, mzdaCista);
    TXMLSouhrnDataZecType::AfterConstruction();
  }
};

class TXMLSouhrnDataZecCinnostKSType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPrijmyCinnostKSType, prijmy)
  PEL_JMHZ_CHILD(TXMLZalohaNaDanType, zalohaNaDan)
  PEL_JMHZ_CHILD(TXMLZvlastniSazbaDaneCinnostKSType, zvlastniSazbaDane)
  PEL_JMHZ_BOOLEAN(prohlaseniPoplatnika)
  PEL_JMHZ_CHILD(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane)
  PEL_JMHZ_CHILD(TXMLRocniUhrnyType, rocniUhrny)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnanecType, zdravPojZamestnanec)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrijmyCinnostKSType, prijmy);
    PEL_JMHZ_REGISTER(TXMLZalohaNaDanType, zalohaNaDan);
    PEL_JMHZ_REGISTER(TXMLZvlastniSazbaDaneCinnostKSType, zvlastniSazbaDane);
    PEL_JMHZ_REGISTER(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane);
    PEL_JMHZ_REGISTER(TXMLRocniUhrnyType, rocniUhrny);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnanecType, zdravPojZamestnanec);
  }
};

// The blocks of the hiring-out form: the ordinary names, fewer children.
class TXMLPrijmy : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zuctovanoCelkem)
};

class TXMLZalohaNaDan : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladDane)
  PEL_JMHZ_TEXT(vypoctenaZaloha)
  PEL_JMHZ_TEXT(danZalohaPoSleve)
};

class TXMLProhlaseniPoplatnikaDane : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladniSleva)
};

class TXMLRocniUhrnyMpsType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(prijemSrazkDanZvlSazba)
  PEL_JMHZ_TEXT(danSrazenaZvlSazba)
  PEL_JMHZ_TEXT(prijemZdanitelnyCelkem)
  PEL_JMHZ_TEXT(zalohaPrijmy)
  PEL_JMHZ_BOOLEAN(rocniZuctovaniZadost)
  PEL_JMHZ_BOOLEAN(rocniZuctovaniProvedeno)
  PEL_JMHZ_CHILD(TXMLVysledekRocnihoZuctovani, vysledekRocnihoZuctovani)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLVysledekRocnihoZuctovani, vysledekRocnihoZuctovani); }
};

class TXMLSouhrnDataZecMpsType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPrijmy, prijmy)
  PEL_JMHZ_CHILD(TXMLZalohaNaDan, zalohaNaDan)
  PEL_JMHZ_CHILD(TXMLZvlastniSazbaDaneType, zvlastniSazbaDane)
  PEL_JMHZ_BOOLEAN(prohlaseniPoplatnika)
  PEL_JMHZ_CHILD(TXMLProhlaseniPoplatnikaDane, prohlaseniPoplatnikaDane)
  PEL_JMHZ_CHILD(TXMLRocniUhrnyMpsType, rocniUhrny)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrijmy, prijmy);
    PEL_JMHZ_REGISTER(TXMLZalohaNaDan, zalohaNaDan);
    PEL_JMHZ_REGISTER(TXMLZvlastniSazbaDaneType, zvlastniSazbaDane);
    PEL_JMHZ_REGISTER(TXMLProhlaseniPoplatnikaDane, prohlaseniPoplatnikaDane);
    PEL_JMHZ_REGISTER(TXMLRocniUhrnyMpsType, rocniUhrny);
  }
};

class TXMLSouhrnDataZecOdlozenyPrijemType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPrijmyOdlozenyPrijemType, prijmy)
  PEL_JMHZ_CHILD(TXMLZalohaNaDanType, zalohaNaDan)
  PEL_JMHZ_CHILD(TXMLZvlastniSazbaDaneOdlozenyPrijemType, zvlastniSazbaDane)
  PEL_JMHZ_BOOLEAN(prohlaseniPoplatnika)
  PEL_JMHZ_CHILD(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane)
  PEL_JMHZ_CHILD(TXMLRocniUhrnyType, rocniUhrny)
  PEL_JMHZ_CHILD(TXMLMzdaCistaOdlozenyPrijemType, mzdaCista)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnanecType, zdravPojZamestnanec)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrijmyOdlozenyPrijemType, prijmy);
    PEL_JMHZ_REGISTER(TXMLZalohaNaDanType, zalohaNaDan);
    PEL_JMHZ_REGISTER(TXMLZvlastniSazbaDaneOdlozenyPrijemType, zvlastniSazbaDane);
    PEL_JMHZ_REGISTER(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane);
    PEL_JMHZ_REGISTER(TXMLRocniUhrnyType, rocniUhrny);
    PEL_JMHZ_REGISTER(TXMLMzdaCistaOdlozenyPrijemType, mzdaCista);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnanecType, zdravPojZamestnanec);
  }
};

// ---- insurance of the other kinds ----

class TXMLPojisteniType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLTrvaniType, trvani)
  PEL_JMHZ_CHILD(TXMLVymerovaciZakladType, vymerovaciZaklad)
  PEL_JMHZ_CHILD(TXMLEldpType, eldpSeznam)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnanecType, pojisteniZamestnanec)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnanceType, slevaZamestnance)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLTrvaniType, trvani);
    PEL_JMHZ_REGISTER(TXMLVymerovaciZakladType, vymerovaciZaklad);
    PEL_JMHZ_REGISTER(TXMLEldpType, eldpSeznam);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnanecType, pojisteniZamestnanec);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnanceType, slevaZamestnance);
  }
};

class TXMLPojisteniVezenType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLTrvaniType, trvani)
  PEL_JMHZ_CHILD(TXMLEldpVezenType, eldpSeznam)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnanceType, slevaZamestnance)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLTrvaniType, trvani);
    PEL_JMHZ_REGISTER(TXMLEldpVezenType, eldpSeznam);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnanceType, slevaZamestnance);
  }
};

// A month of record lines of the deferred income (obdobi in eldpObdobi).
class TXMLObdobiEldp : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(mesic)
  PEL_JMHZ_TEXT(rok)
  PEL_JMHZ_CHILD(TXMLEldpType, eldpSeznam)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLEldpType, eldpSeznam); }
};

PEL_JMHZ_LIST(TXMLEldpObdobiType, TXMLObdobiEldp, "obdobi");

// No trvani: the deferred income's record lines stand by month.
class TXMLPojisteniOdlozenyPrijemType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLVymerovaciZakladType, vymerovaciZaklad)
  PEL_JMHZ_CHILD(TXMLVymerovaciZakladParagraf5Type, vymerovaciZakladParagraf5)
  PEL_JMHZ_CHILD(TXMLEldpObdobiType, eldpObdobi)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnanecType, pojisteniZamestnanec)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnanceType, slevaZamestnance)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnavateleType, slevaZamestnavatele)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLVymerovaciZakladType, vymerovaciZaklad);
    PEL_JMHZ_REGISTER(TXMLVymerovaciZakladParagraf5Type, vymerovaciZakladParagraf5);
    PEL_JMHZ_REGISTER(TXMLEldpObdobiType, eldpObdobi);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnanecType, pojisteniZamestnanec);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnanceType, slevaZamestnance);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnavateleType, slevaZamestnavatele);
  }
};

// ---- other blocks ----

class TXMLPrubehZamestnaniVezenType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOdpracovaneHodinyType, odpracovaneHodiny)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLOdpracovaneHodinyType, odpracovaneHodiny); }
};

class TXMLNahrady : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(docasnaNeschopnost)
};

class TXMLMzdaVezenType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLNahrady, nahrady)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLNahrady, nahrady); }
};

// A period of the theoretical and practical preparation (obdobi there).
class TXMLObdobi : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(datumOd)
  PEL_JMHZ_TEXT(datumDo)
};

PEL_JMHZ_LIST(TXMLTppType, TXMLObdobi, "obdobi");

// ---- the eight kinds ----

class TXMLBezPriznakuType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecBezPriznakuType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPojisteniBezPriznakuType, pojisteni)
  PEL_JMHZ_CHILD(TXMLVykonavanaPoziceType, vykonavanaPozice)
  PEL_JMHZ_CHILD(TXMLPrubehZamestnaniBezPriznakuType, prubehZamestnani)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)
  PEL_JMHZ_CHILD(TXMLMzdaBezPriznakuType, mzda)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecBezPriznakuType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPojisteniBezPriznakuType, pojisteni);
    PEL_JMHZ_REGISTER(TXMLVykonavanaPoziceType, vykonavanaPozice);
    PEL_JMHZ_REGISTER(TXMLPrubehZamestnaniBezPriznakuType, prubehZamestnani);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
    PEL_JMHZ_REGISTER(TXMLMzdaBezPriznakuType, mzda);
  }
};

class TXMLPestounType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecPestounType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPojisteniType, pojisteni)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecPestounType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPojisteniType, pojisteni);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
  }
};

class TXMLCinnostKSType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecCinnostKSType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPojisteniType, pojisteni)
  PEL_JMHZ_CHILD(TXMLVykonavanaPoziceType, vykonavanaPozice)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecCinnostKSType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPojisteniType, pojisteni);
    PEL_JMHZ_REGISTER(TXMLVykonavanaPoziceType, vykonavanaPozice);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
  }
};

class TXMLVezenType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecVezenType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPojisteniVezenType, pojisteni)
  PEL_JMHZ_CHILD(TXMLPrubehZamestnaniVezenType, prubehZamestnani)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)
  PEL_JMHZ_CHILD(TXMLMzdaVezenType, mzda)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecVezenType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPojisteniVezenType, pojisteni);
    PEL_JMHZ_REGISTER(TXMLPrubehZamestnaniVezenType, prubehZamestnani);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
    PEL_JMHZ_REGISTER(TXMLMzdaVezenType, mzda);
  }
};

class TXMLMezinarodniPronajemSilyType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecMpsType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecMpsType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
  }
};

class TXMLJinyPrijemType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
  }
};

class TXMLOzpTppType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLTppType, teoretickaPraktickaPriprava)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLTppType, teoretickaPraktickaPriprava);
  }
};

// The kind of the deferred income stands before the identification.
class TXMLOdlozenyPrijemType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(typ)
  PEL_JMHZ_CHILD(TXMLIdentifikaceType, identifikace)
  PEL_JMHZ_CHILD(TXMLSouhrnDataZecOdlozenyPrijemType, souhrnDataZec)
  PEL_JMHZ_CHILD(TXMLPojisteniOdlozenyPrijemType, pojisteni)
  PEL_JMHZ_CHILD(TXMLPrijemType, prijem)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLIdentifikaceType, identifikace);
    PEL_JMHZ_REGISTER(TXMLSouhrnDataZecOdlozenyPrijemType, souhrnDataZec);
    PEL_JMHZ_REGISTER(TXMLPojisteniOdlozenyPrijemType, pojisteni);
    PEL_JMHZ_REGISTER(TXMLPrijemType, prijem);
  }
};

}  // namespace pel::filings::jmhz::xml
