// The templates of the confirmation print: the form pages placed over the
// picture of the form (Czech page, English first and second page), the
// annex of further children and the list of the printed confirmations.
// Each value is the column named by its variable code; the caption is the
// variable's name in the layout.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/incomeconfirmprint/IncomeConfirmationPrint.h"

namespace pel::reports {

namespace incomeconfirmprint {

namespace pt = printtemplates;


std::string Code(int code) { return ConfirmationColumn(code); }

// One value placed over the form.
struct Placed {
  int code;
  const char* name;
  int left, top, width;
  pt::TAlignSet align = pts::kLeft;
};

void PlaceValue(pt::TptsSestava& t, const Placed& p, int height = 17) {
  t.PlaceElementAt(2, p.left, p.top, p.width, height, pts::Column(Code(p.code), p.name, p.align));
}

void PlaceParameter(pt::TptsSestava& t, int n, int left, int top, int width, int size = 0) {
  t.PlaceElementAt(2, left, top, width, size > 9 ? 20 : 17, pts::Parameter(n, pts::kLeft, size));
}

// The company's stamp, when there is one and the user wants it printed.
void PlaceStamp(pt::TptsSestava& t, int left, int top) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return;
  if (const std::string stamp = sp->GetStampImagePathAsk(); !stamp.empty())
    t.PlaceElementAt(2, left, top, 315, 59, std::make_unique<pt::TptsObec_Obrazek>(0, 0, 0, 0, stamp));
}

void FormPage(pt::TptsSestava& t, int kind, bool english) {
  t.SetOrigin(CompanyParameterInteger("p063"), CompanyParameterInteger("p064"));
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  // Without the picture the values still print, on plain paper.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull()) {
    std::error_code ec;
    const std::string picture = sp->GetForm5460_33ImagePath(kind, english);
    if (std::filesystem::exists(picture, ec)) t.SetPageLabel(true, true, false, 0, 0, 826, 1169, picture);
  }
  t.SetNewBodyOnNewPage();
  if (kind == kConfirmationEnglishSecondPage) {
    PlaceValue(t, {5558, "NahrazujeZe", 301, 62, 150});
    for (int n = 1; n <= 3; ++n) PlaceParameter(t, n, 105, 96 + 18 * (n - 1), 330);
    PlaceParameter(t, 4, 514, 96, 260);
    PlaceParameter(t, 5, 514, 114, 260);
    PlaceValue(t, {5559, "DatumVystaveni", 514, 132, 150});
    PlaceParameter(t, 6, 147, 210, 250, 14);
    t.PlaceElementAt(2, 600, 210, 20, 17, pts::Text("  ", pts::kLeft));
    PlaceStamp(t, 459, 185);
    return;
  }
  // The English form is laid out a little higher and further left.
  const int dx = english ? -6 : 0;
  const int dy = english ? -4 : 0;
  const auto value = [&](const Placed& p) { PlaceValue(t, {p.code, p.name, p.left + dx, p.top + dy, p.width, p.align}); };
  if (english) PlaceParameter(t, 0, 402, 114, 60);
  else PlaceParameter(t, 0, 442, 116, 60);
  for (const Placed& p : std::vector<Placed>{{5697, "JMENO", 104, 164, 411},
                                             {5647, "RODCIS_DARNAR", 560, 164, 200},
                                             {5567, "Adresa", 104, 186, 411},
                                             {5568, "PSC", 560, 186, 100},
                                             {65025, "Podepsal", 300, 210, 70},
                                             {65026, "NePodepsal", 380, 210, 80},
                                             {65031, "JeZdanObdobi", 104, 234, 230},
                                             {65040, "ZdanObd", 340, 234, 80},
                                             {65032, "JeZdanMes", 430, 234, 230},
                                             {65041, "ZdanMesice", 664, 234, 120}})
    value(p);
  const pt::TAlignSet right = pts::kRight;
  const std::vector<Placed> amounts = {{5508, "ZDANPRIJEM", 604, 0, 160, right},
                                       {5509, "ZDANPRIJEMdo31 ", 604, 0, 160, right},
                                       {5510, "ZUCTVMES", 418, 0, 160},
                                       {5511, "DoplPrijRad4", 604, 0, 160, right},
                                       {5699, "ZakladDane", 604, 0, 160, right},
                                       {5515, "SrazZalzRad2", 604, 0, 160, right},
                                       {5516, "SrazZalzRad4", 604, 0, 160, right},
                                       {5698, "ZalohaCelkem", 604, 0, 160, right},
                                       {5575, "DANBonus", 604, 0, 160, right},
                                       {5649, "NedanPenzSpor", 604, 0, 160, right},
                                       {5650, "NedanPenzPoj", 604, 0, 160, right},
                                       {65043, "NedanPrispZivPoj", 604, 0, 160, right},
                                       {5651, "NedanDIP", 604, 0, 160, right}};
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    Placed p = amounts[i];
    p.top = 260 + 20 * static_cast<int>(i) - (i > 2 ? 20 : 0);
    value(p);
  }
  // The four children of the form, then the two disability rows.
  for (int k = 1; k <= 4; ++k) {
    const int top = 591 + 19 * (k - 1);
    const std::string n = english ? std::string() : "_" + std::to_string(k);
    const std::string names[] = {"DiteJmeno" + n, "DiteRodCis" + n, "DiteZTPP" + n};
    const int lefts[] = {40, 230, 330};
    const int widths[] = {185, 95, 70};
    for (int c = 0; c < 3; ++c)
      t.PlaceElementAt(2, lefts[c] + dx, top + dy, widths[c], 17,
                       pts::Column(Code(65300 + 10 * c + k), names[c], pts::kLeft));
    for (int order = 1; order <= 3; ++order)
      t.PlaceElementAt(2, 405 + 125 * (order - 1) + dx, top + dy, 120, 17,
                       pts::Column(Code(65320 + 10 * order + k),
                                   "VyseZvyhOdDo" + std::to_string(order) + (english ? "" : "_" + std::to_string(k)),
                                   pts::kLeft));
  }
  for (int r = 1; r <= 2; ++r) {
    const int top = r == 1 ? 686 : 705;
    const std::string n = english ? std::string() : "_" + std::to_string(r);
    value({65016 + r, ("InvOdDo" + n).c_str(), 104, top, 200});
    value({65018 + r, ("SlevaInval_Stupen" + n).c_str(), 330, top, 200});
  }
  // The annual settlement.
  value({65028, "RZNeBylo", 300, 735, 70});
  value({65027, "RZBylo", 380, 735, 70});
  const std::vector<Placed> settlement = {{65033, "PreplRZ", 604, 0, 160, right},
                                          {65035, "DoplZeZuct", 604, 0, 160, right},
                                          {65037, "PreplNaDani", 604, 0, 160, right},
                                          {65038, "DoplPreplNaBonusu", 604, 0, 160, right},
                                          {5652, "Par15OdstA", 604, 0, 160, right},
                                          {5653, "Par15OdstB", 604, 0, 160, right},
                                          {5654, "Par15OdstC", 604, 0, 160, right},
                                          {5655, "Par15OdstD", 604, 0, 160, right},
                                          {5656, "Par15OdstE", 604, 0, 160, right},
                                          {5557, "UhrnPojRad14", 604, 0, 160, right}};
  for (std::size_t i = 0; i < settlement.size(); ++i) {
    Placed p = settlement[i];
    p.top = 755 + 19 * static_cast<int>(i);
    value(p);
  }
  value({65030, "JePreplatek", 104, 812, 300});
  value({65029, "JeDoplatek", 104, 831, 300});
  if (english) return;
  value({5558, "NahrazujeZe", 512, 955, 150});
  for (int n = 1; n <= 3; ++n) PlaceParameter(t, n, 101, 987 + 18 * (n - 1), 360);
  PlaceParameter(t, 4, 512, 973, 260);
  PlaceParameter(t, 5, 512, 991, 260);
  value({5559, "DatumVystaveni", 512, 1009, 150});
  PlaceStamp(t, 467, 1050);
  PlaceParameter(t, 6, 138, 1063, 250, 14);
}

