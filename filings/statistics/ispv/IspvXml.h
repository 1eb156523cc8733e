#pragma once
// The typed binding of the quarterly ISPV earnings survey file (the
// survey's schema of 2017): one node class per element type, the employee
// list as the collection class of its own element `zamestnanci`, and the
// document function `GetIspv` that fixes the root and its namespace.
//
// Every attribute and simple child is text: the writer turns numbers,
// dates and codes into text. Children are created on first access and
// appended after the existing ones, so the file holds them in the order the
// writer first touched them. The ISP survey's binding has a class of the
// same name `TXMLZamestnavatel`; each binding keeps its own namespace.

#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::statistics::ispv {

// The target namespace of the survey's schema, declared on the root as the
// default namespace (every element unprefixed).
inline constexpr const char* kIspvNamespace = "http://www.ispv.cz/ispv/2017";
inline constexpr const char* kIspvRootTag = "ispv";

// A simple child element of the given tag, read and written as text.
#define PEL_ISPV_TEXT(name)                                          \
  [[nodiscard]] std::string name() { return GetText(#name); }      \
  void Set_##name(std::string_view v) { SetText(#name, v); }
// An attribute, read and written as text (a read creates it empty).
#define PEL_ISPV_ATTR(name)                                          \
  [[nodiscard]] std::string name() { return TouchAttribute(#name); } \
  void Set_##name(std::string_view v) { SetAttribute(#name, v); }

class TXMLTypeParametry : public xml::TXMLNode {
 public:
  PEL_ISPV_TEXT(desTeckaCarka)
};

class TXMLTypeOdesilatel : public xml::TXMLNode {
 public:
  PEL_ISPV_TEXT(firma)
  PEL_ISPV_TEXT(jmeno)
  PEL_ISPV_TEXT(email)
  PEL_ISPV_TEXT(telefon)
  PEL_ISPV_TEXT(zprava)
};

class TXMLTypeEkonomickySubjekt : public xml::TXMLNode {
 public:
  PEL_ISPV_TEXT(nazev)
  PEL_ISPV_TEXT(ulicecp)
  PEL_ISPV_TEXT(misto)
  PEL_ISPV_TEXT(psc)
  PEL_ISPV_TEXT(lau1)
  PEL_ISPV_TEXT(hrmzdyq)
  PEL_ISPV_TEXT(poneq)
  PEL_ISPV_TEXT(odpracdq)
  PEL_ISPV_TEXT(prescasq)
  PEL_ISPV_TEXT(abscelkq)
  PEL_ISPV_TEXT(absplacq)
  PEL_ISPV_TEXT(pocfyzq)
  PEL_ISPV_TEXT(pocprepq)
  PEL_ISPV_TEXT(oonq)
  PEL_ISPV_TEXT(odmdpcq)
  PEL_ISPV_TEXT(hoddpcq)
  PEL_ISPV_TEXT(odmdppq)
  PEL_ISPV_TEXT(hoddppq)
  PEL_ISPV_TEXT(odmstatq)
  PEL_ISPV_TEXT(odstupq)
};

class TXMLZamestnavatel : public xml::TXMLNode {
 public:
  PEL_ISPV_ATTR(ico)
  TXMLTypeEkonomickySubjekt& ekonomickySubjekt() { return Child<TXMLTypeEkonomickySubjekt>("ekonomickySubjekt"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("ekonomickySubjekt", xml::NodeClass<TXMLTypeEkonomickySubjekt>());
  }
};

class TXMLTypeZamestnanec : public xml::TXMLNode {
 public:
  PEL_ISPV_TEXT(idzam)
  PEL_ISPV_TEXT(roknar)
  PEL_ISPV_TEXT(pohlavi)
  PEL_ISPV_TEXT(stobc)
  PEL_ISPV_TEXT(vzdelani)
  PEL_ISPV_TEXT(oborvzd)
  PEL_ISPV_TEXT(invald)
  PEL_ISPV_TEXT(mistovp)
  PEL_ISPV_TEXT(czicse)
  PEL_ISPV_TEXT(czisco)
  PEL_ISPV_TEXT(nazpoz)
  PEL_ISPV_TEXT(vedouci)
  PEL_ISPV_TEXT(kontopd)
  PEL_ISPV_TEXT(dobazam)
  PEL_ISPV_TEXT(eviddny)
  PEL_ISPV_TEXT(konecep)
  PEL_ISPV_TEXT(fondsta)
  PEL_ISPV_TEXT(fondsje)
  PEL_ISPV_TEXT(odpracd)
  PEL_ISPV_TEXT(prescas)
  PEL_ISPV_TEXT(abscelk)
  PEL_ISPV_TEXT(absplac)
  PEL_ISPV_TEXT(absdovol)
  PEL_ISPV_TEXT(absnemoc)
  PEL_ISPV_TEXT(absnemz)
  PEL_ISPV_TEXT(mzda)
  PEL_ISPV_TEXT(poprav)
  PEL_ISPV_TEXT(poneprav)
  PEL_ISPV_TEXT(prippcas)
  PEL_ISPV_TEXT(priplat)
  PEL_ISPV_TEXT(nahrady)
  PEL_ISPV_TEXT(nahrnemz)
  PEL_ISPV_TEXT(pohotov)
  PEL_ISPV_TEXT(prumvyd)
};

// The element `zamestnanci` with its attribute `ico`, and at the same time
// the list of its `zamestnanec` elements.
class TXMLZamestnanci : public xml::TXMLNodeCollection<TXMLTypeZamestnanec> {
 public:
  PEL_ISPV_ATTR(ico)

 protected:
  void AfterConstruction() override { SetupItems("zamestnanec"); }
};

class TXMLIspv : public xml::TXMLNode {
 public:
  PEL_ISPV_ATTR(struktura)
  PEL_ISPV_ATTR(verze)
  PEL_ISPV_ATTR(podverze)
  TXMLTypeParametry& parametry() { return Child<TXMLTypeParametry>("parametry"); }
  TXMLTypeOdesilatel& odesilatel() { return Child<TXMLTypeOdesilatel>("odesilatel"); }
  TXMLZamestnavatel& zamestnavatel() { return Child<TXMLZamestnavatel>("zamestnavatel"); }
  TXMLZamestnanci& zamestnanci() { return Child<TXMLZamestnanci>("zamestnanci"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("parametry", xml::NodeClass<TXMLTypeParametry>());
    RegisterChildNode("odesilatel", xml::NodeClass<TXMLTypeOdesilatel>());
    RegisterChildNode("zamestnavatel", xml::NodeClass<TXMLZamestnavatel>());
    RegisterChildNode("zamestnanci", xml::NodeClass<TXMLZamestnanci>());
  }
};

#undef PEL_ISPV_TEXT
#undef PEL_ISPV_ATTR

// The typed root of the document: created as `ispv` in the survey's
// namespace when the document has no root yet, else the existing root bound.
TXMLIspv& GetIspv(xml::TXMLDocument& document);

}  // namespace pel::filings::statistics::ispv
