// The text listing of a 5 MB filing before it is signed: the sick-benefit
// attachment (element records, some 60 look-ups each), the notices of
// employment (attribute records) and the 2025 attachment (written back
// indented and rendered line by line), each against a plain baseline in the
// same run: the same text parsed by libxml2 and walked once, every element
// with text turned into a "name: text" line.

#include <benchmark/benchmark.h>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "clients/listing/SubmissionListing.h"

namespace {

namespace cl = pel::clients::listing;
using Clock = std::chrono::steady_clock;

// A lower bound: the text passes it by at most part of one record and the closing tag.
constexpr std::size_t kTargetBytes = 5u * 1024u * 1024u;

// One record with its data in element text. It has 81 elements: the record itself, 20 single
// fields and 12 monthly items of five elements each. The total of 420000 agrees with 12 times
// 35000. The number i makes the confirmation, surname and birth number differ between records.
std::string attachment_record(int i) {
  const std::string n = std::to_string(i);
  std::string r = "<datovaVeta><cisloPotvrzeni>Z" + n + "</cisloPotvrzeni><druhDavky>N</druhDavky>"
                  "<kodOSSZ>777</kodOSSZ><nazevOSSZ>Jihlava</nazevOSSZ><nazevZamestnavatel>Firma s.r.o."
                  "</nazevZamestnavatel><VSZamestnavatel>12345678</VSZamestnavatel><jmeno>Jiří</jmeno>"
                  "<prijmeni>Novák" + n + "</prijmeni><rodneCislo>800101" + n + "</rodneCislo>"
                  "<zamestnanOd>2020-01-01</zamestnanOd><druhCinnosti>1</druhCinnosti>"
                  "<rozhodneObdobiOd>2023-01-01</rozhodneObdobiOd><rozhodneObdobiDo>2023-12-31</rozhodneObdobiDo>";
  for (int m = 1; m <= 12; ++m)
    r += "<polozka><kalendarniMesic>" + std::to_string(m) + "</kalendarniMesic><kalendarniRok>2023</kalendarniRok>"
         "<zapocitatelnyPrijem>35000</zapocitatelnyPrijem><vylouceneDny>0</vylouceneDny></polozka>";
  r += "<zapocitatelnyPrijemCelkem>420000</zapocitatelnyPrijemCelkem><pracovniDoba>40</pracovniDoba>"
       "<vyplatitUcetCR>A</vyplatitUcetCR><ucetCislo>123456789</ucetCislo><bankaKod>0100</bankaKod>"
       "<kontaktniPracovnik>Eva Mzdová</kontaktniPracovnik><kontaktniTelefon>123456789</kontaktniTelefon>"
       "</datovaVeta>";
  return r;
}

// The counterpart with its data in attributes: ten elements, none with text, so a reader has to go
// through the attributes to find anything.
std::string notice_record(int i) {
  const std::string n = std::to_string(i);
  return "<employee act=\"1\" dep=\"777\" fro=\"2024-01-01\" dat=\"2024-01-02\"><client bno=\"800101" + n +
         "\"/><name fir=\"Jiří\" sur=\"Novák" + n + "\" tit=\"\"/><birth nam=\"Novák\" dat=\"1980-01-01\" "
         "cit=\"Praha\"/><stat cnt=\"CZ\" mal=\"M\"/><adr str=\"Dlouhá\" num=\"5\" cit=\"Brno\" pnu=\"60200\" "
         "pos=\"Brno\" cnt=\"CZ\"/><job fro=\"2024-01-01\" rel=\"1\" per=\"CZ\"/><pens typ=\"0\"/>"
         "<insh cnr=\"111\"/><comp nam=\"Firma\" id=\"12345678\" vs=\"777\" nvs=\"\" oid=\"" + n + "\"/>"
         "</employee>";
}

struct Filing {
  int kind;
  std::string text;
  // Counts the records appended so far and, while the text is being built, also numbers the next
  // one, so the first record is number 0.
  std::size_t records = 0;
};

// Kind 22 gives notices; any other kind gives attachments.
Filing make(int kind) {
  Filing f{kind, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"};
  const bool notices = kind == 22;
  f.text += notices ? "<ONZ version=\"1.4\">" : "<NEMPRI>";
  // The size is tested before each append, so only whole records are added and the document stays
  // well formed.
  while (f.text.size() < kTargetBytes) f.text += notices ? notice_record(static_cast<int>(f.records++))
                                                         : attachment_record(static_cast<int>(f.records++));
  f.text += notices ? "</ONZ>" : "</NEMPRI>";
  return f;
}

// Both texts are built on the first call, whichever kind is asked for, and are kept until the
// program ends. The returned reference therefore stays valid, and later runs list the very same
// text.
const Filing& filing(int kind) {
  static const Filing attachment = make(8);
  static const Filing notices = make(22);
  return kind == 22 ? notices : attachment;
}

// The plain baseline: one parse and one walk of the document.
std::size_t plain_walk(const std::string& text) {
  xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOBLANKS);
  std::vector<std::string> lines;
  // An explicit stack takes the place of recursion, so the depth of the document does not matter
  // to the call stack.
  std::vector<xmlNode*> stack{xmlDocGetRootElement(doc)};
  while (!stack.empty()) {
    xmlNode* n = stack.back();
    stack.pop_back();
    // Children are pushed from last to first so that the first is popped first: for a, b, c the
    // stack receives c, b, a. The lines thus come out in document order.
    for (xmlNode* c = n->last; c != nullptr; c = c->prev)
      if (c->type == XML_ELEMENT_NODE) stack.push_back(c);
    std::string line = reinterpret_cast<const char*>(n->name);
    line += ": ";
    // Only text that is the element's first child is taken; an element that starts with another
    // element gets just its name.
    if (n->children != nullptr && n->children->type == XML_TEXT_NODE)
      line += reinterpret_cast<const char*>(n->children->content);
    // Attribute values are joined without names or separators, so the job element of a notice
    // becomes "job: 2024-01-011CZ".
    for (xmlAttr* a = n->properties; a != nullptr; a = a->next)
      if (a->children != nullptr) line += reinterpret_cast<const char*>(a->children->content);
    // Each element gives one line, even without text, so the result is the element count: 81 for
    // an attachment record, 10 for a notice.
    lines.push_back(std::move(line));
  }
  xmlFreeDoc(doc);
  return lines.size();
}

double us_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Times the two listing calls together and then the plain walk over the same text. The benchmark's
// own time includes both, so the comparison is in the counters.
void BM_ListFiveMegabyteFiling(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  // Kind 29 borrows the text of kind 8, while the listing calls still receive 29. Fetching it here
  // keeps the building of the text out of the loop.
  const Filing& f = filing(kind == 29 ? 8 : kind);
  double run_us = 0, base_us = 0;
  std::size_t lines_out = 0;
  bool ok = true;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::vector<std::string> lines;
    bool data_error = false;
    std::string request_id;
    // The call stands to the left of && so that it still runs after an earlier failure; with the
    // operands swapped, later iterations would time nothing.
    ok = cl::ListSubmissionDetails(f.text, &lines, kind, data_error, request_id) && ok;
    std::vector<std::string> employees;
    ok = cl::ListSubmissionEmployees(f.text, &employees, kind) && ok;
    // Stopped before the vectors are destroyed, so freeing the listed lines is in neither figure,
    // while the baseline includes freeing its own.
    run_us += us_since(t0);
    // Overwritten in each iteration, so the counter shows the last run and not a sum.
    lines_out = lines.size() + employees.size();
    benchmark::DoNotOptimize(lines.data());
    t0 = Clock::now();
    benchmark::DoNotOptimize(plain_walk(f.text));
    base_us += us_since(t0);
  }
  // A listing that succeeds but returns no lines also counts as a failure, since its time would
  // mean nothing.
  if (!ok || lines_out == 0) state.SkipWithError("the listing failed");
  const double runs = static_cast<double>(state.iterations());
  // Microseconds summed over all runs, brought to milliseconds per run.
  state.counters["run_ms"] = run_us / runs / 1000;
  state.counters["baseline_ms"] = base_us / runs / 1000;
  state.counters["ratio"] = base_us > 0 ? run_us / base_us : 0;
  state.counters["MB"] = static_cast<double>(f.text.size()) / (1024.0 * 1024.0);
  state.counters["records"] = static_cast<double>(f.records);
  state.counters["lines"] = static_cast<double>(lines_out);
}
// 8: the attachment; 22: the notices of employment; 29: the 2025
// attachment's generic rendering of the same text.
BENCHMARK(BM_ListFiveMegabyteFiling)->Arg(8)->Arg(22)->Arg(29)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

PEL_BENCHMARK_MAIN()
