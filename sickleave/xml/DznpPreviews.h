#pragma once
// The previews of submissions and cases of the DZNP 2025 schema, which both
// received responses carry: the classes, and the eleven lists a parent holds.
// The values of a preview are read by name.

#include <memory>
#include <string_view>

#include "xml/bindings/XmlBinding.h"

namespace pel::sickleave::xml {

using pel::xml::NodeClass;
using pel::xml::THostedCollection;
using pel::xml::TXMLNode;

// The base of the submission and case previews.
class TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp : public TXMLNode {};
class TXMLPodaniPdpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniPhdzdNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniRpop1NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniRpop2NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniRpdp1NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniRpdp2NahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniHolNpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniPtNpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPripadRpopNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPripadRpdpNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};
class TXMLPodaniPuvzNahledType_ikreVratDzNp : public TXMLIkrePodaniAbstractNpNahledType_ikreVratDzNp {};

using TXMLPodaniPdpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPdpNahledType_ikreVratDzNp>;
using TXMLPodaniPhdzdNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPhdzdNahledType_ikreVratDzNp>;
using TXMLPodaniRpop1NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpop1NahledType_ikreVratDzNp>;
using TXMLPodaniRpop2NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpop2NahledType_ikreVratDzNp>;
using TXMLPodaniRpdp1NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpdp1NahledType_ikreVratDzNp>;
using TXMLPodaniRpdp2NahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniRpdp2NahledType_ikreVratDzNp>;
using TXMLPodaniHolNpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniHolNpNahledType_ikreVratDzNp>;
using TXMLPodaniPtNpNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPtNpNahledType_ikreVratDzNp>;
using TXMLPripadRpopNahledType_ikreVratDzNpList = THostedCollection<TXMLPripadRpopNahledType_ikreVratDzNp>;
using TXMLPripadRpdpNahledType_ikreVratDzNpList = THostedCollection<TXMLPripadRpdpNahledType_ikreVratDzNp>;
using TXMLPodaniPuvzNahledType_ikreVratDzNpList = THostedCollection<TXMLPodaniPuvzNahledType_ikreVratDzNp>;

// The eleven preview lists of a parent (the answer data of a DZNP response,
// the Notifikace of a DZDPN20-V2 response): made once with the parent's
// node object and kept for its life.
class TXMLDznpPreviewLists {
 public:
  TXMLPodaniPdpNahledType_ikreVratDzNpList& PodaniPdp() { return *pdp_; }
  TXMLPodaniPhdzdNahledType_ikreVratDzNpList& PodaniPhdzd() { return *phdzd_; }
  TXMLPodaniRpop1NahledType_ikreVratDzNpList& PodaniRpop1() { return *rpop1_; }
  TXMLPodaniRpop2NahledType_ikreVratDzNpList& PodaniRpop2() { return *rpop2_; }
  TXMLPodaniRpdp1NahledType_ikreVratDzNpList& PodaniRpdp1() { return *rpdp1_; }
  TXMLPodaniRpdp2NahledType_ikreVratDzNpList& PodaniRpdp2() { return *rpdp2_; }
  TXMLPodaniHolNpNahledType_ikreVratDzNpList& PodaniHolNp() { return *holnp_; }
  TXMLPodaniPtNpNahledType_ikreVratDzNpList& PodaniPtNp() { return *ptnp_; }
  TXMLPripadRpopNahledType_ikreVratDzNpList& PripadRpop() { return *pripad_rpop_; }
  TXMLPripadRpdpNahledType_ikreVratDzNpList& PripadRpdp() { return *pripad_rpdp_; }
  TXMLPodaniPuvzNahledType_ikreVratDzNpList& PodaniPuvz() { return *puvz_; }

