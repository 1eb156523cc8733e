#pragma once
// OAuth 2 access tokens for XOAUTH2 through libcurl: the refresh token
// first, else a sign-in in the user's browser with the answer taken by a
// listener on 127.0.0.1 only, the state and the PKCE verifier checked.
// Endpoints, scope and redirect port are settings (provider presets,
// overridden by the mail module's "OAuth.ini"), so tests use a local token
// server.
//
// Neither the client secret nor any token ever goes to a status line.

#include <functional>
#include <string>

namespace pel::services::mail {

struct OAuthEndpoints {
  std::string authorize_url;
  std::string token_url;
  std::string scope;
  int redirect_port = 8080;  // 0: any free port (tests)
};

// 0 Google, 1 Microsoft (with its authority / tenant, "common" when empty).
[[nodiscard]] OAuthEndpoints ProviderEndpoints(int provider, const std::string& authority);
// The presets with what section "Google" or "Microsoft" of the file sets
// (AuthorizeUrl, TokenUrl, Scope, RedirectPort); a missing file keeps them.
[[nodiscard]] OAuthEndpoints LoadOAuthEndpoints(const std::string& ini_path, int provider,
                                                const std::string& authority);

struct OAuthRequest {
  OAuthEndpoints endpoints;
  std::string client_id;
  std::string client_secret;
  std::string refresh_token;
  std::string login_hint;  // the user name
  bool allow_sign_in = true;
  int sign_in_timeout_seconds = 30;
  std::string ca_file;  // extra trust anchors of the token server (tests)
  // Opens the sign-in page; default: xdg-open by argument vector.
  std::function<bool(const std::string& url)> open_browser;
  std::function<void(const std::string& line)> status;
  // The settings window's test mode: the endpoints asked, the answers'
  // HTTP status and why no token came are reported too (never a secret,
  // a code, the state or the request's body).
  bool detailed = false;
};

struct OAuthResult {
  std::string access_token;       // empty: none
  std::string new_refresh_token;  // set when the server issued another one
  std::string error;
};

[[nodiscard]] OAuthResult ObtainAccessToken(const OAuthRequest& request);

// The request of the mail settings: provider, client, refresh token and
// user; the installation's default client is used for Google where the user
// left the client empty.
struct TEmailSettings;
[[nodiscard]] OAuthRequest OAuthRequestFromSettings(const TEmailSettings& settings, const OAuthEndpoints& endpoints,
                                                    const std::string& default_google_client_id = {},
                                                    const std::string& default_google_client_secret = {});
// The token source of a sending run: reports "Get OAuth2 Token." and gives
// the access token, or reports "Nelze získat OAuth2 Token." and gives
// nothing; a new refresh token is handed to `keep_refresh_token` (which puts
// it into the settings to be saved).
[[nodiscard]] std::function<std::string()> OAuthTokenSource(
    OAuthRequest request, std::function<void(const std::string&)> keep_refresh_token);

// Helpers, public for their tests.
[[nodiscard]] std::string PkceChallenge(const std::string& verifier);
// The string value of a top-level key of a JSON object; empty when absent.
[[nodiscard]] std::string JsonStringValue(const std::string& json, const std::string& key);

}  // namespace pel::services::mail
