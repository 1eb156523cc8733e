#pragma once
// The binding of the notification response DZDPN20-V2 (read only): the
// employer, the interval, and in Notifikace the five lists of notifications
// of an incapacity (start, continuation, end, change, cancellation). Older
// DZDPN20 files bind as well: the loader rewrites their namespace first.

#include <memory>
#include <string>
#include <string_view>

#include "sickleave/xml/DznpPreviews.h"
#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;
using pel::xml::TXMLValueCollection;

// The employer of both responses (the same content in both schemas): its
// variable symbol.
class TXMLZamestnavatelType : public TXMLNode {
 public:
  PEL_DZNP_TEXT(VS)
};
class TXMLIntervalNotifikaciType : public TXMLNode {};
class TXMLZamestnanecInfoBezRcType : public TXMLNode {};
class TXMLZamestnanecInfoSRcType : public TXMLZamestnanecInfoBezRcType {};
class TXMLZamestnaniInfoType : public TXMLNode {};
class TXMLAdresaIcpeType : public TXMLNode {};
class TXMLUpresneniNeschopnostiInfoType : public TXMLNode {};
class TXMLAdresaDpnV2Type : public TXMLNode {};
class TXMLIntervalVychazekType : public TXMLNode {};

class TXMLOsetrujiciLekarType : public TXMLNode {
 protected:
  void AfterConstruction() override { RegisterChildNode("AdresaIcpe", NodeClass<TXMLAdresaIcpeType>()); }
};

using TXMLIntervalVychazekType_List = THostedCollection<TXMLIntervalVychazekType>;
class TXMLVychazkyType : public TXMLNode {
 public:
  TXMLIntervalVychazekType_List& IntervalVychazek() { return *intervals_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("IntervalVychazek", NodeClass<TXMLIntervalVychazekType>());
    intervals_ = std::make_unique<TXMLIntervalVychazekType_List>(*this, "IntervalVychazek");
  }

 private:
  std::unique_ptr<TXMLIntervalVychazekType_List> intervals_;
};

using TXMLAdresaDpnV2TypeList = THostedCollection<TXMLAdresaDpnV2Type>;
using TXMLVychazkyType_List = THostedCollection<TXMLVychazkyType>;

// The plain-text ZmenaAtributu children of a change.
class TXMLZmenaUdajeNaPripaduTypeList : public TXMLValueCollection {
 public:
  explicit TXMLZmenaUdajeNaPripaduTypeList(TXMLNode& parent) {
    SetHost(&parent);
    SetItemTag("ZmenaAtributu");
  }
};

// What every notification holds ahead of its own rows.
class TXMLNotifikaceAbstractV2Type : public TXMLNode {
 public:
  TXMLZamestnanecInfoSRcType& Zamestnanec() { return Child<TXMLZamestnanecInfoSRcType>("Zamestnanec"); }
  TXMLZamestnaniInfoType& Zamestnani() { return Child<TXMLZamestnaniInfoType>("Zamestnani"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("Zamestnanec", NodeClass<TXMLZamestnanecInfoSRcType>());
    RegisterChildNode("Zamestnani", NodeClass<TXMLZamestnaniInfoType>());
  }
};

// Start and change share the address and outing lists.
class TXMLDpnWithStayV2Type : public TXMLNotifikaceAbstractV2Type {
 public:
  TXMLAdresaDpnV2TypeList& AdresaMistaPobytu() { return *addresses_; }
  TXMLVychazkyType_List& Vychazky() { return *outings_; }

 protected:
  void MakeStayLists(std::string_view physician_tag) {
    RegisterChildNode(physician_tag, NodeClass<TXMLOsetrujiciLekarType>());
    RegisterChildNode("UpresneniNeschopnosti", NodeClass<TXMLUpresneniNeschopnostiInfoType>());
    RegisterChildNode("AdresaMistaPobytu", NodeClass<TXMLAdresaDpnV2Type>());
    RegisterChildNode("Vychazky", NodeClass<TXMLVychazkyType>());
    addresses_ = std::make_unique<TXMLAdresaDpnV2TypeList>(*this, "AdresaMistaPobytu");
    outings_ = std::make_unique<TXMLVychazkyType_List>(*this, "Vychazky");
  }

 private:
  std::unique_ptr<TXMLAdresaDpnV2TypeList> addresses_;
  std::unique_ptr<TXMLVychazkyType_List> outings_;
};

class TXMLVznikDpnInfoV2Type : public TXMLDpnWithStayV2Type {
 public:
  TXMLOsetrujiciLekarType& LekarVystavil() { return Child<TXMLOsetrujiciLekarType>("LekarVystavil"); }

 protected:
  void AfterConstruction() override {
    MakeStayLists("LekarVystavil");
    TXMLNotifikaceAbstractV2Type::AfterConstruction();
  }
};

class TXMLTrvaniDpnInfoV2Type : public TXMLNotifikaceAbstractV2Type {
 public:
  TXMLOsetrujiciLekarType& LekarPotvrdil() { return Child<TXMLOsetrujiciLekarType>("LekarPotvrdil"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("LekarPotvrdil", NodeClass<TXMLOsetrujiciLekarType>());
    TXMLNotifikaceAbstractV2Type::AfterConstruction();
  }
};

class TXMLUkonceniDpnInfoV2Type : public TXMLNotifikaceAbstractV2Type {
 public:
  TXMLOsetrujiciLekarType& LekarRozhodl() { return Child<TXMLOsetrujiciLekarType>("LekarRozhodl"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("LekarRozhodl", NodeClass<TXMLOsetrujiciLekarType>());
    TXMLNotifikaceAbstractV2Type::AfterConstruction();
  }
};

class TXMLZmenaDpnInfoV2Type : public TXMLDpnWithStayV2Type {
 public:
  TXMLOsetrujiciLekarType& Lekar() { return Child<TXMLOsetrujiciLekarType>("Lekar"); }
  TXMLZmenaUdajeNaPripaduTypeList& ZmenaAtributu() { return *changes_; }

