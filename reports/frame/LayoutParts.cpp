#include "reports/frame/LayoutParts.h"

#include "reports/frame/ReportFrame.h"

namespace pel::reports::pts {

using namespace printtemplates;

std::unique_ptr<TptsText_GrafText> Text(const std::string& text, TAlignSet align, int style, int size) {
  return TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, align, style);
}

std::unique_ptr<TptsText_Promenna> Column(const std::string& column, const std::string& caption, TAlignSet align,
                                          int style) {
  return TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", 0, column, caption, align, style);
}

std::unique_ptr<TptsText_Parametr> Parameter(int n, TAlignSet align, int size) {
  return TptsText_Parametr::CreateAligned(0, 0, 0, 0, "", size, n, align);
}

std::string TariffHeader() {
  const std::string p004 = CompanyParameterText("P004");
  return p004 == "1" || p004 == "2" || p004 == "3" ? "Tarif.třída" : "Skup. prací";
}

void ChainAnchors(TptsSestava& t, int area, std::initializer_list<std::pair<const char*, int>> anchors) {
  const char* previous = nullptr;
  for (const auto& [name, at] : anchors) {
    if (previous) t.AddAnchorRelative(name, area, at, previous, nullptr);
    else t.AddAnchor(at, name, nullptr, area);
    previous = name;
  }
}

}  // namespace pel::reports::pts
