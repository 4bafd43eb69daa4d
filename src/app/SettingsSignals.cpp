/*
 * Gives the whole program one shared notifier, created on first use.
 */
#include "app/SettingsSignals.h"

SettingsSignals &settingsSignals()
{
    static SettingsSignals notifier;
    return notifier;
}
