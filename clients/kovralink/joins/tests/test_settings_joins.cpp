#include <gtest/gtest.h>

#include "clients/kovralink/joins/SettingsJoins.h"

namespace pel::clients::kovralink::joins::test {
namespace {

TEST(KovraJoinSettings, ASendTakesTheProxyPortalTrustAndKeysOfTheSettings) {
  security::ClientSettingsRecord record;
  record.proxy_server = "proxy.firma.cz";
  record.proxy_port = "3128";
  record.proxy_user = "mzdy";
  record.proxy_password = "Pr0xy-heslo";
  record.portal_url = "https://127.0.0.1:4443/VREP/submission";
  record.test_portal = 1;
  security::ClientOptions options;
  options.trust_file = "/etc/kovra/portal-ca.pem";
  options.mpsv_host = "b2b.example.test";
  options.mpsv_keys[2] = "klic-c";
  const posting::PostingSettings s = PostingSettingsOf(record, options);
  EXPECT_EQ(s.connection.proxy_server, "proxy.firma.cz");
  EXPECT_EQ(s.connection.proxy_port, "3128");
  EXPECT_EQ(s.connection.proxy_user, "mzdy");
  EXPECT_EQ(s.connection.proxy_password, "Pr0xy-heslo");
  EXPECT_EQ(s.connection.ca_file, "/etc/kovra/portal-ca.pem");
  EXPECT_EQ(s.submission_address, record.portal_url);
  EXPECT_TRUE(s.test_environment);
  EXPECT_EQ(s.mpsv_host, "b2b.example.test");
  EXPECT_EQ(s.mpsv_keys[2], "klic-c");
}

TEST(KovraJoinSettings, TheImportsNewItemIsARowOfItsKindAndGoesWhenTheListIsNotSaved) {
  submission::TNewQueryItem item;
  item.name = "EV291226.XML";
  item.state_text = StateText(kStateReady);
  item.file_ident = "12";
  item.type_number = 24;
  std::vector<SubmissionItem> rows;
  bool saves = true;
  const submission::TAddQueryItem add = AddRowToList(rows, [&] { return saves; });
  ASSERT_TRUE(add(item));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].kind, 24);
  EXPECT_EQ(rows[0].kind_text, KindName(24));
  EXPECT_EQ(rows[0].file_ident, "12");
  EXPECT_EQ(rows[0].server, "1");
  saves = false;
  EXPECT_FALSE(add(item));
  EXPECT_EQ(rows.size(), 1u);
}

}  // namespace
}  // namespace pel::clients::kovralink::joins::test
