#pragma once
// The survey's reading of one master record with its loaded wage lists of
// the processed year (positional: items by their numbers).

#include "filings/statistics/ispv/IspvEmployee.h"

namespace pel::master {
class Type_Kmen_obj;
}

namespace pel::filings::statistics::ispv {

class TIspvMasterEmployee : public IspvEmployee {
 public:
  TIspvMasterEmployee(master::Type_Kmen_obj& e, int processing_year) : e_(e), year_(processing_year) {}
  std::string Text(const char* key) override;
  std::int32_t Integer(const char* key) override;
  double Value(const char* key) override;
  std::uint8_t Byte(const char* key) override;
  core::TYPDATUM Date(const char* key) override;
  bool HasWageList(int month) override;
  double H(int m, int n) override;
  double M(int m, int n) override;
  std::int32_t MInt(int m, int n) override;
  double KD(int m, int n) override;
  double PD(int m, int n) override;
  double AverageHourlyEarnings() override;

 private:
  master::Type_Kmen_obj& e_;
  int year_;
};

}  // namespace pel::filings::statistics::ispv
