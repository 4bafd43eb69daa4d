// The reader of text copied from a Discogs release page, on any text and
// with each capitalisation preference.
#include "FuzzSupport.h"
#include "io/DiscogsPaste.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    Fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const DiscogsPaste::Result result = DiscogsPaste::parse(text, int(size % 4));
    DiscogsPaste::message(result.outcome);
    return 0;
}
