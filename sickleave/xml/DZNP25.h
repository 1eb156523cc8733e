#pragma once
// The binding of the DZNP 2025 response (read only): the answers to queries
// by decision number, each with its status and answer data holding the
// previews of submissions and cases. The frame and the preview lists are
// bound here; the values of a preview are read by name.

#include <memory>
#include <string>
#include <string_view>

#include "sickleave/xml/DZDPN20V2.h"
#include "sickleave/xml/DznpPreviews.h"

namespace pel::sickleave::xml {

class TXMLStatusType : public TXMLNode {};

class TXMLIkrOdpovedDataAbstractType : public TXMLNode {};

// The answer data: its record count and the eleven preview lists.
class TXMLIkreVratDzNpVystupDataType_ikreVratDzNp : public TXMLIkrOdpovedDataAbstractType,
                                                    public TXMLDznpPreviewLists {
 protected:
  void AfterConstruction() override { MakePreviewLists(*this, &TXMLNode::RegisterChildOf); }
};

class TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved_DzNpDleCislaRozhodnuti : public TXMLNode {
 public:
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

class TXMLDznpOdpovedType : public TXMLNode {
 public:
  TXMLZamestnavatelType& Zamestnavatel() { return Child<TXMLZamestnavatelType>("Zamestnavatel"); }
  TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved& VratDzNpDleCislaRozhodnutiOdpoved() {
    return Child<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved>("VratDzNpDleCislaRozhodnutiOdpoved");
  }

 protected:
  void AfterConstruction() override {
    RegisterChildNode("Zamestnavatel", NodeClass<TXMLZamestnavatelType>());
    RegisterChildNode("VratDzNpDleCislaRozhodnutiOdpoved",
                      NodeClass<TXMLDznpOdpovedType_VratDzNpDleCislaRozhodnutiOdpoved>());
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
[[nodiscard]] DznpOdpoved LoadDznpOdpovedFromFile(const std::string& file_name);

}  // namespace pel::sickleave::xml
