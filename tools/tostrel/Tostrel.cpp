// Tostrel: shows one desktop notification per call through libnotify and
// keeps nothing between calls. Texts arrive as the house's text (UTF-8);
// bytes that are not valid UTF-8 are replaced rather than passed on, since
// the notification server would refuse the whole message.
#include <glib.h>
#include <libnotify/notify.h>

namespace {

// A valid UTF-8 copy of the text; a null pointer gives an empty text.
gchar* ValidText(const char* text) {
  if (text == nullptr) return g_strdup("");
  return g_utf8_make_valid(text, -1);
}

void Show(const char* name, const char* title, const char* body) {
  gchar* sender = ValidText(name);
  gchar* summary = ValidText(title);
  gchar* text = ValidText(body);
  // The name identifies the sender: it is the application name the server
  // shows with the notification.
  if (notify_is_initted() || notify_init(sender[0] != '\0' ? sender : "Kovra")) {
    NotifyNotification* notification = notify_notification_new(summary, text, nullptr);
    if (notification != nullptr) {
      GError* error = nullptr;
      // Without a notification server the call fails; the caller shows
      // nothing either way.
      (void)notify_notification_show(notification, &error);
      if (error != nullptr) g_error_free(error);
      g_object_unref(notification);
    }
  }
  g_free(text);
  g_free(summary);
  g_free(sender);
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void DoNotification(const char* name, const char* title,
                                                                      const char* body) {
  try {
    Show(name, title, body);
  } catch (...) {
    // Every failure is swallowed: a notification is never worth the caller's run.
  }
  // Every call starts afresh.
  if (notify_is_initted()) notify_uninit();
}
