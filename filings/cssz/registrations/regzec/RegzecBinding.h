#pragma once
// The binding of the employer's registration filing REGZEC (ČSSZ schema
// 2025) over the one binding layer of xml/bindings. Every datum of the
// schema is an attribute and passes as text: the writer formats and checks,
// the binding only reaches. A member read creates what is missing (an
// element as the last child of its parent, an attribute with empty text),
// so the order in which the writer first touches the children is their
// order in the file.

#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::cssz::regzec {

using pel::xml::NodeClass;
using pel::xml::TXMLDocument;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;

// The namespace ČSSZ publishes for the REGZEC schema of 2025.
inline constexpr const char* kRegzecNamespace = "http://schemas.cssz.cz/REGZEC/2025";

}  // namespace pel::filings::cssz::regzec

// An attribute as text; a read of a missing one adds it with empty text.
#define PEL_REG_ATTRIBUTE(Name)                               \
  std::string Get_##Name() { return TouchAttribute(#Name); }  \
  void Set_##Name(std::string_view value) { SetAttribute(#Name, value); }

// A single child element bound to its class (registered by the parent).
#define PEL_REG_CHILD(Class, Name) \
  Class& Get_##Name() { return Child<Class>(#Name); }

#define PEL_REG_REGISTER(Class, Name) RegisterChildNode(#Name, NodeClass<Class>())

namespace pel::filings::cssz::regzec {

class TXMLRegzecType_VENDOR : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(productName)
  PEL_REG_ATTRIBUTE(productVersion)
};

class TXMLRegzecType_SENDER : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(EmailNotifikace)
  PEL_REG_ATTRIBUTE(ISDSreport)
  PEL_REG_ATTRIBUTE(VerzeProtokolu)
};

class TXMLNameType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(sur)
  PEL_REG_ATTRIBUTE(ona)
  PEL_REG_ATTRIBUTE(fir)
  PEL_REG_ATTRIBUTE(tit)
};

class TXMLBirthType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(dat)
  PEL_REG_ATTRIBUTE(nam)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(stat)
};

class TXMLStatType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(mal)
  PEL_REG_ATTRIBUTE(cnt)
};

// The permanent and the contact address.
class TXMLIntlAdrType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(str)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(onum)
  PEL_REG_ATTRIBUTE(pnu)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(cnt)
  PEL_REG_ATTRIBUTE(ruianpoint)
};

// A foreigner's residence in the Czech Republic: no state.
class TXMLCzAdrType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(str)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(onum)
  PEL_REG_ATTRIBUTE(pnu)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(ruianpoint)
};

// The address in the state of tax residence: no RÚIAN point.
class TXMLRdrType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(str)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(onum)
  PEL_REG_ATTRIBUTE(pnu)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(cnt)
};

class TXMLTaxidrezidType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(type)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(stat)
  PEL_REG_ATTRIBUTE(statchang)
};

class TXMLProofidType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(type)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(foreigninst)
  PEL_REG_ATTRIBUTE(stat)
};

class TXMLClientType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(bno)
  PEL_REG_ATTRIBUTE(ikmpsv)
  PEL_REG_ATTRIBUTE(vcp)
  PEL_REG_CHILD(TXMLNameType, name)
  PEL_REG_CHILD(TXMLBirthType, birth)
  PEL_REG_CHILD(TXMLStatType, stat)
  PEL_REG_CHILD(TXMLIntlAdrType, adr)
  PEL_REG_CHILD(TXMLCzAdrType, fdr)
  PEL_REG_CHILD(TXMLIntlAdrType, cdr)
  PEL_REG_CHILD(TXMLRdrType, rdr)
  PEL_REG_CHILD(TXMLTaxidrezidType, taxidrezid)
  PEL_REG_CHILD(TXMLProofidType, proofid)

 protected:
  void AfterConstruction() override;
};

class TXMLCompType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(vs)
  PEL_REG_ATTRIBUTE(nvs)
  PEL_REG_ATTRIBUTE(nam)
};

class TXMLJobType_prof : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(clas)
  PEL_REG_ATTRIBUTE(edu)
};

class TXMLJobType_position : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(name)
  PEL_REG_ATTRIBUTE(lead)
};

class TXMLJobType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(oid)
  PEL_REG_ATTRIBUTE(fro)
  PEL_REG_ATTRIBUTE(to)
  PEL_REG_ATTRIBUTE(rel)
  PEL_REG_ATTRIBUTE(relDetail)
  PEL_REG_ATTRIBUTE(sme)
  PEL_REG_ATTRIBUTE(endbydeath)
  PEL_REG_ATTRIBUTE(notstart)
  PEL_REG_ATTRIBUTE(contractfro)
  PEL_REG_ATTRIBUTE(relat)
  PEL_REG_ATTRIBUTE(workmode)
  PEL_REG_ATTRIBUTE(cont)
  PEL_REG_ATTRIBUTE(place)
  PEL_REG_ATTRIBUTE(preplace)
  PEL_REG_ATTRIBUTE(contractplace)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(municode)
  PEL_REG_CHILD(TXMLJobType_prof, prof)
  PEL_REG_CHILD(TXMLJobType_position, position)

 protected:
  void AfterConstruction() override;
};

