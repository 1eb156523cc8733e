#include <curl/curl.h>
#include "testsupport/main/test_dirs.h"
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "services/mail/OAuth.h"
#include "services/mail/tests/smtp_test_server.h"

namespace pel::services::mail {
namespace {

// Returns the percent-decoded value of one query parameter. A missing parameter and an empty one
// both give an empty string, so a check against a non-empty value also proves that the parameter
// is there.
std::string param(const std::string& url, const std::string& key) {
  const auto q = url.find('?');
  std::size_t pos = q == std::string::npos ? 0 : q + 1;
  while (pos < url.size()) {
    // The last pair has no '&' after it; min turns npos into the end of the string.
    const std::size_t end = std::min(url.find('&', pos), url.size());
    const std::string pair = url.substr(pos, end - pos);
    // The '=' belongs to the comparison: without it, a search for code_challenge could stop at
    // code_challenge_method.
    if (pair.rfind(key + "=", 0) == 0) {
      // Length 0 tells curl to measure the string itself. The result is curl's memory, so it is
      // copied before curl_free releases it.
      char* d = curl_unescape(pair.c_str() + key.size() + 1, 0);
      std::string out = d;
      curl_free(d);
      return out;
    }
    pos = end + 1;
  }
  return {};
}

// The user's browser: follows the redirect with the given code and state.
void follow_redirect(const std::string& redirect, const std::string& code, const std::string& state) {
  // The code and state are put into the address without escaping, so callers must pass characters
  // that a URL can hold as they are.
  CURL* h = curl_easy_init();
  const std::string url = redirect + "?code=" + code + "&state=" + state + "&scope=x";
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  // Returning the full byte count tells curl that the page was taken; a smaller number would abort
  // the transfer. Without a callback the page would land on standard output. The plus turns the
  // lambda into a plain function pointer, which a variadic call needs.
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, +[](char*, size_t s, size_t n, void*) { return s * n; });
  curl_easy_perform(h);
  curl_easy_cleanup(h);
}

// The order of the members matters: the server is started with the path of out, so out must be
// constructed first and is destroyed last.
struct TokenServer {
  samples::TempDir out;
  testsupport::HttpsStandIn server{std::string(PEL_SOURCE_DIR) + "/services/mail/tests/token_stub.py", {out.path()}};
  [[nodiscard]] std::string requests() const { return testing::read_all(out.path() + "requests"); }
};

OAuthRequest request_for(const TokenServer& t) {
  OAuthRequest r;
  r.endpoints.authorize_url = "https://signin.example/authorize";
  r.endpoints.token_url = t.server.base() + "/token";
  r.endpoints.scope = "https://mail.example/";
  r.endpoints.redirect_port = 0;
  r.client_id = "cid";
  r.client_secret = "csecret";
  r.login_hint = "mzdy@firma.cz";
  r.ca_file = t.server.ca();
  r.sign_in_timeout_seconds = 20;
  return r;
}

TEST(OAuth, TheRefreshTokenIsTriedFirstWithoutOpeningABrowser) {
  TokenServer t;
  ASSERT_TRUE(t.server.ok());
  OAuthRequest r = request_for(t);
  r.refresh_token = "rt-good";
  bool browser = false;
  // The assignment records the call and also yields the true that the callback returns.
  r.open_browser = [&](const std::string&) { return browser = true; };
  const OAuthResult got = ObtainAccessToken(r);
  EXPECT_EQ(got.access_token, "at-refreshed");
  // The answer brought no replacement refresh token, so the caller has nothing new to store.
  EXPECT_TRUE(got.new_refresh_token.empty());
  EXPECT_FALSE(browser);
  EXPECT_NE(t.requests().find("grant_type=refresh_token refresh_token=rt-good"), std::string::npos) << t.requests();
}

// The settings window's test mode asks for the detailed report: the token
// endpoint and its answer's status, and why no token came; without it only
// the steps. Neither ever shows the client secret or a token.
TEST(OAuth, TheTestModeReportsTheEndpointsAnswersWithoutTheirSecrets) {
  TokenServer t;
  ASSERT_TRUE(t.server.ok());
  const std::string endpoint = "OAuth2: " + t.server.base() + "/token -> HTTP ";
  struct Case {
    const char* refresh_token;
    bool detailed;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"rt-good", false, {"Get OAuth2 Token.", "OAuth2: obnovení přístupu"}},
      {"rt-good", true, {"Get OAuth2 Token.", "OAuth2: obnovení přístupu", endpoint + "200"}},
      {"rt-expired", false,
       {"Get OAuth2 Token.", "OAuth2: obnovení přístupu", "OAuth2: obnovení odmítnuto (HTTP 400 invalid_grant)",
        "Nelze získat OAuth2 Token."}},
      {"rt-expired", true,
       {"Get OAuth2 Token.", "OAuth2: obnovení přístupu", endpoint + "400",
        "OAuth2: obnovení odmítnuto (HTTP 400 invalid_grant)", "OAuth2: HTTP 400 invalid_grant",
        "Nelze získat OAuth2 Token."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.refresh_token) + (c.detailed ? " detailed" : ""));
    OAuthRequest r = request_for(t);
    r.refresh_token = c.refresh_token;
    // With sign-in ruled out, a refused refresh token ends in an empty token instead of going on
    // to the browser.
    r.allow_sign_in = false;
    r.detailed = c.detailed;
    std::vector<std::string> lines;
    r.status = [&](const std::string& l) { lines.push_back(l); };
    // The first pair of parentheses builds the token source, with an empty callback for new
    // refresh tokens; the second one runs it.
    const std::string token = OAuthTokenSource(r, {})();
    EXPECT_EQ(token.empty(), std::string(c.refresh_token) != "rt-good");
    // The whole list is compared, so order counts too. For the expired token the detailed report
    // has 6 lines instead of 4: the endpoint's status after the refresh step and the reason before
    // the closing line.
    EXPECT_EQ(lines, c.lines);
    for (const std::string& l : lines)
      for (const char* secret : {"csecret", "rt-good", "rt-expired", "at-refreshed"})
        EXPECT_EQ(l.find(secret), std::string::npos) << l;
  }
}

