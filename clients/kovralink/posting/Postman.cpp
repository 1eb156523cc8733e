/*
 * Picks the HTTP dressing of a request by its action code and passes the work on to the shared
 * portal exchange. A request is handed in first with SendSoubor or SendString, then Send posts it:
 * it reads the settings once, has ConfigureHttp look the code up in kServices and gives the
 * resulting shape to the exchange. A code without a row there keeps the default shape. The stop
 * flag and the answer lines live in the exchange, not here.
 */
#include "clients/kovralink/posting/Postman.h"

namespace pel::clients::kovralink::posting {
namespace {

// The key group has to be 'A', 'B' or 'C', because ConfigureHttp turns the letter into an index. A
// 'D' in the reference environment would give 3, which is already a production key.
constexpr std::array<MpsvService, 6> kServices = {{
    {26, "/empinc/reference/v1/postIncome", "/empinc/production/v1/postIncome", 'A', "TC2"},
    {27, "/foreigners/reference/v1/informace", "/foreigners/production/v1/informace", 'B', "TC1"},
    {28, "/foreigners/reference/v1/sdeleni", "/foreigners/production/v1/sdeleni", 'B', "TC2"},
    {31, "/foreigners/reference/v2/informace", "/foreigners/production/v2/informace", 'C', "TC1"},
    {32, "/foreigners/reference/v2/sdeleni/nastup", "/foreigners/production/v2/sdeleni/nastup", 'C', "TC2"},
    {33, "/foreigners/reference/v2/sdeleni/ukonceni", "/foreigners/production/v2/sdeleni/ukonceni", 'C', "TC3"},
}};

exchange::ExchangeSettings exchange_settings(const PostingSettings& s) {
  return exchange::ExchangeSettings{s.connection, s.submission_address};
}

}  // namespace

std::optional<MpsvService> MpsvServiceOf(int action_code) {
  for (const MpsvService& s : kServices)
    if (s.code == action_code) return s;
  return std::nullopt;
}

std::string MpsvAddress(const MpsvService& service, const PostingSettings& settings) {
  return "https://" + settings.mpsv_host +
         (settings.test_environment ? service.reference_path : service.production_path);
}

exchange::RequestShape ConfigureHttp(int action_code, const PostingSettings& settings) {
  exchange::RequestShape shape;  // starts without custom headers
  const std::optional<MpsvService> service = MpsvServiceOf(action_code);
  if (!service) return shape;  // text/xml, "text/html, */*", an error status fails
  // Group 'B' in the reference environment gives 0 + 1 = 1; group 'C' in production gives 3 + 2 =
  // 5, the last of the six keys.
  const std::size_t key = (settings.test_environment ? 0U : 3U) + static_cast<std::size_t>(service->key_group - 'A');
  shape.headers.push_back("Ocp-Apim-Subscription-Key: " + settings.mpsv_keys[key]);
  if (settings.test_environment) shape.headers.push_back(std::string("testCaseId: ") + service->test_case);
  shape.content_type = "application/xml";
  shape.accept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";
  shape.error_body_is_answer = true;
  shape.address = MpsvAddress(*service, settings);
  return shape;
}

Postman::Postman(exchange::PortalExchange& exchange, exchange::MessageRoute route)
    : route_(std::move(route)), exchange_(exchange) {}

// The exchange receives a lambda that holds this object's address, so the Postman must stay where
// it is for as long as the exchange may ask for settings. Without a source, default settings are
// used.
void Postman::SetSettingsSource(std::function<PostingSettings()> source) {
  settings_ = std::move(source);
  exchange_.SetSettingsSource([this] { return exchange_settings(settings_ ? settings_() : PostingSettings{}); });
}

bool Postman::SendSoubor(const std::string& file, const std::string& communication_file, int /*action_code*/) {
  return exchange_.SendSoubor(file, communication_file);
}

bool Postman::SendString(const std::string& text, const std::string& communication_file, const std::string& address,
                         int /*action_code*/) {
  return exchange_.SendString(text, communication_file, address);
}

bool Postman::Send(int tag, int action_code, const std::function<void()>& pump) {
  // The unknown kind ends here with one answer line and nothing is posted. If the stop flag is
  // already raised, the message is skipped and the call goes on to the exchange.
  if (action_code == kUnknownKind && !IsStopped()) {
    if (pump) pump();
    route_("Chyba při komunikaci s portálem - neznámé podání", 'W');
    return exchange_.EndWithLine("Error : podání není identifikováno");
  }
  const PostingSettings settings = settings_ ? settings_() : PostingSettings{};
  return exchange_.Send(tag, pump, ConfigureHttp(action_code, settings));
}

}  // namespace pel::clients::kovralink::posting
