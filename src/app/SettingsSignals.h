#pragma once

#include <QObject>

// Tells the open windows that the program's settings changed while they
// were open (the Preferences window saved new values), so that formats,
// captions and colours that depend on them follow at once.
class SettingsSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // [Preferences] or [Custom Fields] values changed in settings().
    void preferencesChanged();
};

// The one notifier of the running program.
SettingsSignals &settingsSignals();
