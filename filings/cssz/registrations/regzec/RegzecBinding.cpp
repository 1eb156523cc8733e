/*
 * Connects the child element names of the REGZEC binding with the classes that represent them, and
 * gives access to the root. Each AfterConstruction registers the children that the class's
 * PEL_REG_CHILD getters reach by name, so a new child needs an entry in both places, with the same
 * class and spelling. The order of the registrations does not decide the order in the file.
 */
#include "filings/cssz/registrations/regzec/RegzecBinding.h"

namespace pel::filings::cssz::regzec {

void TXMLClientType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLNameType, name);
  PEL_REG_REGISTER(TXMLBirthType, birth);
  PEL_REG_REGISTER(TXMLStatType, stat);
  PEL_REG_REGISTER(TXMLIntlAdrType, adr);
  PEL_REG_REGISTER(TXMLCzAdrType, fdr);
  // Shares its class with adr, so both addresses offer the same attributes, while fdr above has no
  // country.
  PEL_REG_REGISTER(TXMLIntlAdrType, cdr);
  PEL_REG_REGISTER(TXMLRdrType, rdr);
  PEL_REG_REGISTER(TXMLTaxidrezidType, taxidrezid);
  PEL_REG_REGISTER(TXMLProofidType, proofid);
}

void TXMLJobType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLJobType_prof, prof);
  PEL_REG_REGISTER(TXMLJobType_position, position);
}

void TXMLFactType::AfterConstruction() { PEL_REG_REGISTER(TXMLFactType_healtrest, healtrest); }

void TXMLEmployeeType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLClientType, client);
  PEL_REG_REGISTER(TXMLCompType, comp);
  PEL_REG_REGISTER(TXMLJobType, job);
  PEL_REG_REGISTER(TXMLForinType, forin);
  PEL_REG_REGISTER(TXMLPensType, pens);
  PEL_REG_REGISTER(TXMLInshType, insh);
  PEL_REG_REGISTER(TXMLInsoType, inso);
  PEL_REG_REGISTER(TXMLInspType, insp);
  PEL_REG_REGISTER(TXMLUnemplcompType, unemplcomp);
  PEL_REG_REGISTER(TXMLFactType, fact);
  PEL_REG_REGISTER(TXMLNocitizenType, nocitizen);
  PEL_REG_REGISTER(TXMLForinregType, forinreg);
  PEL_REG_REGISTER(TXMLAttachsType, attachs);
}

void TXMLRegzecType::AfterConstruction() {
  PEL_REG_REGISTER(TXMLRegzecType_VENDOR, VENDOR);
  PEL_REG_REGISTER(TXMLRegzecType_SENDER, SENDER);
  PEL_REG_REGISTER(TXMLRegzecType_employees, employees);
}

TXMLRegzecType& GetRegzec(TXMLDocument& document) {
  return document.GetDocBindingAs<TXMLRegzecType>("REGZEC", kRegzecNamespace);
}

}  // namespace pel::filings::cssz::regzec
