/*
 * Lets a test push single postings through the versioned writer and then look at the context.
 * Harness joins the settings of one format code, the scripted services and a message window into
 * an OutputContext, and Write passes it one posting at a time. Tests of whole runs can take
 * May2026, MakePosting and ScriptedServices alone and hand them to WriteOutputsByFormat.
 */
#pragma once
// A small output context for the layout tests: May 2026, company 12345678,
// plant 3, today 28.12.2026 14:05, and services that answer from a script.

#include <deque>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include "accounting/engine/posting_protocol.h"
#include "accounting/outputs/output_context.h"
#include "accounting/engine/posting_model.h"
#include "accounting/outputs/versioned_writer.h"

namespace pel::accounting::outputs::testing {

class ScriptedServices : public OutputServices {
 public:
  std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                     const std::string& default_text) override {
    asked.push_back(caption + "|" + prompt + "|" + default_text);
    // With no scripted answer the question gets its default. An empty optional put into the queue
    // is handed on as it is, so a test can also script a question left without an answer.
    if (answers.empty()) return default_text;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
  bool HasDepartmentList() override { return !departments.empty(); }
  std::optional<std::string> DepartmentName(int number) override {
    // Lets a test see what happens when the department list fails for one centre only; the check
    // comes before the lookup, so the centre may be in the list as well.
    if (number == throwing_centre) throw std::runtime_error("broken department list");
    const auto it = departments.find(number);
    if (it == departments.end()) return std::nullopt;
    return it->second;
  }
  std::optional<std::string> PersonalNumber(std::int32_t id) override {
    const auto it = personal_numbers.find(id);
    if (it == personal_numbers.end()) return std::nullopt;
    return it->second;
  }
  // Points into the optional, so the pointer holds only while the test leaves table alone.
  const PreAssignmentTable* PreAssignments() override { return table ? &*table : nullptr; }

  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> asked;
  std::map<int, std::string> departments;
  std::map<std::int32_t, std::string> personal_numbers;
  std::optional<PreAssignmentTable> table;
  int throwing_centre = -1;
};

inline OutputSettings May2026(int code) {
  OutputSettings s;
  s.format_code = code;
  s.year = 2026;
  s.month = 5;
  s.company_id = 12345678;
  s.plant = 3;
  s.day_parameter = 7;
  s.today_day = 28;
  s.today_month = 12;
  s.today_year = 2026;
  s.hour = 14;
  s.minute = 5;
  return s;
}

inline payrolldata::TWVetaUcSes MakePosting(std::int32_t account, std::int32_t debit, std::int32_t credit,
                                        std::string name = "Mzda") {
  payrolldata::TWVetaUcSes p;
  p.PUcet = account;
  p.PKcMd = debit;
  p.PKcD = credit;
  p.Nazev = std::move(name);
  return p;
}

struct Harness {
  // ctx is built from the other three members, and members are initialised in the order of their
  // declaration; ctx therefore has to stay the last one below.
  explicit Harness(int code) : settings(May2026(code)), ctx(settings, services, window) {
    ctx.format_number = FormatNumberOfCode(code);
  }
  void Write(int pass, const payrolldata::TWVetaUcSes& p) { WriteVersionedPosting(pass, p, ctx); }

  OutputSettings settings;
  ScriptedServices services;
  MessageLines window;
  OutputContext ctx;
};

}  // namespace pel::accounting::outputs::testing
