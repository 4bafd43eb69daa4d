/*
 * Sends each URL to a replaceable handler kept in a function-local static, and falls back to the
 * desktop's default opener while that handler is empty.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

namespace {
UrlOpener::Handler &handler()
{
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::open(const QUrl &url)
{
    if (handler())
        return handler()(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener::Handler UrlOpener::setHandler(Handler h)
{
    Handler old = handler();
    handler() = std::move(h);
    return old;
}
