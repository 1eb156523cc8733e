// The page template of the change-notice prints. The collective notice
// form (1) and the cover sheet (3) share the framed heading of the
// employer, the two-line rows of code, insured person, name, date and
// address, and the footer with the date and the employer's stamp; the
// working list (2) is a plain list with a header per change month and
// insurer.

#include <memory>
#include <ostream>
#include <string>

#include "params/company/TParam.h"
#include "printtemplates/PtsSestava.h"
#include "reports/frame/LayoutParts.h"
#include "reports/frame/ReportFrame.h"
#include "reports/healthnotices/InsurerChangeList.h"

namespace pel::reports::healthnotices {

namespace {

namespace pt = printtemplates;

constexpr int kHeader = 1, kBody = 2, kFooter = 4, kGroupHeader = 5, kColumns = 7;
constexpr int kBold = 1, kItalic = 2;

// The alignment numbers of the layouts: 1 left, 2 right, 4 centred; none
// given is left.
pt::TAlignSet Align(int n) { return n == 2 ? pts::kRight : n == 4 ? pts::kCentre : pts::kLeft; }

// A line's kind is the set of the rectangle's edges it draws.
std::unique_ptr<pt::TptsGraf_Usecka> Line(int kind, int pen) {
  return pt::TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, static_cast<pt::TFrameSet>(kind), pen);
}
std::unique_ptr<pt::TptsGraf_Ramecek> Frame(int pen) { return pt::TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, pen); }
std::unique_ptr<pt::TptsText_GrafText> Text(const std::string& text, int size, int align = 1, int style = 0) {
  return pt::TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, Align(align), style);
}
std::unique_ptr<pt::TptsText_Parametr> Parameter(int n, int size, int align = 1, int style = 0) {
  return pt::TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, n, Align(align), style);
}
// A column's value with its format text.
std::unique_ptr<pt::TptsText_Promenna> Column(const std::string& format, const std::string& column, int size = 0,
                                              int align = 1, int style = 0) {
  return pt::TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, format, Align(align), style);
}

void ColumnAnchors(pt::TptsSestava& t) {
  t.AddAnchor(50, "LevyOkrajZ", nullptr, kColumns);
  const struct {
    const char* name;
    int offset;
    const char* base;
  } columns[] = {{"LevyOkrajK", 10, "LevyOkrajZ"}, {"PojistovnaZ", 10, "LevyOkrajK"}, {"PojistovnaK", 200, "PojistovnaZ"},
                 {"ZkrPojZ", 10, "PojistovnaK"},   {"ZkrPojK", 50, "ZkrPojZ"},        {"KodZ", 2, "LevyOkrajZ"},
                 {"KodK", 50, "KodZ"},             {"RCZ", 10, "KodK"},               {"RCK", 130, "RCZ"},
                 {"JmenoZ", 10, "RCK"},            {"JmenoK", 280, "JmenoZ"},         {"List", 240, "JmenoZ"},
                 {"DatumZmenyZ", 35, "JmenoK"},    {"DatumZmenyK", 90, "DatumZmenyZ"}, {"UliceZ", 10, "KodK"},
                 {"UliceK", 250, "UliceZ"},        {"ObecZ", 10, "UliceK"},           {"ObecK", 250, "ObecZ"},
                 {"PSCZ", 10, "ObecK"},            {"PSCK", 60, "PSCZ"},              {"PravyOkrajZ", 20, "DatumZmenyK"},
                 {"PravyOkrajK", 10, "PravyOkrajZ"}, {"Str1Z", 55, "DatumZmenyZ"},   {"Str1K", 75, "DatumZmenyZ"},
                 {"Str2Z", 80, "DatumZmenyZ"},     {"Str2K", 100, "DatumZmenyZ"}};
  for (const auto& c : columns) t.AddAnchorRelative(c.name, kColumns, c.offset, c.base, nullptr);
}

