#pragma once
// The certificates the tests of the client security share: an authority,
// a signer with a password-protected .pfx and the authority's "ČSSZ"
// recipient, made once per test program (RSA keys take a while).

#include <string>

#include "testsupport/pki/pki.h"

namespace pel::clients::security::test {

struct Pki {
  ::pel::testsupport::pki::Identity ca;
  ::pel::testsupport::pki::Identity signer;
  ::pel::testsupport::pki::Identity authority;
  ::pel::testsupport::pki::Identity other;  // a second recipient, for the wrong key
};

inline const Pki& SharedPki() {
  static const Pki pki = [] {
    Pki p;
    p.ca = ::pel::testsupport::pki::MakeCa("Zkušební CA");
    ::pel::testsupport::pki::LeafOptions signer;
    signer.email = "jan.novak@example.cz";
    signer.serial = 0x1A2B3C4D;
    p.signer = ::pel::testsupport::pki::MakeLeaf(p.ca, "Jan Novák", signer);
    ::pel::testsupport::pki::LeafOptions authority;
    authority.organisation = "Česká správa sociálního zabezpečení";
    authority.serial = 0x0C55;
    p.authority = ::pel::testsupport::pki::MakeLeaf(p.ca, "CSSZ", authority);
    p.other = ::pel::testsupport::pki::MakeLeaf(p.ca, "Jiný příjemce");
    return p;
  }();
  return pki;
}

}  // namespace pel::clients::security::test
