/*
 * A test writes into the public maps and fields of the employee, and the overrides of
 * JmhzEmployeeSource hand the values on to the code that fills the report. The lookups of numbers,
 * texts and dates go through Get, which reads a missing key as the default of its type and never
 * adds it, so a test sets just what it is about. Places of work and wage items answer nullopt
 * instead.
 */
#pragma once
// A prepared employee for the JMHZ filling: wage-sheet values and master
// items in maps, everything else reading 0 or empty.

#include <map>
#include <string>

#include "filings/jmhz/creation/JmhzEmployeeFill.h"

namespace pel::filings::jmhzcreation::testing {

class FakeEmployee : public JmhzEmployeeSource {
 public:
  explicit FakeEmployee(std::int32_t id = 1, std::string surname = "Novák", std::string first = "Jan")
      : id_(id), surname_(std::move(surname)), first_(std::move(first)) {
    // With these two items a fresh employee is reported; a test that wants one left out overwrites
    // Y62m, for example with "98".
    items["Y62m"] = "1";
    items["Y10d"] = "1";
  }

  std::map<int, double> h, a_value, pd;
  std::map<int, std::int64_t> a, s;
  std::map<int, std::int32_t> kd;
  std::map<std::string, std::int64_t> named_a, named_s;
  std::map<std::string, std::string> items;
  std::map<std::string, core::TYPDATUM> dates;
  std::map<int, std::string> by_code;
  std::map<int, JmhzPlaceOfWork> places;
  std::map<int, JmhzWageItemFlags> wage_items;
  bool excluded = false, marked = false, employed = true;
  double net = 0;
  std::optional<int> settlement_request;
  std::optional<JmhzSettlement> settlement;  // the whole settlement, in place of the request month
  std::optional<JmhzAdvanceCertificate> advance;
  std::optional<JmhzWithholdingCertificate> withholding;
  bool pension_rows = false;
  eldpcreation::TEldpRowTable rows{};
  bool throw_on_net = false;

  double H(int n) override { return Get(h, n); }
  std::int64_t A(int n) override { return Get(a, n); }
  double AValue(int n) override { return Get(a_value, n); }
  std::int64_t NamedA(std::string_view n) override { return Get(named_a, std::string(n)); }
  std::int64_t S(int n) override { return Get(s, n); }
  std::int64_t NamedS(std::string_view n) override { return Get(named_s, std::string(n)); }
  std::int32_t KD(int n) override { return Get(kd, n); }
  double PD(int n) override { return Get(pd, n); }
  std::string Item(std::string_view key) override { return Get(items, std::string(key)); }
  // Only the exact text "1" is true; a missing item reads as empty and so as false.
  bool Flag(std::string_view key) override { return Item(key) == "1"; }
  core::TYPDATUM Date(std::string_view key) override { return Get(dates, std::string(key)); }
  std::string ItemByCode(int code) override { return Get(by_code, code); }
  std::int32_t EmployeeId() override { return id_; }
  std::string Surname() override { return surname_; }
  std::string FirstName() override { return first_; }
  bool ExcludedFlag() override { return excluded; }
  bool MarkedByLoader() override { return marked; }
  bool CountsAsEmployedInMonth() override { return employed; }
  double NetWageOfMonth() override {
    // Lets a test make the source fail in the middle of the filling.
    if (throw_on_net) throw std::runtime_error("net wage");
    return net;
  }
  std::optional<JmhzPlaceOfWork> PlaceOfWork(int n) override {
    auto it = places.find(n);
    // A number not in the map is no place at all, unlike a place whose fields are empty.
    if (it == places.end()) return std::nullopt;
    return it->second;
  }
  std::optional<JmhzWageItemFlags> WageItem(int n) override {
    auto it = wage_items.find(n);
    if (it == wage_items.end()) return std::nullopt;
    return it->second;
  }
  bool PensionRows(eldpcreation::TEldpRowTable& out) override {
    // The rows are handed out even when the result is false, so a test can set either one alone.
    out = rows;
    return pension_rows;
  }
  std::optional<int> SettlementRequestMonth() override {
    // The month of a whole settlement wins over settlement_request, so the two answers about one
    // employee cannot disagree.
    return settlement ? std::optional<int>(settlement->request_month) : settlement_request;
  }
  std::optional<JmhzSettlement> Settlement() override {
    // With no whole settlement set, the answer is left to the base class.
    return settlement ? settlement : JmhzEmployeeSource::Settlement();
  }
  std::optional<JmhzAdvanceCertificate> AdvanceCertificate() override { return advance; }
  std::optional<JmhzWithholdingCertificate> WithholdingCertificate() override { return withholding; }

 private:
  template <class M, class K>
  static typename M::mapped_type Get(const M& m, const K& k) {
    auto it = m.find(k);
    return it == m.end() ? typename M::mapped_type{} : it->second;
  }
  std::int32_t id_;
  std::string surname_, first_;
};

}  // namespace pel::filings::jmhzcreation::testing
