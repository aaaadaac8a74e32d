// The page's event pump, run by every key poll: what is pending is presented, the page's keys go
// onto the key queue, and a poll that may sleep and finds nothing hands the browser its thread
// until the page has news (a key, a button, a resize). No timer runs meanwhile, so an idle page
// costs nothing.
#include "platform/present/present_policy.h"
#include "web/backend_internal.h"

namespace web_backend {

namespace {

// clang-format off
EM_ASYNC_JS(void, PageWaitForEvent, (), { await fieldmenuPage.nextEvent(); });
// clang-format on

}  // namespace

void PumpPage(bool may_sleep) {
  page.polled = true;
  PresentIfPendingOrWiped();
  if (TakePageKeys() || !may_sleep) return;
  // Nothing queued: the browser has the thread until the page has news.
  PageWaitForEvent();
  StartPresentRefresh();
  PresentIfPendingOrWiped();
  TakePageKeys();
}

}  // namespace web_backend