void AnnexPage(pt::TptsSestava& t) {
  t.SetNewBodyOnNewPage();
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 20}, {"Nadpis1K", 20}, {"Nadpis2Z", 5}, {"Nadpis2K", 20}, {"Nadpis3Z", 10},
                           {"Nadpis3K", 30}, {"UseckaZ", 20}, {"Nadpis4Z", 2}, {"Nadpis4K", 15}, {"Nadpis5Z", 1},
                           {"Nadpis5K", 15}, {"Nadpis6Z", 1}, {"Nadpis6K", 15}, {"UseckaK", 2}});
  pts::TAnchorChain children = {{"Dite1Z", 30}, {"Dite1K", 30}};
  for (int n = 2; n <= 8; ++n) {
    children.emplace_back("Dite" + std::to_string(n) + "Z", 20);
    children.emplace_back("Dite" + std::to_string(n) + "K", 30);
  }
  pts::ChainAnchors(t, 2, nullptr, children);
  t.AddAnchorRelative("Nadpis1Z", 2, 40, "Dite8Z", nullptr);
  const char* chain[][2] = {{"Nadpis1K", "Nadpis1Z"}, {"Nadpis2Z", "Nadpis1K"}, {"Nadpis2K", "Nadpis2Z"},
                            {"Nadpis3Z", "Nadpis2K"}, {"Nadpis3K", "Nadpis3Z"}, {"Nadpis4Z", "Nadpis3K"},
                            {"Nadpis4K", "Nadpis4Z"}, {"Nadpis5Z", "Nadpis4K"}, {"Nadpis5K", "Nadpis5Z"}};
  for (const auto& [name, base] : chain) {
    const bool end = name[std::char_traits<char>::length(name) - 1] == 'K';
    const bool first_end = std::string(name) == "Nadpis1K";
    t.AddAnchorRelative(name, 2, first_end ? 20 : end ? 15 : 5, base, nullptr);
  }
  pts::ChainAnchors(t, 7, {{"Sloupec1", 5}, {"Sloupec2", 250}, {"Sloupec3", 100}, {"Sloupec4", 80},
                           {"Sloupec5", 90}, {"Sloupec6", 90}, {"PravyOkraj", 90}});

  const auto header = [&](const char* left, const char* top, const char* right, const char* bottom, auto element) {
    t.PlaceElement(1, left, top, right, bottom, std::move(element));
  };
  header("Sloupec1", "Nadpis1Z", "PravyOkraj", "Nadpis1K",
         pts::Column(Code(kPzpAnnexTitle), "NadpisObd", pts::kLeft, pts::kBold));
  header("Sloupec1", "Nadpis2Z", "PravyOkraj", "Nadpis2K",
         pts::Text("Pokračování bodu 16. (další děti uplatněné jako vyživované pro účely daňového zvýhodnění "
                   "podle §35c a §35d zákona)",
                   pts::kLeft));
  header("Sloupec1", "Nadpis3Z", "Sloupec2", "Nadpis3K", pts::Column(Code(5697), "JMENO", pts::kLeft, pts::kBold));
  header("Sloupec2", "Nadpis3Z", "Sloupec4", "Nadpis3K", pts::Column(Code(5647), "RODCIS_DATNAR", pts::kLeft));
  header("Sloupec1", "Nadpis4Z", "Sloupec2", "Nadpis4K", pts::Text("Dítě", pts::kLeft));
  header("Sloupec2", "Nadpis4Z", "Sloupec3", "Nadpis4K", pts::Text("Rodné číslo", pts::kLeft));
  header("Sloupec3", "Nadpis4Z", "Sloupec4", "Nadpis4K", pts::Text("ZTP/P", pts::kCentre));
  header("Sloupec4", "Nadpis4Z", "PravyOkraj", "Nadpis4K", pts::Text("Ve výši na", pts::kCentre));
  header("Sloupec4", "Nadpis5Z", "Sloupec5", "Nadpis5K", pts::Text("jedno", pts::kCentre));
  header("Sloupec5", "Nadpis5Z", "Sloupec6", "Nadpis5K", pts::Text("druhé", pts::kCentre));
  header("Sloupec6", "Nadpis5Z", "PravyOkraj", "Nadpis5K", pts::Text("třetí a další", pts::kCentre));
  header("Sloupec3", "Nadpis6Z", "Sloupec4", "Nadpis6K", pts::Text("od - do", pts::kCentre));
  header("Sloupec4", "Nadpis6Z", "Sloupec5", "Nadpis6K", pts::Text("dítě od - do", pts::kCentre));
  header("Sloupec5", "Nadpis6Z", "Sloupec6", "Nadpis6K", pts::Text("dítě od - do", pts::kCentre));
  header("Sloupec6", "Nadpis6Z", "PravyOkraj", "Nadpis6K", pts::Text("dítě od - do", pts::kCentre));
  header("Sloupec1", "UseckaZ", "PravyOkraj", "UseckaK", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));

  const char* columns[] = {"Sloupec1", "Sloupec2", "Sloupec3", "Sloupec4", "Sloupec5", "Sloupec6", "PravyOkraj"};
  const char* names[] = {"DiteJmeno", "DiteRodCis", "DiteZTPP", "VyseZvyhOdDo1_", "VyseZvyhOdDo2_", "VyseZvyhOdDo3_"};
  for (int n = 1; n <= 8; ++n) {
    const std::string top = "Dite" + std::to_string(n) + "Z", bottom = "Dite" + std::to_string(n) + "K";
    for (int c = 0; c < 6; ++c)
      t.PlaceElement(2, columns[c], top, columns[c + 1], bottom,
                     pts::Column(Code(65300 + 10 * c + n), names[c] + std::to_string(n), pts::kLeft));
  }
  const auto body = [&](const char* left, const char* top, const char* right, const char* bottom, auto element) {
    t.PlaceElement(2, left, top, right, bottom, std::move(element));
  };
  body("Sloupec1", "Nadpis1Z", "Sloupec3", "Nadpis1K", pts::Text("Jméno, adresa a DIČ plátce", pts::kLeft, pts::kBold));
  body("Sloupec4", "Nadpis1Z", "PravyOkraj", "Nadpis1K", pts::Text("Vyhotovil, telefon, dne", pts::kLeft, pts::kBold));
  body("Sloupec1", "Nadpis2Z", "Sloupec3", "Nadpis2K", pts::Parameter(0, pts::kLeft, 0));
  body("Sloupec4", "Nadpis2Z", "PravyOkraj", "Nadpis2K", pts::Parameter(3, pts::kLeft, 0));
  body("Sloupec1", "Nadpis3Z", "Sloupec3", "Nadpis3K", pts::Parameter(1, pts::kLeft, 0));
  body("Sloupec4", "Nadpis3Z", "PravyOkraj", "Nadpis3K", pts::Parameter(4, pts::kLeft, 0));
  body("Sloupec1", "Nadpis4Z", "Sloupec3", "Nadpis4K", pts::Parameter(2, pts::kLeft, 0));
  body("Sloupec4", "Nadpis4Z", "PravyOkraj", "Nadpis4K", pts::Column(Code(5559), "DatumVystaveni", pts::kLeft));
  body("Sloupec1", "Nadpis5Z", "Sloupec3", "Nadpis5K", pts::Parameter(5, pts::kLeft, 0));
}

