/*
 * Keeps the one installed progress in a file-level pointer, and falls back to a shared do-nothing
 * progress while that pointer is null.
 */
#include "platform/Progress.h"

namespace {

class SilentProgress : public Progress
{
public:
    void begin(const QString &, int) override {}
    void step() override {}
    void setPosition(int) override {}
    void setCaption(const QString &) override {}
    void end() override {}
};

SilentProgress g_silent;
Progress *g_current = nullptr;

} // namespace

Progress &Progress::current()
{
    return g_current ? *g_current : g_silent;
}

void Progress::setCurrent(Progress *progress)
{
    g_current = progress;
}