void RowAnchors(pt::TptsSestava& t, bool form) {
  if (form) {
    pts::ChainAnchors(t, kHeader,
                      {{"NadpisZ", 2},    {"NadpisK", 20},    {"Nadpis1Z", 5},    {"Nadpis1K", 10},  {"NadpisStrK", 2},
                       {"Nadpis2Z", 10},  {"Nadpis2K", 20},   {"Nadpis3Z", 5},    {"Nadpis3K", 20},  {"Nadpis4Z", 20},
                       {"Nadpis4K", 5},   {"Nadpis5Z", 5},    {"Nadpis5K", 20},   {"Nadpis6Z", 5},   {"Nadpis6K", 20},
                       {"Nadpis7Z", 5},   {"Nadpis7K", 20},   {"Nadpis8Z", 5},    {"Nadpis8K", 25},  {"UseckaZ", 20},
                       {"Nadpis9Z", 10},  {"Nadpis9K", 25},   {"UseckaK", 5},     {"Nadpis10Z", 0},  {"Nadpis10K", 25},
                       {"Usecka1Z", 0},   {"Usecka1K", 5}});
    pts::ChainAnchors(t, kFooter,
                      {{"Pata1Z", 2}, {"Pata1K", 20}, {"Pata2Z", 5}, {"Pata2K", 20}, {"Pata3Z", 5}, {"Pata3K", 20},
                       {"Pata4Z", 5}, {"Pata4K", 20}});
    pts::ChainAnchors(t, kBody,
                      {{"UseckaZ", 0}, {"DataZ", 0}, {"DataK", 24}, {"UseckaK", 0}, {"Data1Z", 0}, {"Data1K", 24},
                       {"Usecka1Z", 0}});
  } else {
    pts::ChainAnchors(t, kHeader,
                      {{"NadpisZ", 2},   {"NadpisK", 20},  {"Nadpis1Z", 5},  {"Nadpis1K", 10}, {"NadpisStrK", 2},
                       {"Nadpis2Z", 10}, {"Nadpis2K", 20}, {"Nadpis3Z", 5},  {"Nadpis3K", 20}, {"UseckaZ", 20},
                       {"Nadpis4Z", 3},  {"Nadpis4K", 5},  {"Nadpis5Z", 5},  {"Nadpis5K", 20}, {"UseckaK", 3}});
    pts::ChainAnchors(t, kBody, {{"DataZ", 5}, {"DataK", 20}, {"Data1Z", 0}, {"Data1K", 20}});
  }
}

// The framed heading box and the box of the page number, forms 1 and 3.
void HeadingFrames(pt::TptsSestava& t) {
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "PravyOkrajZ", "Nadpis4K", Frame(2));
  t.PlaceElement(kHeader, "Str1Z", "Nadpis1Z", "PravyOkrajZ", "Nadpis2Z", Frame(2));
}

void FormHeader(pt::TptsSestava& t) {
  HeadingFrames(t);
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis2Z", "RCK", "Nadpis2K", Column("ZkratkaZdrPoj", "_ZkratkaZdr", 14, 4, kBold));
  t.PlaceElement(kHeader, "RCK", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", Parameter(2, 14, 4));
  t.PlaceElement(kHeader, "RCK", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", Column("_ZaObdobi", "_ZaObdobi", 0, 4));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "RCK", "Nadpis4K", Line(4, 2));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis3K", "RCK", "Nadpis4Z", Line(2, 2));
  t.PlaceElement(kHeader, "KodZ", "Nadpis3K", "KodK", "Nadpis4Z", Text("Kód", 10, 4));
  t.PlaceElement(kHeader, "RCZ", "Nadpis3K", "RCK", "Nadpis4Z", Column("_Pojistovna", "Poj", 0, 4, kBold));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis5Z", "JmenoK", "Nadpis8K", Frame(2));
}

void WorkingListHeader(pt::TptsSestava& t) {
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis1Z", "DatumZmenyK", "Nadpis1K", Parameter(0, 12, 1));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis1Z", "DatumZmenyK", "Nadpis1K", Parameter(1, 10, 2));
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", Parameter(3, 12, 1));
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", Parameter(2, 14, 4));
  t.PlaceElement(kHeader, "PojistovnaZ", "UseckaZ", "DatumZmenyK", "UseckaK", Line(10, 3));
  t.PlaceElement(kHeader, "PojistovnaZ", "Nadpis5Z", "PojistovnaK", "Nadpis5K", Text("Kód", 0, 1));
  t.PlaceElement(kHeader, "RCZ", "Nadpis5Z", "RCK", "Nadpis5K", Text("Číslo pojištěnce", 0));
  t.PlaceElement(kHeader, "JmenoZ", "Nadpis5Z", "JmenoK", "Nadpis5K", Text("Příjmení a jméno", 0));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis5Z", "DatumZmenyK", "Nadpis5K", Text("Datum změny", 0, 2));
}