void ListPage(pt::TptsSestava& t) {
  pts::ChainAnchors(t, 1, {{"Nadpis1Z", 10}, {"Nadpis1K", 20}, {"Nadpis2Z", 3}, {"Nadpis2K", 20}, {"UseckaZ", 10},
                           {"Nadpis3Z", 5}, {"Nadpis3K", 20}, {"UseckaK", 5}});
  pts::ChainAnchors(t, 2, {{"DataZ", 10}, {"DataK", 20}});
  for (const auto& [name, at] : {std::pair{"Sloupec1", 30}, {"Sloupec2", 110}, {"Sloupec3", 380}, {"Sloupec4", 490},
                                 {"PravyOkraj", 560}})
    t.AddAnchor(at, name, nullptr, 7);
  t.PlaceElement(1, "Sloupec1", "Nadpis1Z", "Sloupec3", "Nadpis1K", pts::Parameter(0, pts::kLeft, 0));
  t.PlaceElement(1, "Sloupec3", "Nadpis1Z", "PravyOkraj", "Nadpis1K", pts::Parameter(1, pts::kRight, 0));
  t.PlaceElement(1, "Sloupec1", "Nadpis2Z", "PravyOkraj", "Nadpis2K", pts::Parameter(2, pts::kCentre, 14));
  t.PlaceElement(1, "Sloupec1", "UseckaZ", "PravyOkraj", "UseckaZ", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  t.PlaceElement(1, "Sloupec1", "UseckaK", "PravyOkraj", "UseckaK", pt::TptsGraf_Usecka::CreateAt(0, 0, 0, 0, pt::kFrameTop));
  const char* columns[] = {"Sloupec1", "Sloupec2", "Sloupec3", "Sloupec4", "PravyOkraj"};
  const char* headings[] = {"Os.číslo", "Příjmení a jméno", "Příloha >4 děti", "Stránka"};
  const std::pair<int, const char*> values[] = {
      {kPzpListNumber, "OsCis"}, {kPzpListName, "Jmeno"}, {kPzpListAnnex, "Priloha"}, {kPzpListPosition, "Poradi"}};
  for (int c = 0; c < 4; ++c) {
    t.PlaceElement(1, columns[c], "Nadpis3Z", columns[c + 1], "Nadpis3K", pts::Text(headings[c], pts::kLeft, pts::kBold));
    t.PlaceElement(2, columns[c], "DataZ", columns[c + 1], "DataK",
                   pts::Column(Code(values[c].first), values[c].second, pts::kLeft));
  }
}

}  // namespace incomeconfirmprint

void BuildIncomeConfirmationLayout(std::ostream& out) {
  using namespace incomeconfirmprint;
  const int kind = ConfirmationPageKind();
  const bool english = ConfirmationEnglish();
  std::string title = "Potvrzeni o zdaň. příjmech " + CompanyParameterText("P015");
  if (kind == kConfirmationListPage) title += " seznam";
  if (kind == kConfirmationEnglishSecondPage) title += " 2 str ";
  (void)WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 9, 0, 0);
    // One group per confirmation; the list keeps its rows on one page.
    if (kind != kConfirmationListPage) {
      auto& group = t.AddGroup(
          std::make_unique<pt::TptsOddil_Skupina>(*pts::Column(Code(kPzpGroupKey), "_OsCisId", pts::kLeft)));
      group.SetOptions(1);
    }
    if (kind == kConfirmationAnnexPage) AnnexPage(t);
    else if (kind == kConfirmationListPage) ListPage(t);
    else FormPage(t, kind, english);
  });
}

}  // namespace pel::reports