 protected:
  template <class List, class Item>
  static void Hosted(TXMLNode& parent, std::unique_ptr<List>& list, std::string_view tag,
                     void (*registrar)(TXMLNode&, std::string_view, pel::xml::NodeFactory)) {
    registrar(parent, tag, NodeClass<Item>());
    list = std::make_unique<List>(parent, tag);
  }
  void MakePreviewLists(TXMLNode& parent, void (*registrar)(TXMLNode&, std::string_view, pel::xml::NodeFactory)) {
    Hosted<TXMLPodaniPdpNahledType_ikreVratDzNpList, TXMLPodaniPdpNahledType_ikreVratDzNp>(parent, pdp_, "PodaniPdp", registrar);
    Hosted<TXMLPodaniPhdzdNahledType_ikreVratDzNpList, TXMLPodaniPhdzdNahledType_ikreVratDzNp>(parent, phdzd_, "PodaniPhdzd", registrar);
    Hosted<TXMLPodaniRpop1NahledType_ikreVratDzNpList, TXMLPodaniRpop1NahledType_ikreVratDzNp>(parent, rpop1_, "PodaniRpop1", registrar);
    Hosted<TXMLPodaniRpop2NahledType_ikreVratDzNpList, TXMLPodaniRpop2NahledType_ikreVratDzNp>(parent, rpop2_, "PodaniRpop2", registrar);
    Hosted<TXMLPodaniRpdp1NahledType_ikreVratDzNpList, TXMLPodaniRpdp1NahledType_ikreVratDzNp>(parent, rpdp1_, "PodaniRpdp1", registrar);
    Hosted<TXMLPodaniRpdp2NahledType_ikreVratDzNpList, TXMLPodaniRpdp2NahledType_ikreVratDzNp>(parent, rpdp2_, "PodaniRpdp2", registrar);
    Hosted<TXMLPodaniHolNpNahledType_ikreVratDzNpList, TXMLPodaniHolNpNahledType_ikreVratDzNp>(parent, holnp_, "PodaniHolNp", registrar);
    Hosted<TXMLPodaniPtNpNahledType_ikreVratDzNpList, TXMLPodaniPtNpNahledType_ikreVratDzNp>(parent, ptnp_, "PodaniPtNp", registrar);
    Hosted<TXMLPripadRpopNahledType_ikreVratDzNpList, TXMLPripadRpopNahledType_ikreVratDzNp>(parent, pripad_rpop_,
                                                                                             "PripadRpop", registrar);
    Hosted<TXMLPripadRpdpNahledType_ikreVratDzNpList, TXMLPripadRpdpNahledType_ikreVratDzNp>(parent, pripad_rpdp_,
                                                                                             "PripadRpdp", registrar);
    Hosted<TXMLPodaniPuvzNahledType_ikreVratDzNpList, TXMLPodaniPuvzNahledType_ikreVratDzNp>(parent, puvz_, "PodaniPuvz", registrar);
  }

 private:
  std::unique_ptr<TXMLPodaniPdpNahledType_ikreVratDzNpList> pdp_;
  std::unique_ptr<TXMLPodaniPhdzdNahledType_ikreVratDzNpList> phdzd_;
  std::unique_ptr<TXMLPodaniRpop1NahledType_ikreVratDzNpList> rpop1_;
  std::unique_ptr<TXMLPodaniRpop2NahledType_ikreVratDzNpList> rpop2_;
  std::unique_ptr<TXMLPodaniRpdp1NahledType_ikreVratDzNpList> rpdp1_;
  std::unique_ptr<TXMLPodaniRpdp2NahledType_ikreVratDzNpList> rpdp2_;
  std::unique_ptr<TXMLPodaniHolNpNahledType_ikreVratDzNpList> holnp_;
  std::unique_ptr<TXMLPodaniPtNpNahledType_ikreVratDzNpList> ptnp_;
  std::unique_ptr<TXMLPripadRpopNahledType_ikreVratDzNpList> pripad_rpop_;
  std::unique_ptr<TXMLPripadRpdpNahledType_ikreVratDzNpList> pripad_rpdp_;
  std::unique_ptr<TXMLPodaniPuvzNahledType_ikreVratDzNpList> puvz_;
};

}  // namespace pel::sickleave::xml
