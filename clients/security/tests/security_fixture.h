#pragma once
// The certificates the tests of the client security share: an authority,
// a signer with a password-protected .pfx and the authority's "ČSSZ"
// recipient, made once per test program (RSA keys take a while).

#include <string>

#include "testsupport/pki/pki.h"

namespace pel::clients::security::test {

struct Pki {
  ::testsupport::pki::Issued ca;
  ::testsupport::pki::Issued signer;
  ::testsupport::pki::Issued authority;
  ::testsupport::pki::Issued other;  // a second recipient, for the wrong key
};

inline const Pki& SharedPki() {
  static const Pki pki = [] {
    Pki p;
    p.ca = ::testsupport::pki::MakeCa("Zkušební CA");
    ::testsupport::pki::LeafOptions signer;
    signer.email = "jan.novak@example.cz";
    signer.serial = 0x1A2B3C4D;
    p.signer = ::testsupport::pki::MakeLeaf(p.ca, "Jan Novák", signer);
    ::testsupport::pki::LeafOptions authority;
    authority.organisation = "Česká správa sociálního zabezpečení";
    authority.serial = 0x0C55;
    p.authority = ::testsupport::pki::MakeLeaf(p.ca, "CSSZ", authority);
    p.other = ::testsupport::pki::MakeLeaf(p.ca, "Jiný příjemce");
    return p;
  }();
  return pki;
}

}  // namespace pel::clients::security::test
