#include "master/kmen/MasterLoadCaption.h"

#include <utility>

namespace pel::master {

namespace {

std::string& Current() {
  thread_local std::string caption = "Čtení kmenových dat";
  return caption;
}

long& CurrentMinimum() {
  thread_local long minimum = 0;
  return minimum;
}

}  // namespace

const std::string& MasterLoadCaption() { return Current(); }

long MasterLoadBarMinimum() { return CurrentMinimum(); }

TScopedMasterLoadCaption::TScopedMasterLoadCaption(std::string caption, long minimum)
    : before_(std::move(caption)), minimum_before_(minimum) {
  std::swap(before_, Current());
  std::swap(minimum_before_, CurrentMinimum());
}

TScopedMasterLoadCaption::~TScopedMasterLoadCaption() {
  std::swap(before_, Current());
  std::swap(minimum_before_, CurrentMinimum());
}

}  // namespace pel::master