void CoverSheetHeader(pt::TptsSestava& t) {
  HeadingFrames(t);
  t.PlaceElement(kHeader, "UliceK", "Nadpis2Z", "DatumZmenyK", "Nadpis2K", Parameter(2, 14, 4, kBold));
  t.PlaceElement(kHeader, "UliceK", "Nadpis3Z", "DatumZmenyK", "Nadpis3K", Column("_ZaObdobi", "_ZaObdobi", 0, 4, kBold));
  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis1Z", "UliceK", "Nadpis4K", Line(4, 2));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis1K", "UliceK", "Nadpis2Z", Parameter(8, 12, 1, kBold));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis2K", "UliceK", "Nadpis3Z", Parameter(9, 12, 1, kBold));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis3K", "UliceK", "Nadpis4Z", Parameter(10, 12, 1, kBold));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis4K", "PravyOkrajK", "Nadpis5K",
                 Column("ZkratkaZdrPoj", "_ZkratkaZdr", 14, 4, kBold));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis6Z", "DatumZmenyK", "Nadpis6K", Text("     Kód", 10, 1));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis6Z", "DatumZmenyK", "Nadpis6K", Column("_Pojistovna", "Poj", 0, 2, kBold));
}

// What the collective notice form and the cover sheet have in common.
void FormAndCoverSheetCommon(pt::TptsSestava& t) {
  t.PlaceElement(kHeader, "List", "Nadpis1Z", "DatumZmenyK", "NadpisStrK", Text("List číslo / počet listů", 10));
  t.PlaceElement(kHeader, "Str1Z", "Nadpis1Z", "Str2Z", "Nadpis2Z", Line(4, 2));
  t.PlaceElement(kHeader, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", Line(10, 2));
  t.PlaceElement(kHeader, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", Line(5, 2));
  t.PlaceElement(kHeader, "KodK", "UseckaZ", "RCZ", "UseckaK", Line(1, 2));
  t.PlaceElement(kHeader, "RCK", "UseckaZ", "JmenoK", "UseckaK", Line(5, 2));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis5Z", "JmenoZ", "Nadpis5K", Text("Název a sídlo zaměstnavatele :", 10));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis6Z", "JmenoK", "Nadpis6K", Parameter(0, 12));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis7Z", "JmenoK", "Nadpis7K", Parameter(5, 12));
  t.PlaceElement(kHeader, "LevyOkrajK", "Nadpis8Z", "JmenoK", "Nadpis8K", Parameter(6, 12));
  t.PlaceElement(kHeader, "KodZ", "Nadpis9Z", "KodK", "Nadpis9K", Text("Kód", 10, 4, kBold));
  t.PlaceElement(kHeader, "RCZ", "Nadpis9Z", "RCK", "Nadpis9K", Text("Číslo pojištěnce", 10, 1, kBold));
  t.PlaceElement(kHeader, "JmenoZ", "Nadpis9Z", "JmenoK", "Nadpis9K", Text("Příjmení a jméno", 10, 1, kBold));
  t.PlaceElement(kHeader, "DatumZmenyZ", "Nadpis9Z", "DatumZmenyK", "Nadpis9K", Text("Datum změny", 10, 2, kBold));
  t.PlaceElement(kHeader, "UliceZ", "Nadpis10Z", "UliceK", "Nadpis10K", Text("Ulice, č.p.", 10, 1, kBold));
  t.PlaceElement(kHeader, "ObecZ", "Nadpis10Z", "ObecK", "Nadpis10K", Text("Obec", 10, 1, kBold));
  t.PlaceElement(kHeader, "PSCZ", "Nadpis10Z", "PSCK", "Nadpis10K", Text("PSČ", 10, 1, kBold));
  t.PlaceElement(kHeader, "KodK", "UseckaK", "PravyOkrajZ", "Usecka1Z", Line(8, 2));
  t.PlaceElement(kHeader, "KodK", "Nadpis10Z", "UliceK", "Nadpis10K", Line(5, 2));
  t.PlaceElement(kHeader, "ObecK", "Nadpis10Z", "PravyOkrajZ", "Nadpis10K", Line(5, 2));

  t.PlaceElement(kFooter, "LevyOkrajZ", "Pata1Z", "PravyOkrajZ", "Pata4K", Frame(2));
  t.PlaceElement(kFooter, "JmenoZ", "Pata1Z", "JmenoK", "Pata4K", Line(1, 2));
  t.PlaceElement(kFooter, "PojistovnaZ", "Pata3K", "RCK", "Pata4Z", Text("Dne :", 10));
  t.PlaceElement(kFooter, "UliceZ", "Pata3K", "UliceK", "Pata4Z", Parameter(11, 10));
  t.PlaceElement(kFooter, "JmenoZ", "Pata3K", "DatumZmenyK", "Pata4Z",
                 Text("razítko zaměstnavatele a podpis odpovědného pracovníka", 10, 4));

  t.PlaceElement(kHeader, "LevyOkrajZ", "Nadpis5Z", "JmenoK", "Nadpis8K", Frame(2));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis7Z", "PravyOkrajZ", "Nadpis8K", Line(14, 2));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis7Z", "PravyOkrajZ", "Nadpis7K", Text("Číslo plátce pojistného", 10, 4));
  t.PlaceElement(kHeader, "JmenoK", "Nadpis8Z", "PravyOkrajZ", "Nadpis8K", Parameter(7, 10, 4));
}

