#pragma once
// The person names the social security administration's schemas take:
// letters, the marks "-,.'" and single spaces between words. A name with
// another character ("&", "<", a digit...) is refused by the portal with
// the whole filing, so the writers refuse that person instead.

#include <string_view>

namespace pel::xml {

// Any letter beyond ASCII counts as taken (the schemas list the Czech and
// neighbouring ones); an empty name is not a name.
[[nodiscard]] bool IsAcceptedPersonName(std::string_view name);

}  // namespace pel::xml
