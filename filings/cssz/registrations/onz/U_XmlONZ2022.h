#pragma once
// The registration-notice document of ČSSZ's ONZ2022 schema, one class per
// element type over the XML bindings. Every value is an attribute and every
// attribute is text; the writer formats, the binding neither formats nor
// checks. A child element that is not there yet is made at its first access,
// at the end of its parent, so the order in which the writer first touches
// the children is their order in the file. Nothing reads such documents back.

#include <memory>
#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::cssz::onz {

// The target namespace of the schema as ČSSZ publishes it.
inline constexpr const char* kOnz2022Namespace = "http://schemas.cssz.cz/ONZ2022";

using pel::xml::NodeClass;
using pel::xml::TXMLNode;

// Attribute access as every class here has it: a read makes a missing
// attribute with empty text, a write adds or replaces it.
#define PEL_ONZ_ATTRIBUTE(name)                                                  \
  [[nodiscard]] std::string Get_##name() { return TouchAttribute(#name); }      \
  void Set_##name(std::string_view v) { SetAttribute(#name, v); }

class TXMLOnzType_VENDOR : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(productName)
  PEL_ONZ_ATTRIBUTE(productVersion)
};

class TXMLOnzType_SENDER : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(EmailNotifikace)
  PEL_ONZ_ATTRIBUTE(ISDSreport)
  PEL_ONZ_ATTRIBUTE(VerzeProtokolu)
};

class TXMLNameType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(sur)
  PEL_ONZ_ATTRIBUTE(ona)
  PEL_ONZ_ATTRIBUTE(fir)
  PEL_ONZ_ATTRIBUTE(tit)
};

class TXMLBirthType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(dat)
  PEL_ONZ_ATTRIBUTE(nam)
  PEL_ONZ_ATTRIBUTE(cit)
};

class TXMLStatType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(mal)
  PEL_ONZ_ATTRIBUTE(cnt)
};

// The permanent and the contact address (adr, cdr).
class TXMLIntlAdrType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(str)
  PEL_ONZ_ATTRIBUTE(num)
  PEL_ONZ_ATTRIBUTE(pnu)
  PEL_ONZ_ATTRIBUTE(cit)
  PEL_ONZ_ATTRIBUTE(cnt)
  PEL_ONZ_ATTRIBUTE(pos)
};

// The residence in the Czech Republic (fdr).
class TXMLCzAdrType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(str)
  PEL_ONZ_ATTRIBUTE(num)
  PEL_ONZ_ATTRIBUTE(pnu)
  PEL_ONZ_ATTRIBUTE(cit)
  PEL_ONZ_ATTRIBUTE(pos)
};

class TXMLClientType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(bno)
  TXMLNameType& Get_name() { return Child<TXMLNameType>("name"); }
  TXMLBirthType& Get_birth() { return Child<TXMLBirthType>("birth"); }
  TXMLStatType& Get_stat() { return Child<TXMLStatType>("stat"); }
  TXMLIntlAdrType& Get_adr() { return Child<TXMLIntlAdrType>("adr"); }
  TXMLCzAdrType& Get_fdr() { return Child<TXMLCzAdrType>("fdr"); }
  TXMLIntlAdrType& Get_cdr() { return Child<TXMLIntlAdrType>("cdr"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("name", NodeClass<TXMLNameType>());
    RegisterChildNode("birth", NodeClass<TXMLBirthType>());
    RegisterChildNode("stat", NodeClass<TXMLStatType>());
    RegisterChildNode("adr", NodeClass<TXMLIntlAdrType>());
    RegisterChildNode("fdr", NodeClass<TXMLCzAdrType>());
    RegisterChildNode("cdr", NodeClass<TXMLIntlAdrType>());
  }
};

class TXMLCompType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(vs)
  PEL_ONZ_ATTRIBUTE(nvs)
  PEL_ONZ_ATTRIBUTE(id)
  PEL_ONZ_ATTRIBUTE(nam)
};

class TXMLJobType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(oid)
  PEL_ONZ_ATTRIBUTE(fro)
  PEL_ONZ_ATTRIBUTE(to)
  PEL_ONZ_ATTRIBUTE(rel)
  PEL_ONZ_ATTRIBUTE(per)
  PEL_ONZ_ATTRIBUTE(sme)
};

class TXMLForinType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(cur)
  PEL_ONZ_ATTRIBUTE(nam)
  PEL_ONZ_ATTRIBUTE(str)
  PEL_ONZ_ATTRIBUTE(num)
  PEL_ONZ_ATTRIBUTE(pnu)
  PEL_ONZ_ATTRIBUTE(cit)
  PEL_ONZ_ATTRIBUTE(cnt)
  PEL_ONZ_ATTRIBUTE(id)
};

class TXMLPensType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(typ)
  PEL_ONZ_ATTRIBUTE(tak)
};

class TXMLInshType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(cnr)
};

class TXMLInsoType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(nam)
};

class TXMLInspType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(nam)
};

class TXMLUnemplcompType_pensionperiod : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(fro)
  PEL_ONZ_ATTRIBUTE(to)
};

