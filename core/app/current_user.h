#pragma once
// The logged-in user as the lower layers see him: the facts the company log,
// the parameter file and the file names stamp. The users unit's global user
// object implements it and installs itself while it is the logged-in user;
// tests install their own.

#include <cstdint>
#include <optional>
#include <string>

namespace pel::core {

// The user's log-in record and the task he runs; texts in UTF-8.
struct TCurrentUserFacts {
  std::int32_t ID = 0;
  std::uint8_t Task = 0;  // the application kind ("Uloha")
  std::string Login{};
  std::string First{};
  std::string Last{};
  std::string Titul{};
  std::string Phone{};
  std::string Email{};
};

class ICurrentUser {
 public:
  virtual ~ICurrentUser();
  // nullopt while the object holds no user.
  [[nodiscard]] virtual std::optional<TCurrentUserFacts> CurrentUserFacts() const = 0;
};

// The installed user; nullptr while nobody is logged in.
[[nodiscard]] const ICurrentUser* CurrentUser();
// Installs a user (nullptr removes him) and returns the previous one.
const ICurrentUser* SetCurrentUser(const ICurrentUser* user);
// The installed user's facts; nullopt without a user or when they cannot be read.
[[nodiscard]] std::optional<TCurrentUserFacts> CurrentUserFacts();

}  // namespace pel::core
