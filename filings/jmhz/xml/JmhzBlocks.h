/*
 * Declares typed nodes that map the nested blocks of a person form onto C++ accessors. Leaf
 * classes hold only text, integer or boolean values; the larger ones hold child blocks and lists,
 * and register them by type and name in AfterConstruction, so a block is reached by walking down
 * from its parent. The four large groups are TXMLSouhrnDataZecBezPriznakuType,
 * TXMLPojisteniBezPriznakuType, TXMLVykonavanaPoziceType and TXMLPrubehZamestnaniBezPriznakuType,
 * with TXMLPrijemType and TXMLMzdaBezPriznakuType beside them. The classes check no values and
 * compute none. Where a derived class overrides AfterConstruction, it must also run that of its
 * form base.
 */
#pragma once
// The blocks of the JMHZ person forms that the ordinary employee form
// (bezPriznaku) holds and the other form kinds share: the identification,
// the tax summary of the month with its annual totals, the net wage, the
// health insurance, the insurance block with its pension-insurance record
// lines and discounts, the position held, the course of employment, the
// income and the wage. One class per complex type, leaves first.

#include <memory>

#include "filings/jmhz/xml/JmhzKinds.h"

namespace pel::filings::jmhz::xml {

// ---- identification and persons ----

class TXMLIdentifikaceType : public TXMLNode {
 public:
  // The dates are bound as text like the names, so this class neither parses them nor rejects a
  // malformed one.
  PEL_JMHZ_TEXT(ikMpsv)
  PEL_JMHZ_TEXT(idPpv)
  PEL_JMHZ_TEXT(prijmeni)
  PEL_JMHZ_TEXT(jmeno)
  PEL_JMHZ_TEXT(datumNarozeni)
  PEL_JMHZ_TEXT(datumNastupu)
  PEL_JMHZ_TEXT(druhCinnosti)
};

// Every person of the tax declaration and of the annual settlement.
class TXMLOsobaType : public TXMLNode {
 public:
  // One shape serves under several names: as the child dite, partnerUdaje or osoba, and as the
  // list item "jinaOsoba" or "dite". The name therefore belongs to the holder, and a field added
  // here appears in all of those places.
  PEL_JMHZ_TEXT(jmeno)
  PEL_JMHZ_TEXT(prijmeni)
  PEL_JMHZ_TEXT(datumNarozeni)
  PEL_JMHZ_TEXT(rodneCislo)
};

// ---- income, tax advance, special-rate tax ----

class TXMLPrijmyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zuctovanoCelkem)
  PEL_JMHZ_TEXT(osvobozenoCelkem)
};

// The kinds are mixed: four of the seven values are integers and three are texts. Code that adds
// them up has to convert the texts first, and changing a kind here changes the accessor for its
// callers.
class TXMLPrispevekZamestnavateleType : public TXMLNode {
 public:
  PEL_JMHZ_INTEGER(prispevekZelSporeniOsvob)
  PEL_JMHZ_TEXT(prispevekZelPojDlPece)
  PEL_JMHZ_INTEGER(prispevekPenzPripoj)
  PEL_JMHZ_INTEGER(prispevekDoplnPenzPripoj)
  PEL_JMHZ_INTEGER(prispevekPenzPoj)
  PEL_JMHZ_TEXT(prispevekZivotPoj)
  PEL_JMHZ_TEXT(prispevekDip)
};

// The income of the ordinary form; the activity and deferred-income forms
// hold the same children under their own names.
class TXMLPrijmyBezPriznakuType : public TXMLPrijmyType {
 public:
  PEL_JMHZ_TEXT(odmenyNerezident)
  PEL_JMHZ_CHILD(TXMLPrispevekZamestnavateleType, prispevekZamestnavatele)

 protected:
  // This override replaces the one inherited through TXMLPrijmyType, so the base has to be called
  // by hand. The base has no child block of its own now, but one added there would go unregistered
  // for this class and the two derived from it if the call were dropped.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrispevekZamestnavateleType, prispevekZamestnavatele);
    TXMLPrijmyType::AfterConstruction();
  }
};
// Empty on purpose: values, child and registration are all inherited, and only the C++ type
// differs. A change to TXMLPrijmyBezPriznakuType therefore changes the other two form kinds as
// well.
class TXMLPrijmyCinnostKSType : public TXMLPrijmyBezPriznakuType {};
class TXMLPrijmyOdlozenyPrijemType : public TXMLPrijmyBezPriznakuType {};

