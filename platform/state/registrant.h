#pragma once
// Who put an entry into one of the program's registries (the report units,
// the table forms, the frames, the console's actions ...). A number or name
// registered twice is a fault of the program's wiring, never a choice: the
// second registration would silently win over the first, so each registry
// refuses it with the number and both places that registered it.
//
//   void RegisterThing(int number, Thing t, std::source_location where = std::source_location::current());
//   ... if (taken) platform::refuse_double_registration("thing", std::to_string(number), first, Registrant(where));

#include <source_location>
#include <string>
#include <string_view>

namespace platform {

// The registering function with its file's name (no folders) and line:
// "void pel::x::RegisterForms() (Forms.cpp:12)".
[[nodiscard]] std::string registrant_text(const std::source_location& where);

// Throws std::logic_error: "<registry> <key> is registered twice: by <first> and by <second>".
[[noreturn]] void refuse_double_registration(std::string_view registry, std::string_view key,
                                             std::string_view first, std::string_view second);

}  // namespace platform