class TXMLForinType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(cur)
  PEL_REG_ATTRIBUTE(nam)
  PEL_REG_ATTRIBUTE(str)
  PEL_REG_ATTRIBUTE(num)
  PEL_REG_ATTRIBUTE(onum)
  PEL_REG_ATTRIBUTE(pnu)
  PEL_REG_ATTRIBUTE(cit)
  PEL_REG_ATTRIBUTE(cnt)
  PEL_REG_ATTRIBUTE(id)
  PEL_REG_ATTRIBUTE(sec)
};

class TXMLPensType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(typ)
  PEL_REG_ATTRIBUTE(tak)
  PEL_REG_ATTRIBUTE(early)
  PEL_REG_ATTRIBUTE(reducedAge)
};

class TXMLInshType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(cnr)
};

class TXMLInsoType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(nam)
};

class TXMLInspType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(nam)
};

class TXMLUnemplcompType_pensionperiod : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(fro)
  PEL_REG_ATTRIBUTE(to)
};

// The documents for the unemployment support: an element with attributes of
// its own and the list of its pension periods.
class TXMLUnemplcompType : public TXMLNodeCollection<TXMLUnemplcompType_pensionperiod> {
 public:
  PEL_REG_ATTRIBUTE(rsn)
  PEL_REG_ATTRIBUTE(typeempl)
  PEL_REG_ATTRIBUTE(belong)
  PEL_REG_ATTRIBUTE(fullpay)
  PEL_REG_ATTRIBUTE(avgmonear)
  PEL_REG_ATTRIBUTE(rsnterrel)
  PEL_REG_ATTRIBUTE(rsnterempl)
  PEL_REG_ATTRIBUTE(replacement)
  PEL_REG_ATTRIBUTE(goldenhandshake)
  PEL_REG_ATTRIBUTE(severancepay)
  PEL_REG_ATTRIBUTE(disposal)
  PEL_REG_ATTRIBUTE(earlyterm)

 protected:
  void AfterConstruction() override { SetupItems("pensionperiod"); }
};

class TXMLFactType_healtrest : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(type)
  PEL_REG_ATTRIBUTE(fro)
  PEL_REG_ATTRIBUTE(to)
};

class TXMLFactType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(ztp)
  PEL_REG_ATTRIBUTE(highedu)
  PEL_REG_CHILD(TXMLFactType_healtrest, healtrest)

 protected:
  void AfterConstruction() override;
};

class TXMLNocitizenType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(freeacc)
  PEL_REG_ATTRIBUTE(perm)
  PEL_REG_ATTRIBUTE(permtype)
  PEL_REG_ATTRIBUTE(issue)
  PEL_REG_ATTRIBUTE(permid)
  PEL_REG_ATTRIBUTE(permfro)
  PEL_REG_ATTRIBUTE(permto)
};

class TXMLForinregType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(juris)
  PEL_REG_ATTRIBUTE(state)
};

class TXMLAttachsType_attach : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(name)
  PEL_REG_ATTRIBUTE(desc)
  PEL_REG_ATTRIBUTE(data)
};

class TXMLAttachsType : public TXMLNodeCollection<TXMLAttachsType_attach> {
 protected:
  void AfterConstruction() override { SetupItems("attach"); }
};

class TXMLEmployeeType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(sqnr)
  PEL_REG_ATTRIBUTE(dep)
  PEL_REG_ATTRIBUTE(act)
  PEL_REG_ATTRIBUTE(dat)
  PEL_REG_ATTRIBUTE(fro)
  PEL_REG_CHILD(TXMLClientType, client)
  PEL_REG_CHILD(TXMLCompType, comp)
  PEL_REG_CHILD(TXMLJobType, job)
  PEL_REG_CHILD(TXMLForinType, forin)
  PEL_REG_CHILD(TXMLPensType, pens)
  PEL_REG_CHILD(TXMLInshType, insh)
  PEL_REG_CHILD(TXMLInsoType, inso)
  PEL_REG_CHILD(TXMLInspType, insp)
  PEL_REG_CHILD(TXMLUnemplcompType, unemplcomp)
  PEL_REG_CHILD(TXMLFactType, fact)
  PEL_REG_CHILD(TXMLNocitizenType, nocitizen)
  PEL_REG_CHILD(TXMLForinregType, forinreg)
  PEL_REG_CHILD(TXMLAttachsType, attachs)

 protected:
  void AfterConstruction() override;
};

class TXMLRegzecType_employees : public TXMLNodeCollection<TXMLEmployeeType> {
 protected:
  void AfterConstruction() override { SetupItems("employee"); }
};

class TXMLRegzecType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(version)
  PEL_REG_ATTRIBUTE(partialAccept)
  PEL_REG_CHILD(TXMLRegzecType_VENDOR, VENDOR)
  PEL_REG_CHILD(TXMLRegzecType_SENDER, SENDER)
  PEL_REG_CHILD(TXMLRegzecType_employees, employees)

 protected:
  void AfterConstruction() override;
};

// The root of the document: an empty document gets REGZEC in the schema's
// namespace as its only element, declared as the default namespace; a
// second call returns the same root.
[[nodiscard]] TXMLRegzecType& GetRegzec(TXMLDocument& document);

}  // namespace pel::filings::cssz::regzec