// The unemployment-benefit data: attributes of its own and the repeated
// pension periods as its items.
class TXMLUnemplcompType : public pel::xml::TXMLNodeCollection<TXMLUnemplcompType_pensionperiod> {
 public:
  PEL_ONZ_ATTRIBUTE(rsn)
  PEL_ONZ_ATTRIBUTE(typeempl)
  PEL_ONZ_ATTRIBUTE(belong)
  PEL_ONZ_ATTRIBUTE(mltincomeA)
  PEL_ONZ_ATTRIBUTE(mltincomeB)
  PEL_ONZ_ATTRIBUTE(mltincomeZPA)
  PEL_ONZ_ATTRIBUTE(mltincomeZPB)
  PEL_ONZ_ATTRIBUTE(fullpay)
  PEL_ONZ_ATTRIBUTE(avgmonear)
  PEL_ONZ_ATTRIBUTE(rsnterrel)
  PEL_ONZ_ATTRIBUTE(rsnterempl)
  TXMLUnemplcompType_pensionperiod& Get_pensionperiod(int index) { return (*this)[index]; }

 protected:
  void AfterConstruction() override { SetupItems("pensionperiod"); }
};

class TXMLAttachsType_attach : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(name)
  PEL_ONZ_ATTRIBUTE(desc)
  PEL_ONZ_ATTRIBUTE(data)
};

class TXMLAttachsType : public pel::xml::TXMLNodeCollection<TXMLAttachsType_attach> {
 public:
  TXMLAttachsType_attach& Get_attach(int index) { return (*this)[index]; }

 protected:
  void AfterConstruction() override { SetupItems("attach"); }
};

class TXMLEmployeeType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(sqnr)
  PEL_ONZ_ATTRIBUTE(dep)
  PEL_ONZ_ATTRIBUTE(act)
  PEL_ONZ_ATTRIBUTE(dat)
  PEL_ONZ_ATTRIBUTE(fro)
  TXMLClientType& Get_client() { return Child<TXMLClientType>("client"); }
  TXMLCompType& Get_comp() { return Child<TXMLCompType>("comp"); }
  TXMLJobType& Get_job() { return Child<TXMLJobType>("job"); }
  TXMLForinType& Get_forin() { return Child<TXMLForinType>("forin"); }
  TXMLPensType& Get_pens() { return Child<TXMLPensType>("pens"); }
  TXMLInshType& Get_insh() { return Child<TXMLInshType>("insh"); }
  TXMLInsoType& Get_inso() { return Child<TXMLInsoType>("inso"); }
  TXMLInspType& Get_insp() { return Child<TXMLInspType>("insp"); }
  TXMLUnemplcompType& Get_unemplcomp() { return Child<TXMLUnemplcompType>("unemplcomp"); }
  TXMLAttachsType& Get_attachs() { return Child<TXMLAttachsType>("attachs"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("client", NodeClass<TXMLClientType>());
    RegisterChildNode("comp", NodeClass<TXMLCompType>());
    RegisterChildNode("job", NodeClass<TXMLJobType>());
    RegisterChildNode("forin", NodeClass<TXMLForinType>());
    RegisterChildNode("pens", NodeClass<TXMLPensType>());
    RegisterChildNode("insh", NodeClass<TXMLInshType>());
    RegisterChildNode("inso", NodeClass<TXMLInsoType>());
    RegisterChildNode("insp", NodeClass<TXMLInspType>());
    RegisterChildNode("unemplcomp", NodeClass<TXMLUnemplcompType>());
    RegisterChildNode("attachs", NodeClass<TXMLAttachsType>());
  }
};

// The employee elements of the root, which stand after VENDOR and SENDER.
using TXMLEmployeeTypeList = pel::xml::THostedCollection<TXMLEmployeeType>;

class TXMLOnzType : public TXMLNode {
 public:
  PEL_ONZ_ATTRIBUTE(version)
  PEL_ONZ_ATTRIBUTE(partialAccept)
  TXMLOnzType_VENDOR& Get_VENDOR() { return Child<TXMLOnzType_VENDOR>("VENDOR"); }
  TXMLOnzType_SENDER& Get_SENDER() { return Child<TXMLOnzType_SENDER>("SENDER"); }
  TXMLEmployeeTypeList& Get_employee() { return *employee_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VENDOR", NodeClass<TXMLOnzType_VENDOR>());
    RegisterChildNode("SENDER", NodeClass<TXMLOnzType_SENDER>());
    RegisterChildNode("employee", NodeClass<TXMLEmployeeType>());
    employee_ = std::make_unique<TXMLEmployeeTypeList>(*this, "employee");
  }

 private:
  std::unique_ptr<TXMLEmployeeTypeList> employee_;
};

#undef PEL_ONZ_ATTRIBUTE

// Binds the root element "ONZ" of a document the caller made, in the
// schema's namespace (declared on the root as its default namespace).
[[nodiscard]] TXMLOnzType& GetONZ(pel::xml::TXMLDocument& document);

}  // namespace pel::filings::cssz::onz