class TXMLZalohaNaDanType : public TXMLNode {
 public:
  // zakladDane is also a member of TXMLZvlastniSazbaDaneType and of TXMLDanType. They are separate
  // values, told apart only by the block through which they are reached.
  PEL_JMHZ_TEXT(zakladDane)
  PEL_JMHZ_TEXT(vypoctenaZaloha)
  PEL_JMHZ_TEXT(danZalohaPoSleve)
  PEL_JMHZ_TEXT(danBonus)
};

class TXMLZvlastniSazbaDaneType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladDane)
  PEL_JMHZ_TEXT(srazenaDan)
};

// Adds only texts to its base and no child block, so unlike TXMLPrijmyBezPriznakuType it needs no
// AfterConstruction.
class TXMLZvlastniSazbaDaneBezPriznakuType : public TXMLZvlastniSazbaDaneType {
 public:
  PEL_JMHZ_TEXT(odmenaNerezident)
  PEL_JMHZ_TEXT(srazenaDanNerezident)
};
// As with the income classes, these two share the members of the ordinary form and differ from it
// only in type.
class TXMLZvlastniSazbaDaneCinnostKSType : public TXMLZvlastniSazbaDaneBezPriznakuType {};
class TXMLZvlastniSazbaDaneOdlozenyPrijemType : public TXMLZvlastniSazbaDaneBezPriznakuType {};

// ---- the taxpayer's declaration of the month ----

PEL_JMHZ_LIST(TXMLJineOsoby, TXMLOsobaType, "jinaOsoba");

// Wraps the person instead of deriving from it: the name is read through dite, while prukazZtpp
// and poradi stand beside it.
class TXMLVyzivovaneDite : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOsobaType, dite)
  PEL_JMHZ_BOOLEAN(prukazZtpp)
  PEL_JMHZ_TEXT(poradi)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLOsobaType, dite); }
};

// The list adds a level of its own. From zvyhodneniDetiMesic the path to a child's first name is
// vyzivovaneDeti, one item "vyzivovaneDite", dite, jmeno.
PEL_JMHZ_LIST(TXMLVyzivovaneDeti, TXMLVyzivovaneDite, "vyzivovaneDite");

class TXMLZvyhodneniDetiMesic : public TXMLNode {
 public:
  // The flag and the jineOsoby list are independent values here; setting one does not touch the
  // other, so whoever fills the block keeps them in step.
  PEL_JMHZ_BOOLEAN(vyzivujeJinaOsoba)
  PEL_JMHZ_CHILD(TXMLJineOsoby, jineOsoby)
  PEL_JMHZ_CHILD(TXMLVyzivovaneDeti, vyzivovaneDeti)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLJineOsoby, jineOsoby);
    PEL_JMHZ_REGISTER(TXMLVyzivovaneDeti, vyzivovaneDeti);
  }
};

// danoveZvyhodneniDetiMesic and zvyhodneniDetiMesic are easily confused: the first is a text, the
// second the block with the persons and children.
class TXMLProhlaseniPoplatnikaDaneType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladniSleva)
  PEL_JMHZ_TEXT(zakladniSlevaInvalidita12)
  PEL_JMHZ_TEXT(rozsirenaSlevaInvalidita3)
  PEL_JMHZ_TEXT(slevaZTPP)
  PEL_JMHZ_TEXT(danoveZvyhodneniDetiMesic)
  PEL_JMHZ_CHILD(TXMLZvyhodneniDetiMesic, zvyhodneniDetiMesic)
  PEL_JMHZ_TEXT(slevaDite)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLZvyhodneniDetiMesic, zvyhodneniDetiMesic); }
};

// ---- annual totals and the annual tax settlement ----

PEL_JMHZ_LIST(TXMLDeti, TXMLOsobaType, "dite");

