/*
 * Keeps one window factory per area in a function-local static map, built on first use, which
 * setFactory writes and available and create only read. create hands the new window to its caller,
 * and an area whose factory was removed or never set gets nullptr.
 */
#include "app/ui/AreaWindows.h"

#include <QDialog>
#include <map>

namespace {
std::map<AreaWindows::Area, AreaWindows::Factory> &factories()
{
    static std::map<AreaWindows::Area, AreaWindows::Factory> f;
    return f;
}
} // namespace

void AreaWindows::setFactory(Area area, Factory factory)
{
    if (factory)
        factories()[area] = std::move(factory);
    else
        factories().erase(area);
}

bool AreaWindows::available(Area area)
{
    return factories().count(area) > 0;
}

QDialog *AreaWindows::create(Area area, QWidget *parent)
{
    const auto it = factories().find(area);
    return it == factories().end() ? nullptr : it->second(parent);
}

QString AreaWindows::areaName(Area area)
{
    switch (area) {
    case Area::Records: return QStringLiteral("Records");
    case Area::TitleStrips: return QStringLiteral("Title Strips");
    case Area::Reports: return QStringLiteral("Reports");
    case Area::Labels: return QStringLiteral("Labels");
    case Area::Artists: return QStringLiteral("Artists");
    case Area::Locations: return QStringLiteral("Locations");
    case Area::Preferences: return QStringLiteral("Preferences");
    case Area::Utilities: return QStringLiteral("Utilities");
    case Area::Backup: return QStringLiteral("Backup");
    case Area::Restore: return QStringLiteral("Restore");
    }
    // Reached only for an Area value outside the listed ones, such as one cast from an integer,
    // and gives an empty name.
    return QString();
}
