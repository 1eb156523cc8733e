#include "master/kmen/MasterLoadCaption.h"

#include <utility>

namespace pel::master {

namespace {

std::string& Current() {
  thread_local std::string caption = "Čtení kmenových dat";
  return caption;
}

}  // namespace

const std::string& MasterLoadCaption() { return Current(); }

TScopedMasterLoadCaption::TScopedMasterLoadCaption(std::string caption) : before_(std::move(caption)) {
  std::swap(before_, Current());
}

TScopedMasterLoadCaption::~TScopedMasterLoadCaption() { std::swap(before_, Current()); }

}  // namespace pel::master
