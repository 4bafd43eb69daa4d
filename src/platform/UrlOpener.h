#pragma once

#include <QUrl>
#include <functional>

// Opens web addresses and local pages (help) in the user's default browser.
// Tests replace the opener to see what would have been opened.
namespace UrlOpener {

using Handler = std::function<bool(const QUrl &)>;

// Opens the address; false when nothing could open it.
bool open(const QUrl &url);

// Replaces the opener (empty restores the desktop's browser). Returns the
// handler that was in place.
Handler setHandler(Handler handler);

} // namespace UrlOpener
