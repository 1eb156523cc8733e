#pragma once
// An employee of the survey tests: master items and wage-list items as
// plain figures, so that a case states exactly what it needs.

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/dates/S_DATE.h"
#include "filings/statistics/ispv/IspvExport.h"

namespace pel::filings::statistics::ispv::testing {

enum Slot { kH = 0, kM = 1, kKD = 3, kPD = 4 };

struct FakeEmployee : IspvEmployee {
  std::map<std::string, std::string> text;
  std::map<std::string, double> num;
  std::map<std::string, core::TYPDATUM> dates;
  std::set<int> lists;
  std::map<std::tuple<int, int, int>, double> items;
  double average = 0;

  FakeEmployee& Set(const std::string& key, double v) { num[key] = v; return *this; }
  FakeEmployee& SetText(const std::string& key, const std::string& v) { text[key] = v; return *this; }
  FakeEmployee& Item(int slot, int n, double v, int from = 1, int to = 12) {
    for (int m = from; m <= to; ++m) items[{m, slot, n}] = v;
    return *this;
  }

  std::string Text(const char* key) override {
    if (auto it = text.find(key); it != text.end()) return it->second;
    if (auto it = num.find(key); it != num.end()) return std::to_string(static_cast<long long>(it->second));
    return {};
  }
  std::int32_t Integer(const char* key) override { return static_cast<std::int32_t>(std::nearbyint(Value(key))); }
  double Value(const char* key) override {
    auto it = num.find(key);
    return it == num.end() ? 0 : it->second;
  }
  std::uint8_t Byte(const char* key) override { return static_cast<std::uint8_t>(Integer(key)); }
  core::TYPDATUM Date(const char* key) override {
    auto it = dates.find(key);
    return it == dates.end() ? core::TYPDATUM{} : it->second;
  }
  bool HasWageList(int month) override { return lists.count(month) != 0; }
  double Get(int m, int slot, int n) {
    auto it = items.find({m, slot, n});
    return it == items.end() || !HasWageList(m) ? 0 : it->second;
  }
  double H(int m, int n) override { return Get(m, kH, n); }
  double M(int m, int n) override { return Get(m, kM, n); }
  std::int32_t MInt(int m, int n) override { return static_cast<std::int32_t>(std::nearbyint(Get(m, kM, n))); }
  double KD(int m, int n) override { return Get(m, kKD, n); }
  double PD(int m, int n) override { return Get(m, kPD, n); }
  double AverageHourlyEarnings() override { return average; }
};

}  // namespace pel::filings::statistics::ispv::testing
