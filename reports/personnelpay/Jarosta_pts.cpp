// The client's documents: the wage assessment of report 152 and the two
// pages of the contract of report 153, each page with the client's logo
// at the template origin. Everything lies in the body, so the document
// repeats for each chosen employee.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/personnelpay/ClientDocuments.h"

namespace pel::reports {
using namespace printtemplates;
using namespace pts;
}  // namespace pel::reports

namespace pel::reports::personnelpay {

namespace {

// Alignment of the long paragraph columns; the short lines use kLeft, kCentre or kRight.
constexpr TAlignSet kJarostaPtsBlock = static_cast<TAlignSet>(96);

// Makes a new element on each call because placing one moves it into the template, so a single
// line could not serve both signatures.
std::unique_ptr<TptsGraf_Usecka> SignatureLine() {
  return TptsGraf_Usecka::CreateWithPenAndStyle(0, 0, 0, 0, kFrameBottom, 1, 2);
}

// A logo the installation lacks leaves its place empty.
void JarostaPtsLogo(TptsSestava& t, const char* file) {
  // Without start parameters there is no directory to look in, and the page is built without a
  // logo.
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  if (sp == nullptr) return;
  const std::filesystem::path path = std::filesystem::path(sp->GetGlobalWinDir()) / file;
  // With an error_code, exists answers false on a file system error instead of throwing, so a
  // missing or unreachable logo does not stop the print.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) t.SetPageLabel(true, true, false, 0, 0, 150, 173, path.string());
}

// Offsets count from LevyOkraj, not from the column before, so LevyOkraj is added first and the
// order of the list carries no meaning: Sloup5 at 60 lies left of Sloup4 at 270.
void JarostaPtsColumns(TptsSestava& t, std::initializer_list<std::pair<const char*, int>> anchors) {
  t.AddAnchor(0, "LevyOkraj", nullptr, 7);
  for (const auto& [name, offset] : anchors) t.AddAnchorRelative(name, 7, offset, "LevyOkraj", nullptr);
}

// The returned function places an element between the anchors stem + "Z" and stem + "K", so
// "Nadpis2" spans Nadpis2Z to Nadpis2K, and the page's chain must contain both. It returns the
// placed element by reference, which lets callers add SetStyle. It holds a reference to t and must
// not outlive it.
auto JarostaPtsRow(TptsSestava& t) {
  return [&t](const std::string& stem, const char* l, const char* r, auto element) -> auto& {
    return t.PlaceElement(2, l, stem + "Z", r, stem + "K", std::move(element));
  };
}

// The number is padded to two digits: 4 with "Z" gives CtsRad04Z. Chain and placement both take
// the name from here, which keeps them equal.
std::string JarostaPtsBand(int n, const char* end) {
  char b[16];
  std::snprintf(b, sizeof b, "CtsRad%02d%s", n, end);
  return b;
}

// The employer and employee rows Nadpis1..Nadpis10 of both documents.
void Parties(TptsSestava& t, const std::string& title, int name_p, int seat_p, int id_p, int by_p, int by2_p) {
  // The arguments ending in _p are parameter numbers, passed in because the two reports number
  // their parameters differently. The contract must bring a title, since its parameter 4 is the
  // signatory's abbreviation.
  auto row = JarostaPtsRow(t);
  // Without a title of its own the heading is the report's parameter 4.
  if (title.empty()) row("Nadpis1", "LevyOkraj", "PravyOkraj", Parameter(4, kCentre, 16)).SetStyle(kBold);
  else row("Nadpis1", "LevyOkraj", "PravyOkraj", Text(title, kCentre, kBold, 16));
  row("Nadpis2", "LevyOkraj", "PravyOkraj", Text("Zaměstnavatel:", kLeft, kBold));
  row("Nadpis2", "Sloup3", "PravyOkraj", Parameter(name_p, kLeft, 0)).SetStyle(kBold);
  row("Nadpis3", "LevyOkraj", "PravyOkraj", Text("Sídlo:", kLeft));
  row("Nadpis3", "Sloup3", "PravyOkraj", Parameter(seat_p, kLeft, 0));
  row("Nadpis4", "LevyOkraj", "PravyOkraj", Text("IČ:", kLeft));
  row("Nadpis4", "Sloup3", "PravyOkraj", Parameter(id_p, kLeft, 0));
  row("Nadpis5", "LevyOkraj", "PravyOkraj", Text("Zastoupena:", kLeft));
  row("Nadpis5", "Sloup3", "PravyOkraj", Parameter(by_p, kLeft, 0));
  // Second line under "Zastoupena:", without a label. An empty signatory leaves it blank, but the
  // rows below keep their place because the anchors are fixed.
  row("Nadpis6", "Sloup3", "PravyOkraj", Parameter(by2_p, kLeft, 0));
  row("Nadpis7", "LevyOkraj", "PravyOkraj", Text("a", kLeft));
  row("Nadpis8", "LevyOkraj", "PravyOkraj", Text("Zaměstnanec:", kLeft, kBold));
  // Each report that calls Parties has to register "_Jmeno", "_Narozen" and "_Adresa" as columns.
  row("Nadpis8", "Sloup3", "PravyOkraj", Column("_Jmeno", "_Jmeno", kLeft, kBold));
  row("Nadpis9", "LevyOkraj", "PravyOkraj", Text("Datum narození:", kLeft));
  row("Nadpis9", "Sloup3", "PravyOkraj", Column("_Narozen", "_narozen", kLeft));
  row("Nadpis10", "LevyOkraj", "PravyOkraj", Text("Trvalé bydliště:", kLeft));
  row("Nadpis10", "Sloup3", "PravyOkraj", Column("_Adresa", "_Adresa", kLeft));
}

// Each heading row has a pair: the Z entry carries the gap above it, the K entry its height.
// Parties places elements by these names, so a row added there needs its pair here. The gap before
// the employee's block varies: 30 in the wage assessment, 35 in the contract.
TAnchorChain PartiesAnchors(int nadpis8_gap) {
  TAnchorChain a = {{"Nadpis1Z", 80}, {"Nadpis1K", 30}, {"Nadpis2Z", 35}, {"Nadpis2K", 20}};
  for (int n = 3; n <= 6; ++n) {
    a.push_back({"Nadpis" + std::to_string(n) + "Z", 5});
    a.push_back({"Nadpis" + std::to_string(n) + "K", 20});
  }
  a.insert(a.end(), {{"Nadpis7Z", 30}, {"Nadpis7K", 20}, {"Nadpis8Z", nadpis8_gap}, {"Nadpis8K", 20},
                     {"Nadpis9Z", 5}, {"Nadpis9K", 20}, {"Nadpis10Z", 5}, {"Nadpis10K", 20}});
  return a;
}

void Signatures(TptsSestava& t) {
  // Each caption uses the same columns as the line above it and so is centred beneath it. The
  // caller's chain must contain the Podpis and Podpis1 pairs.
  auto row = JarostaPtsRow(t);
  row("Podpis", "LevyOkraj", "Sloup4", SignatureLine());
  row("Podpis", "Sloup7", "PravyOkraj", SignatureLine());
  row("Podpis1", "LevyOkraj", "Sloup4", Text("podpis zaměstnance", kCentre));
  row("Podpis1", "Sloup7", "PravyOkraj", Text("razítko a podpis zaměstnavatele", kCentre));
}

void FillWage(TptsSestava& t) {
  t.SetFont("Times New Roman", 12, 0, 238);
  JarostaPtsLogo(t, "jr-logo1.jpg");
  JarostaPtsColumns(t, {{"Sloup1", 20}, {"Sloup2", 30}, {"Sloup3", 150}, {"Sloup4", 270}, {"Sloup5", 60}, {"Sloup6", 485},
              {"Sloup7", 440}, {"PravyOkraj", 700}});
  TAnchorChain rows = PartiesAnchors(30);
  // Appended to the heading rows, so the body rows follow the block of the two parties and shift
  // with it.
  rows.insert(rows.end(), {{"Radek1Z", 40}, {"Radek1K", 20}, {"Radek2Z", 5},  {"Radek2K", 20}, {"Radek3Z", 30},
                           {"Radek3K", 20}, {"Radek4Z", 30}, {"Radek4K", 20}, {"Radek5Z", 20}, {"Radek5K", 20},
                           {"Radek6Z", 40}, {"Radek6K", 60}, {"Radek7Z", 20}, {"Radek7K", 40}, {"DatumZ", 60},
                           {"DatumK", 20},  {"PodpisZ", 80}, {"PodpisK", 5},  {"Podpis1Z", 10}, {"Podpis1K", 20}});
  ChainAnchors(t, 2, nullptr, rows);
  t.SetNewBodyOnNewPage();
  Parties(t, "", 0, 1, 3, 5, 6);
  auto row = JarostaPtsRow(t);
  row("Radek1", "LevyOkraj", "PravyOkraj", Column("_Platnost", "_Platnost", kLeft));
  row("Radek2", "LevyOkraj", "PravyOkraj", Column("_Ucinnost", "_Ucinnost", kLeft));
  row("Radek3", "LevyOkraj", "PravyOkraj", Column("_Mzda", "_Mzda", kCentre, kBold));
  row("Radek4", "LevyOkraj", "PravyOkraj", Column("_TarTr", "_TarTr", kLeft));
  row("Radek5", "LevyOkraj", "PravyOkraj", Column("_Funkce", "_Funkce", kLeft));
  // This row is 60 high and the next one 40 because they hold the long paragraphs; a longer text
  // needs a larger K entry in the chain.
  row("Radek6", "LevyOkraj", "PravyOkraj", Column("_Splatnost", "_Splatnost", kJarostaPtsBlock));
  row("Radek7", "LevyOkraj", "PravyOkraj", Column("_Text2", "_Text2", kJarostaPtsBlock));
  row("Datum", "LevyOkraj", "PravyOkraj", Column("_Datum", "_Datum", kLeft));
  Signatures(t);
}

// Shared by both contract pages so that their numbering lines up. Numbers end at Sloup1, offset
// 25, and paragraphs begin at Sloup2, offset 30.
void ContractColumns(TptsSestava& t) {
  t.SetFont("Times New Roman", 11, 0, 238);
  JarostaPtsColumns(t, {{"Sloup1", 25}, {"Sloup2", 30}, {"Sloup3", 110}, {"Sloup4", 252}, {"Sloup5", 60}, {"Sloup6", 485},
              {"Sloup7", 440}, {"PravyOkraj", 700}});
}

void FillContractPage1(TptsSestava& t) {
  ContractColumns(t);
  JarostaPtsLogo(t, "jr-logo1.jpg");
  TAnchorChain rows = PartiesAnchors(35);
  // Index 0 is a filler, so n is the band number itself: band 4 has gap 10 and height 20, band 13
  // has gap 25 and height 40.
  static constexpr int kGap[14] = {0, 30, 15, 25, 10, 10, 20, 20, 20, 25, 25, 25, 25, 25};
  static constexpr int kHeight[14] = {0, 20, 20, 20, 20, 20, 20, 20, 20, 20, 30, 30, 30, 40};
  for (int n = 1; n <= 13; ++n) {
    rows.push_back({JarostaPtsBand(n, "Z"), kGap[n]});
    rows.push_back({JarostaPtsBand(n, "K"), kHeight[n]});
  }
  ChainAnchors(t, 2, nullptr, rows);
  // The paragraphs in these bands are taller than one line, so their numbers get a lower edge of
  // their own, 20 below the band's top: Rad1 for band 10, Rad4 for band 13.
  for (int n = 10; n <= 13; ++n)
    t.AddAnchorRelative("Rad" + std::to_string(n - 9), 2, 20, JarostaPtsBand(n, "Z"), nullptr);
  t.SetNewBodyOnNewPage();
  Parties(t, "PRACOVNÍ SMLOUVA", 0, 1, 2, 3, 4);
  const auto band = [&t](int n, const char* l, const char* r, auto element) -> auto& {
    return t.PlaceElement(2, l, JarostaPtsBand(n, "Z"), r, JarostaPtsBand(n, "K"), std::move(element));
  };
  band(1, "LevyOkraj", "PravyOkraj", Text("uzavírají tuto", kCentre));
  band(2, "LevyOkraj", "PravyOkraj", Text("p r a c o v n í   s m l o u v u", kCentre, kBold));
  band(3, "LevyOkraj", "PravyOkraj", Text("I.", kCentre));
  band(4, "LevyOkraj", "Sloup1", Text("1.", kRight));
  band(4, "Sloup2", "PravyOkraj", Column("_Text11", "_Text11", kLeft));
  // Shares band 4 with "_Text11" and lands in the blanks of that sentence, so the offset of Sloup4
  // and the blanks must be adjusted together.
  band(4, "Sloup4", "PravyOkraj", Column("_Nastup", "_Nastup", kLeft, kBold));
  band(5, "LevyOkraj", "PravyOkraj", Column("_Funkce", "_Funkce", kCentre, kBold));
  const char* const numbered[3][2] = {{"_PracText", "_Pracoviste"}, {"_PracPom", "_PracPom"},
                                      {"_ZkusDoba", "_ZkusDoba"}};
  // Item 1 takes bands 4 and 5, so i = 0 is item 2 in band 6 and i = 2 is item 4 in band 8.
  for (int i = 0; i < 3; ++i) {
    band(6 + i, "LevyOkraj", "Sloup1", Text(std::to_string(i + 2) + ".", kRight));
    band(6 + i, "Sloup2", "PravyOkraj", Column(numbered[i][0], numbered[i][1], kLeft));
  }
  band(9, "LevyOkraj", "PravyOkraj", Text("II.", kCentre));
  // Section II counts from 1 again: i = 0 puts "1." and "_Text12" into band 10, i = 3 puts "4."
  // and "_Text15" into band 13.
  for (int i = 0; i < 4; ++i) {
    t.PlaceElement(2, "LevyOkraj", JarostaPtsBand(10 + i, "Z"), "Sloup1", "Rad" + std::to_string(i + 1),
                   Text(std::to_string(i + 1) + ".", kRight));
    band(10 + i, "Sloup2", "PravyOkraj",
         Column("_Text1" + std::to_string(i + 2), "_Text" + std::to_string(i + 5), kJarostaPtsBlock));
  }
}

void FillContractPage2(TptsSestava& t) {
  ContractColumns(t);
  JarostaPtsLogo(t, "jr-logo2.jpg");
  // Indexed by paragraph number with a filler at 0: kHeight[3] = 60 belongs to "_Text23", the text
  // kPage2Texts[2].
  static constexpr int kHeight[11] = {0, 60, 30, 60, 40, 40, 35, 60, 20, 25, 25};
  TAnchorChain rows;
  for (int n = 1; n <= 10; ++n) {
    rows.push_back({JarostaPtsBand(n, "Z"), n == 1 ? 15 : 25});
    rows.push_back({JarostaPtsBand(n, "K"), kHeight[n]});
  }
  rows.insert(rows.end(), {{"DatumZ", 50}, {"DatumK", 15}, {"PodpisZ", 75}, {"PodpisK", 5}, {"Podpis1Z", 10},
                           {"Podpis1K", 15}});
  ChainAnchors(t, 2, nullptr, rows);
  char aux[16];
  for (int n = 1; n <= 10; ++n) {
    std::snprintf(aux, sizeof aux, "CtsR%02d", n);
    // Plays the part of Rad1 to Rad4 on page 1. It is measured from the band's Z anchor, so the
    // chain is laid out before this loop.
    t.AddAnchorRelative(aux, 2, 20, JarostaPtsBand(n, "Z"), nullptr);
    char number[8];
    // Numbering continues from item 4 of page 1: n = 1 prints " 5." and n = 10 prints "14.", the
    // width of two keeping the dots aligned.
    std::snprintf(number, sizeof number, "%2d.", n + 4);
    t.PlaceElement(2, "LevyOkraj", JarostaPtsBand(n, "Z"), "Sloup1", aux, Text(number, kRight));
    t.PlaceElement(2, "Sloup2", JarostaPtsBand(n, "Z"), "PravyOkraj", JarostaPtsBand(n, "K"),
                   Column("_Text2" + std::to_string(n), "Text2", kJarostaPtsBlock));
  }
  t.SetNewBodyOnNewPage();
  // The Datum and Podpis anchors follow band 10 in the chain, so date and signatures close the
  // contract.
  JarostaPtsRow(t)("Datum", "LevyOkraj", "PravyOkraj", Column("_Datum", "_Datum", kLeft));
  Signatures(t);
}

}  // namespace

void BuildClientWageAssessmentLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) { FillWage(t); });
}

void BuildClientContractLayout(std::ostream& out) {
  (void)WriteTemplateGuarded(out, "Pracovni smlouva", [](TptsSestava& t) {
    // The page is read when the layout is built, not when the callback is passed on. A value other
    // than 2 builds page 1.
    if (ClientContractPageInBuild() == 2) FillContractPage2(t);
    else FillContractPage1(t);
  });
}

}  // namespace pel::reports::personnelpay
