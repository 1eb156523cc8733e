/*
 * Prints payment orders on paper, as collective or single forms, and the list of deductions and
 * levies with its totals. Each print function makes a job from a layout builder and a view, loads
 * the orders if the view has none, registers columns, builds the layout, fills the numbered
 * parameters and runs the job. Layout and print function are tied only by column names and
 * parameter numbers, so both must change together. The jobs are kept in globals until the next
 * print or an explicit release, and the list's layout also reads two global switches.
 */
#include "payments/bankprint/BankPrint.h"

#include <exception>
#include <memory>
#include <ostream>
#include <vector>

#include "core/app/message_box.h"
#include "core/text/S_NUM.h"
#include "core/text/S_STR.h"
#include "params/company/TParam.h"
#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payments/bankprint/OrderSetView.h"
#include "printtemplates/PtsSestava.h"
#include "reportengine/output/SestVystup.h"

namespace pel::payments::bankprint {

using namespace printtemplates;

namespace {

constexpr TAlignSet kLeft = AlignMember(0);
constexpr TAlignSet kRight = AlignMember(1);
constexpr TAlignSet kCentre = AlignMember(2);
constexpr int kBody = 2;
constexpr int kBold = 1;

// Places the elements of a template by their rectangles. Elements of a
// group part stand between anchors, which are made on first use.
class TLayoutPen {
 public:
  // The pen keeps a reference to the template, so it must not outlive it.
  explicit TLayoutPen(TptsSestava& t) : t_(t) {}

  void Text(int kind, int x1, int y1, int x2, int y2, const std::string& text, TAlignSet a, int size = 0,
            int style = 0) {
    // The element is created with an empty rectangle because Put supplies the position afterwards;
    // the same holds for the other helpers.
    Put(kind, x1, y1, x2, y2, TptsText_GrafText::CreateAlignedStyled(0, 0, 0, 0, "", size, text, a, style));
  }
  void Column(int kind, int x1, int y1, int x2, int y2, const std::string& column, const std::string& label,
              TAlignSet a, int size = 0, int style = 0) {
    Put(kind, x1, y1, x2, y2,
        TptsText_Promenna::CreateAlignedStyled(0, 0, 0, 0, "", size, column, label, a, style));
  }
  void Param(int kind, int x1, int y1, int x2, int y2, int number, TAlignSet a, int size = 0, int style = 0) {
    Put(kind, x1, y1, x2, y2, TptsText_Parametr::CreateAlignedStyled(0, 0, 0, 0, "", size, number, a, style));
  }
  // Draws only the named edges of the rectangle, so one rectangle can serve several calls with
  // different edges and pens.
  void Line(int kind, int x1, int y1, int x2, int y2, TFrameSet edges, int pen) {
    Put(kind, x1, y1, x2, y2, TptsGraf_Usecka::CreateWithPen(0, 0, 0, 0, edges, pen));
  }
  void Frame(int kind, int x1, int y1, int x2, int y2, int pen) {
    Put(kind, x1, y1, x2, y2, TptsGraf_Ramecek::CreateWithPen(0, 0, 0, 0, 0, pen));
  }
  template <class E>
  void Put(int kind, int x1, int y1, int x2, int y2, std::unique_ptr<E> e) {
    // Inside a group the kind only chooses the part: 6 is the footer and any other value the
    // header. Equal coordinates share an anchor, which keeps header and footer columns aligned.
    if (group_) {
      const bool footer = kind == 6;
      const std::string l = ColumnAnchor(x1), r = ColumnAnchor(x2);
      const std::string t = RowAnchor(y1, footer), b = RowAnchor(y2, footer);
      t_.PlaceElementInGroup(*group_, footer, l, t, r, b, std::move(e));
    } else {
      // The callers give two corners, the template wants a width and height: 5, 110, 245, 135
      // becomes 240 by 25 at 5, 110.
      t_.PlaceElementAt(kind, x1, y1, x2 - x1, y2 - y1, std::move(e));
    }
  }
  // Elements of kinds 5 and 6 go into the header and footer of the group.
  void InGroup(TptsOddil_Skupina* group) { group_ = group; }

 private:
  std::string ColumnAnchor(int x) {
    const std::string name = "X" + std::to_string(x);
    // Column anchors belong to the template and not to a group, so X233 made for the header is
    // found again for the footer.
    if (!t_.FindAnchor(nullptr, name)) t_.AddAnchor(x, name, nullptr, 7);
    return name;
  }
  std::string RowAnchor(int y, bool footer) {
    const std::string name = "Y" + std::to_string(y);
    // Row anchors are looked up in one part only, because the same Y5 may be needed in both the
    // header and the footer.
    if (!t_.FindAnchor(&group_->Part(footer), name)) t_.AddAnchor(y, name, group_, footer ? 6 : 5);
    return name;
  }

