#include "master/kmen/MasterParams.h"

namespace pel::master {

namespace {
MasterParamsSource& source() {
  static MasterParamsSource s;
  return s;
}
}  // namespace

void SetMasterParamsSource(MasterParamsSource s) { source() = std::move(s); }

std::optional<MasterParamValues> CurrentMasterParams() {
  const MasterParamsSource& s = source();
  return s ? s() : std::nullopt;
}

}  // namespace pel::master
