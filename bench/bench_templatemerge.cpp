// Merging an RTF letter template over the rows of a list screen: 10,000
// rows against a plain copy of the template's bytes once per row in the
// same run (x_plain), peak memory beside.
#include <chrono>
#include <string>

#include "bench/bench_main.h"
#include "printtemplates/rtf/TemplateMerge.h"

namespace {

using namespace pel::printtemplates::rtf;

// Data rows only. Grid() puts a caption row in front of them, and the baseline copies the template
// this many times, so both sides of x_plain must go by this one number.
constexpr int kRows = 10000;

// One RTF group: the brace opened here is closed by the last character appended at the end.
// Accented letters are written as \' and exactly two hex digits in the code page named by
// \ansicpg1250, so \'9ee is byte 9e followed by a plain letter e.
std::string LetterTemplate() {
  std::string body =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fnil\\fcharset238 Arial;}{\\f1\\froman Times New Roman;}}"
      "{\\colortbl ;\\red0\\green0\\blue128;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
  body += "{\\b <zFirma>}\\par <zADUL> <zADCP>, <zADPSC-M01> <zADOB>\\par\\par ";
  body += "V\\'e1\\'9een\\'fd pane {\\b <vP\\'f8\\'edjmen\\'ed-M06>}, os. \\'e8. <vOs\\'e8\\'edslo-L06>,\\par ";
  // Twelve copies of the paragraph with two tags each add 24 tags to fill per row, so tag
  // replacement weighs more than in a short letter.
  for (int i = 0; i < 12; ++i)
    body += "\\f1 oznamujeme V\\'e1m, \\'9ee V\\'e1\\'9ae mzda za obdob\\'ed <zOBD> \\'e8in\\'ed "
            "\\cf1 <v\\'c8\\'e1stka-M02> K\\'e8\\cf0 . Dal\\'9a\\'ed text dopisu bez zna\\'e8ek.\\par ";
  body += "V Praze dne <zDD.MM.RRRR>\\par <zMZD>\\par }";
  return body;
}

// Row 0 holds the captions that the <v...> tags of the template name; row r holds person r, for
// example row 2 has number 1002 and amount 10074. The last column deliberately carries braces, a
// backslash and a text shaped like a tag.
TemplateGrid Grid() {
  TemplateGrid g;
  g.cells.push_back({"Poř.", "Příjmení", "Osčíslo", "Částka", "Středisko", "Poznámka"});
  for (int r = 1; r <= kRows; ++r)
    g.cells.push_back({std::to_string(r), "Novák" + std::to_string(r), std::to_string(1000 + r),
                       std::to_string(10000 + r * 37), "Výroba", "poznámka {x} \\ <zDD>"});
  // Sized from the cells, caption row included, so the two vectors stay index for index alike.
  g.marked.assign(g.cells.size(), false);
  return g;
}

template <class F>
double seconds_of(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_MergeTemplate10000Rows(benchmark::State& state) {
  const std::string tpl = LetterTemplate();
  const TemplateGrid grid = Grid();
  TemplateCompanyValues company;
  company.company_name = "Firma s.r.o.";
  company.post_code = "11000";
  company.period_text = "03/2026";
  // The values receive a pointer to the grid, which therefore has to stay alive and unchanged
  // through the loop. The clock is a fixed moment, so the output does not vary with the day of the
  // run.
  const TemplateValues values(&grid, company, TemplateClock{2026, 3, 5, 14, 7, 4});
  // The baseline: the template's bytes copied once per row.
  std::string plain;
  // Timed once, ahead of the loop. The string starts without reserved space, so the cost of its
  // growing is part of the baseline.
  const double baseline = seconds_of([&] {
    plain.clear();
    for (int r = 0; r < kRows; ++r) plain += tpl;
    benchmark::DoNotOptimize(plain.data());
  });
  // Freed, so the peak is the merge's own (grid, template and output).
  std::string().swap(plain);
  double total = 0;
  std::size_t size = 0;
  for (auto _ : state) {
    std::string out;
    const TemplateParts parts{"", std::string(tpl), ""};
    // Only the merge is timed: the parts are built before it, and the output is freed at the end
    // of the iteration, after the clock was read.
    const double s = seconds_of([&] { out = MergeTemplateParts(parts, grid, values); });
    benchmark::DoNotOptimize(out.data());
    size = out.size();
    state.SetIterationTime(s);
    total += s;
  }
  // Mean seconds per merge over the baseline's seconds: three merges of 0.6 s in total against
  // 0.05 s give 4.
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / baseline;
  state.counters["output_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_MergeTemplate10000Rows)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
