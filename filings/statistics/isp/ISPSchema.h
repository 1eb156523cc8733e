#pragma once
// The typed binding of the ISP survey file (the salary survey of the public
// sector for the Ministry of Finance): the root ISP in no namespace with
// its header lists, one employer and its employees. Elements only, no
// attributes. A member that is read or written for the first time is
// appended after its parent's children, so the order of the saved file is
// the order in which the writer first touches the members.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::filings::statistics::isp {

using pel::xml::TXMLNode;

// A repeated plain-text child of a parent that holds other children too.
class TXMLIspValueList : public pel::xml::TXMLValueCollection {
 public:
  TXMLIspValueList(TXMLNode& parent, std::string_view tag) {
    SetHost(&parent);
    SetItemTag(tag);
  }
  [[nodiscard]] std::string Items(int index) { return (*this)[index]; }
  // Before the item at the position; at the end from the number of items on.
  TXMLNode& Insert(int position, std::string_view text) {
    return position >= Count() ? Add(text) : TXMLValueCollection::Insert(position, text);
  }
};

// A repeated element among the parent's other children.
template <class Item>
class TXMLIspElementList : public pel::xml::THostedCollection<Item> {
 public:
  using pel::xml::THostedCollection<Item>::THostedCollection;
  [[nodiscard]] Item& Items(int index) { return (*this)[index]; }
  // Before the item at the position; at the end from the number of items on.
  Item& Insert(int position) {
    return position >= this->Count() ? this->Add() : pel::xml::THostedCollection<Item>::Insert(position);
  }
};

// The lists are named after the schema types of their items; predkladatel
// and autor share one type but each has its own list.
using TXMLTypRokList = TXMLIspValueList;
using TXMLTypSledovaneMesiceList = TXMLIspValueList;
using TXMLTypICOList = TXMLIspValueList;
using TXMLTypNenulovyRetezecList = TXMLIspValueList;
using TXMLTypMailList = TXMLIspValueList;
using TXMLTypTelefonList = TXMLIspValueList;
using TXMLTypDatumCasList = TXMLIspValueList;

#define PEL_ISP_TEXT(Name)                                            \
  std::string Get_##Name() { return GetText(#Name); }                 \
  void Set_##Name(std::string_view value) { SetText(#Name, value); }
#define PEL_ISP_INTEGER(Name)                                  \
  std::int32_t Get_##Name() { return GetInt(#Name); }          \
  void Set_##Name(std::int32_t value) { SetInt(#Name, value); }

// The employee's members in the schema's order (T text, I integer).
#define PEL_ISP_EMPLOYEE_MEMBERS(T, I)                                                                       \
  T(AA0126) T(AA0231) I(AA0211) T(AA0223) I(AA0085) T(AA0033) T(AA0690) T(AA0091) T(AA0013) I(AA0125)        \
  T(AA0130) T(AA0131) T(AA0225) I(AA0218) T(AA0744) T(AA0132) T(AA0133) T(AA0134) T(AA0135) T(AA0136)        \
  I(AA0137) T(AA0568) T(AA0745) T(AA1587) I(AA0750) I(AA0127) I(AA0128) T(AA0129) I(AA1586) I(AA1591)        \
  I(AA1594) I(AA0138) I(AA0139) I(AA0140) I(AA0142) I(AA1595) I(AA1598) I(AA0749) I(AA0144) I(AA0145)        \
  I(AA0147) I(AA0148) I(AA0162) I(AA0150) I(AA0146) I(AA0239) I(AA0240) I(AA0151) I(AA0153) I(AA0154)        \
  I(AA0603) I(AA1596) I(AA1597) I(AA1592) I(AA1593) I(AA0156) I(AA0157) I(AA0163) I(AA0161) I(AA0158)        \
  I(AA0159) T(AA0165) I(AA0710) I(AA0711) I(AA0712) I(AA0713) I(AA0714) I(AA0715)

class TXMLZamestnanec : public TXMLNode {
 public:
  PEL_ISP_EMPLOYEE_MEMBERS(PEL_ISP_TEXT, PEL_ISP_INTEGER)
};

using TXMLZamestnanecList = TXMLIspElementList<TXMLZamestnanec>;

class TXMLZamestnavatel : public TXMLNode {
 public:
  PEL_ISP_TEXT(AA0017)
  PEL_ISP_TEXT(AA0113)
  PEL_ISP_TEXT(AA0019)
  PEL_ISP_TEXT(AA0179)
  PEL_ISP_INTEGER(AA0676)
  PEL_ISP_TEXT(AA0110)
  PEL_ISP_INTEGER(AA0116)
  PEL_ISP_INTEGER(AA0123)
  PEL_ISP_TEXT(AA0114)
  PEL_ISP_INTEGER(AA0115)
  PEL_ISP_INTEGER(AA0118)
  PEL_ISP_INTEGER(AA0119)
  TXMLZamestnanecList& Get_zamestnanec() { return *employees_; }

 protected:
  void AfterConstruction() override;

 private:
  std::unique_ptr<TXMLZamestnanecList> employees_;
};

using TXMLZamestnavatelList = TXMLIspElementList<TXMLZamestnavatel>;

class TXMLISP : public TXMLNode {
 public:
  TXMLTypRokList& Get_rok() { return *rok_; }
  TXMLTypSledovaneMesiceList& Get_AA0226() { return *months_; }
  TXMLTypICOList& Get_ICOpredkladatele() { return *ico_; }
  TXMLTypNenulovyRetezecList& Get_predkladatel() { return *submitter_; }
  TXMLTypNenulovyRetezecList& Get_autor() { return *author_; }
  TXMLTypMailList& Get_mail() { return *mail_; }
  TXMLTypTelefonList& Get_telefon() { return *phone_; }
  TXMLTypDatumCasList& Get_vytvoreno() { return *created_; }
  TXMLZamestnavatelList& Get_zamestnavatel() { return *employers_; }

 protected:
  void AfterConstruction() override;

 private:
  std::unique_ptr<TXMLIspValueList> rok_, months_, ico_, submitter_, author_, mail_, phone_, created_;
  std::unique_ptr<TXMLZamestnavatelList> employers_;
};

#undef PEL_ISP_TEXT
#undef PEL_ISP_INTEGER

// The typed root of a document the caller made: ISP in no namespace,
// created when the document is empty.
[[nodiscard]] TXMLISP& GetISP(pel::xml::TXMLDocument& document);

}  // namespace pel::filings::statistics::isp
