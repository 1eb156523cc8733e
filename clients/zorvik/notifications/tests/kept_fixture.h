/*
 * Builds the XML text of kept answers and serves it from memory, so that tests can run KeptAnswers
 * without files on disk. The element builders return strings that nest into each other, and
 * KeptDocument wraps the result in the root element. KeptFixture puts that text into its
 * MemoryStore under the folder and name of the kept answers. A later Save lands in the same map,
 * where a test can read it back or hand it to a second fixture.
 */
#pragma once
// Kept answers in memory, written as the decoder keeps them: notifications
// of both generations under one Notifikace, with their download times and
// processing elements.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "clients/answers/AnswerDecoder.h"
#include "clients/registered/RequestLists.h"
#include "sickleave/xml/DpnNotificationFile.h"

namespace pel::clients::zorvik::notifications::testing {

struct MemoryStore : answers::IAnswerStore {
  std::map<std::string, std::string> files;
  std::optional<std::string> Load(const std::string& folder, const std::string& name) override {
    // Both methods build the key as folder, slash, name, so a test can also reach a file directly,
    // for example with "Set/NotStr.Rep".
    const auto found = files.find(folder + "/" + name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  }
  bool Save(const std::string& folder, const std::string& name, std::string_view bytes) override {
    files[folder + "/" + name] = std::string(bytes);
    return true;
  }
};

// <tag>text</tag>
inline std::string El(std::string_view tag, std::string_view text) {
  // The text goes in unescaped. That lets elements nest, but plain text must not contain "&" or
  // "<".
  return "<" + std::string(tag) + ">" + std::string(text) + "</" + std::string(tag) + ">";
}
inline std::string Person(std::string_view tag, std::string_view surname, std::string_view first,
                          std::string_view birth_number, std::string_view born = "") {
  // Without a birth date the element is left out altogether rather than written empty.
  return El(tag, El("Jmeno", first) + El("Prijmeni", surname) + El("RodneCislo", birth_number) +
                     (born.empty() ? std::string() : El("DatumNarozeni", born)));
}

// An incapacity notification of the list element (VznikDpnInfo ...).
inline std::string Incapacity(std::string_view list, std::string_view id, std::string_view decision,
                              std::string_view downloaded, std::string_view inner = "",
                              std::string_view read = "0") {
  // The employee and both dates are fixed; inner adds elements before the download time.
  return El(list, El("IdNotifikace", id) + El("CisloRozhodnuti", decision) +
                      Person("Zamestnanec", "Nováková", "Eva", "8551011234") + El("DatumNeschopenOd", "2026-03-02") +
                      El("DatumVznikuNotifikace", "2026-03-03") + std::string(inner) +
                      El("CasStazeni", downloaded) + El("StavZpracovaniNotifikace", read));
}

// A DZNP notification of the list element (PodaniPdp ...).
inline std::string Benefit(std::string_view list, std::string_view id, std::string_view decision,
                           std::string_view downloaded, std::string_view inner = "", std::string_view read = "0") {
  return El(list, El("IdNotifikace", id) + El("CisloRozhodnuti", decision) + El("DatumVystaveni", "2026-03-04") +
                      std::string(inner) + El("CasStazeniOdpovedi", downloaded) +
                      El("StavZpracovaniOdpovedi", read));
}

inline std::string KeptDocument(std::string_view notifications, std::string_view last_update = "2026-03-05 08:10") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><DZDPNOdpoved LastUpdate=\"") +
         std::string(last_update) + "\" xmlns=\"" + sickleave::xml::kDzdpn20V2Namespace + "\">" +
         El("Notifikace", notifications) + "</DZDPNOdpoved>";
}

struct KeptFixture {
  MemoryStore store;
  std::string messages;
  // Declared after store and messages because it is built from the one and its callback writes to
  // the other through this.
  answers::KeptAnswers kept{store, [this](char kind, const std::string& text) { messages += kind + text + "\n"; },
                            [] { return answers::LocalTime{2026, 3, 5, 9, 0, 0}; }};
  // kept already exists when this body runs, so the document is seen only because it is loaded
  // later, on first use. Tests add the key file later still.
  explicit KeptFixture(const std::string& document) {
    store.files[std::string(answers::kKeptAnswersFolder) + "/" + answers::kKeptAnswersFile] = document;
  }
};

}  // namespace pel::clients::zorvik::notifications::testing

namespace pel::clients::zorvik::notifications::testing {

// A registration index naming the employee of each decision number.
struct Registered {
  std::string decision, surname, first, personal;
};
inline registered::RegistrationIndex IndexOf(std::initializer_list<Registered> entries) {
  registered::RegistrationIndex index;
  for (const Registered& e : entries) {
    registered::RegistrationLine line;
    line.fields[0] = e.decision;
    line.fields[6] = e.personal;
    line.fields[7] = e.surname;
    line.fields[8] = e.first;
    // The decision number stands before the "=" as the key and again as field 0 of the line.
    index.push_back(e.decision + "=" + registered::RegistrationLineText(line));
  }
  return index;
}

}  // namespace pel::clients::zorvik::notifications::testing
