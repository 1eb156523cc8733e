#pragma once
// The binding of the employer's pre-registration filing PREZEC (ČSSZ schema
// 2026). Its element classes bear the names of the REGZEC binding's but are
// other types, so they live in a namespace of their own; every datum is an
// attribute passed as text, a missing member is created on first touch.

#include "filings/cssz/registrations/regzec/RegzecBinding.h"

namespace pel::filings::cssz::prezec {

using pel::xml::NodeClass;
using pel::xml::TXMLDocument;
using pel::xml::TXMLNode;
using pel::xml::TXMLNodeCollection;

// The namespace ČSSZ publishes for the PREZEC schema of 2026.
inline constexpr const char* kPrezecNamespace = "http://schemas.cssz.cz/PREZEC/2026";

class TXMLPrezecType_VENDOR : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(productName)
  PEL_REG_ATTRIBUTE(productVersion)
};

class TXMLPrezecType_SENDER : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(EmailNotifikace)
  PEL_REG_ATTRIBUTE(ISDSreport)
  PEL_REG_ATTRIBUTE(VerzeProtokolu)
};

class TXMLNameType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(sur)
  PEL_REG_ATTRIBUTE(fir)
};

class TXMLBirthType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(nam)
  PEL_REG_ATTRIBUTE(cit)
};

class TXMLStatType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(cnt)
};

class TXMLClientType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(bno)
  PEL_REG_CHILD(TXMLNameType, name)
  PEL_REG_CHILD(TXMLBirthType, birth)
  PEL_REG_CHILD(TXMLStatType, stat)

 protected:
  void AfterConstruction() override;
};

class TXMLCompType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(vs)
};

class TXMLEmployeeType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(sqnr)
  PEL_REG_ATTRIBUTE(act)
  PEL_REG_ATTRIBUTE(idform)
  PEL_REG_ATTRIBUTE(dat)
  PEL_REG_ATTRIBUTE(predat)
  PEL_REG_CHILD(TXMLClientType, client)
  PEL_REG_CHILD(TXMLCompType, comp)

 protected:
  void AfterConstruction() override;
};

class TXMLPrezecType_employees : public TXMLNodeCollection<TXMLEmployeeType> {
 protected:
  void AfterConstruction() override { SetupItems("employee"); }
};

class TXMLPrezecType : public TXMLNode {
 public:
  PEL_REG_ATTRIBUTE(version)
  PEL_REG_ATTRIBUTE(partialAccept)
  PEL_REG_CHILD(TXMLPrezecType_VENDOR, VENDOR)
  PEL_REG_CHILD(TXMLPrezecType_SENDER, SENDER)
  PEL_REG_CHILD(TXMLPrezecType_employees, employees)

 protected:
  void AfterConstruction() override;
};

// The root PREZEC in the schema's namespace, created in an empty document.
[[nodiscard]] TXMLPrezecType& GetPrezec(TXMLDocument& document);

}  // namespace pel::filings::cssz::prezec
