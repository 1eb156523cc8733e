/*
 * Turns short table rows into refund records and writes them as the refund file, so that a report
 * run by number reads them from disk. The folder comes from the start parameters, which must
 * therefore be set up before WriteRefundFile is called. Each write replaces the whole file.
 */
#pragma once
// Refunds of a small company written into the reconciliation folder's refund
// file, for the annual-settlement reports run by number.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/start/StartContext.h"
#include "base/start/TParamSpust_obj.h"
#include "payrolldata/reconciliation/ReconciliationRefunds.h"

namespace pel::testsupport::annualtax {

struct TRefund {
  std::int32_t id;
  std::int32_t department;
  const char* surname;
  std::int32_t tax;    // item 5327
  std::int32_t bonus;  // item 5332
};

// The id doubles as the personal number, and the first name is fixed, so surname Prvni prints as
// "Prvni Jan".
inline payrolldata::Type_VypRZD_obj MakeRefund(const TRefund& r) {
  namespace vyprzd = payrolldata::vyprzd;
  payrolldata::Type_VypRZD_obj o;
  platform::ByteView f = o.Fields();
  f.set(vyprzd::STREDISKO, r.department);
  f.set(vyprzd::ID_ZAM, r.id);
  f.set(vyprzd::OSCIS, r.id);
  f.set(vyprzd::JMENO, "Jan");
  f.set(vyprzd::PRIJMENI, r.surname);
  f.set(vyprzd::VRATKA_DANE, r.tax);
  f.set(vyprzd::BONUS_DOPLATEK, r.bonus);
  f.set(vyprzd::MESIC_ZADOSTI, 2);
  return o;
}

inline std::vector<payrolldata::Type_VypRZD_obj> MakeRefunds(const std::vector<TRefund>& refunds) {
  std::vector<payrolldata::Type_VypRZD_obj> out;
  for (const TRefund& r : refunds) out.push_back(MakeRefund(r));
  return out;
}

inline void WriteRefundFile(const std::vector<payrolldata::Type_VypRZD_obj>& refunds) {
  const std::string dir = base::StartParams().GetTaxReconciliationDir();
  std::filesystem::create_directories(dir);
  const auto bytes = payrolldata::RefundFileBytes(refunds);
  // The name is appended directly, so the folder must end with a separator. The temporary stream
  // closes with the statement, before a report opens the file.
  std::ofstream(dir + "RZ25VRD.DTA", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace pel::testsupport::annualtax
