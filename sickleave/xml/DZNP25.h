#pragma once
// The binding of the DZNP 2025 response (read only): the employer, the
// answers to queries by decision number (each with its status and answer
// data), the answer for a period of changes and the answer to a
// cancellation of returned changes. The answer data holds the previews of
// submissions and cases of DznpPreviews.h.

#include <memory>
#include <string>
#include <string_view>

#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DznpPreviews.h"

namespace pel::sickleave::xml {

class TXMLStatusType : public TXMLNode {
 public:
  PEL_DZNP_TEXT(Kod)
  PEL_DZNP_TEXT(Popis)
};

class TXMLObdobiZmenType : public TXMLNode {
 public:
  PEL_DZNP_TEXT(DatumOd)
  PEL_DZNP_TEXT(DatumDo)
};

class TXMLIkrOdpovedDataAbstractType : public TXMLNode {};

// The answer data: its record count and the eleven preview lists.
class TXMLIkreVratDzNpVystupDataType_ikreVratDzNp : public TXMLIkrOdpovedDataAbstractType,
                                                    public TXMLDznpPreviewLists {
 public:
  PEL_DZNP_TEXT(CelkovyPocetZaznamu)

 protected:
  void AfterConstruction() override { MakePreviewLists(*this, &TXMLNode::RegisterChildOf); }
};

class TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved_DzNpDleCislaRozhodnuti : public TXMLNode {
 public:
  PEL_DZNP_TEXT(CisloRozhodnuti)
  TXMLStatusType& Status() { return Child<TXMLStatusType>("Status"); }
  TXMLIkreVratDzNpVystupDataType_ikreVratDzNp& OdpovedData() {
    return Child<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>("OdpovedData");
  }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("Status", NodeClass<TXMLStatusType>());
    RegisterChildNode("OdpovedData", NodeClass<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>());
  }
};

class TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved
    : public pel::xml::TXMLNodeCollection<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved_DzNpDleCislaRozhodnuti> {
 protected:
  void AfterConstruction() override { SetupItems("DzNpDleCislaRozhodnuti"); }
};

// The answer for a period of changes.
class TXMLDznpOdpovedType_VratDzNpZaObdobiOdpoved : public TXMLNode {
 public:
  TXMLObdobiZmenType& ObdobiZmen() { return Child<TXMLObdobiZmenType>("ObdobiZmen"); }
  TXMLIkreVratDzNpVystupDataType_ikreVratDzNp& OdpovedData() {
    return Child<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>("OdpovedData");
  }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("ObdobiZmen", NodeClass<TXMLObdobiZmenType>());
    RegisterChildNode("OdpovedData", NodeClass<TXMLIkreVratDzNpVystupDataType_ikreVratDzNp>());
  }
};

class TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved_ZrusVraceniZmen : public TXMLNode {
 public:
  PEL_DZNP_TEXT(CisloRozhodnuti)
  TXMLStatusType& Status() { return Child<TXMLStatusType>("Status"); }

 protected:
  void AfterConstruction() override { RegisterChildNode("Status", NodeClass<TXMLStatusType>()); }
};

class TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved
    : public pel::xml::TXMLNodeCollection<TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved_ZrusVraceniZmen> {
 protected:
  void AfterConstruction() override { SetupItems("ZrusVraceniZmen"); }
};

class TXMLDznpOdpovedType : public TXMLNode {
 public:
  [[nodiscard]] std::string verze() const { return GetAttribute("verze"); }
  void Setverze(std::string_view value) { SetAttribute("verze", value); }
  [[nodiscard]] std::string LastUpdate() const { return GetAttribute("LastUpdate"); }
  void SetLastUpdate(std::string_view value) { SetAttribute("LastUpdate", value); }
  TXMLZamestnavatelType& Zamestnavatel() { return Child<TXMLZamestnavatelType>("Zamestnavatel"); }
  TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved& VratDzNpDleCislaRozhodnutiOdpoved() {
    return Child<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved>("VratDzNpDleCislaRozhodnutiOdpoved");
  }
  TXMLDznpOdpovedType_VratDzNpZaObdobiOdpoved& VratDzNpZaObdobiOdpoved() {
    return Child<TXMLDznpOdpovedType_VratDzNpZaObdobiOdpoved>("VratDzNpZaObdobiOdpoved");
  }
  TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved& ZrusVraceniZmenOdpoved() {
    return Child<TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved>("ZrusVraceniZmenOdpoved");
  }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("Zamestnavatel", NodeClass<TXMLZamestnavatelType>());
    RegisterChildNode("VratDzNpDleCislaRozhodnutiOdpoved",
                      NodeClass<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved>());
    RegisterChildNode("VratDzNpZaObdobiOdpoved", NodeClass<TXMLDznpOdpovedType_VratDzNpZaObdobiOdpoved>());
    RegisterChildNode("ZrusVraceniZmenOdpoved", NodeClass<TXMLDznpOdpovedType_ZrusVraceniZmenOdpoved>());
  }
};

struct DznpOdpoved {
  std::shared_ptr<pel::xml::TXMLDocument> document;
  TXMLDznpOdpovedType* root = nullptr;
  std::string error;
};

// No text rewriting: the response is read as received (null root on any
// failure, with the reason).
[[nodiscard]] DznpOdpoved LoadDznpOdpovedFromStream(std::string_view bytes);

}  // namespace pel::sickleave::xml