// prukazZtpp here is a boolean of the partner. The items of deti are plain TXMLOsobaType nodes and
// have no such member.
class TXMLPartner : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOsobaType, partnerUdaje)
  PEL_JMHZ_CHILD(TXMLDeti, deti)
  PEL_JMHZ_BOOLEAN(prukazZtpp)
  PEL_JMHZ_TEXT(slevaPocetMesicu)
  PEL_JMHZ_TEXT(slevaPocetMesicuZtpp)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLOsobaType, partnerUdaje);
    PEL_JMHZ_REGISTER(TXMLDeti, deti);
  }
};

// slevaNaPartnera is a list and not a single block, so the data of a partner lie one level lower,
// in an item "partner".
PEL_JMHZ_LIST(TXMLSlevaNaPartnera, TXMLPartner, "partner");

// A person maintained in the annual settlement, with the months.
class TXMLJinaOsoba : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOsobaType, osoba)
  PEL_JMHZ_TEXT(mesiceVyzivovani)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLOsobaType, osoba); }
};

// Same item tag as TXMLJineOsoby but another item type: there the item is the person itself, here
// it holds the person in osoba next to mesiceVyzivovani. The two lists cannot stand in for each
// other.
PEL_JMHZ_LIST(TXMLJineOsoby771, TXMLJinaOsoba, "jinaOsoba");

// The child of the annual settlement: its ZTP/P card is a text there.
class TXMLVyzivovaneDite771 : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOsobaType, dite)
  PEL_JMHZ_TEXT(prukazZtpp)
  PEL_JMHZ_TEXT(poradi)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLOsobaType, dite); }
};

PEL_JMHZ_LIST(TXMLVyzivovaneDeti771, TXMLVyzivovaneDite771, "vyzivovaneDite");

// The annual counterpart of TXMLZvyhodneniDetiMesic, with the same three member names but the list
// types ending in 771. Code written for one does not fit the other, since a surname is at prijmeni
// of a monthly jineOsoby item and at osoba, prijmeni of an annual one.
class TXMLZvyhodneniNaDeti : public TXMLNode {
 public:
  PEL_JMHZ_BOOLEAN(vyzivujeJinaOsoba)
  PEL_JMHZ_CHILD(TXMLJineOsoby771, jineOsoby)
  PEL_JMHZ_CHILD(TXMLVyzivovaneDeti771, vyzivovaneDeti)

 protected:
  // The registered types must be the 771 ones, as in the declarations above; the monthly types
  // have the same item tags, so a mix-up is easy to overlook.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLJineOsoby771, jineOsoby);
    PEL_JMHZ_REGISTER(TXMLVyzivovaneDeti771, vyzivovaneDeti);
  }
};

class TXMLVysledekRocnihoZuctovani : public TXMLNode {
 public:
  // The three amounts of the result are integers, unlike the amounts in TXMLRocniUhrnyType, which
  // are texts.
  PEL_JMHZ_INTEGER(preplatekRok)
  PEL_JMHZ_INTEGER(danPreplatekRok)
  PEL_JMHZ_INTEGER(danBonusPreplatekRok)
  PEL_JMHZ_BOOLEAN(uplatnenaSlevaNaPartnera)
  PEL_JMHZ_CHILD(TXMLSlevaNaPartnera, slevaNaPartnera)
  PEL_JMHZ_BOOLEAN(uplatnenoZvyhodneniNaDeti)
  PEL_JMHZ_CHILD(TXMLZvyhodneniNaDeti, zvyhodneniNaDeti)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLSlevaNaPartnera, slevaNaPartnera);
    PEL_JMHZ_REGISTER(TXMLZvyhodneniNaDeti, zvyhodneniNaDeti);
  }
};

// The result block is registered whatever the two rocniZuctovani flags say; this class does not
// derive the flags from the block or the block from the flags.
class TXMLRocniUhrnyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(prijemSrazkDanZvlSazba)
  PEL_JMHZ_TEXT(danSrazenaZvlSazba)
  PEL_JMHZ_TEXT(prijemZdanitelnyCelkem)
  PEL_JMHZ_TEXT(prijemZdanitelnyDoplatek)
  PEL_JMHZ_TEXT(zalohaPrijmy)
  PEL_JMHZ_TEXT(zalohaDoplatky)
  PEL_JMHZ_BOOLEAN(rocniZuctovaniZadost)
  PEL_JMHZ_BOOLEAN(rocniZuctovaniProvedeno)
  PEL_JMHZ_CHILD(TXMLVysledekRocnihoZuctovani, vysledekRocnihoZuctovani)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLVysledekRocnihoZuctovani, vysledekRocnihoZuctovani); }
};

