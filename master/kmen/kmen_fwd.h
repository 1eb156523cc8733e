#pragma once
// The master record and its list by name only, for the headers that hand
// them on without reaching into them.

namespace pel::master {
class TExtObjectListKmen;
class Type_Kmen_obj;
}  // namespace pel::master