TEST(OAuth, ARefusedRefreshTokenLeadsToTheBrowserSignInWithStateAndPkceChecked) {
  TokenServer t;
  ASSERT_TRUE(t.server.ok());
  OAuthRequest r = request_for(t);
  r.refresh_token = "rt-expired";
  std::string sign_in_url;
  std::thread browser;
  r.open_browser = [&](const std::string& url) {
    sign_in_url = url;
    // The redirect is followed on a thread so that this callback can return while
    // ObtainAccessToken is still running. The thread gets its own copies of the address and the
    // state, so it does not depend on url after the return.
    browser = std::thread(follow_redirect, param(url, "redirect_uri"), "code-1", param(url, "state"));
    return true;
  };
  const OAuthResult got = ObtainAccessToken(r);
  // The thread exists just when the browser was opened. It has to be joined before the end of the
  // test, because destroying a joinable std::thread terminates the process.
  if (browser.joinable()) browser.join();
  ASSERT_FALSE(sign_in_url.empty());
  EXPECT_EQ(sign_in_url.rfind("https://signin.example/authorize?response_type=code&client_id=cid&", 0), 0u);
  // The request sets redirect_port to 0, so the test does not fix the port and compares just the
  // part before it.
  EXPECT_EQ(param(sign_in_url, "redirect_uri").rfind("http://127.0.0.1:", 0), 0u);
  EXPECT_EQ(param(sign_in_url, "code_challenge_method"), "S256");
  EXPECT_EQ(param(sign_in_url, "login_hint"), "mzdy@firma.cz");
  EXPECT_EQ(param(sign_in_url, "scope"), "https://mail.example/");
  EXPECT_GE(param(sign_in_url, "state").size(), 32u);
  EXPECT_EQ(sign_in_url.find("csecret"), std::string::npos);
  // The token server saw the verifier whose challenge the sign-in carried.
  ASSERT_EQ(got.access_token.rfind("at-", 0), 0u) << got.error;
  EXPECT_EQ(PkceChallenge(got.access_token.substr(3)), param(sign_in_url, "code_challenge"));
  EXPECT_EQ(got.new_refresh_token, "rt-new");
}

TEST(OAuth, AnAnswerWithAnotherStateIsRefusedAndNoCodeIsExchanged) {
  TokenServer t;
  ASSERT_TRUE(t.server.ok());
  // No refresh token is set here, so the flow starts with the sign-in.
  OAuthRequest r = request_for(t);
  std::thread browser;
  r.open_browser = [&](const std::string& url) {
    browser = std::thread(follow_redirect, param(url, "redirect_uri"), "code-1", "forged-state");
    return true;
  };
  const OAuthResult got = ObtainAccessToken(r);
  if (browser.joinable()) browser.join();
  EXPECT_TRUE(got.access_token.empty());
  EXPECT_EQ(got.error, "state does not match");
  // The error alone would not be enough: the request log shows that the code never reached the
  // token endpoint.
  EXPECT_EQ(t.requests().find("authorization_code"), std::string::npos);
}

TEST(OAuth, HelpersFollowTheirStandards) {
  // RFC 7636 appendix B.
  EXPECT_EQ(PkceChallenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  // Blanks around the colon are allowed, and the escapes for quote, backslash and slash are
  // resolved.
  EXPECT_EQ(JsonStringValue(R"({"token_type":"Bearer", "access_token" : "a\"b\\c\/d","n":1})", "access_token"),
            "a\"b\\c/d");
  EXPECT_EQ(JsonStringValue(R"({"error":"invalid_grant"})", "access_token"), "");
  // Only the answer's own keys count, only as text; no JSON, no value.
  EXPECT_EQ(JsonStringValue(R"({"name":"\u0160\u0165astn\u00fd \u041e"})", "name"), "Šťastný О");
  EXPECT_EQ(JsonStringValue(R"({"error":{"access_token":"inner"}})", "access_token"), "");
  EXPECT_EQ(JsonStringValue(R"({"access_token":42})", "access_token"), "");
  EXPECT_EQ(JsonStringValue(R"({"note":"\"access_token\":\"x\"", "a":1})", "access_token"), "");
  EXPECT_EQ(JsonStringValue(R"({"access_token":"cut)", "access_token"), "");
  EXPECT_EQ(JsonStringValue("<html>502 Bad Gateway</html>", "access_token"), "");
  const OAuthEndpoints ms = ProviderEndpoints(1, "organizations");
  EXPECT_EQ(ms.token_url, "https://login.microsoftonline.com/organizations/oauth2/v2.0/token");
  samples::TempDir dir;
  const std::string ini = dir.write_file("OAuth.ini", "[Google]\r\nTokenUrl=https://127.0.0.1:9/token\r\nRedirectPort=0\r\n");
  // The file sets two values for provider 0, and the sign-in address it does not mention keeps its
  // built-in value. The CR at the line ends must not become part of a value.
  const OAuthEndpoints g = LoadOAuthEndpoints(ini, 0, "");
  EXPECT_EQ(g.token_url, "https://127.0.0.1:9/token");
  EXPECT_EQ(g.redirect_port, 0);
  EXPECT_EQ(g.authorize_url, ProviderEndpoints(0, "").authorize_url);
}

}  // namespace
}  // namespace pel::services::mail