  TptsSestava& t_;
  // Null means placement by coordinates; it is not owned.
  TptsOddil_Skupina* group_ = nullptr;
};

// Builds a template and writes it; an anchor that cannot be made is said
// and nothing is written.
void WriteTemplate(std::ostream& out, const std::function<void(TptsSestava&)>& fill, const std::string& title) {
  try {
    TptsSestava t(title);
    // The whole template is filled before saving starts, so an exception in fill leaves the stream
    // untouched. The exception ends here and the caller sees only that nothing was written.
    fill(t);
    t.SaveToStream(out);
  } catch (const std::exception& e) {
    core::ShowInfoBox(e.what(), 'E');
  }
}

// Stems of the columns that repeat on each row of a collective form; PageColumnName adds the row
// number. They must cover the stems used by the rows of BuildCollectiveOrderLayout.
const char* const kFamilies[7] = {"_Uc", "_SK", "_SS", "_VS", "_KS", "_Sr", "_Ca"};

std::string SignatureLine(TBankyTableIndexFilter& view, const std::string& issue) {
  // With an empty UB071 the line still starts with V, followed by three spaces and the date.
  const std::string place = core::TrimSpaces(view.BankParams().ItemText("UB071"));
  return "V " + place + "  " + issue;
}

void Run(TExtKovraSes& job, const TBankPrintOptions& options) {
  job.PublishColumnNames();
  if (options.sink) {
    // A sink gets the output by reference and only if the job returned one; without a sink the
    // result is dropped.
    if (reportengine::TSestVystup* out = job.Execute(true)) options.sink(*out);
  } else {
    (void)job.Execute(false);
  }
}

// The jobs outlive the print call that made them. The next print of the same sort replaces its
// job, and the Free functions release it.
std::unique_ptr<THPKovraSes> g_forms_job;
std::unique_ptr<THPSKovraSes> g_list_job;
// The list's layout of the current run, read by its builder.
bool g_domestic_list = true;
// The builder captures nothing and reads both switches when it runs, so they have to be set before
// the layout is built.
bool g_new_sheet_per_orderer = false;

}  // namespace

std::unique_ptr<THPKovraSes> THPKovraSes::Create(TLayoutBuilder builder, tableview::TExtTableIndexFilter& view) {
  // Aliases are reset before the job is made, so none from an earlier print carry over. The job
  // receives the view as a bare pointer, so the view must stay alive for as long as the job uses
  // it.
  view.ResetAliases();
  return std::unique_ptr<THPKovraSes>(new THPKovraSes(std::move(builder), &view, false));
}

std::unique_ptr<THPSKovraSes> THPSKovraSes::Create(TLayoutBuilder builder, tableview::TExtTableIndexFilter& view) {
  view.ResetAliases();
  return std::unique_ptr<THPSKovraSes>(new THPSKovraSes(std::move(builder), &view, false));
}

std::string ListAmountText(std::int64_t crowns) {
  // Amounts are whole crowns, so the decimals are fixed text: 1234567 gives 1 234 567,00 and zero
  // gives 0,00.
  return core::InsertThousandsSpaces(std::to_string(crowns)) + ",00";
}

// ---- the order forms --------------------------------------------------------------

namespace {

// The head shared by both forms. It takes parameters 0 to 2 for the bank, branch and title texts;
// only the title's upper left corner differs, as its right edge 715 and bottom 65 are fixed.
void FormHeaderAndCaptions(TLayoutPen& p, int title_x1, int title_y1) {
  p.Param(kBody, 5, 10, 245, 30, 0, kLeft, 13);
  p.Column(kBody, 85, 10, 385, 30, "OBB05", "NAZEVBANKY", kLeft, 13);
  p.Param(kBody, 5, 45, 245, 65, 1, kLeft, 12);
  p.Column(kBody, 85, 45, 385, 65, "OBB06", "NAZEVPOB", kLeft, 12);
  p.Param(kBody, title_x1, title_y1, 715, 65, 2, kCentre, 15);
  p.Text(kBody, 5, 110, 245, 135, "bankovní spojení", kCentre);
  p.Text(kBody, 5, 140, 165, 165, "číslo účtu plátce", kCentre);
  p.Text(kBody, 165, 140, 245, 165, "kód banky", kCentre);
}

// The two account captions start at y1 and the rest at amount_y1, all ending at y2. The collective
// form needs the difference, because the currency and symbols captions stand above the latter.
void SymbolCaptions(TLayoutPen& p, int y1, int y2, int amount_y1) {
  p.Text(kBody, 5, y1, 165, y2, "číslo účtu příjemce", kCentre);
  p.Text(kBody, 165, y1, 245, y2, "kód banky", kCentre);
  p.Text(kBody, 245, amount_y1, 385, y2, "částka", kCentre);
  p.Text(kBody, 385, amount_y1, 495, y2, "variabilní", kCentre);
  p.Text(kBody, 495, amount_y1, 605, y2, "konstantní", kCentre);
  p.Text(kBody, 605, amount_y1, 715, y2, "specifický", kCentre);
}

void FormSetup(TptsSestava& t) {
  t.SetFont("Times New Roman", 10, 0, 0);
  t.SetSectionOption(kBody, nullptr, 10);
}

}  // namespace

// One body of this template is one page of up to kRowsPerPage orders, whose values come as
// numbered columns such as those of _Uc. The parameter numbers are the positions in the params
// array of PrintPaymentOrderForms.
void BuildCollectiveOrderLayout(std::ostream& out) {
  WriteTemplate(
      out,
      [](TptsSestava& t) {
        FormSetup(t);
        TLayoutPen p(t);
        FormHeaderAndCaptions(p, 165, 45);
        p.Text(kBody, 245, 140, 385, 165, "celková částka", kCentre);
        p.Text(kBody, 385, 140, 495, 165, "datum splatnosti", kCentre);
        p.Text(kBody, 495, 140, 605, 165, "konstantní symbol", kCentre);
        p.Column(kBody, 5, 170, 150, 195, "_CisloUctuPK", "CISUCTUPK", kRight);
        p.Column(kBody, 165, 170, 225, 195, "_SMKodPK", "SMKODPK", kRight);
        p.Column(kBody, 245, 170, 355, 195, "_CastkaCelk", "CASTKACEL", kRight);
        // The total always has its comma as fixed text, while each row below takes its own from a
        // _Ca column and can so differ from row to row.
        p.Text(kBody, 355, 170, 385, 195, ",--", kLeft);
        p.Param(kBody, 385, 170, 495, 195, 3, kCentre);
        p.Column(kBody, 495, 170, 565, 195, "_SpolKS", "SPOLKS", kRight);
        p.Text(kBody, 245, 205, 385, 230, "měna CZK", kCentre);
        p.Text(kBody, 385, 205, 715, 230, "symboly plateb", kCentre);
        SymbolCaptions(p, 235, 265, 240);
        for (int n = 1; n <= kRowsPerPage; ++n) {
          // Row 1 spans 270 to 295 and row 2 300 to 325. Row 18 would end at 805, exactly on the
          // bottom of the frame, so a larger kRowsPerPage needs a taller form.
          const int z = 270 + 30 * (n - 1), k = z + 25;
          p.Column(kBody, 5, z, 150, k, PageColumnName("_Uc", n), "CISUCTU", kRight);
          p.Column(kBody, 165, z, 225, k, PageColumnName("_SK", n), "SMKOD", kRight);
          p.Column(kBody, 245, z, 355, k, PageColumnName("_Sr", n), "SRAZKA", kRight);
          p.Column(kBody, 355, z, 385, k, PageColumnName("_Ca", n), "CARKA", kLeft);
          p.Column(kBody, 385, z, 475, k, PageColumnName("_VS", n), "VS", kRight);
          p.Column(kBody, 495, z, 565, k, PageColumnName("_KS", n), "KS", kRight);
          p.Column(kBody, 605, z, 695, k, PageColumnName("_SS", n), "SS", kRight);
        }
        p.Param(kBody, 5, 885, 245, 900, 4, kLeft, 12);
        p.Param(kBody, 495, 885, 715, 900, 5, kCentre, 12);
        p.Param(kBody, 495, 915, 715, 930, 6, kCentre);
        // Pen 3 draws the outer contour and pen 2 the inner dividers. The contour is pieced
        // together from edges because the upper blocks are narrower than the table.
        p.Line(kBody, 5, 105, 245, 805, kFrameLeft, 3);
        p.Line(kBody, 5, 105, 245, 135, kFrameRight, 3);
        p.Line(kBody, 245, 200, 715, 805, kFrameRight, 3);
        p.Line(kBody, 5, 105, 245, 200, kFrameTop, 3);
        p.Line(kBody, 245, 200, 715, 805, kFrameTop, 3);
        p.Line(kBody, 245, 200, 715, 805, kFrameBottom, 3);
        p.Line(kBody, 5, 135, 605, 165, kFrameTop, 3);
        p.Line(kBody, 5, 135, 605, 165, kFrameBottom, 2);
        p.Line(kBody, 495, 135, 605, 200, kFrameRight, 3);
        p.Frame(kBody, 5, 200, 715, 805, 3);
        // The divider at 165 is drawn in two pieces, 135 to 200 here and 200 to 805 in the next
        // call.
        p.Line(kBody, 5, 135, 165, 200, kFrameRight, 2);
        p.Line(kBody, 5, 200, 165, 805, kFrameRight, 2);
        p.Line(kBody, 165, 135, 245, 805, kFrameRight, 2);
        p.Line(kBody, 245, 135, 385, 805, kFrameRight, 2);
        p.Line(kBody, 385, 135, 495, 200, kFrameRight, 2);
        // This divider and the next start at 235, below the symbols caption, which spans all three
        // symbol columns from 385 to 715.
        p.Line(kBody, 385, 235, 495, 805, kFrameRight, 2);
        p.Line(kBody, 495, 235, 605, 805, kFrameRight, 2);
        p.Line(kBody, 245, 235, 715, 265, kFrameTop, 2);
        p.Line(kBody, 5, 235, 715, 265, kFrameBottom, 2);
        // Keeps the body one sheet high, so that each page is a sheet.
        p.Text(kBody, 5, 930, 715, 940, "", kLeft);
      },
      "Prikaz k uhrade");
}

// One body is one order, so the values come straight from the order's own columns and not from
// numbered page columns.
void BuildSingleOrderLayout(std::ostream& out) {
  WriteTemplate(
      out,
      [](TptsSestava& t) {
        FormSetup(t);
        // The form ends at 460, well short of a sheet, so a new page is requested for each body
        // instead of filling the height as the collective form does.
        t.SetNewBodyOnNewPage();
        TLayoutPen p(t);
        FormHeaderAndCaptions(p, 245, 10);
        // The caption ends at 506 and the date starts there, so the two read as one line.
        // Parameter 3 is thus the caption here and the date moves to 7, whereas in the collective
        // form 3 is the date itself.
        p.Param(kBody, 245, 65, 506, 105, 3, kRight, 12);
        p.Param(kBody, 506, 65, 715, 105, 7, kLeft, 12);
        p.Column(kBody, 5, 180, 150, 210, "_CisloUctuPK", "CISUCTUPK", kRight);
        p.Column(kBody, 165, 180, 225, 210, "_SMKodPK", "SMKODPK", kRight);
        p.Text(kBody, 245, 185, 385, 210, "měna CZK", kCentre);
        p.Text(kBody, 385, 185, 715, 210, "symboly plateb", kCentre);
        SymbolCaptions(p, 215, 240, 215);
        p.Column(kBody, 5, 245, 150, 270, "CISLOUC_J", "CISUCTU", kRight);
        p.Column(kBody, 165, 245, 225, 270, "SMKOD", "SMKOD", kRight);
        p.Column(kBody, 245, 245, 355, 270, "OBB01", "CASTKA", kRight);
        p.Text(kBody, 355, 245, 385, 270, ",--", kLeft);
        p.Column(kBody, 385, 245, 475, 270, "OBB10", "VS", kRight);
        p.Column(kBody, 495, 245, 565, 270, "OBB11", "KS", kRight);
        p.Column(kBody, 605, 245, 695, 270, "OBB12", "SS", kRight);
        p.Text(kBody, 5, 275, 165, 300, "  doplňující údaj banky", kLeft);
        p.Text(kBody, 385, 275, 715, 300, "  údaj pro vnitřní potřebu příkazce", kLeft);
        p.Param(kBody, 5, 415, 245, 430, 4, kLeft, 12);
        p.Param(kBody, 495, 415, 715, 430, 5, kCentre, 12);
        p.Param(kBody, 495, 445, 715, 460, 6, kCentre);
        p.Line(kBody, 5, 105, 245, 335, kFrameLeft, 3);
        p.Line(kBody, 5, 105, 245, 180, kFrameRight, 3);
        p.Line(kBody, 245, 180, 715, 335, kFrameRight, 3);
        p.Line(kBody, 5, 105, 245, 180, kFrameTop, 3);
        p.Line(kBody, 245, 180, 715, 335, kFrameTop, 3);
        p.Line(kBody, 5, 180, 715, 335, kFrameBottom, 3);
        p.Line(kBody, 5, 135, 245, 165, kFrameTop | kFrameBottom, 2);
        p.Line(kBody, 5, 135, 165, 270, kFrameRight, 2);
        p.Line(kBody, 5, 210, 715, 240, kFrameTop | kFrameBottom, 2);
        p.Line(kBody, 165, 180, 245, 270, kFrameRight, 2);
        p.Line(kBody, 245, 180, 385, 335, kFrameRight, 2);
        p.Line(kBody, 495, 210, 605, 270, kFrameLeft | kFrameRight, 2);
        p.Line(kBody, 5, 270, 715, 300, kFrameTop | kFrameBottom, 2);
      },
      "Prikaz k uhrade");
}

// Splits the orders into collective pages and single forms and prints whichever exist, pages
// first. Both runs share one job, which is set up afresh in between. If there are neither pages
// nor singles, nothing is printed.
void PrintPaymentOrderForms(TBankyTableIndexFilter& view, std::uint16_t kinds, std::uint8_t accounting_kind,
                            const TBankPrintOptions& options) {
  g_forms_job = THPKovraSes::Create(BuildCollectiveOrderLayout, view);
  THPKovraSes& job = *g_forms_job;
  if (!options.template_file.empty()) job.SetOutputFile(options.template_file);
  // Orders already in the view are used as they are, and then kinds and accounting_kind have no
  // effect. A failed load ends the print without a message from here.
  if (!view.Orders() && !view.LoadOrders(accounting_kind, kPaperOrderBank, kinds)) return;
  bank::TExtObjectListObecB& list = *view.Orders();
  const std::string issue = PrintedDate(DefaultIssueDate(list, &view.BankParams()));
  const std::string due = PrintedDate(DefaultDueDate(list, &view.BankParams()));
  // Must come before the two checks below, which read the pages and singles it makes.
  view.BuildPages();
  const bool collective = !view.Pages().pages.empty();
  const bool singles = !view.Pages().singles.empty();
  if (collective && singles)
    core::ShowInfoBox("POZOR: Vzniknou dvě sestavy: \"Hromadné příkazy\" a JEŠTĚ JEDNODUCHÉ", 'I');
  const std::string signature = SignatureLine(view, issue);
  const std::string underline = std::string(41, '_') + " ";

  if (collective) {
    // The mode is set before the job is built and run, and goes back to kPrintNone afterwards, so
    // the view is not left serving form pages.
    view.SetPrintMode(kPrintPages);
    for (const char* name : {"_CisloUctuPK", "OBB05", "OBB06", "_SMKodPK", "_SpolKS"}) job.AddColumn(name, 1);
    for (int n = 1; n <= kRowsPerPage; ++n)
      for (const char* family : kFamilies)
        job.AddColumn(PageColumnName(family, n), std::string_view(family) == "_Sr" ? 3 : 1);
    job.AddColumn("_CastkaCelk", 3);
    job.BuildLayout();
    // The position in the array is the parameter number in the layout: 2 is the title, 3 the due
    // date, 4 the signature line.
    const std::string params[] = {"Bance ", "Pobočce ", "HROMADNÝ  PŘÍKAZ  K  ÚHRADĚ", due, signature, underline,
                                  "podpis(y), razítko příkazce"};
    for (int i = 0; i < 7; ++i) job.SetParameter(i, params[i]);
    Run(job, options);
    view.SetPrintMode(kPrintNone);
  }
  if (!singles) return;
  // The job now takes the other layout, so the output file, columns and parameters are all given
  // again.
  job.Reinit(BuildSingleOrderLayout);
  if (!options.template_file.empty()) job.SetOutputFile(options.template_file);
  view.SetPrintMode(kPrintSingles);
  for (const char* name : {"_CisloUctuPK", "CISLOUC_J", "OBB05", "OBB06", "_SMKodPK", "SMKOD", "OBB12", "OBB10", "OBB11"})
    job.AddColumn(name, 1);
  job.AddColumn("OBB01", 3);
  job.BuildLayout();
  // Eight values, not seven: the due date stands last, as parameter 7, because 3 holds its
  // caption.
  const std::string params[] = {"Bance ",  "Pobočce ",  "PŘÍKAZ  K  ÚHRADĚ", "Datum splatnosti : ", signature,
                                underline, "podpis(y), razítko příkazce", due};
  for (int i = 0; i < 8; ++i) job.SetParameter(i, params[i]);
  Run(job, options);
  view.SetPrintMode(kPrintNone);
}

// Does nothing if no job is held.
void FreePaymentOrderJob() { g_forms_job.reset(); }

// ---- the list of deductions and levies ---------------------------------------------

void BuildDeductionListLayout(std::ostream& out, bool domestic, bool new_sheet) {
  // Both variants share the number, description and amount columns. The domestic one has six
  // columns for account and symbols between them, the other IBAN and SWIFT.
  WriteTemplate(
      out,
      [domestic, new_sheet](TptsSestava& t) {
        t.SetFont("Times New Roman", 10, 0, 0);
        t.SetPageFormat(0, 826, 1169, 40, 40, 70, 70, 1, 0);
        // R is the right edge for everything above the closing table. The amount column is 90 wide
        // in both variants: 743 - 653 and 723 - 633.
        const int R = domestic ? 743 : 723;
        const int castka = domestic ? 653 : 633;
        const int str1 = domestic ? 698 : 678, str1k = str1 + 20, str2 = str1 + 25;
        TLayoutPen p(t);
        constexpr int kHead = 1;
        p.Param(kHead, 5, 10, R, 30, 5, kCentre, 14);
        p.Put(kHead, str1, 10, str1k, 30, std::make_unique<TptsCisloStrany>(0, 0, 0, 0, "", 0, kRight));
        // The slash is centred over the whole 45 units, which puts it in the gap between the two
        // numbers: in the domestic list they take 698 to 718 and 723 to 743.
        p.Text(kHead, str1, 10, R, 30, "/", kCentre);
        p.Put(kHead, str2, 10, R, 30, std::make_unique<TptsCelkemStran>(0, 0, 0, 0, "", 0, kRight));
        // Several parameters share one full-width row and are kept apart only by alignment:
        // company on the left, issue date on the right, and its caption before it.
        p.Param(kHead, 5, 35, R, 55, 0, kLeft, 12);
        p.Param(kHead, 5, 35, R, 55, 2, kRight, 12);
        p.Param(kHead, 5, 58, R, 78, 18, kLeft, 12);
        if (domestic) {
          p.Param(kHead, 513, 35, 648, 55, 1, kRight, 12);
          p.Param(kHead, 513, 58, 648, 78, 3, kRight, 12);
        } else {
          p.Param(kHead, 473, 35, 723, 55, 1, kLeft, 12);
          p.Param(kHead, 473, 58, 723, 78, 3, kLeft, 12);
        }
        p.Param(kHead, 5, 58, R, 78, 4, kRight, 12);
        p.Line(kHead, 5, 83, R, 105, kFrameTop | kFrameBottom, 3);
        p.Text(kHead, 5, 84, 55, 104, "Os.číslo", kRight);
        p.Text(kHead, 60, 84, 230, 104, "Popis/Jméno", kLeft);
        if (domestic) {
          const struct {
            int x1, x2;
            const char* text;
          } heads[] = {{233, 293, "předčíslí"}, {298, 378, "číslo účtu"}, {383, 423, "banka"},
                       {428, 508, "spec.symb."}, {513, 593, "var.symb."},  {598, 648, "k.symb."}};
          for (const auto& h : heads) p.Text(kHead, h.x1, 84, h.x2, 104, h.text, kRight);
        } else {
          p.Text(kHead, 233, 84, 468, 104, "IBAN", kLeft);
          p.Text(kHead, 473, 84, 628, 104, "Swift-BIC", kLeft);
        }
        p.Text(kHead, castka, 84, R, 104, "částka", kRight);

        p.Column(kBody, 5, 10, 55, 22, "OSCIS", "OSCIS", kRight);
        p.Column(kBody, 60, 10, 230, 22, "OBB13", "POPIS", kLeft);
        if (domestic) {
          p.Column(kBody, 233, 10, 293, 22, "PREDCISLI", "PREDCISLI", kRight);
          p.Column(kBody, 298, 10, 378, 22, "CISLOUC", "CISUCTU", kRight);
          p.Column(kBody, 383, 10, 423, 22, "SMKOD", "SMKOD", kRight);
          p.Column(kBody, 428, 10, 508, 22, "SS", "SS", kRight);
          p.Column(kBody, 513, 10, 593, 22, "VS", "VS", kRight);
          p.Column(kBody, 598, 10, 648, 22, "KS", "KS", kRight);
        } else {
          p.Column(kBody, 233, 10, 468, 22, "OBB22", "IBAN", kLeft);
          p.Column(kBody, 473, 10, 628, 22, "OBB21", "SWIFT", kLeft);
        }
        p.Column(kBody, castka, 10, R, 22, "OBB01", "Castka", kRight);

        // Lines are grouped by OBB17; the group's header names the orderer's account and its
        // footer carries the orderer's sum.
        TptsText_Promenna key(0, 0, 0, 0, "", 0, "OBB17", "OBB17");
        TptsOddil_Skupina& group = t.AddGroup(std::make_unique<TptsOddil_Skupina>(key));
        // The option is set on the closing section 3 as well as on the group.
        if (new_sheet) {
          group.SetOptions(1);
          t.Section(3).SetOptionBits(1);
        }
        // From here on the pen places elements into the group, so only kinds 5 and 6 may be used
        // until it is switched back.
        p.InGroup(&group);
        constexpr int kHeader = 5, kFooter = 6;
        p.Text(kHeader, 60, 5, 230, 25, "Číslo účtu příkazce :", kLeft, 0, kBold);
        if (domestic) {
          p.Column(kHeader, 233, 5, 293, 25, "OBB02", "PredcisliPK", kRight, 0, kBold);
          p.Column(kHeader, 298, 5, 378, 25, "OBB03", "CisloUctuPK", kRight, 0, kBold);
          p.Column(kHeader, 383, 5, 423, 25, "OBB04", "SMKodPK", kRight, 0, kBold);
        } else {
          p.Column(kHeader, 233, 5, 468, 25, "OBECUCETPK", "UCETPK", kLeft, 0, kBold);
          p.Param(kHeader, 473, 5, 628, 25, 19, kLeft, 12, kBold);
        }
        p.Line(kFooter, 5, 5, R, 35, kFrameBottom, 3);
        if (domestic) p.Text(kFooter, 428, 10, 648, 30, "Úhrada za příkazce Kč:", kRight, 0, kBold);
        else p.Text(kFooter, 473, 10, 628, 30, "Suma příkazce Kč:", kLeft, 0, kBold);
        p.Column(kFooter, castka, 10, R, 30, "SUMAPRIKAZCE", "SumaCastka", kRight, 0, kBold);
        // Without this the closing table would land in the group's header, since its kind 3 is not
        // the footer's 6.
        p.InGroup(nullptr);

        constexpr int kEnd = 3;
        p.Frame(kEnd, 10, 45, 510, 375, 3);
        // These two edges split the table into captions up to 260, counts up to 370 and amounts up
        // to 510.
        p.Line(kEnd, 260, 45, 370, 375, kFrameLeft | kFrameRight, 2);
        p.Line(kEnd, 10, 70, 510, 375, kFrameTop, 3);
        p.Line(kEnd, 10, 265, 510, 375, kFrameTop, 3);
        p.Text(kEnd, 260, 50, 360, 65, "počet položek", kRight);
        p.Text(kEnd, 370, 50, 490, 65, "částka Kč", kRight);
        // The two numbers of a row are parameter numbers, that is, positions in the values array
        // of PrintDeductionList: the summed funds have their count in 14 and amount in 8. A count
        // of -1 marks the row that uses columns instead.
        const struct {
          int y1, y2;
          const char* first;
          const char* second;
          int count, amount;
        } rows[] = {{80, 95, "Výplaty - srážky:", "součtováno", 12, 6},
                    {100, 115, "Výplaty - srážky:", "nesoučtováno", 13, 7},
                    {120, 135, "Další srážky:", "součtováno", 28, 24},
                    {140, 155, "Další srážky:", "nesoučtováno", 29, 25},
                    {160, 175, "Fondy:", "součtováno", 14, 8},
                    {180, 195, "Fondy:", "nesoučtováno", 15, 9},
                    {200, 215, "Odvody:", "nesoučtováno", 16, 10},
                    {220, 235, "Zálohy:", "součtováno", 22, 20},
                    {240, 255, "Zálohy:", "nesoučtováno", 23, 21},
                    {270, 290, "Celkem - srážky:", "součtované", 30, 26},
                    {295, 315, "Celkem - srážky:", "nesoučtované", 31, 27},
                    {320, 340, "Celkem:", "přímo", -1, -1},
                    {345, 365, "Celkem:", "kontrola", 17, 11}};
        for (const auto& r : rows) {
          p.Text(kEnd, 20, r.y1, 160, r.y2, r.first, kLeft);
          p.Text(kEnd, 160, r.y1, 260, r.y2, r.second, kLeft);
          // This row shows the totals gathered while the lines print. The row after it shows
          // parameters 17 and 11, counted separately from the list, so the two can be checked
          // against each other.
          if (r.count < 0) {
            p.Column(kEnd, 260, r.y1, 360, r.y2, "PocPol", "PocPol", kRight, 12);
            p.Column(kEnd, 370, r.y1, 490, r.y2, "SUMACELKEM", "SumaCastka", kRight, 12);
          } else {
            p.Param(kEnd, 260, r.y1, 360, r.y2, r.count, kRight, 12);
            p.Param(kEnd, 370, r.y1, 490, r.y2, r.amount, kRight, 12);
          }
        }
      },
      "Seznam srazek/odvodu");
}

// Prints one line per order, grouped by orderer, with a closing table by kind of deduction. Column
// totals build up as the lines are read, while the table's other figures are counted beforehand
// and passed as parameters.
void PrintDeductionList(TBankyTableIndexFilter& view, std::uint16_t kinds, std::uint8_t accounting_kind,
                        std::uint8_t bank_type, const TBankPrintOptions& options) {
  // Bank types 23 and 28 get the layout with IBAN and SWIFT; all others get the domestic one.
  g_domestic_list = bank_type != 23 && bank_type != 28;
  // The running totals advance as amounts are read, so without a reset a second print on the same
  // view would start from the old sums.
  view.ResetTotals();
  g_list_job = THPSKovraSes::Create(
      [](std::ostream& out) { BuildDeductionListLayout(out, g_domestic_list, g_new_sheet_per_orderer); }, view);
  THPSKovraSes& job = *g_list_job;
  if (!options.template_file.empty()) job.SetOutputFile(options.template_file);
  if (!view.Orders() && !view.LoadOrders(accounting_kind, bank_type, kinds)) return;
  bank::TExtObjectListObecB& list = *view.Orders();
  bank::TKonkrB& params = view.BankParams();
  const std::string ub126 = core::TrimSpaces(params.ItemText("UB126"));
  // Exactly A or 1 after trimming turns it on; anything else, empty included, leaves it off. It
  // can be read only now, since the load above comes first, but still ahead of BuildLayout.
  g_new_sheet_per_orderer = ub126 == "A" || ub126 == "1";
  view.SetPrintMode(kPrintList);
  for (const char* name : {"OSCIS", "OBB17", "OBB13", "OBB02", "OBB03", "OBB04"}) job.AddColumn(name, 1);
  // The column names must follow the same choice as the layout, which branches on the same switch.
  if (g_domestic_list) {
    for (const char* name : {"PREDCISLI", "CISLOUC", "SMKOD", "SS", "VS", "KS"}) job.AddColumn(name, 1);
  } else {
    for (const char* name : {"OBB22", "OBB21", "OBECUCETPK"}) job.AddColumn(name, 1);
  }
  // The amount comes before the totals: reading it advances them.
  job.AddColumn("OBB01", 3);
  for (const char* name : {"SUMAPRIKAZCE", "SUMACELKEM", "PocPol"}) job.AddColumn(name, 1);
  job.BuildLayout();

  const std::string issue = PrintedDate(DefaultIssueDate(list, &params));
  const std::string due = PrintedDate(DefaultDueDate(list, &params));
  const TListTotals t = CountListTotals(list);
  std::string company, plant;
  // Without company parameters both names stay empty and the list is still printed.
  if (params::TParam* company_params = params::CompanyParamsOrNull()) {
    company = core::TrimSpaces(company_params->ItemText("P001"));
    plant = core::TrimSpaces(company_params->ItemText("P006"));
  }
  std::string period;
  // The month is padded to two digits, so March 2026 gives 03/2026. Without start parameters the
  // title simply ends after its colon.
  if (const base::TParamSpust_obj* sp = base::StartParamsOrNull())
    period = core::IntToStrPadLeft("0", sp->GetMonth(), 2) + "/" + std::to_string(sp->GetYear());
  const auto amount = [](const TOrderTotals& x) { return ListAmountText(x.sum); };
  const auto count = [](const TOrderTotals& x) { return std::to_string(x.count); };
  // Joins payouts and other deductions only; funds, levies and advances stay out. With 1000 in 3
  // payouts and 500 in 2 other deductions it holds 1500 and 5.
  const TOrderTotals deductions_summed{t.payouts.summed.sum + t.other_deductions.summed.sum,
                                       t.payouts.summed.count + t.other_deductions.summed.count};
  const TOrderTotals deductions_unsummed{t.payouts.unsummed.sum + t.other_deductions.unsummed.sum,
                                         t.payouts.unsummed.count + t.other_deductions.unsummed.count};
  // The order here is the parameter numbering of the layout. A value put in the middle would shift
  // all later ones, so a new one belongs at the end, with the array size and the loop bound
  // raised.
  const std::string values[32] = {company,
                                  "Datum vytvoření: ",
                                  issue,
                                  "Datum splatnosti: ",
                                  due,
                                  "Seznam srážek / odvodů za měsíc: " + period,
                                  amount(t.payouts.summed),
                                  amount(t.payouts.unsummed),
                                  amount(t.funds.summed),
                                  amount(t.funds.unsummed),
                                  amount(t.levies.unsummed),
                                  amount(t.all),
                                  count(t.payouts.summed),
                                  count(t.payouts.unsummed),
                                  count(t.funds.summed),
                                  count(t.funds.unsummed),
                                  count(t.levies.unsummed),
                                  count(t.all),
                                  plant,
                                  core::TrimSpaces(params.ItemText("UB092")),
                                  amount(t.advances.summed),
                                  amount(t.advances.unsummed),
                                  count(t.advances.summed),
                                  count(t.advances.unsummed),
                                  amount(t.other_deductions.summed),
                                  amount(t.other_deductions.unsummed),
                                  amount(deductions_summed),
                                  amount(deductions_unsummed),
                                  count(t.other_deductions.summed),
                                  count(t.other_deductions.unsummed),
                                  count(deductions_summed),
                                  count(deductions_unsummed)};
  for (int i = 0; i < 32; ++i) job.SetParameter(i, values[i]);
  Run(job, options);
  view.SetPrintMode(kPrintNone);
}

// Releases only the list's job; the forms' job has its own function.
void FreeDeductionListJob() { g_list_job.reset(); }

}  // namespace pel::payments::bankprint