void FormAndCoverSheetBody(pt::TptsSestava& t) {
  t.PlaceElement(kBody, "LevyOkrajZ", "UseckaZ", "PravyOkrajZ", "UseckaK", Line(10, 2));
  t.PlaceElement(kBody, "KodZ", "DataZ", "KodK", "DataK", Column("_KodZmeny", "KodZmeny", 0, 4));
  t.PlaceElement(kBody, "RCZ", "DataZ", "RCK", "DataK", Column("_RodneCis", "RodCis"));
  t.PlaceElement(kBody, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("_JMENO", "JmenoTituly"));
  t.PlaceElement(kBody, "DatumZmenyZ", "DataZ", "DatumZmenyK", "DataK", Column("_DatumZmeny", "DatZmeny"));
  t.PlaceElement(kBody, "LevyOkrajZ", "DataZ", "PravyOkrajZ", "DataK", Line(5, 2));
  t.PlaceElement(kBody, "KodK", "DataZ", "RCZ", "DataK", Line(1, 2));
  t.PlaceElement(kBody, "RCK", "DataZ", "JmenoK", "DataK", Line(5, 2));
  t.PlaceElement(kBody, "UliceZ", "Data1Z", "UliceK", "Data1K", Column("Ulice", "_Ulice", 0, 1, kItalic));
  t.PlaceElement(kBody, "ObecZ", "Data1Z", "ObecK", "Data1K", Column("AdresaObec", "_AdresaObec", 0, 1, kItalic));
  t.PlaceElement(kBody, "PSCZ", "Data1Z", "PSCK", "Data1K", Column("AdresaPSC", "Y109d", 0, 1, kItalic));
  t.PlaceElement(kBody, "KodK", "UseckaK", "PravyOkrajZ", "Usecka1Z", Line(8, 2));
  t.PlaceElement(kBody, "KodK", "Data1Z", "UliceK", "Data1K", Line(5, 2));
  t.PlaceElement(kBody, "ObecK", "Data1Z", "PravyOkrajZ", "Data1K", Line(5, 2));
}