// ---- net wage and health insurance ----

class TXMLMzdaCistaType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(mzdaCista)
  PEL_JMHZ_BOOLEAN(srazkyZeMzdyEvidovany)
};

class TXMLVydelekOsobOZPType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(mzdaOzpUhradaDatum)
  PEL_JMHZ_BOOLEAN(mzdaOzpHotovost)
  PEL_JMHZ_BOOLEAN(mzdaOzpSrazka)
};

class TXMLSrazkyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(srazkaPlneniZel)
  PEL_JMHZ_TEXT(srazkaSkodaZec)
  PEL_JMHZ_TEXT(srazkaStrava)
  PEL_JMHZ_TEXT(srazkaZavazkyZec)
};

// Splits related data over two levels of the hierarchy: the flag srazkyZeMzdyEvidovany is
// inherited from TXMLMzdaCistaType, while the srazky block with the single amounts is added here.
class TXMLMzdaCistaBezPriznakuType : public TXMLMzdaCistaType {
 public:
  PEL_JMHZ_CHILD(TXMLVydelekOsobOZPType, vydelekOZP)
  PEL_JMHZ_CHILD(TXMLSrazkyType, srazky)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLVydelekOsobOZPType, vydelekOZP);
    PEL_JMHZ_REGISTER(TXMLSrazkyType, srazky);
    // The base hook runs last, after both children of this class; it has to stay for the same
    // reason as in TXMLPrijmyBezPriznakuType.
    TXMLMzdaCistaType::AfterConstruction();
  }
};
class TXMLMzdaCistaOdlozenyPrijemType : public TXMLMzdaCistaBezPriznakuType {};

class TXMLZdravPojZamestnavatelType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zdravotniPojisteni)
};

// Has the same single member as TXMLZdravPojZamestnavatelType but is a type of its own, so the
// compiler keeps a reference to one from being taken for the other.
class TXMLZdravPojZamestnanecType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zdravotniPojisteni)
};

// Gathers the tax, net wage and health insurance blocks. mzdaCista names both a block here and a
// text inside that block, so the amount itself is read as mzdaCista of mzdaCista.
class TXMLSouhrnDataZecBezPriznakuType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLPrijmyBezPriznakuType, prijmy)
  PEL_JMHZ_CHILD(TXMLZalohaNaDanType, zalohaNaDan)
  PEL_JMHZ_CHILD(TXMLZvlastniSazbaDaneBezPriznakuType, zvlastniSazbaDane)
  PEL_JMHZ_BOOLEAN(prohlaseniPoplatnika)
  PEL_JMHZ_CHILD(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane)
  PEL_JMHZ_CHILD(TXMLRocniUhrnyType, rocniUhrny)
  PEL_JMHZ_CHILD(TXMLMzdaCistaBezPriznakuType, mzdaCista)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel)
  PEL_JMHZ_CHILD(TXMLZdravPojZamestnanecType, zdravPojZamestnanec)

 protected:
  // One registration for each of the eight child blocks, in the order of their declarations.
  // prohlaseniPoplatnika is a boolean and has none. A new block needs both its declaration and its
  // line here, with the same type and name.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLPrijmyBezPriznakuType, prijmy);
    PEL_JMHZ_REGISTER(TXMLZalohaNaDanType, zalohaNaDan);
    PEL_JMHZ_REGISTER(TXMLZvlastniSazbaDaneBezPriznakuType, zvlastniSazbaDane);
    PEL_JMHZ_REGISTER(TXMLProhlaseniPoplatnikaDaneType, prohlaseniPoplatnikaDane);
    PEL_JMHZ_REGISTER(TXMLRocniUhrnyType, rocniUhrny);
    PEL_JMHZ_REGISTER(TXMLMzdaCistaBezPriznakuType, mzdaCista);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnavatelType, zdravPojZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLZdravPojZamestnanecType, zdravPojZamestnanec);
  }
};

