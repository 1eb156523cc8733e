#pragma once
// The names a report unit's header hands on without reaching into them:
// the list item, the master record and its list, the print job and its
// layout builder.

namespace pel::core {
class TObject;
}  // namespace pel::core
namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
namespace pel::printtemplates {
class TExtKovraSes;
class TptsSestava;
}  // namespace pel::printtemplates