void WorkingListBody(pt::TptsSestava& t) {
  t.PlaceElement(kBody, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK", Column("_KodZmeny", "KodZmeny"));
  t.PlaceElement(kBody, "RCZ", "DataZ", "RCK", "DataK", Column("RodneCis", "RodCis"));
  t.PlaceElement(kBody, "JmenoZ", "DataZ", "JmenoK", "DataK", Column("_JMENO", "JmenoTituly"));
  t.PlaceElement(kBody, "DatumZmenyZ", "DataZ", "DatumZmenyK", "DataK", Column("_DatumZmeny", "DatZmeny"));
  t.PlaceElement(kBody, "JmenoZ", "Data1Z", "DatumZmenyK", "Data1K", Column("Adresa", "_Adresa", 0, 1, kItalic));
}

// The working list's header of a group: the insurer caption with the
// group's value and the insurer's short name, underlined.
void WorkingListGroupHeader(pt::TptsSestava& t, pt::TptsOddil_Skupina& group, const char* format,
                            const char* column) {
  pts::ChainAnchors(t, kGroupHeader, &group, {{"DataZ", 5}, {"DataK", 15}, {"Usecka1Z", 5}, {"Usecka1K", 5}});
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK",
                        Text("Zdravotní pojišťovna", 0, 1, kBold));
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "DataZ", "PojistovnaK", "DataK", Column(format, column, 0, 2, kBold));
  t.PlaceElementInGroup(group, false, "ZkrPojZ", "DataZ", "ZkrPojK", "DataK",
                        Column("ZkratkaZdrPoj", "_ZkratkaZdr", 0, 1, kBold));
  t.PlaceElementInGroup(group, false, "PojistovnaZ", "Usecka1Z", "ZkrPojK", "Usecka1K", Line(2, 3));
}

}  // namespace

void BuildChangeNoticeListLayout(std::ostream& out) {
  const std::uint8_t variant = ChangeListVariant();
  const bool list = variant == kChangeWorkingList;
  const bool form = variant == kCollectiveNoticeForm;
  const std::string title =
      form ? "Hromadné oznámení zaměstnavatele" : list ? "Podklad pro hlášení změn" : "Průvodní list";
  (void)WriteTemplateGuarded(out, title, [&](pt::TptsSestava& t) {
    t.SetFont("Times New Roman", 10, 0, 0);
    ColumnAnchors(t);
    RowAnchors(t, !list);
    if (form) FormHeader(t);
    else if (list) WorkingListHeader(t);
    else CoverSheetHeader(t);
    if (!list) FormAndCoverSheetCommon(t);
    t.SetSectionOption(kHeader, nullptr, 10);
    if (list) WorkingListBody(t);
    else FormAndCoverSheetBody(t);
    t.SetSectionOption(kBody, nullptr, 10);

    // A change month, then an insurer, each from a new page on the forms;
    // on the working list only when the company's print options say so.
    params::TParam* p = params::CompanyParamsOrNull();
    const bool new_page = !list || (p != nullptr && p->GetOptionTableFlag(8));
    pt::TptsOddil_Skupina& by_month = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>("_DatZm"));
    pt::TptsOddil_Skupina& by_insurer = t.AddGroup(std::make_unique<pt::TptsOddil_Skupina>("Poj"));
    for (pt::TptsOddil_Skupina* g : {&by_month, &by_insurer}) g->SetOptions(new_page ? 1 : 0);
    if (list) {
      WorkingListGroupHeader(t, by_month, "_DatumZmeny", "DatZmeny");
      WorkingListGroupHeader(t, by_insurer, "_Pojistovna", "Poj");
    }
  });
}

}  // namespace pel::reports::healthnotices
