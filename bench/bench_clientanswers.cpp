// The sick-leave client's answer decoding: an answer of 10,000
// notifications (half of them already known) decoded against kept answers
// of 100,000 notifications and keys, through the bindings, with the kept
// answers saved as every decode saves them. Two plain baselines in the same
// run: the same answer parsed with libxml2 and its keys looked up in a hash
// set (the least any decoder does), and a linear search of each key over
// the kept keys.

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "bench/bench_main.h"
#include "clients/answers/AnswerDecoder.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace {

namespace ca = pel::clients::answers;
using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

constexpr int kKept = 100000;
constexpr int kAnswer = 10000;

struct MemoryStore : ca::IAnswerStore {
  std::map<std::string, std::string> files;
  std::optional<std::string> Load(const std::string& folder, const std::string& name) override {
    const auto found = files.find(folder + "/" + name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Save(const std::string& folder, const std::string& name, std::string_view bytes) override {
    files[folder + "/" + name] = std::string(bytes);
    return true;
  }
};

std::string Notification(int id) {
  const std::string n = std::to_string(id);
  return "<TrvaniDpnInfo><IdNotifikace>" + n + "</IdNotifikace><CisloRozhodnuti>R" + n +
         "</CisloRozhodnuti><Zamestnanec><Prijmeni>Novák</Prijmeni><RodneCislo>8501011234</RodneCislo></Zamestnanec>"
         "<DatumVystaveniKeDni>2025-02-03</DatumVystaveniKeDni></TrvaniDpnInfo>";
}

std::string Response(int first, int count) {
  std::string text = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved xmlns=\"") +
                     pel::sickleave::xml::kDzdpn20V2Namespace +
                     "\"><Zamestnavatel><VS>0012345678</VS></Zamestnavatel><Notifikace>";
  for (int i = first; i < first + count; ++i) text += Notification(i);
  return text + "</Notifikace></DZDPNOdpoved>";
}

// The kept answers of 100,000 notifications with their keys.
const MemoryStore& KeptStore() {
  static const MemoryStore store = [] {
    MemoryStore s;
    s.files["Set/Odpovedy.xml"] = Response(0, kKept);
    std::string keys;
    for (int i = 0; i < kKept; ++i) keys += ca::NotificationKey(std::to_string(i), "R" + std::to_string(i)) + "\r\n";
    s.files["Set/NotStr.Rep"] = keys;
    return s;
  }();
  return store;
}

// Half known (the last 5,000 kept ones), half new.
const std::string& Answer() {
  static const std::string answer = Response(kKept - kAnswer / 2, kAnswer);
  return answer;
}

std::vector<std::string> AnswerKeys(xmlDoc* doc) {
  std::vector<std::string> keys;
  for (xmlNode* list = xmlDocGetRootElement(doc)->children; list != nullptr; list = list->next) {
    if (list->type != XML_ELEMENT_NODE || xmlStrcmp(list->name, BAD_CAST "Notifikace") != 0) continue;
    for (xmlNode* n = list->children; n != nullptr; n = n->next) {
      std::string id;
      std::string decision;
      for (xmlNode* c = n->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        xmlChar* text = xmlNodeGetContent(c);
        if (xmlStrcmp(c->name, BAD_CAST "IdNotifikace") == 0) id = reinterpret_cast<char*>(text);
        if (xmlStrcmp(c->name, BAD_CAST "CisloRozhodnuti") == 0) decision = reinterpret_cast<char*>(text);
        xmlFree(text);
      }
      keys.push_back(ca::NotificationKey(id, decision));
    }
  }
  return keys;
}

void BM_DecodeAnswerOf10000AgainstKept100000(benchmark::State& state) {
  const std::string& answer = Answer();
  std::vector<std::string> kept_keys;
  for (int i = 0; i < kKept; ++i) kept_keys.push_back(ca::NotificationKey(std::to_string(i), "R" + std::to_string(i)));

  // Plain: parse and look the keys up in a hash set; and the keys searched
  // one by one through the kept list.
  double plain_best = 1e9;
  double linear_best = 1e9;
  std::size_t found = 0;
  for (int i = 0; i < 3; ++i) {
    const std::unordered_set<std::string> set(kept_keys.begin(), kept_keys.end());
    const auto t0 = Clock::now();
    xmlDoc* doc = xmlReadMemory(answer.data(), static_cast<int>(answer.size()), nullptr, nullptr, XML_PARSE_NONET);
    const std::vector<std::string> keys = AnswerKeys(doc);
    found = 0;
    for (const std::string& key : keys) found += set.count(key);
    xmlFreeDoc(doc);
    plain_best = std::min(plain_best, SecondsSince(t0));
    if (i == 0) {
      const auto t1 = Clock::now();
      std::size_t linear_found = 0;
      for (const std::string& key : keys) {
        linear_found += std::find(kept_keys.begin(), kept_keys.end(), key) != kept_keys.end() ? 1 : 0;
      }
      linear_best = SecondsSince(t1);
      benchmark::DoNotOptimize(linear_found);
    }
  }
  benchmark::DoNotOptimize(found);

  ca::DecodeContext context;
  context.variable_symbol = "0012345678";
  context.clock = [] { return ca::LocalTime{2025, 2, 4, 10, 20, 30}; };
  double total = 0;
  for (auto _ : state) {
    MemoryStore store = KeptStore();
    ca::KeptAnswers kept(store, {}, context.clock);
    (void)kept.HasKey("");  // the kept answers are loaded once per run of the client
    const auto t0 = Clock::now();
    const ca::DecodeResult result = ca::DecodeDzdpnAnswer(kept, answer, context);
    const double t = SecondsSince(t0);
    benchmark::DoNotOptimize(result.handover);
    state.SetIterationTime(t);
    total += t;
  }
  state.counters["plain_ms"] = plain_best * 1e3;
  state.counters["linear_ms"] = linear_best * 1e3;
  state.counters["x_plain"] = total / static_cast<double>(state.iterations()) / plain_best;
  state.counters["x_linear"] = total / static_cast<double>(state.iterations()) / linear_best;
}

}  // namespace

BENCHMARK(BM_DecodeAnswerOf10000AgainstKept100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
PEL_BENCHMARK_MAIN()