// ---- insurance ----

class TXMLTrvaniType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pojisteniOd)
  PEL_JMHZ_TEXT(pojisteniDo)
};

class TXMLVymerovaciZakladType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(castkaOdvodPojistneho)
  PEL_JMHZ_TEXT(prijemNepojistenaCinnost)
};

class TXMLVymerovaciZakladParagraf5Type : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pismenoA)
  PEL_JMHZ_TEXT(pismenoB)
  PEL_JMHZ_TEXT(pismenoC)
};

class TXMLVylouceneDnyType : public TXMLNode {
 public:
  // All ten values are independent texts: vylouceneDobyCelkem is stored as given and is not worked
  // out from the others.
  PEL_JMHZ_TEXT(vylouceneDobyCelkem)
  PEL_JMHZ_TEXT(docasNeschopnost)
  PEL_JMHZ_TEXT(penezitaPomocMaterstvi)
  PEL_JMHZ_TEXT(osetrovaniClenaRodiny)
  PEL_JMHZ_TEXT(otcovska)
  PEL_JMHZ_TEXT(vyloucenePar16)
  PEL_JMHZ_TEXT(vyloucenePar18)
  PEL_JMHZ_TEXT(omluvenaNepritomnost)
  PEL_JMHZ_TEXT(pracovniNeschopnost)
  PEL_JMHZ_TEXT(vyplaceniDavek)
};

// otcovska and pracovniNeschopnost are members of TXMLVylouceneDnyType too. TXMLEldp holds both
// blocks, so a value has to be taken through vylouceneDny or odecitaneDny as meant.
class TXMLOdecitaneDnyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(odecitaneDobyCelkem)
  PEL_JMHZ_TEXT(pracovniNeschopnost)
  PEL_JMHZ_TEXT(materstvi)
  PEL_JMHZ_TEXT(osetrovaniSNarokem)
  PEL_JMHZ_TEXT(osetrovaniBezNaroku)
  PEL_JMHZ_TEXT(otcovska)
  PEL_JMHZ_TEXT(neplaceneVolno)
  PEL_JMHZ_TEXT(neomluveneAbsence)
};

// One pension-insurance record line; vymerovaciZaklad is a text here.
class TXMLEldp : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(kod)
  PEL_JMHZ_TEXT(platnostOd)
  PEL_JMHZ_TEXT(platnostDo)
  PEL_JMHZ_TEXT(pocetDnu)
  PEL_JMHZ_TEXT(vymerovaciZaklad)
  PEL_JMHZ_CHILD(TXMLVylouceneDnyType, vylouceneDny)
  PEL_JMHZ_CHILD(TXMLOdecitaneDnyType, odecitaneDny)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLVylouceneDnyType, vylouceneDny);
    PEL_JMHZ_REGISTER(TXMLOdecitaneDnyType, odecitaneDny);
  }
};

// Two list types with the same item and tag. TXMLPojisteniBezPriznakuType holds the first one as
// eldpSeznam; a change to TXMLEldp reaches the items of both.
PEL_JMHZ_LIST(TXMLEldpType, TXMLEldp, "eldp");
PEL_JMHZ_LIST(TXMLEldpVezenType, TXMLEldp, "eldp");

class TXMLPojisteniZamestnanecType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(socialniPojisteni)
};

class TXMLPojisteniZamestnavatelType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(socialniPojisteni)
};

// A block with one text, used twice by TXMLSlevaZamestnanceType, so only the member name tells
// which of its two amounts is meant.
class TXMLVyseSlevaZamestnanceType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(vyseSlevy)
};

// The employee discount; its first amount block bears the block's own name.
class TXMLSlevaZamestnanceType : public TXMLNode {
 public:
  PEL_JMHZ_BOOLEAN(slevaZamestnanceEvidovana)
  PEL_JMHZ_CHILD(TXMLVyseSlevaZamestnanceType, slevaZamestnance)
  PEL_JMHZ_BOOLEAN(slevaZamestnanceOvoZelEvidovana)
  PEL_JMHZ_CHILD(TXMLVyseSlevaZamestnanceType, slevaZamestnanceOvoZel)

