#pragma once
// The common root of everything a record list holds. Record classes, index
// lists and the small containers of the reports derive from it, so one list
// type can own any of them and free them through their own destructors.

namespace pel::core {

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  TObject(TObject&&) = default;
  TObject& operator=(TObject&&) = default;
};

}  // namespace pel::core
