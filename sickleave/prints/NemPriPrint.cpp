#include "sickleave/prints/NemPriPrint.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <vector>

#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "core/text/utf8.h"
#include "base/app/AppContext.h"
#include "params/company/param_services.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "platform/state/process_state.h"
#include "printtemplates/PtsSestava.h"
#include "records/builtin/registration_code_tables.h"
#include "reportengine/output/SestVystup.h"
#include "sickleave/records/DecisionNumbers.h"

namespace pel::sickleave::prints {

namespace {

// The attachment notice of a case answers under this part selector.
constexpr int kAttachmentPart = 4;

struct TNemPriState {
  int page = 1;
  int kind = 0;
  CaseList* view = nullptr;
  std::unique_ptr<TPrNeKovraSes> jobs[3];
  reportengine::TSestVystup* output1 = nullptr;
  reportengine::TSestVystup* output2 = nullptr;
};

TNemPriState& NemPriState() { return base::CurrentAppContext().LayerState<TNemPriState>(); }

[[maybe_unused]] const bool kNemPriRegistered = platform::register_process_state(
    "the attachment print jobs", [] { FreeNemPriPrint(); }, [] { return !NemPriJobsAlive(); });

// One box of the form: its element, the column it shows, its place and
// the template's alignment flags.
struct Box {
  std::string name;
  int column;
  int left, top, width, height;
  int size;
  int flags;
};

constexpr int kParameter = 0;  // a box that shows a report parameter instead of a column

const std::vector<Box>& Page1Boxes() {
  static const std::vector<Box> boxes = [] {
    std::vector<Box> b = {
        {"PracNeschopnost", -469, 41, 154, 13, 23, 11, 4},
        {"PNcislo", -530, 156, 154, 245, 23, 11, 4},
        {"OCR", -468, 412, 140, 13, 23, 11, 4},
        {"OCRcislo", -529, 569, 140, 227, 23, 11, 4},
        {"PenezPomMat", -467, 41, 178, 13, 23, 11, 4},
        {"DlouhoOsetruj", -461, 412, 179, 13, 23, 11, 4},
        {"DOcislo", -460, 569, 179, 227, 23, 11, 4},
        {"Otcovska", -464, 41, 204, 13, 23, 11, 4},
        {"VyrovPrispTehMat", -466, 412, 219, 13, 23, 11, 4},
        {"3", kParameter, 41, 246, 360, 22, 11, 1},
        {"ZahranicniNeSlovak", -465, 528, 246, 13, 23, 11, 4},
        {"0", kParameter, 57, 315, 433, 22, 11, 1},
        {"1", kParameter, 494, 315, 137, 22, 11, 4},
        {"2", kParameter, 636, 315, 137, 22, 11, 4},
        {"Prijmeni", 12615, 57, 378, 279, 22, 11, 1},
        {"Krestni", 12614, 340, 378, 291, 22, 11, 1},
        {"_RC", 12617, 636, 378, 137, 22, 11, 4},
        {"_Nastup", 12467, 176, 416, 119, 22, 11, 4},
        {"_Vystup", -536, 340, 416, 119, 22, 11, 4},
        {"DruhCin", -528, 494, 418, 279, 22, 9, 1},
        {"_ROOd", -534, 176, 484, 119, 21, 11, 4},
        {"_RODo", -533, 340, 484, 119, 21, 11, 4},
        {"VymZaklNPCelk", -532, 296, 826, 171, 21, 12, 2},
        {"VyloucDnyCelk", -531, 534, 826, 137, 21, 12, 2},
        {"PravdepodPrijem", -511, 296, 849, 171, 21, 12, 2},
        {"ZamPracAno", -487, 664, 885, 14, 23, 11, 4},
        {"ZamPracNe", -486, 726, 885, 14, 23, 11, 4},
        {"ZamPracoval", -527, 133, 908, 104, 22, 11, 4},
        {"DelkaSm", -526, 534, 931, 233, 22, 11, 4},
        {"PrijemMR", -525, 102, 991, 171, 22, 11, 4},
    };
    for (int i = 1; i <= 12; ++i) {
      const int top = 549 + 23 * (i - 1);
      const std::string n = std::to_string(i);
      b.push_back({"_Mes" + n, -436 + i, 56, top, 121, 21, 11, 4});
      b.push_back({"_Rok" + n, -400 + i, 176, top, 121, 21, 11, 4});
      b.push_back({"_ZP" + n, -424 + i, 296, top, 171, 21, 11, 2});
      b.push_back({"_VD" + n, -412 + i, 534, top, 137, 21, 11, 2});
    }
    return b;
  }();
  return boxes;
}

const std::vector<Box>& Page2Boxes() {
  static const std::vector<Box> boxes = {
      {"ZamPobira", -485, 147, 63, 13, 22, 11, 4},
      {"ZamNepobira", -484, 210, 63, 13, 22, 11, 4},
      {"Duchodce", -524, 442, 63, 333, 22, 11, 4},
      {"ZamJe", -483, 147, 88, 13, 22, 11, 4},
      {"ZamNeni", -482, 209, 88, 13, 22, 11, 4},
      {"ZamSpada", -481, 454, 88, 13, 22, 11, 4},
      {"ZamNespada", -480, 526, 88, 13, 22, 11, 4},
      {"ZamE_Ma", -479, 296, 116, 13, 22, 11, 4},
      {"ZamE_Nema", -478, 344, 116, 13, 22, 11, 4},
      {"ZamF_Ma", -463, 603, 150, 13, 22, 11, 4},
      {"ZamF_Nema", -462, 654, 150, 13, 22, 11, 4},
      {"PracVolnoOd", -520, 409, 173, 138, 21, 11, 4},
      {"PracVolnoDo", -519, 577, 173, 138, 21, 11, 4},
      {"PojNastupuje", -477, 132, 197, 13, 22, 11, 4},
      {"PojNenastupuje", -476, 231, 197, 13, 22, 11, 4},
      {"DiteNar", -518, 100, 220, 139, 22, 11, 4},
      {"PojByla", -475, 272, 247, 13, 22, 11, 4},
      {"PojNebyla", -474, 323, 247, 13, 22, 11, 4},
      {"PrevodJinaPraceDne", -517, 460, 247, 139, 22, 11, 4},
      {"ExeJe", -473, 166, 273, 13, 22, 11, 4},
      {"ExeNeni", -472, 206, 273, 13, 22, 11, 4},
      {"InsolvJe", -471, 615, 273, 13, 22, 11, 4},
      {"InsolvNeni", -470, 655, 273, 13, 22, 11, 4},
      {"VyplCZ", -459, 74, 314, 14, 22, 11, 4},
      {"VyplPostP", -448, 74, 506, 14, 22, 11, 4},
      {"VyplHot", -458, 74, 569, 14, 22, 11, 4},
      {"VyplCZ_Predc", -457, 98, 350, 114, 21, 11, 1},
      {"VyplCZ_CisUctu", -456, 218, 350, 216, 21, 11, 1},
      {"VyplCZ_SmKod", -455, 442, 350, 118, 21, 11, 1},
      {"VyplCZ_SpecSymb", -454, 567, 350, 208, 21, 11, 1},
      {"VyplPP_Ulice", -452, 96, 544, 196, 21, 11, 1},
      {"VyplPP_Cislo", -451, 297, 544, 63, 21, 11, 1},
      {"VyplPP_Obec", -450, 364, 544, 349, 21, 11, 1},
      {"VyplPP_Psc", -449, 720, 544, 56, 21, 11, 1},
      {"DalsiSdeleni", -514, 75, 608, 699, 52, 11, 17},
      {"KontaktZamJmeno", -512, 60, 716, 511, 22, 11, 1},
      {"KontaktZamTel", -513, 575, 716, 200, 22, 11, 1},
      {"KontaktZamEmail", -510, 60, 753, 511, 22, 11, 1},
      {"V_miste", 12558, 76, 833, 220, 22, 11, 1},
      {"DatumVyst", 12559, 328, 833, 109, 22, 11, 4},
      {"PocPril", -453, 61, 893, 58, 22, 11, 4},
  };
  return boxes;
}

const std::vector<Box>& BoxesOfPage(int page) { return page == 1 ? Page1Boxes() : Page2Boxes(); }

std::string ColumnName(int column) { return "AA" + std::to_string(column); }

bool HasThirdPage(int kind) { return kind == 2 || kind == 6; }

// The form's picture in GLOBAL/WIN and its template in the program's PTS/,
// both by the form name of the kind and page ("NEMPRI_2025_1",
// "NEMPRI_2025_NEM_2", "NEMPRI_2025_DLO_3" ...).
std::string PicturePath(int kind, int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetSickNoticeImagePath(kind, page) : std::string();
}

std::string TemplatePath(int kind, int page) {
  const base::TParamSpust_obj* sp = base::StartParamsOrNull();
  return sp ? sp->GetSickNoticeTemplatePath(kind, page) : std::string();
}

// ---- values -------------------------------------------------------------------

struct TAttachment {
  const Case& c;
  [[nodiscard]] std::string Item(int code) const { return CaseItem(c, code, kAttachmentPart); }
  [[nodiscard]] bool Set(int code) const { return IsSetText(Item(code)); }
  // Read with "." whatever the machine's locale.
  [[nodiscard]] double Number(int code) const {
    const std::string text = core::TrimSpaces(Item(code));
    double value = 0;
    (void)std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }
  [[nodiscard]] int Kind() const {
    const std::string k = Item(12610);
    return k.empty() ? c.BenefitKind() : std::atoi(k.c_str());
  }
};

const char* NemPriCross(bool on) { return on ? "X" : " "; }

// A date item as "DD.MM.RRRR"; empty_text for a date that holds none.
std::string DateText(const std::string& text, const char* empty_text) {
  return IsEmptyDateText(text) ? std::string(empty_text) : text;
}

std::string Hours(double value) {
  char buf[32];
  const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  return std::string(buf, written.ptr);
}

std::string WholeNumber(double value) { return core::IntToString(static_cast<std::int32_t>(std::lround(value))); }

std::string PensionText(const TAttachment& a) {
  if (!a.Set(12524)) return " ";
  const std::string code = a.Item(12525);
  if (code.empty()) return " ";
  switch (code[0]) {
    case 'S': return "starobní";
    case 'I':
      if (code.size() > 1 && code[1] == '1') return "invalidní 1. nebo 2. stupeň";
      if (code.size() > 1 && code[1] == '3') return "invalidní 3. stupeň";
      return " ";
    case 'A': return "cizí charakteru starobního";
    case 'B': return "cizí charakteru invalidního plného";
    case 'C': return "cizí charakteru částečného invalidního";
    default: return " ";
  }
}

// The decision number in the box of its benefit kind; none for the
// program's own numbers.
std::string DecisionBox(const TAttachment& a, int kind) {
  if (a.Kind() != kind) return {};
  const std::string number = a.Item(12306);
  return sickleave::DecisionNumberHasMarker(number) ? std::string() : number;
}

// Row i (1-12) of the assessment period: the month, the year, the base
// and the excluded days; nothing while a probable income stands instead.
bool PeriodRowValue(const TAttachment& a, int column, std::string& text) {
  struct RowKind {
    int first;  // the column of row 1
    int item;   // the item of row 1
  };
  static const RowKind kinds[] = {{-435, 12951}, {-399, 12951}, {-423, 12963}, {-411, 12975}};
  for (int k = 0; k < 4; ++k) {
    const int row = column - kinds[k].first + 1;
    if (row < 1 || row > 12) continue;
    if (a.Number(12519) != 0) return true;
    const std::string value = a.Item(kinds[k].item + row - 1);
    if (k >= 2) {
      text = value;
      return true;
    }
    // A period "MM/RRRR".
    const auto slash = value.find('/');
    if (slash == std::string::npos) return true;
    if (k == 0) text = core::PadLeftToWidth("0", value.substr(0, slash), 2);
    else text = value.substr(slash + 1);
    return true;
  }
  return false;
}

std::string ComputedValue(const TAttachment& a, int column) {
  const int kind = a.Kind();
  std::string text;
  if (PeriodRowValue(a, column, text)) return text;
  switch (column) {
    case -469: return kind == 0 ? "X" : "";
    case -468: return kind == 2 ? "X" : "";
    case -467: return kind == 3 ? "X" : "";
    case -466: return kind == 4 ? "X" : "";
    case -464: return kind == 5 ? "X" : "";
    case -461: return kind == 6 ? "X" : "";
    case -530: return DecisionBox(a, 0);
    case -529: return DecisionBox(a, 2);
    case -460: return DecisionBox(a, 6);
    case -465: return a.Set(12466) ? "X" : "";
    case -536: return a.Item(12468);
    case -528: {
      const std::string code = core::utf8_substr(a.Item(12469), 0, 1);
      std::string name;
      if (code.empty() || !records::ActivityTypeText(code, name)) name.clear();
      return code + "-" + name;
    }
    case -534: return DateText(a.Item(12950), "00.00.0000");
    case -533: return DateText(a.Item(12949), "00.00.0000");
    case -532: return a.Number(12519) == 0 ? a.Item(12947) : std::string();
    case -531: return a.Number(12519) == 0 ? a.Item(12948) : std::string();
    case -511: return a.Number(12519) != 0 ? WholeNumber(a.Number(12519)) : std::string();
    case -487: return NemPriCross(a.Set(12520));
    case -486: return NemPriCross(!a.Set(12520));
    case -527: return a.Set(12520) ? Hours(a.Number(12521)) : " ";
    case -526: return a.Set(12520) ? Hours(a.Number(12522)) + " h" : "";
    case -525: return a.Number(12523) >= 1 ? WholeNumber(a.Number(12523)) : " ";
    // Page 2 and 3.
    case -485: return NemPriCross(a.Set(12524));
    case -484: return NemPriCross(!a.Set(12524));
    case -524: return PensionText(a);
    case -483: return NemPriCross(a.Set(12526));
    case -482: return NemPriCross(!a.Set(12526));
    case -481: return a.Set(12526) ? NemPriCross(a.Set(12527)) : "";
    case -480: return a.Set(12526) ? NemPriCross(!a.Set(12527)) : "";
    case -479: return NemPriCross(a.Set(12528));
    case -478: return NemPriCross(!a.Set(12528));
    case -463: return NemPriCross(a.Set(12529));
    case -462: return NemPriCross(!a.Set(12529));
    case -520: return DateText(a.Item(12530), " ");
    case -519: return DateText(a.Item(12531), " ");
    case -477: return NemPriCross(a.Set(12532));
    case -476: return NemPriCross(!a.Set(12532));
    case -518: return a.Set(12532) ? DateText(a.Item(12533), " ") : " ";
    case -475: return NemPriCross(a.Set(12534));
    case -474: return NemPriCross(!a.Set(12534));
    case -517: return a.Set(12534) ? DateText(a.Item(12535), "") : "";
    case -473: return NemPriCross(a.Set(12536));
    case -472: return NemPriCross(!a.Set(12536));
    case -471: return NemPriCross(a.Set(12537));
    case -470: return NemPriCross(!a.Set(12537));
    default: break;
  }
  const int way = std::atoi(a.Item(12538).c_str());
  switch (column) {
    case -459: return NemPriCross(way == 1);
    case -448: return NemPriCross(way == 3);
    case -458: return NemPriCross(way == 2);
    case -457: return way == 1 ? a.Item(12539) : "";
    case -456: return way == 1 ? a.Item(12540) : "";
    case -455: return way == 1 ? a.Item(12541) : "";
    case -454: return way == 1 ? a.Item(12542) : "";
    case -452: return way == 3 ? a.Item(12547) : "";
    case -451: return way == 3 ? params::JoinHouseNumbers(a.Item(12548), a.Item(12549)) : "";
    case -450: return way == 3 ? a.Item(12550) : "";
    case -449: return way == 3 ? a.Item(12551) : "";
    case -514: return a.Item(12552);
    case -512: return a.Item(12553) + " " + a.Item(12554);
    case -513: return a.Item(12555);
    case -510: return a.Item(12556);
    case -453: return a.Item(12931);
    default: return {};
  }
}

// ---- the page jobs --------------------------------------------------------------

void SetCompanyParameters(TPrNeKovraSes& job, int page) {
  job.SetParameter(0, CompanyName50(page == 3 ? 2 : 0));
  job.SetParameter(1, ZeroPadded(CompanyText("P002"), 8));
  job.SetParameter(2, CompanyText("P088"));
  job.SetParameter(3, CompanyOfficeLine());
}

void RunPage(int page, CaseList* view) {
  TNemPriState& st = NemPriState();
  st.page = page;
  if (page == 1) {
    for (auto& job : st.jobs) job.reset();
    st.output1 = st.output2 = nullptr;
    st.view = view;
    st.kind = 0;
    if (view && CurrentCaseCount(*view) > 0)
      if (const Case* first = CaseAtRow(*view, 0)) st.kind = first->GetTypDpn();
  }
  if (page == 3 && !HasThirdPage(st.kind)) return;
  st.view = view;
  auto& job = st.jobs[page - 1];
  job = std::make_unique<TPrNeKovraSes>();
  job->SetRecordCount(view ? CurrentCaseCount(*view) : 0);
  job->ValueCallback = [](int record, const std::string& source, int, std::string& text) {
    text.clear();
    std::string value;
    if (NemPriValue(NemPriState().view, record, std::atoi(source.c_str()), value)) text = value;
  };
  job->BeginProgress("Příloha NEMPRI strana " + std::to_string(page), 60);
  for (const Box& box : BoxesOfPage(page))
    if (box.column != kParameter) job->AddNamedColumn(ColumnName(box.column), std::to_string(box.column), 1);
  job->ProgressInitialized();
  job->SetOutputFile(TemplatePath(st.kind, page));
  if (page != 2) SetCompanyParameters(*job, page);
  job->BuildLayout();
  job->PublishColumnNames();
  if (page == 1) {
    st.output1 = job->Execute(true);
  } else if (page == 2 && HasThirdPage(st.kind)) {
    st.output2 = job->Execute(true);
  } else {
    (void)job->Execute(false);
  }
}

}  // namespace

TPrNeKovraSes::TPrNeKovraSes() : TExtKovraSes(NemPriLayout, nullptr, false) {}

TPrNeKovraSes::TPrNeKovraSes(printtemplates::TLayoutBuilder builder, TTakeOver take_over)
    : TExtKovraSes(std::move(builder), nullptr, false), take_over_(std::move(take_over)) {}

bool TPrNeKovraSes::TakeOverOutput(reportengine::TSestVystup& output) {
  if (take_over_) return take_over_(output);
  TNemPriState& st = NemPriState();
  if (st.page == 3) return printtemplates::JoinPagePairs(st.output2, &output);
  if (st.page == 2) return printtemplates::InterleaveReportPages(st.output1, &output);
  return true;
}

void PrintNemPriPage1(QWidget*, CaseList* view) { RunPage(1, view); }
void PrintNemPriPage2(QWidget*, CaseList* view) { RunPage(2, view); }
void PrintNemPriPage3(QWidget*, CaseList* view) { RunPage(3, view); }

void FreeNemPriPrint() {
  TNemPriState& st = NemPriState();
  st.jobs[0].reset();
  st.jobs[2].reset();
  st.jobs[1].reset();
  st.output1 = st.output2 = nullptr;
  st.view = nullptr;
}

void PrintNemPriAttachment(QWidget* owner, CaseList* view) {
  struct FreeAtEnd {
    ~FreeAtEnd() { FreeNemPriPrint(); }
  } free_at_end;
  PrintNemPriPage1(owner, view);
  PrintNemPriPage2(owner, view);
  PrintNemPriPage3(owner, view);
}

bool NemPriJobsAlive() {
  for (const auto& job : NemPriState().jobs)
    if (job) return true;
  return false;
}

TPrNeKovraSes* NemPriJob(int page) { return page >= 1 && page <= 3 ? NemPriState().jobs[page - 1].get() : nullptr; }

bool NemPriValue(CaseList* view, int row, int column, std::string& text) {
  text.clear();
  if (!view) return false;
  const Case* c = CaseAtRow(*view, row);
  if (!c) return false;
  const TAttachment a{*c};
  text = column < 0 ? ComputedValue(a, column) : a.Item(column);
  return true;
}

void NemPriLayoutFor(std::ostream& out, int kind, int page) {
  using namespace printtemplates;
  TptsSestava t("Příloha k žádosti o dávky NP");
  t.SetFont("Times New Roman", 9, 0, 0);
  t.SetPageFormat(0, 826, 1169, 0, 0, 0, 0, 1, 0);
  // The scanned form comes with the installation; without it the data
  // still print, only the page has no background.
  t.SetPageLabel(true, true, true, 0, 0, 826, 1169, PicturePath(kind, page));
  for (const Box& box : BoxesOfPage(page)) {
    const auto align = static_cast<TAlignSet>(box.flags);
    if (box.column == kParameter) {
      t.PlaceElementAt(2, box.left, box.top, box.width, box.height,
                       TptsText_Parametr::CreateAligned(0, 0, 0, 0, "Times New Roman", box.size,
                                                        std::atoi(box.name.c_str()), align));
    } else {
      t.PlaceElementAt(2, box.left, box.top, box.width, box.height,
                       TptsText_Promenna::CreateAligned(0, 0, 0, 0, "Times New Roman", box.size,
                                                        ColumnName(box.column), box.name, align));
    }
  }
  if (page > 1) {
    const base::TParamSpust_obj* sp = base::StartParamsOrNull();
    const std::string stamp = sp ? sp->GetStampImagePath(0) : std::string();
    if (!stamp.empty() && std::filesystem::exists(stamp))
      t.PlaceElementAt(2, 555, 782, 152, 83, std::make_unique<TptsObec_Obrazek>(0, 0, 0, 0, stamp));
  }
  t.SaveToStream(out);
}

void NemPriLayout(std::ostream& out) { NemPriLayoutFor(out, NemPriState().kind, NemPriState().page); }

}  // namespace pel::sickleave::prints