 protected:
  // The same type is registered twice, and the name alone separates the two blocks. Seen from
  // TXMLPojisteniBezPriznakuType, the first amount is slevaZamestnance, slevaZamestnance,
  // vyseSlevy and the second slevaZamestnance, slevaZamestnanceOvoZel, vyseSlevy.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLVyseSlevaZamestnanceType, slevaZamestnance);
    PEL_JMHZ_REGISTER(TXMLVyseSlevaZamestnanceType, slevaZamestnanceOvoZel);
  }
};

class TXMLSlevaZamestnavateleRozpadType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pracovniDobaKratsi)
  PEL_JMHZ_TEXT(duvodUplatneni)
};

// The flag and the breakdown are separate values: reading slevaZamestnavateleEvidovana says what
// the document states, not whether the block is there.
class TXMLSlevaZamestnavateleType : public TXMLNode {
 public:
  PEL_JMHZ_BOOLEAN(slevaZamestnavateleEvidovana)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnavateleRozpadType, slevaZamestnavateleRozpad)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnavateleRozpadType, slevaZamestnavateleRozpad);
  }
};

// vymerovaciZaklad is a block of two texts here, while the member of that name in each eldpSeznam
// item is a plain text, so the accessors return different things.
class TXMLPojisteniBezPriznakuType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLTrvaniType, trvani)
  PEL_JMHZ_CHILD(TXMLVymerovaciZakladType, vymerovaciZaklad)
  PEL_JMHZ_CHILD(TXMLVymerovaciZakladParagraf5Type, vymerovaciZakladParagraf5)
  PEL_JMHZ_CHILD(TXMLEldpType, eldpSeznam)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnanecType, pojisteniZamestnanec)
  PEL_JMHZ_CHILD(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnanceType, slevaZamestnance)
  PEL_JMHZ_CHILD(TXMLSlevaZamestnavateleType, slevaZamestnavatele)

 protected:
  // All eight members are blocks, so the registrations match the declarations one to one.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLTrvaniType, trvani);
    PEL_JMHZ_REGISTER(TXMLVymerovaciZakladType, vymerovaciZaklad);
    PEL_JMHZ_REGISTER(TXMLVymerovaciZakladParagraf5Type, vymerovaciZakladParagraf5);
    PEL_JMHZ_REGISTER(TXMLEldpType, eldpSeznam);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnanecType, pojisteniZamestnanec);
    PEL_JMHZ_REGISTER(TXMLPojisteniZamestnavatelType, pojisteniZamestnavatel);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnanceType, slevaZamestnance);
    PEL_JMHZ_REGISTER(TXMLSlevaZamestnavateleType, slevaZamestnavatele);
  }
};

// ---- position held ----

class TXMLMistoVykonuPraceType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(obec)
  PEL_JMHZ_TEXT(kodObce)
  PEL_JMHZ_TEXT(kodStatu)
};

// identifikace is a text here, a block in every form kind.
class TXMLZahranicniOsoba : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(kodStatu)
  PEL_JMHZ_TEXT(identifikace)
  PEL_JMHZ_TEXT(nazev)
};

class TXMLUzivatel : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(ico)
  PEL_JMHZ_TEXT(rodneCislo)
  PEL_JMHZ_CHILD(TXMLZahranicniOsoba, zahranicniOsoba)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLZahranicniOsoba, zahranicniOsoba); }
};

// docasnePrideleni in TXMLVykonavanaPoziceType is this list itself, so each user is an item
// "uzivatel" directly in it, with no block in between.
PEL_JMHZ_LIST(TXMLDocasnePrideleniType, TXMLUzivatel, "uzivatel");

class TXMLFondPracovniDobyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(stanovenyFond)
  PEL_JMHZ_TEXT(sjednanyFond)
  PEL_JMHZ_TEXT(stanovenaTydenniDoba)
};

