#pragma once
// Which mode the sick-leave client works in, decided once at start from
// what the client folder holds: the store "Febrix.dta" and the marker
// "SOFF.SET" (leave or stay out of store mode). Entering store mode packs
// "Data/" into a new store; leaving it unpacks the store into "Data/" and
// keeps it as "Febrix.Puv".

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "clients/store/ClientArchive.h"
#include "clients/store/ClientMessages.h"
#include "clients/store/ClientStore.h"

namespace pel::clients::store {

inline constexpr const char* kStoreOffMarker = "SOFF.SET";

// Packs every file below the folder into a new store under its path
// relative to the folder ("Set/main.dat"), deflated at the fastest level
// and encrypted with the password; the store appears only when complete.
// False with `error` on failure.
bool PackFolderIntoStore(const std::string& folder, const std::string& store_path, const std::string& password,
                         std::string* error);
// Unpacks every entry of the store below the folder; an entry whose name
// is absolute or climbs out of the folder is refused. False with `error`.
bool UnpackStoreInto(const std::string& store_path, const std::string& password, const std::string& folder,
                     std::string* error);

inline constexpr const char* kStoreKeyFile = "Febrix.key";

// The store's own key when the installation sets no store password:
// `key_file` (64 random hexadecimal digits) made once, owner-only, in an
// owner-only folder. Nullopt with `error` when it cannot be made or read,
// or lies open to other accounts.
[[nodiscard]] std::optional<std::string> OwnStoreKey(const std::filesystem::path& key_file, std::string* error);

// Rewrites the store, every entry read with `old_password`, under
// `new_password` (AES-256), through a temporary file beside it, owner-only.
// False with `error`, the store left as it was.
bool RekeyStore(const std::string& store_path, const std::string& old_password, const std::string& new_password,
                std::string* error);

inline constexpr const char* kSubmissionStoreKeyFile = "QVX.key";

// The password a client's store takes, and the one its older stores may
// still be under. An installation that sets a store password of its own
// keeps it; with `shipped_password` (the one every installation shared)
// the store takes the key of `key_file` (OwnStoreKey) and the shipped
// password becomes the earlier one. Without a key the shipped password
// stays, with `error` saying why.
struct StorePasswords {
  std::string password;
  std::string earlier;
};
[[nodiscard]] StorePasswords ChooseStorePasswords(const std::string& installation_password,
                                                  const std::string& shipped_password,
                                                  const std::filesystem::path& key_file, std::string* error);

// The store `names` of `client_dir`, its good copy, the store kept under
// its former name and the archives (".zip") of `archive_dir` that
// `password` does not open but
// `earlier_password` does are rewritten under `password` (RekeyStore); each
// that cannot be is told through `messages` and left as it was. Nothing
// when `earlier_password` is empty or `password`.
void MoveStoresToPassword(const std::string& client_dir, const StoreFileNames& names, const std::string& archive_dir,
                          const std::string& password, const std::string& earlier_password, ClientMessages& messages);

// Makes the client's folders, decides the mode, enters or leaves store mode
// where the folder asks for it and opens the store. Messages go through
// `messages`. Never null.
// A store that `password` does not open but `earlier_password` does (the
// password every installation once shared) is rewritten under `password`
// first, and so are its good copy and the archives (MoveStoresToPassword).
[[nodiscard]] std::unique_ptr<ClientStore> StartClientStore(const ClientPlaces& places, const std::string& password,
                                                            ClientMessages& messages,
                                                            const std::string& earlier_password = {});

}  // namespace pel::clients::store