 protected:
  void AfterConstruction() override {
    MakeStayLists("Lekar");
    changes_ = std::make_unique<TXMLZmenaUdajeNaPripaduTypeList>(*this);
    TXMLNotifikaceAbstractV2Type::AfterConstruction();
  }

 private:
  std::unique_ptr<TXMLZmenaUdajeNaPripaduTypeList> changes_;
};

class TXMLStornoDpnInfoV2Type : public TXMLNotifikaceAbstractV2Type {};

using TXMLVznikDpnInfoV2TypeList = THostedCollection<TXMLVznikDpnInfoV2Type>;
using TXMLTrvaniDpnInfoV2TypeList = THostedCollection<TXMLTrvaniDpnInfoV2Type>;
using TXMLUkonceniDpnInfoV2TypeList = THostedCollection<TXMLUkonceniDpnInfoV2Type>;
using TXMLZmenaDpnInfoV2TypeList = THostedCollection<TXMLZmenaDpnInfoV2Type>;
using TXMLStornoDpnInfoV2TypeList = THostedCollection<TXMLStornoDpnInfoV2Type>;

class TXMLDzdpnOdpovedType_Notifikace : public TXMLNode, public TXMLDznpPreviewLists {
 public:
  TXMLVznikDpnInfoV2TypeList& VznikDpnInfo() { return *vznik_; }
  TXMLTrvaniDpnInfoV2TypeList& TrvaniDpnInfo() { return *trvani_; }
  TXMLUkonceniDpnInfoV2TypeList& UkonceniDpnInfo() { return *ukonceni_; }
  TXMLZmenaDpnInfoV2TypeList& ZmenaDpnInfo() { return *zmena_; }
  TXMLStornoDpnInfoV2TypeList& StornoDpnInfo() { return *storno_; }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("VznikDpnInfo", NodeClass<TXMLVznikDpnInfoV2Type>());
    RegisterChildNode("TrvaniDpnInfo", NodeClass<TXMLTrvaniDpnInfoV2Type>());
    RegisterChildNode("UkonceniDpnInfo", NodeClass<TXMLUkonceniDpnInfoV2Type>());
    RegisterChildNode("ZmenaDpnInfo", NodeClass<TXMLZmenaDpnInfoV2Type>());
    RegisterChildNode("StornoDpnInfo", NodeClass<TXMLStornoDpnInfoV2Type>());
    vznik_ = std::make_unique<TXMLVznikDpnInfoV2TypeList>(*this, "VznikDpnInfo");
    trvani_ = std::make_unique<TXMLTrvaniDpnInfoV2TypeList>(*this, "TrvaniDpnInfo");
    ukonceni_ = std::make_unique<TXMLUkonceniDpnInfoV2TypeList>(*this, "UkonceniDpnInfo");
    zmena_ = std::make_unique<TXMLZmenaDpnInfoV2TypeList>(*this, "ZmenaDpnInfo");
    storno_ = std::make_unique<TXMLStornoDpnInfoV2TypeList>(*this, "StornoDpnInfo");
    MakePreviewLists(*this, &TXMLNode::RegisterChildOf);
  }

 private:
  std::unique_ptr<TXMLVznikDpnInfoV2TypeList> vznik_;
  std::unique_ptr<TXMLTrvaniDpnInfoV2TypeList> trvani_;
  std::unique_ptr<TXMLUkonceniDpnInfoV2TypeList> ukonceni_;
  std::unique_ptr<TXMLZmenaDpnInfoV2TypeList> zmena_;
  std::unique_ptr<TXMLStornoDpnInfoV2TypeList> storno_;
};

class TXMLDzdpnOdpovedType : public TXMLNode {
 public:
  TXMLZamestnavatelType& Zamestnavatel() { return Child<TXMLZamestnavatelType>("Zamestnavatel"); }
  TXMLIntervalNotifikaciType& IntervalNotifikaci() { return Child<TXMLIntervalNotifikaciType>("IntervalNotifikaci"); }
  TXMLDzdpnOdpovedType_Notifikace& Notifikace() { return Child<TXMLDzdpnOdpovedType_Notifikace>("Notifikace"); }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("Zamestnavatel", NodeClass<TXMLZamestnavatelType>());
    RegisterChildNode("IntervalNotifikaci", NodeClass<TXMLIntervalNotifikaciType>());
    RegisterChildNode("Notifikace", NodeClass<TXMLDzdpnOdpovedType_Notifikace>());
  }
};

// A loaded response: the document, and its root (null when the bytes did
// not parse or are no DZDPN20-V2 response).
struct DzdpnOdpoved {
  std::shared_ptr<pel::xml::TXMLDocument> document;
  TXMLDzdpnOdpovedType* root = nullptr;
  // Why the root is null, for the import's protocol line.
  std::string error;
};

[[nodiscard]] DzdpnOdpoved LoadDzdpnOdpovedFromStream(std::string_view bytes);

}  // namespace pel::sickleave::xml