class TXMLVykonavanaPoziceType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLMistoVykonuPraceType, mistoVykonuPrace)
  PEL_JMHZ_BOOLEAN(uplatnujiPrispevekApz)
  PEL_JMHZ_TEXT(nastrojApzKod)
  PEL_JMHZ_BOOLEAN(funkcniPozitky)
  PEL_JMHZ_BOOLEAN(docasnePrideleniEvidovano)
  PEL_JMHZ_CHILD(TXMLDocasnePrideleniType, docasnePrideleni)
  PEL_JMHZ_CHILD(TXMLFondPracovniDobyType, fondPracovniDoby)

 protected:
  // Only three of the seven members are blocks and appear here; the flags and nastrojApzKod need
  // no registration.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLMistoVykonuPraceType, mistoVykonuPrace);
    PEL_JMHZ_REGISTER(TXMLDocasnePrideleniType, docasnePrideleni);
    PEL_JMHZ_REGISTER(TXMLFondPracovniDobyType, fondPracovniDoby);
  }
};

// ---- course of employment ----

class TXMLOdpracovaneDnyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(dnyEvidencniStav)
  PEL_JMHZ_TEXT(dnyOdpracovanePocet)
};

class TXMLHlubinneHornictviType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(smenyUran)
  PEL_JMHZ_TEXT(smenyOstatni)
  PEL_JMHZ_TEXT(expoziceNpeDosazeniDatum)
};

// The risk categories: kategorizaceRizika texts that stand directly in
// riziko, beside its other children, without an element of their own.
class TXMLKategorizaceRizikaList : public TXMLValueCollection {
 public:
  // The host is the riziko node and not a list element, which is what lets the items lie among its
  // other children. The tag picks them out from hodinyOdpracovanePocet. The reference must be to a
  // node that outlives the list; TXMLRizikoType ensures it by owning the list.
  explicit TXMLKategorizaceRizikaList(TXMLNode& riziko) {
    SetHost(&riziko);
    SetItemTag("kategorizaceRizika");
  }
  // Returns the text by value, so changing the result does not change the document. The index goes
  // on unchecked to the collection.
  std::string Get_Item(int index) { return (*this)[index]; }
};

class TXMLRizikoType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(hodinyOdpracovanePocet)
  TXMLKategorizaceRizikaList& Get_kategorizaceRizika() { return *categories_; }

 protected:
  // The list is made here and not through PEL_JMHZ_REGISTER, because it has no element to
  // register. Get_kategorizaceRizika dereferences the pointer without a check, so it may be called
  // only after this has run.
  void AfterConstruction() override { categories_ = std::make_unique<TXMLKategorizaceRizikaList>(*this); }

 private:
  // Null until AfterConstruction, and owned by this node alone. As a member it is destroyed before
  // the TXMLNode base, so the host is still there when the list goes. A reference from
  // Get_kategorizaceRizika must not be kept longer than the node.
  std::unique_ptr<TXMLKategorizaceRizikaList> categories_;
};

class TXMLOdpracovaneHodinyRozpadType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(prescas)
  PEL_JMHZ_CHILD(TXMLHlubinneHornictviType, hornictvi)
  PEL_JMHZ_CHILD(TXMLRizikoType, riziko)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLHlubinneHornictviType, hornictvi);
    PEL_JMHZ_REGISTER(TXMLRizikoType, riziko);
  }
};

// pocet stands at this level and the details one lower. The risk categories are the deepest:
// odpracovaneHodiny, rozpad, riziko, kategorizaceRizika.
class TXMLOdpracovaneHodinyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pocet)
  PEL_JMHZ_CHILD(TXMLOdpracovaneHodinyRozpadType, rozpad)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLOdpracovaneHodinyRozpadType, rozpad); }
};

class TXMLNeodpracovaneHodinyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(hodinyNeodpracCelkem)
  PEL_JMHZ_TEXT(hodinyNeodpracNahrada)
  PEL_JMHZ_TEXT(hodinyNeodpracBezNahrady)
  PEL_JMHZ_TEXT(hodinyNeodpracNeschop)
  PEL_JMHZ_TEXT(hodinyNeodpracDovol)
  PEL_JMHZ_TEXT(hodinyNeodpracOcr)
};

class TXMLPrekazkyVPraciType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(prekazkaZamestnanec)
  PEL_JMHZ_TEXT(prekazkaZamestnavatel)
};

