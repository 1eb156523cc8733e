#pragma once
// What the installation decides for the clients beyond the shared settings
// files, in "Zabezpeceni.INI" of the settings folder (section "Volby"):
//   SecretKeyFile        the key of the protected passwords (empty: the
//                        user's own, DefaultSecretKeyFile)
//   CmsLibrary           the outside CMS decryption library (empty: none)
//   OutsideSigner        the labour-office signing program (empty: none)
//   StorePassword        the password of the local store (protected;
//                        missing: the store's traditional password)
//   CommercialCertFile   the client's own commercial certificate (.pfx) with
//   CommercialCertPassword  its password (protected), which the queries use
//                        when the user has none of his own
//   PortalProduction, PortalTest   the submission endpoints
//   MpsvHost             the host of the labour ministry's B2B service
//   MpsvKeyTestA ... MpsvKeyProdC  the six subscription keys of its API
//                        gateway, by environment and key group (protected)
//   TrustFile            the portal's trust anchors (PEM; empty: the
//                        system's store)
//   PrivateFolder        where failed answers and the signer's work files
//                        lie (empty: ClientPrivateFolder)

#include <array>
#include <filesystem>
#include <string>

#include "clients/security/client_settings.h"
#include "clients/security/secret_box.h"

namespace pel::clients::security {

inline constexpr const char* kDefaultStorePassword = "ZVXPrivetLinden";

struct ClientOptions {
  std::filesystem::path secret_key_file;
  std::string cms_library;
  std::string outside_signer;
  std::string store_password = kDefaultStorePassword;
  std::string commercial_cert_file;
  std::string commercial_cert_password;
  PortalEndpoints endpoints;
  std::filesystem::path trust_file;
  std::filesystem::path private_folder;
  std::string mpsv_host;
  // Reference environment A, B, C, then production A, B, C.
  std::array<std::string, 6> mpsv_keys;

  // The client's own commercial certificate is set and its file is there;
  // without it no query goes out.
  [[nodiscard]] bool HasCommercialCertificate() const;
};

// The message shown instead of a query when HasCommercialCertificate fails.
inline constexpr const char* kNoCommercialCertificateMessage =
    "Komerční certifikát programu není nastaven (Zabezpeceni.INI, CommercialCertFile) - dotaz nelze odeslat.";

// The user's own folder of a client for what must not lie in the shared
// folders: $XDG_STATE_HOME/kovra/<client>, else ~/.local/state/kovra/<client>.
[[nodiscard]] std::filesystem::path ClientPrivateFolder(const std::string& client);

// The key names of the subscription keys in the order of `mpsv_keys`.
inline constexpr std::array<const char*, 6> kMpsvKeyNames = {"MpsvKeyTestA", "MpsvKeyTestB", "MpsvKeyTestC",
                                                            "MpsvKeyProdA", "MpsvKeyProdB", "MpsvKeyProdC"};

[[nodiscard]] std::filesystem::path ClientOptionsFile(const SettingsFolders& folders);

// The box of the protected passwords the options name.
[[nodiscard]] SecretBox MakeSecretBox(const ClientOptions& options);

// Missing file or keys give the defaults. The protected values are opened
// with `secrets`, or when it is null with MakeSecretBox of what was read
// (plain ones are rewritten protected); false, with the reason, when the
// file is there but cannot be read or rewritten, or a protected value does
// not open.
[[nodiscard]] bool ReadClientOptions(const SettingsFolders& folders, const std::string& client, SecretBox* secrets,
                                     ClientOptions& options, std::string* error = nullptr);

}  // namespace pel::clients::security