class TXMLPrubehZamestnaniBezPriznakuType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLOdpracovaneDnyType, odpracovaneDny)
  PEL_JMHZ_CHILD(TXMLOdpracovaneHodinyType, odpracovaneHodiny)
  PEL_JMHZ_CHILD(TXMLNeodpracovaneHodinyType, neodpracovaneHodiny)
  PEL_JMHZ_CHILD(TXMLPrekazkyVPraciType, prekazkyVPraci)

 protected:
  // The four parts are registered side by side. The worked and the unworked hours are separate
  // blocks, and nothing here balances one against the other.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLOdpracovaneDnyType, odpracovaneDny);
    PEL_JMHZ_REGISTER(TXMLOdpracovaneHodinyType, odpracovaneHodiny);
    PEL_JMHZ_REGISTER(TXMLNeodpracovaneHodinyType, neodpracovaneHodiny);
    PEL_JMHZ_REGISTER(TXMLPrekazkyVPraciType, prekazkyVPraci);
  }
};

// ---- income and wage ----

class TXMLDanType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(zakladDane)
};

class TXMLSpecifickaSkutecnostType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(vyplatniTermin)
};

// Holds no value itself: the tax base is read through dan and the pay date through
// specifickaSkutecnost.
class TXMLPrijemType : public TXMLNode {
 public:
  PEL_JMHZ_CHILD(TXMLDanType, dan)
  PEL_JMHZ_CHILD(TXMLSpecifickaSkutecnostType, specifickaSkutecnost)

 protected:
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLDanType, dan);
    PEL_JMHZ_REGISTER(TXMLSpecifickaSkutecnostType, specifickaSkutecnost);
  }
};

class TXMLPriplatkyType : public TXMLNode {
 public:
  // prescas here belongs to the wage; TXMLOdpracovaneHodinyRozpadType has a prescas among the
  // hours. celkem is a stored text and is not summed from the other four.
  PEL_JMHZ_TEXT(celkem)
  PEL_JMHZ_TEXT(prescas)
  PEL_JMHZ_TEXT(nocni)
  PEL_JMHZ_TEXT(sobotaNedele)
  PEL_JMHZ_TEXT(svatek)
};

class TXMLMzdaRozpadType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(tarif)
  PEL_JMHZ_TEXT(odmenyPravidelne)
  PEL_JMHZ_TEXT(odmenyNepravidelne)
  PEL_JMHZ_CHILD(TXMLPriplatkyType, priplatky)

 protected:
  void AfterConstruction() override { PEL_JMHZ_REGISTER(TXMLPriplatkyType, priplatky); }
};

class TXMLNahradyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(mzdyZuctovane)
  PEL_JMHZ_TEXT(dovolena)
  PEL_JMHZ_TEXT(svatky)
  PEL_JMHZ_TEXT(prekazkyZamestnavatel)
  PEL_JMHZ_TEXT(prekazkyZamestnanec)
  PEL_JMHZ_TEXT(docasnaNeschopnost)
};

// A block for a single text, which keeps pohotovost one level below the wage: it is read as
// odmeny, pohotovost.
class TXMLOdmenyType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(pohotovost)
};

class TXMLVydelek : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(vydelekPrumernyHod)
};

class TXMLMzdaBezPriznakuType : public TXMLNode {
 public:
  PEL_JMHZ_TEXT(mzdaZuctovana)
  PEL_JMHZ_CHILD(TXMLMzdaRozpadType, mzdaRozpad)
  PEL_JMHZ_CHILD(TXMLNahradyType, nahrady)
  PEL_JMHZ_CHILD(TXMLOdmenyType, odmeny)
  PEL_JMHZ_CHILD(TXMLVydelek, vydelek)

 protected:
  // mzdaZuctovana is a text of the wage itself and is absent here; the four blocks beside it are
  // registered in declaration order. Their amounts are not checked against mzdaZuctovana.
  void AfterConstruction() override {
    PEL_JMHZ_REGISTER(TXMLMzdaRozpadType, mzdaRozpad);
    PEL_JMHZ_REGISTER(TXMLNahradyType, nahrady);
    PEL_JMHZ_REGISTER(TXMLOdmenyType, odmeny);
    PEL_JMHZ_REGISTER(TXMLVydelek, vydelek);
  }
};

}  // namespace pel::filings::jmhz::xml
